/*
 * Keeps one process-wide pointer that install() sets and get() reads on each call, falling back to
 * a do-nothing object while it is null.
 */
#include "import/TimestampReplacement.h"

namespace {
TimestampReplacement* installed = nullptr;
}

TimestampReplacement& TimestampReplacement::get() {
    static TimestampReplacement none;
    return installed != nullptr ? *installed : none;
}

void TimestampReplacement::install(TimestampReplacement* replacement) { installed = replacement; }
