/*
 * Drives the barcode dialog and print runs through a set of cases that raise message boxes, saving
 * a picture of each box under `out`. A `ShotMessages` object is installed as the message service
 * for the whole run. Each case first calls `expect` with a file name and the answer to give, then
 * triggers the action that shows the box, then calls `shot()`. The previous service is put back at
 * the end, and the result is true only if every shot and the one direct `save` succeeded.
 */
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
#include "printing/pdfprint.h"
#include "printing/recordingsurface.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"
#include "tools/shotmessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>

namespace vlm::tools {
namespace {

// The Barcode dialog shown on the barcode (8 points, 900 x 150 at (0, 40)),
// the type chosen; then what `fill` types, and OK.
void confirmWith(clsDocument &document, int type, const std::function<void(frmBarcode &)> &fill)
{
    // A fresh barcode each time, so every case starts from the same object no matter what an
    // earlier confirmation stored in it.
    clsBarcode barcode;
    barcode.initializeObject();
    barcode.setFontSize(8);
    barcode.reshapeObject(0, 40, 900, 150);
    frmBarcode dialog;
    dialog.setDocumentData(&document);
    dialog.setObject(&barcode);
    dialog.show();
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("cboBarcodeTypes"));
    // The combo box is searched by item data, so `type` must be a value stored as data in
    // "cboBarcodeTypes", not an index.
    types->setCurrentIndex(types->findData(type));
    fill(dialog);
    // Clicking OK runs the dialog's checks, and the message that the caller expected is shown from
    // inside this click.
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
}

// The code typed into the type's boxes part by part, the width set.
void confirm(clsDocument &document, int type, const QStringList &parts, int width)
{
    // The lambda runs synchronously within `confirmWith`, so capturing `parts` and `width` by
    // reference is enough.
    confirmWith(document, type, [&](frmBarcode &dialog) {
        const vlm::CodeFrameSpec &spec = *vlm::codeFrameSpec(type);
        // The box names are "txt", then the type's spec name, then a 1-based index. For example,
        // {"400", "6381"} fills the boxes numbered 1 and 2.
        for (int i = 0; i < parts.size(); ++i)
            dialog.findChild<QLineEdit *>(QStringLiteral("txt") + spec.name + QString::number(i + 1))
                ->setText(parts[i]);
        dialog.findChild<ucSizes *>(QStringLiteral("ucszBarcode"))->setSizes(0, width, 150, 300);
    });
}

// "Serialized" chosen, the number settings typed into their boxes.
void confirmSerial(clsDocument &document, int type, const QString &prefix, const QString &digits,
                   const QString &start)
{
    confirmWith(document, type, [&](frmBarcode &dialog) {
        // Serialized must be checked before the number boxes are filled, so the prefix, digit
        // count and start are entered with serial mode already chosen.
        dialog.findChild<QRadioButton *>(QStringLiteral("optSerialized"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("txtPrefix"))->setText(prefix);
        dialog.findChild<QLineEdit *>(QStringLiteral("txtMaxDigits"))->setText(digits);
        dialog.findChild<QLineEdit *>(QStringLiteral("txtMinimumValue"))->setText(start);
    });
}

// An EAN-13 in 8 points, 150 high from 40 down.
clsBarcode eanIn(int left, int width)
{
    clsBarcode ean;
    ean.initializeObject();
    ean.setCodeType(BarcodeType::Ean13);
    ean.setFontSize(8);
    ean.reshapeObject(left, 40, width, 150);
    return ean;
}

// A label document of one barcode.
void placeBarcode(clsDocument &document, const clsBarcode &barcode)
{
    // Adds a new layer to whatever the document already holds, and puts the barcode in it as
    // object 1.
    auto layer = std::make_shared<clsLayer>();
    document.getDocumentLayers().addLayer(layer);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Barcode, &barcode);
    layer->addObjectToLayer(1, object);
}

} // namespace

