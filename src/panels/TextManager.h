#pragma once
// The text list: the active project's texts in display order, one row each,
// under a title and a plus button with the new-text and import entries. Rows
// are selected by click per mode, opened by double click, reordered by
// dragging, and edited, deleted or pinned through the hover tool bar. The
// rows follow the document registry; the panel announces selections and
// open requests through its action signal.
//
// Only the rows in view (and a few beyond) are row windows: every other row
// is a spacer of the row's size in the rows sizer, so that the scroll range
// and the positions are those of a list of windows. Row windows are handed
// from row to row as the list scrolls, resizes and changes.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/panel.h>

#include <list>
#include <memory>
#include <vector>

#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "controllers/DataTransceiver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/ProjectRegistryObserver.h"
#include "gui/PPISupport.h"
#include "panels/PanelModes.h"
#include "panels/PanelUtils.h"
#include "utils/signals/TextManagerActionObserveable.h"

class Text;
class TextEditDlg;
class TextLabel;
class TextToolPopup;
class VnButton;
class VnLabel;
class VnMenuPopup;
class VnScrollPanel;

struct TextManagerState {
    int mode = TextManagerMode::SELECT_ON_CLICK | TextManagerMode::OPEN_ON_DOUBLE_CLICK;
};

struct TextManagerData {
    // The selected texts in the order they were added.
    std::list<boost::weak_ptr<Text>> selections;
};

class TextManager : public wxPanel,
                    public PPISupport,
                    public TextManagerActionObserveable,
                    public DataTransceiver<TextManagerData, TextManagerState>,
                    public DocumentRegistryObserver,
                    public PreferenceObserver,
                    public ProjectRegistryObserver,
                    public GlobalEventCatcher {
public:
    static constexpr int DROP_MARKER_ID = 111;
    static constexpr int SCROLL_BAR_ID = 118;
    static constexpr int NEW_TEXT_BUTTON_ID = 191;
    static constexpr int NEW_TEXT_ID = 192;
    static constexpr int IMPORT_TEXT_ID = 193;

    static TextManager* create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize);
    ~TextManager() override;

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;

    void init();
    void clear();

    // Selects and opens the text in place of the selection, which comes back
    // when the undo of the text's arrival (an undone import) takes it while
    // it is still the whole selection and nothing was chosen since.
    void select(const boost::shared_ptr<Text>& text);
    std::list<boost::weak_ptr<Text>> getSelections() const { return data.selections; }
    void setData(TextManagerData data) override;
    void setSelections(const std::list<boost::weak_ptr<Text>>& texts);
    bool deselect(const boost::weak_ptr<Text>& text);
    void deselectAll();
    bool isSelected(const boost::weak_ptr<Text>& text) const;
    bool notifyTextSelection();
    void notifyOpenText();

    void enableMode(int mode, bool on);
    void disableMode(int mode) { enableMode(mode, false); }
    bool isInMode(int mode) const { return (state.mode & mode) == mode; }
    int getMode() const { return state.mode; }
    void enableMutliSelection();
    void enableSingleSelection();

    void newText();
    TextEditDlg* getTextEditDlg() const { return textEditDlg; }
    void showTextEditDlg(const boost::shared_ptr<Text>& text, TextLabel* row);
    void editText(const boost::shared_ptr<Text>& text);
    wxPoint getDefaultEditDlgPos();

    // The row window of a text, none while its row is out of view.
    TextLabel* findTextLabel(const boost::shared_ptr<Text>& text) const;
    // The row windows in list order (the rows in view and a few beyond).
    std::list<TextLabel*> getTextLabels() const;
    // The row window of a text, made for it when its row is out of view.
    TextLabel* takeTextLabel(const boost::shared_ptr<Text>& text);
    // The number of rows (texts listed), with or without a window.
    size_t getRowCount() const { return rows.size(); }
    // Brings the rows in view (and a margin) into row windows and gives
    // the windows of the others back; lays out when that changed anything.
    void updateShownRows();
    void insertTextlabel(const boost::shared_ptr<Text>& text);
    void removeTextlabel(const boost::shared_ptr<Text>& text);
    void updateLines();
    int determineMaxLines() const;
    void reLayout();
    void detachDragReceiver();
    void updateToolBar();

    TextToolPopup* getToolPopup() const { return toolPopup; }
    wxPanel* getDragReceiver() const { return rowDrag.getMarker(); }
    wxWindow* getRowsPanel() const { return rowsPanel; }
    VnMenuPopup* getNewTextMenu() const { return newTextMenu; }
    VnButton* getNewTextButton() const { return newTextButton; }

    void afterCreateDocument(Document* document) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void beforeDeleteDocument(Document* document) override;
    void afterMoveDocument(Document* document) override;
    bool handleEvent(wxEvent& event) override;
    void afterPPIChanged() override;
    void updateSizes() override;
    void onElementStyleChange(const ElementStyleEvent& event) override;
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    void beforeClearRegistries(Project* project) override;

    void onTextLabelEvent(wxCommandEvent& event);
    void onToolBar(wxCommandEvent& event);
    void onTextLabelSelect(TextLabel* row, bool replace);
    void onMove(wxMouseEvent& event);

