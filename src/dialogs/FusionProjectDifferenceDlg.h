#pragma once
// Lists, before a merge, the texts of the merged-in project whose title a
// text of the open project bears while their contents differ: each row names
// the text and the paragraph from which on they differ. OK (229) goes on with
// the merge (the texts are then copied under new titles), Cancel (230) ends
// it.
#include <list>
#include <memory>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "dialogs/MessageDlg.h"

class Text;

class FusionProjectDifferenceDlg : public MessageDlg {
public:
    FusionProjectDifferenceDlg(wxWindow* parent, const std::list<std::pair<boost::shared_ptr<Text>, int>>& differences);
    ~FusionProjectDifferenceDlg() override;

    // The rows as shown: title and paragraph text, in list order.
    const std::list<std::pair<wxString, wxString>>& getRows() const { return rows; }

private:
    std::list<std::pair<wxString, wxString>> rows;
};