bool saveBarcodeMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    ShotMessages messages(out, save);
    // `install` returns the service it replaces; that service is reinstalled at the end so the
    // caller's message handling comes back.
    MessageService *const before = vlm::services::messageService.install(&messages);
    bool saved = true;

    clsDocument card;
    card.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
    messages.expect("message-barcode-redrawn.png", MessageAnswer::Ok);
    confirm(card, BarcodeType::Ean13, {QStringLiteral("400"), QStringLiteral("6381")}, 900);
    // `shot()` comes before `&& saved`, so every later shot is still taken after one fails.
    saved = messages.shot() && saved;

    clsDocument label;
    label.getPageSettings().setDocumentDimensions(1, 2.625, 1, 300);
    messages.expect("message-barcode-cut.png", MessageAnswer::Cancel);
    // The same Code 39 is confirmed at 900 and then at 206 dots wide on the label. The two widths
    // give the "cut" and "narrow" messages.
    confirm(label, BarcodeType::Code39, {QStringLiteral("CODE39")}, 900);
    saved = messages.shot() && saved;
    messages.expect("message-barcode-narrow.png", MessageAnswer::Cancel);
    confirm(label, BarcodeType::Code39, {QStringLiteral("CODE39")}, 206);
    saved = messages.shot() && saved;

    // A POSTNET code at the editor's size, outside what USPS takes.
    messages.expect("message-barcode-postnet.png", MessageAnswer::Ok);
    confirm(card, BarcodeType::Postnet, {QStringLiteral("12345"), QStringLiteral("6789")}, 900);
    saved = messages.shot() && saved;

    // An EAN-13 at the left edge of an address label: the edge cuts its
    // quiet zone.
    {
        clsDocument edge;
        edge.getPageSettings().setDocumentDimensions(1, 2.625, 1, 300);
        clsBarcode ean = eanIn(0, 420);
        ean.setRawCode(QStringLiteral("4006381333931"));
        placeBarcode(edge, ean);
        // The object is taken back out of the document's layer 1, item 1, so the dialog edits the
        // barcode the document holds. The reference `dynamic_cast` throws if that object is not a
        // `clsBarcode`.
        auto &placed = dynamic_cast<clsBarcode &>(
            *edge.getDocumentLayers().getLayerItem(1)->getObjects()->getObjectItem(1)->getObjectData());
        frmBarcode dialog;
        dialog.setDocumentData(&edge);
        dialog.setObject(&placed);
        dialog.show();
        // The expectation is set after `show()` but before the click, because the message only
        // appears when OK is pressed.
        messages.expect("message-barcode-quiet-zone.png", MessageAnswer::Cancel);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        saved = messages.shot() && saved;
    }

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
    // This adds a second layer to `label`, which was used by the earlier confirmations; those
    // confirmations edited only their own local barcodes.
    label.getDocumentLayers().addLayer(layer);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Barcode, &serial);
    layer->addObjectToLayer(1, object);
    label.getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    label.getPrintContext().setReplicas(3);
    RecordingSurface printer = RecordingSurface::printerOf(label.getPageSettings());
    SheetComposer composer(label, printer, CardKind::Numbered);
    messages.expect("message-run-barcodes.png", MessageAnswer::Ok);
    // The message is raised during the run's composition, so `composeRun` must come between
    // `expect` and `shot`.
    composer.composeRun();
    saved = messages.shot() && saved;

    // An ISBN whose top line is wider than its barcode.
    messages.expect("message-barcode-line-wide.png", MessageAnswer::Ok);
    confirm(card, BarcodeType::Isbn, {QStringLiteral("0"), QStringLiteral("306"), QStringLiteral("40615")},
            315);
    saved = messages.shot() && saved;

    // Serial numbers that outgrow an EAN-13: at OK, and before a run of 100.
    messages.expect("message-barcode-serial.png", MessageAnswer::Cancel);
    confirmSerial(card, BarcodeType::Ean13, QStringLiteral("4006381"), QStringLiteral("5"),
                  QStringLiteral("99950"));
    saved = messages.shot() && saved;
    clsDocument numbered;
    numbered.getPageSettings().setDocumentDimensions(1, 2.625, 1, 300);
    // The serial settings mirror those typed in the `confirmSerial` call just above: prefix
    // 4006381, five digits, start 99950. The 100 copies then reach beyond what five digits can
    // count.
    clsBarcode ean = eanIn(20, 700);
    ean.setSerialized(true);
    clsSerializedData eanNumbers;
    eanNumbers.setPrefix(QStringLiteral("4006381"));
    eanNumbers.setFixedLength(5);
    eanNumbers.setMin(99950);
    ean.setSerialDataProperties(eanNumbers);
    placeBarcode(numbered, ean);
    numbered.getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    numbered.getPrintContext().setReplicas(100);
    messages.expect("message-run-serial.png", MessageAnswer::Cancel);
    // The temporary folder is removed when this function returns, so the PDF is written only to
    // trigger the run's message.
    const QTemporaryDir folder;
    printDocumentToPdf(numbered, folder.filePath(QStringLiteral("serial.pdf")), {100, std::nullopt});
    saved = messages.shot() && saved;

    // Labels whose right column runs past the paper, the stored barcode
    // with them: the notice of the cells, and the run's of the barcodes.
    clsDocument cut;
    clsPageSettings &page = cut.getPageSettings();
    page.setPageLayout(PageLayout::Custom);
    page.setDocumentDimensions(1, 2.625, 1, 300);
    page.setNumOfRows(2);
    page.setNumOfCols(3);
    page.setLeftMargin(0.6875);
    page.setColSeparation(0.125);
    clsBarcode stored;
    stored.initializeObject();
    stored.setCodeType(BarcodeType::Code39);
    stored.setFontSize(8);
    stored.setRawCode(QStringLiteral("LOT-4411"));
    stored.reshapeObject(20, 40, 740, 150);
    // The picture is created before placing, so the document carries a stored barcode drawn for
    // this page layout.
    stored.recreatePicture(page, false, 0, nullptr);
    placeBarcode(cut, stored);
    messages.expect("message-cells-cut.png", MessageAnswer::Ok);
    // The notice is shown directly through `showMessageBox`, not by a dialog, and is captured
    // through the same installed service.
    showMessageBox({page.cellsBeyondThePaperNotice(QStringLiteral("labels.vlm")), MessageIcon::Information});
    saved = messages.shot() && saved;
    cut.getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    cut.getPrintContext().setReplicas(6);
    RecordingSurface paper = RecordingSurface::printerOf(page);
    SheetComposer plain(cut, paper, CardKind::Plain);
    messages.expect("message-run-paper-cut.png", MessageAnswer::Ok);
    plain.composeRun();
    saved = messages.shot() && saved;

    // A serial start of six digits under a count of five, refused at OK.
    {
        // This local `numbered` hides the `clsDocument numbered` above for the rest of this block.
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
        // The dialog itself is saved first, never shown, with the six-digit start typed in; only
        // then does OK raise the digit-count message.
        saved = save(dialog, out.filePath(QStringLiteral("barcode-serialized-long-start.png"))) && saved;
        messages.expect("message-serial-digits.png", MessageAnswer::Ok);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        saved = messages.shot() && saved;
    }

    // Restored on the normal return path only; a throw before this line, such as from the
    // `dynamic_cast` above, would leave `messages` installed after it is destroyed.
    vlm::services::messageService.install(before);
    return saved;
}

} // namespace vlm::tools
