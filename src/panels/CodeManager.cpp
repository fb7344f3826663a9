#include "panels/CodeManager.h"

#include <wx/dcbuffer.h>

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
    createComponents();
    createTooltips();
    registerAsPreferenceObserver();
    layoutComponents();
    connectComponents();
    // The rows of the project's codes measure themselves with the panel's
    // context: it exists before the first row does.
    activateSilentDC();
    memoLabel->setSilentDc(getSilentDc());
    init();
    SetAutoLayout(false);
    scrollPanel->SetAutoLayout(false);
    updatePPI();
}

CodeManager::~CodeManager() {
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
}

// ---------------------------------------------------------------- rows

void CodeManager::init() {
    MainFrame::MainLocker locker;
    lockLayout(true);
    Freeze();
    treeSizer = new wxBoxSizer(wxVERTICAL);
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
        toolPopup->removeAssignment();
        detachCodeReceiver();
        if (codeReceiver->GetContainingSizer()) treeSizer->Detach(codeReceiver);
        // Row labels go to the pool, so the next project's tree creates no
        // label windows; expand buttons and row sizers are destroyed.
        for (wxSizerItem* item : treeSizer->GetChildren()) {
            wxSizer* row = item->GetSizer();
            if (!row) continue;
            for (wxSizerItem* cell : row->GetChildren()) {
                auto* label = dynamic_cast<CodeLabel*>(cell->GetWindow());
                if (!label) continue;
                label->Hide();
                row->Detach(label);
                labelPool.push_back(label);
                break;
            }
        }
        treeSizer->Clear(true);
        codePanel->SetSizer(nullptr, true);
        treeSizer = nullptr;
    }
    MAX_CODE_DEPTH = DEFAULT_MAX_CODE_DEPTH;
    reLayout();
}

void CodeManager::lockLayout(bool lock) {
    layoutLock += lock ? 1 : -1;
    if (layoutLock < 0) layoutLock = 0;
    if (!lock && layoutLock == 0) reLayout();
}

void CodeManager::reLayout() {
    if (layoutLock > 0) {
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
    CodeLabel* label = addLabel(code, level, -1);
    if (isSelected(code.get())) label->setSelected(true, true);
    for (const auto& child : code->getChildren()) addCode(child, level + 1);
}

CodeLabel* CodeManager::addLabel(const boost::shared_ptr<Code>& code, int level, int index) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addScalableSpacer(row, BaseSize<int>(15 * level).xsmall(9 * level));
    if (code->hasChildren())
        row->Add(createExpandButton(code), 0, wxEXPAND);
    else
        addScalableSpacer(row, BaseSize<int>(20));
    CodeLabel* label = createOrRecycleCodeLabel(code);
    row->Add(label, 1);
    if (isSelected(code.get())) label->setSelected(true, true);
    const int flags = wxEXPAND | wxTOP | wxBOTTOM;
    wxSizerItem* item = index < 0 || index >= static_cast<int>(treeSizer->GetItemCount())
                            ? treeSizer->Add(row, 0, flags)
                            : treeSizer->Insert(static_cast<size_t>(index), row, 0, flags);
    addScalableBorderItem(item, rowBorder());
    treeSizer->Show(row, isCodeVisible(code));
    return label;
}

CodeLabel* CodeManager::createOrRecycleCodeLabel(const boost::shared_ptr<Code>& code) {
    CodeLabel* label = nullptr;
    if (labelPool.empty()) {
        label = new CodeLabel(code, codePanel, determineLines(), TREE_ROW_STYLE);
        label->setSilentDc(getSilentDc());
    } else {
        label = labelPool.back();
        labelPool.pop_back();
        label->setCode(code);
        label->setMaxLines(determineLines());
    }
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
        for (const auto& c : project->getCodes()) {
            if (c == code) break;
            predecessor = c;
        }
    }
    const int level = code->getDepth() - 1;
    if (predecessor == root) {
        addLabel(code, level, 0);
    } else {
        const int at = findRowIndex(predecessor);
        if (at >= 0) addLabel(code, level, at + 1);
    }
    reLayout();
}

