// The main window's export commands: all texts, the current view, the code
// system with its quotes, memos and comments, the distribution table, the
// print view and the REFI-QDA project and code book.
//
// Every exporter writes its target atomically, so a failed export never
// leaves a half-written file at the chosen path; a file that the export made
// is removed again when it failed, a file that was there before keeps its
// content. Exporters that run on a worker thread may raise: the worker
// catches, and the export is reported as failed. Every export the user
// confirmed ends with "Export finished" or "Export failed." on the status
// line.
#include <fcntl.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include <boost/filesystem.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/filter/newline.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Constants.h"
#include "DeploymentSettings.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "editor/Editor.h"
#include "export/AllTextsExporter.h"
#include "export/DocxCodesystemExporter.h"
#include "export/DocxGroupViewExporter.h"
#include "export/DocxMemosExporter.h"
#include "export/DocxSelectionViewExporter.h"
#include "export/DocxTextExporter.h"
#include "export/DocxTextViewExporter.h"
#include "export/ExcelExporter.h"
#include "export/RtfWriter.h"
#include "export/XhtmlWriter.h"
#include "gui/FileChooser.h"
#include "loader/AtomicFileWriter.h"
#include "loader/RefiExport.h"
#include "mainframe/MainFrame.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "statistics/gui/Table.h"
#include "utils/FileDescriptor.h"
#include "utils/FileUtils.h"
#include "utils/UrlLauncher.h"
#include "views/GroupViewArea.h"
#include "views/RTFExportData.h"
#include "views/SelectiveViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;
namespace io = boost::iostreams;

