/*
 * Shows the project's codes as an indented, collapsible tree of rows and keeps it in step with the
 * registries. A row is a CodeTreeRow sizer with three slots: indent, button and label. Rows near
 * the view, and a few that are pinned, hold real windows; the others hold spacers of a size
 * measured through a hidden label. A layout of the tree reaches afterTreeLayout, which records
 * where the rows stand, and syncRows then moves pooled windows to the rows that need them. Layout
 * requests go through reLayout, which the layout lock can hold back.
 */
#include "panels/CodeManager.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "Constants.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "commands/CodeCommand.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "controllers/CodeManagerEditorController.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Passage.h"
#include "data/PassageRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "mainframe/MainFrame.h"
#include "panels/CodeLabel.h"
#include "panels/CodeLabelReceiver.h"
#include "panels/CodeToolPopup.h"
#include "panels/CodeTreeRow.h"
#include "panels/PanelIcons.h"
#include "panels/PanelUtils.h"
#include "pins/PinBoard.h"
#include "utils/gui/GuiUtils.h"

wxBEGIN_EVENT_TABLE(CodeManager, wxPanel)
    EVT_SIZE(CodeManager::onSize)
wxEND_EVENT_TABLE()

namespace {

using panels::uiText;

const wxColour PANEL_CLR(71, 71, 71);
const wxColour TITLE_CLR(179, 178, 178);
const wxColour PICKER_CLR(94, 94, 94);
const wxColour DEFAULT_CODE_CLR(4, 75, 155);

// Styles of the rows: the tree's rows can be dragged, recoloured, dropped on
// and show their counts; the memo row shows its count only.
constexpr int TREE_ROW_STYLE = 159;
constexpr int MEMO_ROW_STYLE = 18;

BaseSize<int> rowBorder() { return BaseSize<int>(2).xsmall(1); }

bool sameCode(const boost::weak_ptr<Code>& a, const boost::weak_ptr<Code>& b) {
    auto x = a.lock();
    auto y = b.lock();
    return x && x == y;
}

}  // namespace

CodeManager::CodeManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), PPISupport(this), dragCatcher(this) {
    state.mode = 26;
    // The order counts: the tooltip needs newCodeButton, layoutComponents puts the created windows
    // into sizers, and connectComponents binds to codePanel, so all of them come after
    // createComponents.
    createComponents();
    createTooltips();
    registerAsPreferenceObserver();
    layoutComponents();
    connectComponents();
    // The rows of the project's codes measure themselves with the panel's
    // context: it exists before the first row does.
    activateSilentDC();
    memoLabel->setSilentDc(getSilentDc());
    measureLabel->setSilentDc(getSilentDc());
    init();
    // Automatic layout is off because onSize decides itself when a Layout is due.
    SetAutoLayout(false);
    scrollPanel->SetAutoLayout(false);
    updatePPI();
}

CodeManager::~CodeManager() {
    // The registrations made by connectComponents and registerAsPreferenceObserver are undone
    // first, so that no notification reaches a panel that is half gone. The cast picks the same
    // base as at registration.
    GlobalEventManager::deregisterCatcher(this);
    CodeRegistry::deregisterObserver(*this);
    PassageRegistry::deregisterObserver(*this);
    CommandRegistry::deregisterObserver(static_cast<CommandObserver&>(*this));
    ProjectRegistry::deregisterObserver(*this);
    if (mainPrefs) mainPrefs->deregisterObserver(this);
    HotkeyManager::getInstance()->deregisterObserver(this);
    if (codeDlg) codeDlg->Destroy();
    codeDlg = nullptr;
    pendingCountCodes.clear();
}

