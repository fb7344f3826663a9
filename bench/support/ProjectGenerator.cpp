/*
 * Fills a new project from one random engine seeded by the options. Texts and codes come first
 * because codings and comments pick from those finished lists; memos, groups and the long text
 * follow. The order of the draws is part of the result: one draw more or less shifts what is
 * generated after it. GeneratedProject holds shared pointers to the items, and discardProject
 * clears both the registries and that struct. The RTF helper at the end works on plain strings and
 * needs no project.
 */
#include "support/ProjectGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace vnbench {

namespace {

// Interview-like vocabulary: short function words (so that three-letter
// searches have many hits), longer content words, a few letters beyond
// ASCII and punctuation attached to words.
const wchar_t* const WORDS[] = {
    L"und",       L"the",        L"was",        L"ich",       L"and",          L"das",        L"not",
    L"wir",       L"you",        L"sie",        L"but",       L"mit",          L"for",        L"auf",
    L"interview", L"Arbeit",     L"family",     L"Schule",    L"experience",   L"Erfahrung",  L"moment",
    L"Mädchen",   L"über",       L"Straße",     L"question",  L"remember",     L"Gespräch",   L"because",
    L"together",  L"vielleicht", L"sometimes",  L"eigentlich", L"difficult",   L"Geschichte", L"people",
    L"weil",      L"then",       L"also",       L"really",    L"nicht",        L"Kinder",     L"house",
    L"Stadt",     L"think",      L"glaube",     L"years",     L"Jahre",        L"money",      L"Zeit",
    L"work,",     L"yes.",       L"so,",        L"gesagt.",   L"(laughs)",     L"well…",      L"hmm?",
};
// The word draw runs up to this count, so adding or removing a word changes the prose that a given
// seed produces.
constexpr int WORD_COUNT = sizeof(WORDS) / sizeof(WORDS[0]);

// Paragraph lengths of memos, and of texts unless the options say otherwise.
constexpr int MIN_PARAGRAPH = 150;
constexpr int MAX_PARAGRAPH = 450;

// Joins random words until `length` is reached, never cutting a word, so the result can run over
// by up to 10 characters, the longest word. `starts` is overwritten with the offset of each
// paragraph's first character, beginning with 0. A length of 0 gives an empty string and the
// single start 0.
std::wstring makeContent(std::mt19937& rng, int length, std::vector<int>& starts, int minParagraph = MIN_PARAGRAPH,
                         int maxParagraph = MAX_PARAGRAPH) {
    std::wstring content;
    starts.assign(1, 0);
    std::uniform_int_distribution<int> word(0, WORD_COUNT - 1);
    // The distribution requires its lower bound not to exceed the upper one; with a maximum below
    // the minimum, the minimum serves as both.
    std::uniform_int_distribution<int> paragraphLength(minParagraph, std::max(minParagraph, maxParagraph));
    int nextBreak = paragraphLength(rng);
    while (static_cast<int>(content.size()) < length) {
        if (!content.empty()) {
            // Breaks fall only between words, and the separator takes the place of the space. With
            // nextBreak at 150 and a word ending at size 153, the separator lands at index 153,
            // the new paragraph starts at 154, and the next break is 154 plus a fresh draw.
            if (static_cast<int>(content.size()) >= nextBreak) {
                content += L'\u2029';
                starts.push_back(static_cast<int>(content.size()));
                nextBreak = static_cast<int>(content.size()) + paragraphLength(rng);
            } else {
                content += L' ';
            }
        }
        content += WORDS[word(rng)];
    }
    return content;
}

}  // namespace

GeneratorOptions scaledOptions(int percent) {
    GeneratorOptions options;
    // Integer division rounds down, and the floor of 1 keeps a small percentage from emptying a
    // list: 1 percent gives 10 texts, 1,000 codings and 20 comments.
    const auto scale = [percent](int n) { return std::max(1, n * percent / 100); };
    options.texts = scale(options.texts);
    // Never fewer codes than top-level ones: at 1 percent the 500 codes would shrink to 5, but the
    // result is 20, all on the top level.
    options.codes = std::max(options.topLevelCodes, scale(options.codes));
    options.codings = scale(options.codings);
    options.comments = scale(options.comments);
    return options;
}

