/*
 * Merges a whole project into another by running one nested command per code tree, memo, text and
 * group. findTextDifferences sorts the source's texts into those to copy, fuse or rename, and the
 * command is then built from such lists. The code step comes first and yields the code map that
 * the later steps take; the text steps fill textMap, which the group step reads. Each executed
 * step is kept as a copy in keptSteps, and a redo runs fresh copies of them in the same order.
 */
#include "commands/FusionProjectCommand.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <functional>

#include "commands/CopyCodeCommand.h"
#include "commands/CopyGroupCommand.h"
#include "commands/CopyTextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/FusionAllMemoCommand.h"
#include "commands/FusionTextCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

namespace {
// Walks a few texts ahead of the texts' merge and asks memory for their
// codings, which in a large project lie all over memory: the merge of each
// text then finds them at hand. With a partner, the codings of the text each
// one is merged into as well.
class Ahead {
public:
    using Partner = std::function<const Document*(const boost::shared_ptr<Text>&)>;
    // Holds iterators into the caller's list, which must outlive this object and stay unchanged.
    explicit Ahead(const FusionProjectCommand::TextList& texts, Partner partnerOf = {})
        : at(texts.begin()), end(texts.end()), partner(std::move(partnerOf)) {}
    // Before the merge of the next text.
    void next() {
        // Expects one call per text. The first call asks for up to 8 texts and the next seven only
        // count down; with 10 texts, the first call asks for 8 and the ninth for the remaining 2.
        if (left > 0) {
            --left;
            return;
        }
        std::vector<const Document*> documents;
        std::size_t texts = 0;
        for (; at != end && texts < TEXTS; ++at, ++texts) {
            documents.push_back(at->get());
            if (!partner) continue;
            if (const Document* other = partner(*at)) documents.push_back(other);
        }
        PassageRegistry::prefetchCodings(documents);
        if (texts > 0) left = texts - 1;
    }

private:
    static constexpr std::size_t TEXTS = 8;
    FusionProjectCommand::TextList::const_iterator at;
    FusionProjectCommand::TextList::const_iterator end;
    Partner partner;
    std::size_t left = 0;
};
}  // namespace

// Sorts each source text by its namesake in the target. Without one it is copied; with exactly the
// same content it is fused; otherwise it is put in both the rename and the copy list, and a
// difference is reported.
FusionProjectCommand::DifferenceList FusionProjectCommand::findTextDifferences(
    const boost::shared_ptr<Project>& target, const boost::shared_ptr<Project>& source, const std::wstring&,
    TextList& textsToCopy, TextList& textsToFuse, TextList& textsToRename) {
    DifferenceList differences;
    for (const auto& text : DocumentRegistry::getAllTexts(source)) {
        const boost::shared_ptr<Text> namesake = DocumentRegistry::getText(target, text->getTitle());
        if (!namesake) {
            textsToCopy.push_back(text);
            continue;
        }
        const std::wstring& a = namesake->getContent();
        const std::wstring& b = text->getContent();
        const std::size_t shorter = std::min(a.size(), b.size());
        std::size_t differing = 0;
        while (differing < shorter && a[differing] == b[differing]) ++differing;
        // Both tests are needed: "abc" and "abcd" agree over the shorter length but are different
        // texts.
        if (differing == shorter && a.size() == b.size()) {
            textsToFuse.push_back(text);
            continue;
        }
        textsToRename.push_back(text);
        textsToCopy.push_back(text);
        // The place is given as a paragraph count in the target's text, up to the first differing
        // character.
        differences.emplace_back(text, countParagraphsUpTo(namesake, static_cast<int>(differing)));
    }
    return differences;
}

// Counts the non-empty paragraphs that start at or before the position; the starts must be
// ascending, as the loop stops at the first one beyond. Take "ab", a sign, another sign and "cd":
// the starts are 0, 3 and 4 and the length is 6. Position 4 gives 2, because the paragraph at 3
// holds only its sign.
int FusionProjectCommand::countParagraphsUpTo(const boost::shared_ptr<Text>& text, int position) {
    const std::vector<int> starts = text->getParaStarts();
    const int length = text->getContentLength();
    int count = 0;
    for (std::size_t i = 0; i < starts.size() && starts[i] <= position; ++i) {
        const bool last = i + 1 == starts.size();
        // A paragraph's own sign takes one character, so a distance of 1 to the next start means
        // it is empty. The last one has no next start and is measured against the text's length.
        const bool nonEmpty = last ? starts[i] < length : starts[i + 1] > starts[i] + 1;
        if (nonEmpty) ++count;
    }
    return count;
}

FusionProjectCommand* FusionProjectCommand::createFusionProjectCommand(boost::shared_ptr<Project> target,
                                                                      boost::shared_ptr<Project> source,
                                                                      TextList toCopy, TextList toFuse,
                                                                      TextList toRename, std::wstring label) {
    return new FusionProjectCommand(std::move(target), std::move(source), std::move(toCopy), std::move(toFuse),
                                    std::move(toRename), std::move(label));
}

FusionProjectCommand::FusionProjectCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Project> source,
                                           TextList toCopy, TextList toFuse, TextList toRename, std::wstring text)
    : targetProject(std::move(target)),
      sourceProject(std::move(source)),
      label(std::move(text)),
      textsToCopy(std::move(toCopy)),
      textsToFuse(std::move(toFuse)),
      textsToRename(std::move(toRename)) {
    if (targetProject) setProject(targetProject);
}

FusionProjectCommand::~FusionProjectCommand() = default;

Command* FusionProjectCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

// Empty until the code step has run, so steps that need the mapping must come after it.
CodeMap FusionProjectCommand::getCodeMap() const {
    return codeCopy ? codeCopy->getMapping() : CodeMap();
}

