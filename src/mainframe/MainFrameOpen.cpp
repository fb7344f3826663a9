// How files come into the main window: the open and merge commands, files
// dropped on the window, REFI-QDA code books and projects, text documents,
// and the recovery of a project after a run that did not shut down.
#include "mainframe/MainFrame.h"

bool MainFrame::handleOpenCommand(int commandId) {
    (void)commandId;
    return false;
}

void MainFrame::openProjectOrText(const wxArrayString& paths) { (void)paths; }
