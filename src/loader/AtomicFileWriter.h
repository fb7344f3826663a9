#pragma once
// Replaces a file's content without ever leaving a half-written file behind:
// the bytes go to a new file in the same directory, which is flushed to disk,
// closed and checked, and only then renamed over the target. On any failure
// the target keeps its old content and the new file is removed. New files
// left behind by a process that died while saving the same target are
// removed by the next save, or earlier through removeLeftovers.
#include <boost/filesystem/path.hpp>

#include <functional>
#include <string_view>

class AtomicFileWriter {
public:
    // True when the target now holds exactly the bytes. An existing target
    // keeps its permission bits; a symbolic link is followed, so the file it
    // points at is replaced and the link stays.
    static bool write(std::string_view bytes, const boost::filesystem::path& target);

    // Takes one piece of the new content; false when it could not be written.
    using Sink = std::function<bool(std::string_view)>;
    // As write(), with the bytes handed to the sink piece by piece by
    // `produce`, so that they need not be held in memory at once. When
    // `produce` raises, the target is unchanged and the exception passes on.
    static bool writeStreamed(const std::function<void(const Sink&)>& produce, const boost::filesystem::path& target);

    // Removes the new files that saves of the target left behind when their
    // process died before it could rename or remove them; those of running
    // processes stay. A symbolic link is followed, as a save follows it.
    static void removeLeftovers(const boost::filesystem::path& target);
};
