#pragma once
// What the benchmarks that need a display share: running the pending events,
// and a shown frame that holds the windows under measurement and goes with
// the benchmark.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace vnbench {

inline void pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

struct BenchFrame {
    wxFrame* frame = nullptr;
    explicit BenchFrame(int orientation = wxHORIZONTAL, const wxSize& size = wxSize(1400, 900)) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), size);
        frame->SetSizer(new wxBoxSizer(orientation));
        frame->Show();
        pump();
    }
    ~BenchFrame() {
        frame->Destroy();
        pump();
    }
    BenchFrame(const BenchFrame&) = delete;
    BenchFrame& operator=(const BenchFrame&) = delete;

    template <typename W>
    W* add(W* window, int proportion = 1) {
        frame->GetSizer()->Add(window, proportion, wxEXPAND);
        frame->Layout();
        return window;
    }
};

}  // namespace vnbench
