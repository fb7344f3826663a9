#pragma once
// Ending a benchmark at a repaint: the toolkit paints on its own schedule
// (its frame clock), so after asking a window to update, the event loop runs
// until the window's paint has come.
#include <wx/app.h>
#include <wx/window.h>

#include <chrono>

namespace vnbench {

// Counts the paints of a window (its own handlers still run).
class PaintCounter {
public:
    explicit PaintCounter(wxWindow* window) : window(window) {
        window->Bind(wxEVT_PAINT, &PaintCounter::onPaint, this);
    }
    ~PaintCounter() { window->Unbind(wxEVT_PAINT, &PaintCounter::onPaint, this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    long count() const { return paints; }
    // Updates the window, then runs the event loop until it was painted
    // since `before` was counted, for at most a second; false when no paint
    // came.
    bool waitSince(long before) {
        window->Update();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (paints == before && std::chrono::steady_clock::now() < end) wxTheApp->Yield(true);
        return paints != before;
    }

private:
    void onPaint(wxPaintEvent& event) {
        ++paints;
        event.Skip();
    }

    wxWindow* window;
    long paints = 0;
};

}  // namespace vnbench
