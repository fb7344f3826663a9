#pragma once
// The editor's coding pop-up: one row per coding or comment at a place of
// the text. Acting on a row, and hiding, post a button event with the
// pop-up's id to the editor.
#include <boost/shared_ptr.hpp>

#include <list>

#include "gui/VnDialog.h"

class Coding;
class Passage;

class CodeAssignmentDlg : public VnDialog {
public:
    static constexpr int ID = 162;

    explicit CodeAssignmentDlg(wxWindow* parent);
    ~CodeAssignmentDlg() override;

    void setPassages(const std::list<boost::shared_ptr<Passage>>& passages);
    const std::list<boost::shared_ptr<Passage>>& getPassages() const { return passages; }
    // The passage picked while the pop-up is alive; null otherwise.
    boost::shared_ptr<Passage> getSelection() const { return selection; }
    // The coding last deleted in the pop-up, forgotten by this call.
    boost::shared_ptr<Coding> getLastDeletedCoding();
    boost::shared_ptr<Passage> getMouseOverSelection() const { return mouseOver; }
    void setMouseOverSelection(const boost::shared_ptr<Passage>& passage) { mouseOver = passage; }

    // Picks the row of the passage and tells the editor.
    void pickRow(const boost::shared_ptr<Passage>& passage);
    // Deletes the coding of a row (the DELETE key on a hovered coding row).
    void deleteRow(const boost::shared_ptr<Passage>& passage);

    bool Show(bool show = true) override;
    void Hide() override;

private:
    void postToParent();

    std::list<boost::shared_ptr<Passage>> passages;
    boost::shared_ptr<Passage> selection;
    boost::shared_ptr<Passage> mouseOver;
    boost::shared_ptr<Coding> lastDeleted;
};
