/*
 * Runs a table of style commands on a 16 character text and compares the style runs. Each case
 * sets runs directly, then acts through commands, and the expected string shows what must remain.
 * The test then undoes and redoes the action twice as a single step.
 */
#include "DocumentFixture.h"

#include <functional>

#include "commands/CommandBundle.h"
#include "commands/StylingCommand.h"

using namespace vntest;

namespace {

struct StylingCase {
    const char* name;
    std::function<void(Document&)> setUp;
    std::function<void(const boost::shared_ptr<Document>&)> act;
    // Bold runs stand after "1:", underline after "4:" and strikethrough after "8:", as half-open
    // ranges. The string is compared whole, including the final blank.
    std::wstring expected;  // style runs after the command
};

class StylingCommandTest : public DocumentFixture, public ::testing::WithParamInterface<StylingCase> {};

const Style B = Style::BOLD;
const Style I = Style::ITALIC;
const Style U = Style::UNDERLINE;

// The insert command toggles. In the first case the run [2,12) covers all of [4,7), so bold is
// taken away there and [2,4) and [7,12) remain.
std::vector<StylingCase> cases() {
    return {
        {"ToggleOffWhereOneRunCoversTheRange", [](Document& d) { d.getStyles().addStyle(Range(2, 10), B); },
         [](const auto& d) { StylingCommand::createInsertCommand(d, Range(4, 3), B)->execute(); },
         L"1:[2,4)[7,12) 2: 4: 8: "},
        {"ToggleOnOverAPartlyBoldRange",
         [](Document& d) {
             // Neither run covers [3,9) alone, so the command adds bold, and the pieces join into
             // [2,9).
             d.getStyles().addStyle(Range(2, 2), B);
             d.getStyles().addStyle(Range(6, 2), B);
         },
         [](const auto& d) { StylingCommand::createInsertCommand(d, Range(3, 6), B)->execute(); },
         L"1:[2,9) 2: 4: 8: "},
        {"RemoveItalicWhereThereIsNone", [](Document& d) { d.getStyles().addStyle(Range(0, 4), B); },
         [](const auto& d) { StylingCommand::createDeleteCommand(d, Range(0, 10), I)->execute(); },
         L"1:[0,4) 2: 4: 8: "},
        {"RemoveCutsARun", [](Document& d) { d.getStyles().addStyle(Range(0, 10), U); },
         [](const auto& d) { StylingCommand::createDeleteCommand(d, Range(3, 2), U)->execute(); },
         L"1: 2: 4:[0,3)[5,10) 8: "},
        {"ClearAllFourStylesInOneBundle",
         [](Document& d) {
             d.getStyles().addStyle(Range(0, 6), B);
             d.getStyles().addStyle(Range(2, 6), I);
             d.getStyles().addStyle(Range(4, 2), U);
             d.getStyles().addStyle(Range(1, 12), Style::STRIKETHROUGH);
         },
         [](const auto& d) {
             // This command is executed last, but the others are bundled with it, so one undo has
             // to restore all four styles. Removing [1,9) leaves [0,1) of bold and [9,13) of
             // strikethrough.
             Command* first = StylingCommand::createDeleteCommand(d, Range(1, 8), B);
             for (Style s : {I, U, Style::STRIKETHROUGH}) {
                 Command* next = StylingCommand::createDeleteCommand(d, Range(1, 8), s);
                 first->bundleWith(next);
                 next->execute();
             }
             first->execute();
         },
         L"1:[0,1) 2: 4: 8:[9,13) "},
        {"NarrowShortensARunInsideTheRemoval", [](Document& d) { d.getStyles().addStyle(Range(2, 8), U); },
         [](const auto& d) {
             // The narrow command adjusts only the runs, so the content is cut first. The run
             // [2,10) loses three characters and becomes [2,7).
             d->removeContent(Range(4, 3));
             StylingCommand::createNarrowCommand(d, Range(4, 3))->execute();
         },
         L"1: 2: 4:[2,7) 8: "},
        {"NarrowDropsAWholeRun", [](Document& d) { d.getStyles().addStyle(Range(5, 2), B); },
         [](const auto& d) {
             // The run [5,7) lies wholly inside the removed [4,8), so no empty run may stay
             // behind.
             d->removeContent(Range(4, 4));
             StylingCommand::createNarrowCommand(d, Range(4, 4))->execute();
         },
         L"1: 2: 4: 8: "},
        {"ExpandGrowsARunAroundTheInsertion", [](Document& d) { d.getStyles().addStyle(Range(2, 4), B); },
         [](const auto& d) {
             // The insertion at 3 lies inside [2,6), which grows by three to [2,9).
             d->insertText(3, L"xyz");
             StylingCommand::createExpandCommand(d, Range(3, 3))->execute();
         },
         L"1:[2,9) 2: 4: 8: "},
    };
}

TEST_P(StylingCommandTest, DoUndoRedo) {
    const StylingCase& c = GetParam();
    auto document = makeText(L"0123456789abcdef");
    c.setUp(*document);
    // Narrow and expand cases edit the content outside a command, so only the
    // style runs are compared.
    const std::wstring before = dumpStyles(*document);
    c.act(document);
    const std::wstring after = dumpStyles(*document);
    EXPECT_EQ(after, c.expected);
    for (int round = 0; round < 2; ++round) {
        undo();
        EXPECT_EQ(dumpStyles(*document), before) << round;
        redo();
        EXPECT_EQ(dumpStyles(*document), after) << round;
    }
}

// GoogleTest accepts only unique names of letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Cases, StylingCommandTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
