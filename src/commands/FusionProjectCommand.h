#pragma once
// Merges a second project (the source) into the open project (the target)
// as one undoable step. The static operations are what the main window runs
// before: the explanation, the question for the merge label, the sorting of
// the source's texts by title and content, and the list of same-titled texts
// whose contents differ.
//
// The command changes nothing itself. In a fixed order it runs the code copy
// (which yields the code map), the project memo merge, the renaming of the
// source texts that are copied beside a different same-titled text, one text
// copy per text to copy, one text fusion per text to fuse, and one group
// fusion or group copy per source group. Each step changes the target only
// through nested commands, so that undoing the merge undoes every change.
//
// Every step, renames included, is kept in one list in the order it ran; a
// redo executes fresh copies of that list in the same order, so that it
// rebuilds exactly the state of the first run.
#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "commands/Command.h"
#include "commands/FusionGroupCommand.h"

class CopyCodeCommand;
class Document;
class Project;
class Text;
class wxWindow;

class FusionProjectCommand : public Command {
public:
    using TextList = std::list<boost::shared_ptr<Text>>;
    // A source text and the number of the target's non-empty paragraph in
    // which the two contents begin to differ (0: before the first one).
    using Difference = std::pair<boost::shared_ptr<Text>, int>;
    using DifferenceList = std::list<Difference>;

    // The dialogs (built with the interface, not with the core).
    static void showExplanationDialog(wxWindow* parent);
    // On OK (229) the label takes the field's text, also an empty one.
    static int showIdentificatorDialog(wxWindow* parent, std::wstring& label);
    static int showDifferences(wxWindow* parent, const DifferenceList& differences);

    // Appends each source text to exactly one case: copied under its own
    // title, fused into the same-titled target text, or copied under a new
    // title (then also in the differences). The label takes no part.
    static DifferenceList findTextDifferences(const boost::shared_ptr<Project>& target,
                                              const boost::shared_ptr<Project>& source, const std::wstring& label,
                                              TextList& textsToCopy, TextList& textsToFuse, TextList& textsToRename);
    // The number of the target's non-empty paragraphs that start at or
    // before the position.
    static int countParagraphsUpTo(const boost::shared_ptr<Text>& text, int position);

    static FusionProjectCommand* createFusionProjectCommand(boost::shared_ptr<Project> target,
                                                            boost::shared_ptr<Project> source, TextList textsToCopy,
                                                            TextList textsToFuse, TextList textsToRename,
                                                            std::wstring label);
    FusionProjectCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Project> source, TextList textsToCopy,
                         TextList textsToFuse, TextList textsToRename, std::wstring label);
    ~FusionProjectCommand() override;

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

    // Filled by the first run.
    const TextMap& getTextMap() const { return textMap; }
    CodeMap getCodeMap() const;

private:
    // An executed step: the copy kept after it ran, and how to make a fresh
    // copy of it for redo.
    struct KeptStep {
        boost::shared_ptr<Command> kept;
        std::function<Command*(const Command&)> copy;
        // The text the step merges into, if any: only compared, never
        // followed (a redo asks memory ahead for its codings).
        const Document* into = nullptr;
    };

    Command* emptyCommand() const;
    template <class T>
    void executeAndKeep(T* command, const Document* into = nullptr);

    void doCopyAndMergeCodesAndCreateMapping();
    void doFusionProjectMemo();
    void doCopyTexts();
    void doFusionTexts();
    void doCopyAndMergeGroups();

    int runState = 0;
    boost::shared_ptr<Project> targetProject;
    boost::shared_ptr<Project> sourceProject;
    std::wstring label;
    boost::shared_ptr<CopyCodeCommand> codeCopy;
    std::vector<KeptStep> keptSteps;
    TextList textsToCopy;
    TextList textsToFuse;
    TextList textsToRename;
    TextMap textMap;
};
