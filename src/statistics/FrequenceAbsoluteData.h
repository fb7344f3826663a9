#pragma once
// Absolute frequencies (calculation 1): how many codings of a code lie in a
// text or in the texts of a group, and how many comments a text or group has
// in the all-memos column; with row sums, column sums and the total. The
// percentage and occurrence calculations derive from it.
//
// Counting is done per text in bulk: every document of a text (the text, the
// memos of its comments, its memo) is read once and its codings are sorted
// into the columns they count for. Registry changes mark the texts and groups
// they touch; an update recounts only those, rewrites the cells that changed
// and keeps the sums by difference. A column's sum and the total count each
// passage once however many rows show it (a text and the groups that hold
// it); a row's sum adds up its cells.
#include <boost/container/flat_set.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <algorithm>
#include <list>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/CodeRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "data/PassageRegistryObserver.h"
#include "statistics/CellKeyMap.h"
#include "statistics/FrequencyBasedData.h"
#include "statistics/IntArena.h"

class Coding;
class Comment;
class Document;

class FrequenceAbsoluteData : public FrequencyBasedData,
                              public CodeRegistryObserver,
                              public GroupRegistryObserver,
                              public PassageRegistryObserver {
public:
    FrequenceAbsoluteData();
    ~FrequenceAbsoluteData() override;

    std::list<boost::shared_ptr<Passage>> getPassages(int column, int row) override;
    bool applyFilterData(const TableFilterData& filter) override;
    void clear(bool destroy) override;
    void initCells() override;
    void updateRow(int itemId, bool initial) override;
    void updateCol(int itemId, bool initial) override;
    void updateGlobal(bool initial) override;
    void doUpdate() override;
    wxString getLabel(int column, int row) override;
    wxString getToolTip(int column, int row) override;

    void afterInsertPassage(Passage* passage) override;
    void beforeDeletePassage(Passage* passage) override;
    void afterDeletePassage(void*) override;
    void beforeUpdatePassage(PassageEvent event) override;
    void afterUpdatePassage(PassageEvent event) override;
    bool takesShiftsWhole() const override { return true; }
    void afterShiftPassages(const std::vector<Passage*>& passages) override;
    void afterAddMember(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable> member) override;
    void afterRemoveMember(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable> member) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterDeleteCode(Code*) override;

    // Removes the entry below 1, otherwise sets it to the count (fillCell).
    virtual void setCellValue(int column, int row, int count, std::span<const int> ids);
    void setCellValue(int column, int row, const std::list<boost::shared_ptr<Coding>>& codings);
    void setCellValue(int column, int row, const std::list<boost::shared_ptr<Comment>>& comments);

    void updateColAggregation(int column);
    void updateRowAggregation(int row);
    int aggregateCol(int column) const;
    int aggregateRow(int row) const;

    // With true a change of a passage's range is handled like a change of its
    // code (the pinned cell follows edits of its passages).
    void setUpdateAfterPassageRangeUpdate(bool value) { updateAfterPassageRangeUpdate = value; }
    void cacheRelevantForUpdate(Passage* passage);
    void cacheRelevantForUpdate(const boost::weak_ptr<Group>& group);
    void connectComponents();
    void disconnectComponents();

    std::wstring getTextName(int row) const;
    std::wstring getGroupName(int row) const;
    std::wstring getCodeName(int column) const;
    static wxString insertNumber(wxString text, const wxString& number);
    wxString insertTextName(wxString text, int row) const;
    wxString insertCodeName(wxString text, int column) const;
    wxString insertGroupName(wxString text, int row) const;
    wxString insertInformation(wxString text, int column, int row, const wxString& number) const;

protected:
    // Writes a value cell's count into its entry: an integer count here. The
    // caller gives the entry its passages.
    virtual void fillCell(BaseTypeDataEntry& entry, int count);
    // The count of the cell formatted "%i", 0 for an empty cell.
    wxString countText(int column, int row) const;
    // The percentage with up to two decimals and "%", 0% for an empty cell.
    wxString percentageText(int column, int row) const;

    // Rows and columns whose cells or sums changed in the running update;
    // the percentage calculations recompute only these.
    std::set<int> changedRows;
    std::set<int> changedCols;
    bool totalChanged = false;
    // Column indices of the occupied value cells of each row, and row indices
    // of each column; the latter only when keepsColumnCells is set (by the
    // calculation that reads them). Sorted vectors: a full calculation fills
    // them in ascending order, which only appends.
    std::vector<boost::container::flat_set<int>> rowCells;
    std::vector<boost::container::flat_set<int>> colCells;
    bool keepsColumnCells = false;

    // The column sums count texts instead of passages (the occurrence).
    bool sumsCountTexts = false;

    std::set<int> pendingCols;
    std::set<int> pendingRows;
    std::set<int> pendingGroupRows;
    bool updateAfterPassageRangeUpdate = false;

private:
    // The passage ids of one source by column, the columns ascending: the
    // columns, where each one's ids start and the ids, one after the other
    // in one block. The block is the source's own, or lies in countArena for
    // the counts of a layout (see layingOut), which live until the next
    // layout or clear.
    class ColumnIds {
    public:
        struct Cell {
            int column;
            std::span<const int> ids;
        };
        class Iterator {
        public:
            Iterator(const ColumnIds* of, std::size_t at) : of(of), at(at) {}
            Cell operator*() const { return {of->columnAt(at), of->idsAt(at)}; }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator==(const Iterator& other) const { return at == other.at; }

        private:
            const ColumnIds* of;
            std::size_t at;
        };

        ColumnIds() = default;
        // Room for up to columnCount columns and idCount ids, taken from the
        // arena, or a block of its own without one.
        ColumnIds(std::size_t columnCount, std::size_t idCount, vn::statistics::IntArena* arena)
            : room(static_cast<std::uint32_t>(columnCount)), owned(arena == nullptr) {
            const std::size_t size = 2 * columnCount + idCount;
            if (size == 0) {
                owned = false;
                return;
            }
            block = arena ? arena->take(size) : new int[size];
        }
        ColumnIds(ColumnIds&& other) noexcept { swap(other); }
        ColumnIds& operator=(ColumnIds&& other) noexcept {
            swap(other);
            return *this;
        }
        ColumnIds(const ColumnIds&) = delete;
        ColumnIds& operator=(const ColumnIds&) = delete;
        ~ColumnIds() {
            if (owned) delete[] block;
        }

        Iterator begin() const { return {this, 0}; }
        Iterator end() const { return {this, columns}; }
        std::size_t size() const { return columns; }
        int columnAt(std::size_t at) const { return block[at]; }
        std::span<const int> idsAt(std::size_t at) const {
            const std::uint32_t* starts = reinterpret_cast<const std::uint32_t*>(block + room);
            const std::size_t from = starts[at];
            const std::size_t to = at + 1 < columns ? starts[at + 1] : ids;
            return {block + 2 * room + from, to - from};
        }
        // The column's ids; none when the column has no cell here.
        std::span<const int> find(int column) const {
            const int* it = std::lower_bound(block, block + columns, column);
            if (it == block + columns || *it != column) return {};
            return idsAt(static_cast<std::size_t>(it - block));
        }
        // Appends an id to the column, which is the last one or comes after
        // it, within the room made.
        void add(int column, int id) {
            if (columns == 0 || block[columns - 1] != column) {
                block[columns] = column;
                reinterpret_cast<std::uint32_t*>(block + room)[columns] = ids;
                ++columns;
            }
            block[2 * room + ids] = id;
            ++ids;
        }

    private:
        void swap(ColumnIds& other) noexcept {
            std::swap(block, other.block);
            std::swap(room, other.room);
            std::swap(columns, other.columns);
            std::swap(ids, other.ids);
            std::swap(owned, other.owned);
        }

        int* block = nullptr;
        std::uint32_t room = 0;
        std::uint32_t columns = 0;
        std::uint32_t ids = 0;
        bool owned = false;
    };
    struct TextCount {
        boost::shared_ptr<Text> text;
        ColumnIds cells;
        // The full calculation (fillRound) that last added the text to the
        // column sums.
        std::uint32_t summedIn = 0;
    };

    void resetCounting();
    // Code id -> the columns it counts in, with its place in each column's
    // order (the column's code first, then its descendants).
    std::unordered_map<int, std::vector<std::pair<int, int>>> buildContributions() const;
    // The flat form of the contributions that the counting looks up.
    void indexContributions();
    ColumnIds countText(const boost::shared_ptr<Text>& text) const;
    ColumnIds countGroupMemo(const boost::shared_ptr<Group>& group) const;
    // The codings of the documents, in order, sorted into the columns they
    // count for.
    // The ids of the comments go into every all-memos column.
    ColumnIds countDocuments(const std::vector<boost::shared_ptr<Document>>& documents,
                             const std::vector<int>& commentIds) const;
    void refreshMembers(int groupRow);
    void rebuildGroupRowsOfText();
    void track(const boost::shared_ptr<Text>& text);
    // Tracks the texts of the rows.
    void trackTexts();
    std::vector<int> cellIds(int column, int row) const;
    void writeCell(int column, int row, std::span<const int> ids);
    int* fillNew(int column, int row, std::size_t count);
    void fillSum(int column, int row, long long sum);
    void writeSum(int column, int row, long long sum);
    long long weightOf(std::span<const int> ids) const;
    const ColumnIds* cellsOfSource(int source) const;
    void addToColumnSum(int column, long long delta);
    void addSource(int source, int sign);
    void recountColumnSum(int column);
    void recountSource(int source, const ColumnIds& before, const ColumnIds& after);
    std::unordered_map<int, int> collectShownSources() const;
    void workOff();

    bool countsFor(const Code* code) const;
    void touch(Passage* passage);
    void touchDocument(Document* document);
    void touchGroup(const boost::weak_ptr<Group>& group);
    bool membersCounted(const boost::weak_ptr<Group>& group) const;
    bool memoHoldsCountedCodings(Comment* comment) const;

    // What countDocuments sorts, kept from one call to the next: one hit per
    // passage and column it counts in, with its place in the column's order
    // and in the counting; where each column's hits go (zero between calls);
    // the columns hit, and a bit for each (zero between calls).
    struct Hit {
        int column;
        int order;
        int sequence;
        int id;
    };
    struct CountingScratch {
        std::vector<Hit> hits;
        std::vector<Hit> sorted;
        std::vector<std::uint32_t> columnNext;
        std::vector<int> columns;
        std::vector<std::uint64_t> seen;
    };
    mutable CountingScratch scratch;

    bool laidOut = false;
    // Set while a layout counts the sources: their counts take their room
    // from countArena, which the next layout or clear lets go of; counts made
    // by an update have blocks of their own.
    bool layingOut = false;
    mutable vn::statistics::IntArena countArena;
    // Set while a full calculation writes the cells into the empty store.
    bool filling = false;
    // While filling: by row, the entry of the row's sum, null for a row
    // without cells.
    std::vector<BaseTypeDataEntry*> rowSumEntries;
    // Counts the full calculations (see TextCount::summedIn).
    std::uint32_t fillRound = 0;
    std::vector<int> memoColumns;
    std::unordered_map<int, std::vector<std::pair<int, int>>> contributions;
    // Code id -> (first, count) of its contributions in contributionList.
    vn::statistics::CellKeyMap<std::pair<std::uint32_t, std::uint32_t>> contributionRuns;
    std::vector<std::pair<int, int>> contributionList;
    // The (item, row) pairs of itemsToRow in its order, made by the layout
    // for the walks over every row: read one after the other from an array
    // rather than node after node.
    std::vector<std::pair<int, int>> rowsByItem;
    std::unordered_map<int, TextCount> textCounts;
    std::unordered_map<int, ColumnIds> groupMemoCounts;
    std::unordered_map<int, std::vector<int>> groupMembers;
    std::unordered_map<int, std::vector<int>> groupRowsOfText;
    // The texts and group memos the rows show, with the number of rows
    // showing each.
    std::unordered_map<int, int> shownSources;
    std::vector<long long> rowSums;
    std::vector<long long> colSums;
    long long total = 0;

    // Marks of the counting (beside the pending sets above).
    std::set<int> touchedTexts;
    std::set<int> touchedGroupMemos;
    std::set<int> touchedGroups;
    bool treeChanged = false;
    bool countingWork = false;
};
