/*
 * Runs the "Document Settings" dialog, which edits a document's size, unit and resolution. It
 * holds the pending size as pixel counts in newWidth_ and newHeight_, at the resolution in dpi_,
 * and keeps the text boxes, the memory estimate and the scaled preview in step with them.
 * updating_ stops the boxes' change handlers while code rewrites the boxes. Before showing the
 * dialog, call loadFromDocument. "&Change" runs change, which checks the input and then commits
 * the new settings to the destination window.
 */
#include "editor/frmVLDocSettings.h"

#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "common/ucHyperlink.h"
#include "common/ucTextbox.h"
#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDrag.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "platform/accessibility.h"
#include "platform/messages.h"
#include "platform/picturebudget.h"
#include "platform/rounding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The preview's largest size: 2235 x 2295 twips at 15 twips a pixel.
constexpr double PreviewWidth = 2235 / 15.0;
// With 15 twips a pixel, the preview area is 149 x 153 pixels. It is centred in the square grey
// frame.
constexpr double PreviewHeight = 2295 / 15.0;
constexpr int PreviewSquare = 160;

} // namespace

frmVLDocSettings::frmVLDocSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVLDocSettings"));
    setWindowTitle(QStringLiteral("Document Settings"));
    setModal(true);

    cboScaleMode_ = new QComboBox(this);
    cboScaleMode_->setObjectName(QStringLiteral("cboScaleMode"));
    cboScaleMode_->setAccessibleName(QStringLiteral("Scale Mode"));
    cboScaleMode_->addItems({QStringLiteral("Pixels"), QStringLiteral("Inches"),
                             QStringLiteral("Centimeters"), QStringLiteral("Milimeters")});
    txtWidth_ = new ucTextbox(this);
    txtWidth_->setObjectName(QStringLiteral("txt_width"));
    txtWidth_->setAccessibleName(QStringLiteral("Width"));
    txtHeight_ = new ucTextbox(this);
    txtHeight_->setObjectName(QStringLiteral("txt_height"));
    txtHeight_->setAccessibleName(QStringLiteral("Height"));
    lblWidthUnit_ = new QLabel(QStringLiteral("px"), this);
    lblWidthUnit_->setObjectName(QStringLiteral("lblWidthUnit"));
    lblHeightUnit_ = new QLabel(QStringLiteral("px"), this);
    lblHeightUnit_->setObjectName(QStringLiteral("lblHeightUnit"));
    txtResolution_ = new QLineEdit(this);
    txtResolution_->setObjectName(QStringLiteral("txtResolution"));
    txtResolution_->setAccessibleName(QStringLiteral("Resolution"));
    // Three characters limit the resolution to 999 dpi. The box is as wide as five digits plus 10
    // pixels.
    txtResolution_->setMaxLength(3);
    txtResolution_->setFixedWidth(txtResolution_->fontMetrics().horizontalAdvance(QStringLiteral("00000"))
                                  + 10);
    modNumericHandler::setNumericOnly(txtResolution_);
    chkPreserveAspectRatio_ = new QCheckBox(QStringLiteral("Preserve Aspect Ratio"), this);
    chkPreserveAspectRatio_->setObjectName(QStringLiteral("chkPreserveAspectRatio"));
    chkPreserveAspectRatio_->setAccessibleName(QStringLiteral("Preserve Aspect Ratio"));
    chkPreserveAspectRatio_->setToolTip(
        QStringLiteral("locks width/height ratio to that of the original document"));
    QPushButton *restore = vlm::dialogButton(this, "cmdRestore", QStringLiteral("&Restore &Original Size"));
    lblImageSize_ = new QLabel(this);
    lblImageSize_->setObjectName(QStringLiteral("lblImageSize"));
    vlm::markValueLabel(*lblImageSize_, QStringLiteral("Memory Required"));
    QFont bold = lblImageSize_->font();
    bold.setBold(true);
    lblImageSize_->setFont(bold);

    shpBackPic_ = new QFrame(this);
    shpBackPic_->setObjectName(QStringLiteral("shpBackPic"));
    shpBackPic_->setFixedSize(PreviewSquare, PreviewSquare);
    shpBackPic_->setAutoFillBackground(true);
    QPalette grey = shpBackPic_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    shpBackPic_->setPalette(grey);
    // The white frame is a child of the grey square, so refreshPreview's geometry is relative to
    // the square.
    picBackPic_ = new QFrame(shpBackPic_);
    picBackPic_->setObjectName(QStringLiteral("picBackPic"));
    picBackPic_->setFrameShape(QFrame::Box);
    picBackPic_->setAutoFillBackground(true);
    QPalette white = picBackPic_->palette();
    white.setColor(QPalette::Window, Qt::white);
    picBackPic_->setPalette(white);

    const vlm::ClosingButtons closing = vlm::closingButtons(
        *this, {QStringLiteral("cmdOk"), QStringLiteral("&Change")},
        {QStringLiteral("cmdCancel"), QStringLiteral("C&ancel")}, HelpContext::DocumentSettings);

    auto *fields = new QGridLayout;
    fields->addWidget(new ucHyperlink(QStringLiteral("Scale Mode"), HelpContext::ScaleMode, this), 0, 0);
    fields->addWidget(cboScaleMode_, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Width"), this), 1, 0);
    fields->addWidget(txtWidth_, 1, 1);
    fields->addWidget(lblWidthUnit_, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Height"), this), 2, 0);
    fields->addWidget(txtHeight_, 2, 1);
    fields->addWidget(lblHeightUnit_, 2, 2);
    fields->addWidget(new ucHyperlink(QStringLiteral("Resolution"), HelpContext::Resolution, this), 3, 0);
    auto *resolution = new QHBoxLayout;
    resolution->addWidget(txtResolution_);
    resolution->addWidget(new QLabel(QStringLiteral("dpi"), this));
    resolution->addStretch();
    fields->addLayout(resolution, 3, 1, 1, 2);
    fields->addWidget(chkPreserveAspectRatio_, 4, 0, 1, 3);
    fields->addWidget(restore, 5, 0, 1, 3);
    fields->addWidget(new ucHyperlink(QStringLiteral("Memory Required"), HelpContext::MemoryRequired, this),
                      6, 0);
    fields->addWidget(lblImageSize_, 6, 1, 1, 2);
    auto *top = new QHBoxLayout;
    top->addLayout(fields);
    top->addSpacing(12);
    top->addWidget(shpBackPic_, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(vlm::closingRow(closing));
    // Called after the layout is complete, so the fixed size fits every control.
    setFixedSize(sizeHint());

    connect(txtResolution_, &QLineEdit::textChanged, this, [this] { resolutionChanged(); });
    connect(txtWidth_, &ucTextbox::valueChanged, this, [this] { sizeChanged(true); });
    connect(txtHeight_, &ucTextbox::valueChanged, this, [this] { sizeChanged(false); });
    connect(cboScaleMode_, &QComboBox::currentIndexChanged, this, [this] { unitChanged(); });
    connect(restore, &QPushButton::clicked, this, [this] { restoreOriginalSize(); });
    // Checking the box first puts back the original size and resolution, so the locked ratio
    // starts from the document's own proportions. Unchecking it changes nothing.
    connect(chkPreserveAspectRatio_, &QCheckBox::toggled, this, [this](bool locked) {
        if (locked)
            restoreOriginalSize();
    });
    connect(closing.ok, &QPushButton::clicked, this, [this] { change(); });
}

void frmVLDocSettings::setDestForm(frmVLDoc *destForm)
{
    destForm_ = destForm;
}

frmVLDoc *frmVLDocSettings::getDestForm() const
{
    // Without an explicit window, the dialog acts on whichever document window is current when it
    // is called. It can be nullptr when none is open.
    return destForm_ ? destForm_ : modDocumentManagement::activeDocumentWindow();
}

clsDocument *frmVLDocSettings::getDocumentData() const
{
    frmVLDoc *window = getDestForm();
    // Each accessor returns nullptr when the step before it has nothing, so callers test only the
    // last result.
    return window ? window->getDocumentData().get() : nullptr;
}

clsPageSettings *frmVLDocSettings::getPageSettings() const
{
    clsDocument *document = getDocumentData();
    return document ? &document->getPageSettings() : nullptr;
}

int frmVLDocSettings::unit() const
{
    return cboScaleMode_->currentIndex();
}

bool frmVLDocSettings::loadFromDocument()
{
    frmVLDoc *window = getDestForm();
    if (!window) {
        modError::showMessage(modError::Warning, QStringLiteral("No active document available!"));
        return false;
    }
    const clsPageSettings &settings = window->getPageSettings();
    // updating_ makes sizeChanged return at once while showInBoxes rewrites the boxes. The signal
    // blockers stop resolutionChanged and unitChanged from running part-way through the load.
    updating_ = true;
    // Each step runs under skippingFailures on its own, so a failure in one step still lets the
    // later fields load.
    vlm::skippingFailures([&] { picBackPic_->resize(window->picDoc()->size()); });
    vlm::skippingFailures([&] {
        const QSignalBlocker blocker(txtResolution_);
        txtResolution_->setText(QString::number(settings.getDocumentDPI()));
        dpi_ = settings.getDocumentDPI();
    });
    vlm::skippingFailures([&] {
        {
            const QSignalBlocker blocker(cboScaleMode_);
            // Clamped to the four combo entries, 0 to 3.
            cboScaleMode_->setCurrentIndex(std::clamp(settings.getDisplayScaleMode(), 0, 3));
        }
        newWidth_ = settings.getDocumentWidth();
        newHeight_ = settings.getDocumentHeight();
        showInBoxes(newWidth_, newHeight_, dpi_);
        lblWidthUnit_->setText(modConversion::getUnitAbbreviation(unit()));
        lblHeightUnit_->setText(modConversion::getUnitAbbreviation(unit()));
    });
    vlm::skippingFailures([&] {
        setWindowTitle(QStringLiteral("Document Settings [ ") + window->caption() + QStringLiteral(" ]"));
    });
    // The estimate and preview are refreshed only after updating_ is cleared, because
    // refreshPreview does nothing while it is set.
    updating_ = false;
    refreshEstimate();
    refreshPreview();
    return true;
}

void frmVLDocSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing selects the resolution. Later showings keep wherever the user left
    // the focus.
    if (focused_)
        return;
    focused_ = true;
    txtResolution_->selectAll();
    txtResolution_->setFocus();
}

void frmVLDocSettings::showInBoxes(double widthPixels, double heightPixels, int dpi)
{
    // The stored sizes are in pixels. They appear in the boxes in the currently chosen unit,
    // converted at the given resolution.
    txtWidth_->setTextValue(modConversion::convertPixelsToUnit(unit(), widthPixels, dpi));
    txtHeight_->setTextValue(modConversion::convertPixelsToUnit(unit(), heightPixels, dpi));
}

void frmVLDocSettings::resolutionChanged()
{
    vlm::skippingFailures([&] {
        const int dpi = txtResolution_->text().toInt();
        // An empty or zero entry gives 0 from toInt. That case keeps the previous resolution and
        // pixel size. Otherwise the values in the boxes stay as they are, and the pixel size is
        // recomputed from them at the new resolution.
        if (dpi > 0) {
            dpi_ = dpi;
            newWidth_ = modConversion::convertUnitToPixels(unit(), txtWidth_->getValue(), dpi_);
            newHeight_ = modConversion::convertUnitToPixels(unit(), txtHeight_->getValue(), dpi_);
        }
    });
    refreshEstimate();
    refreshPreview();
}

void frmVLDocSettings::sizeChanged(bool widthBox)
{
    const clsPageSettings *settings = getPageSettings();
    // It returns when code, not the user, changed a box, or when there is no document to take the
    // original proportions from.
    if (updating_ || !settings)
        return;
    updating_ = true;
    vlm::skippingFailures([&] {
        ucTextbox *edited = widthBox ? txtWidth_ : txtHeight_;
        ucTextbox *other = widthBox ? txtHeight_ : txtWidth_;
        double &changed = widthBox ? newWidth_ : newHeight_;
        double &follower = widthBox ? newHeight_ : newWidth_;
        const double before = follower;
        changed = modConversion::convertUnitToPixels(unit(), edited->getValue(), dpi_);
        if (chkPreserveAspectRatio_->isChecked()) {
            // The ratio comes from the document's stored size, not from the current entries. For
            // example, with a stored size of 1000 x 500, a width of 800 pixels makes the height
            // 800 x 0.5 = 400.
            const double proportion = widthBox ? settings->getDocumentHeight() / settings->getDocumentWidth()
                                               : settings->getDocumentWidth() / settings->getDocumentHeight();
            follower = changed * proportion;
        }
        // The other box is rewritten only when its rounded pixel count changes. An unchanged size
        // therefore leaves the user's typed text alone.
        if (vlm::roundHalfEven(follower) != vlm::roundHalfEven(before))
            other->setTextValue(modConversion::convertPixelsToUnit(unit(), follower, dpi_));
    });
    updating_ = false;
    refreshEstimate();
    refreshPreview();
}

void frmVLDocSettings::unitChanged()
{
    updating_ = true;
    // The boxes are refilled from the stored pixel sizes, so switching the unit changes only how
    // the size reads, not the size itself. Because the pixel size is unchanged, there is no
    // preview refresh.
    vlm::skippingFailures([&] { showInBoxes(newWidth_, newHeight_, dpi_); });
    updating_ = false;
    refreshEstimate();
    lblWidthUnit_->setText(modConversion::getUnitAbbreviation(unit()));
    lblHeightUnit_->setText(modConversion::getUnitAbbreviation(unit()));
}

void frmVLDocSettings::restoreOriginalSize()
{
    const clsPageSettings *settings = getPageSettings();
    if (!settings)
        return;
    updating_ = true;
    vlm::skippingFailures([&] {
        // The boxes are filled at the document's own resolution before the resolution text
        // changes. resolutionChanged then turns those values back into newWidth_ and newHeight_.
        // It runs from the unblocked textChanged signal and again explicitly here, and its preview
        // refresh is skipped while updating_ is set.
        showInBoxes(settings->getDocumentWidth(), settings->getDocumentHeight(), settings->getDocumentDPI());
        txtResolution_->setText(QString::number(settings->getDocumentDPI()));
        resolutionChanged();
    });
    updating_ = false;
    refreshEstimate();
    refreshPreview();
}

void frmVLDocSettings::refreshEstimate()
{
    vlm::skippingFailures([&] {
        // The estimate uses the values in the boxes, in the current unit, and the resolution as
        // typed.
        lblImageSize_->setText(modNumericHandler::getMemorySizeText(
            unit(), txtWidth_->getValue(), txtHeight_->getValue(), txtResolution_->text().toInt()));
    });
}

void frmVLDocSettings::refreshPreview()
{
    // A negative index means the combo has no selection, so there is no unit to convert from.
    if (updating_ || unit() < 0)
        return;
    vlm::skippingFailures([&] {
        const int dpi = txtResolution_->text().toInt();
        double width = modConversion::convertUnitToPixels(unit(), txtWidth_->getValue(), dpi);
        double height = modConversion::convertUnitToPixels(unit(), txtHeight_->getValue(), dpi);
        const auto shrinkWidth = [&] {
            height *= PreviewWidth / width;
            width = PreviewWidth;
        };
        const auto shrinkHeight = [&] {
            width *= PreviewHeight / height;
            height = PreviewHeight;
        };
        // Only a page larger than the preview is shrunk, and the side that exceeds its limit by
        // the larger ratio sets the scale. For example, 2980 x 1000 pixels gives ratios of 20 and
        // about 6.5. The width becomes 149 and the height 1000 x 149 / 2980 = 50. The frame then
        // sits at (5, 55) inside the 160-pixel square. The two checks after the first shrink catch
        // a side that is still over its limit.
        if (width > PreviewWidth || height > PreviewHeight) {
            if (width / PreviewWidth >= height / PreviewHeight)
                shrinkWidth();
            else
                shrinkHeight();
            if (width > PreviewWidth)
                shrinkWidth();
            if (height > PreviewHeight)
                shrinkHeight();
        }
        // At least one pixel each way, so even a tiny page leaves a visible frame.
        const int w = std::max(1, vlm::roundHalfEven(width));
        const int h = std::max(1, vlm::roundHalfEven(height));
        picBackPic_->setGeometry((shpBackPic_->width() - w) / 2, (shpBackPic_->height() - h) / 2, w, h);
    });
}

bool frmVLDocSettings::inputAccepted()
{
    const auto refuse = [](const QString &text) {
        modError::showMessage(modError::ErrorKind, text);
        return false;
    };
    const int dpi = txtResolution_->text().toInt();
    // Converting at no less than 1 dpi keeps a zero resolution out of the conversion. The
    // resolution itself is checked separately below.
    const double width = modConversion::convertUnitToPixels(unit(), txtWidth_->getValue(), std::max(dpi, 1));
    const double height =
        modConversion::convertUnitToPixels(unit(), txtHeight_->getValue(), std::max(dpi, 1));
    // Written as "not greater than zero", so a size that is not a number is refused as well.
    if (!(width > 0))
        return refuse(QStringLiteral("Width must be greater than zero."));
    if (!(height > 0))
        return refuse(QStringLiteral("Height must be greater than zero."));
    // The resolution is refused whenever heldDpi would return a different value from the one
    // entered.
    if (dpi != modConversion::heldDpi(dpi))
        return refuse(QStringLiteral("Resoltion must be greater than 71."));
    return modNumericHandler::acceptDocumentSize(width, height, vlm::MessageIcon::Error);
}

void frmVLDocSettings::change()
{
    if (!inputAccepted())
        return;
    frmVLDoc *window = getDestForm();
    // Only a document with layers is rescaled. With no window or no layers, the dialog closes as
    // accepted without touching the document, and the caller can read newWidth and newHeight.
    if (window && window->getDocLayers().getNumberOfLayers() > 0 && !commit(*window))
        return;
    accept();
}

bool frmVLDocSettings::commit(frmVLDoc &window)
{
    clsDocument &document = *window.getDocumentData();
    clsPageSettings &settings = document.getPageSettings();
    // The ratios of new to old pixel size: a page 1000 pixels wide that becomes 1500 gives 1.5.
    const double widthRatio = newWidth_ / settings.getDocumentWidth();
    const double heightRatio = newHeight_ / settings.getDocumentHeight();

    // The paintings are drawn anew at the new size: not more of them than
    // the new page holds.
    clsPageSettings target = settings;
    target.setDocumentDimensions(modConversion::Pixels, newWidth_, newHeight_, dpi_);
    if (!vlm::acceptsPaintingsOn(document.getDocumentLayers(), target))
        return false;
    // The layers are rescaled on a copy, at the new resolution while the
    // size is still the old one; only a copy that rescaled in full replaces
    // them.
    clsPageSettings rescaled = settings;
    rescaled.setDocumentDPI(dpi_);
    clsCollLayers layers;
    layers.assignObject(document.getDocumentLayers());
    {
        // No picture is made that the new page would not take.
        const vlm::PictureBudgetScope budget(
            vlm::PictureBudget::forDocument(newWidth_, newHeight_).withoutTotal());
        if (!layers.rescaleLayer(widthRatio, heightRatio, rescaled)) {
            modError::reportError(QStringLiteral("rescaleLayer"), vlm::ErrorNumber::OutOfMemory);
            return false;
        }
    }
    // The old size times the ratios is the new pixel size, at the new resolution.
    rescaled.setDocumentDimensions(modConversion::Pixels, settings.getDocumentWidth() * widthRatio,
                                   settings.getDocumentHeight() * heightRatio, dpi_);
    // A box grown past what the new page takes, a stored picture that keeps
    // its size on a smaller page, or pictures past its total refuse the
    // change.
    if (!vlm::acceptsLayers(layers, rescaled))
        return false;
    rescaled.setDisplayScaleMode(unit());
    rescaled.setRulerScaleMode(unit());
    // Settings and layers are replaced only after every check has passed, so a refusal leaves the
    // document exactly as it was.
    settings.assignObject(rescaled);
    document.assignDocumentLayers(&layers);
    // The history's steps hold objects and paint pictures of the old size:
    // it starts again, with the document changed.
    document.assignDocumentHistory(nullptr);
    vlm::markDocumentChanged(document);

    // Each display step runs on its own, so one that fails does not stop the canvas, the zoom list
    // or the handles from being updated.
    vlm::skippingFailures([&] { window.resizePictureBuffers(settings, true); });
    vlm::skippingFailures([&] { window.fillZoomLevelsCombo(); });
    vlm::skippingFailures([&] {
        // The first zoom level, or 100 when the list is empty.
        window.redisplayCanvas(settings.getZoomLevels().value(0, 100), true, ::RenderFlag::AllLayers);
    });
    vlm::skippingFailures([&] {
        if (vlm::DocumentHost *host = vlm::services::documentHost.current(); host && host->zoomList()) {
            // Blocked so that moving the host's zoom list to its first entry does not start a
            // second redraw.
            const QSignalBlocker blocker(host->zoomList());
            host->zoomList()->setCurrentIndex(0);
        }
    });
    vlm::skippingFailures([&] { window.Form_Resize(); });
    // The rescaled objects keep their selection: their handles show it at
    // the new size.
    vlm::skippingFailures([&] {
        if (modDrag::loadSelectors(&window))
            modDrag::showHandles(&window, true);
    });
    return true;
}