namespace {

const wxColour PRINT_FAILED_COLOUR(255, 50, 50);
constexpr int STATUS_TIME = 5000;

// Without loaded language preferences the key itself is shown, so messages still appear and no
// null pointer is followed.
wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

wxString pref(const wxString& key) { return mainPrefs ? mainPrefs->GetPref(key) : wxString(); }

void rememberFolder(const wxString& folder) {
    if (mainPrefs) mainPrefs->ChangePref(LAST_PATH, folder);
}

// The file name without directory and last extension.
wxString stemOf(const std::wstring& path) {
    // Only the last extension goes: a project file named "Study.v2.abc" gives "Study.v2".
    return wxString(FileUtils::toWide(FileUtils::toPath(path).stem()));
}

// The length test must come first: for a shorter text the unsigned subtraction would wrap round
// and compare would throw. The comparison is case-sensitive, so "a.XLSX" does not end with
// ".xlsx".
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The error_code overload makes a missing or unreachable path count as "no file" instead of
// throwing. A directory gives false too.
bool isRegularFile(const std::string& path) {
    boost::system::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

// Runs the job on a worker thread and waits for it. An exception raised
// there ends the job; its message is returned.
std::optional<std::string> runOnWorker(const std::function<void()>& job) {
    std::optional<std::string> failure;
    std::thread worker([&] {
        // An exception leaving a thread function would end the whole process through
        // std::terminate, so both handlers are needed, the second for types not derived from
        // std::exception.
        try {
            job();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
    });
    // The caller blocks here until the job is done. That is why jobs may capture the caller's
    // locals by reference, and why failure and other results can be read afterwards without a
    // lock.
    worker.join();
    if (failure) std::cerr << "Export failed: " << *failure << std::endl;
    return failure;
}

// The text with every line break written as CR LF, as the program's text
// files have them.
std::string withDosLineBreaks(const std::string& text) {
    std::string bytes;
    {
        // The inner scope matters: destroying the stream flushes the filter chain into bytes,
        // which may be incomplete before that. For example, "a\nb\r\n" (5 bytes) comes out as
        // "a\r\nb\r\n" (6 bytes); a break that is already CR LF is not doubled.
        io::filtering_stream<io::output> convert;
        convert.push(io::newline_filter(io::newline::dos));
        convert.push(io::back_inserter(bytes));
        convert.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return bytes;
}

// Writes what the RTF operation produces to the path; false when the
// operation failed or the file could not be replaced.
bool writeRtf(const std::string& path, const std::function<bool(std::ostream&)>& produce) {
    // The whole document is built in memory first, so when produce fails the target path has not
    // been touched.
    std::ostringstream out;
    if (!produce(out) || !out) return false;
    return AtomicFileWriter::write(withDosLineBreaks(out.str()), fs::path(path));
}

// The private folder of the print pages, removed when the process ends.
class PrintPageFolder {
public:
    PrintPageFolder() {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern
        // has to be a writable string and holds the real folder name afterwards. The folder is
        // created with access for its owner only.
        std::string pattern = (fs::temp_directory_path() / "vn-print-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Could not create a temporary folder: " + std::string(std::strerror(errno)));
        folder = pattern;
    }
    ~PrintPageFolder() {
        // A destructor must not throw, so a failed removal is ignored.
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Copying is ruled out because the destructor of a copy would delete the folder while the
    // other object still names it.
    PrintPageFolder(const PrintPageFolder&) = delete;
    PrintPageFolder& operator=(const PrintPageFolder&) = delete;
    const fs::path& path() const { return folder; }

private:
    fs::path folder;
};

// A new, empty file (mode 0600) of a unique name with the prefix and the
// extension in the folder.
fs::path createPrivateFile(const fs::path& folder, const std::string& prefix, const std::string& extension) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each percent sign becomes a random hexadecimal digit, giving eight of them between
        // prefix and extension.
        const fs::path candidate = folder / (prefix + fs::unique_path("%%%%%%%%").string() + extension);
        // O_CREAT with O_EXCL makes the check and the creation one step: an existing file or link
        // of that name makes the call fail and is never opened. The descriptor is closed at once,
        // as callers need just the reserved path.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        // Only a name collision is worth another attempt. Other errors, such as a missing folder
        // or a full disk, would not go away with a new name, so they lead straight to the
        // exception.
        if (errno != EEXIST) break;
    }
    throw std::runtime_error("Could not create a temporary file in " + folder.string());
}

}  // namespace

// True means that the id belongs to an export command, not that the export succeeded; the outcome
// is reported by the export methods themselves.
bool MainFrame::handleExportCommand(int commandId) {
    switch (commandId) {
        case ID_EXPORT_ALL_TEXTS:
            exportAllTexts();
            return true;
        case ID_QDPX_EXPORT: {
            // exportQdpx has the signature of an event handler, so an event is made for it; its
            // content is not read there.
            wxCommandEvent event(wxEVT_BUTTON, commandId);
            exportQdpx(event);
            return true;
        }
        case ID_XHTML_EXPORT:
            printView();
            return true;
        case ID_EXPORT_CURRENT_VIEW:
            exportView();
            return true;
        case ID_EXPORT_RESULTS:
            exportCodesAndQuotes(Project::getActiveProject());
            return true;
        case ID_EXPORT_MEMOS_AND_COMMENTS:
            exportMemosAndComments(Project::getActiveProject());
            return true;
        case ID_EXPORT_DISTRIBUTION:
            exportTable(false);
            return true;
        default:
            return false;
    }
}

// ---- choosers and the report

MainFrame::SavePath MainFrame::getSavePath(const wxString& title, const wxString& proposal,
                                           const std::vector<int>& types, bool rememberFolderToo) {
    // The descriptors keep the order of types, and the wildcard is built in that order, so the
    // chooser's filter index can be used below as an index into this list.
    std::vector<FileDescriptor> descriptors;
    for (int type : types) descriptors.push_back(FileDescriptor::getDescriptor(static_cast<DescriptorEnum>(type)));
    FileChooser::Request request;
    request.parent = this;
    request.message = title;
    request.defaultDir = pref(LAST_PATH);
    request.defaultFile = proposal;
    request.wildcard = FileDescriptor::buildWildcard(descriptors);
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;
    const FileChooser::Choice choice = FileChooser::choose(request);
    // Callers recognise a cancelled choice by type 0 and stop without a message. The test for an
    // empty list also protects the access to descriptors[index] below.
    if (!choice.accepted || descriptors.empty()) return {};
    if (rememberFolderToo) rememberFolder(choice.directory);

    // A filter index outside the list falls back to the first type: with two types, both -1 and 2
    // select entry 0.
    const size_t index = choice.filterIndex >= 0 && static_cast<size_t>(choice.filterIndex) < descriptors.size()
                             ? choice.filterIndex
                             : 0;
    const FileDescriptor& chosen = descriptors[index];
    std::string path = choice.path().utf8_string();
    const std::string extension = chosen.getExtension().utf8_string();
    // The chosen filter decides the format, not the typed name. A name ending in another type's
    // extension therefore gets the chosen one added behind it.
    if (!endsWith(path, extension)) path += extension;

    // The path that will be written, extension included; nothing is created.
    if (!canWriteTarget(fs::path(path))) {
        MessageDlg::displayNotificationDlg(this, uiText("SAVE_FILE_ERROR"), wxString());
        StatusController::getInstance().setStatusText(uiText("EXPORT_FAILED_STATUS"), STATUS_TIME);
        // Type 0 tells the caller not to export. The user has already been told why, so the caller
        // adds no second report.
        return {path, 0};
    }
    return {path, chosen.getEnum()};
}

std::string MainFrame::openFileChooserForRTFExport(const wxString& title, const std::wstring& suffix) {
    return getSavePath(title, wxString(buildFilenameProposal(suffix)), {FileDescriptor::RTF}, true).path;
}

// Any entry in errors counts as a failure, even when failed is false, and warnings are then not
// shown. On success, listed warnings take precedence over the general notice that withWarnings
// asks for. The sets put the lines in sorted order without duplicates. The strings must be UTF-8,
// as they are converted with FromUTF8. It opens dialogs, so call it on the GUI thread after the
// worker has been joined.
void MainFrame::showExportResult(bool failed, bool withWarnings, std::set<std::string> errors,
                                 std::set<std::string> warnings) {
    if (failed || !errors.empty()) {
        StatusController::getInstance().setErrorText(uiText("EXPORT_FAILED_STATUS"));
        wxString text = uiText("EXPORT_FAILED");
        for (const std::string& line : errors) text += "\n" + wxString::FromUTF8(line);
        MessageDlg::displayNotificationDlg(this, text, wxString());
        return;
    }
    StatusController::getInstance().setStatusText(uiText("EXPORT_FINISHED"), STATUS_TIME);
    if (!warnings.empty()) {
        wxString text;
        for (const std::string& line : warnings) text += "\n" + wxString::FromUTF8(line);
        MessageDlg::displayNotificationDlg(this, text, wxString());
    } else if (withWarnings) {
        MessageDlg::displayNotificationDlg(this, uiText("EXPORT_FINISHED_WITH_WARNING"), wxString());
    }
}

// Callers in this file pass "failed and not there before" as failed, which keeps a user's older
// file from being deleted. Anything that is not a regular file, such as a folder of that name, is
// left alone.
void MainFrame::cleanUpAfterExport(const std::string& path, bool failed) {
    if (!failed || !isRegularFile(path)) return;
    boost::system::error_code ignored;
    fs::remove(fs::path(path), ignored);
}

// ---- view and report exports

namespace {

// One view or report export after the chooser: the DOCX exporter (null when
// the type has none) runs on a worker, the RTF writer on the GUI thread.
struct ExportJob {
    // Runs the DOCX export; true when the exporter met problems.
    std::function<bool(const fs::path&)> docx;
    // The meaning of the result differs from docx: here false reports a failure, while the docx
    // job reports failure by raising and uses its result for warnings. Empty when the view has no
    // RTF form.
    std::function<bool(std::ostream&)> rtf;
};

// Wraps an exporter into a job that owns its own copy, so the caller's temporary may go away. The
// lambda is mutable so that both calls work on a non-const copy, and the warnings are asked of the
// same copy that did the export.
template <typename Exporter>
std::function<bool(const fs::path&)> docxJob(Exporter exporter) {
    return [exporter](const fs::path& path) mutable {
        exporter.doExport(path);
        return exporter.withWarnings();
    };
}

void runViewExport(MainFrame& frame, const MainFrame::SavePath& target, const ExportJob& job) {
    if (target.type == 0) return;
    // This has to be read before writing; afterwards a file made by the export could not be told
    // from one that was there before.
    const bool existed = isRegularFile(target.path);
    bool failed = false;
    bool withWarnings = false;
    if (target.type == FileDescriptor::DOCX && job.docx) {
        bool warned = false;
        // warned is set by the worker and read after runOnWorker has joined it. If the exporter
        // raises, warned stays false and the returned message marks the failure.
        failed = runOnWorker([&] { warned = job.docx(fs::path(target.path)); }).has_value();
        withWarnings = !failed && warned;
    } else if (target.type == FileDescriptor::RTF && job.rtf) {
        failed = !writeRtf(target.path, job.rtf);
    } else {
        // Reached when the chosen type has no job, for example RTF for a job that sets only docx.
        // It is reported as failed instead of ending silently.
        failed = true;
    }
    // With an older file at the path the second argument is false even after a failure, so that
    // file stays. Only a failed export to a new path is cleaned up.
    MainFrame::cleanUpAfterExport(target.path, failed && !existed);
    frame.showExportResult(failed, withWarnings, {}, {});
}

}  // namespace

void MainFrame::exportSelectionView(SelectiveViewArea* view) {
    if (!view) return;
    // A clock that has been set replaces the system time in the proposed name. 5 March 2024, 14:07
    // gives the suffix part "2024-03-05_1407".
    const wxDateTime now = clock() ? clock()() : wxDateTime::Now();
    const std::wstring suffix = (uiText("SELECTION") + " " + now.Format("%Y-%m-%d_%H%M")).ToStdWstring();
    const SavePath target = getSavePath(uiText("EXPORT_SELECTION_VIEW"), wxString(buildFilenameProposal(suffix)),
                                        {FileDescriptor::DOCX, FileDescriptor::RTF}, true);
    if (target.type == 0) return;
    // Shared ownership is needed because std::function requires a copyable callable; the data
    // lives as long as the last copy of the RTF job. Both forms of export data are fetched here,
    // before any worker starts, so the view is read on the GUI thread.
    std::shared_ptr<RTFExportData> data(view->getRTFExportData());
    ExportJob job;
    job.docx = docxJob(DocxSelectionViewExporter(view->getExportData()));
    job.rtf = [data](std::ostream& out) { return data && RtfWriter::exportView(out, *data); };
    runViewExport(*this, target, job);
}

void MainFrame::exportTextView(TextViewArea* view) {
    if (!view) return;
    // The data is fetched before the chooser opens, because the title of the text goes into the
    // proposed file name.
    std::shared_ptr<RTFExportData> data(view->getRTFExportData());
    if (!data) return;
    boost::shared_ptr<Text> text;
    // The entries are weak references, so texts that no longer exist are skipped and the first
    // living one is exported. If none is left, nothing happens.
    for (const auto& candidate : data->texts)
        if ((text = candidate.lock())) break;
    if (!text) return;
    const std::wstring suffix = (uiText("TEXT") + " " + wxString(text->getTitle())).ToStdWstring();
    const SavePath target = getSavePath(uiText("EXPORT_TEXT_VIEW"), wxString(buildFilenameProposal(suffix)),
                                        {FileDescriptor::DOCX, FileDescriptor::RTF}, true);
    if (target.type == 0) return;
    ExportJob job;
    // Without an editor the exporter receives a null start block.
    job.docx = docxJob(DocxTextViewExporter(text, data->editor ? data->editor->getStartBlock() : nullptr));
    job.rtf = [data](std::ostream& out) { return RtfWriter::exportView(out, *data); };
    runViewExport(*this, target, job);
}

void MainFrame::exportGroupView(GroupViewArea* view) {
    (void)view;
    GroupManager* groups = getGroupManager();
    if (!groups) return;
    // The group comes from the selection in the groups panel, not from the view passed in. When
    // several are selected, the first one counts.
    const auto selections = groups->getSelections();
    if (selections.empty()) return;
    const boost::shared_ptr<Group> group = selections.front().lock();
    if (!group) return;
    bool exists = false;
    // A weak reference can still be locked while something else holds the group, so a successful
    // lock does not prove that the group is still part of the active project. The registry is
    // asked for that.
    for (const auto& known : GroupRegistry::getAllGroups(Project::getActiveProject()))
        exists = exists || known == group;
    if (!exists) return;
    const std::wstring suffix = (uiText("GROUP") + " " + wxString(group->getName())).ToStdWstring();
    const SavePath target =
        getSavePath(uiText("EXPORT_GROUP_VIEW"), wxString(buildFilenameProposal(suffix)), {FileDescriptor::DOCX}, true);
    // No test for type 0 is needed here, as runViewExport returns at once for it. The RTF job
    // stays empty because the chooser offered DOCX alone.
    ExportJob job;
    job.docx = docxJob(DocxGroupViewExporter(group));
    runViewExport(*this, target, job);
}

void MainFrame::exportCodesAndQuotes(const boost::shared_ptr<Project>& project) {
    if (!project) return;
    const SavePath target = getSavePath(uiText("EXPORT_RESULTS_DLG_TITLE"),
                                        wxString(buildFilenameProposal(uiText("RESULT_EXPORT_TITLE").ToStdWstring())),
                                        {FileDescriptor::DOCX, FileDescriptor::RTF}, true);
    if (target.type == 0) return;
    ExportJob job;
    job.docx = docxJob(DocxCodesystemExporter(project->getRootCode()));
    // The project is captured by value, so the job holds its own reference to it for as long as it
    // exists.
    job.rtf = [project](std::ostream& out) { return RtfWriter::exportCodesAndQuotes(project, out); };
    runViewExport(*this, target, job);
}

void MainFrame::exportMemosAndComments(const boost::shared_ptr<Project>& project) {
    if (!project) return;
    const SavePath target = getSavePath(uiText("EXPORT_MEMOS_AND_COMMENTS_DLG_TITLE"),
                                        wxString(buildFilenameProposal(uiText("MEMOS_AND_COMMENTS").ToStdWstring())),
                                        {FileDescriptor::DOCX, FileDescriptor::RTF}, true);
    if (target.type == 0) return;
    // The DOCX form runs on the worker and the RTF form on the GUI thread; runViewExport picks one
    // by the type chosen above.
    ExportJob job;
    job.docx = docxJob(DocxMemosExporter(project));
    job.rtf = [project](std::ostream& out) { return RtfWriter::exportMemosAndComments(project, out); };
    runViewExport(*this, target, job);
}

// The dynamic type of the selected view decides the export. A view of none of these types, or no
// selected view, ends without a dialog or a status message.
void MainFrame::exportView() {
    ViewAreaBase* shown = viewSelector ? viewSelector->getSelectedView() : nullptr;
    if (!shown) return;
    if (auto* selection = dynamic_cast<SelectiveViewArea*>(shown)) {
        exportSelectionView(selection);
    } else if (auto* text = dynamic_cast<TextViewArea*>(shown)) {
        exportTextView(text);
    } else if (auto* group = dynamic_cast<GroupViewArea*>(shown)) {
        exportGroupView(group);
    } else if (dynamic_cast<TableViewArea*>(shown)) {
        exportTable(true);
    }
}

// ---- all texts and tables

void MainFrame::exportAllTexts() {
    FileChooser::Request request;
    request.parent = this;
    request.message = uiText("EXPORT_ALL_TEXTS_DLG_TITLE");
    request.defaultDir = pref(LAST_PATH);
    request.defaultFile = curProjectFile.empty() ? wxString() : stemOf(curProjectFile) + " - " + uiText("ALL_TEXTS");
    request.wildcard = FileDescriptor::buildWildcard({FileDescriptor::getDescriptor(FileDescriptor::ZIP_DOCX),
                                                      FileDescriptor::getDescriptor(FileDescriptor::ZIP_RTF)});
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;
    const FileChooser::Choice choice = FileChooser::choose(request);
    if (!choice.accepted) return;

    // Index 1 is the second wildcard entry, the RTF archive; every other value, including -1,
    // means DOCX. The order of the two descriptors above and this number must change together.
    const bool rtf = choice.filterIndex == 1;
    const boost::shared_ptr<TextExporter> perText = rtf ? boost::shared_ptr<TextExporter>(new RtfWriter())
                                                        : boost::shared_ptr<TextExporter>(new DocxTextExporter());
    const FileDescriptor& type =
        FileDescriptor::getDescriptor(rtf ? FileDescriptor::ZIP_RTF : FileDescriptor::ZIP_DOCX);
    std::string path = choice.path().utf8_string();
    const std::string extension = type.getExtension().utf8_string();
    if (!endsWith(path, extension)) path += extension;

    const bool existed = isRegularFile(path);
    const AllTextsExporter exporter(perText);
    // Both formats run on the worker here, unlike the single view exports, where RTF is written on
    // the GUI thread.
    const bool failed = runOnWorker([&] { exporter.doExport(fs::path(path)); }).has_value();
    cleanUpAfterExport(path, failed && !existed);
    showExportResult(failed, false, {}, {});
}

// True comes from exportView and exports the table as the current view; false comes from the
// distribution command. Both ways share the chooser, the table data and the report.
void MainFrame::exportTable(bool currentView) {
    FileChooser::Request request;
    request.parent = this;
    request.message = uiText("EXPORT_DISTRIBUTION_DLG_TITLE");
    request.defaultDir = pref(LAST_PATH);
    request.defaultFile =
        curProjectFile.empty() ? wxString() : stemOf(curProjectFile) + " - " + uiText("EDITOR_MODE_LABEL_07") + ".xlsx";
    request.wildcard = "Excel (*.xlsx)|*.xlsx";
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;
    const FileChooser::Choice choice = FileChooser::choose(request);
    if (!choice.accepted) return;
    rememberFolder(choice.directory);

    std::string path = choice.path().utf8_string();
    // The test uses a lower-case copy, so an extension in capitals is accepted: "T.XLSX" stays as
    // it is, "T" becomes "T.xlsx" and "T.xls" becomes "T.xls.xlsx".
    if (!endsWith(choice.path().Lower().utf8_string(), ".xlsx")) path += ".xlsx";

    // Stays null when there is no view panel area, no table view or no active table; the exporter
    // is then built with the null pointer.
    TableData* tableData = nullptr;
    auto* tableView = viewPanelArea ? dynamic_cast<TableViewArea*>(viewPanelArea->getView(ViewId::TABLE)) : nullptr;
    if (Table* table = tableView ? tableView->getActiveTable() : nullptr) tableData = table->getTableData();

    const bool existed = isRegularFile(path);
    ExcelExporter exporter(Project::getActiveProject(), tableData);
    const ExcelExportType type = currentView ? ExcelExportType::CURRENT_VIEW : ExcelExportType::DISTRIBUTION;
    const std::optional<std::string> failure = runOnWorker([&] { exporter.doExport(path, type); });
    // The exporter collects problems of its own besides those it raises, so both sources are
    // merged and one entry from either makes the export fail. Reading them here is in order
    // because the worker has ended.
    std::set<std::string> errors = exporter.getErrors();
    if (failure) errors.insert(*failure);
    cleanUpAfterExport(path, !errors.empty() && !existed);
    const std::set<std::string> warnings = exporter.getWarnings();
    showExportResult(!errors.empty(), !warnings.empty(), errors, warnings);
}

// ---- print view

fs::path MainFrame::printPageFolder() {
    // The folder is created on the first call and shared by later print pages of the same run. If
    // its constructor throws, the static stays uninitialised and the next call tries again. Its
    // destructor runs at normal program exit.
    static const PrintPageFolder folder;
    return folder.path();
}

// Writes the first selected text that still exists. A missing project, text list or selection and
// an exception from the writer all end as false, so printView has one failure result to handle.
bool MainFrame::exportXhtml(const boost::shared_ptr<Project>& project, const std::string& path) {
    TextManager* texts = getTextManager();
    if (!project || !texts) return false;
    boost::shared_ptr<Text> text;
    for (const auto& selected : texts->getSelections())
        if ((text = selected.lock())) break;
    if (!text) return false;
    try {
        XhtmlWriter writer(project);
        return FileUtils::writeTextFile(writer.write(text), fs::path(path));
    } catch (const std::exception& e) {
        std::cerr << "Print page could not be written: " << e.what() << std::endl;
        return false;
    }
}

void MainFrame::printView() {
    // The page holds the text: it goes to a folder only this user can enter,
    // as a file only this user can read, and is removed when the program
    // ends (the browser reads it after this returns).
    fs::path page;
    // Both calls can raise: the first use may fail to create the folder, and the file itself may
    // fail. No page exists in either case, so nothing has to be removed.
    try {
        page = createPrivateFile(printPageFolder(), "vnxhtml", ".html");
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        StatusController::getInstance().setStatusText(uiText("XHTML_EXPORT_FAILED"), STATUS_TIME, -1,
                                                      PRINT_FAILED_COLOUR);
        return;
    }
    if (!exportXhtml(Project::getActiveProject(), page.string())) {
        boost::system::error_code ignored;
        // The reserved file already exists at this point, so it is removed now instead of lying
        // there until the program ends.
        fs::remove(page, ignored);
        StatusController::getInstance().setStatusText(uiText("XHTML_EXPORT_FAILED"), STATUS_TIME, -1,
                                                      PRINT_FAILED_COLOUR);
        return;
    }
    // The path is turned into a file URL, which escapes characters such as spaces. The page is not
    // deleted after launching, since the browser may not have opened it yet.
    if (!UrlLauncher::launch(wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(page.string()))),
                             wxBROWSER_NEW_WINDOW))
        StatusController::getInstance().setStatusText(uiText("XHTML_EXPORT_FAILED"), STATUS_TIME, -1,
                                                      PRINT_FAILED_COLOUR);
}

