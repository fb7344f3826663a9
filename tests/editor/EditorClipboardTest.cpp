// The clipboard text of the selections, and copying, cutting and pasting
// through the system clipboard.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <string>

#include "PreferenceManager.h"
#include "commands/DocumentCommand.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "editor/EditorInputFixture.h"
#include "editor/SelectionUtils.h"

namespace {

using SelectionList = SelectionUtils::SelectionList;

class EditorClipboardTest : public vntest::EditorInputFixture {
protected:
    boost::shared_ptr<Selection> sel(const boost::shared_ptr<Document>& doc, int start, int length) {
        return boost::make_shared<Selection>(doc, Range(start, length));
    }
    // A registered comment with its memo.
    boost::shared_ptr<Comment> addComment(const boost::shared_ptr<Text>& text, Range range, const std::wstring& memo) {
        auto comment = boost::make_shared<Comment>(text, range, NullMemo::getShPtr());
        auto m = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{memo});
        comment->setMemo(m);
        PassageRegistry::insert(comment, false);
        return comment;
    }
    static wxString clipboardText() {
        wxString out;
        if (!wxTheClipboard->Open()) return "(closed)";
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) out = data.GetText();
        wxTheClipboard->Close();
        return out;
    }
    static void setClipboardText(const wxString& text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    // The bytes as another program would offer them as its text.
    static void setClipboardBytes(const std::string& bytes) {
        ASSERT_TRUE(wxTheClipboard->Open());
        auto* item = new wxCustomDataObject(wxDataFormat(wxDF_UNICODETEXT));
        item->SetData(bytes.size(), bytes.data());
        wxTheClipboard->SetData(item);
        wxTheClipboard->Close();
    }
    const std::wstring open = languagePrefs->GetPref("QUOTE_OPENSIGN").ToStdWstring();
    const std::wstring close = languagePrefs->GetPref("QUOTE_CLOSESIGN").ToStdWstring();
};

}  // namespace

