#pragma once
// The fixed table of file types that the program saves and exports through
// file dialogs: type, extension and description of each.
#include <wx/string.h>

#include <vector>

class FileDescriptor {
public:
    enum DescriptorEnum : int {
        VNQ2_PROJECT = 1,
        VNQ3_PROJECT = 2,
        QDC = 3,
        QDPX = 4,
        RTF = 5,
        ZIP_RTF = 6,
        DOCX = 7,
        ZIP_DOCX = 8,
    };

    // Empty extension and description, type 0 (no type).
    FileDescriptor();
    FileDescriptor(const wxString& description, const wxString& extension, DescriptorEnum type);
    FileDescriptor(const FileDescriptor& other) = default;
    FileDescriptor& operator=(const FileDescriptor& other) = default;

    wxString getDescription() const { return description; }
    // The extension with its leading dot.
    wxString getExtension() const { return extension; }
    DescriptorEnum getEnum() const { return type; }

    // The shared table entry of a type. The descriptions are looked up in the
    // interface texts once, at the first call. Type 0 and every value outside
    // the table give the current project format.
    static const FileDescriptor& getDescriptor(DescriptorEnum type);

    // "description (*.ext)|*.ext"
    wxString getFileDialogString() const;
    // The dialog strings of the entries joined by "|".
    static wxString buildWildcard(const std::vector<FileDescriptor>& descriptors);

    // Descriptors compare by their extension only.
    bool operator==(const FileDescriptor& other) const { return extension.compare(other.extension) == 0; }
    bool operator!=(const FileDescriptor& other) const { return extension.compare(other.extension) != 0; }
    bool operator<(const FileDescriptor& other) const { return extension.compare(other.extension) < 0; }
    bool operator>(const FileDescriptor& other) const { return extension.compare(other.extension) > 0; }
    bool operator<=(const FileDescriptor& other) const { return extension.compare(other.extension) <= 0; }
    bool operator>=(const FileDescriptor& other) const { return extension.compare(other.extension) >= 0; }

private:
    wxString extension;
    wxString description;
    DescriptorEnum type;
};

using DescriptorEnum = FileDescriptor::DescriptorEnum;