void CodeManager::deleteNode(const boost::weak_ptr<Code>& code) {
    const int at = findRowIndex(code);
    if (at >= 0) {
        CodeLabel* label = rowLabelAt(static_cast<size_t>(at));
        if (sameCode(toolPopup->getAssignedCode(), code) || toolPopup->GetParent() == label)
            toolPopup->removeAssignment();
        if (sameCode(codeReceiver->getInsCode(), code)) detachCodeReceiver();
        wxSizer* row = rowSizerAt(static_cast<size_t>(at));
        label->Hide();
        labelPool.push_back(label);
        row->Detach(label);
        row->Clear(true);
        treeSizer->Remove(at);
    }
    reLayout();
}

wxSizer* CodeManager::rowSizerAt(size_t index) const {
    if (!treeSizer || index >= treeSizer->GetItemCount()) return nullptr;
    return treeSizer->GetItem(index)->GetSizer();
}

CodeLabel* CodeManager::labelOf(wxSizerItem* item) {
    wxSizer* row = item ? item->GetSizer() : nullptr;
    if (!row || row->GetItemCount() < 3) return nullptr;
    return dynamic_cast<CodeLabel*>(row->GetItem(static_cast<size_t>(2))->GetWindow());
}

CodeLabel* CodeManager::rowLabelAt(size_t index) const {
    if (!treeSizer || index >= treeSizer->GetItemCount()) return nullptr;
    return labelOf(treeSizer->GetItem(index));
}

std::vector<wxSizerItem*> CodeManager::treeItems() const {
    std::vector<wxSizerItem*> items;
    if (!treeSizer) return items;
    items.reserve(treeSizer->GetItemCount());
    for (wxSizerItem* item : treeSizer->GetChildren()) items.push_back(item);
    return items;
}

int CodeManager::findRowIndex(const boost::weak_ptr<Code>& code) const {
    if (!treeSizer || code.expired()) return -1;
    int i = 0;
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeLabel* label = labelOf(item);
        if (label && label->isAssociatedWith(code)) return i;
        ++i;
    }
    return -1;
}

CodeLabel* CodeManager::findLabel(const boost::weak_ptr<Code>& code) {
    const int at = findRowIndex(code);
    return at < 0 ? nullptr : rowLabelAt(static_cast<size_t>(at));
}

CodeLabel* CodeManager::getCodeLabel(Code* code) {
    if (!code) return nullptr;
    auto shared = CodeRegistry::getCode(code);
    auto project = shared ? shared->getProject() : boost::shared_ptr<Project>();
    if (project && project->getMemoCode().get() == code) return memoLabel;
    if (!shared) return nullptr;
    return findLabel(shared);
}

std::list<CodeLabel*> CodeManager::getRowLabels() const {
    std::list<CodeLabel*> rows;
    for (wxSizerItem* item : treeItems())
        if (CodeLabel* label = labelOf(item)) rows.push_back(label);
    return rows;
}

VnButton* CodeManager::getExpandButton(const boost::weak_ptr<Code>& code) const {
    const int at = findRowIndex(code);
    if (at < 0) return nullptr;
    return dynamic_cast<VnButton*>(rowSizerAt(static_cast<size_t>(at))->GetItem(static_cast<size_t>(1))->GetWindow());
}

