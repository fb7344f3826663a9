// What the toolkit itself takes, as the yardstick of the main window's
// figures, timed until the window's paint has come: a bare window in a frame
// asked to repaint, and one character typed into a bare multi-line text
// control holding a text of 1,000,000 characters.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <chrono>
#include <random>
#include <string>

#include "support/GuiBenchHost.h"
#include "support/PaintWait.h"

namespace {

void BM_AnchorBareFrameRepaint(benchmark::State& state) {
    vnbench::BenchFrame host(wxHORIZONTAL, wxSize(1300, 760));
    auto* window = host.add(new wxWindow(host.frame, wxID_ANY));
    window->Bind(wxEVT_PAINT, [window](wxPaintEvent&) {
        wxPaintDC dc(window);
        dc.DrawText("x", 10, 10);
    });
    vnbench::pump();
    vnbench::PaintCounter paints(window);
    bool painted = true;
    for (auto _ : state) {
        const long before = paints.count();
        window->Refresh();
        vnbench::pump();
        painted = paints.waitSince(before) && painted;
    }
    if (!painted) state.SkipWithError("the window did not repaint");
}
BENCHMARK(BM_AnchorBareFrameRepaint)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);

// Words separated by spaces, a paragraph break every 150 to 450 characters.
wxString megabyteOfProse() {
    const char* const words[] = {"interview", "the", "family", "remember", "because", "und", "Arbeit", "moment"};
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> word(0, 7);
    std::uniform_int_distribution<int> paragraph(150, 450);
    std::string content;
    content.reserve(1000100);
    std::size_t nextBreak = static_cast<std::size_t>(paragraph(rng));
    while (content.size() < 1000000) {
        if (!content.empty()) {
            if (content.size() >= nextBreak) {
                content += '\n';
                nextBreak = content.size() + static_cast<std::size_t>(paragraph(rng));
            } else {
                content += ' ';
            }
        }
        content += words[word(rng)];
    }
    return wxString::FromUTF8(content);
}

// The native text control sends no paint events of the toolkit's wrapper:
// its drawing is counted through the widget's own "draw" signal, connected
// through the object library that the toolkit has loaded.
long textViewDraws = 0;

int countDraw(void*, void*, void*) {
    ++textViewDraws;
    return 0;  // drawing goes on
}

bool countDrawsOf(GtkWidget* widget) {
    using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
    auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    if (!connect || !widget) return false;
    // 1: after the widget's own handler.
    return connect(widget, "draw", reinterpret_cast<void (*)()>(&countDraw), nullptr, nullptr, 1) != 0;
}

void BM_AnchorTextCtrlKeystrokeToRepaint(benchmark::State& state) {
    vnbench::BenchFrame host(wxHORIZONTAL, wxSize(1300, 760));
    auto* control = host.add(new wxTextCtrl(host.frame, wxID_ANY, megabyteOfProse(), wxDefaultPosition,
                                            wxDefaultSize, wxTE_MULTILINE | wxTE_RICH2));
    control->SetFocus();
    control->SetInsertionPoint(control->GetLastPosition() / 2);
    control->ShowPosition(control->GetInsertionPoint());
    vnbench::pump();
    host.frame->Update();
    if (!countDrawsOf(control->GetConnectWidget())) {
        state.SkipWithError("the text control's drawing cannot be counted");
        return;
    }
    const long before = control->GetLastPosition();
    bool painted = true;
    for (auto _ : state) {
        const long drawsBefore = textViewDraws;
        control->WriteText("x");
        vnbench::pump();
        control->Update();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (textViewDraws == drawsBefore && std::chrono::steady_clock::now() < end) wxTheApp->Yield(true);
        painted = textViewDraws != drawsBefore && painted;
    }
    if (control->GetLastPosition() != before + static_cast<long>(state.iterations()))
        state.SkipWithError("the keys did not reach the control");
    else if (!painted)
        state.SkipWithError("the control did not repaint after a key");
}
BENCHMARK(BM_AnchorTextCtrlKeystrokeToRepaint)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);

}  // namespace