void CodeManager::createComponents() {
    SetBackgroundColour(PANEL_CLR);
    codeDlg = new CodeEditDlg(DEFAULT_CODE_CLR, this);
    codeDlg->Hide();
    titleLabel = new VnLabel(this, uiText("CODE_MANAGER_LABEL"), false);
    titleLabel->SetForegroundColour(TITLE_CLR);
    newCodeButton = new VnButton(this, NEW_CODE_BUTTON_ID, wxSize(32, 32), PANEL_ICON_PLUS, 0x900);
    scrollPanel = new VnScrollPanel(this, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    scrollPanel->SetBackgroundColour(PANEL_CLR);
    scrollPanel->getScrollBar()->setVerticalPaddingTop(BaseSize<int>(2).xsmall(1));
    scrollPanel->setMswFixActive(true);
    codePanel = scrollPanel->getContentPanel();
    toolPopup = new CodeToolPopup(this, CodeToolPopup::WINDOW_ID, wxDefaultPosition, wxDefaultSize);
    toolPopup->SetBackgroundColour(PANEL_CLR);
    toolPopup->Hide();
    auto project = Project::getActiveProject();
    memoLabel = new CodeLabel(project ? project->getMemoCode() : boost::shared_ptr<Code>(), this, 1, MEMO_ROW_STYLE);
    codeReceiver = new CodeLabelReceiver(codePanel, CodeLabelReceiver::WINDOW_ID, wxDefaultPosition,
                                         wxSize(GetSize().x, -1));
    codeReceiver->Hide();
    // Stays hidden: measureRow lends it one code after another to size the rows that have no label
    // of their own.
    measureLabel = new CodeLabel(boost::shared_ptr<Code>(), codePanel, determineLines(), TREE_ROW_STYLE);
    measureLabel->Hide();
    // The template belongs to no code and stays hidden; buttonSlotSize reads from it how much room
    // a row leaves for its button.
    buttonTemplate = createExpandButton(boost::weak_ptr<Code>());
    buttonTemplate->Hide();
}

void CodeManager::layoutComponents() {
    scrollPanel->setPickerClr(PICKER_CLR);
    markerHeight = addScalableSize(BaseSize<int>(5 + 2));
    expanderSize = addScalableSize(BaseSize<int>(20));
    indentPerLevel = addScalableSize(BaseSize<int>(15).xsmall(9));
    panels::styleHead(titleLabel, newCodeButton);
    memoLabel->setBestSizeAsMinSize(true);

    const BaseSize<int> edge = BaseSize<int>(30).xsmall(16);
    wxBoxSizer* main =
        panels::headAndListSizer(*this, titleLabel, newCodeButton, scrollPanel, edge, BaseSize<int>(21), std::nullopt);
    memoRowSizer = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(memoRowSizer, edge);
    addScalableSpacer(memoRowSizer, BaseSize<int>(20));
    memoRowSizer->Add(memoLabel, 1, wxEXPAND);
    addScalableSpacer(memoRowSizer, BaseSize<int>(24));
    main->Add(memoRowSizer, 0, wxEXPAND);
    addScalableSpacer(main, BaseSize<int>(32).xsmall(24));
    SetSizer(main);
}

void CodeManager::connectComponents() {
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_DOWN, false);
    CodeRegistry::enregisterObserver(*this, true);
    PassageRegistry::enregisterObserver(*this, true);
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(*this), true);
    ProjectRegistry::enregisterObserver(*this, true);
    Bind(wxEVT_BUTTON, &CodeManager::onToolBarEvent, this, CodeToolPopup::NEW_SUBCODE_ID,
         CodeToolPopup::FUSION_ID);
    Bind(wxEVT_BUTTON, &CodeManager::onToolBarEvent, this, 167);
    Bind(wxEVT_BUTTON, &CodeManager::onCodeLabelEvent, this, CodeLabel::WINDOW_ID);
    Bind(wxEVT_BUTTON, &CodeManager::onNewCodeButton, this, NEW_CODE_BUTTON_ID);
    codePanel->Bind(wxEVT_PAINT, &CodeManager::onCodePanelPaint, this);
    codePanel->Bind(wxEVT_ERASE_BACKGROUND, &CodeManager::onCodePanelErase, this);
    codePanel->Bind(wxEVT_BUTTON, &CodeManager::onExpandBut, this, EXPAND_BUTTON_ID);
    codePanel->Bind(wxEVT_SIZE, &CodeManager::onCodePanelSize, this);
    // Rows coming into view get their windows as the tree scrolls.
    scrollPanel->getContentPanel()->connectScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED,
                                                                   &ScrollFollower::scrolled, &scrollFollower);
}

// ---------------------------------------------------------------- rows

void CodeTreeSizer::RepositionChildren(const wxSize& minSize) {
    // The base class places the rows first, since afterTreeLayout reads their positions.
    wxBoxSizer::RepositionChildren(minSize);
    // Squeezed below its minimum (the code panel before it has its size) the
    // rows overlap: their places say nothing about what is in view.
    if (owner && GetSize().y >= minSize.y) owner->afterTreeLayout();
}

void CodeManager::init() {
    MainFrame::MainLocker locker;
    // The lock holds back layout while the rows are added one by one; the matching unlock below
    // asks for it once. treeLaidOut stays false until the new sizer has placed its rows, which
    // keeps syncRows away from positions that do not exist yet.
    lockLayout(true);
    Freeze();
    treeSizer = new CodeTreeSizer(this);
    treeLaidOut = false;
    codePanel->SetSizer(treeSizer, true);
    auto project = Project::getActiveProject();
    if (project) {
        for (const auto& child : project->getRootCode()->getChildren()) addCode(child, 0);
        memoLabel->setCode(project->getMemoCode());
    }
    scrollPanel->reset();
    Thaw();
    lockLayout(false);
}

void CodeManager::clear() {
    MainFrame::MainLocker locker;
    pendingCountCodes.clear();
    fullLayoutPending = false;
    deselectAll();
    if (treeSizer) {
        // The popup may sit on a row's label and the marker among the rows; both must leave before
        // the rows are taken apart, as Clear(true) destroys the windows it still finds.
        toolPopup->removeAssignment();
        detachCodeReceiver();
        // detachCodeReceiver does nothing while markerDragObject is null, so a marker still
        // standing in the tree is taken out here.
        if (codeReceiver->GetContainingSizer()) treeSizer->Detach(codeReceiver);
        // Row labels and expand buttons go to the pools, so the next
        // project's tree creates no windows for as many rows as were shown.
        for (wxSizerItem* item : treeSizer->GetChildren())
            if (CodeTreeRow* row = rowOfItem(item)) releaseAll(row);
        treeSizer->Clear(true);
        // Passing true deletes the old sizer, so treeSizer points to nothing from here on and is
        // set to null at once.
        codePanel->SetSizer(nullptr, true);
        treeSizer = nullptr;
        treeLaidOut = false;
    }
    MAX_CODE_DEPTH = DEFAULT_MAX_CODE_DEPTH;
    reLayout();
}

wxSizer* CodeManager::getTreeSizer() const { return treeSizer; }

void CodeManager::lockLayout(bool lock) {
    // Locks nest: after two locks the first unlock leaves the count at 1 and nothing is laid out,
    // the second brings it to 0 and runs reLayout. A surplus unlock is cut off at 0, so it cannot
    // cancel a later lock.
    layoutLock += lock ? 1 : -1;
    if (layoutLock < 0) layoutLock = 0;
    if (!lock && layoutLock == 0) reLayout();
}

