#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

#include "Fonts.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/";

void toXsmall(Fonts& fonts) {
    fonts.notifyElementStyleChange(ElementStyleEvent(ElementStyle::xsmall, ElementStyleSource::PREFERENCE));
}

// A registry built from the given configuration text; returns what it printed.
std::string build(std::unique_ptr<Fonts>& fonts, const std::string& json) {
    vntest::TempDir dir;
    vntest::writeFileBytes(dir.file("fontconfig.json"), json);
    testing::internal::CaptureStdout();
    fonts = std::make_unique<Fonts>(wxString(dir.file("fontconfig.json").string()));
    return testing::internal::GetCapturedStdout();
}

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "fonts");
        frame->Show();
    }
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(FontsTest, BuiltInDefinitionsWithoutConfiguration) {
    testing::internal::CaptureStdout();
    Fonts fonts("/no/such/dir/fontconfig.json");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    struct Case {
        FontName name;
        int normal, xsmall, weight;
        wxFontFamily family;
    };
    const Case cases[] = {
        {MAIN_FONT, 12, 10, 700, wxFONTFAMILY_SWISS},       {STATUS_FONT, 8, 7, 400, wxFONTFAMILY_SWISS},
        {EDITOR_MONO_FONT, 9, 9, 400, wxFONTFAMILY_TELETYPE}, {EDITOR_PARAGRAPH_FONT, 9, 9, 300, wxFONTFAMILY_SWISS},
        {VARNOLITH, 22, 22, 700, wxFONTFAMILY_SWISS},       {TABLE_CELL_FONT, 10, 9, 400, wxFONTFAMILY_SWISS},
        {WIDGET_FONT_DETAILS, 9, 8, 400, wxFONTFAMILY_SWISS}, {TEXT_FONT_UNDERLINE, 11, 11, 400, wxFONTFAMILY_SWISS},
    };
    for (const auto& c : cases) {
        const wxFont* font = fonts.lookup(c.name);
        ASSERT_NE(font, nullptr) << c.name;
        EXPECT_TRUE(font->IsOk());
        EXPECT_EQ(font->GetPointSize(), c.normal) << c.name;
        EXPECT_EQ(font->GetNumericWeight(), c.weight) << c.name;
        EXPECT_EQ(fonts.getFontBase(c.name).getBaseSize().get(ElementStyle::small), c.normal) << c.name;
        EXPECT_EQ(fonts.getFontBase(c.name).getBaseSize().get(ElementStyle::xsmall), c.xsmall) << c.name;
        EXPECT_EQ(fonts.getFontBase(c.name).getBaseSize().isStyled(), c.normal != c.xsmall) << c.name;
    }
    EXPECT_TRUE(fonts.lookup(EDITOR_MONO_FONT)->IsFixedWidth());
    EXPECT_TRUE(fonts.lookup(TEXT_FONT_UNDERLINE)->GetUnderlined());
    EXPECT_FALSE(fonts.lookup(TEXT_FONT_NORMAL)->GetUnderlined());
    for (int role = 1; role <= 24; ++role) EXPECT_NE(fonts.lookup(FontName(role)), nullptr) << role;
    EXPECT_EQ(Fonts::contextOf(TABLE_CELL_FONT), "");
    EXPECT_EQ(Fonts::contextOf(STATUS_FONT), "STATUS_FONT");
}

TEST_F(FontsTest, ElementStyleChangeResizesInPlaceAndResetsRecordedWindows) {
    Fonts fonts("/no/such/fontconfig.json");
    wxFont* main = fonts.lookup(MAIN_FONT);
    auto* styled = new wxPanel(frame);
    auto* plain = new wxPanel(frame);
    fonts.addWindow(styled, MAIN_FONT);
    fonts.addWindow(plain, TEXT_FONT_NORMAL);
    EXPECT_EQ(styled->GetFont().GetPointSize(), 12);
    EXPECT_EQ(plain->GetFont().GetPointSize(), 11);
    // Changed behind the registry's back, so that a reset shows.
    styled->SetFont(styled->GetFont().Scaled(2));
    plain->SetFont(plain->GetFont().Scaled(2));

    toXsmall(fonts);
    EXPECT_EQ(fonts.lookup(MAIN_FONT), main);
    EXPECT_EQ(main->GetPointSize(), 10);
    EXPECT_EQ(fonts.lookup(STATUS_FONT)->GetPointSize(), 7);
    EXPECT_EQ(styled->GetFont().GetPointSize(), 10);
    EXPECT_EQ(plain->GetFont().GetPointSize(), 22);  // not recorded

    // A window moved to an unstyled role and a removed window are left alone.
    fonts.addWindow(styled, TEXT_FONT_NORMAL);
    auto* removed = new wxPanel(frame);
    fonts.addWindow(removed, WIDGET_FONT);
    fonts.removeWindow(removed);
    fonts.notifyElementStyleChange(ElementStyleEvent(ElementStyle::normal, ElementStyleSource::BREAKPOINT));
    EXPECT_EQ(main->GetPointSize(), 12);
    EXPECT_EQ(styled->GetFont().GetPointSize(), 11);
    EXPECT_EQ(removed->GetFont().GetPointSize(), 10);
}

