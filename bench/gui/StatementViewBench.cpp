// The statement view on screen: a 10 MB statement or laid-out OFX put in the view until its first
// screen is painted and until it is all in, and one scroll step repainted, in a QApplication of its own (offscreen
// unless a platform is chosen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "../BenchInputs.h"
#include "gui/common/StatementView.h"
#include "ofx/OfxLayout.h"

namespace relvo::bench {
namespace {

std::string statementOfKind(std::int64_t kind) {
    if (kind == 0) return makeTsvStatement(kLargeInput);
    const std::string ofx = makeOfxStatement(kLargeInput);
    return layoutOfxForDisplay(ofx, ofx);
}

// A view the size of the main window's, shown, so that painting really happens.
class ShownView {
public:
    ShownView() {
        view.resize(720, 300);
        view.show();
        QApplication::processEvents();
    }
    // Paints the visible part now, as the event loop would after a change.
    void paint() {
        view.viewport()->repaint();
        QApplication::processEvents();
    }
    StatementView view;
};

// From the bytes to the first painted screen: what the user waits for after Open.
void BM_ShowStatementInView(benchmark::State& state) {
    const std::string bytes = statementOfKind(state.range(0));
    ShownView shown;
    for (auto _ : state) {
        shown.view.showStatement(bytes);
        shown.paint();
        state.PauseTiming();
        shown.view.clearStatement();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetLabel(state.range(0) == 0 ? "TSV" : "OFX laid out");
}

// From the bytes to the whole statement in the view, its last slice painted.
void BM_ShowWholeStatementInView(benchmark::State& state) {
    const std::string bytes = statementOfKind(state.range(0));
    ShownView shown;
    for (auto _ : state) {
        shown.view.showStatement(bytes);
        while (!shown.view.isFullyShown()) QApplication::processEvents();
        shown.paint();
        state.PauseTiming();
        shown.view.clearStatement();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetLabel(state.range(0) == 0 ? "TSV" : "OFX laid out");
}

// One jump of the vertical scroll bar to another place of the statement, repainted.
void BM_ScrollStatementView(benchmark::State& state) {
    const std::string bytes = statementOfKind(state.range(0));
    ShownView shown;
    shown.view.showStatement(bytes);
    while (!shown.view.isFullyShown()) QApplication::processEvents();
    shown.paint();
    QScrollBar* const bar = shown.view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Seventeen places spread over the whole statement, visited in turn.
        step = (step + 7) % 17;
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * step / 16));
        shown.paint();
    }
    state.SetLabel(state.range(0) == 0 ? "TSV" : "OFX laid out");
}

BENCHMARK(BM_ShowStatementInView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowWholeStatementInView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScrollStatementView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace relvo::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
