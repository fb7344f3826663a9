// What the toolkit itself takes, as the yardstick of the main window's
// figures: a bare frame repainted, and one character typed into a bare
// multi-line text control holding a text of 1,000,000 characters, through
// the repaint it causes, timed the same way as the keystroke in the main
// window (the character put in, pending events run, the frame updated).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <random>
#include <string>

#include "support/GuiBenchHost.h"

namespace {

void BM_AnchorBareFrameRepaint(benchmark::State& state) {
    vnbench::BenchFrame host(wxHORIZONTAL, wxSize(1300, 760));
    for (auto _ : state) {
        host.frame->Refresh();
        vnbench::pump();
        host.frame->Update();
    }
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

void BM_AnchorTextCtrlKeystrokeToRepaint(benchmark::State& state) {
    vnbench::BenchFrame host(wxHORIZONTAL, wxSize(1300, 760));
    auto* control = host.add(new wxTextCtrl(host.frame, wxID_ANY, megabyteOfProse(), wxDefaultPosition,
                                            wxDefaultSize, wxTE_MULTILINE | wxTE_RICH2));
    control->SetFocus();
    control->SetInsertionPoint(control->GetLastPosition() / 2);
    control->ShowPosition(control->GetInsertionPoint());
    vnbench::pump();
    host.frame->Update();
    const long before = control->GetLastPosition();
    for (auto _ : state) {
        control->WriteText("x");
        vnbench::pump();
        host.frame->Update();
    }
    if (control->GetLastPosition() != before + static_cast<long>(state.iterations()))
        state.SkipWithError("the keys did not reach the control");
}
BENCHMARK(BM_AnchorTextCtrlKeystrokeToRepaint)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);

}  // namespace
