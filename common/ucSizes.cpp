/*
 * Shows a document's width and height in a chosen unit while keeping them in pixels, together with
 * the resolution used to convert between the two. setSizes stores the pixel sizes, mode and
 * resolution and shows them. Editing a size converts it back to pixels, changing the resolution
 * recomputes both pixel sizes from the shown values, and choosing a unit re-shows the kept pixels
 * in that unit. Each of these ends by emitting sizeChanged with the mode, the pixel sizes and the
 * resolution.
 */
#include "common/ucSizes.h"

#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modConversion.h"
#include "common/modNumericHandler.h"
#include "common/numbertext.h"
#include "common/ucHyperlink.h"
#include "common/ucTextbox.h"
#include "platform/rounding.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ucSizes::ucSizes(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ucSizes"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *scaleModeLink = new ucHyperlink(QStringLiteral("Scale Mode"), HelpContext::ScaleMode, this);
    cboScaleMode_ = new QComboBox(this);
    cboScaleMode_->setObjectName(QStringLiteral("cboScaleMode"));
    cboScaleMode_->setAccessibleName(QStringLiteral("Scale Mode"));
    const QStringList units{QStringLiteral("Pixels"), QStringLiteral("Inches"), QStringLiteral("Centimeters"),
                            QStringLiteral("Milimeters")};
    // Each unit's index and item data equal its scale-mode number, 0 to 3, so the list index
    // serves directly as the mode.
    for (int i = 0; i < units.size(); ++i)
        cboScaleMode_->addItem(units[i], i);
    // No unit is selected until setSizes, and size edits are ignored until then.
    cboScaleMode_->setCurrentIndex(-1);
    grid->addWidget(scaleModeLink, 0, 0);
    grid->addWidget(cboScaleMode_, 0, 1, 1, 2);

    const QString captions[2] = {QStringLiteral("Width"), QStringLiteral("Height")};
    ucTextbox **boxes[2] = {&txtWidth_, &txtHeight_};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], this);
        *boxes[i] = new ucTextbox(this);
        (*boxes[i])->setObjectName(i == 0 ? QStringLiteral("txtWidth") : QStringLiteral("txtHeight"));
        (*boxes[i])->setAccessibleName(captions[i]);
        label->setBuddy(*boxes[i]);
        lblMode_[i] = new QLabel(this);
        lblMode_[i]->setObjectName(QStringLiteral("lblMode%1").arg(i));
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(*boxes[i], i + 1, 1);
        grid->addWidget(lblMode_[i], i + 1, 2);
    }

    resolutionLink_ = new ucHyperlink(QStringLiteral("Resolution"), HelpContext::Resolution, this);
    txtDPI_ = new QLineEdit(QStringLiteral("300"), this);
    txtDPI_->setObjectName(QStringLiteral("txtDPI"));
    txtDPI_->setAccessibleName(QStringLiteral("Resolution"));
    // Three characters allow resolutions up to 999.
    txtDPI_->setMaxLength(3);
    txtDPI_->setFixedWidth(txtWidth_->width());
    modNumericHandler::setNumericOnly(txtDPI_);
    lblDPI_ = new QLabel(QStringLiteral("dpi"), this);
    lblDPI_->setObjectName(QStringLiteral("lblDPI"));
    grid->addWidget(resolutionLink_, 3, 0);
    grid->addWidget(txtDPI_, 3, 1);
    grid->addWidget(lblDPI_, 3, 2);
    grid->setColumnStretch(2, 1);

    // Each box writes to its own pixel field, passed by reference.
    connect(txtWidth_, &ucTextbox::valueChanged, this, [this] { sizeBoxChanged(txtWidth_, width_); });
    connect(txtHeight_, &ucTextbox::valueChanged, this, [this] { sizeBoxChanged(txtHeight_, height_); });
    connect(txtDPI_, &QLineEdit::textChanged, this, &ucSizes::dpiChanged);
    connect(cboScaleMode_, &QComboBox::currentIndexChanged, this, &ucSizes::unitChosen);
}

void ucSizes::setTextBoxEditable(bool editable)
{
    txtWidth_->setEnabled(editable);
    txtHeight_->setEnabled(editable);
}

void ucSizes::showDPIBox(bool visible)
{
    txtDPI_->setVisible(visible);
    lblDPI_->setVisible(visible);
    resolutionLink_->setVisible(visible);
}

void ucSizes::setSizes(const DocumentSize &size)
{
    setSizes(size.getScaleMode(), size.getWidth(), size.getHeight(), size.getDPI());
}

void ucSizes::setSizes(int32_t scaleMode, double width, double height, int32_t dpi)
{
    // The fields are stored before the boxes are set, because setting a box runs sizeBoxChanged
    // and setting the resolution runs dpiChanged, and both convert using scaleMode_ and dpi_.
    width_ = width;
    height_ = height;
    dpi_ = dpi;
    scaleMode_ = scaleMode;
    txtWidth_->setTextValue(shown(width));
    txtHeight_->setTextValue(shown(height));
    txtDPI_->setText(QString::number(dpi));
    // The unit is shown again even when the list holds it already.
    if (cboScaleMode_->currentIndex() == scaleMode)
        unitChosen(scaleMode);
    else
        cboScaleMode_->setCurrentIndex(scaleMode);
}

double ucSizes::shown(double pixels) const
{
    // shown stands for the control, "ucSizes", in failure reports.
    return vlm::reportingFailures(QStringLiteral("ucSizes"), vlm::ErrorsOnly, [&] {
        return modConversion::convertPixelsToUnit(scaleMode_, pixels, dpi_);
    });
}

void ucSizes::sizeBoxChanged(ucTextbox *box, double &pixels)
{
    if (cboScaleMode_->currentIndex() < 0)
        return;
    pixels = modConversion::convertUnitToPixels(scaleMode_, box->getValue(), dpi_);
    emitSizeChanged();
}

void ucSizes::dpiChanged()
{
    const std::optional<double> dpi = vlm::parseDouble(txtDPI_->text());
    // Empty, non-numeric, zero and negative resolutions are ignored and the last good one is kept,
    // so clearing the box to type a new value leaves dpi_ as it was.
    if (!dpi || *dpi <= 0)
        return;
    dpi_ = vlm::roundHalfEven(*dpi);
    // The shown width and height are kept, and their pixel sizes are derived anew at the new
    // resolution.
    width_ = modConversion::convertUnitToPixels(scaleMode_, txtWidth_->getValue(), dpi_);
    height_ = modConversion::convertUnitToPixels(scaleMode_, txtHeight_->getValue(), dpi_);
    emitSizeChanged();
}

void ucSizes::unitChosen(int index)
{
    // No selection (index -1) changes nothing.
    if (index < 0)
        return;
    scaleMode_ = index;
    // Showing each size runs its box's change, which reads the shown value back.
    txtWidth_->setTextValue(shown(width_));
    txtHeight_->setTextValue(shown(height_));
    // Both unit labels show the same abbreviation.
    for (QLabel *label : lblMode_)
        label->setText(modConversion::getUnitAbbreviation(scaleMode_));
    emitSizeChanged();
}

void ucSizes::emitSizeChanged()
{
    // Sizes are always emitted in pixels, whatever unit is shown.
    emit sizeChanged(scaleMode_, width_, height_, dpi_);
}