void CodeManager::reLayout() {
    if (layoutLock > 0) {
        // Under a lock the request is only noted; the last unlock calls reLayout again. The flag
        // also makes the next onSize run Layout even if the height is unchanged.
        layoutPending = true;
        return;
    }
    scrollPanel->refresh();
    if (memoRowSizer) memoRowSizer->Layout();
    layoutPending = true;
}

void CodeManager::addCode(const boost::weak_ptr<Code>& weak, int level) {
    auto code = weak.lock();
    if (!code) return;
    // Parent before children, depth first: the rows stand in the order in which the tree is read,
    // and each subtree forms one run, which expandFromSizerItem relies on.
    addRow(code, level, -1);
    for (const auto& child : code->getChildren()) addCode(child, level + 1);
}

CodeTreeRow* CodeManager::addRow(const boost::shared_ptr<Code>& code, int level, int index) {
    auto* row = new CodeTreeRow(code);
    addScalableSpacer(row, BaseSize<int>(15 * level).xsmall(9 * level));
    row->hasButton = code->hasChildren();
    if (row->hasButton) {
        const wxSize button = buttonSlotSize();
        row->Add(button.x, button.y, 0, wxEXPAND);
    } else {
        addScalableSpacer(row, BaseSize<int>(20));
    }
    // The row has no width yet, so it is measured at its best size; measuredWidth becomes -1 and
    // syncRows measures again once the slot has a width.
    const wxSize label = measureRow(row, -1);
    row->Add(label.x, label.y, 1);
    const int flags = wxEXPAND | wxTOP | wxBOTTOM;
    wxSizerItem* item = index < 0 || index >= static_cast<int>(treeSizer->GetItemCount())
                            ? treeSizer->Add(row, 0, flags)
                            : treeSizer->Insert(static_cast<size_t>(index), row, 0, flags);
    addScalableBorderItem(item, rowBorder());
    treeSizer->Show(row, isCodeVisible(code));
    forceRowLayout();
    return row;
}

CodeLabel* CodeManager::createOrRecycleCodeLabel(const boost::shared_ptr<Code>& code,
                                                 std::vector<CodeLabel*>* freeLabels) {
    CodeLabel* label = nullptr;
    // Labels released in the same pass are taken before those in the pool: they may still be
    // shown, which saves hiding and showing them. A new window is made only if both are empty.
    if (freeLabels && !freeLabels->empty()) {
        label = freeLabels->back();
        freeLabels->pop_back();
    } else if (!labelPool.empty()) {
        label = labelPool.back();
        labelPool.pop_back();
    }
    if (!label) {
        label = new CodeLabel(code, codePanel, determineLines(), TREE_ROW_STYLE);
        label->setSilentDc(getSilentDc());
    } else {
        label->setCode(code);
        label->setMaxLines(determineLines());
    }
    // Set both ways, because a recycled label may carry the flag of its former code.
    label->enableChildCodingCount(isCodeCollapsed(code));
    return label;
}

void CodeManager::insertNode(const boost::weak_ptr<Code>& weak) {
    auto code = weak.lock();
    if (!code || !treeSizer) {
        reLayout();
        return;
    }
    auto project = code->getProject();
    auto root = project ? project->getRootCode() : boost::shared_ptr<Code>();
    boost::shared_ptr<Code> predecessor = root;
    if (project) {
        // getCodes has to list the codes in tree order: the row goes right below that of the code
        // listed before it. With A, A1, B and A1 as the new code, the predecessor is A at index 0
        // and the new row gets index 1. If the code comes first, the predecessor stays the root,
        // which has no row, and the new row goes to the top.
        for (const auto& c : project->getCodes()) {
            if (c == code) break;
            predecessor = c;
        }
    }
    const int level = code->getDepth() - 1;
    if (predecessor == root) {
        addRow(code, level, 0);
    } else {
        const int at = findRowIndex(predecessor);
        if (at >= 0) addRow(code, level, at + 1);
    }
    reLayout();
}

void CodeManager::deleteNode(const boost::weak_ptr<Code>& code) {
    const int at = findRowIndex(code);
    if (at >= 0) {
        CodeTreeRow* row = rowAt(static_cast<size_t>(at));
        // The popup is let go if it is assigned to this code or sits on the row's label; otherwise
        // it would travel with the label into the pool.
        if (sameCode(toolPopup->getAssignedCode(), code) || (row->label && toolPopup->GetParent() == row->label))
            toolPopup->removeAssignment();
        if (sameCode(codeReceiver->getInsCode(), code)) detachCodeReceiver();
        // The windows go to the pools before Remove deletes the row's sizer, so they outlive the
        // row and can serve another.
        releaseAll(row);
        treeSizer->Remove(at);
        forceRowLayout();
    }
    reLayout();
}

CodeTreeRow* CodeManager::rowOfItem(wxSizerItem* item) {
    // The drop marker can be an item of the tree as well, but it is a window: it has no sizer and
    // so yields null, which callers skip.
    return item ? dynamic_cast<CodeTreeRow*>(item->GetSizer()) : nullptr;
}

CodeTreeRow* CodeManager::rowAt(size_t index) const {
    if (!treeSizer || index >= treeSizer->GetItemCount()) return nullptr;
    return rowOfItem(treeSizer->GetItem(index));
}

