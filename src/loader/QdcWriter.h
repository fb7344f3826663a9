#pragma once
// The code system of a project as a REFI-QDA code book (".qdc"): the code
// tree with names, colours, hierarchy and each code's memo as its
// description. The whole document is built by the constructor; writing it to
// a file is up to the caller (see RefiExport.h).
#include <tinyxml2.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

#include "loader/RefiGuid.h"

class Code;
class Memo;
class Project;

class QdcWriter {
public:
    explicit QdcWriter(const boost::shared_ptr<Project>& project);
    ~QdcWriter();
    QdcWriter(const QdcWriter&) = delete;
    QdcWriter& operator=(const QdcWriter&) = delete;

    // Owned by the writer, valid while it lives.
    tinyxml2::XMLDocument& getDocument() { return document; }
    // The document as the file holds it: printed with four blanks of
    // indentation per level (up to a depth of 100 levels), UTF-8 without
    // byte-order mark.
    std::string print();

private:
    void initXmlDocument();
    void insertCodes();
    // The code's element, put at the end of the parent's (children follow).
    tinyxml2::XMLElement* addCode(const boost::shared_ptr<Code>& code, tinyxml2::XMLElement* parent);
    void addMemo(const boost::shared_ptr<Memo>& memo, tinyxml2::XMLElement* codeElement);

    boost::shared_ptr<Project> project;
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* codeBookElement = nullptr;
    tinyxml2::XMLElement* codesElement = nullptr;
    std::shared_ptr<RefiGuidGenerator> guids;
};
