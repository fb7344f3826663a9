#pragma once
// What a view shows: the chosen texts, groups and codes, the order in which
// texts and groups were chosen, whether a code stands for its descendants as
// well, and how several codes are combined. The record only refers to the
// items (weakly); an item that is deleted stops counting wherever the record
// locks its references. Items are compared by identity.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>

#include "EnumNames.h"

class Code;
class Group;
class Memoable;
class Text;

class FilterData {
public:
    // Queries. Expired entries count as entries.
    bool textsEmpty() const { return texts.empty(); }
    bool codesEmpty() const { return codes.empty(); }
    bool groupsEmpty() const { return groups.empty(); }
    // No texts, groups or codes; the order list is not looked at.
    bool empty() const { return texts.empty() && groups.empty() && codes.empty(); }
    std::list<boost::weak_ptr<Text>> getTexts() const { return texts; }
    std::list<boost::weak_ptr<Group>> getGroups() const { return groups; }
    // The texts and groups in the order they joined.
    std::list<boost::weak_ptr<Memoable>> getTextAndGroups() const { return itemsOrder; }
    // Without descendants: the list as stored. With them: each live code
    // followed by all its descendants, depth first.
    std::list<boost::weak_ptr<Code>> getCodes(bool withDescendants) const;
    // The live chosen texts, then the live text members of the live groups
    // that are not listed yet.
    std::list<boost::shared_ptr<Text>> getAllTexts() const;
    int allTextsSize() const { return static_cast<int>(getAllTexts().size()); }
    bool allTextsEmpty() const { return getAllTexts().empty(); }

    // Same items in each list (order ignored), matching sub-code flags (see
    // the cpp) and the same code operator.
    bool operator==(const FilterData& other) const;

    // Diagnostic dump to the standard output.
    void print() const;

    // Codes.
    void addCode(const boost::weak_ptr<Code>& code);
    void setCodes(const std::list<boost::weak_ptr<Code>>& newCodes);
    void setCodes(const std::list<boost::shared_ptr<Code>>& newCodes);
    // Called before the code is deleted: removes it; true when the filter's
    // effective codes change (also when it is a descendant of a chosen code
    // and sub-codes count, which removes nothing).
    bool removeCode(Code* code);
    // Removes every entry of the live code; true when the list got shorter.
    bool removeCode(const boost::weak_ptr<Code>& code);
    void clearCodes() { codes.clear(); }

    // Texts and groups. Items that join go to the end of the order list,
    // items that leave are taken out of it, items that stay keep their place.
    void setTexts(const std::list<boost::weak_ptr<Text>>& newTexts);
    void setTexts(const std::list<boost::shared_ptr<Text>>& newTexts);
    void setGroups(const std::list<boost::weak_ptr<Group>>& newGroups);
    void setGroups(const std::list<boost::shared_ptr<Group>>& newGroups);
    // True when the list got shorter; an expired argument removes nothing.
    bool removeText(const boost::weak_ptr<Text>& text);
    bool removeGroup(const boost::weak_ptr<Group>& group);
    void clearTexts();
    void clearGroups();
    // Texts, codes and groups; the three flags stay.
    void clear();

    void setConsiderMemosForComparison(bool value) { considerMemosForComparison = value; }

    std::list<boost::weak_ptr<Memoable>> itemsOrder;
    std::list<boost::weak_ptr<Text>> texts;
    std::list<boost::weak_ptr<Code>> codes;
    std::list<boost::weak_ptr<Group>> groups;
    // With both records set, a filter whose only code is the memo code equals
    // the same filter with the other sub-code flag.
    bool considerMemosForComparison = false;
    bool withSubcodes = false;
    CodeFilterOperator codeOperator = CodeFilterOperator::OR;

private:
    // Takes every live given item out of the order list.
    template <class T>
    void removeFromItemsOrder(const std::list<boost::weak_ptr<T>>& items);
};

// The texts of a filter.
struct TextFilterData {
    std::list<boost::weak_ptr<Text>> texts;
};

// The groups of a filter.
struct GroupFilterData {
    std::list<boost::weak_ptr<Group>> groups;
};

// The codes of a filter with the sub-code flag and the operator.
struct CodeFilterData {
    // As FilterData::getCodes, except that expired entries are always left out.
    std::list<boost::weak_ptr<Code>> getCodes(bool withDescendants) const;

    std::list<boost::weak_ptr<Code>> codes;
    bool withSubcodes = false;
    CodeFilterOperator codeOperator = CodeFilterOperator::OR;
};

// Set and read a filter's records without knowing its class.
class FilterDataInterface {
public:
    virtual ~FilterDataInterface() = default;
    virtual void setFilterData(FilterData data) = 0;
    virtual FilterData getFilterData() const = 0;
};

class TextFilterDataInterface {
public:
    virtual ~TextFilterDataInterface() = default;
    virtual void setTextFilterData(TextFilterData data) = 0;
    virtual TextFilterData getTextFilterData() const = 0;
};

class CodeFilterDataInterface {
public:
    virtual ~CodeFilterDataInterface() = default;
    virtual void setCodeFilterData(CodeFilterData data) = 0;
    virtual CodeFilterData getCodeFilterData() const = 0;
};

class GroupFilterDataInterface {
public:
    virtual ~GroupFilterDataInterface() = default;
    virtual void setGroupFilterData(GroupFilterData data) = 0;
    virtual GroupFilterData getGroupFilterData() const = 0;
};