CodeTreeRow* CodeManager::rowOf(const boost::weak_ptr<Code>& code) const {
    const int at = findRowIndex(code);
    return at < 0 ? nullptr : rowAt(static_cast<size_t>(at));
}

std::vector<wxSizerItem*> CodeManager::treeItems() const {
    std::vector<wxSizerItem*> items;
    if (!treeSizer) return items;
    items.reserve(treeSizer->GetItemCount());
    for (wxSizerItem* item : treeSizer->GetChildren()) items.push_back(item);
    return items;
}

int CodeManager::findRowIndex(const boost::weak_ptr<Code>& weak) const {
    auto code = weak.lock();
    if (!treeSizer || !code) return -1;
    int i = 0;
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeTreeRow* row = rowOfItem(item);
        if (row && row->code.lock() == code) return i;
        // Items that are not rows count too, so that the index fits GetItem, Insert and Remove of
        // the tree sizer even while the marker stands between rows.
        ++i;
    }
    return -1;
}

CodeLabel* CodeManager::findLabel(const boost::weak_ptr<Code>& code) {
    CodeTreeRow* row = rowOf(code);
    return row ? row->label : nullptr;
}

CodeLabel* CodeManager::getCodeLabel(Code* code) {
    if (!code) return nullptr;
    auto shared = CodeRegistry::getCode(code);
    auto project = shared ? shared->getProject() : boost::shared_ptr<Project>();
    // The memo code has its own label outside the tree. For other codes the result is null while
    // the row has no windows, so callers must expect that.
    if (project && project->getMemoCode().get() == code) return memoLabel;
    if (!shared) return nullptr;
    return findLabel(shared);
}

std::vector<boost::shared_ptr<Code>> CodeManager::getRowCodes() const {
    std::vector<boost::shared_ptr<Code>> codes;
    for (wxSizerItem* item : treeItems())
        if (CodeTreeRow* row = rowOfItem(item)) codes.push_back(row->code.lock());
    return codes;
}

bool CodeManager::isRowShown(const boost::weak_ptr<Code>& code) const {
    const int at = findRowIndex(code);
    return at >= 0 && treeSizer->GetItem(static_cast<size_t>(at))->IsShown();
}

int CodeManager::getRowIndent(const boost::weak_ptr<Code>& code) const {
    CodeTreeRow* row = rowOf(code);
    return row ? row->GetItem(static_cast<size_t>(0))->GetMinSize().x : -1;
}

std::list<CodeLabel*> CodeManager::getRowLabels() const {
    std::list<CodeLabel*> rows;
    for (wxSizerItem* item : treeItems())
        if (CodeTreeRow* row = rowOfItem(item); row && row->label) rows.push_back(row->label);
    return rows;
}

VnButton* CodeManager::getExpandButton(const boost::weak_ptr<Code>& code) const {
    CodeTreeRow* row = rowOf(code);
    return row ? row->button : nullptr;
}

void CodeManager::detachCodeReceiver() {
    if (!codeReceiver || !markerDragObject) return;
    codeReceiver->setInsPos(boost::shared_ptr<Code>(), 0);
    if (treeSizer && codeReceiver->GetContainingSizer() == treeSizer) treeSizer->Detach(codeReceiver);
    codeReceiver->Hide();
    GuiUtils::ReLayoutParent(codeReceiver, 2);
    markerDragObject = nullptr;
}

// ------------------------------------------------- row windows in and out of view

wxSize CodeManager::buttonSlotSize() const {
    const wxSize size = buttonTemplate ? buttonTemplate->GetEffectiveMinSize() : wxSize(0, 0);
    return wxSize(std::max(0, size.x), std::max(0, size.y));
}

wxSize CodeManager::measureRow(CodeTreeRow* row, int width) {
    auto code = row->code.lock();
    if (!code || !measureLabel) return wxSize(0, 0);
    // The style comes before setCode, because setCode recounts and the sub-code count is fetched
    // only if the flag is already set. A collapsed code is thus measured with its brackets, as its
    // own label would show them.
    measureLabel->setStyle(isCodeCollapsed(code) ? TREE_ROW_STYLE | EntityLabel::LABEL_SUBCODE_CODINGS
                                                 : TREE_ROW_STYLE);
    measureLabel->setMaxLines(determineLines());
    measureLabel->setCode(code);
    const wxSize size = measureLabel->measureAt(width);
    row->measuredWidth = width > 0 ? width : -1;
    return wxSize(std::max(0, size.x), std::max(0, size.y));
}

// Swaps slot 2 between the label and a spacer of the label's size, so that the layout stays as it
// is when windows come and go. Passing null needs a row that has a label. That label is detached,
// not destroyed, and the caller has to pool it.
void CodeManager::setLabelSlot(CodeTreeRow* row, CodeLabel* label) {
    wxSizerItem* slot = row->GetItem(static_cast<size_t>(2));
    // Read before the slot is replaced, since its item is deleted then. A new spacer counts as
    // shown, and wxWidgets takes a sizer for shown if any item in it is: without restoring the
    // state, a collapsed row would reappear.
    const bool shown = slot->IsShown();
    if (label) {
        row->Remove(2);
        row->Insert(2, label, 1);
    } else {
        CodeLabel* old = row->label;
        const wxSize size = old->GetEffectiveMinSize();
        row->measuredWidth = old->GetSize().x > 0 ? old->GetSize().x : -1;
        row->Detach(old);
        row->Insert(2, std::max(0, size.x), std::max(0, size.y), 1);
        row->GetItem(static_cast<size_t>(2))->Show(shown);
    }
    row->label = label;
}

