/*
 * Answers the printing system's questions from printers kept in a list and looked up by device
 * name, with output files, refusals and notices held in maps under the same names. Jobs print to
 * PDF files through a QPrinter, and ending or aborting a job only ends its painter.
 */
#include "platform/scriptedprinters.h"

#include <QPrinter>

namespace vlm {

// Removing first keeps at most one entry per device name, and a replaced printer moves to the end
// of the list.
void ScriptedPrinters::addPrinter(const ScriptedPrinter &printer)
{
    removePrinter(printer.description.deviceName);
    printers_.append(printer);
}

void ScriptedPrinters::removePrinter(const QString &deviceName)
{
    printers_.removeIf([&](const ScriptedPrinter &p) { return p.description.deviceName == deviceName; });
}

// The pointer points into printers_ and stays valid only until a printer is added or removed.
const ScriptedPrinter *ScriptedPrinters::find(const QString &deviceName) const
{
    for (const ScriptedPrinter &p : printers_)
        if (p.description.deviceName == deviceName)
            return &p;
    return nullptr;
}

QList<PrinterDescription> ScriptedPrinters::printers()
{
    QList<PrinterDescription> list;
    if (!answering_)
        return list;
    for (const ScriptedPrinter &p : printers_)
        list.append(p.description);
    return list;
}

QList<PaperEntry> ScriptedPrinters::papers(const QString &deviceName)
{
    QList<PaperEntry> list;
    if (const ScriptedPrinter *p = find(deviceName))
        for (const ScriptedPaper &paper : p->papers)
            list.append({paper.number, paper.name});
    return list;
}

// Returns the printer's defaultPaper when one of its papers has that number, and its first paper
// otherwise. It returns NoPaperNumber when the printer is unknown or offers no paper.
int16_t ScriptedPrinters::defaultPaper(const QString &deviceName)
{
    const ScriptedPrinter *p = find(deviceName);
    if (!p || p->papers.isEmpty())
        return NoPaperNumber;
    for (const ScriptedPaper &paper : p->papers)
        if (paper.number == p->defaultPaper)
            return paper.number;
    return p->papers.first().number;
}

std::optional<PaperMetrics> ScriptedPrinters::measurePaper(const QString &deviceName, int16_t paperNumber)
{
    if (const ScriptedPrinter *p = find(deviceName))
        for (const ScriptedPaper &paper : p->papers)
            if (paper.number == paperNumber)
                return paper.metrics;
    return std::nullopt;
}

std::shared_ptr<PrinterJob> ScriptedPrinters::preparePrinter(const QString &deviceName)
{
    const QString file = outputFiles_.value(deviceName);
    // A job is prepared only for a known printer that has a non-empty output file, and only while
    // the system answers.
    if (!find(deviceName) || file.isEmpty() || !answering_)
        return nullptr;
    auto job = std::make_shared<PrinterJob>();
    // Each paper's size is taken in inches from its metrics, in the order the printer lists its
    // papers.
    for (const ScriptedPaper &paper : find(deviceName)->papers)
        job->papers.append(
            QPageSize(QSizeF(paper.metrics.paperWidth, paper.metrics.paperHeight), QPageSize::Inch));
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setOutputFileName(file);
    return job;
}

QString ScriptedPrinters::endJob(const std::shared_ptr<PrinterJob> &job)
{
    job->painter.end();
    return {};
}

} // namespace vlm