void CodeManager::detachCodeReceiver() {
    if (!codeReceiver || !markerDragObject) return;
    codeReceiver->setInsPos(boost::shared_ptr<Code>(), 0);
    if (treeSizer && codeReceiver->GetContainingSizer() == treeSizer) treeSizer->Detach(codeReceiver);
    codeReceiver->Hide();
    GuiUtils::ReLayoutParent(codeReceiver, 2);
    markerDragObject = nullptr;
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

int CodeManager::expandFromSizerItem(const std::vector<wxSizerItem*>& items, size_t start,
                                     const boost::shared_ptr<Code>& code, bool show) {
    int last = -1;
    for (size_t i = start; i < items.size(); ++i) {
        CodeLabel* label = labelOf(items[i]);
        if (!label) continue;
        auto row = label->getCode().lock();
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
    }
    scrollPanel->refresh();
    Thaw();
}

void CodeManager::onExpandBut(wxCommandEvent& event) {
    auto* button = dynamic_cast<VnButton*>(event.GetEventObject());
    if (!button || !treeSizer) return;
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        wxSizer* row = item->GetSizer();
        CodeLabel* label = labelOf(item);
        if (!row || !label || row->GetItem(static_cast<size_t>(1))->GetWindow() != button) continue;
        expandFromNode(label->getCode(), !button->isSwitched());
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
    const int at = findRowIndex(code);
    if (at < 0) return;
    wxSizer* row = rowSizerAt(static_cast<size_t>(at));
    if (!row->GetItem(static_cast<size_t>(1))->IsSpacer()) return;
    const bool shown = rowLabelAt(static_cast<size_t>(at))->IsShown();
    row->Remove(1);
    VnButton* button = createExpandButton(code);
    button->Show(shown);
    row->Insert(1, button, 0, wxEXPAND);
}

void CodeManager::deleteExpandButton(const boost::weak_ptr<Code>& code) {
    const int at = findRowIndex(code);
    if (at < 0) return;
    wxSizer* row = rowSizerAt(static_cast<size_t>(at));
    wxWindow* button = row->GetItem(static_cast<size_t>(1))->GetWindow();
    if (!button) return;
    row->Detach(button);
    button->Destroy();
    insertScalableSpacer(row, 1, BaseSize<int>(20));
    treeSizer->Show(row, isCodeVisible(code));
}

// ---------------------------------------------------------- registry follow-up

void CodeManager::afterCreateCode(Code* code) {
    auto shared = CodeRegistry::getCode(code);
    Freeze();
    insertNode(shared);
    Thaw();
}

void CodeManager::beforeDeleteCode(Code* code) {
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
            if (CodeLabel* label = getCodeLabel(code)) label->fixMinSize(wxSize(label->GetSize().x, -1));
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

void CodeManager::beforeClearRegistries(Project*) { clear(); }

void CodeManager::afterClearRegistries(Project*) { init(); }

// ------------------------------------------------------ layout and preferences

void CodeManager::onSize(wxSizeEvent& event) {
    if (layoutPending || event.GetSize().y != lastSize.y) Layout();
    layoutPending = false;
    lastSize = event.GetSize();
    event.Skip();
}

void CodeManager::updateSizes() {
    if (!codeReceiver) return;
    codeReceiver->setIndent(*indentPerLevel);
    codeReceiver->setMarginLeft(*expanderSize);
    const wxSize size(codeReceiver->GetSize().x, *markerHeight);
    codeReceiver->SetSize(size);
    codeReceiver->SetMinSize(size);
    reLayout();
}

void CodeManager::afterPPIChanged() {
    for (wxWindow* child : codePanel->GetChildren())
        if (auto* label = dynamic_cast<CodeLabel*>(child)) label->setSilentDc(getSilentDc());
    memoLabel->setSilentDc(getSilentDc());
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
    for (wxWindow* child : codePanel->GetChildren()) {
        if (auto* label = dynamic_cast<CodeLabel*>(child)) {
            label->setMaxLines(lines);
            label->fixMinSize(wxSize(label->GetSize().x, -1));
        }
    }
    scrollPanel->setForceNextLayout(true);
    codePanel->Layout();
    reLayout();
}

void CodeManager::onCodePanelPaint(wxPaintEvent&) { panels::paintBackground(codePanel); }

void CodeManager::onCodePanelErase(wxEraseEvent&) {}