void CodeManager::setButtonSlot(CodeTreeRow* row, VnButton* button) {
    wxSizerItem* slot = row->GetItem(static_cast<size_t>(1));
    const bool shown = slot->IsShown();
    if (row->button)
        row->Detach(row->button);
    else
        row->Remove(1);
    if (button) {
        row->Insert(1, button, 0, wxEXPAND);
    } else {
        const wxSize size = buttonSlotSize();
        row->Insert(1, size.x, size.y, 0, wxEXPAND);
        row->GetItem(static_cast<size_t>(1))->Show(shown);
    }
    row->button = button;
}

bool CodeManager::isPinned(CodeLabel* label) const {
    if (!label) return false;
    // The dragged row, a row whose colour choice is open and the focused row
    // keep their windows wherever they are.
    if (DragClipboard::getDragObject() == static_cast<Dragable*>(label)) return true;
    if (label->getColourDlg()) return true;
    return wxWindow::FindFocus() == label;
}

VnButton* CodeManager::takeExpandButton(const boost::weak_ptr<Code>& code, std::vector<VnButton*>* freeButtons) {
    VnButton* button = nullptr;
    if (freeButtons && !freeButtons->empty()) {
        button = freeButtons->back();
        freeButtons->pop_back();
    } else if (!buttonPool.empty()) {
        button = buttonPool.back();
        buttonPool.pop_back();
    }
    if (!button) return createExpandButton(code);
    // Pooled buttons keep the arrow of their last row; selected means collapsed.
    button->setSelected(isCodeCollapsed(code));
    return button;
}

void CodeManager::release(CodeTreeRow* row, std::vector<CodeLabel*>& freeLabels, std::vector<VnButton*>& freeButtons) {
    if (CodeLabel* label = row->label) {
        // The popup can be a child of the label and would otherwise turn up on the next row the
        // label serves.
        if (toolPopup->GetParent() == label) toolPopup->removeAssignment();
        // The windows are neither hidden nor pooled here but put in the caller's lists, so that
        // syncRows can hand them straight on to rows coming into view.
        setLabelSlot(row, nullptr);
        freeLabels.push_back(label);
    }
    if (VnButton* button = row->button) {
        setButtonSlot(row, nullptr);
        freeButtons.push_back(button);
    }
}

void CodeManager::releaseAll(CodeTreeRow* row) {
    std::vector<CodeLabel*> labels;
    std::vector<VnButton*> buttons;
    release(row, labels, buttons);
    for (CodeLabel* label : labels) {
        label->Hide();
        labelPool.push_back(label);
    }
    for (VnButton* button : buttons) {
        button->Hide();
        buttonPool.push_back(button);
    }
}

void CodeManager::materialize(CodeTreeRow* row, std::vector<CodeLabel*>& freeLabels,
                              std::vector<VnButton*>& freeButtons) {
    auto code = row->code.lock();
    if (!code) return;
    const wxSize size = row->GetItem(static_cast<size_t>(2))->GetMinSize();
    CodeLabel* label = createOrRecycleCodeLabel(code, &freeLabels);
    // Has to follow setCode, which deselects a recycled label.
    label->setSelected(isSelected(code.get()), false);
    // The label takes the size its stand-in was measured at; its own
    // measuring follows when it gets its size.
    label->SetMinSize(size);
    setLabelSlot(row, label);
    if (row->hasButton) setButtonSlot(row, takeExpandButton(code, &freeButtons));
    if (!label->IsShown()) label->Show();
    if (row->button && !row->button->IsShown()) row->button->Show();
    // Placed where the row stands now, also when the tree was scrolled
    // since its last layout.
    const int origin = scrolledOrigin();
    // The recorded top counts from the tree's upper edge: a row at 300 in a tree scrolled by 120
    // is put at 300 - 120 = 180 in the panel.
    row->SetDimension(wxPoint(row->GetPosition().x, row->top + origin), row->GetSize());
    label->Refresh();
}

// Where the tree's upper edge stands in the panel: 0 when unscrolled, -120 after scrolling down by
// 120 pixels.
int CodeManager::scrolledOrigin() const { return scrollPanel->getContentPanel()->CalcScrolledPosition(wxPoint(0, 0)).y; }

void CodeManager::afterTreeLayout() {
    if (!treeSizer) return;
    const int origin = treeSizer->GetPosition().y;
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeTreeRow* row = rowOfItem(item);
        if (!row) continue;
        // Taken relative to the tree's top, so the value still holds after scrolling without a
        // layout. The sizer leaves hidden rows out, so their positions may be stale; hence placed
        // follows IsShown.
        row->top = row->GetPosition().y - origin;
        row->height = row->GetSize().y;
        row->placed = item->IsShown();
    }
    treeLaidOut = true;
    syncRows();
}

