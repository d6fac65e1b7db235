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
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "editor/modDrag.h"
#include "editor/picturelimits.h"
#include "platform/rounding.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolBar>

#include <algorithm>
#include <vector>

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

// The keys that a focused box keeps for its text: select all, copy, paste,
// cut, undo, and the moves to its start and end.
bool isBoxEditingKey(const QKeyEvent &key)
{
    for (const QKeySequence::StandardKey standard :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
          QKeySequence::Undo})
        if (key.matches(standard))
            return true;
    const Qt::KeyboardModifiers other = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return other == Qt::NoModifier && (key.key() == Qt::Key_Home || key.key() == Qt::Key_End);
}

// Whether the key types a character that no number holds.
bool typesNoNumber(const QKeyEvent &key)
{
    // A shortcut (Ctrl+A, say) types nothing, however its keys are released.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint()
           && !modNumericHandler::isNumericKey(text, modNumericHandler::windowsKeyCode(key));
}

// The bar's controls in groups that keep together. The groups fill the
// toolbar's width from the left and go on in a new row where the next one
// does not fit, so that a narrow window shows every control; a separator
// stands between two groups of a row where the group asks for one.
class WrappingGroups final : public QWidget {
public:
    explicit WrappingGroups(QWidget *parent)
        : QWidget(parent)
    {
        // As wide as the toolbar's row, however narrow that is.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // A new group, for the caller to fill; separated from the one before
    // it when it shares that one's row and the flag says so.
    QWidget *addGroup(bool separated)
    {
        auto *group = new QWidget(this);
        auto *layout = new QHBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        QFrame *separator = nullptr;
        if (separated) {
            separator = new QFrame(this);
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Sunken);
        }
        groups_.push_back({group, separator});
        updateGeometry();
        return group;
    }

    QSize sizeHint() const override
    {
        int width = 0;
        for (const Group &group : groups_)
            width += group.widget->sizeHint().width() + (group.separator ? SeparatorWidth : 0);
        return {width, arranged(width_ > 0 ? width_ : width, nullptr)};
    }
    QSize minimumSizeHint() const override
    {
        int widest = 0;
        for (const Group &group : groups_)
            widest = std::max(widest, group.widget->sizeHint().width());
        return {widest, arranged(width_ > 0 ? width_ : sizeHint().width(), nullptr)};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        width_ = width();
        const int before = height();
        const int needed = arranged(width_, this);
        if (needed != before)
            updateGeometry();
    }

private:
    static constexpr int SeparatorWidth = 9;

    struct Group {
        QWidget *widget;
        QFrame *separator;
    };

    // The height of the rows at that width; with a target, the groups and
    // separators are placed there.
    int arranged(int width, WrappingGroups *target) const
    {
        int x = 0, y = 0, rowHeight = 0;
        for (const Group &group : groups_) {
            const QSize size = group.widget->sizeHint();
            const int separator = group.separator ? SeparatorWidth : 0;
            const bool newRow = x > 0 && x + separator + size.width() > width;
            if (newRow) {
                y += rowHeight;
                x = 0;
                rowHeight = 0;
            }
            if (target && group.separator) {
                group.separator->setVisible(x > 0);
                group.separator->setGeometry(x + 2, y, SeparatorWidth - 4, size.height());
            }
            if (x > 0)
                x += separator;
            if (target)
                group.widget->setGeometry(x, y, size.width(), size.height());
            x += size.width();
            rowHeight = std::max(rowHeight, size.height());
        }
        return y + rowHeight;
    }

