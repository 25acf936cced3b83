// move_bench.cpp: one move on level 5's 7 x 7 board on the desktop frontend, from the player's
// click to the repainted window, in process CPU time per move; also what one move repaints.
#include "../tests/qt/paint_recorder.h"
#include "app/game_app.h"
#include "toolkit/form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A tile next to the hole (cell 0): a click on it moves it there, a second click moves it back.
tk::Control* besideTheHole(const tk::Form& board) {
    const tk::Control* hole = board.find("IMAGE1", 0);
    for (int k = 1; k < 49; ++k) {
        tk::Control* c = board.find("IMAGE1", k);
        const float dt = std::abs(c->top() - hole->top());
        const float dl = std::abs(c->left() - hole->left());
        if ((dt == 915 && dl == 0) || (dt == 0 && dl == 915))
            return c;
    }
    return nullptr;
}

struct Level5 {
    Level5() : app(TAQUIN_ASSET_DIR, QSize(640, 480), [] { return std::int64_t{0}; }) {
        app.runtime().start("TRESX");
        board = app.runtime().find("TRESX");
        tile = board ? besideTheHole(*board) : nullptr;
        settle();
    }
    // Lets Qt deliver the repaints the move asked for.
    static void settle() { QCoreApplication::processEvents(); }
    void move() {
        QTest::mouseClick(app.host().widgetOf(*tile), Qt::LeftButton);
        settle();
    }

    qtui::GameApp app;
    tk::Form* board = nullptr;
    tk::Control* tile = nullptr;
};

void BM_MoveOnLevel5(benchmark::State& state) {
    Level5 level;
    if (!level.tile) {
        state.SkipWithError("no tile beside the hole");
        return;
    }
    const int before = level.app.state().nb_coups;
    for (auto _ : state)
        level.move();
    if (level.app.state().nb_coups - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a click did not move the tile");

    // One more move, untimed, to see what it repaints.
    PaintRecorder recorder;
    level.move();
    std::int64_t pixels = 0;
    for (const QRect& r : recorder.region)
        pixels += std::int64_t{r.width()} * r.height();
    state.counters["paint events"] = recorder.events;
    state.counters["pixels painted"] = static_cast<double>(pixels);
}
BENCHMARK(BM_MoveOnLevel5)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
