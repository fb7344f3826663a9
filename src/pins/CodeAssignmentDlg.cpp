/*
 * Shows a pop-up with a row for each coding in a list of passages and one for the last comment,
 * each row a code label beside a tool bar. setPassages and Show build the rows through initLabels;
 * label events and tool bar clicks then set the mouse-over passage or the selection, delete a
 * passage or pin a code. The parent hears of this through a queued button event that carries no
 * passage, so it has to ask the pop-up for its state. Keys pressed here are passed to the parent
 * when it is an Editor.
 */
#include "pins/CodeAssignmentDlg.h"

#include <wx/sizer.h>

#include <algorithm>

#include "commands/Command.h"
#include "commands/PassageCommand.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/PassageRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "editor/Editor.h"
#include "gui/EntityLabel.h"
#include "panels/CodeLabel.h"
#include "pins/CodingToolPopup.h"
#include "pins/PinBoard.h"
#include "PreferenceManager.h"
#include "utils/gui/GuiUtils.h"

namespace {
const wxColour POPUP_BACKGROUND(71, 71, 71);
constexpr int LABEL_MAX_LINES = 66;
constexpr int LABEL_STYLE = 3;

// Without language preferences the key itself is the text, so a tool tip would read "DELETE_MEMO".
wxString popupText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }
}  // namespace

CodeAssignmentDlg::CodeAssignmentDlg(wxWindow* parent)
    : VnDialog(parent, ID, wxDefaultPosition, wxDefaultSize, false, 0) {
    Bind(wxEVT_BUTTON, &CodeAssignmentDlg::onCodeLabelEvent, this, CodeLabel::WINDOW_ID);
    for (int id : {NO_OP_ID, CodingToolPopup::DELETE_ID, CodingToolPopup::COMMENT_ID})
        Bind(wxEVT_BUTTON, &CodeAssignmentDlg::onToolBar, this, id);
    Bind(wxEVT_KEY_DOWN, &CodeAssignmentDlg::onKey, this);
    Bind(wxEVT_CHAR, &CodeAssignmentDlg::onChar, this);
    Bind(wxEVT_SET_FOCUS, &CodeAssignmentDlg::onFocus, this);
    Bind(wxEVT_CHILD_FOCUS, &CodeAssignmentDlg::onChildFocus, this);
    Bind(wxEVT_LEAVE_WINDOW, &CodeAssignmentDlg::onLeaveDialog, this);
    PassageRegistry::enregisterObserver(*this, true);
    setAutoCloseOnParentMoveOrResize(true);
    layoutComponents();
    // Key events do not travel from a child window up to its parent, so the handlers are bound to
    // this panel and, in addCoding, to each label as well as to the dialog.
    if (!GetChildren().empty())
        if (auto* panel = dynamic_cast<wxPanel*>(GetChildren().GetFirst()->GetData())) {
            panel->Bind(wxEVT_KEY_DOWN, &CodeAssignmentDlg::onKey, this);
            panel->Bind(wxEVT_CHAR, &CodeAssignmentDlg::onChar, this);
        }
}

// Pairs with enregisterObserver in the constructor; without it the registry would go on calling a
// destroyed pop-up.
CodeAssignmentDlg::~CodeAssignmentDlg() { PassageRegistry::deregisterObserver(*this); }

void CodeAssignmentDlg::layoutComponents() {
    setBackgroundColour(POPUP_BACKGROUND);
    rowsSizer = new wxBoxSizer(wxVERTICAL);
    getContentPanel()->SetSizer(rowsSizer, true);
    getContentPanel()->SetBackgroundColour(POPUP_BACKGROUND);
    setPadding(labelToolSpacing);
    updatePPI();
}

// ---- rows ----

void CodeAssignmentDlg::setPassages(const std::list<boost::shared_ptr<Passage>>& list) {
    // Compares by ownership and in order, so {a, b} against {b, a} counts as a change. The size
    // test comes first because std::equal with three iterators would run past the end of a shorter
    // list of passages.
    const bool same = list.size() == passages.size() &&
                      std::equal(list.begin(), list.end(), passages.begin(),
                                 [](const auto& a, const auto& b) { return !a.owner_before(b) && !b.owner_before(a); });
    if (!same) {
        passages = list;
        initLabels();
    }
    Layout();
}

