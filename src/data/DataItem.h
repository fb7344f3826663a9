#pragma once
// Base of every identified item of a project: a process-wide id and the
// project the item belongs to.
//
// Ids come from one counter that starts at 1 with the first item of the
// process; they are never reused, never reset and never stored in a file.
// A copy of an item is a new item with a new id.
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

class Project;

class DataItem {
public:
    DataItem();
    // A new item of the project, as DataItem() followed by setProject.
    explicit DataItem(const boost::shared_ptr<Project>& project);
    // A copy gets a new id and the null project, like any new item.
    DataItem(const DataItem&);
    DataItem& operator=(const DataItem&) = delete;
    virtual ~DataItem();

    virtual bool isMemoable() const = 0;
    // A hash over the item's own content fields, never over its id.
    virtual int hashCode() = 0;
    // Debugging text; nothing parses it.
    virtual std::wstring toString() = 0;
    virtual const boost::shared_ptr<Project>& getProject() const;
    // Plain replacement; nobody is notified.
    virtual void setProject(const boost::shared_ptr<Project>& project);

    int getId() const { return id; }

    // The live item with the id; null when there is none.
    static DataItem* findById(int id);

private:
    static int nextId;

    int id;
    boost::shared_ptr<Project> project;
};
