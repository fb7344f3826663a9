/*
 * Turns the preferences tree into a scrollable column of rows and shows one category at a time.
 * setPrefData builds the rows of the whole tree once; setActive then only hides and shows them,
 * finding each row by its node's id. Button clicks are traced back to their node in the same way
 * and either open a link or notify the listeners. Keys with a restart hint are observed in
 * mainPrefs and remembered, so that they can be released before the tree is replaced or the panel
 * goes away.
 */
#include "preferences/PreferencePanel.h"

#include "controllers/PreferenceButtonController.h"
#include "dialogs/MessageDlg.h"
#include "gui/DropDownCtrl.h"
#include "gui/VnButton.h"
#include "preferences/CheckBoxPrefCtrl.h"
#include "preferences/DropDownPrefCtrl.h"
#include "preferences/KeyPrefCtrl.h"
#include "preferences/PathPrefCtrl.h"
#include "utils/UrlLauncher.h"

const wxColour PreferencePanel::BACKGROUND_CLR(255, 255, 255);
const wxColour PreferencePanel::HEADING_CLR(36, 36, 36);
const wxColour PreferencePanel::RULE_CLR(207, 205, 210);

namespace {

// Unscaled lengths. They take effect through the addScalable helpers, the controls' base setters
// or basedOn, which adapt them to the display.
const BaseSize<int> COLUMN_BORDER(32);
const BaseSize<int> TOP_SPACE(32);
const BaseSize<int> BOTTOM_SPACE(24);
const BaseSize<int> ENTRY_SPACE(8);
const BaseSize<int> HEADING_RULE_SPACE(5);
const BaseSize<int> SUBCATEGORY_SPACE(20);
const BaseSize<int> CELL_SPACE(20);
const BaseSize<int> BUTTON_HEIGHT(32);
const BaseSize<int> INFO_LABEL_HEIGHT(32);

}  // namespace

PreferencePanel::PreferencePanel(wxWindow* parent)
    : VnScrollPanel(parent, wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                    "panel"),
      PPISupport(this) {
    // The order matters: connectComponents uses the controller that initControllers creates.
    initControllers();
    createComponents();
    connectComponents();
    Component<PreferencePanelData, PreferencePanelState>::initialized = true;
}

PreferencePanel::~PreferencePanel() {
    // mainPrefs holds a pointer to this panel for each observed key, so the registrations must end
    // before the panel does.
    forgetObservedKeys();
    controller.reset();
    root.reset();
}

void PreferencePanel::initControllers() { controller = std::make_unique<PreferenceButtonController>(); }

void PreferencePanel::connectComponents() { controller->setPreferencePanel(this); }

void PreferencePanel::createComponents() {
    setAlternativeLayout(false);
    SetBackgroundColour(BACKGROUND_CLR);
    getContentPanel()->SetBackgroundColour(BACKGROUND_CLR);
    getScrollBar()->SetBackgroundColour(BACKGROUND_CLR);
    getScrollBar()->setVerticalPadding(5);
    setKeepRightMargin(false);
    outerSizer = new wxBoxSizer(wxHORIZONTAL);
    column = new wxBoxSizer(wxVERTICAL);
    // The border is 0 only until the next line registers the scaled one.
    wxSizerItem* item = outerSizer->Add(column, 1, wxEXPAND | wxLEFT | wxRIGHT, 0);
    addScalableBorderItem(item, COLUMN_BORDER);
    getContentPanel()->SetSizer(outerSizer, true);
}

void PreferencePanel::forgetObservedKeys() {
    if (mainPrefs)
        for (const wxString& key : observedKeys) mainPrefs->deregisterObserver(this, key);
    observedKeys.clear();
}

void PreferencePanel::setPrefData(const PrefData::Ptr& newRoot) {
    root = newRoot;
    // Releasing the old keys first keeps a key that occurs in both trees from being registered
    // twice.
    forgetObservedKeys();
    // These lists point to labels and sizer items that Clear(true) destroys, so they must be
    // emptied along with the column; updateSizes would otherwise reach deleted objects.
    infoLabels.clear();
    infoStruts.clear();
    column->Clear(true);
    // The rows go between these two spacers, so both must be there before the first row is
    // inserted.
    addScalableSpacer(column, TOP_SPACE);
    addScalableSpacer(column, BOTTOM_SPACE);
    if (root) {
        addPrefData(root);
        // After building, every row is visible. Listing the root as active makes the next
        // setActive hide them all.
        activeIds = {root->getId()};
    }
    updatePPI();
}

