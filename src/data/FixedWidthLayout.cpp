/*
 * Keeps the one layout in a function-local static, so it exists from the first call on; install()
 * destroys the previous layout, which ends pointers handed out by get().
 */
#include "data/FixedWidthLayout.h"

namespace {
std::unique_ptr<FixedWidthLayout>& installed() {
    static std::unique_ptr<FixedWidthLayout> layout;
    return layout;
}
}  // namespace

FixedWidthLayout::~FixedWidthLayout() = default;

FixedWidthLayout* FixedWidthLayout::get() { return installed().get(); }

void FixedWidthLayout::install(std::unique_ptr<FixedWidthLayout> layout) { installed() = std::move(layout); }
