#include "controllers/ToolBarExportViewController.h"

ToolBarExportViewController& ToolBarExportViewController::getInstance() {
    static ToolBarExportViewController instance;
    return instance;
}
