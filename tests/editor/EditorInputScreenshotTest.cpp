// A passage view (style 44) with selections in two texts, the caret and a
// hovered coding underline. With VN_SCREENSHOT_DIR set, the screen is saved
// there as "editor-input.png" (scripts/screenshot-editor).
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "editor/EditorInputFixture.h"

namespace {

using EditorScreenshotInput = vntest::EditorInputFixture;

}  // namespace

TEST_F(EditorScreenshotInput, PassageViewWithSelectionsCaretAndHover) {
    frame->SetSize(wxSize(760, 520));
    editor->SetSize(wxSize(700, 460));
    auto first = addText(L"Interview 1", L"The neighbours were the first to help.\u2029We cooked together every Sunday.");
    auto second = addText(L"Interview 2", L"At first it was hard to find a doctor.\u2029Later the market became a meeting place.");
    CodeRegistry::create(project->getRootCode(), L"People", -1, false);
    auto people = CodeRegistry::getRecent();
    people->setColour(wxColour(232, 65, 24));
    // The coding covers "neighbours", positions 4 to 14, given as start and length.
    PassageRegistry::insert(PassageRegistry::create(first, Range(4, 10), people), false);
    editor->setEditorStyle(44);
    // Each text shows one paragraph only: the first 38 characters of the first text, and the 40
    // from position 39 of the second, just after its separator at 38.
    editor->addText(first, 0, 38, false, nullptr);
    editor->addText(second, 39, 40, false, nullptr);
    editor->renderAll(false, wxString());
    editor->activate(true);
    editor->SetFocus();
    // Here the numbers are start and end: 24 to 29 is "first", and 49 to 55 in the other text is
    // "market", with the caret at its end.
    editor->addSelection(first, 24, 29);
    editor->addSelection(second, 49, 55);
    editor->setCaretPosition(55, second);
    // The pointer over the underline of "neighbours".
    Block* b = Block::getBlockOnPos(6, first.get(), editor->getStartBlock());
    ASSERT_NE(b, nullptr);
    const wxRect c = b->getCaretRectOn(6);
    const wxRect r = editor->getBlockRect(b);
    int pos = 0;
    wxRect token;
    ASSERT_NE(b->getTokenOnPos(wxPoint(c.x + 2, c.y + c.height / 2), pos, token), nullptr) << b->getStart();
    wxMouseEvent move(wxEVT_MOTION);
    // The token's rectangle is relative to its block. Adding the block's place and the 20 pixels
    // of top margin and taking off the scroll offset gives window coordinates; 3 pixels below the
    // word's box is where the underline is hit.
    move.SetPosition(wxPoint(r.x + token.x + token.width / 2,
                             r.y + 20 + token.y + token.height + 3 - editor->getViewRect().y));
    editor->onMouseMove(move);
    EXPECT_EQ(editor->getHoveredPassages().size(), 1u);
    editor->Refresh();
    // The repaint asked for above happens only while events are handled, so the screenshot has to
    // wait for it.
    vntest::pumpEvents(200);
    EXPECT_EQ(editor->getSelections().size(), 2u);
    vntest::screenshotIfRequested("editor-input");
}