GeneratedProject generateProject(const GeneratorOptions& options) {
    // The standard fixes the numbers of this engine but not how the distributions turn them into
    // values, so another standard library may build a different project from the same seed.
    std::mt19937 rng(options.seed);
    GeneratedProject generated;
    generated.project = ProjectRegistry::create();
    ProjectRegistry::insert(generated.project);
    Project::setActiveProject(generated.project);
    const boost::shared_ptr<Project>& project = generated.project;

    // Texts.
    for (int i = 0; i < options.texts; ++i) {
        std::vector<int> starts;
        const std::wstring content = makeContent(rng, options.textLength, starts, options.minParagraphLength,
                                                 options.maxParagraphLength);
        auto text = DocumentRegistry::createText(L"Interview " + std::to_wstring(i + 1), content, starts,
                                                 NullMemo::getShPtr(), project);
        DocumentRegistry::insert(text, -1, project, false);
        generated.texts.push_back(text);
    }

    // Codes: the top level first, then each further code under a random code
    // that is not yet at the deepest level.
    std::vector<int> depth;
    // `depth` runs parallel to generated.codes: entry i is the level of code i. Codes past the top
    // level need topLevelCodes of at least 1 and maxDepth of at least 2, otherwise `open` has
    // nothing to draw from.
    for (int i = 0; i < options.codes; ++i) {
        boost::shared_ptr<Code> parent = project->getRootCode();
        int level = 1;
        if (i >= options.topLevelCodes) {
            std::vector<int> open;
            // A parent must be above the deepest level, as its child goes one further down: with
            // maxDepth 4, a code on level 3 can still take children, one on level 4 cannot.
            for (int j = 0; j < i; ++j)
                if (depth[static_cast<std::size_t>(j)] < options.maxDepth) open.push_back(j);
            const int chosen = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng)];
            parent = generated.codes[static_cast<std::size_t>(chosen)];
            level = depth[static_cast<std::size_t>(chosen)] + 1;
        }
        CodeRegistry::create(parent, L"Code " + std::to_wstring(i + 1), -1, false);
        // The code just created is fetched here, so no other code may be created between these two
        // calls.
        generated.codes.push_back(CodeRegistry::getRecent());
        depth.push_back(level);
    }

    // Codings: codes drawn with weights falling off as 1 / rank (a few codes
    // carry most codings), texts drawn uniformly, lengths mostly short with
    // a long tail; overlaps come from the density.
    std::vector<double> weights;
    // Rank is the order of creation, so the top-level codes weigh most. With 500 codes the weights
    // add up to about 6.79: the first code gets some 14.7 percent of the codings, the fifteenth
    // about 1 percent, or near 1,000 of 100,000.
    for (int i = 0; i < options.codes; ++i) weights.push_back(1.0 / (i + 1));
    std::discrete_distribution<int> codeChoice(weights.begin(), weights.end());
    // Needs at least one text, even when no codings or comments are asked for. The long text is
    // not in this range; it gets its passages by direct calls.
    std::uniform_int_distribution<int> textChoice(0, options.texts - 1);
    // The median length is e^3.5, about 33 characters, and the mean about 50, pulled up by the
    // long tail.
    std::lognormal_distribution<double> lengthChoice(3.5, 0.9);
    // A coding of a random code over a random stretch of the text.
    auto addCoding = [&](const boost::shared_ptr<Text>& text) {
        const int contentLength = text->getContentLength();
        // Draws below 1 become 1 and long ones stop at the text's length, which must itself be at
        // least 1. The start is then limited so that the passage ends inside the text: 33
        // characters in a text of 2,005 start at 1,972 at the latest.
        const int length = std::clamp(static_cast<int>(lengthChoice(rng)), 1, contentLength);
        const int start = std::uniform_int_distribution<int>(0, contentLength - length)(rng);
        auto coding = PassageRegistry::create(text, Range(start, length),
                                              generated.codes[static_cast<std::size_t>(codeChoice(rng))]);
        if (options.registerPassages) PassageRegistry::insert(coding, true);
        generated.codings.push_back(coding);
    };
    generated.codings.reserve(static_cast<std::size_t>(options.codings));
    for (int i = 0; i < options.codings; ++i) addCoding(generated.texts[static_cast<std::size_t>(textChoice(rng))]);

    // A comment with a memo over a random stretch of the text.
    auto addComment = [&](const boost::shared_ptr<Text>& text) {
        const int contentLength = text->getContentLength();
        const int length = std::clamp(static_cast<int>(lengthChoice(rng)), 1, contentLength);
        const int start = std::uniform_int_distribution<int>(0, contentLength - length)(rng);
        // The comment starts with the null memo because the real one is created with a pointer to
        // it, so the comment has to exist first.
        auto comment = PassageRegistry::create(text, Range(start, length), NullMemo::getShPtr());
        std::vector<int> starts;
        comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), makeContent(rng, 120, starts),
                                                      starts));
        // Registered only after the memo is set, so whoever is notified finds the comment
        // complete.
        if (options.registerPassages) PassageRegistry::insert(comment, true);
        generated.comments.push_back(comment);
    };
    for (int i = 0; i < options.comments; ++i) addComment(generated.texts[static_cast<std::size_t>(textChoice(rng))]);

    // Text memos and groups.
    for (int i = 0; i < options.textMemos && i < static_cast<int>(generated.texts.size()); ++i) {
        const auto& text = generated.texts[static_cast<std::size_t>(i)];
        std::vector<int> starts;
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(text), makeContent(rng, 200, starts), starts);
        DocumentRegistry::insert(memo, -1, project, false);
        text->setMemo(memo);
    }
    for (int g = 0; g < options.groups && !generated.texts.empty(); ++g) {
        auto group = GroupRegistry::create(L"Group " + std::to_wstring(g + 1), project, -1, false);
        for (int m = 0; m < options.groupMembers; ++m) {
            // Groups take up where the previous one ended: with 5 texts and 3 members, the first
            // group gets texts 0, 1, 2 and the second 3, 4, 0. With more members than texts, a
            // group is handed the same text again.
            const std::size_t at = static_cast<std::size_t>(g * options.groupMembers + m) % generated.texts.size();
            group->add(boost::weak_ptr<Groupable>(generated.texts[at]));
        }
        generated.groups.push_back(group);
    }

    // The long text with its codings.
    if (options.longTextLength > 0) {
        std::vector<int> starts;
        const std::wstring content = makeContent(rng, options.longTextLength, starts, options.minParagraphLength,
                                                 options.maxParagraphLength);
        auto text = DocumentRegistry::createText(L"Long interview", content, starts, NullMemo::getShPtr(), project);
        DocumentRegistry::insert(text, -1, project, false);
        // Added to the list only now, so the memos and groups above cannot pick the long text.
        generated.texts.push_back(text);
        for (int i = 0; i < options.longTextCodings && !generated.codes.empty(); ++i) addCoding(text);
        for (int i = 0; i < options.longTextComments; ++i) addComment(text);
    }
    return generated;
}

void discardProject(GeneratedProject& generated) {
    // The registries are cleared while the struct still holds the project; the assignment then
    // drops these references and leaves the caller an empty struct.
    ProjectRegistry::clearRegistries(generated.project);
    generated = GeneratedProject();
}

// Appends nothing when `from` is not below `to`; `to` must not exceed the text's length, as the
// index is unchecked.
void appendRtfCharacters(std::string& out, const std::wstring& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const wchar_t c = text[i];
        if (c == L'\\' || c == L'{' || c == L'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + std::to_string(static_cast<int>(c)) + "?";
        }
    }
}

}  // namespace vnbench
