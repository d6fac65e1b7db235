/*
 * Edits a copy of an image object's size and picture, showing the size in pixels, inches,
 * centimetres or millimetres. width_ and height_ hold the current size in pixels as doubles. The
 * two boxes show that size in the chosen unit, converted through dpi_. unitChosen refreshes the
 * boxes from the pixel values, and a change in a box is converted back by sizeBoxChanged. When
 * aspect is locked, each box also drives the other. readControls checks the boxes, resizes the
 * copy and lets the document accept or refuse the edited image.
 */
#include "editor/frmNewImgProp.h"

#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "common/modPictureBox.h"
#include "common/numbertext.h"
#include "common/ucTextbox.h"
#include "document/clsDocument.h"
#include "editor/objectcreators.h"
#include "editor/picturelimits.h"
#include "platform/picturechooser.h"
#include "platform/rounding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Only the object name is set here. unitChosen and setDocumentSizeLabels fill in the text later.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

frmNewImgProp::frmNewImgProp(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmNewImgProp"), QStringLiteral("Image Properties"),
                     HelpContext::ImageProperties, parent)
{
    auto *documentFrame = new QGroupBox(QStringLiteral("Document Size"), this);
    lblOWValue_ = valueLabel(documentFrame, QStringLiteral("lblOWValue"));
    lblOHValue_ = valueLabel(documentFrame, QStringLiteral("lblOHValue"));
    lblSMW_ = valueLabel(documentFrame, QStringLiteral("lblSMW"));
    lblSMH_ = valueLabel(documentFrame, QStringLiteral("lblSMH"));
    auto *documentGrid = new QGridLayout(documentFrame);
    documentGrid->addWidget(new QLabel(QStringLiteral("Width"), documentFrame), 0, 0);
    documentGrid->addWidget(lblOWValue_, 0, 1, Qt::AlignRight);
    documentGrid->addWidget(lblSMW_, 0, 2);
    documentGrid->addWidget(new QLabel(QStringLiteral("Height"), documentFrame), 1, 0);
    documentGrid->addWidget(lblOHValue_, 1, 1, Qt::AlignRight);
    documentGrid->addWidget(lblSMH_, 1, 2);
    documentGrid->setColumnStretch(1, 1);

    auto *imageFrame = new QGroupBox(QStringLiteral("Image Size"), this);
    cboScaleMode_ = new QComboBox(imageFrame);
    cboScaleMode_->setObjectName(QStringLiteral("cboScaleMode"));
    cboScaleMode_->setAccessibleName(QStringLiteral("Scale Mode"));
    // The item order has to match modConversion's unit numbering, because the combo's index is
    // passed straight on as the unit and compared with modConversion::Pixels.
    cboScaleMode_->addItems({QStringLiteral("Pixels"), QStringLiteral("Inches"),
                             QStringLiteral("Centimeters"), QStringLiteral("Milimeters")});
    txt_width_ = new ucTextbox(imageFrame);
    txt_width_->setObjectName(QStringLiteral("txt_width"));
    txt_width_->setAccessibleName(QStringLiteral("Width"));
    txt_height_ = new ucTextbox(imageFrame);
    txt_height_->setObjectName(QStringLiteral("txt_height"));
    txt_height_->setAccessibleName(QStringLiteral("Height"));
    chkAspect_ = new QCheckBox(QStringLiteral("Preserve Aspect Ratio"), imageFrame);
    chkAspect_->setObjectName(QStringLiteral("chkAspect"));
    chkAspect_->setToolTip(QStringLiteral("locks width and height ratio"));
    auto *cmdRestoreOriginal = new QPushButton(QStringLiteral("&Restore &Original Size"), imageFrame);
    cmdRestoreOriginal->setObjectName(QStringLiteral("cmdRestoreOriginal"));
    cmdRestoreOriginal->setAccessibleName(QStringLiteral("Restore Original Size"));
    cmdRestoreOriginal->setAutoDefault(false);
    auto *imageForm = new QFormLayout(imageFrame);
    imageForm->addRow(QStringLiteral("Scale Mode"), cboScaleMode_);
    imageForm->addRow(QStringLiteral("Width"), txt_width_);
    imageForm->addRow(QStringLiteral("Height"), txt_height_);
    imageForm->addRow(chkAspect_);
    imageForm->addRow(cmdRestoreOriginal);

    lblAspectRatioNote_ = new QLabel(
        QStringLiteral(
            "ASPECT RATIO*: If checked, width and height ratio is locked to that of the source image. "
            "And the image object can only be resized using this property editor (stretching of the "
            "image object using mouse is disabled in this case)"),
        this);
    lblAspectRatioNote_->setObjectName(QStringLiteral("lblAspectRatioNote"));
    lblAspectRatioNote_->setWordWrap(true);
    QFont bold = lblAspectRatioNote_->font();
    bold.setBold(true);
    lblAspectRatioNote_->setFont(bold);
    // The dialog keeps the note's room while the note is hidden.
    QSizePolicy notePolicy = lblAspectRatioNote_->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    lblAspectRatioNote_->setSizePolicy(notePolicy);
    lblAspectRatioNote_->hide();

    // The preview on its frame, 20 pixels larger than the fitted picture.
    auto *previewArea = new QWidget(this);
    // The box frame covers the whole area, while SetHghtWdth fits the picture inside it within
    // PreviewFit.
    previewArea->setFixedSize(PreviewFit + 20, PreviewFit + 20);
    shpOrigPic_ = new QFrame(previewArea);
    shpOrigPic_->setObjectName(QStringLiteral("shpOrigPic"));
    shpOrigPic_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpOrigPic_->setGeometry(previewArea->rect());
    imgOrig_ = new QLabel(previewArea);
    imgOrig_->setObjectName(QStringLiteral("imgOrig"));
    imgOrig_->setAccessibleName(QStringLiteral("Picture"));
    imgOrig_->setScaledContents(true);

    cmdNewPicture_ = new QPushButton(QStringLiteral("C&hange Image..."), this);
    cmdNewPicture_->setObjectName(QStringLiteral("cmdNewPicture"));
    cmdNewPicture_->setAccessibleName(QStringLiteral("Change Image..."));
    cmdNewPicture_->setAutoDefault(false);
    // The change-image button goes first in the shared button row, which is then added at the
    // bottom of the column.
    buttonRow()->insertWidget(0, cmdNewPicture_);

    auto *left = new QVBoxLayout;
    left->addWidget(documentFrame);
    left->addWidget(imageFrame);
    left->addStretch();
    auto *row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(previewArea, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(lblAspectRatioNote_);
    column->addLayout(buttonRow());
    // The dialog's size follows the layout's size hint, so showing or changing content resizes it
    // but the user cannot.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(cboScaleMode_, &QComboBox::currentIndexChanged, this, &frmNewImgProp::unitChosen);
    connect(txt_width_, &ucTextbox::valueChanged, this, [this] { sizeBoxChanged(true); });
    connect(txt_height_, &ucTextbox::valueChanged, this, [this] { sizeBoxChanged(false); });
    connect(chkAspect_, &QCheckBox::toggled, this, &frmNewImgProp::aspectToggled);
    connect(cmdRestoreOriginal, &QPushButton::clicked, this, &frmNewImgProp::restoreOriginal);
    connect(cmdNewPicture_, &QPushButton::clicked, this, &frmNewImgProp::changeImage);
}

// source_ keeps the caller's object for the final check in readControls. image_ is always a fresh
// copy, or a default image for nullptr. The picture can be changed only when the copy reports an
// editable source.
void frmNewImgProp::setObject(const clsImage *imageObject)
{
    source_ = imageObject;
    image_ = std::make_shared<clsImage>();
    if (imageObject)
        image_->assignObject(*imageObject);
    resetUI();
    cmdNewPicture_->setEnabled(image_->isSourceEditable());
}

// Runs resetUI once, at first show, so the preview is drawn against the palette in effect at that
// point. Later shows keep the edits in progress.
void frmNewImgProp::showEvent(QShowEvent *event)
{
    PropertyDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    unsetCursor();
    resetUI();
}

// Builds the preview on the window's background colour. The aspect step has to call aspectToggled
// itself when the box already matches, because setChecked with an unchanged state emits no toggled
// signal.
void frmNewImgProp::resetUI()
{
    if (!image_)
        return;
    const QImage shown = modPictureBox::getPictureOnBackColor(
        image_->getOriginalImage(), vlm::fromQRgb(palette().color(QPalette::Window).rgb()));
    vlm::skippingFailures([&] { showSizeInPixels(); });
    vlm::skippingFailures([&] {
        modNumericHandler::SetHghtWdth(imgOrig_, shpOrigPic_, shown, PreviewFit, PreviewFit);
        imgOrig_->setVisible(!shown.isNull());
    });
    vlm::skippingFailures([&] {
        const bool keep = image_->getMaintainAspect();
        if (chkAspect_->isChecked() == keep)
            aspectToggled(keep);
        else
            chkAspect_->setChecked(keep);
    });
}

// Reloads the pixel sizes from the image and switches to pixels. If pixels is already selected, no
// index change fires, so unitChosen is called directly.
void frmNewImgProp::showSizeInPixels()
{
    width_ = image_->getWidth();
    height_ = image_->getHeight();
    if (cboScaleMode_->currentIndex() == modConversion::Pixels)
        unitChosen();
    else
        cboScaleMode_->setCurrentIndex(modConversion::Pixels);
}

int frmNewImgProp::scaleMode() const
{
    return cboScaleMode_->currentIndex();
}

void frmNewImgProp::unitChosen()
{
    // These are copied first because setting a box can run sizeBoxChanged, which rewrites width_
    // and height_. The copy keeps the height shown from being rederived from the converted width.
    const double width = width_;
    const double height = height_;
    vlm::skippingFailures(
        [&] { txt_width_->setTextValue(modConversion::convertPixelsToUnit(scaleMode(), width, dpi_)); });
    vlm::skippingFailures(
        [&] { txt_height_->setTextValue(modConversion::convertPixelsToUnit(scaleMode(), height, dpi_)); });
    setDocumentSizeLabels();
    const QString unit = modConversion::getUnitAbbreviation(scaleMode());
    lblSMW_->setText(unit);
    lblSMH_->setText(unit);
}

// Uses the document's own DPI rather than dpi_ and shows two decimals. With no document set, the
// ObjectNotSet error is raised inside reportingFailures and the labels keep their text.
void frmNewImgProp::setDocumentSizeLabels()
{
    vlm::reportingFailures(QStringLiteral("setDocumentSizeLabels"), [this] {
        if (!document_)
            throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
        const clsPageSettings &page = document_->getPageSettings();
        const int32_t dpi = page.getDocumentDPI();
        lblOWValue_->setText(vlm::formatDecimals(
            modConversion::convertPixelsToUnit(scaleMode(), page.getDocumentWidth(), dpi), 2));
        lblOHValue_->setText(vlm::formatDecimals(
            modConversion::convertPixelsToUnit(scaleMode(), page.getDocumentHeight(), dpi), 2));
    });
}

// Stores the edited box in pixels and, when aspect is locked, sets the other box from the original
// ratio. For example, with a 400 by 200 original, a width of 300 gives 300 * 200 / 400 = 150. If
// height_ does not round to 150, the height box is set. Its change runs this again: 150 * 400 /
// 200 = 300, which matches width_, so it stops.
void frmNewImgProp::sizeBoxChanged(bool widthBox)
{
    vlm::skippingFailures([&] {
        ucTextbox *box = widthBox ? txt_width_ : txt_height_;
        ucTextbox *otherBox = widthBox ? txt_height_ : txt_width_;
        double &size = widthBox ? width_ : height_;
        const double other = widthBox ? height_ : width_;
        size = modConversion::convertUnitToPixels(scaleMode(), box->getValue(), dpi_);
        if (!chkAspect_->isChecked())
            return;
        const double originalWidth = image_->getOriginalImageWidth(this);
        const double originalHeight = image_->getOriginalImageHeight(this);
        // An original with no size gives no ratio, so the boxes stay independent and there is no
        // division by zero.
        if (originalWidth <= 0 || originalHeight <= 0)
            return;
        const double follows =
            widthBox ? size * originalHeight / originalWidth : size * originalWidth / originalHeight;
        // The other box's change runs this the other way, until the rounded sizes agree.
        if (vlm::roundHalfEven(follows) != vlm::roundHalfEven(other))
            otherBox->setTextValue(modConversion::convertPixelsToUnit(scaleMode(), follows, dpi_));
    });
}

void frmNewImgProp::aspectToggled(bool checked)
{
    if (!checked) {
        // The dialog keeps the note's room while the note is hidden.
        QSizePolicy notePolicy = lblAspectRatioNote_->sizePolicy();
        notePolicy.setRetainSizeWhenHidden(true);
        lblAspectRatioNote_->setSizePolicy(notePolicy);
        lblAspectRatioNote_->hide();
        return;
    }
    // Locking keeps the current size only when the image already keeps aspect and the shown pixel
    // sizes round to its own. Otherwise the image goes back to its original dimensions, so that
    // the ratio matches the source.
    if (!(image_->getMaintainAspect() && image_->getWidth() == vlm::roundHalfEven(width_)
          && image_->getHeight() == vlm::roundHalfEven(height_)))
        restoreOriginal();
    lblAspectRatioNote_->show();
}

void frmNewImgProp::restoreOriginal()
{
    vlm::skippingFailures([&] {
        // Resizes the copy, redraws the preview from its original picture and reloads the boxes in
        // pixels.
        image_->restoreToOriginalDimensions(this);
        const QImage shown = modPictureBox::getPictureOnBackColor(
            image_->getOriginalImage(), vlm::fromQRgb(palette().color(QPalette::Window).rgb()));
        modNumericHandler::SetHghtWdth(imgOrig_, shpOrigPic_, shown, PreviewFit, PreviewFit);
        showSizeInPixels();
    });
}

void frmNewImgProp::changeImage()
{
    const std::optional<QImage> picture = vlm::choosePicture(this, true);
    // A cancelled or empty choice, or one the document's page settings refuse, leaves the image
    // unchanged.
    if (!picture || picture->isNull()
        || (document_ && !vlm::acceptsPlacedPicture(*picture, document_->getPageSettings())))
        return;
    image_->setOriginalImage(*picture);
    // The new picture is used at its own dimensions before the controls are refreshed.
    image_->restoreToOriginalDimensions(this);
    resetUI();
}

bool frmNewImgProp::readControls()
{
    // Height is checked before width, and returning false refuses the values.
    if (txt_height_->getValue() <= 0) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("Height must be greater than zero."));
        return false;
    }
    if (txt_width_->getValue() <= 0) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("Width must be greater than zero."));
        return false;
    }
    // Half-even rounding sends 150.5 to 150 and 151.5 to 152.
    const int32_t width =
        vlm::roundHalfEven(modConversion::convertUnitToPixels(scaleMode(), txt_width_->getValue(), dpi_));
    const int32_t height =
        vlm::roundHalfEven(modConversion::convertUnitToPixels(scaleMode(), txt_height_->getValue(), dpi_));
    // The image's picture is of its size: no larger than the document's
    // reader takes.
    if (document_ && !vlm::acceptsPictureSize(width, height, document_->getPageSettings()))
        return false;
    if (!image_)
        image_ = std::make_shared<clsImage>();
    // Each step is wrapped on its own, so a failed resize still lets the aspect flag be stored.
    // The edited copy is then checked against the document together with the original object.
    vlm::skippingFailures([&] { image_->resizeObject(width, height); });
    vlm::skippingFailures([&] { image_->setMaintainAspect(chkAspect_->isChecked()); });
    return !document_ || vlm::acceptsEditedImage(*document_, *image_, source_);
}
