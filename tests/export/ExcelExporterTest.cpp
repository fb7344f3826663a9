// The XLSX layer and the statistics workbooks, read back by an outside
// reader (openpyxl) and converted by the office program.
#include <gtest/gtest.h>

#include <wx/log.h>

#include <memory>
#include <sstream>
#include <vector>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "data/GroupRegistry.h"
#include "export/ExcelExporter.h"
#include "statistics/TableData.h"
#include "statistics/TableDataFactory.h"

namespace {

// Checks the workbooks that the XLSX classes write by saving them to the fixture's directory and
// searching a text dump for expected lines. The first tests drive LibXlsxFacade, CellFormatBuilder
// and ExcelSheetWriter directly on a libxlsxwriter workbook; the later ones run ExcelExporter on a
// project. Most of these checks follow one path: doExport writes the file, readBack dumps it,
// sheetOf cuts out one sheet and contains() looks for a fragment. Since the fragments are plain
// substrings, closing quotes and trailing spaces in them decide how exact a match is.
bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Collects the log lines written while it lives.
class LogCapture : public wxLog {
public:
    // SetActiveTarget hands back the target it replaces; keeping it lets the destructor put it
    // back, so later tests log as before.
    LogCapture() : previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous); }
    // Declared ahead of previous and therefore constructed first: the string exists before the
    // initializer above makes this object the log target.
    std::string text;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override {
        text += Converter::wxstr2str(message) + "\n";
    }

private:
    wxLog* previous;
};

// A sheet writer that only adds its sheet.
class PlainSheet : public ExcelSheetWriter {
public:
    using ExcelSheetWriter::ExcelSheetWriter;
    // The base class needs an override; tests use this type to reach the inherited sheet and
    // format helpers without any content being written.
    void write() override {}
};

}  // namespace

class ExcelExporterTest : public vntest::ExportFixture {
protected:
    // Looks expected labels up by preference key, so the checks do not depend on the wording of
    // the interface texts.
    std::string ui(const char* key) { return Converter::wxstr2str(languagePrefs->GetPref(key)); }

    // The reader's view of a workbook, one fact a line (see xlsx_check.py).
    std::string readBack(const boost::filesystem::path& file) {
        std::string output;
        const int status = vntest::runCommand(
            "/usr/bin/python3 " VN_SOURCE_DIR "/tests/export/xlsx_check.py '" + file.string() + "' 2>&1", output);
        // A failed reader does not stop the test here; its error text, merged in through 2>&1, is
        // printed and also returned.
        EXPECT_EQ(status, 0) << output;
        return output;
    }

    // The lines of one sheet of the dump.
    static std::string sheetOf(const std::string& dump, const std::string& name) {
        // The line feed after the name keeps a sheet called "Codes" from matching "Codes2".
        const size_t start = dump.find("sheet " + name + "\n");
        if (start == std::string::npos) return "<no sheet " + name + ">";
        const size_t end = dump.find("\nsheet ", start + 1);
        // Keeps the line feed that ends the last line of the sheet. In "sheet A\nfreeze
        // None\nsheet B\n" the next sheet is found at 19, so 20 characters are returned.
        return dump.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    }

    // Calculates a table ready for export. The caller owns it and must keep it alive while an
    // exporter works, because exporters are given only the raw pointer.
    std::unique_ptr<TableData> table(Calculation calculation, const std::list<boost::shared_ptr<Code>>& codes,
                                     const std::list<boost::shared_ptr<Text>>& texts,
                                     const std::list<boost::shared_ptr<Group>>& groups = {}) {
        std::unique_ptr<TableData> data(TableDataFactory::create(calculation));
        TableFilterData filter;
        filter.setCodes(codes);
        filter.setTexts(texts);
        filter.setGroups(groups);
        data->calculateCells(filter);
        return data;
    }

    // Two texts, codes A (with child A1) and B.
    void buildProject() {
        a = code(L"A");
        a1 = code(L"A1", a);
        b = code(L"B");
        t1 = text(L"First", {L"one two three four"});
        t2 = text(L"Second", {L"five six seven"});
        // Codings are start and length: A marks "one" and "six", A1 marks "two", B marks "five".
        // That gives each text two codings and the project four, the sums the layout test expects.
        coding(t1, 0, 3, a);
        coding(t1, 4, 3, a1);
        coding(t2, 0, 4, b);
        coding(t2, 5, 3, a);
    }

