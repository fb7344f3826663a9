#pragma once
// A target project (the fixture's project) and a second project to merge
// into it, with helpers that fill either, and the merge run the way the main
// window runs it: context start, merge command and context end as one undo
// step, then the second project removed.
#include "DocumentFixture.h"

#include "commands/ContextCommand.h"
#include "commands/FusionProjectCommand.h"

namespace vntest {

class MergeFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        useMergeTexts();
        source = ProjectRegistry::create();
    }
    void TearDown() override {
        ProjectRegistry::remove(source);
        DocumentFixture::TearDown();
    }

    static std::wstring origin(const std::wstring& label) { return L"--- added from project [" + label + L"]\n"; }

    boost::shared_ptr<Code> codeIn(const boost::shared_ptr<Code>& parent, const std::wstring& name,
                                   const wxColour& colour = wxColour(4, 75, 155)) {
        CodeRegistry::create(parent, name, -1, false);
        auto code = CodeRegistry::getRecent();
        code->setColour(colour);
        return code;
    }
    boost::shared_ptr<Group> groupIn(const boost::shared_ptr<Project>& owner, const std::wstring& name,
                                     std::initializer_list<boost::shared_ptr<Text>> members) {
        auto group = GroupRegistry::create(name, owner, -1, false);
        for (const auto& member : members) group->add(boost::weak_ptr<Groupable>(member));
        return group;
    }

    // The merge as the main window runs it, with the second project removed
    // afterwards when asked.
    void merge(const std::wstring& label, bool removeSource = true) {
        FusionProjectCommand::TextList toCopy, toFuse, toRename;
        FusionProjectCommand::findTextDifferences(project, source, label, toCopy, toFuse, toRename);
        Command* start = ContextCommand::createStartCommand(8, project);
        start->execute();
        Command* command =
            FusionProjectCommand::createFusionProjectCommand(project, source, toCopy, toFuse, toRename, label);
        command->execute();
        start->bundleWith(command);
        Command* end = ContextCommand::createEndCommand(8, project);
        end->execute();
        start->bundleWith(end);
        if (removeSource) ProjectRegistry::remove(source);
    }

    boost::shared_ptr<Project> source;
};

}  // namespace vntest
