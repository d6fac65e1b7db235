#include "shell/dimensionbar.h"

#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modConversion.h"
#include "common/modNumericHandler.h"
#include "common/numbertext.h"
#include "common/ucHyperlink.h"
#include "document/clsPageSettings.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "editor/documentcanvas.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "platform/rounding.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace vlm {
namespace {

constexpr int BoxCharacters = 6;

// A box's text as a number with two decimals, read with either decimal
// separator.
std::optional<double> twoDecimals(const QString &text)
{
    const std::optional<double> value =
        parseDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    if (!value)
        return std::nullopt;
    return roundHalfEven(*value, 2);
}

} // namespace

std::optional<int32_t> dimensionChange(Dimension dimension, const QString &remembered, const QString &typed,
                                       int32_t unit, int32_t dpi)
{
    const std::optional<double> before = twoDecimals(remembered);
    const std::optional<double> after = twoDecimals(typed);
    if (!before || !after)
        return std::nullopt;
    if ((dimension == Dimension::Width || dimension == Dimension::Height) && *after <= 0)
        return std::nullopt;
    const double oldPixels = modConversion::convertUnitToPixels(unit, *before, dpi);
    const double newPixels = modConversion::convertUnitToPixels(unit, *after, dpi);
    if (oldPixels == newPixels)
        return std::nullopt;
    return roundHalfEven(newPixels - oldPixels);
}

DimensionBar::DimensionBar(QToolBar &toolbar)
    : QObject(&toolbar)
{
    auto label = [&toolbar](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, &toolbar);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(caption.trimmed());
        toolbar.addWidget(l);
        return l;
    };
    auto link = [&toolbar](const char *name, const QString &caption, int32_t context) {
        auto *l = new ucHyperlink(caption, context, &toolbar);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(caption);
        toolbar.addWidget(l);
    };

    label("lblLayerNm", QStringLiteral("Layer: "));
    lblLayerName_ = label("lblLayerName", QStringLiteral("Layer 1"));
    lblLayerName_->setMinimumWidth(
        lblLayerName_->fontMetrics().horizontalAdvance(QStringLiteral("Layer 0000")));
    toolbar.addSeparator();
    link("uchkMode", QStringLiteral("Mode :"), HelpContext::DisplayMode);
    lblDrawMode_ = label("lblDrawMode", QStringLiteral("object"));
    lblDrawMode_->setMinimumWidth(lblDrawMode_->fontMetrics().horizontalAdvance(QStringLiteral("object ")));
    toolbar.addSeparator();
    lblXPos_ = label("lblXPos", QString());
    lblXPos_->setAccessibleName(QStringLiteral("Position"));
    lblXPos_->setMinimumWidth(lblXPos_->fontMetrics().horizontalAdvance(QStringLiteral("00000 , 00000 ")));
    lblXPos_->setAlignment(Qt::AlignCenter);
    toolbar.addSeparator();

    const struct {
        const char *label, *caption, *box, *unit;
    } places[] = {{"lblLeftPos", "Left", "txtLeftPos", "lblLeftPosScale"},
                  {"lblTop", "Top", "txtTopPos", "lblTopPosScale"},
                  {"lblWidth", "Width", "txtWidth", "lblWidthPosScale"},
                  {"lblHeight", "Height", "txtHeight", "lblHeightPosScale"}};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        label(places[i].label, QStringLiteral(" %1 ").arg(QLatin1String(places[i].caption)));
        auto *edit = new QLineEdit(&toolbar);
        edit->setObjectName(QLatin1String(places[i].box));
        edit->setAccessibleName(QLatin1String(places[i].caption));
        edit->setMaxLength(BoxCharacters);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
        edit->setEnabled(false);
        edit->installEventFilter(this);
        toolbar.addWidget(edit);
        boxes_[i].edit = edit;
        boxes_[i].unit = label(places[i].unit, QStringLiteral("px"));
        boxes_[i].unit->setAccessibleName(QStringLiteral("%1 unit").arg(QLatin1String(places[i].caption)));
    }
    toolbar.addSeparator();

    link("uchkZoom", QStringLiteral("Zoom"), HelpContext::Zoom);
    cboZooming_ = new QComboBox(&toolbar);
    cboZooming_->setObjectName(QStringLiteral("cboZooming"));
    cboZooming_->setAccessibleName(QStringLiteral("Zoom"));
    cboZooming_->setMinimumContentsLength(5);
    toolbar.addWidget(cboZooming_);
    label("lblPercent", QStringLiteral("%"));
}

void DimensionBar::updateObjectDimensions(frmVLDoc *window)
{
    if (!window) {
        clearDimensionBoxes();
        lblLayerName_->clear();
        return;
    }
    const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
    lblLayerName_->setText(layer ? layer->getLayerName() : QString());
    const clsCollObj::Object active = layer ? layer->getObjects()->getActiveObject() : nullptr;
    const std::optional<clsBoundingBox> bounds = active ? active->getBoundingBox() : std::nullopt;
    if (!bounds) {
        clearDimensionBoxes();
        return;
    }
    const clsPageSettings &settings = window->getPageSettings();
    const int32_t unit = settings.getDisplayScaleMode();
    const int32_t dpi = settings.getDocumentDPI();
    const int32_t values[] = {bounds->getX(), bounds->getY(), bounds->getWidth(), bounds->getHeight()};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        Box &box = boxes_[i];
        box.edit->setText(
            unit == modConversion::Pixels
                ? QString::number(values[i])
                : formatOneOrTwoDecimals(modConversion::convertPixelsToUnit(unit, values[i], dpi)));
        box.remembered = box.edit->text();
        box.unit->setText(modConversion::getUnitAbbreviation(unit));
    }
}

void DimensionBar::clearDimensionBoxes()
{
    for (Box &box : boxes_) {
        box.edit->clear();
        box.remembered.clear();
        box.edit->setEnabled(false);
    }
}

void DimensionBar::showDrawMode(bool paint)
{
    lblDrawMode_->setText(paint ? QStringLiteral("Paint") : QStringLiteral("object"));
}

bool DimensionBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease)
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (watched == boxes_[i].edit)
                skippingFailures(
                    [&] { typed(boxes_[i], Dimension(i), static_cast<const QKeyEvent &>(*event)); });
    return QObject::eventFilter(watched, event);
}

void DimensionBar::typed(Box &box, Dimension dimension, const QKeyEvent &event)
{
    if (!modNumericHandler::isNumericKey(event.text(), modNumericHandler::windowsKeyCode(event))) {
        box.edit->setText(box.remembered);
        return;
    }
    frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
    if (!window)
        return;
    const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
    const clsCollObj::Object active = layer ? layer->getObjects()->getActiveObject() : nullptr;
    if (!active)
        return;
    const clsPageSettings &settings = window->getPageSettings();
    const std::optional<int32_t> change =
        dimensionChange(dimension, box.remembered, box.edit->text(), settings.getDisplayScaleMode(),
                        settings.getDocumentDPI());
    if (!change)
        return;
    switch (dimension) {
    case Dimension::Left: active->moveObject(*change, 0); break;
    case Dimension::Top: active->moveObject(0, *change); break;
    case Dimension::Width: active->modifyObject(0, 0, *change, 0); break;
    case Dimension::Height: active->modifyObject(0, 0, 0, *change); break;
    }
    box.remembered = box.edit->text();
    // No undo step, but the document holds a change to save.
    markDocumentChanged(*window->getDocumentData());
    modDocumentOperations::renderFormsDocument(window->picDoc()->box(), window, 0, false);
    window->picDoc()->refresh();
}

} // namespace vlm