    std::vector<Group> groups_;
    int width_ = 0;
};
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
    auto *rows = new WrappingGroups(&toolbar);
    rows->setObjectName(QStringLiteral("fraDimensions"));
    toolbar.addWidget(rows);
    QWidget *group = nullptr;
    auto add = [&group](QWidget *widget) {
        group->layout()->addWidget(widget);
        return widget;
    };
    auto label = [&](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, group);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(caption.trimmed());
        add(l);
        return l;
    };
    auto link = [&](const char *name, const QString &caption, int32_t context) {
        auto *l = new ucHyperlink(caption, context, group);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(caption);
        add(l);
    };

    group = rows->addGroup(false);
    label("lblLayerNm", QStringLiteral("Layer: "));
    lblLayerName_ = label("lblLayerName", QStringLiteral("Layer 1"));
    lblLayerName_->setMinimumWidth(
        lblLayerName_->fontMetrics().horizontalAdvance(QStringLiteral("Layer 0000")));
    group = rows->addGroup(true);
    link("uchkMode", QStringLiteral("Mode :"), HelpContext::DisplayMode);
    lblDrawMode_ = label("lblDrawMode", QStringLiteral("object"));
    lblDrawMode_->setMinimumWidth(lblDrawMode_->fontMetrics().horizontalAdvance(QStringLiteral("object ")));
    group = rows->addGroup(true);
    lblXPos_ = label("lblXPos", QString());
    lblXPos_->setAccessibleName(QStringLiteral("Position"));
    lblXPos_->setMinimumWidth(lblXPos_->fontMetrics().horizontalAdvance(QStringLiteral("00000 , 00000 ")));
    lblXPos_->setAlignment(Qt::AlignCenter);

    const struct {
        const char *label, *caption, *box, *unit;
    } places[] = {{"lblLeftPos", "Left", "txtLeftPos", "lblLeftPosScale"},
                  {"lblTop", "Top", "txtTopPos", "lblTopPosScale"},
                  {"lblWidth", "Width", "txtWidth", "lblWidthPosScale"},
                  {"lblHeight", "Height", "txtHeight", "lblHeightPosScale"}};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        // Left with top, and width with height, keep together.
        if (i % 2 == 0)
            group = rows->addGroup(i == 0);
        label(places[i].label, QStringLiteral(" %1 ").arg(QLatin1String(places[i].caption)));
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(places[i].box));
        edit->setAccessibleName(QLatin1String(places[i].caption));
        edit->setMaxLength(BoxCharacters);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
        edit->setEnabled(false);
        edit->installEventFilter(this);
        add(edit);
        boxes_[i].edit = edit;
        boxes_[i].unit = label(places[i].unit, QStringLiteral("px"));
        boxes_[i].unit->setAccessibleName(QStringLiteral("%1 unit").arg(QLatin1String(places[i].caption)));
    }

    group = rows->addGroup(true);
    link("uchkZoom", QStringLiteral("Zoom"), HelpContext::Zoom);
    cboZooming_ = new QComboBox(group);
    cboZooming_->setObjectName(QStringLiteral("cboZooming"));
    cboZooming_->setAccessibleName(QStringLiteral("Zoom"));
    cboZooming_->setMinimumContentsLength(5);
    add(cboZooming_);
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
    // The captions follow the document's unit whether or not an object is shown.
    const clsPageSettings &settings = window->getPageSettings();
    const int32_t unit = settings.getDisplayScaleMode();
    for (Box &box : boxes_)
        box.unit->setText(modConversion::getUnitAbbreviation(unit));
    const clsCollObj::Object active = layer ? layer->getObjects()->getActiveObject() : nullptr;
    const std::optional<clsBoundingBox> bounds = active ? active->getBoundingBox() : std::nullopt;
    if (!bounds) {
        clearDimensionBoxes();
        return;
    }
    const int32_t dpi = settings.getDocumentDPI();
    const int32_t values[] = {bounds->getX(), bounds->getY(), bounds->getWidth(), bounds->getHeight()};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        Box &box = boxes_[i];
        box.edit->setText(formatLength(unit, values[i], dpi));
        box.remembered = box.edit->text();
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
    // A box keeps its own editing keys; every other Ctrl key is the main
    // window's (Redo, Save, Print Preview, ...), which the box does not claim.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (isBoxEditingKey(key)) {
            event->accept();
            return true;
        }
        if (key.modifiers().testFlag(Qt::ControlModifier)) {
            event->ignore();
            return true;
        }
    }
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (watched != boxes_[i].edit)
            continue;
        Box &box = boxes_[i];
        // A context menu over the box, or a box that a change opens (it
        // takes the focus while the change is applied), is no leaving.
        if (event->type() == QEvent::FocusOut && !applying_
            && static_cast<const QFocusEvent &>(*event).reason() != Qt::PopupFocusReason)
            skippingFailures([&] { apply(box, Dimension(i)); });
        if (event->type() != QEvent::KeyPress)
            break;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            skippingFailures([&] { apply(box, Dimension(i)); });
            return true;
        }
        if (key.key() == Qt::Key_Escape || typesNoNumber(key)) {
            box.edit->setText(box.remembered);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DimensionBar::apply(Box &box, Dimension dimension)
{
    if (box.edit->text() == box.remembered)
        return;
    const QScopedValueRollback keep(applying_, true);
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
    // What is not taken (no number, a size not above 0, no change) gives way
    // to what the object has.
    if (!change) {
        box.edit->setText(box.remembered);
        return;
    }
    clsObject before;
    before.assignObject(*active);
    switch (dimension) {
    case Dimension::Left: active->moveObject(*change, 0); break;
    case Dimension::Top: active->moveObject(0, *change); break;
    case Dimension::Width: active->modifyObject(0, 0, *change, 0); break;
    case Dimension::Height: active->modifyObject(0, 0, 0, *change); break;
    }
    if (!acceptsChangedObject(*window->getDocumentData(), *active, before)) {
        box.edit->setText(box.remembered);
        return;
    }
    box.remembered = box.edit->text();
    // A step of its own, so that undo and redo take the object from and to
    // its typed place like any other change (and the document is changed).
    auto step = std::make_shared<clsEditOperation>();
    step->defineOperationModifyObject(window->getDocLayers().getCurrentLayerIndex(), before, *active,
                                      layer->getObjects()->getObjectPosition(active.get()));
    pushEditStep(*window->getDocumentData(), step);
    // The handles follow the object: hidden while it is drawn anew, shown at its new place.
    modDrag::showHandles(window, false);
    modDocumentOperations::renderFormsDocument(window->picDoc()->box(), window, 0, false);
    window->picDoc()->refresh();
    modDrag::showHandles(window, true);
}

} // namespace vlm
