#pragma once
// Prints an XML document as it is walked, element by element, straight into
// one buffer, in exactly the form the XML library's printer gives: four
// blanks of indentation per level, an element without content closed with
// "/>", an element with text kept on one line, a line feed after the root.
// Attribute values are escaped like the library's (& < > " '), texts like
// its text (& < >), and the printing of a text stops where the library's
// stops: at a NUL character.
//
// Wide texts are written as UTF-8 that XML 1.0 can carry: a character that
// is no XML character becomes one blank (see vn::xml::appendXmlSafeText), in
// the same pass as the escaping.
//
// With a sink, the buffer goes to it whenever it is full, and at flush();
// otherwise take() hands it over. A sink's buffer starts small and doubles
// with each piece up to FLUSH_SIZE, and only the part written to takes
// memory: a small document costs little more than its own size.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vn::xml {

class XmlStreamPrinter {
public:
    // Takes the next piece of the document; false when it could not be
    // written, which ends the printing with std::runtime_error.
    using Sink = std::function<bool(std::string_view)>;

    static constexpr size_t FLUSH_SIZE = size_t{1} << 20;
    static constexpr size_t FIRST_FLUSH_SIZE = size_t{1} << 18;

    explicit XmlStreamPrinter(Sink sink = nullptr);
    XmlStreamPrinter(const XmlStreamPrinter&) = delete;
    XmlStreamPrinter& operator=(const XmlStreamPrinter&) = delete;

    // "<?value?>"
    void declaration(std::string_view value);
    // The name must stay valid until the element is closed.
    void open(std::string_view name);
    void close();
    // Attributes of the element opened last, before any content of it.
    void attribute(std::string_view name, std::string_view value);
    void attribute(std::string_view name, std::wstring_view value);
    void attribute(std::string_view name, int value);
    // Text inside the element opened last.
    void text(std::wstring_view text);
    // An element without content printed whole by the caller, for elements
    // printed by the thousand whose markup around their values is known in
    // advance: `print` is handed the place for the markup, from '<' to "/>",
    // writes at most `maxSize` bytes there and returns their end. The markup
    // is taken as it stands; the element stands where open(), attribute()
    // and close() would put it.
    template <typename Print>
    void emptyElement(size_t maxSize, Print&& print) {
        if (elementJustOpened || firstNode || textDepth >= 0 || depth == 0) {
            prepareForNewNode();
            char* const out = reserve(maxSize);
            used += static_cast<size_t>(print(out) - out);
            if (depth == 0) put("\n");
            return;
        }
        // The usual case, a line of its own after a sibling, in one piece.
        char* const start = reserve(1 + 4 * static_cast<size_t>(depth) + maxSize);
        char* out = start;
        *out++ = '\n';
        for (int level = 0; level < depth; ++level, out += 4) std::memcpy(out, "    ", 4);
        used += static_cast<size_t>(print(out) - start);
    }

    // Hands what is printed so far to the sink (nothing without one).
    void flush();
    // What is printed and not handed to a sink; call once, at the end.
    std::string take();

private:
    // Room for `count` more bytes at `end`.
    char* reserve(size_t count) {
        if (capacity - used < count) grow(count);
        return buffer.get() + used;
    }
    void grow(size_t count);
    void put(std::string_view bytes);
    void newLine(int depth);
    void sealIfJustOpened();
    void prepareForNewNode();
    void putEscaped(std::string_view value);
    void putWide(std::wstring_view text, bool inAttribute);

    Sink sink;
    // Not initialised: the bytes up to `used` are the printed ones.
    std::unique_ptr<char[]> buffer;
    size_t capacity = 0;
    size_t used = 0;
    std::vector<std::string_view> openNames;
    int depth = 0;
    int textDepth = -1;
    bool elementJustOpened = false;
    bool firstNode = true;
};

}  // namespace vn::xml
