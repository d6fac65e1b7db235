#pragma once
// The print dialog's run: a document's copies on the current printer,
// through the sheet composer (sheetcomposer.h), so that the run prints what
// the preview shows.
//
//   1. Copies of 0 or less: the message "Number of copies must be greater
//      than zero" and no job.
//   2. The document's print context takes the copies as its replicas.
//   3. The installed printer of the name the dialog shows becomes the
//      current printer (the current one stays when none has the name), and
//      it takes the document's paper and printout orientation (initPrinter).
//   4. A design with merge objects prints merged over its data source's
//      current query, whose record count becomes the context's total
//      records; when the query has no record, an information box says that
//      the fields print as ordinary text, and the run prints plain or
//      numbered. An associated table whose records cannot be read is
//      reported, and nothing prints.
//   5. The run goes to the output's surface for that printer: one job, or
//      one job a pass of an interleaved merge. Every exit ends or aborts the
//      job it began. A printer that refuses jobs, a printing system that
//      does not answer, or a job that it did not take is reported with the
//      reason, and the run counts as failed.
//
// The wait cursor shows while it runs. Failures are reported as
// "cmdPrint_Click", and the run counts as failed; a pool without a free
// scratch picture has said so itself.

#include "printing/printersurface.h"
#include "printing/sheetcomposer.h"

#include <QPrinter>
#include <QString>

#include <memory>

class clsDocument;
class clsPageSettings;

namespace vlm {

class Recordset;
struct PrinterDescription;

// Where a run goes.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // The surface of a run of the page settings' printout on the printer;
    // nullptr when that printer cannot print.
    virtual PrintSurface *open(const PrinterDescription &printer, const clsPageSettings &pageSettings) = 0;
    // How the passes of an interleaved merge become jobs on it.
    virtual PassJobs passJobs() const = 0;
    // Why the printer did not take the run (it refused jobs when the run
    // opened it, or did not take a job that the run ended); "" otherwise.
    virtual QString refusal() const { return {}; }
};

// The printer as the printer system prints on it (platform/printers.h): a
// QPrinter at high resolution pointed at the printer, set up for the
// printout. A printer that writes a PDF file takes every pass in one job.
class PrinterOutput final : public PrintOutput {
public:
    PrinterOutput();
    ~PrinterOutput() override;

    // The title of the jobs (the document's caption), which the printing
    // system shows in its queue and a PDF file keeps as its title.
    void setJobTitle(const QString &title) { jobTitle_ = title; }

    PrintSurface *open(const PrinterDescription &printer, const clsPageSettings &pageSettings) override;
    PassJobs passJobs() const override;
    QString refusal() const override;

private:
    QString jobTitle_;
    QString refusal_; // the printer's, when it was opened
    QPrinter printer_;
    std::unique_ptr<PrinterSurface> surface_;
};

enum class PrintRunResult {
    NoCopies, // the message shown, nothing printed
    Printed,
    Failed,
};

// The current printer takes the page settings' paper and printout
// orientation (each refusal of the printer swallowed), and the page settings
// take that printer's unprintable offsets for their paper, so that the cells
// land where they belong on whichever printer is current (not when the
// printer refused the paper or cannot be asked). Always applied, also right
// after the default printer changed.
void initPrinter(clsPageSettings &pageSettings);

// The records of the current query of the document's data source, when it
// has any; nullptr without an associated table that the file holds. An
// associated table whose records cannot be read (a damaged file, a query
// that the table refuses) is reported under the procedure's name, naming
// the table and the database, and sets `unreadable`.
std::unique_ptr<Recordset> currentRecords(clsDocument &document, const QString &procedure,
                                          bool *unreadable = nullptr);

// The run of the document (whose print context it changes as above) with
// that many copies on the named printer.
PrintRunResult printDocument(clsDocument &document, double copies, const QString &printerName,
                             PrintOutput &output);

} // namespace vlm
