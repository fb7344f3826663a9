#pragma once
// Fills the summary view's editor with what the project holds about the one
// text, group or code of the summary filter: its coded passages, the memos
// on its passages and the comments of its items, ordered by owner. A change
// that concerns the summary only marks it; the rebuild runs after the
// command, or at the end of a context bracket, while the filter is active.
#include <boost/shared_ptr.hpp>

#include <list>

#include "controllers/FilterContentController.h"

class Code;
class Memo;
class Passage;
class SummaryFilter;
class SummaryFilterData;
class Text;

class SummaryFilterEditorController : public FilterContentController {
public:
    SummaryFilterEditorController();
    ~SummaryFilterEditorController() override;

    void setSummaryFilter(SummaryFilter* value);

    // keepState: the new content replaces the shown one in one step and the
    // memo boxes keep their states; otherwise the editor starts afresh.
    void buildEditorContent(bool keepState) override;
    // The passages the summary shows, in the order they go to the editor
    // (zero-length passages included; the build drops them).
    std::list<std::pair<Range, boost::shared_ptr<Passage>>> collectSummary(const SummaryFilterData& data) const;

    bool isPassageCodingRelevant(Passage* passage);
    bool isPassageMemoRelevant(Passage* passage);

    static void addCodingsForText(std::list<boost::shared_ptr<Passage>>& passages, const boost::shared_ptr<Text>& text);
    static void addCommentsForText(std::list<boost::shared_ptr<Memo>>& memos, const boost::shared_ptr<Text>& text);
    static void addCommentsForCode(std::list<boost::shared_ptr<Memo>>& memos, const boost::shared_ptr<Code>& code);

    SlotResult onFilterChange(FilterActionSlotData data);

    // A shift keeps every passage's length: none of its moves outdates the
    // summary, so there is nothing to do for it.
    bool takesShiftsWhole() const override { return true; }

    bool isDirty() const { return contentOutdated; }
    SummaryFilter* getSummaryFilter() const { return summaryFilter; }

private:
    bool concernsContent(Passage* passage) override {
        return isPassageMemoRelevant(passage) || isPassageCodingRelevant(passage);
    }
    bool isFilterActive() const override;

    SummaryFilter* summaryFilter = nullptr;
};
