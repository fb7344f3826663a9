/*
 * Draws and handles one code's row: colour bar, name and coding count. Measuring and painting both
 * pass through renderLabels, so a row is sized by the same arithmetic that paints it. The code is
 * held weakly, so methods that need it lock it first and cope with a code that is gone. The scaled
 * widths are read through pointers obtained in the constructor, while colourBarRect holds the
 * bar's present width, which the mouse handlers change and the click test reads.
 */
#include "panels/CodeLabel.h"

#include <wx/utils.h>

#include "PreferenceManager.h"
#include "commands/CodeCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/ToolPopup.h"
#include "gui/DragClipboard.h"
#include "mainframe/MainFrame.h"
#include "panels/CodeManager.h"
#include "style/SharedStyle.h"

namespace {
const wxColour BAR_DISABLED(190, 190, 190);
constexpr int ANSWER_YES = 231;
}  // namespace

CodeLabel::CodeLabel(boost::weak_ptr<Code> code, wxWindow* parent, int maxLines, int style)
    : EntityLabel(parent, WINDOW_ID, maxLines, wxDefaultPosition, wxDefaultSize, style), code(std::move(code)) {
    barWidth = addScalableSize(BaseSize<int>(8));
    hoverBarWidth = addScalableSize(BaseSize<int>(10));
    approachDistance = addScalableSize(BaseSize<int>(40));
    SetBackgroundColour(CLR_CODE_LABEL_BG);
    setBackgroundSelectedClr(CLR_CODE_LABEL_BG_SELECTED);
    setBackgroundDisabledClr(CLR_CODE_LABEL_BG_DISABLED);
    setLabelTextClr(CLR_CODE_LABEL_TEXT);
    setLabelTextSelectedClr(CLR_CODE_LABEL_TEXT_SELECTED);
    setLabelTextDisabledClr(CLR_CODE_LABEL_TEXT_DISABLED);
    setCountTextClr(CLR_COUNT_TEXT);
    refreshItemCount();
    updatePPI();
}

CodeLabel::~CodeLabel() {
    if (colourDlg && !colourDlg->IsBeingDeleted()) colourDlg->Destroy();
    colourDlg = nullptr;
}

void CodeLabel::setCode(const boost::shared_ptr<Code>& newCode) {
    code = newCode;
    setSelected(false, false);
    updateItemCount();
}

bool CodeLabel::isAssociatedWith(const boost::weak_ptr<Code>& other) const {
    auto mine = code.lock();
    auto theirs = other.lock();
    // Two expired codes do not count as equal: both pointers must lock before they are compared.
    return mine && theirs && mine == theirs;
}

void CodeLabel::enableChildCodingCount(bool enable) {
    if (enable) {
        style |= LABEL_SUBCODE_CODINGS;
        // updateItemCount fetches the sub-code count only while the flag is set, so switching on
        // needs a fresh count. Switching off needs none, since createCountLabel then leaves the
        // brackets out.
        refreshItemCount();
    } else {
        style &= ~LABEL_SUBCODE_CODINGS;
    }
}

// --- count and name ------------------------------------------------------------------

void CodeLabel::updateItemCount() {
    // Zeroed first because the early returns, for a gone code and for the memo code, have no
    // sub-code count to give.
    subCodeCodingCount = 0;
    auto live = code.lock();
    if (!live) {
        setCurItemCount(0);
        return;
    }
    const auto& project = live->getProject();
    if (project && live == project->getMemoCode()) {
        setCurItemCount(PassageRegistry::getCommentCount(project));
        return;
    }
    const int count = PassageRegistry::getCodingCount(live);
    hasChildren = live->hasChildren();
    if (style & LABEL_SUBCODE_CODINGS) subCodeCodingCount = PassageRegistry::getChildCodingCount(live);
    setCurItemCount(count);
}

// With 3 own codings and 5 in the sub-codes this gives "3 (5)", and without LABEL_SHOW_COUNT just
// "(5)". A code without children gets no brackets even if the flag is set.
wxString CodeLabel::createCountLabel() {
    wxString text;
    if (style & LABEL_SHOW_COUNT) text << wxString::Format("%d", itemCount);
    if ((style & LABEL_SUBCODE_CODINGS) && hasChildren) {
        if (!text.empty()) text << " ";
        text << wxString::Format("(%d)", subCodeCodingCount);
    }
    return text;
}

wxString CodeLabel::getName() {
    auto live = code.lock();
    if (!live) return wxString();
    if (live == CodeRegistry::getNullCode()) return languagePrefs ? languagePrefs->GetPref("MEMO") : wxString("MEMO");
    return wxString(style & LABEL_SHOW_PATH ? live->getPath() : live->getName());
}

// --- layout and painting ---------------------------------------------------------------

int CodeLabel::getNameXPos() { return *barWidth + *nameIndent; }

wxSize CodeLabel::renderLabels(wxDC* dc, bool measureOnly, const wxSize& size) {
    // The count is measured first because the name gets what is left: at width 200, with 50 taken
    // by indent, bar, count and right gap, the name has 150. The height returned is the name's
    // alone.
    const wxSize count = renderCount(dc, measureOnly, size);
    const int reserved = *nameIndent + *barWidth + count.x + *rightGap;
    const wxSize name = renderName(dc, measureOnly, size.x - reserved);
    return wxSize(name.x + reserved, name.y);
}

