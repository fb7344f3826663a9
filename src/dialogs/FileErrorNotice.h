#pragma once
// Shows the text importer's report of a file it could not read as a
// notification dialog without a parent window, modal, destroyed when closed.
class FileErrorNotice {
public:
    FileErrorNotice() = delete;
    // Hands the importer the dialog; the main window calls it once.
    static void install();
    static void uninstall();
};
