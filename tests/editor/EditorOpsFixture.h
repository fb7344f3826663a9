#pragma once
// For tests of the editor's operations: a real project with its registries
// and command stack, an editor in a shown frame, and helpers that make
// texts, codings and comments with memos and find window points of text
// positions.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "editor/VisibleComments.h"
#include "support/GuiProjectFixture.h"
#include "support/GuiTestUtils.h"

namespace vntest {

// An editor that paints into a memory bitmap on request, which also sets
// the knob rectangles of the passage handle.
class PaintableEditor : public Editor {
public:
    using Editor::Editor;
    void paint() {
        wxBitmap bitmap(GetClientSize(), 24);
        wxMemoryDC dc(bitmap);
        currentDc = &dc;
        Editor::draw();
        currentDc = nullptr;
    }
};

class EditorOpsTest : public GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(20, 20), wxSize(700, 500));
        editor = new PaintableEditor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        pumpEvents(20);
    }
    void TearDown() override {
        Editor::setModifierSource(nullptr);
        frame->Destroy();
        pumpEvents(10);
        GuiProjectFixture::TearDown();
    }

    // A registered text; U+2029 in the content separates paragraphs.
    boost::shared_ptr<Text> makeText(const std::wstring& content, const std::wstring& title = L"T") {
        std::vector<int> starts{0};
        for (size_t i = 0; i < content.size(); ++i)
            if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
        auto text = DocumentRegistry::createText(title, content, starts, NullMemo::getShPtr(), project);
        DocumentRegistry::insert(text, -1, project, false);
        return text;
    }
    // A registered comment whose memo holds the text.
    boost::shared_ptr<Comment> makeComment(const boost::shared_ptr<Document>& doc, Range range,
                                           const std::wstring& memoText = L"memo text") {
        auto comment = boost::make_shared<Comment>(doc, range, NullMemo::getShPtr());
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{memoText});
        comment->setMemo(memo);
        PassageRegistry::insert(comment, false);
        return comment;
    }
    boost::shared_ptr<Coding> makeCoding(const boost::shared_ptr<Document>& doc, Range range,
                                         const boost::shared_ptr<Code>& code) {
        auto coding = PassageRegistry::create(doc, range, code);
        PassageRegistry::insert(coding, false);
        return coding;
    }
    void show(const boost::shared_ptr<Document>& doc) {
        editor->addText(doc, 0, 0, false, nullptr);
        editor->renderAll(false, wxString());
    }
    // The blocks of the text chain as (document, range) in chain order.
    std::vector<std::pair<Document*, Range>> chain() const {
        std::vector<std::pair<Document*, Range>> out;
        for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock())
            out.emplace_back(b->getDocument().get(), b->getRange());
        return out;
    }
    // The window point in the middle of the line at the position, just
    // right of the caret place there.
    wxPoint pointAt(const boost::shared_ptr<Document>& doc, int pos) {
        Block* b = Block::getBlockOnPos(pos, doc.get(), editor->getStartBlock());
        EXPECT_NE(b, nullptr);
        if (!b) return wxPoint(-100, -100);
        const wxRect r = editor->getBlockRect(b);
        const wxRect c = b->getCaretRectOn(pos);
        return wxPoint(r.x + c.x + 1, r.y + 20 + c.y + c.height / 2 - editor->getViewRect().y);
    }
    DocPos caret() const { return editor->getCaretPosition(); }

    wxFrame* frame = nullptr;
    PaintableEditor* editor = nullptr;
};

}  // namespace vntest