void CodeManager::syncRows() {
    // Showing and moving windows below can raise events that lead back here; syncing stops such a
    // nested run, which would swap windows while the outer loop is still sorting them.
    if (!treeSizer || !treeLaidOut || syncing) return;
    syncing = true;
    const int viewTop = -scrolledOrigin();
    const int viewHeight = codePanel->GetClientSize().y;
    // Rows half a view above and below keep their windows, so that a short
    // scroll shows rows that are there already.
    const int margin = std::max(viewHeight / 2, 0);
    // Scrolled to 1000 with a view of 400, the margin is 200 and the range runs from 800 to 1600;
    // a row at 780 with height 24 ends at 804 and still counts as in view.
    const int from = viewTop - margin;
    const int to = viewTop + viewHeight + margin;
    std::vector<CodeLabel*> freeLabels;
    std::vector<VnButton*> freeButtons;
    std::vector<CodeTreeRow*> wanted;
    bool resized = false;
    const wxSize button = buttonSlotSize();
    // The shown rows before and after the focused one keep their windows
    // too, wherever the view is: the keyboard's next step lands on a window.
    std::set<CodeTreeRow*> besideFocus;
    if (wxWindow* focus = wxWindow::FindFocus(); focus && focus->GetParent() == codePanel) {
        CodeTreeRow* previous = nullptr;
        bool afterFocus = false;
        for (wxSizerItem* item : treeSizer->GetChildren()) {
            CodeTreeRow* row = rowOfItem(item);
            if (!row || !item->IsShown() || !row->placed) continue;
            if (afterFocus) {
                besideFocus.insert(row);
                break;
            }
            // With rows A, B, C and the focus on B, A is taken from previous here and C by the
            // next turn of the loop. Focus on the expand button counts like focus on the label.
            if (focus == row->label || (row->button && focus == row->button)) {
                if (previous) besideFocus.insert(previous);
                afterFocus = true;
            }
            previous = row;
        }
    }
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeTreeRow* row = rowOfItem(item);
        if (!row) continue;
        const bool shown = item->IsShown();
        const bool inView =
            shown && row->placed && ((row->top + row->height >= from && row->top <= to) || besideFocus.count(row));
        if (row->label) {
            // A row gives up its windows only when it is out of range, without the focus and not
            // pinned. While it has them it needs no measuring below, as its label does that.
            const bool focused = wxWindow::FindFocus() == row->label ||
                                 (row->button && wxWindow::FindFocus() == row->button);
            if (!inView && !focused && !isPinned(row->label)) release(row, freeLabels, freeButtons);
            continue;
        }
        if (inView) {
            wanted.push_back(row);
            continue;
        }
        if (!shown || !row->placed) continue;
        // A row without windows follows its width and the button's size as
        // its label and button would.
        wxSizerItem* slot = row->GetItem(static_cast<size_t>(2));
        const int width = slot->GetRect().width;
        if (width > 0 && width != row->measuredWidth) {
            const wxSize size = measureRow(row, width);
            if (size != slot->GetMinSize()) {
                slot->AssignSpacer(size);
                resized = true;
            }
        }
        if (row->hasButton) {
            wxSizerItem* buttonSlot = row->GetItem(static_cast<size_t>(1));
            if (buttonSlot->GetMinSize() != button) {
                buttonSlot->AssignSpacer(button);
                resized = true;
            }
        }
    }
    // Runs only after the whole loop, when everything released is in the lists: scrolling by three
    // rows can then move three labels instead of creating new ones.
    for (CodeTreeRow* row : wanted) materialize(row, freeLabels, freeButtons);
    for (CodeLabel* label : freeLabels) {
        label->Hide();
        labelPool.push_back(label);
    }
    for (VnButton* free : freeButtons) {
        free->Hide();
        buttonPool.push_back(free);
    }
    orderRowWindows();
    syncing = false;
    // Spacers changed size after the sizer had placed the rows, so another layout is due. It is
    // put off because this call may itself come from within a layout.
    if (resized) scheduleRowLayout();
}

void CodeManager::orderRowWindows() {
    // The keyboard goes through the rows in tree order, a row's expand
    // button before its label, whichever pooled windows the rows took.
    wxWindow* previous = nullptr;
    auto follow = [&previous](wxWindow* window) {
        // Moves a window only if it does not already follow, so a pass over rows in the right
        // order changes nothing.
        if (previous && previous->GetNextSibling() != window) window->MoveAfterInTabOrder(previous);
        previous = window;
    };
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeTreeRow* row = rowOfItem(item);
        if (!row || !row->label) continue;
        if (row->button) follow(row->button);
        follow(row->label);
    }
}

void CodeManager::scheduleRowLayout() {
    // Requests made before the callback has run share one layout. CallAfter runs it once the
    // current event is done, and so after the layout that led here.
    if (rowLayoutScheduled) return;
    rowLayoutScheduled = true;
    CallAfter([this] {
        rowLayoutScheduled = false;
        // Under a layout lock the layout at its release takes the new sizes.
        forceRowLayout();
        if (layoutLock == 0) scrollPanel->refresh();
    });
}

// Rows without windows change neither the code panel's windows nor, in a
// tree shorter than the view, its scroll range: the scroll panel would see
// nothing to lay out.
void CodeManager::forceRowLayout() { scrollPanel->setForceNextLayout(true); }

void CodeManager::invalidateMeasures() {
    for (wxSizerItem* item : treeItems())
        if (CodeTreeRow* row = rowOfItem(item)) row->measuredWidth = -1;
}

void CodeManager::onCodePanelSize(wxSizeEvent& event) {
    event.Skip();
    // A taller panel can bring rows into view without a row being moved, so windows are handed out
    // here as well.
    syncRows();
}

// ---------------------------------------------------- collapsing and expanding

bool CodeManager::isCodeCollapsed(const boost::weak_ptr<Code>& weak) {
    auto code = weak.lock();
    if (!code) return false;
    for (const auto& entry : state.collapsedCodes)
        if (entry.lock() == code) return true;
    return false;
}

bool CodeManager::isCodeVisible(const boost::weak_ptr<Code>& weak) {
    auto code = weak.lock();
    if (!code) return false;
    for (const auto& entry : state.collapsedCodes) {
        auto collapsed = entry.lock();
        if (collapsed && code->isDescendantOf(collapsed.get())) return false;
    }
    return true;
}

