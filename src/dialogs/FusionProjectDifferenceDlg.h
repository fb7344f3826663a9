#pragma once
// Lists, before a merge, the texts of the merged-in project whose title a
// text of the open project bears while their contents differ: each row names
// the text and the paragraph from which on they differ. OK (229) goes on with
// the merge (the texts are then copied under new titles), Cancel (230),
// Escape and closing end it. The list scrolls beyond about ten rows; a long
// title is cut with an ellipsis and shown whole as tool tip.
#include <list>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "dialogs/MessageDlg.h"

class Text;
class VnLabel;
class VnScrollPanel;

class FusionProjectDifferenceDlg : public MessageDlg {
public:
    using DifferenceList = std::list<std::pair<boost::shared_ptr<Text>, int>>;

    // The list is not copied: it must outlive the dialog.
    FusionProjectDifferenceDlg(wxWindow* parent, const DifferenceList& differences);
    ~FusionProjectDifferenceDlg() override;

    // Title column width, then the list's height: the rows as high as their
    // labels at the widths the dialog gives them, at most eleven rows.
    void updateSizes() override;

    // The rows as shown: title and paragraph text, in list order.
    const std::list<std::pair<wxString, wxString>>& getRows() const { return rows; }
    const std::list<VnLabel*>& getTitleLabels() const { return titleLabels; }
    VnScrollPanel* getScrollPanel() const { return scrollPanel; }
    int getScaledRowGap() const { return *scaledRowGap; }

private:
    void setListHeight(int height);

    std::list<VnLabel*> titleLabels;
    std::list<VnLabel*> paragraphLabels;
    const DifferenceList& differences;
    VnScrollPanel* scrollPanel = nullptr;
    BaseSize<int> rowGap = BaseSize<int>(2);
    int* scaledRowGap = nullptr;
    int* scaledTitleWidth = nullptr;
    std::list<std::pair<wxString, wxString>> rows;
};
