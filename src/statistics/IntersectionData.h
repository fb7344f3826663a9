#pragma once
// Intersections (calculation 5): a symmetric code x code table. The cell of
// two codes counts how often a coding of one starts while a coding of the
// other is open, in the documents the filter selects: its texts and the texts
// of its groups, the memos of those texts and of their comments, and the
// memos of its groups and codes. Each code has one sum; the total adds the
// sums.
//
// The counts of each document are kept apart, so a change recounts only the
// documents it touches and carries the difference into cells and sums.
#include <boost/container/flat_set.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/CodeRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "data/PassageRegistry.h"
#include "data/PassageRegistryObserver.h"
#include "statistics/CellKeyMap.h"
#include "statistics/TableData.h"

class Code;
class Document;
class Group;
class Text;

// One end of a coding in the sweep over a document.
struct IntervalBorder {
    int position = 0;
    bool start = false;
    // Which code the coding has.
    int id = 0;
};

class IntersectionData : public TableData,
                         public CodeRegistryObserver,
                         public GroupRegistryObserver,
                         public PassageRegistryObserver {
public:
    IntersectionData();
    ~IntersectionData() override;

    void clear(bool destroy) override;
    std::list<boost::shared_ptr<Passage>> getPassages(int column, int row) override;
    bool applyFilterData(const TableFilterData& filter) override;
    void updateRow(int, bool) override {}
    void updateCol(int, bool) override {}
    void updateGlobal(bool initial) override;
    void doUpdate() override;
    wxString getLabel(int column, int row) override;
    wxString getToolTip(int column, int row) override;

    void afterInsertPassage(Passage* passage) override;
    void beforeUpdatePassage(PassageEvent event) override;
    void afterUpdatePassage(PassageEvent event) override;
    bool takesShiftsWhole() const override { return true; }
    void afterShiftPassages(const std::vector<Passage*>& passages) override;
    void beforeDeletePassage(Passage* passage) override;
    void afterDeletePassage(void*) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterDeleteCode(Code*) override;

    void createColRowToItemIdMappings(const TableFilterData& filter);
    static boost::container::flat_set<int> getAllConnectedDocuments(const boost::shared_ptr<Text>& text);
    static boost::container::flat_set<int> getAllConnectedDocuments(const boost::shared_ptr<Group>& group);
    static boost::container::flat_set<int> getAllConnectedDocuments(const TableFilterData& filter);
    void updateRelevantDocuments(const TableFilterData& filter);
    bool isRelevant(Passage* passage) const;
    void updateIntersectionsPerCode();
    void countIntersectionsPerCode(const boost::shared_ptr<Document>& document);
    void increase(int a, int b);
    int aggregateRow(int row);
    void getPassages(const boost::shared_ptr<Code>& code1, const boost::shared_ptr<Code>& code2,
                     std::list<boost::shared_ptr<Passage>>& out);
    void connectComponents();
    void disconnectComponents();

private:
    // Count per pair of row indices (smaller first) of one document, each
    // pair once.
    using PairCounts = std::vector<std::pair<std::uint64_t, int>>;

    // What one count of a document's codings works in, kept over a batch of
    // documents so that it is not built for each. The rows of each code are
    // kept over all of them: one scratch serves while the code tree stays as
    // it is.
    struct CountScratch {
        // Code id -> (first, count) of its rows in codeRowList.
        vn::statistics::CellKeyMap<std::pair<std::uint32_t, std::uint32_t>> codeRows;
        std::vector<int> codeRowList;
        vn::statistics::CellKeyMap<int> numberOf;
        vn::statistics::CellKeyMap<int> localOf;
        // Each numbered code's local rows: (first, count) in rowsOf.
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        std::vector<int> rowsOf;
        std::vector<int> rowAt;
        std::vector<IntervalBorder> borders;
        std::vector<int> tally;
        std::vector<std::size_t> touched;
        boost::container::flat_set<int> open;
        std::vector<std::size_t> seen;
    };

    PairCounts countDocument(const boost::shared_ptr<Document>& document) const;
    PairCounts countCodings(const std::vector<PassageRegistry::PlacedCoding>& codings, CountScratch& scratch) const;
    std::pair<std::uint32_t, std::uint32_t> rowsOfCode(const Code* code, CountScratch& scratch) const;
    boost::shared_ptr<Document> documentOf(int id) const;
    void addCounts(const PairCounts& counts, int sign);
    // Files a document's counts, adding them to what is kept for it.
    void keepCounts(int documentId, PairCounts counts);
    // Row counts up to which a full calculation adds up in a square grid.
    static constexpr std::size_t DENSE_ROWS = 1024;
    void adjustCell(int a, int b, int delta);
    void writeSum(int row);
    void recount(int documentId);
    void workOff();
    bool countsFor(const Code* code) const;
    void touch(Passage* passage);
    wxString snippedPath(int index) const;

    TableFilterData storedFilter;
    std::vector<boost::shared_ptr<Code>> codes;
    boost::container::flat_set<int> relevantDocumentIds;
    bool recalculationNeeded = false;

    bool laidOut = false;
    std::unordered_map<int, PairCounts> documentCounts;
    std::vector<long long> codeSums;
    long long total = 0;
    boost::container::flat_set<int> changedSums;
    bool cellsChanged = false;
    std::set<int> dirtyDocuments;
    bool documentsChanged = false;
    bool treeChanged = false;
};
