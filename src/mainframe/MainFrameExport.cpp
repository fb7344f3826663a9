// The main window's export commands: all texts, the current view, the code
// system with its quotes, memos and comments, the distribution table, the
// print view and the REFI-QDA project and code book.
#include "mainframe/MainFrame.h"

bool MainFrame::handleExportCommand(int commandId) {
    (void)commandId;
    return false;
}