void CodeAssignmentDlg::initLabels() {
    ++buildCount;
    // Clear(true) destroys the old labels and tool bars too, so pointers from getLabels must not
    // be kept across a rebuild.
    rowsSizer->Clear(true);
    boost::shared_ptr<Passage> lastComment;
    for (const auto& passage : passages) {
        if (auto coding = boost::dynamic_pointer_cast<Coding>(passage))
            addCoding(coding->getCode(), passage, false);
        else if (boost::dynamic_pointer_cast<Comment>(passage))
            lastComment = passage;
    }
    // Comments share one row under the project's memo code. Codings A and B with comments C and D
    // give the rows A, B, D; the spacer added here and the one from addCoding together set D off
    // by a double gap.
    if (lastComment) {
        if (!rowsSizer->IsEmpty()) addScalableSpacer(rowsSizer, rowSpacing);
        auto project = Project::getActiveProject();
        addCoding(project ? project->getMemoCode() : boost::shared_ptr<Code>(), lastComment, true);
    }
    updatePPI();
    SetSize(GetBestSize());
    Layout();
}

void CodeAssignmentDlg::addCoding(const boost::weak_ptr<Code>& code, const boost::shared_ptr<Passage>& passage,
                                  bool comment) {
    wxPanel* content = getContentPanel();
    auto* label = new CodeLabel(code, content, LABEL_MAX_LINES, LABEL_STYLE);
    label->setMaxWidth(labelMaxWidth);
    label->activateSilentDC();
    label->Bind(wxEVT_CHAR, &CodeAssignmentDlg::onChar, this);
    label->Bind(wxEVT_KEY_DOWN, &CodeAssignmentDlg::onKey, this);

    auto* tools = new CodingToolPopup(content, TOOL_BAR_ID, wxDefaultPosition, wxDefaultSize);
    tools->Show();
    tools->SetBackgroundColour(POPUP_BACKGROUND);
    // The tool bar carries the passage of its row; onToolBar gets it back through the parent of
    // the clicked button.
    tools->setPassage(passage);
    tools->setToolTip(CodingToolPopup::COMMENT_ID, GuiUtils::getCommentToolTip(code.lock()));
    tools->setToolTip(CodingToolPopup::DELETE_ID, popupText(comment ? "DELETE_MEMO" : "DELETE_CODING"));
    tools->Layout();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 1);
    addScalableSpacer(row, labelToolSpacing);
    row->Add(tools, 0, wxEXPAND);
    if (!rowsSizer->IsEmpty()) addScalableSpacer(rowsSizer, rowSpacing);
    rowsSizer->Add(row, 0, wxEXPAND);
}

std::list<CodeLabel*> CodeAssignmentDlg::getLabels() const {
    std::list<CodeLabel*> labels;
    for (wxWindow* child : getContentPanel()->GetChildren())
        if (auto* label = dynamic_cast<CodeLabel*>(child)) labels.push_back(label);
    return labels;
}

// ---- showing and notifying ----

bool CodeAssignmentDlg::Show(bool show) {
    if (show) {
        initLabels();
        disableAutoCloseOnMousemove();
        disableAutoCloseOnMouseclick();
        return VnDialog::Show(true);
    }
    const bool wasShown = IsShown();
    // Both are cleared before the notice is queued, so the parent finds no selection when it
    // handles the event.
    mouseOverSelection.reset();
    selection.reset();
    // Hiding a hidden pop-up has nothing to report, unless a deletion waits.
    if (wasShown || !lastDeletedCoding.expired()) notifyParent();
    return VnDialog::Show(false);
}

void CodeAssignmentDlg::notifyParent() {
    if (!GetParent()) return;
    wxCommandEvent event(wxEVT_BUTTON, ID);
    event.SetEventObject(this);
    // Queued rather than handled at once: the caller finishes first, and the parent sees the state
    // of that later moment.
    GetParent()->GetEventHandler()->AddPendingEvent(event);
}

// Hands out a deletion once: a second call returns null, and so does the first if nothing else has
// kept the passage alive.
boost::shared_ptr<Passage> CodeAssignmentDlg::getLastDeletedCoding() {
    auto deleted = lastDeletedCoding.lock();
    lastDeletedCoding.reset();
    return deleted;
}

void CodeAssignmentDlg::updateSelectedPassage(const boost::shared_ptr<Passage>& passage) {
    // Has to come first: deselectAll clears the selection and turns auto-closing on, and the lines
    // below reverse both so that the pop-up stays open while a passage is selected.
    deselectAll();
    disableAutoCloseOnMousemove();
    disableAutoCloseOnMouseclick();
    selection = passage;
    notifyParent();
}

void CodeAssignmentDlg::deselectAll() {
    for (CodeLabel* label : getLabels()) label->setSelected(false, true);
    selection.reset();
    Refresh();
    enableAutoCloseOnMousemove(true);
    enableAutoCloseOnMouseclick(true);
}

// ---- events ----