    // Null until buildProject() has run; tests that don't call it create their own codes and
    // texts.
    boost::shared_ptr<Code> a, a1, b;
    boost::shared_ptr<Text> t1, t2;
};

TEST_F(ExcelExporterTest, FacadeRaisesLibraryErrors) {
    lxw_workbook* book = workbook_new(dir.file("f.xlsx").string().c_str());
    ASSERT_TRUE(book);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    try {
        // A cell holds at most 32767 characters, so 40000 make the library return an error, which
        // the facade turns into an exception carrying the same code.
        LibXlsxFacade::writeString(sheet, 0, 0, std::string(40000, 'x'), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const LibXlsxException& e) {
        EXPECT_EQ(e.error, LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
    }
    // Rows count from zero, so LXW_ROW_MAX is the first row past the end.
    EXPECT_THROW(LibXlsxFacade::writeNumber(sheet, LXW_ROW_MAX, 0, 1.0, nullptr), LibXlsxException);
    // Pixels become points at 0.75 each: 25 gives 18.75. The 25.9 below gives the same height, so
    // the fraction of a pixel is dropped.
    LibXlsxFacade::setRowPxl(sheet, 0, 25.0, nullptr);
    LibXlsxFacade::setRowPxl(sheet, 1, 25.9, nullptr);
    PlainSheet header(book, "Header");
    // In pixels, the three heights read back are 222, 360 and 444. Doubling the second argument
    // from 30 to 60 doubles 222 to 444, and that minimum wins even over the 360 at which the
    // "Capped" sheet stops.
    header.adjustHeaderRowDimensions(10, 30);
    PlainSheet capped(book, "Capped");
    capped.adjustHeaderRowDimensions(60, 30);
    PlainSheet floor(book, "Floor");
    floor.adjustHeaderRowDimensions(60, 60);
    // The library writes the file when the workbook is closed, so reading it back has to wait
    // until here.
    LibXlsxFacade::closeWorkbook(book);

    const std::string dump = readBack(dir.file("f.xlsx"));
    EXPECT_TRUE(contains(dump, "height 1 18.75\nheight 2 18.75\n")) << dump;
    EXPECT_TRUE(contains(sheetOf(dump, "Header"), "height 1 166.5")) << dump;
    EXPECT_TRUE(contains(sheetOf(dump, "Capped"), "height 1 270")) << dump;
    EXPECT_TRUE(contains(sheetOf(dump, "Floor"), "height 1 333")) << dump;
}

TEST_F(ExcelExporterTest, FormatsAndCodeCells) {
    lxw_workbook* book = workbook_new(dir.file("f.xlsx").string().c_str());
    lxw_format* plain = CellFormatBuilder().build(book);
    EXPECT_STREQ(plain->font_name, "Liberation Sans");
    EXPECT_EQ(plain->indent, 0);
    EXPECT_EQ(plain->bold, 0);
    EXPECT_EQ(plain->rotation, 0);
    EXPECT_EQ(plain->bg_color, static_cast<lxw_color_t>(LXW_COLOR_UNSET));
    EXPECT_STREQ(plain->num_format, "");
    // Two builds with equal settings still yield separate formats; nothing is shared between them.
    EXPECT_NE(CellFormatBuilder().build(book), plain);

    auto black = code(L"Black");
    black->setColour(wxColour(0, 0, 0));
    auto blue = code(L"Blue", black);
    blue->setColour(wxColour(4, 75, 155));
    PlainSheet sheet(book, "Codes");
    // For the library a colour of 0 means "not set", so black needs the value 0x1000000 to be
    // painted at all.
    EXPECT_EQ(sheet.getCodeColorFormat(black.get())->bg_color, static_cast<lxw_color_t>(0x1000000));
    // Red, green and blue take one byte each: 4, 75 and 155 are 04, 4B and 9B.
    EXPECT_EQ(sheet.getCodeColorFormat(blue.get())->bg_color, static_cast<lxw_color_t>(0x044B9B));
    lxw_format* name = sheet.getCodeFormat(blue.get());
    // Blue is a child of Black, one level below the root, and each level adds one step of
    // indentation.
    EXPECT_EQ(name->indent, 2);
    EXPECT_EQ(name->font_color, static_cast<lxw_color_t>(0xFFFFFF));
    EXPECT_EQ(name->bottom_color, static_cast<lxw_color_t>(0x474747));
    // The formats belong to the workbook and are freed with it, so their fields are checked before
    // closing.
    LibXlsxFacade::closeWorkbook(book);
}

TEST_F(ExcelExporterTest, RefusedSheetNamesFallBackToDefaults) {
    lxw_workbook* book = workbook_new(dir.file("names.xlsx").string().c_str());
    // Has to be in place before the sheets are made, because the warnings are logged while they
    // are constructed.
    LogCapture log;
    // 31 characters is the longest sheet name Excel accepts. The other three are refused for
    // length, for the slash and for repeating a name in use.
    const std::string name31(31, 'n');
    PlainSheet ok(book, name31);
    PlainSheet tooLong(book, std::string(32, 'l'));
    PlainSheet slash(book, "a/b");
    PlainSheet twice(book, name31);
    LibXlsxFacade::closeWorkbook(book);
    for (const std::string& refused : std::vector<std::string>{std::string(32, 'l'), std::string("a/b"), name31})
        EXPECT_TRUE(contains(log.text, "WARN: ExcelSheetWriter: Invalid sheet title ('" + refused +
                                           "'). Falling back to default name."))
            << log.text;
    const std::string dump = readBack(dir.file("names.xlsx"));
    // The default names follow the position in the workbook: the accepted sheet is the first, so
    // the refused ones become Sheet2 to Sheet4. One string checks their order as well.
    EXPECT_TRUE(contains(dump, "sheet " + name31 + "\nfreeze None\nsheet Sheet2\nfreeze None\nsheet Sheet3\nfreeze "
                                                   "None\nsheet Sheet4\n"))
        << dump;
}

TEST_F(ExcelExporterTest, DistributionWorkbookLayout) {
    buildProject();
    // The distribution needs no table from the caller, so null is fine here, unlike for the
    // current view.
    ExcelExporter exporter(project, nullptr);
    exporter.doExport(dir.file("dist.xlsx").string(), ExcelExportType::DISTRIBUTION);
    EXPECT_TRUE(exporter.getErrors().empty());
    EXPECT_TRUE(exporter.getWarnings().empty());
    const std::string dump = readBack(dir.file("dist.xlsx"));
    const std::string basic = sheetOf(dump, ui("EXCEL_DIST_SHEET"));
    // The backslashes are doubled because the dump shows a line break inside a cell as the two
    // characters \n, which keeps one fact on one line.
    const std::string param = ui("CALCULATION_FREQUENCY_ABSOLUTE") + "\\n\\n" + ui("CALCULATION_AGGREGATION_OFF") +
                              "\\n(" + ui("CALCULATION_AGGREGATION_OFF_DETAILS") + ")";
    // The space after a number stops "1 " from matching 10 or 1.5, and the closing quote tells 'A'
    // from 'A1'.
    for (const std::string& line : std::vector<std::string>{
             "freeze C2", "merge A1:B1", "cell A1 '" + param + "'", "cell C1 ' First' fmt=General fill=- rot=90",
             "cell D1 ' Second'", "cell B2 'A'", "cell B3 'A1'", "cell B4 'B'",
             // Each code counts only its own codings; sums in F.
             "cell C2 1 ", "cell D2 1 ", "cell F2 2 ", "cell C3 1 ", "cell D3 '-'", "cell F3 1 ", "cell C4 '-'",
             "cell D4 1 ", "cell F1 ' " + ui("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_ROW") + "'",
             "cell B6 '" + ui("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL") + "'", "cell C6 2 ", "cell D6 2 ",
             "cell F6 4 ", "width A 0.855", "height 2 18.75"})
        EXPECT_TRUE(contains(basic, line)) << line << "\n" << basic;
    // Column E and row 5 are the empty gap between the counts and their sums in column F and row
    // 6.
    EXPECT_FALSE(contains(basic, "cell E")) << basic;
    EXPECT_FALSE(contains(basic, "cell A5") || contains(basic, "cell B5") || contains(basic, "cell C5")) << basic;
    // A1 is one step further in.
    lxw_workbook* book = workbook_new(dir.file("x.xlsx").string().c_str());
    PlainSheet probe(book, "x");
    EXPECT_EQ(probe.getCodeFormat(a1.get())->indent, probe.getCodeFormat(a.get())->indent + 1);
    LibXlsxFacade::closeWorkbook(book);

    const std::string passages = sheetOf(dump, ui("EXCEL_CODING_SHEET"));
    EXPECT_TRUE(contains(passages, "cell A1 '" + ui("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL_SHORT") + ":\\n" +
                                       param + "'"))
        << passages;
    // The quote stays open on purpose: only the beginning of the cell is compared.
    EXPECT_TRUE(contains(passages, "cell C2 'one")) << passages;
    EXPECT_TRUE(contains(passages, "cell F1 ' " + ui("CODE_COMMENT") + "'")) << passages;
    EXPECT_TRUE(contains(passages, "cell B6 '" + ui("TEXTCOMMENT_LABEL") + "'")) << passages;
    EXPECT_TRUE(contains(passages, "height 6 37.5")) << passages;

    // The office program opens it.
    std::string output;
    // Without an output directory the CSV lands in the current one, hence the cd. The office
    // program's own messages are thrown away so that output holds just the CSV, and cat runs only
    // after a successful conversion.
    EXPECT_EQ(vntest::runCommand("cd '" + dir.path().string() + "' && timeout 110 soffice -env:UserInstallation=file://" +
                                     dir.path().string() + "/office-profile --headless --convert-to csv dist.xlsx "
                                                           ">/dev/null 2>&1 && cat dist.csv",
                                 output),
              0);
    // Row of code A: empty column A, the title, one coding per text, the empty gap column and the
    // sum 2.
    EXPECT_TRUE(contains(output, ",A,1,1,,2")) << output;
}

TEST_F(ExcelExporterTest, CurrentViewCellKinds) {
    buildProject();
    // B now also marks "three" and "four", so it has codings in both texts and a nonzero share in
    // the first.
    coding(t1, 8, 5, b);
    coding(t1, 14, 4, b);
    // Percentages per text: stored per cent, written as fractions.
    auto percent = table(Calculation::PERCENTAGES_PER_TEXT, {a, a1, b}, {t1, t2});
    // The table keeps codes as columns and texts as rows, while the sheet turns this round: B, the
    // third code, is row 4 and First is column C.
    const int column = percent->getItemsToCol().at(b->getId());
    const int row = percent->getItemsToRow().at(t1->getId());
    const BaseTypeDataEntry* entry = percent->find(column, row);
    ASSERT_TRUE(entry);
    ExcelExporter percentExport(project, percent.get());
    percentExport.doExport(dir.file("p.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    EXPECT_TRUE(percentExport.getErrors().empty());
    const std::string p = sheetOf(readBack(dir.file("p.xlsx")), ui("EXCEL_CURRENT_VIEW_SHEET_NUMBER"));
    std::ostringstream expected;
    // The expected number comes from the table entry itself, so this checks the division by 100
    // and the cell format, not the calculation.
    expected << "cell C4 " << entry->doubleValue / 100 << " fmt=0.00%";
    EXPECT_TRUE(contains(p, expected.str())) << expected.str() << "\n" << p;

    auto occurrence = table(Calculation::OCCURRENCE_PER_TEXT, {a, b}, {t1, t2});
    ExcelExporter occurrenceExport(project, occurrence.get());
    occurrenceExport.doExport(dir.file("o.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    const std::string o = sheetOf(readBack(dir.file("o.xlsx")), ui("EXCEL_CURRENT_VIEW_SHEET_NUMBER"));
    EXPECT_TRUE(contains(o, "cell C2 '" + ui("YES") + "'")) << o;
    // The sum counts texts with a "yes": A occurs in both.
    EXPECT_TRUE(contains(o, "cell F2 2 ")) << o;

    // Intersections: two header rows, code titles rotated on grey, colour
    // stripes below; code rows from row 3; memos beside the passages.
    memo(a, {L"memo of A"});
    // Characters 1 to 4 overlap A's passage "one" (0 to 2), which gives A and A1 an intersection
    // to show.
    coding(t1, 1, 4, a1);
    auto cross = table(Calculation::INTERSECTIONS, {a, a1}, {t1, t2});
    ExcelExporter crossExport(project, cross.get());
    crossExport.doExport(dir.file("i.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    // The message is evaluated only when the check fails, and then the set has a first element to
    // read.
    EXPECT_TRUE(crossExport.getErrors().empty()) << *crossExport.getErrors().begin();
    const std::string dump = readBack(dir.file("i.xlsx"));
    const std::string i = sheetOf(dump, ui("EXCEL_CURRENT_VIEW_SHEET_NUMBER"));
    for (const std::string& line : std::vector<std::string>{"freeze C3", "merge A1:B2", "cell C1 ' A' fmt=General fill=FF5F5E5F rot=90",
                                   "cell D1 ' A1'", "cell B3 'A'", "cell B4 'A1'", "height 2 5"})
        EXPECT_TRUE(contains(i, line)) << line << "\n" << i;
    const std::string texts = sheetOf(dump, ui("EXCEL_CURRENT_VIEW_SHEET_TEXT"));
    EXPECT_TRUE(contains(texts, "cell F3 'memo of A'")) << texts;
    EXPECT_FALSE(contains(texts, "cell B6")) << texts;
}

// Both texts are rows of their own and members of a group row: the sums and
// the percentages per code written count each passage once.
TEST_F(ExcelExporterTest, PercentagesPerCodeOfTextsAndTheirGroup) {
    // The table takes A and B but not A1, which leaves three passages in all: two of A and one of
    // B.
    buildProject();
    auto group = GroupRegistry::create(L"Both", project, -1, false);
    group->add(boost::shared_ptr<Groupable>(t1));
    group->add(boost::shared_ptr<Groupable>(t2));
    // Counting the group's passages on top of the texts' own would double the total of A to 4 and
    // turn its 0.5 into 0.25. The sum row divides by the three passages: 1/3, 2/3 and 3/3.
    auto percent = table(Calculation::PERCENTAGES_PER_CODE, {a, b}, {t1, t2}, {group});
    ExcelExporter exporter(project, percent.get());
    exporter.doExport(dir.file("g.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    EXPECT_TRUE(exporter.getErrors().empty());
    const std::string sheet = sheetOf(readBack(dir.file("g.xlsx")), ui("EXCEL_CURRENT_VIEW_SHEET_NUMBER"));
    // Code A: one passage in each text, both in the group; code B: one in
    // the second text. Columns C to E: First, Second, Both; the sums in row 5.
    for (const std::string& line :
         std::vector<std::string>{"cell C2 0.5 fmt=0.00%", "cell D2 0.5 fmt=0.00%", "cell E2 1 fmt=0.00%",
                                  "cell D3 1 fmt=0.00%", "cell E3 1 fmt=0.00%", "cell C5 0.333", "cell D5 0.666",
                                  "cell E5 1 fmt=0.00%"})
        EXPECT_TRUE(contains(sheet, line)) << line << "\n" << sheet;
}

TEST_F(ExcelExporterTest, MissingParentsGetPlaceholderRowsAndPaths) {
    buildProject();
    auto a2 = code(L"A2", a);
    coding(t2, 0, 3, a2);
    // A is left out although A1 and A2 are its children, so the sheet needs something to stand for
    // the parent.
    auto data = table(Calculation::ABSOLUTE_FREQUENCIES, {a1, a2, b}, {t1, t2});
    ExcelExporter exporter(project, data.get());
    exporter.doExport(dir.file("ph.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    const std::string sheet = sheetOf(readBack(dir.file("ph.xlsx")), ui("EXCEL_CURRENT_VIEW_SHEET_NUMBER"));
    const std::string pathA1 = Converter::wstr2str(a1->getPath());
    const std::string pathA2 = Converter::wstr2str(a2->getPath());
    // The placeholder row spans from column A to the sums in F. Both children beneath it carry
    // their full path as a cell comment, since the title alone no longer shows where they belong.
    for (const std::string& line : std::vector<std::string>{"merge A2:F2", "cell A2 '...' fmt=General fill=FFDDDDDD rot=90",
                                   "cell B3 'A1' fmt=General fill=FF5F5E5F rot=0 comment='" + pathA1 + "'",
                                   "cell B4 'A2' fmt=General fill=FF5F5E5F rot=0 comment='" + pathA2 + "'",
                                   "cell B5 'B'"})
        EXPECT_TRUE(contains(sheet, line)) << line << "\n" << sheet;
    // Siblings share one placeholder; a second one for A2 would have been merged in row 4.
    EXPECT_FALSE(contains(sheet, "merge A4")) << sheet;
}

TEST_F(ExcelExporterTest, OverlongCellsAreCutOnceWarned) {
    auto c = code(L"Long");
    // Either passage fits a cell alone, but the two of this text share one and together pass the
    // limit of 32767. The accented letter takes two bytes in UTF-8, so byte and character counts
    // differ here.
    auto t = text(L"T", {std::wstring(20000, L'\u00E9'), std::wstring(20000, L'x')});
    coding(t, 0, 20000, c);
    // Starts at 20001 to skip the separator between the paragraphs.
    coding(t, 20001, 20000, c);
    auto other = text(L"U", {std::wstring(40000, L'y')});
    coding(other, 0, 40000, c);
    ExcelExporter exporter(project, nullptr);
    exporter.doExport(dir.file("long.xlsx").string(), ExcelExportType::DISTRIBUTION);
    EXPECT_TRUE(exporter.getErrors().empty());
    // Two cells are too long, the joined passages and the single one of 40000, yet the set holds
    // the warning once.
    EXPECT_EQ(exporter.getWarnings(), std::set<std::string>{ui("EXCEL_OVERLENGTH_WARN")});
    const std::string sheet = sheetOf(readBack(dir.file("long.xlsx")), ui("EXCEL_CODING_SHEET"));
    EXPECT_TRUE(contains(sheet, "comment='" + ui("EXCEL_OVERLENGTH_COMMENT") + "'")) << sheet.substr(0, 300);
}

TEST_F(ExcelExporterTest, InvalidTablesAndFiles) {
    ExcelExporter none(project, nullptr);
    none.doExport(dir.file("none.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    EXPECT_EQ(none.getErrors(), std::set<std::string>{ui("EXCEL_INVALID_TABLE")});

    // A table object exists here but has neither codes nor texts; it is reported with the same
    // error as a missing one.
    auto empty = table(Calculation::ABSOLUTE_FREQUENCIES, {}, {});
    ExcelExporter emptyExport(project, empty.get());
    emptyExport.doExport(dir.file("empty.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    EXPECT_EQ(emptyExport.getErrors(), std::set<std::string>{ui("EXCEL_INVALID_TABLE")});
    EXPECT_FALSE(boost::filesystem::exists(dir.file("empty.xlsx"))) << "no workbook without its table";
    vntest::writeFileBytes(dir.file("earlier.xlsx"), "earlier");
    // The table is rejected before the target is touched, so an earlier file keeps its content.
    ExcelExporter(project, empty.get()).doExport(dir.file("earlier.xlsx").string(), ExcelExportType::CURRENT_VIEW);
    EXPECT_EQ(vntest::readFileBytes(dir.file("earlier.xlsx")), "earlier");

    // A file that cannot be written leaves an error and an existing target
    // as it was.
    vntest::writeFileBytes(dir.file("keep.xlsx"), "old");
    // A directory occupying the target's name plus ".part" makes the export fail without any
    // change to file permissions. The old content must survive, which rules out writing straight
    // into the target.
    boost::filesystem::create_directory(dir.file("keep.xlsx.part"));
    ExcelExporter blocked(project, nullptr);
    blocked.doExport(dir.file("keep.xlsx").string(), ExcelExportType::DISTRIBUTION);
    EXPECT_FALSE(blocked.getErrors().empty());
    EXPECT_EQ(vntest::readFileBytes(dir.file("keep.xlsx")), "old");
}
