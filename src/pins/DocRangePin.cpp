/*
 * Shows a range of a document in the pin's editor and widens it step by step on request. create
 * builds the pin and its chip, runs init and registers with DocumentRegistry last; the destructor
 * withdraws the registration. showRange and showMore fill the editor and update shownRange, from
 * which autoEnableShowMore sets the button. The registry callbacks compare documents with the one
 * in shownRange to refresh the chip or close the pin.
 */
#include "pins/DocRangePin.h"

#include <wx/sizer.h>

#include "data/Document.h"
#include "data/DocumentEvent.h"
#include "data/DocumentRegistry.h"
#include "editor/Editor.h"
#include "gui/VnButton.h"
#include "pins/PaintedEntity.h"
#include "PreferenceManager.h"

DocRangePin::DocRangePin(wxWindow* parent, const DocRange& range) : Pin(parent, Pinable(range)), shownRange(range) {}

DocRangePin* DocRangePin::create(wxWindow* parent, const DocRange& range) {
    auto* pin = new DocRangePin(parent, range);
    auto* chip = new PaintedDocRange(pin->determineScale(), pin->elementStyle, range, true);
    chip->initLayout();
    chip->makeLight();
    // Kept out of the constructor, because virtual calls made while the Pin base is being built
    // would not reach the overrides of this class.
    pin->init(chip);
    DocumentRegistry::enregisterObserver(*pin, true);
    return pin;
}

DocRangePin::~DocRangePin() { DocumentRegistry::deregisterObserver(*this); }

void DocRangePin::createComponents(Painted* chip) {
    // The base goes first, since the lines below use the editor and the sizer.
    Pin::createComponents(chip);
    editor->setEditorStyle(0);
    footer = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    const wxString label = languagePrefs ? languagePrefs->GetPref("SHOW_MORE") : wxString("SHOW_MORE");
    showMoreButton = new VnButton(footer, SHOW_MORE_ID, label, wxALIGN_CENTER);
    showMoreButton->setLabel(label, BUTTON_FONT, wxNullColour);
    footer->SetBackgroundColour(editor->GetBackgroundColour());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    addScalableBorderItem(row->Add(showMoreButton, 1, wxEXPAND | wxTOP | wxBOTTOM), BaseSize<int>(8));
    row->AddStretchSpacer(1);
    footer->SetSizer(row);
    GetSizer()->Add(footer, 0, wxEXPAND);
}

void DocRangePin::connectComponents() {
    Pin::connectComponents();
    Bind(wxEVT_BUTTON, &DocRangePin::onShowMore, this, SHOW_MORE_ID);
}

// The copy keeps the reference parameter of showRange apart from shownRange, which that method
// overwrites.
void DocRangePin::buildContent() { showRange(DocRange(shownRange.getDocument(), shownRange.getRange())); }

void DocRangePin::showRange(const DocRange& range) {
    editor->clear();
    editor->addText(range.getDocument(), range.getStart(), range.getRange().getLength(), false, nullptr);
    shownRange = DocRange(range.getDocument(), range.getRange());
    editor->renderAll(false, wxString());
    editor->updateShowMemos();
    autoEnableShowMore();
}

void DocRangePin::autoEnableShowMore() {
    if (!showMoreButton) return;
    const auto& document = shownRange.getDocument();
    const Range& range = shownRange.getRange();
    // For a content length of 500, the range 0 to 500 disables the button and 0 to 499 leaves it
    // enabled. Without a document it stays enabled too, but showMore then returns at once.
    const bool whole = document && range.getStart() < 1 && range.getEnd() >= document->getContentLength();
    showMoreButton->Enable(!whole);
}

void DocRangePin::showMore() {
    const auto& document = shownRange.getDocument();
    if (!document) return;
    // Scroll position, selections and shown comments are read before addText and flushBuffer
    // change the content. They are put back afterwards, the scroll position last.
    const Editor::ScrollPos scrollPos = editor->getScrollPosPair();
    Range widened = document->getRangeByWords(shownRange.getRange(), SHOW_MORE_WORDS);
    widened = document->getRangeByParagraphBounding(widened);
    DocRange trimmed(document, widened);
    trimmed.trim();
    const auto selections = editor->getSelections();
    const auto shownComments = editor->getShownComments();
    editor->addText(document, trimmed.getStart(), trimmed.getRange().getLength(), true, nullptr);
    // Keeps the widened range and not the trimmed one that went to the editor, so that its bounds
    // can reach those of the document and the button gets disabled.
    shownRange = DocRange(document, widened);
    editor->flushBuffer(wxString());
    editor->showComments(shownComments, false);
    editor->setSelections(selections);
    editor->scrollToCaret(scrollPos, 0);
    autoEnableShowMore();
}

void DocRangePin::onShowMore(wxCommandEvent& event) {
    if (event.GetId() == SHOW_MORE_ID) showMore();
    event.Skip();
}

void DocRangePin::setHighlighted(bool highlighted) {
    Pin::setHighlighted(highlighted);
    // Read after the base call, so the footer follows the editor's new background. The footer is
    // null until createComponents has run.
    if (footer) footer->SetBackgroundColour(editor->GetBackgroundColour());
    Refresh(true);
}

void DocRangePin::afterUpdateDocument(DocumentEvent event) {
    if (event.getProperty() == DocumentProperty::TITLE && event.getDocument() == shownRange.getDocument().get())
        refreshChip();
}

void DocRangePin::beforeDeleteDocument(Document* document) {
    // Closes while the document still exists, so the pin does not stay open on a deleted one.
    if (document == shownRange.getDocument().get()) close();
}