wxSize CodeLabel::measureAt(int width) {
    wxDC* dc = getSilentDc();
    // Width decides the height only where a name may take several lines; a single-line label, or
    // one without a context, answers with its best size.
    if (width > 0 && maxLines > 1 && dc) return renderLabels(dc, true, wxSize(width, *rowHeight));
    return DoGetBestSize();
}

wxSize CodeLabel::DoGetBestSize() const {
    wxSize best = EntityLabel::DoGetBestSize();
    // A negative width means unspecified in wxWidgets and must stay so; adding the bar would turn
    // -1 into a real size.
    if (best.x >= 0) best.x += *barWidth;
    return best;
}

void CodeLabel::draw() {
    drawBackground();
    if (currentDc) renderLabels(currentDc, false, GetSize());
    auto live = code.lock();
    if (!live) return;
    colourBarRect.height = GetSize().y;
    drawRectangle(colourBarRect, IsThisEnabled() ? live->getColour() : BAR_DISABLED);
}

void CodeLabel::updateSizes() {
    if (!barWidth) return;
    colourBarRect.width = *barWidth;
    // The measurements kept hold the bar's old width.
    forgetMeasures();
    if (bestSizeAsMinSize) SetMinSize(DoGetBestSize());
}

// --- colour bar --------------------------------------------------------------------------

void CodeLabel::onMouseMove(wxMouseEvent& event) {
    if (style & LABEL_COLOUR_BAR) {
        const int right = colourBarRect.x + colourBarRect.width;
        const int x = event.GetPosition().x;
        const int n = *barWidth, h = *hoverBarWidth, z = *approachDistance;
        // The nearer the pointer, the wider the bar. With n = 8, h = 10 and z = 40 one pixel of
        // width is lost per 20 pixels: 5 pixels right of the bar gives 10 - 6 / 20 = 10, 25 pixels
        // gives 10 - 26 / 20 = 9. The test h > n also keeps the divisor from being zero.
        if (right <= x && x <= right + z - 2 && h > n) {
            colourBarRect.width = h - (x - right + 1) / std::max(1, z / (h - n));
        } else {
            const wxRect widened(colourBarRect.x, colourBarRect.y, h, GetSize().y);
            colourBarRect.width = widened.Contains(event.GetPosition()) ? h : n;
        }
        Refresh();
    }
    event.Skip();
}

void CodeLabel::onLeave(wxMouseEvent& event) {
    if (IsBeingDeleted()) return;
    colourBarRect.width = *barWidth;
    sendToParent(LEAVE);
    Refresh();
    event.Skip();
}

void CodeLabel::onSingleClick() {
    if (IsBeingDeleted()) return;
    const wxPoint screen = wxGetMousePosition();
    const wxPoint at = ScreenToClient(screen);
    const wxRect bar(colourBarRect.x, colourBarRect.y, colourBarRect.width, GetSize().y);
    auto live = code.lock();
    if ((style & LABEL_COLOUR_BAR) && bar.Contains(at)) {
        // No colour choice for a code that is gone.
        if (!live) return;
        // The member stays set while the modal dialog runs, which makes CodeManager::isPinned keep
        // this row's windows; live keeps the code alive until the choice is applied.
        colourDlg = new ColourDlg(this, screen);
        colourDlg->setSelectedClr(live->getColour());
        const int result = colourDlg->showModal();
        const wxColour picked = colourDlg->getSelectedClr();
        colourDlg->Destroy();
        colourDlg = nullptr;
        if (result != VnDialog::RESULT_CANCELLED && picked.IsOk()) setColourToAllChilds(live, picked);
        return;
    }
    if (live) sendToParent(SINGLE_CLICK);
}

void CodeLabel::setColourToAllChilds(const boost::weak_ptr<Code>& weakCode, const wxColour& colour) {
    auto live = weakCode.lock();
    if (!live) return;
    bool recolourChildren = live->sameColorTree() || live->allChildsHaveColour(colour);
    if (!recolourChildren) {
        const wxString text = languagePrefs ? languagePrefs->GetPref("SET_COLOUR_TO_CHILDS") : wxString();
        MessageDlg* question = MessageDlg::createQuestionDlg(MainFrame::getCodeManager(), text);
        question->SetPosition(wxGetMousePosition());
        recolourChildren = question->showModal() == ANSWER_YES;
        question->Destroy();
    }
    CodeCommand::createChangeCodeColorCommand(live, colour, recolourChildren)->execute();
}

// --- drag ------------------------------------------------------------------------------------

void CodeLabel::onDragBegin(wxMouseEvent&) {
    if (!(style & LABEL_DRAG_SOURCE)) return;
    DragClipboard::setDragObject(this);
    setSelected(true, true);
    Refresh();
    Show(false);
    Show(true);
}

void CodeLabel::onDrag(wxMouseEvent&) { Refresh(); }

void CodeLabel::onDragEnd() {
    setSelected(false, true);
    Refresh();
}

bool CodeLabel::Destroy() {
    // The clipboard must not go on pointing at a destroyed row, and the popup, which can be a
    // child of this row, has to leave before wxWidgets destroys the children along with it.
    if (DragClipboard::isDragingFor(DRAG_CODE) && DragClipboard::getDragObject() == this) DragClipboard::clear();
    ToolPopup::releaseFrom(this);
    return EntityLabel::Destroy();
}
