#pragma once
// Turns one project, as the registries hold it, into the XML document of the
// current project file version. The project is only read.
//
// Use: construct for the project, addProjectElements() once, then
// getDocument() once and print it (or let print() do both last steps).
#include <tinyxml2.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

class Code;
class Coding;
class Comment;
class Document;
class Group;
class Memo;
class Project;
class Text;

class Vnq3ProjectXmlBuilder {
public:
    explicit Vnq3ProjectXmlBuilder(const boost::shared_ptr<Project>& project);
    Vnq3ProjectXmlBuilder(const Vnq3ProjectXmlBuilder&) = delete;
    Vnq3ProjectXmlBuilder& operator=(const Vnq3ProjectXmlBuilder&) = delete;

    void addProjectElements();
    // Drops "vn:resources" when it stayed empty.
    tinyxml2::XMLDocument& getDocument();
    // getDocument() printed in the file's layout (four blanks per level,
    // final line feed).
    std::string print();

    // The text in UTF-8 as it may stand in an XML file: characters that XML
    // 1.0 does not allow (control characters other than tab, line feed and
    // carriage return, U+FFFE, U+FFFF, lone surrogates) become one blank
    // each, so positions counted in characters stay the same.
    static std::string toXmlText(const std::wstring& text);

private:
    std::string addCode(const boost::shared_ptr<Code>& code, bool subtree);
    void addText(const boost::shared_ptr<Text>& text);
    std::string addRess(const std::wstring& path);
    tinyxml2::XMLElement* createTextElement(const boost::shared_ptr<Text>& text);
    tinyxml2::XMLElement* createContentElement(const boost::shared_ptr<Document>& document);
    tinyxml2::XMLElement* createStylingsElement(const boost::shared_ptr<Document>& document);
    tinyxml2::XMLElement* createCodingsElement(const boost::shared_ptr<Document>& document);
    tinyxml2::XMLElement* createCodingElement(const boost::shared_ptr<Coding>& coding);
    tinyxml2::XMLElement* createCommentsElement(const boost::shared_ptr<Text>& text);
    tinyxml2::XMLElement* createCommentElement(const boost::shared_ptr<Comment>& comment);
    tinyxml2::XMLElement* createTimestampsElement(const boost::shared_ptr<Text>& text);
    tinyxml2::XMLElement* createMemoElement(const boost::shared_ptr<Memo>& memo);
    std::vector<tinyxml2::XMLElement*> createDocElements(const boost::shared_ptr<Document>& document);
    void addCodeComments();
    void addAllMemosComment();
    tinyxml2::XMLElement* createGroupElement(const boost::shared_ptr<Group>& group);
    void addGroupElements(const boost::shared_ptr<Group>& group, tinyxml2::XMLElement* element);

    // Whether the code hangs in the project's code tree: only such codes can
    // be written with a place ("pos") and so be named by a coding.
    bool isInCodeTree(const boost::shared_ptr<Code>& code);
    tinyxml2::XMLElement* newElement(const char* name);
    static bool isNullMemo(const boost::shared_ptr<Memo>& memo);

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLElement* resources = nullptr;
    tinyxml2::XMLElement* texts = nullptr;
    tinyxml2::XMLElement* codes = nullptr;
    tinyxml2::XMLElement* groups = nullptr;
    boost::shared_ptr<Project> project;

    std::map<std::wstring, std::string> resourceIds;
    std::map<const Text*, std::string> textIds;
    std::map<const Code*, std::string> codeIds;
    std::map<const Code*, tinyxml2::XMLElement*> codeElements;
    std::vector<boost::shared_ptr<Code>> writtenCodes;
    std::set<const Group*> writtenGroups;
    std::map<const Code*, bool> treeMembership;
};