void CodeManager::addCodeCollapse(const boost::weak_ptr<Code>& code) {
    // Keeps the list free of duplicates, so that removeCodeCollapse may stop at the first match.
    if (code.expired() || isCodeCollapsed(code)) return;
    state.collapsedCodes.push_back(code);
}

void CodeManager::removeCodeCollapse(const boost::weak_ptr<Code>& weak) {
    auto code = weak.lock();
    for (auto it = state.collapsedCodes.begin(); it != state.collapsedCodes.end(); ++it) {
        if (code && it->lock() == code) {
            state.collapsedCodes.erase(it);
            return;
        }
    }
}

// Shows or hides the rows below code and returns the index of the last one, or -1 if there are
// none. Take rows A, A1, A1a, A2, B with A1 collapsed: expanding A shows A1, the inner call hides
// A1a and returns 2, the loop goes on at 3 and shows A2, then stops at B and returns 3. A nested
// collapse thus survives the opening of its parent.
int CodeManager::expandFromSizerItem(const std::vector<wxSizerItem*>& items, size_t start,
                                     const boost::shared_ptr<Code>& code, bool show) {
    int last = -1;
    for (size_t i = start; i < items.size(); ++i) {
        CodeTreeRow* rowSizer = rowOfItem(items[i]);
        if (!rowSizer) continue;
        auto row = rowSizer->code.lock();
        if (!row || !row->isDescendantOf(code.get())) {
            // A code's subtree stands in one run of rows right below it.
            if (last >= 0) break;
            continue;
        }
        items[i]->Show(show);
        last = static_cast<int>(i);
        if (row->hasChildren()) {
            const int sub = expandFromSizerItem(items, i + 1, row, show && !isCodeCollapsed(row));
            if (sub >= 0) {
                i = static_cast<size_t>(sub);
                last = sub;
            }
        }
    }
    return last;
}

void CodeManager::expandFromNode(const boost::weak_ptr<Code>& weak, bool expand) {
    Freeze();
    if (auto code = weak.lock()) {
        expandFromSizerItem(treeItems(), 0, code, expand);
        if (expand)
            removeCodeCollapse(code);
        else
            addCodeCollapse(code);
        // The collapsed row counts its subcodes' codings too.
        if (CodeTreeRow* row = rowOf(code); row && !row->label) row->measuredWidth = -1;
        forceRowLayout();
    }
    scrollPanel->refresh();
    Thaw();
}

void CodeManager::onExpandBut(wxCommandEvent& event) {
    auto* button = dynamic_cast<VnButton*>(event.GetEventObject());
    if (!button || !treeSizer) return;
    // Buttons wander between rows through the pools and hold no code of their own, so the row is
    // found by its button.
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeTreeRow* row = rowOfItem(item);
        if (!row || !row->label || row->button != button) continue;
        CodeLabel* label = row->label;
        // Switched means collapsed, so the subtree opens when the button is not switched, and the
        // row counts its sub-codes' codings while it is.
        expandFromNode(row->code, !button->isSwitched());
        label->enableChildCodingCount(button->isSwitched());
        break;
    }
    scrollPanel->setForceNextLayout(true);
    scrollPanel->refresh();
}

VnButton* CodeManager::createExpandButton(const boost::weak_ptr<Code>& code) {
    auto* button = new VnButton(codePanel, EXPAND_BUTTON_ID, wxSize(18, 18), PANEL_ICON_ARROW_OPEN, 0x900);
    button->setImageSize(BaseSize<wxSize>(wxSize(16, 16)).xsmall(wxSize(14, 14)));
    button->setToggleSvg(PANEL_ICON_ARROW_CLOSED);
    button->enableToggleButton(true);
    button->setHeightBase(BaseSize<int>(20));
    button->setWidthBase(BaseSize<int>(20));
    if (isCodeCollapsed(code)) button->setSelected(true);
    return button;
}

void CodeManager::insertExpandButton(const boost::weak_ptr<Code>& code) {
    CodeTreeRow* row = rowOf(code);
    // Runs at each change of a code's children, so a row that already has its button is left as it
    // is.
    if (!row || row->hasButton) return;
    row->hasButton = true;
    if (row->label) {
        const bool shown = row->label->IsShown();
        row->Remove(1);
        VnButton* button = takeExpandButton(code, nullptr);
        button->Show(shown);
        row->Insert(1, button, 0, wxEXPAND);
        row->button = button;
    } else {
        const bool shown = row->GetItem(static_cast<size_t>(1))->IsShown();
        row->Remove(1);
        const wxSize size = buttonSlotSize();
        row->Insert(1, size.x, size.y, 0, wxEXPAND);
        row->GetItem(static_cast<size_t>(1))->Show(shown);
    }
    forceRowLayout();
}

void CodeManager::deleteExpandButton(const boost::weak_ptr<Code>& code) {
    CodeTreeRow* row = rowOf(code);
    if (!row || !row->hasButton) return;
    row->hasButton = false;
    if (VnButton* button = row->button) {
        row->Detach(button);
        button->Hide();
        buttonPool.push_back(button);
        row->button = nullptr;
    } else {
        row->Remove(1);
    }
    // Puts back the blank that addRow gives a row without children, so the label stays slot 2. The
    // spacer starts out shown, so the row's state is set again afterwards, or a row under a
    // collapsed code would appear.
    insertScalableSpacer(row, 1, BaseSize<int>(20));
    treeSizer->Show(row, isCodeVisible(code));
    forceRowLayout();
}

