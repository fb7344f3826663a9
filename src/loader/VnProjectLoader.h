#pragma once
// Reads a native project file, current (".vnq3") or old (".vn") version, into
// a project: media resources, the code tree, memos, texts with their
// paragraphs, timestamps, stylings, codings and comments, and groups. The
// registries are filled directly and without notifications; the caller
// refreshes its views afterwards.
//
// A load either succeeds completely or leaves the project as empty as it was
// handed over: every check that can fail (well-formedness, schema, numbers
// that must fit a position, the "vn" prefix of the element paths) runs
// before the first item is created.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "loader/ProjectLoader.h"
#include "loader/VnSchemaResolver.h"
#include "loader/XmlTree.h"
#include "utils/Range.h"

class Code;
class Document;
class HeapHeadroom;
class Memoable;
class Text;

// One row of the code tree build: a code with its id, its place among its
// siblings and its parent's id (empty at the top level).
class CodeElement {
public:
    CodeElement(boost::shared_ptr<Code> code, std::string id, int pos, std::string parentId)
        : code(std::move(code)), id(std::move(id)), pos(pos), parentId(std::move(parentId)) {}

    // By parent id (shorter first, then bytewise), then by pos.
    static bool parentPosCompare(const CodeElement& a, const CodeElement& b);
    // By parent id alone, in the same order.
    static bool parentStrCompare(const CodeElement& a, const CodeElement& b);

    boost::shared_ptr<Code> code;
    std::string id;
    int pos;
    std::string parentId;
};

class VnProjectLoader : public ProjectLoader {
public:
    // Loads into the given project, which should be empty.
    explicit VnProjectLoader(const boost::shared_ptr<Project>& project);
    // Loads into a new project.
    VnProjectLoader();
    ~VnProjectLoader() override;

    bool loadProject(const boost::filesystem::path& path) override;

    // What the load skipped, in the order it arose (UTF-8): one line for
    // each kind of item and the text, memo or group it was found in, with
    // the number skipped there.
    const std::vector<std::string>& getWarnings() const { return warnings; }

protected:
    void loadCodes() override;
    void loadTexts() override;
    void loadGroups() override;
    void loadAllMemosMemo() override;

private:
    using Element = XmlTreeElement;

    // Everything of a validated document that the schema leaves open and the
    // loading steps cannot take: the element paths' prefix, and numbers that
    // do not fit a position. Raises on the first problem.
    void checkDocument();
    void fill(const boost::filesystem::path& path);

    void loadResources();
    void buildCodeTree();
    // A document's content and where its paragraphs start.
    struct Content {
        std::wstring text;
        std::vector<int> paragraphStarts;
    };
    static Content importContent(const Element* content);
    void importStylings(const boost::shared_ptr<Document>& document, const Element* stylings);
    void importCodings(const boost::shared_ptr<Document>& document, const Element* codings);
    void importComments(const boost::shared_ptr<Text>& text, const Element* comments);
    void importTimestamps(const boost::shared_ptr<Document>& document, const Element* timestamps);
    void importMemo(const Element* memo, const boost::shared_ptr<Memoable>& owner);
    Range importRange(const Element* element);
    std::wstring normalizePath(const std::wstring& uri) const;
    std::wstring getResource(const std::string& id) const;
    void updateLoadingStatus(int i, int n, const char* itemTypeKey);
    // A line of the warnings: the interface text of the key, where the
    // items were, and how many.
    void warnSkipped(const char* key, const char* english, const std::wstring& where, int count);
    // The name a warning gives a document: a text's title; for a memo,
    // whose memo it is.
    std::wstring documentName(const boost::shared_ptr<Document>& document) const;

    static bool hasChildNodes(const Element* element);

    VnSchemaResolver resolver;
    XmlTreeReader xmlReader;
    boost::filesystem::path projectDirectory;
    std::map<std::string, std::wstring> resources;
    // Code ids to codes, searched once per coding with the id as it stands
    // in the element tree. The slots lie side by side in one array, probed
    // from the hash's slot on, each with the code and, for an id of up to 16
    // bytes (as ids are), the id's bytes: a search reads a slot or two of
    // memory that stays at hand, not a chain of nodes spread over the heap,
    // which a large project's hundreds of thousands of codings would each
    // fetch anew.
    class CodeIdTable {
    public:
        void reserve(size_t count);
        // An id given twice keeps its first code.
        void emplace(std::string id, const boost::shared_ptr<Code>& code);
        // The id's code; null when no code has the id. Valid until the next
        // emplace.
        const boost::shared_ptr<Code>* find(std::string_view id) const;

    private:
        // An id as two words and its size: for an id of up to 16 bytes the
        // three tell it from every other id; a longer one is told by its
        // hash first and then compared with the id kept.
        struct Key {
            std::uint64_t first = 0;
            std::uint64_t last = 0;
            std::uint64_t size = 0;
            bool operator==(const Key&) const = default;
        };
        static Key keyOf(std::string_view id);
        static size_t hashOf(const Key& key);
        struct Slot {
            Key key;
            // The id's place in `ids` plus one; 0 for an empty slot.
            size_t entry = 0;
            boost::shared_ptr<Code> code;
        };
        Slot* slotOf(std::string_view id, const Key& key) const;
        void rehash(size_t slotCount);
        mutable std::vector<Slot> slots;
        std::vector<std::string> ids;
    };
    CodeIdTable codeTable;
    std::map<std::string, boost::shared_ptr<Text>> textTable;
    std::vector<CodeElement> codeRows;
    // The room of the load under way, told how far the texts' items reach.
    HeapHeadroom* room = nullptr;
    // What the codings of one text are collected and merged in, kept from
    // one text to the next during a load.
    struct CodingScratch;
    std::unique_ptr<CodingScratch> codingScratch;
    // The progress last shown in the status.
    int lastProgress = -1;
    std::vector<std::string> warnings;
};
