#pragma once
// A seeded generator of large projects for benchmarks: texts of running
// prose in paragraphs, a code tree, codings with a skewed use of codes and
// overlapping ranges, and comments with memos. The same options and seed
// always give the same project.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

class Code;
class Coding;
class Comment;
class Group;
class Project;
class Text;

namespace vnbench {

struct GeneratorOptions {
    std::uint32_t seed = 20240611;
    int texts = 1000;
    // Characters per text, about.
    int textLength = 2000;
    // Characters per paragraph of a text, drawn uniformly from this range
    // (the last paragraph may be shorter). Equal bounds longer than the text
    // give one paragraph.
    int minParagraphLength = 150;
    int maxParagraphLength = 450;
    int codes = 500;
    int topLevelCodes = 20;
    // Levels of the code tree below the root (top-level codes are level 1).
    int maxDepth = 4;
    int codings = 100000;
    int comments = 2000;
    // Register the codings and comments in the passage registry (with
    // notification), or only create them.
    bool registerPassages = true;

    // --- groups and text memos (off by default; drawn after everything
    // above, so the rest of the project stays the same)
    // A memo of about 200 characters for each of the first textMemos texts.
    int textMemos = 0;
    // Groups, each with groupMembers texts (consecutive texts, wrapping).
    int groups = 0;
    int groupMembers = 0;
    // One more text of longTextLength characters, appended as the last text
    // and named "Long interview", with longTextCodings codings of its own
    // (codes drawn as above; 0: no long text).
    int longTextLength = 0;
    int longTextCodings = 0;
    // Comments with a memo each on the long text, drawn after its codings.
    int longTextComments = 0;
    // ---
};

struct GeneratedProject {
    boost::shared_ptr<Project> project;
    std::vector<boost::shared_ptr<Text>> texts;
    std::vector<boost::shared_ptr<Code>> codes;
    std::vector<boost::shared_ptr<Coding>> codings;
    std::vector<boost::shared_ptr<Comment>> comments;
    std::vector<boost::shared_ptr<Group>> groups;
};

// The standard project (1,000 texts, 500 codes, 100,000 codings, 2,000
// comments) scaled to `percent`; the shape of the code tree stays.
GeneratorOptions scaledOptions(int percent);

// A new project, made active, with its texts and codes entered in the
// registries (silently).
GeneratedProject generateProject(const GeneratorOptions& options = GeneratorOptions());

// Removes the project's items from every registry.
void discardProject(GeneratedProject& generated);

// Appends text[from, to) as RTF: the three characters that have a meaning
// there escaped, everything beyond ASCII as a Unicode escape.
void appendRtfCharacters(std::string& out, const std::wstring& text, std::size_t from, std::size_t to);

}  // namespace vnbench
