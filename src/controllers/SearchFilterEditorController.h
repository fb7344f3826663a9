#pragma once
// The search view's controller: runs a search when the search filter asks
// for one, writes the hits with their context into the result editor,
// reports progress on the status line and stops when the user aborts. It
// clears the result when the search is reset or the filter changes, codes
// the shown passages with one new code (autocode) and keeps the filter's
// autocode button in step with undo and redo of that coding.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

#include "commands/CommandEvent.h"
#include "data/SearchMode.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/SearchFilterActionObserveable.h"

class Editor;
class Memoable;
class SearchFilter;
class SearchFilterData;

class SearchFilterEditorController : public ActionListener, public CommandObserver {
public:
    SearchFilterEditorController();
    ~SearchFilterEditorController() override;
    SearchFilterEditorController(const SearchFilterEditorController&) = delete;
    SearchFilterEditorController& operator=(const SearchFilterEditorController&) = delete;

    void setSearchFilter(SearchFilter* value);
    void setEditor(Editor* value) { editor = value; }

    // BREAK_HANDLING when the search was aborted.
    SlotResult onStartSearch(SearchFilterActionSlotData data);
    SlotResult onAutocode(SearchFilterActionSlotData data);
    SlotResult onAbortSearch(SearchFilterActionSlotData data);
    SlotResult onResetSearch(SearchFilterActionSlotData data);
    SlotResult onDataChanged(SearchFilterActionSlotData data);
    SlotResult onFilterChanged(FilterActionSlotData data);

    void onCommandEvent(CommandEvent* event) override;

    // The options as the document search takes them.
    static SearchMode searchModeOf(bool caseSensitive, bool wholeWord);
    // The three lines of the memo an autocoded code gets.
    static std::wstring buildAutocodeMemo(const SearchFilterData& data);
    // The items searched (empty: the whole project) and the owners' order
    // the hits are sorted by.
    static void buildScope(SearchFilter& filter, std::list<boost::shared_ptr<Memoable>>& scope,
                           std::list<boost::shared_ptr<Memoable>>& sortOrder);

    bool isSearchRunning() const { return searchRunning; }
    bool isResultAutocoded() const { return resultAutocoded; }
    Editor* getEditor() const { return editor; }
    SearchFilter* getSearchFilter() const { return filter; }

protected:
    // One progress step of a running search on the status line.
    virtual void showProgress(int progress);

private:
    bool searchRunning = false;
    Editor* editor = nullptr;
    SearchFilter* filter = nullptr;
    bool autocodeUndone = false;
    bool autocodeRedone = false;
    bool resultAutocoded = false;
};