// The index of the bottom spacer; inserting there pushes the spacer down and puts the new row
// after the earlier ones. With only the two spacers the first row goes to index 1, the next to
// index 2.
int PreferencePanel::getElementIndex() const { return static_cast<int>(column->GetItemCount()) - 1; }

wxPanel* PreferencePanel::createEntryPanel(const PrefData::Ptr& node, bool skippedByKeyboard) {
    wxWindow* content = getContentPanel();
    wxPanel* entry = skippedByKeyboard
                         ? new NoKeyPanel(content, wxID_ANY)
                         : new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    entry->SetBackgroundColour(BACKGROUND_CLR);
    // The row carries the id of its node; findRow depends on this.
    entry->SetId(node->getId());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    entry->SetSizer(sizer, true);
    addScalableSpacer(sizer, ENTRY_SPACE);
    column->Insert(static_cast<size_t>(getElementIndex()), entry, 0, wxEXPAND, 0);
    return entry;
}

void PreferencePanel::addButtonRow(wxPanel* entry, const PrefData::Ptr& node) {
    auto* row = new wxPanel(entry, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    row->SetBackgroundColour(BACKGROUND_CLR);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The empty stretch and the button share the width equally, which places the button in the
    // right half: of 620 pixels with a gap of 20, each gets 300.
    sizer->AddStretchSpacer(1);
    addScalableSpacer(sizer, CELL_SPACE);
    auto* button = new VnButton(row, node->getId(), node->getLocalizedLabel(), wxALIGN_CENTER);
    button->setHeightBase(BUTTON_HEIGHT);
    sizer->Add(button, 1, wxEXPAND, 0);
    row->SetSizer(sizer, true);
    entry->GetSizer()->Add(row, 0, wxEXPAND, 0);
    // The event rises from the button to this panel, where onButton looks up the node by the same
    // id.
    Bind(wxEVT_BUTTON, &PreferencePanel::onButton, this, node->getId());
}

// Adds the node's own row, then those of its children, so the column follows the tree in
// pre-order. A root adds no row.
void PreferencePanel::addPrefData(const PrefData::Ptr& node) {
    const wxString key = node->getPrefKeyId();
    if (!key.empty() && node->isRestartHint() && mainPrefs) {
        mainPrefs->registerObserver(this, key, false);
        observedKeys.push_back(key);
    }
    const int id = node->getId();
    const wxString label = node->getLocalizedLabel();
    switch (node->getGuiType()) {
        case PrefType::CATEGORY: {
            wxPanel* entry = createEntryPanel(node, true);
            wxSizer* sizer = entry->GetSizer();
            auto* heading = new VnLabel(entry, label, false);
            heading->setFont(TEXT_FONT_BOLD);
            heading->SetForegroundColour(HEADING_CLR);
            sizer->Add(heading, 0, wxEXPAND, 0);
            addScalableSpacer(sizer, HEADING_RULE_SPACE);
            // The line is one pixel high and not scaled; the width of -1 leaves the stretching to
            // the sizer.
            auto* rule = new wxPanel(entry, wxID_ANY, wxDefaultPosition, wxSize(-1, 1));
            rule->SetMinSize(wxSize(-1, 1));
            rule->SetBackgroundColour(RULE_CLR);
            sizer->Add(rule, 0, wxEXPAND, 0);
            break;
        }
        case PrefType::SUBCATEGORY: {
            wxPanel* entry = createEntryPanel(node, true);
            wxSizer* sizer = entry->GetSizer();
            addScalableSpacer(sizer, SUBCATEGORY_SPACE);
            auto* heading = new VnLabel(entry, label, false);
            heading->setFont(TEXT_FONT_BOLD);
            heading->SetForegroundColour(HEADING_CLR);
            sizer->Add(heading, 0, wxEXPAND, 0);
            break;
        }
        case PrefType::CHECKBOX: {
            wxPanel* entry = createEntryPanel(node, false);
            entry->GetSizer()->Add(
                new CheckBoxPrefCtrl(entry, id, label, mainPrefs, key, node->getRequestMessage()), 0, wxEXPAND, 0);
            break;
        }
        case PrefType::COMBO: {
            wxPanel* entry = createEntryPanel(node, false);
            std::vector<DropDownOption*> options;
            for (const PrefData::Option& option : node->getOptions())
                options.push_back(new DropDownPrefCtrl::Option(option.first, wxString(), option.second));
            entry->GetSizer()->Add(new DropDownPrefCtrl(entry, id, label, mainPrefs, key, options), 0, wxEXPAND, 0);
            break;
        }
        case PrefType::FILE: {
            wxPanel* entry = createEntryPanel(node, false);
            entry->GetSizer()->Add(new PathPrefCtrl(entry, id, label, mainPrefs, key), 0, wxEXPAND, 0);
            break;
        }
        case PrefType::HOTKEY: {
            wxPanel* entry = createEntryPanel(node, false);
            // This control is not given the node's id. focusFirst finds it inside the row by
            // ROW_ID instead.
            auto* row = new KeyPrefCtrl(entry, label, key);
            row->SetBackgroundColour(BACKGROUND_CLR);
            for (int code : node->getAdditionalKeys()) row->addAllowedKeyCode(code);
            entry->GetSizer()->Add(row, 0, wxEXPAND, 0);
            break;
        }
        // Both kinds of button look the same; onButton tells them apart when one is clicked.
        case PrefType::ACTION_BUTTON:
        case PrefType::LINK_BUTTON:
            addButtonRow(createEntryPanel(node, false), node);
            break;
        case PrefType::INFO: {
            wxPanel* entry = createEntryPanel(node, true);
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            auto* left = new VnLabel(entry, label, false);
            left->setFont(TEXT_FONT_NORMAL);
            line->Add(left, 1, wxEXPAND, 0);
            infoLabels.push_back(left);
            addScalableSpacer(line, CELL_SPACE);
            // Holds the line at the height updateSizes gives it: the labels
            // size themselves to their text whenever they wrap.
            infoStruts.push_back(line->Add(0, basedOn(INFO_LABEL_HEIGHT)));
            auto* right = new VnLabel(entry, node->getInfo(), false);
            right->setFont(TEXT_FONT_NORMAL);
            line->Add(right, 1, wxEXPAND, 0);
            entry->GetSizer()->Add(line, 0, wxEXPAND, 0);
            break;
        }
        case PrefType::ROOT:
            break;
    }
    for (const PrefData::Ptr& child : node->getChildren()) addPrefData(child);
}

// The control inside a row can have the same id as the row. FindWindow tests a window before its
// children, so the outer entry is the one returned.
wxWindow* PreferencePanel::findRow(int id) const { return getContentPanel()->FindWindow(id); }

void PreferencePanel::setActive(int id) {
    if (!root) return;
    // Hides what was shown before, including all descendants. Ids that are not in the current tree
    // are skipped.
    for (int shown : activeIds) {
        if (PrefData::Ptr node = root->find(shown)) {
            if (wxWindow* row = findRow(shown)) row->Hide();
            for (const PrefData::Ptr& child : node->getChildren()) setActive(false, child);
        }
    }
    activeIds.clear();
    const PrefData::Ptr node = root->find(id);
    // An unknown id gives an empty node, which this call ignores: the old rows are hidden and no
    // new ones appear.
    setActive(true, node);
    activeIds.push_back(id);
    refresh();
    if (node) focusFirst(node);
}

void PreferencePanel::setActive(bool show, const PrefData::Ptr& node) {
    if (!node) return;
    // A node without a row, such as the root, is passed over, but its children are still handled.
    if (wxWindow* row = findRow(node->getId())) row->Show(show);
    for (const PrefData::Ptr& child : node->getChildren()) setActive(show, child);
}

void PreferencePanel::setActive(bool show, int id) {
    if (root) setActive(show, root->find(id));
}

// Returns true once an entry has been chosen, which ends the search. Headings and info lines are
// never chosen themselves; they pass on the answer of their children, and false if they have none.
bool PreferencePanel::focusFirst(const PrefData::Ptr& node) {
    switch (node->getGuiType()) {
        case PrefType::LINK_BUTTON: {
            wxWindow* row = findRow(node->getId());
            if (auto* entry = dynamic_cast<wxPanel*>(row)) {
                wxWindowList& children = entry->GetChildren();
                if (!children.empty()) {
                    // The first child is the row panel made by addButtonRow, and the button inside
                    // it has the node's id.
                    if (auto* button = dynamic_cast<VnButton*>(children.front()->FindWindow(node->getId())))
                        button->SetFocus();
                }
                return true;
            }
            break;
        }
        case PrefType::HOTKEY:
            if (wxWindow* row = findRow(node->getId()))
                if (wxWindow* control = row->FindWindow(KeyPrefCtrl::ROW_ID)) control->SetFocus();
            break;
        case PrefType::ROOT:
        case PrefType::CATEGORY:
        case PrefType::SUBCATEGORY:
        case PrefType::INFO:
            for (const PrefData::Ptr& child : node->getChildren())
                if (focusFirst(child)) return true;
            return false;
        default:
            break;
    }
    if (wxWindow* row = findRow(node->getId())) focusEntry(row);
    return true;
}

void PreferencePanel::focusEntry(wxWindow* entry) {
    // The entry's first focusable control, as keyboard traversal would pick it.
    for (wxWindow* child : entry->GetChildren()) {
        // A preference control names its own focus target. The search ends here even if it names
        // none.
        if (auto* control = dynamic_cast<PrefCtrl*>(child)) {
            if (wxWindow* target = control->getFocusObject()) target->SetFocus();
            return;
        }
        // Covers button rows, where the button lies one level deeper, inside the row panel.
        if (child->AcceptsFocusRecursively() && child->IsShown()) {
            for (wxWindow* inner : child->GetChildren())
                if (dynamic_cast<VnButton*>(inner)) {
                    inner->SetFocus();
                    return;
                }
        }
    }
    // Nothing suitable was found, so the entry itself takes the focus.
    entry->SetFocus();
}

wxString PreferencePanel::linkTarget(const wxString& text) {
    const wxString lower = text.Lower();
    if (lower.StartsWith("http://") || lower.StartsWith("https://")) return text;
    wxString path = text;
    if (!path.EndsWith("/")) path += "/";
    const wxScopedCharBuffer utf8 = path.utf8_str();
    wxString encoded = "file://";
    for (size_t i = 0; i < utf8.length(); ++i) {
        // The escaping works on UTF-8 bytes, so "ä" becomes "%C3%A4". The byte must be unsigned: a
        // negative char would be widened and printed with more than two digits.
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/')
            encoded += static_cast<char>(c);
        else
            encoded += wxString::Format("%%%02X", c);
    }
    return encoded;
}

void PreferencePanel::onButton(wxCommandEvent& event) {
    if (!root) return;
    const PrefData::Ptr node = root->find(event.GetId());
    if (!node) return;
    if (node->getGuiType() == PrefType::LINK_BUTTON) {
        // The node's own uri goes first; without one, the target is the preference's value at the
        // time of the click.
        wxString target = node->getUri();
        if (target.empty() && mainPrefs) target = mainPrefs->GetPref(node->getPrefKeyId());
        UrlLauncher::launch(linkTarget(target));
    } else if (node->getGuiType() == PrefType::ACTION_BUTTON) {
        // Set before the notification, so that a listener asking for the button already gets this
        // one.
        lastButtonId = node->getId();
        notifyPreferencePanelAction(PreferencePanelAction::BUTTON_CLICKED);
    }
}

void PreferencePanel::onPreferenceEvent(wxString key, PreferenceEventType type) {
    (void)key;
    // Only keys with a restart hint are registered, so the key itself needs no check.
    if (type != CHANGED) return;
    MessageDlg::displayNotificationDlg(this, languagePrefs ? languagePrefs->GetPref("RESTART_AFTER_CHANGE") : wxString(),
                                       wxString());
}

void PreferencePanel::updateSizes() {
    // Worked out again on each update, as the scale may have changed. The widths stay open for the
    // labels and zero for the struts, so only the height is held.
    const int height = basedOn(INFO_LABEL_HEIGHT);
    for (VnLabel* label : infoLabels) label->SetMinSize(wxSize(-1, height));
    for (wxSizerItem* strut : infoStruts) strut->SetMinSize(wxSize(0, height));
}
