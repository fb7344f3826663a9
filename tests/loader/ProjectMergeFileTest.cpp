// A merge of projects read from their files by the real loaders, checked by
// what the native writer saves.
#include "ProjectFileTestSupport.h"

#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/FusionProjectCommand.h"
#include "loader/ProjectFileWriter.h"
#include "loader/RefiExport.h"
#include "loader/RefiProjectLoader.h"
#include "loader/VnProjectLoader.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;
using vntest::TempDir;

namespace {

// Adds to the project fixture what a merge needs: command stacks, an active project and files in a
// folder of its own.
class ProjectMergeFileTest : public vntest::ProjectFileFixture {
protected:
    void TearDown() override {
        // Stacks and the active project are released before the base class clears the registries,
        // while the projects they refer to are still filled.
        for (auto& p : projects) CommandRegistry::removeCommandStack(p);
        Project::setActiveProject(nullptr);
        ProjectFileFixture::TearDown();
    }

    // One project of each: texts equal, differing and new, codes with memos,
    // comments, a project memo and groups, all under one name prefix. Every
    // text has a memo: a text without one (as an exchange file gives) is
    // saved without it but read back with an empty one, so only projects
    // whose texts have memos save, load and save to the same bytes.
    void fill(const boost::shared_ptr<Project>& p, const std::wstring& which) {
        auto shared = code(L"Shared", nullptr, p);
        auto own = code(L"Own " + which, shared, p);
        memo(own, {L"memo of code " + which}, p);
        memo(p->getMemoCode(), {L"project memo " + which}, p);
        auto same = text(L"Same", {L"identical words", L"second"}, p);
        // Covers "identical". Only project T uses the shared code here; the others use their own,
        // so the same words carry different codings when the projects are merged.
        coding(same, 0, 9, which == L"T" ? shared : own);
        // Covers "words", positions 10 to 14 of the first paragraph, with a remark that differs
        // from project to project.
        comment(same, 10, 5, {L"remark " + which}, p);
        memo(same, {L"same memo " + which}, p);
        // The title is the same everywhere, but the second paragraph names the project. This is
        // the pair that the merge has to keep apart.
        auto differs = text(L"Differs", {L"first", which}, p);
        memo(differs, {L"differs memo " + which}, p);
        differs->getStyles().addStyle(Range(0, 5), Style::BOLD);
        auto fresh = text(L"Only " + which, {L"fresh " + which}, p);
        memo(fresh, {L"text memo " + which}, p);
        group(L"Shared", {same, differs}, p);
        memo(group(L"Group " + which, {fresh, same}, p), {L"group memo " + which}, p);
    }

    // Saves under the name, replacing an earlier file of that name, and returns the bytes, so two
    // states of a project can be compared as strings.
    std::string saved(const boost::shared_ptr<Project>& p, const std::string& name) {
        const fs::path path = dir.file(name);
        EXPECT_TRUE(ProjectFileWriter::save(p, path));
        return vntest::readFileBytes(path);
    }

    boost::shared_ptr<Project> loadNative(const fs::path& path, boost::shared_ptr<Project> into = nullptr) {
        std::unique_ptr<VnProjectLoader> loader(into ? new VnProjectLoader(into) : new VnProjectLoader());
        // A project handed in by newProject() is recorded twice this way, which only means that it
        // is cleared twice.
        projects.push_back(loader->getProject());
        EXPECT_TRUE(loader->loadProject(path)) << path;
        // A loaded project gets its undo history when it is opened for
        // editing, as the main window does.
        if (!CommandRegistry::getCommandStack(loader->getProject()))
            CommandRegistry::createCommandStack(loader->getProject());
        return loader->getProject();
    }

    void mergeIn(const boost::shared_ptr<Project>& target, const boost::shared_ptr<Project>& source) {
        FusionProjectCommand::TextList toCopy, toFuse, toRename;
        // Sorts the source's texts into the three lists that the merge command takes. The mark M
        // is passed here and to the command; it shows up in the title "Differs [M]".
        FusionProjectCommand::findTextDifferences(target, source, L"M", toCopy, toFuse, toRename);
        Command* start = ContextCommand::createStartCommand(8, target);
        start->execute();
        Command* merge = FusionProjectCommand::createFusionProjectCommand(target, source, toCopy, toFuse, toRename,
                                                                         L"M");
        merge->execute();
        // Merge and end are bundled into the start command after each has run, so that a single
        // undo takes the whole merge back.
        start->bundleWith(merge);
        Command* end = ContextCommand::createEndCommand(8, target);
        end->execute();
        start->bundleWith(end);
        ProjectRegistry::remove(source);
    }

    TempDir dir;
};

TEST_F(ProjectMergeFileTest, MergedFilesRoundTripAndUndoRestoresTheSavedBytes) {
    fill(project, L"T");
    ASSERT_TRUE(ProjectFileWriter::save(project, dir.file("target.vnq3")));
    auto nativeSource = newProject();
    fill(nativeSource, L"S");
    ASSERT_TRUE(ProjectFileWriter::save(nativeSource, dir.file("source.vnq3")));
    auto exchangeSource = newProject();
    fill(exchangeSource, L"R");
    ASSERT_EQ(RefiExport::writeQdpxFile(exchangeSource, dir.file("other.qdpx")), RefiExport::Result::OK);
    // Empties the three originals once their files are written; what is merged and compared from
    // here on comes from the files.
    for (auto& p : {project, nativeSource, exchangeSource}) ProjectRegistry::clearRegistries(p);

    auto target = loadNative(dir.file("target.vnq3"));
    Project::setActiveProject(target);
    // The baseline is the loaded target saved again, not the file first written, so it already
    // includes whatever loading does.
    const std::string before = saved(target, "before.vnq3");

    struct Step {
        std::string name;
        std::function<boost::shared_ptr<Project>()> load;
    };
    const Step steps[] = {
        {"native", [&] { return loadNative(dir.file("source.vnq3")); }},
        {"exchange",
         [&] {
             RefiProjectLoader loader;
             // Recorded before the load, so the project is cleaned up even if the load fails.
             projects.push_back(loader.getProject());
             EXPECT_TRUE(loader.loadProject(dir.file("other.qdpx")));
             return loader.getProject();
         }},
    };
    std::string previous = before;
    // The steps build on each other: the exchange project is merged into the target that already
    // holds the native one.
    for (const Step& step : steps) {
        auto source = step.load();
        // An empty source would make the merge trivial, so the test stops here if the load brought
        // no texts.
        ASSERT_FALSE(DocumentRegistry::getAllTexts(source).empty()) << step.name;
        mergeIn(target, source);
        const std::string merged = saved(target, step.name + "-merged.vnq3");
        EXPECT_NE(merged, previous) << step.name;
        EXPECT_NE(merged.find("Differs [M]"), std::string::npos) << step.name;

        auto reloaded = loadNative(dir.file(step.name + "-merged.vnq3"), newProject());
        const std::string again = saved(reloaded, step.name + "-again.vnq3");
        EXPECT_EQ(again, merged) << step.name;
        ProjectRegistry::clearRegistries(reloaded);

        // The second round undoes what redo has built, which need not be the same objects as the
        // first merge made.
        for (int round = 0; round < 2; ++round) {
            CommandRegistry::undo(target);
            // One undo leads back to the state before this step only; in the exchange step that
            // still contains the native merge.
            EXPECT_EQ(saved(target, "undone.vnq3"), previous) << step.name << " round " << round;
            CommandRegistry::redo(target);
            EXPECT_EQ(saved(target, "redone.vnq3"), merged) << step.name << " round " << round;
        }
        previous = merged;
    }
}

}  // namespace
