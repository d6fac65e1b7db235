// anchorjob table ROWS.csv OUT.db
// anchorjob print TABLE.db OUT.pdf
//
// The merged-label job of "make bench-anchor" (bench/anchor.sh, the job in
// labeljob.h), one size a process: "table" fills the database file with the
// CSV file's rows, "print" prints every record of it into the PDF file and
// writes "pages N cards N threads N" on the standard output: the threads
// are those that drew the cards.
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
                         "       anchorjob print TABLE.db OUT.pdf\n");
    return 2;
}

int printJob(const QString &databasePath, const QString &pdfPath)
{
    const vlm::anchor::PrintedJob job = vlm::anchor::printLabels(databasePath, pdfPath);
    if (!job.failure.isEmpty())
        return fail(job.failure);
    std::printf("pages %lld cards %lld threads %d\n", static_cast<long long>(job.pages),
                static_cast<long long>(job.cards), vlm::cardThreadCount());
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
    if (args.size() != 3 || (args[0] != QLatin1String("table") && args[0] != QLatin1String("print")))
        return usage();

    const vlm::anchor::JobProgram program;
    int status = 0;
    if (args[0] == QLatin1String("table")) {
        if (const QString failure = vlm::anchor::fillTable(args[1], args[2]); !failure.isEmpty())
            status = fail(failure);
    } else {
        status = printJob(args[1], args[2]);
    }
    if (status == 0 && program.messagesShown() > 0)
        return fail(QStringLiteral("%1 message boxes were shown").arg(program.messagesShown()));
    return status;
}
