#include "platform/printersetup.h"

#include "platform/error.h"
#include "platform/papernumbers.h"
#include "platform/services.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vlm {
namespace {

class QtPrinterSetup final : public PrinterSetupDialog {
public:
    std::optional<PrinterSetupChoice> showPrinterSetup(QWidget *owner,
                                                       const PrinterSetupRequest &request) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(request.deviceName);
        if (info.isNull())
            throw Error(ErrorNumber::PrinterDialogFailure);
        QPrinter printer(info);
        const QPageSize paper = pageSizeOfPaperNumber(request.paperNumber);
        if (paper.isValid())
            printer.setPageSize(paper);
        if (request.orientation == 1 || request.orientation == 2)
            printer.setPageOrientation(request.orientation == 2 ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
        QPageSetupDialog dialog(&printer, owner);
        dialog.setWindowTitle(QStringLiteral("Vellumo page setup"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const int16_t chosen = paperNumberOf(printer.pageLayout().pageSize());
        return PrinterSetupChoice{
            chosen != 0 ? chosen : request.paperNumber,
            int16_t(printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1)};
    }
};

} // namespace

PrinterSetupDialog &printerSetupDialog()
{
    static QtPrinterSetup qt;
    PrinterSetupDialog *installed = services::printerSetup.current();
    return installed ? *installed : qt;
}

} // namespace vlm
