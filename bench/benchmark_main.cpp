// The main function of the benchmark programs that need Qt: an application on the offscreen platform, then the
// benchmarks that the command line asks for, each of which sets the world up as it needs it.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "support/core/test_world.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    tempi::resetWorld();
    benchmark::RunSpecifiedBenchmarks();
    // What the last benchmark left in the world goes before the application does.
    tempi::resetWorld();
}
