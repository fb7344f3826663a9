#pragma once
// The formatted-text document that the text readers fill and from which
// project texts and memos are made: the text with its paragraphs (separated
// by U+2029) and its character styles.
//
// Only what the plain-text and DOCX readers need is here; the RTF reader
// will add to it.
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "data/StyleList.h"

class Document;

namespace vn::rtf {

class VnDocument {
public:
    // Empty: one empty paragraph.
    VnDocument() = default;
    // The UTF-8 text; every line break (CR LF, CR, LF) and every U+2029
    // starts a new paragraph. Malformed UTF-8 raises utf8::invalid_utf8.
    explicit VnDocument(const std::string& utf8);

    // Appends text to the last paragraph with the style bits (1 bold,
    // 2 italic, 4 underline, 8 strikethrough).
    void appendText(const std::wstring& text, int styles = 0);
    // Ends the last paragraph and starts a new, empty one.
    void newParagraph();

    // Paragraphs joined by U+2029.
    const std::wstring& getContent() const { return content; }
    // The starts of the paragraphs after the first.
    const std::vector<int>& getParagraphStarts() const { return paragraphStarts; }
    const StyleList& getStyles() const { return styles; }

private:
    std::wstring content;
    std::vector<int> paragraphStarts;
    StyleList styles;
};

}  // namespace vn::rtf

class VnDocumentUtils {
public:
    // Appends the formatted document's text, paragraphs and styles to the
    // target (into its last paragraph when the target is empty); no change
    // record is sent.
    static void vndocToDoc(const vn::rtf::VnDocument& source, const boost::shared_ptr<Document>& target);
};