// Runs a step and records it for redo. The lambda remembers the concrete type T, so that redoStuff
// can make a new T from a plain Command. The document in "into" serves only to ask memory for its
// codings during redo; null means there is none to ask for.
template <class T>
void FusionProjectCommand::executeAndKeep(T* command, const Document* into) {
    command->execute();
    // The stack deletes the executed command once the merge has finished;
    // the copy taken now carries its finished state.
    keptSteps.push_back(KeptStep{boost::make_shared<T>(*command),
                                 [](const Command& kept) { return new T(static_cast<const T&>(kept)); }, into});
}

Command* FusionProjectCommand::undoStuff() {
    return emptyCommand();
}

Command* FusionProjectCommand::doStuff() {
    if (runState == 1) return undoStuff();
    if (runState == 2) return redoStuff();
    if (targetProject && sourceProject) {
        // The order of the steps matters: codes first, because the others take the code map, and
        // groups last, because they need the text map from both text steps.
        doCopyAndMergeCodesAndCreateMapping();
        doFusionProjectMemo();
        doCopyTexts();
        doFusionTexts();
        doCopyAndMergeGroups();
    }
    runState = 2;
    return emptyCommand();
}

Command* FusionProjectCommand::redoStuff() {
    // The codings merged into a text are merged again with its own as they
    // are registered again, and a large project's codings lie all over
    // memory: the texts of the next few steps have theirs asked for first.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t i = 0; i < keptSteps.size(); ++i) {
        // One request covers eight steps: with 20 kept steps it is made at 0, 8 and 16. Steps that
        // name no document add nothing to it.
        if (i % AHEAD == 0) {
            std::vector<const Document*> into;
            for (std::size_t j = i; j < std::min(keptSteps.size(), i + AHEAD); ++j)
                if (keptSteps[j].into != nullptr) into.push_back(keptSteps[j].into);
            if (!into.empty()) PassageRegistry::prefetchCodings(into);
        }
        // A copy is run and the kept step stays as it is, ready for another redo.
        keptSteps[i].copy(*keptSteps[i].kept)->execute();
    }
    return emptyCommand();
}

void FusionProjectCommand::doCopyAndMergeCodesAndCreateMapping() {
    CopyCodeCommand* command =
        CopyCodeCommand::createCopyCodeCommand(targetProject->getRootCode(), sourceProject->getRootCode(), label);
    executeAndKeep(command);
    // Takes the step just kept, so nothing may be added to keptSteps in between; the cast relies
    // on that. The kept copy is used because the executed command itself does not last.
    codeCopy = boost::static_pointer_cast<CopyCodeCommand>(keptSteps.back().kept);
}

void FusionProjectCommand::doFusionProjectMemo() {
    executeAndKeep(
        FusionAllMemoCommand::createFusionAllMemoCommand(targetProject, sourceProject, getCodeMap(), label));
}

void FusionProjectCommand::doCopyTexts() {
    // All renames run before the first copy, so CopyTextCommand receives a source text that
    // already has its new title. "Interview" with the label "B" becomes "Interview [B]".
    for (const auto& text : textsToRename) {
        DocumentCommand* rename = DocumentCommand::createSetTitleCommand(text, text->getTitle() + L" [" + label + L"]");
        // Recorded with the merge on the open project's stack, so that the
        // merge's undo gives the source text its old title back.
        rename->setProject(targetProject);
        executeAndKeep(rename);
    }
    const CodeMap codeMap = getCodeMap();
    Ahead ahead(textsToCopy);
    for (const auto& text : textsToCopy) {
        ahead.next();
        CopyTextCommand* copy = CopyTextCommand::createCopyTextCommand(targetProject, text, codeMap);
        executeAndKeep(copy);
        // The new text is known only once the command has run. Without one the text gets no entry,
        // and the group merge passes over it.
        if (const boost::shared_ptr<Text> created = copy->getNewText()) textMap[text] = created;
    }
}

void FusionProjectCommand::doFusionTexts() {
    const CodeMap codeMap = getCodeMap();
    Ahead ahead(textsToFuse, [this](const boost::shared_ptr<Text>& text) -> const Document* {
        return DocumentRegistry::getText(targetProject, text->getTitle()).get();
    });
    for (const auto& text : textsToFuse) {
        ahead.next();
        // The partner is looked up by title at the time of the merge. If there is none, the text
        // is skipped and gets no entry in textMap.
        const boost::shared_ptr<Text> target = DocumentRegistry::getText(targetProject, text->getTitle());
        if (!target) continue;
        executeAndKeep(FusionTextCommand::createFusionTextCommand(target, text, codeMap, label), target.get());
        textMap[text] = target;
    }
}

void FusionProjectCommand::doCopyAndMergeGroups() {
    // Listed once before the loop, so a group copied in by this merge is no candidate for a later
    // source group of the same name. Of several target groups with that name the first is taken.
    const std::list<boost::shared_ptr<Group>> targetGroups = GroupRegistry::getAllGroups(targetProject);
    const std::list<boost::shared_ptr<Group>> sourceGroups = GroupRegistry::getAllGroups(sourceProject);
    const CodeMap codeMap = getCodeMap();
    for (const auto& source : sourceGroups) {
        boost::shared_ptr<Group> namesake;
        for (const auto& target : targetGroups)
            if (target->getName() == source->getName()) {
                namesake = target;
                break;
            }
        if (namesake)
            executeAndKeep(FusionGroupCommand::createFusionGroupCommand(namesake, source, label, codeMap, textMap));
        else
            executeAndKeep(CopyGroupCommand::createCopyGroupCommand(targetProject, source, codeMap, textMap));
    }
}