// ---------------------------------------------------------- registry follow-up

void CodeManager::afterCreateCode(Code* code) {
    auto shared = CodeRegistry::getCode(code);
    Freeze();
    insertNode(shared);
    Thaw();
}

void CodeManager::beforeDeleteCode(Code* code) {
    // Runs while the registry can still resolve the code: deleteNode needs a live pointer to find
    // the row.
    auto shared = CodeRegistry::getCode(code);
    deselect(shared);
    deleteNode(shared);
}

void CodeManager::afterUpdateCode(Code* code, Code::Property property) {
    auto shared = CodeRegistry::getCode(code);
    switch (property) {
        case Code::COLOUR:
            Refresh();
            break;
        case Code::NAME:
            // A label measures itself anew at its present width; a row without one is marked for
            // syncRows. In both cases the new name may need another number of lines.
            if (CodeLabel* label = getCodeLabel(code))
                label->fixMinSize(wxSize(label->GetSize().x, -1));
            else if (CodeTreeRow* row = rowOf(shared))
                row->measuredWidth = -1;
            fullLayoutPending = true;
            break;
        case Code::CHILDREN:
            if (shared) {
                if (shared->hasChildren())
                    insertExpandButton(shared);
                else
                    deleteExpandButton(shared);
                pendingCountCodes.insert(shared);
            }
            rowsChanged = true;
            break;
        case Code::MOVED:
            if (shared) {
                // The row is taken out and put back at its new level. Its descendants follow one
                // by one, each behind its predecessor: B with child B1 moved above A turns A, B,
                // B1 into B, A, B1 and then into B, B1, A. This needs getDescendants to name
                // parents before their children.
                deleteNode(shared);
                insertNode(shared);
                for (const auto& descendant : shared->getDescendants()) {
                    deleteNode(descendant);
                    insertNode(descendant);
                }
            }
            break;
        default:
            break;
    }
    update();
}

// The rows go before the registries are emptied and are built again by afterClearRegistries from
// whatever project is active then.
void CodeManager::beforeClearRegistries(Project*) { clear(); }

void CodeManager::afterClearRegistries(Project*) { init(); }

// ------------------------------------------------------ layout and preferences

void CodeManager::onSize(wxSizeEvent& event) {
    // A change of width alone, with nothing pending, runs no Layout here; lastSize is stored only
    // after the comparison.
    if (layoutPending || event.GetSize().y != lastSize.y) Layout();
    layoutPending = false;
    lastSize = event.GetSize();
    event.Skip();
}

void CodeManager::updateSizes() {
    if (!codeReceiver) return;
    // The marker keeps plain copies of the scaled values, so they are handed over again whenever
    // the sizes change; rows measured at the old scale have to be measured again as well.
    codeReceiver->setIndent(*indentPerLevel);
    codeReceiver->setMarginLeft(*expanderSize);
    const wxSize size(codeReceiver->GetSize().x, *markerHeight);
    codeReceiver->SetSize(size);
    codeReceiver->SetMinSize(size);
    invalidateMeasures();
    reLayout();
}

void CodeManager::afterPPIChanged() {
    // Goes over the panel's children instead of the rows, to reach pooled labels and measureLabel
    // too. memoLabel has another parent and is served separately.
    for (wxWindow* child : codePanel->GetChildren())
        if (auto* label = dynamic_cast<CodeLabel*>(child)) label->setSilentDc(getSilentDc());
    memoLabel->setSilentDc(getSilentDc());
    invalidateMeasures();
}

void CodeManager::onBreakpointChange(const BreakpointEvent& event) {
    if (!event.isHorizontalBreakpointChanged()) return;
    reLayout();
    Refresh();
}

void CodeManager::registerAsPreferenceObserver() {
    HotkeyManager::getInstance()->registerObserver(this, NEW_CODE_KEY);
    if (mainPrefs) mainPrefs->registerObserver(this, LINES_CODES, false);
}

void CodeManager::createTooltips() {
    newCodeButton->SetToolTip(HotkeyManager::getInstance()->addLabelWithBrackets(uiText("NEW_CODE"), NEW_CODE_KEY));
}

void CodeManager::onPreferenceEvent(wxString key, PreferenceEventType) {
    if (key == NEW_CODE_KEY) {
        createTooltips();
        Layout();
    } else if (key == LINES_CODES) {
        updateLines();
    }
}

int CodeManager::determineLines() const {
    if (!mainPrefs) return 3;
    if (mainPrefs->GetPref(LINES_CODES).IsEmpty()) return 3;
    return mainPrefs->GetPrefInt(LINES_CODES);
}

void CodeManager::updateLines() {
    const int lines = determineLines();
    // Pooled labels and measureLabel are children too and get the new limit; rows without windows
    // are caught by invalidateMeasures and measured at a later sync.
    for (wxWindow* child : codePanel->GetChildren()) {
        if (auto* label = dynamic_cast<CodeLabel*>(child)) {
            label->setMaxLines(lines);
            label->fixMinSize(wxSize(label->GetSize().x, -1));
        }
    }
    invalidateMeasures();
    scrollPanel->setForceNextLayout(true);
    codePanel->Layout();
    reLayout();
}

void CodeManager::onCodePanelPaint(wxPaintEvent&) { panels::paintBackground(codePanel); }

// Left empty without Skip, so the background is not erased before onCodePanelPaint covers it,
// which avoids flicker.
void CodeManager::onCodePanelErase(wxEraseEvent&) {}
