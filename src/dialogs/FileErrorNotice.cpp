/*
 * Gives the text importer a handler that blocks in a modal dialog for each message; uninstall
 * replaces it with null.
 */
#include "dialogs/FileErrorNotice.h"

#include "dialogs/MessageDlg.h"
#include "import/TextImporter.h"

void FileErrorNotice::install() {
    TextImporter::setFileErrorHandler([](const wxString& message) {
        MessageDlg* dlg = MessageDlg::createNotificationDlg(nullptr, message);
        dlg->showModal();
        dlg->Destroy();
    });
}

void FileErrorNotice::uninstall() { TextImporter::setFileErrorHandler(nullptr); }
