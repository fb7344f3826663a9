// The formatted-text document and its conversion into a project document.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>
#include <stdexcept>

#include "ImportTestSupport.h"
#include "data/Memo.h"
#include "import/VnDocument.h"

using vn::rtf::VnDocument;

namespace {

// "text[cmd cmd]" per element.
std::string elements(const VnDocument& document) {
    std::string out;
    for (auto it = document.getElementsBegin(); it != document.getElementsEnd(); ++it) {
        out += (*it)->getText() + "[";
        for (auto c = (*it)->getActiveCommandsBegin(); c != (*it)->getActiveCommandsEnd(); ++c) {
            std::ostringstream name;
            // The qualified call names the overload that writes the command's name. CE_BOLD and
            // its like convert to int, so a plain << could print a number instead.
            vn::rtf::operator<<(name, (*c)->getCommandEnum());
            // The blank follows each name, the last one too, so one command reads "[bold ]" and
            // none reads "[]".
            out += name.str() + " ";
        }
        out += "]";
    }
    return out;
}

}  // namespace

TEST(VnDocument, FormattingChangesMakeRunsWithoutSplittingText) {
    VnDocument d;
    // A new document already holds one empty element.
    EXPECT_EQ(elements(d), "[]");
    d.startCommand(CE_BOLD);
    d.addText("a");
    d.startCommand(CE_ITALIC);
    d.addText("b");
    // Bold went onto the empty element in place. Italic came after "a", so it opened a second
    // element, which inherits bold.
    EXPECT_EQ(elements(d), "a[bold ]b[bold italic ]");

    VnDocument sameElement;
    sameElement.startCommand(CE_BOLD);
    sameElement.startCommand(CE_ITALIC);
    sameElement.startCommand(CE_UNKNOWN);
    // CE_UNKNOWN leaves no entry in the list.
    EXPECT_EQ(elements(sameElement), "[bold italic ]");
    sameElement.startCommand(CE_RESET);
    // Reset drops bold and italic but is itself listed as active.
    EXPECT_EQ(elements(sameElement), "[reset ]");

    // A command already active is not listed again.
    VnDocument twice;
    twice.startCommand(CE_BOLD);
    twice.startCommand(CE_BOLD);
    twice.appendCommand(boost::make_shared<ControlCommand>(CE_BOLD));
    EXPECT_EQ(elements(twice), "[bold ]");
    twice.stopCommand(CE_BOLD);
    // The element has no text yet, so bold is taken off it in place and no second element appears.
    EXPECT_EQ(elements(twice), "[]");
}

TEST(VnDocument, EvaluateCommandFollowsTheParameter) {
    const struct {
        CommandEnum command;
        int parameter;
        std::string expected;
    } cases[] = {
        // Bold and underline are active before.
        {CE_BOLD, 0, "x[underline ]"},
        {CE_BOLD, 1, "x[bold underline ]"},
        {CE_BOLD, -1, "x[bold underline ]"},
        {CE_NO_UNDERLINE, 7, "x[bold ]"},
        {CE_PARAGRAPH, 0, "x[bold underline paragraph ]"},
    };
    for (const auto& c : cases) {
        VnDocument d;
        d.startCommand(CE_BOLD);
        d.startCommand(CE_UNDERLINE);
        // Zero switches bold off, while 1 and -1 both switch it on. CE_NO_UNDERLINE ends underline
        // even with 7, and CE_PARAGRAPH is added even with 0.
        d.evaluateCommand(c.command, c.parameter);
        d.addText("x");
        EXPECT_EQ(elements(d), c.expected) << static_cast<int>(c.command) << " " << c.parameter;
    }
}

TEST(VnDocument, GroupsSaveAndRestoreCommands) {
    VnDocument d;
    d.saveCommands();
    d.startCommand(CE_BOLD);
    d.addText("x");
    d.restoreCommands();
    d.addText("y");
    // Nothing is saved any more, so this restore changes nothing: "z" joins "y" in one element.
    d.restoreCommands();
    d.addText("z");
    EXPECT_EQ(elements(d), "x[bold ]yz[]");
}

TEST(VnDocument, ElementForOffsetCountsBytes) {
    VnDocument d("ab");
    d.startCommand(CE_BOLD);
    d.addText("cd");
    const struct {
        int offset;
        std::string text;
        // An offset on a boundary belongs to the element that ends there: 2 gives "ab", 3 gives
        // "cd", which starts at 2. The end of the text, 4, is still valid.
        int start;
    } cases[] = {{0, "ab", 0}, {2, "ab", 0}, {3, "cd", 2}, {4, "cd", 2}};
    for (const auto& c : cases) {
        const auto [element, start] = d.getElementForOffset(c.offset);
        EXPECT_EQ(element->getText(), c.text) << c.offset;
        EXPECT_EQ(start, c.start) << c.offset;
    }
    for (int offset : {5, -1}) {
        try {
            d.getElementForOffset(offset);
            ADD_FAILURE() << offset;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Position is not in text range.");
        }
    }
    // U+2029 is one character but three bytes in UTF-8, and the width counts bytes.
    EXPECT_EQ(VnDocument("\xE2\x80\xA9").getElementsBegin()->get()->getWidth(), 3);
    EXPECT_EQ(VnDocument().getElementForOffset(0).second, 0);
}

