// The merged-label job of "make bench-anchor" (anchor/labeljob.h) on a
// table of 10,000 records: every record printed into a PDF file through the
// program's own print path. perLabel/threads:1 draws the cards on one
// thread, perLabel/threads:N on as many as the machine has cores. The figure is milliseconds a label; the table is filled
// from gen_csv.sh's rows before the clock starts.

#include "bench/anchor/labeljob.h"
#include "platform/heaptuning.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int Records = 10000;

void perLabel(benchmark::State &state)
{
    const vlm::anchor::JobProgram program;
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("rows.csv"));
    const QString table = folder.filePath(QStringLiteral("table.db"));
    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    if (QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral(VLM_ANCHOR_FOLDER "/gen_csv.sh"), QString::number(Records), csv})
        != 0) {
        state.SkipWithError("gen_csv.sh failed");
        return;
    }
    if (const QString failure = vlm::anchor::fillTable(csv, table); !failure.isEmpty()) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    double milliseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const vlm::anchor::PrintedJob job = vlm::anchor::printLabels(table, pdf, int(state.range(0)));
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!job.failure.isEmpty() || job.cards != Records) {
            state.SkipWithError(qPrintable(job.failure));
            return;
        }
    }
    if (program.messagesShown() > 0)
        state.SkipWithError("a message box was shown");
    state.counters["ms_per_label"] = milliseconds / Records / double(state.iterations());
}

} // namespace

BENCHMARK(perLabel)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(int(std::max(std::thread::hardware_concurrency(), 1u)))
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    vlm::keepPictureBlocksInTheHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
