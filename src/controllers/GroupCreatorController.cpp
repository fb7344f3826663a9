#include "controllers/GroupCreatorController.h"

GroupCreatorController& GroupCreatorController::getInstance() {
    static GroupCreatorController instance;
    return instance;
}