// ---- REFI-QDA

bool MainFrame::writeQdcFile(const boost::shared_ptr<Project>& project, const std::string& path) const {
    // The different failure results are folded into false; the caller learns only whether the file
    // was written.
    return RefiExport::writeQdcFile(project, fs::path(path)) == RefiExport::Result::OK;
}

// exportQdpx calls this on a worker thread, so it must not open dialogs or touch windows.
bool MainFrame::writeQdpxFile(const boost::shared_ptr<Project>& project, const std::string& path) const {
    return RefiExport::writeQdpxFile(project, fs::path(path)) == RefiExport::Result::OK;
}

void MainFrame::exportQdpx(wxCommandEvent& event) {
    (void)event;
    const FileDescriptor& projectType = FileDescriptor::getDescriptor(FileDescriptor::QDPX);
    const FileDescriptor& codeBookType = FileDescriptor::getDescriptor(FileDescriptor::QDC);
    FileChooser::Request request;
    request.parent = this;
    request.message = uiText("PROJECT_SAVE_DLG_TITLE");
    request.defaultDir = pref(LAST_PATH);
    request.defaultFile = curProjectFile.empty() ? wxString() : stemOf(curProjectFile);
    request.wildcard = FileDescriptor::buildWildcard({projectType, codeBookType});
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;
    const FileChooser::Choice choice = FileChooser::choose(request);
    if (!choice.accepted) return;
    rememberFolder(choice.directory);
    StatusController::getInstance().setStatusText(uiText("PROJECT_SAVE"), 5);

    // Index 1 is the code book, the second wildcard entry; any other value means the project
    // format. The number depends on the order given to buildWildcard above.
    const bool codeBook = choice.filterIndex == 1;
    std::string path = choice.path().utf8_string();
    const std::string extension = (codeBook ? codeBookType : projectType).getExtension().utf8_string();
    if (!endsWith(path, extension)) path += extension;

    const boost::shared_ptr<Project> project = Project::getActiveProject();
    const wxString infoPage = vn::deployment::value("DEPLOY_REFI_INFO_URL");
    const bool existed = isRegularFile(path);
    bool failed = false;
    if (codeBook) {
        // A code book without codes is no valid document: nothing is written.
        if (!project || !project->getRootCode() || !project->getRootCode()->hasChildren()) {
            // The text is passed as UTF-8 because showExportResult converts its lines back from
            // it. The early return comes before the hint and before any write, so an existing file
            // keeps its content.
            showExportResult(true, false, {uiText("QDC_EXPORT_NO_CODES").utf8_string()}, {});
            return;
        }
        MessageDlg::displayNotificationDlgWithUrl(this, uiText("QDC_HINT"), infoPage, HIDE_QDC_HINT);
        // The code book is written directly on the GUI thread, while the project below goes
        // through the worker.
        failed = !writeQdcFile(project, path);
    } else {
        MessageDlg::displayNotificationDlgWithUrl(this, uiText("REFI_HINT"), infoPage, HIDE_REFI_HINT);
        bool written = false;
        // Two kinds of failure are joined: an exception, seen in the returned message, and a false
        // result, seen in written. The left side of the "or" runs first, so the worker has
        // finished before written is read. A missing project leaves written false and is reported
        // as a failed export.
        failed = runOnWorker([&] { written = project && writeQdpxFile(project, path); }).has_value() || !written;
    }
    cleanUpAfterExport(path, failed && !existed);
    showExportResult(failed, false, {}, {});
}
