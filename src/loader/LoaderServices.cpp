/*
 * Routes callers to the installed services through one plain pointer, read afresh on each get().
 */
#include "loader/LoaderServices.h"

namespace {
LoaderServices* installed = nullptr;
}

LoaderServices& LoaderServices::get() {
    static LoaderServices none;
    return installed != nullptr ? *installed : none;
}

void LoaderServices::install(LoaderServices* services) { installed = services; }
