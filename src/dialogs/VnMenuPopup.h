#pragma once
// The program's own drop-down menu: a borderless pop-up with one column of
// entries (text entries, icon entries, check boxes, labels, separators). A
// chosen entry closes the menu and its button or check-box event then travels
// on to the menu's owner (its parent window), which acts on the entry's id;
// the menu performs no command. At most one menu is shown at a time.
#include <wx/font.h>
#include <wx/sizer.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "gui/VnButton.h"
#include "gui/VnDialog.h"

class NoKeyPanel;
class VnLabel;

class VnMenuPopup : public VnDialog {
public:
    // Entries with this id always count as separators.
    static constexpr int SEPARATOR_ID = 189;

    explicit VnMenuPopup(wxWindow* owner);
    ~VnMenuPopup() override;

    virtual void createComponents();
    virtual void connectComponents();
    virtual void initComponents() {}
    virtual wxSizerItem* addMenuItem(const wxString& label, const int& id, wxString toolTip);
    virtual wxSizerItem* addMenuItem(const wxString& label, const std::string& svg, const int& id, wxString toolTip);
    virtual void prependMenuItem(const wxString& label, const int& id, wxString toolTip);
    virtual void setToolTip(const int& id, const wxString& toolTip);
    virtual void addCheckBoxMenuItem(const wxString& label, const int& id, bool checked);
    virtual void addLabel(const wxString& text, const int& id, const wxFont& font);
    virtual void prependLabel(const wxString& text, const int& id, const wxFont& font);
    virtual void addSeparator(int id);
    virtual void prependSeparator(int id);
    virtual void removeMenuItems(const int& id);
    virtual void setSelected(const int& id, bool checked);
    void enableItem(const int& id, bool enable);

    // Attaches the menu to its opener: click mode (hover false) opens and
    // closes it on the opener's button event; hover mode on entering and
    // leaving the opener.
    void assign(wxWindow* opener, bool hover);
    // Positions (under the opener, if any), lays out, shows and focuses the
    // menu, and hides every other menu.
    void open();
    void updateSizes() override;

    const std::vector<wxWindow*>& getMenuItems() const { return menuItems; }
    wxWindow* getAssignedWindow() const { return assignedWindow; }
    static const std::list<VnMenuPopup*>& getPopups() { return popups; }

protected:
    VnButton* createButton(const wxString& label, const int& id, const wxString& toolTip, bool atTop);
    VnButton* createButton(const wxString& label, const std::string& svg, const int& id, const wxString& toolTip,
                           bool atTop);
    VnLabel* createLabel(const wxString& text, const int& id, const wxFont& font, bool atTop);
    NoKeyPanel* createSeparator(int id, bool atTop);
    void updateLayout(VnButton* button);
    void updatePosition();
    void updateSeparators();

    void onCommand(wxCommandEvent& event);
    void onClickAssigned(wxCommandEvent& event);
    void onEnterAssigned(wxMouseEvent& event);
    void onLeaveAssigned(wxMouseEvent& event);

    wxColour labelClr;
    wxColour innerClr;
    wxColour hoverClr;
    wxColour separatorClr;
    int labelIndent = 9;
    std::vector<wxWindow*> menuItems;
    std::set<int> separatorIds;
    wxWindow* assignedWindow = nullptr;
    wxBoxSizer* menuSizer = nullptr;

private:
    void place(wxWindow* entry, bool atTop);
    wxSizerItem* insertAtTop(wxWindow* entry, int flags, int border);

    static inline std::list<VnMenuPopup*> popups;
};
