// anchorjob table ROWS.csv OUT.db
// anchorjob print TABLE.db OUT.pdf [THREADS]
// anchorjob numbered COPIES OUT.pdf [THREADS]
// anchorjob floor ROWS.csv OUT [THREADS]
//
// The merged-label job of "make bench-anchor" (bench/anchor.sh, the job in
// labeljob.h), one size a process: "table" fills the database file with the
// CSV file's rows, "print" prints every record of it into the PDF file and
// writes "pages N cards N threads N" on the standard output: the threads
// are those that drew the cards (THREADS when given, else as many as the
// program takes). "numbered" prints the job's numbered twin of that many
// copies alike. "floor" draws and codes the rows' cards with nothing else
// (labeljob.h) into files beside OUT, removed after, and writes "cards N
// bytes N seconds S threads N".
//
// A failure prints the reason and ends with status 1, a wrong command line
// with status 2.

#include "bench/anchor/labeljob.h"
#include "platform/heaptuning.h"
#include "printing/cardthreads.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString &reason)
{
    std::fprintf(stderr, "anchorjob: %s\n", qPrintable(reason));
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: anchorjob table ROWS.csv OUT.db\n"
                         "       anchorjob print TABLE.db OUT.pdf [THREADS]\n"
                         "       anchorjob numbered COPIES OUT.pdf [THREADS]\n"
                         "       anchorjob floor ROWS.csv OUT [THREADS]\n");
    return 2;
}

int told(const vlm::anchor::PrintedJob &job)
{
    if (!job.failure.isEmpty())
        return fail(job.failure);
    std::printf("pages %lld cards %lld threads %d\n", static_cast<long long>(job.pages),
                static_cast<long long>(job.cards), job.threads);
    return 0;
}

int printJob(const QString &databasePath, const QString &pdfPath, int threads)
{
    return told(vlm::anchor::printLabels(databasePath, pdfPath, threads));
}

int printJob(qlonglong copies, const QString &pdfPath, int threads)
{
    return told(vlm::anchor::printNumberedLabels(copies, pdfPath, threads));
}

int floorJob(const QString &csvPath, const QString &outPath, int threads)
{
    const vlm::anchor::FloorJob job = vlm::anchor::drawFloor(csvPath, outPath, threads);
    if (!job.failure.isEmpty())
        return fail(job.failure);
    std::printf("cards %lld bytes %lld seconds %.3f threads %d\n", static_cast<long long>(job.cards),
                static_cast<long long>(job.bytes), job.seconds, threads);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    vlm::keepPictureBlocksInTheHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    const bool table = args.size() == 3 && args[0] == QLatin1String("table");
    const bool sized = args.size() == 3 || args.size() == 4;
    const bool print = sized && args[0] == QLatin1String("print");
    const bool numbered = sized && args[0] == QLatin1String("numbered");
    const bool floor = sized && args[0] == QLatin1String("floor");
    if (!table && !print && !numbered && !floor)
        return usage();
    bool counted = true;
    const int threads = args.size() == 4 ? args[3].toInt(&counted) : vlm::defaultCardThreads();
    if (!counted || threads < 1)
        return usage();

    const vlm::anchor::JobProgram program;
    int status = 0;
    if (table) {
        if (const QString failure = vlm::anchor::fillTable(args[1], args[2]); !failure.isEmpty())
            status = fail(failure);
    } else if (print) {
        status = printJob(args[1], args[2], threads);
    } else if (numbered) {
        const qlonglong copies = args[1].toLongLong(&counted);
        status = counted && copies > 0 ? printJob(copies, args[2], threads) : usage();
    } else {
        status = floorJob(args[1], args[2], threads);
    }
    if (status == 0 && program.messagesShown() > 0)
        return fail(QStringLiteral("%1 message boxes were shown").arg(program.messagesShown()));
    return status;
}
