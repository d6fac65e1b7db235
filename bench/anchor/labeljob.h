#pragma once
// The merged-label job of "make bench-anchor" (anchorjob) and of
// bench_labels: a database file filled from the rows of a CSV file whose
// first line names the columns (Name, Street, City, SKU, SN, as
// gen_csv.sh writes them), plus an Address column of "Street, City" for
// the label's second line; and the job's document: Avery 5160 address
// labels (2.625 x 1 inches, 3 across and 10 down on US Letter), the Name
// and the Address as merge fields in DejaVu Sans 9 points bold, and a
// Code 39 barcode of the SN column with its text, interleaved, one copy a
// record, at 300 dpi, printed over the table through the program's own
// print path into a PDF file.

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace vlm {
class MessageService;
class ScriptedPrinters;
} // namespace vlm

namespace vlm::anchor {

// The program's parts that the job needs, set up as its start sets them up,
// while it lives: a throw-away program folder, the blits, the colours, the
// barcode tables, the objects, the default font, and a printer that prints
// to the paper's edge, current. Message boxes become lines on the error
// output; a job that shows one has failed.
class JobProgram {
public:
    JobProgram();
    ~JobProgram();
    JobProgram(const JobProgram &) = delete;
    JobProgram &operator=(const JobProgram &) = delete;
    int messagesShown() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<MessageService> messages_;
    std::unique_ptr<ScriptedPrinters> printers_;
};

// The table of the CSV file's rows in a new database file; the reason when
// it cannot be made, else empty.
QString fillTable(const QString &csvPath, const QString &databasePath);

struct PrintedJob {
    QString failure; // empty when every record printed
    int64_t pages = 0;
    int64_t cards = 0;
    int threads = 0; // that drew the cards
};
// The cards drawn on that many threads.
PrintedJob printLabels(const QString &databasePath, const QString &pdfPath, int threads);

// The job's numbered twin, without a database: the same labels with the
// two lines as plain text (the first record's) and the barcode a serial
// Code 39 (SN and six digits from 1), that many copies.
PrintedJob printNumberedLabels(int64_t copies, const QString &pdfPath, int threads);

// The floor of the job: the same cards (the CSV file's rows: the two lines
// in DejaVu Sans bold and the SN column's Code 39 bars with its text) drawn
// with QPainter alone, each card packed to 1 bit and fax coded as the PDF
// writer codes it, and the codes written to a file, nothing else: no
// document, no database, no print run. The rows are read before the clock
// starts; the figure is the wall time of the drawing, coding and writing,
// on that many threads, each drawing every threads-th card.
struct FloorJob {
    QString failure; // empty when every card was drawn
    int64_t cards = 0;
    qint64 bytes = 0;
    double seconds = 0;
};
FloorJob drawFloor(const QString &csvPath, const QString &outPath, int threads);

} // namespace vlm::anchor