TEST_F(EditorClipboardTest, ClipboardTextOfTheSelections) {
    auto text = addText(L"Talk", L"one two\u2029three four\u2029five");
    auto other = addText(L"Other", L"elsewhere");
    struct Case {
        const char* name;
        SelectionList selections;
        bool withReference;
        std::wstring expected;
    };
    const Case cases[] = {
        {"single quoted, no final line end", {sel(text, 0, 3)}, true, open + L"one" + close + L" (Talk, Paragraph 1)"},
        {"touching selections quote once", {sel(text, 0, 3), sel(text, 3, 4)}, true,
         open + L"one" + L"\n" + L" two" + close + L" (Talk, Paragraph 1)"},
        {"across paragraphs", {sel(text, 4, 14)}, true, open + L"two\nthree four" + close + L" (Talk, Paragraph 1 - 2)"},
        {"two texts", {sel(text, 0, 3), sel(other, 0, 4)}, true,
         open + L"one" + close + L" (Talk, Paragraph 1)\n" + open + L"else" + close + L" (Other, Paragraph 1)"},
        {"plain", {sel(text, 0, 3), sel(other, 0, 4)}, false, L"one\nelse"},
        {"plain, second starts with a separator", {sel(text, 4, 3), sel(text, 7, 6)}, false, L"two\nthree"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionUtils::createClipboardData(c.selections, c.withReference), c.expected) << c.name;
}

TEST_F(EditorClipboardTest, MemosOfCommentsGoInline) {
    auto text = addText(L"Talk", L"one two three four five");
    auto comment = addComment(text, Range(4, 3), L"note");
    auto memo = comment->getMemo();
    // A text stretch holding the comment's end, its memo, a later stretch.
    const SelectionList list{sel(text, 0, 8), sel(memo, 0, 4), sel(text, 14, 4)};
    EXPECT_EQ(SelectionUtils::createClipboardData(list, true),
              open + L"one two \n[MEMO: note]" + close + L" (Talk, Paragraph 1)\n" + open + L"four" + close +
                  L" (Talk, Paragraph 1)");
    EXPECT_EQ(SelectionUtils::createClipboardData(list, false), L"one two \n[MEMO: note]\nfour");
    EXPECT_TRUE(SelectionUtils::containsEndOfMemoPassage(list.front(), *std::next(list.begin())));
    EXPECT_FALSE(SelectionUtils::containsEndOfMemoPassage(sel(text, 0, 6), sel(memo, 0, 4)));
    // A memo whose comment's end lies in no selected text is quoted itself.
    const SelectionList alone{sel(text, 14, 4), sel(memo, 0, 4)};
    EXPECT_NE(SelectionUtils::createClipboardData(alone, true).find(L"note" + close), std::wstring::npos);
}

TEST_F(EditorClipboardTest, SplittingByMemosKeepsReadingOrder) {
    auto text = addText(L"Talk", L"one two three four five");
    auto comment = addComment(text, Range(4, 3), L"note");
    auto memo = comment->getMemo();
    auto inMemo = sel(memo, 0, 4);
    auto strayMemo = addComment(text, Range(19, 2), L"far")->getMemo();
    auto stray = sel(strayMemo, 0, 3);
    const SelectionList split = SelectionUtils::splitSelectionsByMemos({inMemo, sel(text, 0, 12), stray});
    ASSERT_EQ(split.size(), 4u);
    auto it = split.begin();
    EXPECT_EQ((*it)->getRange(), Range(0, 7));
    EXPECT_EQ(*++it, inMemo);
    EXPECT_EQ((*++it)->getRange(), Range(7, 5));
    EXPECT_EQ(*++it, stray);
    EXPECT_EQ(SelectionUtils::getSelectionsOfMemo(comment, {stray, inMemo}), SelectionList{inMemo});
}

TEST_F(EditorClipboardTest, BlockOrder) {
    auto a = addText(L"A", L"alpha\u2029beta");
    auto b = addText(L"B", L"gamma");
    editor->addText(a, 0, 0, false, nullptr);
    editor->addText(b, 0, 0, false, nullptr);
    const bool aFirst = editor->getStartBlock()->getDocument() == a;
    auto inA = sel(a, 2, 6);   // spans both blocks of A
    auto inB = sel(b, 1, 2);
    auto between = sel(a, 5, 0);  // meets no block
    const SelectionList sorted = SelectionUtils::sortSelectionsInBlockOrder({inB, between, inA}, editor->getStartBlock());
    EXPECT_EQ(sorted, aFirst ? (SelectionList{inA, inB}) : (SelectionList{inB, inA}));
    EXPECT_TRUE(SelectionUtils::sortSelectionsInBlockOrder({inA}, nullptr).empty());
}

TEST_F(EditorClipboardTest, CopyKeysFollowTheCopyType) {
    auto text = addText(L"Talk", L"one two");
    show(text, 0);
    mainPrefs->Add("COPY_TYPE", 1);
    struct Case {
        int copyType;
        int modifiers;
        bool quoted;
    };
    for (const Case& c : {Case{1, wxMOD_CONTROL | wxMOD_SHIFT, false}, Case{1, wxMOD_CONTROL, true},
                          Case{0, wxMOD_CONTROL | wxMOD_SHIFT, true}, Case{0, wxMOD_CONTROL, false}}) {
        mainPrefs->ChangePref("COPY_TYPE", c.copyType);
        setClipboardText("before");
        editor->addSelection(text, 0, 3);
        press('C', c.modifiers);
        EXPECT_EQ(clipboardText(), c.quoted ? wxString(open + L"one" + close + L" (Talk, Paragraph 1)") : wxString("one"))
            << c.copyType << " " << c.modifiers;
        editor->clearSelections();
    }
}

TEST_F(EditorClipboardTest, CutCopiesPlainAndDeletes) {
    auto text = addText(L"Talk", L"one two three");
    show(text, 0);
    editor->addSelection(text, 0, 4);
    editor->addSelection(text, 8, 13);
    press('X', wxMOD_CONTROL);
    EXPECT_EQ(clipboardText(), wxString("one \nthree"));
    EXPECT_EQ(text->getContent(), L"two ");
    CommandRegistry::undo(project);
    EXPECT_EQ(text->getContent(), L"one two three");
}

TEST_F(EditorClipboardTest, PasteTurnsLineEndsIntoParagraphs) {
    auto text = addText(L"Talk", L"[]");
    show(text, 1);
    setClipboardText("a\r\nb\rc\nd");
    press('V', wxMOD_CONTROL);
    EXPECT_EQ(text->getContent(), L"[a\u2029b\u2029c\u2029d]");
    EXPECT_EQ(caret(), 8);
    EXPECT_EQ(text->getParaStartForIndex(7), 7);
    CommandRegistry::undo(project);
    EXPECT_EQ(text->getContent(), L"[]");
}

TEST_F(EditorClipboardTest, PasteOverSelectionsReplacesEachAndAsksForTimestampsInTextsOnly) {
    auto a = addText(L"A", L"0123456789");
    auto b = addText(L"B", L"abcdef");
    auto comment = addComment(a, Range(0, 1), L"memo");
    editor->addText(a, 0, 0, false, nullptr);
    editor->addText(b, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    editor->activate(true);
    editor->setCaretPosition(0, a);
    int asked = 0;
    DocumentCommand::setQuestionHandler([&](const std::wstring&) {
        ++asked;
        return false;
    });
    setClipboardText("XY");
    editor->addSelection(a, 6, 8);  // made first: the caret ends behind its paste
    editor->addSelection(b, 1, 3);
    editor->addSelection(a, 1, 3);
    press('V', wxMOD_CONTROL);
    EXPECT_EQ(a->getContent(), L"0XY345XY89");
    EXPECT_EQ(b->getContent(), L"aXYdef");
    EXPECT_EQ(caret(), 8);
    EXPECT_EQ(editor->getBlockWithCaret()->getDocument(), a);
    CommandRegistry::undo(project);
    EXPECT_EQ(a->getContent(), L"0123456789");
    EXPECT_EQ(b->getContent(), L"abcdef");

    // Pasting a time into a text asks about converting it; into a memo not.
    setClipboardText("00:01:02");
    editor->setCaretPosition(0, a);
    press('V', wxMOD_CONTROL);
    EXPECT_EQ(asked, 1);
    auto memo = comment->getMemo();
    editor->addText(memo, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    editor->setCaretPosition(0, memo);
    press('V', wxMOD_CONTROL);
    EXPECT_EQ(memo->getContent(), L"00:01:02memo");
    EXPECT_EQ(asked, 1);
    DocumentCommand::setQuestionHandler(nullptr);
}

// The clipboard's bytes are read as a text file's are: UTF-8 where they are
// UTF-8 (no encoded surrogates, nothing beyond U+10FFFF), ISO-8859-1
// otherwise; a text with a NUL is no text and pastes nothing.
TEST_F(EditorClipboardTest, PasteReadsTheClipboardsBytesAsTextFilesAreRead) {
    auto text = addText(L"Talk", L"[]");
    show(text, 1);
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring pasted;
    };
    const Case cases[] = {
        {"UTF-8", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\n", L"\u00E4\u20AC\U0001F600\u2029"},
        {"an encoded surrogate", "a\xED\xA0\x80z", L"a\u00ED\u00A0\u0080z"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80z", L"a\u00F4\u0090\u0080\u0080z"},
        {"other bytes that are no UTF-8", "\xC0\xAF\xFFz", L"\u00C0\u00AF\u00FFz"},
        {"a NUL", std::string("a\0z", 3), L""},
    };
    for (const Case& c : cases) {
        setClipboardBytes(c.bytes);
        editor->setCaretPosition(1, text);
        press('V', wxMOD_CONTROL);
        EXPECT_EQ(text->getContent(), L"[" + c.pasted + L"]") << c.name;
        if (!c.pasted.empty()) CommandRegistry::undo(project);
        EXPECT_EQ(text->getContent(), L"[]") << c.name;
    }
}