TEST(VnDocument, TextForms) {
    EXPECT_EQ(ControlCommand(CE_STRIKETHROUGH).toString(), "<cc name=\"UNDEFINED\"/>");
    EXPECT_EQ(ControlCommand(CE_BOLD).toString(), "<cc name=\"bold\"/>");
    std::ostringstream streamed;
    vn::rtf::operator<<(streamed, CE_STRIKETHROUGH);
    // A value without a name writes nothing, so the stream holds just the first word.
    vn::rtf::operator<<(streamed, static_cast<CommandEnum>(42));
    EXPECT_EQ(streamed.str(), "strikethrough");
    VnDocument d;
    d.startCommand(CE_BOLD);
    d.startCommand(CE_ITALIC);
    d.addText("x");
    EXPECT_EQ(d.toString(), "<te text=\"x\" commands=\"bold italic \" />\n");

    vn::rtf::TextElement element;
    element.appendText("abc");
    EXPECT_THROW(element.insertText(4, "x"), std::out_of_range);
    // Offsets are valid up to the length, here 3.
    EXPECT_THROW(element.splitElement(4), std::out_of_range);
    // The split returns the tail and leaves "a" in the element it was called on.
    EXPECT_EQ(element.splitElement(1)->getText(), "bc");
    EXPECT_EQ(element.getText(), "a");
}

TEST(VnDocumentConversion, ContentParagraphsAndRuns) {
    const auto build = [](const std::vector<std::pair<std::string, std::vector<CommandEnum>>>& runs) {
        VnDocument d;
        for (const auto& [text, commands] : runs) {
            // Without the reset each run would inherit the commands of the one before.
            d.resetCommands();
            for (CommandEnum c : commands) d.startCommand(c);
            d.addText(text);
        }
        return d;
    };
    const std::string sep = "\xE2\x80\xA9";
    const struct {
        VnDocument document;
        // Styles read as start+length in characters, not bytes: the four bytes of two umlauts give
        // "bold: 0+2".
        std::string expected;
        // Paragraph starts count the pilcrow that replaces a separator, so "b" in "a¶b" starts at
        // 2. A separator at the very end closes the last paragraph and opens no further one.
        std::vector<int> starts;
    } cases[] = {
        {VnDocument(), "\n", {0}},
        {VnDocument("a" + sep + "b" + sep), "a\xC2\xB6" "b\n", {0, 2}},
        {VnDocument("a" + sep + sep), "a\xC2\xB6\n", {0, 2}},
        {VnDocument(sep), "\n", {0}},
        {build({{"ab", {CE_BOLD}}, {"c", {CE_BOLD, CE_ITALIC}}}), "abc\nbold: 0+3\nitalic: 2+1\n", {0}},
        {build({{"u", {CE_UNDERLINE}}, {"s", {CE_STRIKETHROUGH}}, {"r", {CE_RESET}}}),
         "usr\nunderline: 0+1\nstrikethrough: 1+1\n", {0}},
        {build({{"\xC3\xA4\xC3\xB6", {CE_BOLD}}, {"x", {}}}), "\xC3\xA4\xC3\xB6x\nbold: 0+2\n", {0}},
        {build({{"ab", {CE_BOLD}}, {"", {CE_BOLD}}, {"c", {}}}), "abc\nbold: 0+2\n", {0}},
        // Runs of a style apart stay apart; touching ones join, across an
        // empty element too.
        {build({{"a", {CE_BOLD}}, {"b", {}}, {"cd", {CE_BOLD}}, {"", {CE_ITALIC}}, {"e", {CE_BOLD, CE_ITALIC}}}),
         "abcde\nbold: 0+1 2+3\nitalic: 4+1\n", {0}},
    };
    for (const auto& c : cases) {
        auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(), L"", std::vector<int>{0});
        VnDocumentUtils::vndocToDoc(c.document, memo);
        EXPECT_EQ(vntest::dump(*memo), c.expected);
        EXPECT_EQ(memo->getParaStarts(), c.starts) << c.expected;
    }
    // A null target must be accepted without a crash; there is no result to compare.
    VnDocumentUtils::vndocToDoc(VnDocument("x"), nullptr);
}

TEST(VnDocumentConversion, MalformedUtf8ChangesNothing) {
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(), L"kept", std::vector<int>{0});
    VnDocument d("fine");
    d.startCommand(CE_BOLD);
    // The byte FF never occurs in UTF-8. The valid "fine" comes first, so a conversion that wrote
    // element by element would already have replaced "kept".
    d.addText("bad \xFF");
    EXPECT_ANY_THROW(VnDocumentUtils::vndocToDoc(d, memo));
    EXPECT_EQ(memo->getContent(), L"kept");
}
