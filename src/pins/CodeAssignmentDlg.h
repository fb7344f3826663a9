#pragma once
// The editor's coding pop-up: one row per coding at a clicked place of the
// text, labelled with its code, and one row for a comment there, labelled
// with the all-memos code. Each row has COMMENT (pins the row's code) and
// DELETE. Pointing at a row, clicking it and hiding the pop-up are reported
// to the editor by one queued button event with the pop-up's id; the editor
// then asks the three queries.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>

#include "data/PassageRegistryObserver.h"
#include "gui/VnDialog.h"

class Code;
class CodeLabel;
class Coding;
class Passage;

class CodeAssignmentDlg : public VnDialog, public PassageRegistryObserver {
public:
    static constexpr int ID = 162;
    static constexpr int TOOL_BAR_ID = 164;
    static constexpr int NO_OP_ID = 165;

    explicit CodeAssignmentDlg(wxWindow* parent);
    ~CodeAssignmentDlg() override;

    bool Show(bool show = true) override;
    void setPassages(const std::list<boost::shared_ptr<Passage>>& passages);
    const std::list<boost::shared_ptr<Passage>>& getPassages() const { return passages; }
    // The clicked passage; null when none or gone.
    boost::shared_ptr<Passage> getSelection() const { return selection.lock(); }
    // The passage of the row under the pointer; null when none or gone.
    boost::shared_ptr<Passage> getMouseOverSelection() const { return mouseOverSelection.lock(); }
    // The passage last deleted here, once: the call forgets it.
    boost::shared_ptr<Passage> getLastDeletedCoding();
    void notifyParent();
    void updateSelectedPassage(const boost::shared_ptr<Passage>& passage);
    void deselectAll();

    void initLabels();
    void addCoding(const boost::weak_ptr<Code>& code, const boost::shared_ptr<Passage>& passage, bool comment);
    void layoutComponents();

    // The row labels, top to bottom.
    std::list<CodeLabel*> getLabels() const;
    int getBuildCount() const { return buildCount; }

    void onCodeLabelEvent(wxCommandEvent& event);
    void onToolBar(wxCommandEvent& event);
    void onKey(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onFocus(wxFocusEvent& event);
    void onChildFocus(wxChildFocusEvent& event);
    void onLeaveDialog(wxMouseEvent& event);

    void afterInsertPassage(Passage*) override {}
    void beforeUpdatePassage(PassageEvent) override {}
    void afterUpdatePassage(PassageEvent) override {}
    bool takesShiftsWhole() const override { return true; }
    void beforeDeletePassage(Passage* passage) override;
    void afterDeletePassage(void*) override {}

    // What a click on the row of the passage does (the label's click).
    void pickRow(const boost::shared_ptr<Passage>& passage);
    // What the row's DELETE button does.
    void deleteRow(const boost::shared_ptr<Passage>& passage);

private:
    bool belongsTo(const boost::shared_ptr<Passage>& passage, const boost::shared_ptr<Code>& code) const;
    void deletePassage(const boost::shared_ptr<Passage>& passage);

    std::list<boost::shared_ptr<Passage>> passages;
    boost::weak_ptr<Passage> selection;
    boost::weak_ptr<Passage> mouseOverSelection;
    boost::weak_ptr<Passage> lastDeletedCoding;
    BaseSize<int> labelMaxWidth{250};
    BaseSize<int> rowSpacing{5};
    BaseSize<int> labelToolSpacing{9};
    wxBoxSizer* rowsSizer = nullptr;
    int buildCount = 0;
};
