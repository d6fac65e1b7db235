#pragma once
// A printing system whose printers, papers and measurements are scripted:
// tests, and anything else that must not depend on the machine's printers,
// install it as services::printerSystem (platform/services.h).

#include "platform/printers.h"

#include <QMap>

namespace vlm {

struct ScriptedPaper {
    int16_t number = 0;
    QString name;
    PaperMetrics metrics;
};

struct ScriptedPrinter {
    PrinterDescription description;
    QList<ScriptedPaper> papers;
    // The paper it starts with; the first paper when this one is not offered.
    int16_t defaultPaper = NoPaperNumber;
};

class ScriptedPrinters final : public PrinterSystem {
public:
    // Adds a printer, or replaces the one of the same device name.
    void addPrinter(const ScriptedPrinter &printer);
    void removePrinter(const QString &deviceName);
    // The PDF file that a printer's jobs are written into; a printer without
    // one refuses to print.
    void setOutputFile(const QString &deviceName, const QString &pdfPath)
    {
        outputFiles_[deviceName] = pdfPath;
    }
    // "" leaves the system without a default.
    void setDefaultPrinter(const QString &deviceName) { default_ = deviceName; }
    // The printer refuses jobs for that reason ("" takes them again).
    void setRefusal(const QString &deviceName, const QString &reason) { refusals_[deviceName] = reason; }
    // What the user is told of a job the printer takes ("" nothing).
    void setNotice(const QString &deviceName, const QString &notice) { notices_[deviceName] = notice; }
    // A system that does not answer: it says so of every question, it has
    // no default and lists no printers, and it prepares none.
    void setAnswering(bool answering) { answering_ = answering; }

    QString defaultPrinterName() override { return answering_ ? default_ : QString(); }
    QList<PrinterDescription> printers() override;
    QList<PaperEntry> papers(const QString &deviceName) override;
    int16_t defaultPaper(const QString &deviceName) override;
    std::optional<PaperMetrics> measurePaper(const QString &deviceName, int16_t paperNumber) override;
    bool answered() const override { return answering_; }
    // Its printers write PDF files, whose jobs it never hands on.
    std::shared_ptr<PrinterJob> preparePrinter(const QString &deviceName) override;
    QueueState queueState(const QString &deviceName) override
    {
        return {refusals_.value(deviceName), notices_.value(deviceName)};
    }
    QString endJob(const std::shared_ptr<PrinterJob> &job) override;
    void abortJob(const std::shared_ptr<PrinterJob> &job) override { endJob(job); }

private:
    const ScriptedPrinter *find(const QString &deviceName) const;

    QList<ScriptedPrinter> printers_;
    QMap<QString, QString> outputFiles_;
    QMap<QString, QString> refusals_;
    QMap<QString, QString> notices_;
    QString default_;
    bool answering_ = true;
};

} // namespace vlm
