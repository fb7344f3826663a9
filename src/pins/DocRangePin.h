#pragma once
// The pin of a range of a text or memo: the document's chip in the header,
// exactly that range in the editor, and a SHOW_MORE button below that widens
// the shown range by 20 words on each side, rounded out to whole paragraphs,
// until the whole document shows.
#include "data/DocumentRegistryObserver.h"
#include "data/Passage.h"
#include "pins/Pin.h"

class VnButton;

class DocRangePin : public Pin, public DocumentRegistryObserver {
public:
    static constexpr int SHOW_MORE_ID = 124;
    static constexpr int SHOW_MORE_WORDS = 20;

    static DocRangePin* create(wxWindow* parent, const DocRange& range);
    ~DocRangePin() override;

    void connectComponents() override;
    void createComponents(Painted* chip) override;
    void buildContent() override;
    void setHighlighted(bool highlighted) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void beforeDeleteDocument(Document* document) override;

    void showRange(const DocRange& range);
    void showMore();
    void autoEnableShowMore();
    void onShowMore(wxCommandEvent& event);
    const DocRange& getShownRange() const { return shownRange; }
    VnButton* getShowMoreButton() const { return showMoreButton; }

private:
    DocRangePin(wxWindow* parent, const DocRange& range);

    VnButton* showMoreButton = nullptr;
    wxPanel* footer = nullptr;
    DocRange shownRange;
};
