#include "tools/barcodemessageshots.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/codeentry.h"
#include "barcode/frmBarcode.h"
#include "common/ucSizes.h"
#include "datamerge/clsSerializedData.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "platform/services.h"
#include "printing/recordingsurface.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"
#include "tools/shotmessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <utility>

namespace vlm::tools {
namespace {

// The Barcode dialog of a new barcode on the document, the code typed into
// the type's boxes part by part, the width set, and OK.
void confirm(clsDocument &document, int type, const QStringList &parts, int width)
{
    clsBarcode barcode;
    barcode.initializeObject();
    barcode.setFontSize(8);
    barcode.reshapeObject(0, 40, 900, 150);
    frmBarcode dialog;
    dialog.setDocumentData(&document);
    dialog.setObject(&barcode);
    dialog.show();
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("cboBarcodeTypes"));
    types->setCurrentIndex(types->findData(type));
    const vlm::CodeFrameSpec &spec = *vlm::codeFrameSpec(type);
    for (int i = 0; i < parts.size(); ++i)
        dialog.findChild<QLineEdit *>(QStringLiteral("txt") + spec.name + QString::number(i + 1))
            ->setText(parts[i]);
    dialog.findChild<ucSizes *>(QStringLiteral("ucszBarcode"))->setSizes(0, width, 150, 300);
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
}

} // namespace

bool saveBarcodeMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    ShotMessages messages(out, save);
    MessageService *const before = vlm::services::messageService.install(&messages);
    bool saved = true;

    clsDocument card;
    card.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
    messages.expect("message-barcode-redrawn.png", MessageAnswer::Ok);
    confirm(card, BarcodeType::Ean13, {QStringLiteral("400"), QStringLiteral("6381")}, 900);
    saved = messages.shot() && saved;

    clsDocument label;
    label.getPageSettings().setDocumentDimensions(1, 2.625, 1, 300);
    messages.expect("message-barcode-cut.png", MessageAnswer::Cancel);
    confirm(label, BarcodeType::Code39, {QStringLiteral("CODE39")}, 900);
    saved = messages.shot() && saved;
    messages.expect("message-barcode-narrow.png", MessageAnswer::Cancel);
    confirm(label, BarcodeType::Code39, {QStringLiteral("CODE39")}, 206);
    saved = messages.shot() && saved;

    // Three numbered copies of a serial Code 39 with a prefix in small
    // letters, 900 dots wide on the label of 788.
    clsBarcode serial;
    serial.initializeObject();
    serial.setCodeType(BarcodeType::Code39);
    serial.setFontSize(8);
    serial.reshapeObject(0, 40, 900, 150);
    serial.setSerialized(true);
    clsSerializedData numbers;
    numbers.setFixedLength(3);
    numbers.setPrefix(QStringLiteral("sn"));
    numbers.setMin(1);
    serial.setSerialDataProperties(numbers);
    auto layer = std::make_shared<clsLayer>();
    label.getDocumentLayers().addLayer(layer);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Barcode, &serial);
    layer->addObjectToLayer(1, object);
    label.getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    label.getPrintContext().setReplicas(3);
    RecordingSurface printer = RecordingSurface::printerOf(label.getPageSettings());
    SheetComposer composer(label, printer, CardKind::Numbered);
    messages.expect("message-run-barcodes.png", MessageAnswer::Ok);
    composer.composeRun();
    saved = messages.shot() && saved;

    // A serial start of six digits under a count of five, refused at OK.
    {
        clsBarcode numbered;
        numbered.initializeObject();
        numbered.setCodeType(BarcodeType::Code39);
        clsSerializedData five;
        five.setFixedLength(5);
        numbered.setSerialDataProperties(five);
        frmBarcode dialog;
        dialog.setDocumentData(&card);
        dialog.setObject(&numbered);
        dialog.findChild<QRadioButton *>(QStringLiteral("optSerialized"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("txtMinimumValue"))->setText(QStringLiteral("123456"));
        saved = save(dialog, out.filePath(QStringLiteral("barcode-serialized-long-start.png"))) && saved;
        messages.expect("message-serial-digits.png", MessageAnswer::Ok);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        saved = messages.shot() && saved;
    }

    vlm::services::messageService.install(before);
    return saved;
}

} // namespace vlm::tools