private:
    TextManager(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    void layoutComponents();
    void createTooltips();
    void insertTextlabelAt(const boost::shared_ptr<Text>& text, int index);

    // One row of the list: its text, its window while it has one, and its
    // selected mark (kept here while the row has no window).
    struct Row {
        boost::weak_ptr<Text> text;
        TextLabel* window = nullptr;
        bool marked = false;
    };
    using ScrollWatch = panels::ScrollFollower<TextManager, &TextManager::updateShownRows>;

    int rowIndexOf(const boost::shared_ptr<Text>& text) const;
    // The sizer item of a row (the drop marker is no row).
    wxSizerItem* rowItem(size_t index) const;
    void showRow(size_t index, wxSizerItem* item);
    void hideRow(size_t index, wxSizerItem* item);
    TextLabel* takeRowWindow(const boost::shared_ptr<Text>& text);
    // The size a window for the text would have in the list now.
    wxSize rowSizeFor(const boost::shared_ptr<Text>& text);
    // Gives every spacer the size of its row again (other lines, widths,
    // element style or display scale).
    void remeasureSpacers();
    void markRow(size_t index, bool on);
    // The row windows in list order in the tab order too.
    void orderRowWindows();
    // Whether the row window must stay with its row: it is dragged or has
    // the focus.
    bool isHeld(TextLabel* row) const;
    void onRowsSize(wxSizeEvent& event);
    void onLeave(wxMouseEvent&) {}
    void onEnter(wxMouseEvent&) {}

    VnLabel* titleLabel = nullptr;
    VnButton* newTextButton = nullptr;
    VnMenuPopup* newTextMenu = nullptr;
    TextEditDlg* textEditDlg = nullptr;
    VnScrollPanel* scrollPanel = nullptr;
    wxWindow* rowsPanel = nullptr;
    TextToolPopup* toolPopup = nullptr;
    std::vector<Row> rows;
    void restoreReplacedSelection(const boost::shared_ptr<Text>& going);
    void forgetReplacedSelection();
    // Whether the text goes by an undo (of the step that made it).
    static bool isBeingUndone(const boost::shared_ptr<Text>& text);
    // The text select() opened and the selection it replaced, until the
    // user chooses otherwise.
    boost::weak_ptr<Text> selectedInstead;
    std::list<boost::weak_ptr<Text>> replacedSelection;
    // Hidden row windows kept for the next rows; taken from the back.
    std::vector<TextLabel*> labelPool;
    // A hidden row window that measures rows without a window.
    TextLabel* measuringRow = nullptr;
    ScrollWatch scrollWatch{this};
    int measuredWidth = -1;
    panels::RowsInView rowsInView;
    panels::RowDrag rowDrag;
    panels::DragCatcher dragCatcher;

    wxDECLARE_EVENT_TABLE();
};
