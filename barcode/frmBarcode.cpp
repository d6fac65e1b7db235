/*
 * Builds the modal Barcode dialog around the barcode editor and registers it as the property
 * editor for barcode objects. setObject points the editor at the caller's barcode, or at a default
 * barcode the dialog owns when given null. Document data and the merge-object flag go through the
 * editor. OK closes the dialog only when the editor reports the settings drawable, and then sets
 * the exit status. The registered editor reads that status to decide whether to render the barcode
 * again.
 */
#include "barcode/frmBarcode.h"

#include "barcode/clsBarcode.h"
#include "barcode/ucBarcodeInterface.h"
#include "common/helpcontexts.h"
#include "common/failures.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "platform/help.h"
#include "platform/screenpointer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmBarcode::frmBarcode(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBarcode"));
    setWindowTitle(QStringLiteral("Barcode"));
    editor_ = new ucBarcodeInterface(this);
    editor_->setObjectName(QStringLiteral("ucBarcodeInterface"));
    cmdOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp_ = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdHelp_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border

    editor_->showLabelsCombo(false);
    connect(cmdOk_, &QPushButton::clicked, this, &frmBarcode::cmdOk_Click);
    // Cancel only rejects, so exitStatus_ stays false and getExitStatus answers false afterwards.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this,
            [] { vlm::showHelpContext(HelpContext::BarcodeProperties); });
}

frmBarcode::~frmBarcode() = default;

// A barcode given by the caller releases any barcode owned from an earlier call, so barcode_ never
// points at one that this dialog has freed.
void frmBarcode::setObject(clsBarcode *barcodeSettings)
{
    if (barcodeSettings) {
        barcode_ = barcodeSettings;
        ownBarcode_.reset();
    } else {
        ownBarcode_ = std::make_unique<clsBarcode>();
        barcode_ = ownBarcode_.get();
    }
    editor_->setBarcodeSettings(barcode_);
}

void frmBarcode::setDocumentData(clsDocument *documentData)
{
    editor_->setDocumentData(documentData);
}

clsDocument *frmBarcode::getDocumentData() const
{
    return editor_->getDocumentData();
}

bool frmBarcode::hasConvertedMergeObjects() const
{
    return editor_->hasConvertedMergeObjects();
}

// After every resize, the screen pointer is set back to the default pointer.
void frmBarcode::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    vlm::ScreenPointer::set(vlm::PointerCode::Default);
}

void frmBarcode::cmdOk_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdOk_Click"), [this] {
        // While the editor reports the settings not drawable, the dialog stays open and
        // exitStatus_ is unchanged.
        if (!editor_->isDrawable())
            return;
        barcode_ = editor_->getBarcodeSettings();
        exitStatus_ = true;
        accept();
    });
}

namespace vlm {

void registerBarcodeDialog()
{
    // The editor's answer tells whether the object changed. It is false for an object that is no
    // clsBarcode. After Cancel it is whatever hasConvertedMergeObjects reports. After OK it is
    // true, once the barcode has recreated its picture for the page settings of the dialog's
    // document.
    PropertyEditors::setEditor(ObjectType::Barcode, [](DrawingObject &object, clsDocument *documentData) {
        auto *barcode = dynamic_cast<clsBarcode *>(&object);
        if (!barcode)
            return false;
        // The dialog lives on the stack, parented to the active window, and exec runs it modally
        // before its status is read.
        frmBarcode dialog(QApplication::activeWindow());
        dialog.setDocumentData(documentData);
        dialog.setObject(barcode);
        dialog.exec();
        if (!dialog.getExitStatus())
            return dialog.hasConvertedMergeObjects();
        barcode->recreatePicture(dialog.getDocumentData()->getPageSettings(), false, 0, nullptr);
        return true;
    });
}

} // namespace vlm