TEST_F(FontsTest, ConfigurationFileOverridesRoles) {
    std::unique_ptr<Fonts> fonts;
    testing::internal::CaptureStdout();
    fonts = std::make_unique<Fonts>(wxString(vntest::testData("fontconfig.json").string()));
    const std::string out = testing::internal::GetCapturedStdout();

    // Font files: an existing one is added, a missing one only tried.
    EXPECT_NE(out.find("try to read " + DEJAVU + "DejaVuSans.ttf\nFont added " + DEJAVU + "DejaVuSans.ttf: 1\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("try to read " + DEJAVU + "no-such-font.ttf\nFont: "), std::string::npos) << out;
    EXPECT_NE(out.find("Font: DejaVu Sans\n"), std::string::npos);

    // Size: at once and in every element style; the role is no longer styled.
    Fonts& f = *fonts;
    EXPECT_EQ(f.lookup(STATUS_FONT)->GetPointSize(), 9);
    EXPECT_FALSE(f.getFontBase(STATUS_FONT).getBaseSize().isStyled());
    auto* status = new wxPanel(frame);
    f.addWindow(status, STATUS_FONT);
    status->SetFont(status->GetFont().Scaled(2));

    // Face and style, then a second entry adding to the first.
    const wxFont* bold = f.lookup(TEXT_FONT_BOLD);
    EXPECT_EQ(bold->GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(bold->GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(bold->GetNumericWeight(), 800);
    EXPECT_EQ(bold->GetPointSize(), 11);
    EXPECT_EQ(f.getFontBase(TEXT_FONT_BOLD).getBaseFont().GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(f.getFontBase(TEXT_FONT_BOLD).getBaseFont().GetNumericWeight(), 800);

    // Weight alone keeps the sizes; unknown words give 700 and normal style.
    EXPECT_EQ(f.lookup(MAIN_FONT)->GetNumericWeight(), 300);
    EXPECT_EQ(f.lookup(MAIN_FONT)->GetPointSize(), 12);
    EXPECT_EQ(f.lookup(ENTITY_FONT)->GetNumericWeight(), 700);
    EXPECT_EQ(f.lookup(ENTITY_FONT)->GetStyle(), wxFONTSTYLE_NORMAL);

    // An unknown face is reported, applied and leaves a usable font.
    EXPECT_NE(out.find("Unknown font: No Such Face Xyz\n"), std::string::npos) << out;
    EXPECT_TRUE(f.lookup(BUTTON_FONT)->IsOk());
    EXPECT_EQ(f.lookup(BUTTON_FONT)->GetFaceName(), "No Such Face Xyz");
    EXPECT_EQ(f.lookup(BUTTON_FONT)->GetPointSize(), 11);
    EXPECT_TRUE(f.getFontBase(BUTTON_FONT).getBaseFont().IsOk());

    // Values of the wrong type: a size that is no number is reported and
    // left out, a weight that is no string counts as absent.
    EXPECT_NE(out.find("Invalid font size for CAPTION_FONT\n"), std::string::npos) << out;
    EXPECT_EQ(f.lookup(CAPTION_FONT)->GetPointSize(), 10);
    EXPECT_TRUE(f.getFontBase(CAPTION_FONT).getBaseSize().isStyled());
    EXPECT_EQ(f.lookup(CAPTION_FONT)->GetNumericWeight(), 400);

    // Contexts that name no role (role 19 has none) and entries without one.
    EXPECT_EQ(f.lookup(TABLE_CELL_FONT)->GetPointSize(), 10);
    EXPECT_EQ(f.lookup(WIDGET_FONT)->GetPointSize(), 11);
    EXPECT_EQ(f.lookup(WIDGET_FONT)->GetNumericWeight(), 400);

    toXsmall(f);
    EXPECT_EQ(f.lookup(STATUS_FONT)->GetPointSize(), 9);
    EXPECT_EQ(status->GetFont().GetPointSize(), 18);  // not recorded: role no longer styled
    EXPECT_EQ(f.lookup(MAIN_FONT)->GetPointSize(), 10);
    EXPECT_EQ(f.lookup(MAIN_FONT)->GetNumericWeight(), 300);
}

TEST_F(FontsTest, WeightOnlyKeepsTheStyledSizes) {
    std::unique_ptr<Fonts> fonts;
    build(fonts, R"({"Fontattributes": [{"Context": "STATUS_FONT", "Weight": "bold"}]})");
    EXPECT_EQ(fonts->lookup(STATUS_FONT)->GetNumericWeight(), 700);
    EXPECT_EQ(fonts->lookup(STATUS_FONT)->GetPointSize(), 8);
    toXsmall(*fonts);
    EXPECT_EQ(fonts->lookup(STATUS_FONT)->GetPointSize(), 7);
    EXPECT_EQ(fonts->lookup(STATUS_FONT)->GetNumericWeight(), 700);
}

TEST_F(FontsTest, MalformedFileIsReportedAndBuiltInsApply) {
    std::unique_ptr<Fonts> fonts;
    const std::string out = build(fonts, "{\"Fonts\": [{\"File\": \"" + DEJAVU + "DejaVuSans.ttf\"}],\n  \"Fontattributes\": [}");
    EXPECT_EQ(out.find("try to read"), std::string::npos) << out;
    // "%d %d\t%s\n": line, column and message of the parser.
    EXPECT_EQ(out.rfind("2 ", 0), 0u) << out;
    EXPECT_NE(out.find('\t'), std::string::npos) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(fonts->lookup(STATUS_FONT)->GetPointSize(), 8);

    // Members of the wrong kind contribute nothing.
    const std::string quiet = build(fonts, R"({"Fonts": {"File": "x.ttf"}, "Fontattributes": {"Context": "STATUS_FONT", "Size": 20}})");
    EXPECT_EQ(quiet.find("try to read"), std::string::npos);
    EXPECT_EQ(fonts->lookup(STATUS_FONT)->GetPointSize(), 8);
}

// A font file entry that names a folder is reported and skipped: handed on,
// the whole tree below it would be scanned for fonts (the fuzzed file names
// /usr/share/ and ran into the time limit).
TEST_F(FontsTest, FolderAsFontFileIsRefused) {
    vntest::TempDir dir;
    const std::string folder = dir.path().string();
    std::unique_ptr<Fonts> fonts;
    const std::string out = build(fonts, "{\"Fonts\": [{\"File\": \"" + folder + "\"}]}");
    EXPECT_NE(out.find("try to read " + folder + "\nNot a font file: " + folder + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Font added"), std::string::npos) << out;

    testing::internal::CaptureStdout();
    fonts = std::make_unique<Fonts>(wxString(vntest::testData("fuzz/fonts/folder-as-font-file.json").string()));
    const std::string fuzzed = testing::internal::GetCapturedStdout();
    EXPECT_NE(fuzzed.find("Not a font file: /usr/share/\n"), std::string::npos) << fuzzed;
    EXPECT_EQ(fuzzed.find("Font added"), std::string::npos) << fuzzed;
    for (int role = MAIN_FONT; role <= WIDGET_FONT_DETAILS; ++role) {
        const wxFont* font = fonts->lookup(static_cast<FontName>(role));
        ASSERT_NE(font, nullptr) << role;
        EXPECT_TRUE(font->IsOk()) << role;
        EXPECT_GT(font->GetPointSize(), 0) << role;
    }
}

TEST_F(FontsTest, PrivateFontFileAddsItsFace) {
    // An installed font under another family name, so that it is new here.
    vntest::TempDir dir;
    std::string bytes = vntest::readFileBytes(DEJAVU + "DejaVuSansMono.ttf");
    auto rename = [&bytes](const std::u16string& from, const std::u16string& to) {
        std::string a, b;
        for (char16_t c : from) a += {char(c >> 8), char(c & 0xff)};
        for (char16_t c : to) b += {char(c >> 8), char(c & 0xff)};
        for (std::size_t at = bytes.find(a); at != std::string::npos; at = bytes.find(a, at)) bytes.replace(at, a.size(), b);
    };
    rename(u"DejaVu Sans Mono", u"Vntest Sans Mono");
    for (std::size_t at = bytes.find("DejaVu Sans Mono"); at != std::string::npos; at = bytes.find("DejaVu Sans Mono", at))
        bytes.replace(at, 16, "Vntest Sans Mono");
    const auto fontFile = dir.file("renamed.ttf");
    vntest::writeFileBytes(fontFile, bytes);

    std::unique_ptr<Fonts> fonts;
    // The faces of a later file become known as well as those of the first.
    const std::string out = build(fonts, "{\"Fonts\": [{\"File\": \"" + DEJAVU + "DejaVuSans.ttf\"}, {\"File\": \"" + fontFile.string() +
                                             "\"}], \"Fontattributes\": [{\"Context\": \"EDITOR_MONO_FONT\", "
                                             "\"Font\": \"Vntest Sans Mono\", \"Size\": 13}]}");
    EXPECT_NE(out.find("Font added " + fontFile.string() + ": 1\nNEW FONT FOUND Vntest Sans Mono\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Font: Vntest Sans Mono\n"), std::string::npos);
    EXPECT_EQ(out.find("Unknown font"), std::string::npos) << out;
    EXPECT_EQ(fonts->lookup(EDITOR_MONO_FONT)->GetFaceName(), "Vntest Sans Mono");
    EXPECT_EQ(fonts->lookup(EDITOR_MONO_FONT)->GetPointSize(), 13);
}

TEST_F(FontsTest, ProcessWideRegistry) {
    Fonts::initFonts();
    wxFont* status = Fonts::getFont(STATUS_FONT);
    EXPECT_EQ(status, Fonts::getInstance()->lookup(STATUS_FONT));
    EXPECT_TRUE(status->IsOk());
    EXPECT_TRUE(Fonts::getInstance()->isAutoUpdateEnabled());
}