bool CodeAssignmentDlg::belongsTo(const boost::shared_ptr<Passage>& passage, const boost::shared_ptr<Code>& code) const {
    // The memo code stands for any comment, while other codes match only the codings that carry
    // them.
    auto project = Project::getActiveProject();
    if (project && code == project->getMemoCode() && boost::dynamic_pointer_cast<Comment>(passage)) return true;
    auto coding = boost::dynamic_pointer_cast<Coding>(passage);
    return coding && coding->getCode() == code;
}

void CodeAssignmentDlg::onCodeLabelEvent(wxCommandEvent& event) {
    auto* label = dynamic_cast<CodeLabel*>(event.GetEventObject());
    if (!label) return;
    auto code = label->getCode().lock();
    if (!code) return;
    const int what = event.GetInt();
    const auto list = passages;
    if (what == EntityLabel::ENTER) {
        // The last match wins: with codings a, b, c where a and c share a code, entering its label
        // leaves c in mouseOverSelection and queues two notices.
        for (const auto& passage : list)
            if (belongsTo(passage, code)) {
                mouseOverSelection = passage;
                notifyParent();
            }
    } else if (what == EntityLabel::SINGLE_CLICK || what == EntityLabel::DOUBLE_CLICK) {
        for (const auto& passage : list)
            if (belongsTo(passage, code)) {
                updateSelectedPassage(passage);
                // Marked only after updateSelectedPassage, which takes the mark off every label.
                label->setSelected(true, true);
            }
    }
}

void CodeAssignmentDlg::deletePassage(const boost::shared_ptr<Passage>& passage) {
    // Noted before the command runs, so that a hide during or after the deletion finds it and
    // notifies the parent.
    lastDeletedCoding = passage;
    if (Command* command = PassageCommand::createDeletePassageCommand(passage)) command->execute();
}

void CodeAssignmentDlg::onToolBar(wxCommandEvent& event) {
    // Leaves the pop-up as it is; the other buttons end in onOk, even when no passage was found.
    if (event.GetId() == NO_OP_ID) return;
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* tools = button ? dynamic_cast<CodingToolPopup*>(button->GetParent()) : nullptr;
    const auto passage = tools ? tools->getPassage() : boost::shared_ptr<Passage>();
    if (passage) {
        if (event.GetId() == CodingToolPopup::DELETE_ID) {
            deletePassage(passage);
        } else if (event.GetId() == CodingToolPopup::COMMENT_ID) {
            boost::shared_ptr<Code> code;
            if (auto coding = boost::dynamic_pointer_cast<Coding>(passage))
                code = coding->getCode();
            else if (auto project = Project::getActiveProject())
                code = project->getMemoCode();
            if (code) PinBoard::getInstance(nullptr)->addPinable(Pinable(code));
        }
    }
    onOk();
}

void CodeAssignmentDlg::onKey(wxKeyEvent& event) {
    // With any other parent the key ends here, since the event is not skipped.
    if (auto* editor = dynamic_cast<Editor*>(GetParent())) editor->onKeyDown(event);
}

void CodeAssignmentDlg::onChar(wxKeyEvent& event) {
    if (auto* editor = dynamic_cast<Editor*>(GetParent())) editor->onChar(event);
}

void CodeAssignmentDlg::onFocus(wxFocusEvent&) {
    // FindFocus gives null when no window of this program has the focus, hence the test.
    if (wxWindow* focused = wxWindow::FindFocus()) focused->SetFocus();
}

void CodeAssignmentDlg::onChildFocus(wxChildFocusEvent&) {
    if (wxWindow* focused = wxWindow::FindFocus()) focused->SetFocus();
}

void CodeAssignmentDlg::onLeaveDialog(wxMouseEvent& event) {
    // Leave events also come when the pointer moves onto a child window, so its position decides.
    // The lowest 20 pixels count as outside: a pop-up at y = 100 with a height of 200 keeps the
    // mouse-over passage from y = 100 to 279.
    wxRect area = GetScreenRect();
    area.height -= 20;
    if (!area.Contains(wxGetMousePosition())) mouseOverSelection.reset();
    event.Skip();
}

void CodeAssignmentDlg::beforeDeletePassage(Passage* passage) {
    if (!IsShown()) return;
    // The observer call brings a raw pointer; the registry's shared pointer is needed to find the
    // entry in the list.
    const auto registered = PassageRegistry::getPassage(passage);
    auto it = std::find(passages.begin(), passages.end(), registered);
    if (registered && it != passages.end()) passages.erase(it);
}

// Selects as a click on the label does, but marks no label.
void CodeAssignmentDlg::pickRow(const boost::shared_ptr<Passage>& passage) { updateSelectedPassage(passage); }

// Takes the same course as the delete button in the row's tool bar.
void CodeAssignmentDlg::deleteRow(const boost::shared_ptr<Passage>& passage) {
    deletePassage(passage);
    onOk();
}
