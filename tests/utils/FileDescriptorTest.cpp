#include <gtest/gtest.h>

#include "Inits.h"
#include "PreferenceManager.h"
#include "utils/FileDescriptor.h"

namespace {

// The descriptions are read from the interface texts at the first look-up,
// so the English texts must be in place before any test asks for one.
const FileDescriptor& entry(DescriptorEnum type) {
    static const bool textsReady = [] {
        if (languagePrefs == nullptr) languagePrefs = new PreferenceManager("lang");
        languagePrefs->SetPreferences(Inits::buildEnglishCatalogue());
        return true;
    }();
    (void)textsReady;
    return FileDescriptor::getDescriptor(type);
}

}  // namespace

TEST(FileDescriptor, TableEntries) {
    struct Row {
        DescriptorEnum type;
        const char* extension;
        const char* description;
    } rows[] = {
        {FileDescriptor::VNQ2_PROJECT, ".vn", "varnolith 2 project"},
        {FileDescriptor::VNQ3_PROJECT, ".vnq3", "varnolith 3 project"},
        {FileDescriptor::QDC, ".qdc", "REFI-QDA Codebook"},
        {FileDescriptor::QDPX, ".qdpx", "REFI-QDA Project"},
        {FileDescriptor::RTF, ".rtf", "Rich Text Format"},
        {FileDescriptor::ZIP_RTF, ".zip", "Rich Text Format (*.rtf) as ZIP"},
        {FileDescriptor::DOCX, ".docx", "Word document"},
        {FileDescriptor::ZIP_DOCX, ".zip", "Word documents (*.docx) as ZIP"},
    };
    for (const auto& r : rows) {
        const FileDescriptor& d = entry(r.type);
        EXPECT_EQ(d.getEnum(), r.type);
        EXPECT_EQ(d.getExtension(), r.extension);
        EXPECT_EQ(d.getDescription(), r.description);
        EXPECT_EQ(&d, &entry(r.type));  // one shared object per type
    }
    // Unknown values and 0 give the current project format.
    for (int v : {0, 9, -1, 2}) EXPECT_EQ(&entry(static_cast<DescriptorEnum>(v)), &entry(FileDescriptor::VNQ3_PROJECT)) << v;

    // Descriptions are fixed at the first look-up.
    preferenceMap changed;
    changed["FILE_DESCRIPTION_RTF"] = "Other";
    languagePrefs->SetPreferences(changed);
    EXPECT_EQ(entry(FileDescriptor::RTF).getDescription(), "Rich Text Format");

    const FileDescriptor empty;
    EXPECT_EQ(empty.getExtension(), "");
    EXPECT_EQ(empty.getDescription(), "");
    EXPECT_EQ(static_cast<int>(empty.getEnum()), 0);
    FileDescriptor copy = entry(FileDescriptor::DOCX);
    EXPECT_EQ(copy.getDescription(), "Word document");
    EXPECT_EQ(copy.getEnum(), FileDescriptor::DOCX);
}

TEST(FileDescriptor, DialogStringsAndWildcards) {
    EXPECT_EQ(entry(FileDescriptor::VNQ2_PROJECT).getFileDialogString(), "varnolith 2 project (*.vn)|*.vn");
    EXPECT_EQ(entry(FileDescriptor::QDC).getFileDialogString(), "REFI-QDA Codebook (*.qdc)|*.qdc");
    EXPECT_EQ(FileDescriptor::buildWildcard({}), "");
    EXPECT_EQ(FileDescriptor::buildWildcard({entry(FileDescriptor::QDC)}), "REFI-QDA Codebook (*.qdc)|*.qdc");
    EXPECT_EQ(FileDescriptor::buildWildcard({entry(FileDescriptor::QDPX), entry(FileDescriptor::QDC)}),
              "REFI-QDA Project (*.qdpx)|*.qdpx|REFI-QDA Codebook (*.qdc)|*.qdc");

    // Text after a NUL character is left out.
    wxString description("Text");
    description += wxUniChar(0);
    description += "hidden";
    const FileDescriptor withNul(description, ".txt", FileDescriptor::RTF);
    EXPECT_EQ(withNul.getFileDialogString(), "Text (*.txt)|*.txt");
}

TEST(FileDescriptor, ComparesByExtensionOnly) {
    const FileDescriptor& zipRtf = entry(FileDescriptor::ZIP_RTF);
    const FileDescriptor& zipDocx = entry(FileDescriptor::ZIP_DOCX);
    EXPECT_TRUE(zipRtf == zipDocx);
    EXPECT_FALSE(zipRtf != zipDocx);
    EXPECT_FALSE(zipRtf < zipDocx);
    EXPECT_FALSE(zipDocx < zipRtf);
    EXPECT_TRUE(zipRtf <= zipDocx && zipRtf >= zipDocx);

    EXPECT_TRUE(entry(FileDescriptor::DOCX) < entry(FileDescriptor::QDC));
    EXPECT_TRUE(entry(FileDescriptor::QDC) > entry(FileDescriptor::DOCX));
    const FileDescriptor empty;
    for (int v = 1; v <= 8; ++v) EXPECT_TRUE(empty < entry(static_cast<DescriptorEnum>(v))) << v;
    // Case matters: ".ZIP" sorts before ".zip".
    EXPECT_TRUE(FileDescriptor("x", ".ZIP", FileDescriptor::ZIP_RTF) < zipRtf);
}
