// A program that leaves a project with an undo history behind and returns
// from main normally: the static registries are torn down with commands
// (and their redo records) still alive. Run by CommandRegistryExitTest.
#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

int main() {
    const boost::shared_ptr<Project> project = ProjectRegistry::create();
    Project::setActiveProject(project);
    auto text = DocumentRegistry::createText(L"T", {L"0123456789abcdefghijklmnopqrstuvwxyz"}, project);
    DocumentRegistry::insert(text, -1, project, false);
    CodeRegistry::create(project->getRootCode(), L"K", -1, false);
    const boost::shared_ptr<Code> code = CodeRegistry::getRecent();

    // Each new coding touches the previous one: the merge runs nested
    // commands whose objects the redo record keeps.
    for (int start = 0; start < 30; start += 5)
        PassageCommand::createNewCodingCommand(text, Range(start, 5), code)->execute();
    CommandRegistry::undo(project);
    CommandRegistry::undo(project);
    CommandRegistry::redo(project);
    return CommandRegistry::canUndo(project) ? 0 : 3;
}
