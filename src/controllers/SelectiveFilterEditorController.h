#pragma once
// Fills one side of the selection view: folds the codings of the side's
// filter by its code operator (per text, per group memo and over the code
// memos), orders the pieces and hands them to the side's editor. It follows
// the project: registry notifications only mark the content outdated, and
// the rebuild runs after the command, or at the end of a context bracket,
// while the filter is active. It also turns the shown passages into the
// codings of one new code.
#include <boost/shared_ptr.hpp>

#include <list>

#include "controllers/FilterContentController.h"
#include "data/DocumentRegistryObserver.h"
#include "data/PassageRegistry.h"
#include "utils/signals/SelectiveFilterActionObserveable.h"

class Code;
class CodeEditDlg;
class FilterData;
class Group;
class Memoable;
class SelectiveFilter;
class Text;

class SelectiveFilterEditorController : public FilterContentController, public DocumentRegistryObserver {
public:
    SelectiveFilterEditorController();
    ~SelectiveFilterEditorController() override;

    void setFilter(SelectiveFilter* value);

    // Rebuilds the editor from the filter; keepView replaces the shown
    // content in one step and keeps the memo boxes' states.
    void buildEditorContent(bool keepView) override;

    SlotResult onFilterChange(FilterActionSlotData data);
    SlotResult onPassagesAsCodings(SelectiveFilterActionSlotData data);

    // Whether a passage can belong to the shown content.
    bool isPassageRelevant(Passage* passage);

    // The pieces the filter selects, unordered: the texts' folds, then the
    // chosen groups' memos, then (no text or group chosen) the code memos
    // and every group's memo. Empty for an empty filter.
    std::list<SubPassage> collectSubPassages(const FilterData& data, std::list<boost::shared_ptr<Text>>& texts) const;
    std::list<SubPassage> findCodingsInGroupComments(const std::list<boost::shared_ptr<Group>>& groups,
                                                     const FilterData& data,
                                                     const std::list<boost::shared_ptr<Code>>& codes) const;
    std::list<SubPassage> findCodingsInCodeComments(const std::list<boost::shared_ptr<Code>>& codes,
                                                    CodeFilterOperator op, bool withSubcodes) const;
    std::list<boost::shared_ptr<Memoable>> createMemoableSortOrder(const std::list<boost::shared_ptr<Text>>& texts) const;
    // Orders the pieces by the owners and hands those longer than 0 to the
    // editor.
    static void setMultiContent(Editor* editor, std::list<SubPassage> pieces,
                                const std::list<boost::shared_ptr<Memoable>>& sortOrder, bool keepView);

    // DocumentRegistryObserver
    void afterUpdateDocument(DocumentEvent event) override;
    // PassageRegistryObserver
    void beforeUpdatePassage(PassageEvent event) override;
    bool takesShiftsWhole() const override { return true; }
    void beforeShiftPassages(const std::vector<Passage*>& passages) override;

    bool isContentOutdated() const { return contentOutdated; }
    SelectiveFilter* getFilter() const { return filter; }
    CodeEditDlg* getCodeEditDlg() const { return codeEditDlg; }

private:
    bool concernsContent(Passage* passage) override { return isPassageRelevant(passage); }
    bool isFilterActive() const override;
    // The pieces of one text (no code chosen: its comments and codings).
    std::list<SubPassage> foldText(const boost::shared_ptr<Text>& text, const std::list<boost::shared_ptr<Code>>& codes,
                                   const FilterData& data) const;

    SelectiveFilter* filter = nullptr;
    CodeEditDlg* codeEditDlg = nullptr;
};
