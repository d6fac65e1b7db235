// anchorjob table ROWS.csv OUT.db
// anchorjob print TABLE.db OUT.pdf [THREADS]
//
// The merged-label job of "make bench-anchor" (bench/anchor.sh, the job in
// labeljob.h), one size a process: "table" fills the database file with the
// CSV file's rows, "print" prints every record of it into the PDF file and
// writes "pages N cards N threads N" on the standard output: the threads
// are those that drew the cards (THREADS when given, else as many as the
// program takes).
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
                         "       anchorjob print TABLE.db OUT.pdf [THREADS]\n");
    return 2;
}

int printJob(const QString &databasePath, const QString &pdfPath, int threads)
{
    const vlm::anchor::PrintedJob job = vlm::anchor::printLabels(databasePath, pdfPath, threads);
    if (!job.failure.isEmpty())
        return fail(job.failure);
    std::printf("pages %lld cards %lld threads %d\n", static_cast<long long>(job.pages),
                static_cast<long long>(job.cards), job.threads);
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
    const bool print = (args.size() == 3 || args.size() == 4) && args[0] == QLatin1String("print");
    if (!table && !print)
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
    } else {
        status = printJob(args[1], args[2], threads);
    }
    if (status == 0 && program.messagesShown() > 0)
        return fail(QStringLiteral("%1 message boxes were shown").arg(program.messagesShown()));
    return status;
}
