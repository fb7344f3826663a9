/*
 * Pairs project and document file types with a description and an extension, and formats these as
 * filter strings for a file dialog. getDescriptor hands out shared constant descriptors;
 * getFileDialogString formats one descriptor and buildWildcard joins several.
 */
#include "utils/FileDescriptor.h"

#include "PreferenceManager.h"

namespace {

wxString text(const wxString& key) { return languagePrefs == nullptr ? wxString() : languagePrefs->GetPref(key); }

// The text up to its first NUL character.
wxString upToNul(const wxString& s) {
    const size_t nul = s.find(wxUniChar(0));
    return nul == wxString::npos ? s : s.substr(0, nul);
}

}  // namespace

FileDescriptor::FileDescriptor() : type(static_cast<DescriptorEnum>(0)) {}

FileDescriptor::FileDescriptor(const wxString& description, const wxString& extension, DescriptorEnum type)
    : extension(extension), description(description), type(type) {}

const FileDescriptor& FileDescriptor::getDescriptor(DescriptorEnum type) {
    // Built on the first call, whichever type it asks for, and kept from then on: the descriptions
    // are those languagePrefs gives at that moment, or empty when it is still null.
    static const FileDescriptor vnq3(text("FILE_DESCRIPTION_VNQ3_PROJECT"), ".vnq3", VNQ3_PROJECT);
    static const FileDescriptor vnq2(text("FILE_DESCRIPTION_VNQ2_PROJECT"), ".vn", VNQ2_PROJECT);
    static const FileDescriptor rtf(text("FILE_DESCRIPTION_RTF"), ".rtf", RTF);
    static const FileDescriptor zipRtf(text("FILE_DESCRIPTION_ZIP_RTF"), ".zip", ZIP_RTF);
    static const FileDescriptor docx(text("FILE_DESCRIPTION_DOCX"), ".docx", DOCX);
    static const FileDescriptor zipDocx(text("FILE_DESCRIPTION_ZIP_DOCX"), ".zip", ZIP_DOCX);
    static const FileDescriptor qdc("REFI-QDA Codebook", ".qdc", QDC);
    static const FileDescriptor qdpx("REFI-QDA Project", ".qdpx", QDPX);

    switch (static_cast<int>(type)) {
        case VNQ2_PROJECT: return vnq2;
        case QDC: return qdc;
        case QDPX: return qdpx;
        case RTF: return rtf;
        case ZIP_RTF: return zipRtf;
        case DOCX: return docx;
        case ZIP_DOCX: return zipDocx;
        // VNQ3_PROJECT has no case of its own and arrives here, as does a value that matches no
        // case.
        default: return vnq3;
    }
}

wxString FileDescriptor::getFileDialogString() const {
    const wxString ext = upToNul(extension);
    // The extension ".rtf" gives the description followed by " (*.rtf)|*.rtf".
    return upToNul(description) + " (*" + ext + ")|*" + ext;
}

wxString FileDescriptor::buildWildcard(const std::vector<FileDescriptor>& descriptors) {
    wxString result;
    for (const auto& d : descriptors) result += d.getFileDialogString() + "|";
    // Drops the bar after the last filter; an empty list leaves nothing to remove.
    if (!result.empty()) result.RemoveLast();
    return result;
}
