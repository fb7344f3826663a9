#pragma once
// Common base of the project loaders: the project to fill and, after a
// successful load, the project's name.
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class DataItem;
class Document;
class Project;
class Text;

class ProjectLoader {
public:
    explicit ProjectLoader(const boost::shared_ptr<Project>& project);
    virtual ~ProjectLoader();

    // Reads the file into the project; true on success.
    virtual bool loadProject(const boost::filesystem::path& path) = 0;

    const boost::shared_ptr<Project>& getProject() const { return project; }
    // The stem of the loaded file's name; empty until a load succeeded.
    std::wstring getProjectName() const;

protected:
    // Loading steps; the defaults do nothing.
    virtual void loadCodes() {}
    virtual void loadTexts() {}
    virtual void loadGroups() {}
    virtual void loadComment(const boost::shared_ptr<DataItem>&) {}
    virtual void loadMemos(const boost::shared_ptr<Text>&) {}
    virtual void loadCodings(const boost::shared_ptr<Document>&) {}
    virtual void loadAllMemosMemo() {}

    // A loader that made its project itself (ProjectRegistry::create) gives
    // the project's command stack back when the load ends, failed or not: a
    // load records no history, and the static stack map would otherwise keep
    // every loaded project alive. Whoever opens such a project for editing
    // makes it a stack (CommandRegistry::createCommandStack).
    void releaseCommandStack();

    std::string projectName;
    boost::shared_ptr<Project> project;
    bool ownsProject = false;
};
