/*
 * Switches the shared tool palette's current tool and keeps the canvas in step by hiding the brush
 * and band overlays, setting the tool's mouse pointer and letting the current document host update
 * the object dimensions. Clip art is chosen only once its folder exists or can be created;
 * otherwise a message is shown and a selection tool suited to the layer's kind is chosen instead.
 * The key helpers map a style value to a picture key by its index in a fixed list, giving an empty
 * key for any value outside that list.
 */
#include "editor/modToolboxImageControl.h"

#include "common/modError.h"
#include "common/webaddresses.h"
#include "document/layers/clsLayer.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"
#include "platform/paths.h"

#include <QDir>
#include <QStringList>

namespace modToolboxImageControl {
namespace {

// The entry of the list, or "" outside it.
QString keyOf(const QStringList &keys, int32_t index)
{
    // A negative index or one past the end yields an empty key.
    return index >= 0 && index < keys.size() ? keys[index] : QString();
}

} // namespace

void selectTool(frmVLDoc *window, int32_t tool)
{
    // The palette's tool is set even without a window; only the canvas steps need one.
    vlm::toolPalette().setCurrentTool(tool);
    if (!window)
        return;
    // Hiding both overlays removes any brush outline or band left over from the previous tool.
    window->picDoc()->shpBrush.visible = false;
    window->picDoc()->shpDoc.visible = false;
    window->picDoc()->update();
    modDocumentManagement::setToolMousePointer(window, true);
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->updateObjectDimensions(window);
}

void selectAreaSelectionTool(frmVLDoc *window)
{
    selectTool(window, ToolNumber::AreaSelection);
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(window);
}

void selectClipArtTool(frmVLDoc *window)
{
    if (!window)
        return;
    const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
    // The layer's kind is read first because it decides the fallback tool if the folder is
    // unavailable.
    const bool paintLayer = layer && layer->getDrawMode() == LayerDrawMode::Paint;
    const QString folder = vlm::Paths::clipartFolder();
    if (QDir(folder).exists() || QDir().mkpath(folder)) {
        selectTool(window, ToolNumber::ClipArt);
        return;
    }
    showClipArtNotInstalled();
    // The fallback is area selection on a paint layer and object selection otherwise, including
    // when there is no current layer.
    selectTool(window, paintLayer ? ToolNumber::AreaSelection : ToolNumber::ObjectSelection);
}

void showClipArtNotInstalled()
{
    modError::showMessage(
        2, QStringLiteral("Cliparts for Vellumo are currently not installed on your system.\r\n"
                          "If you would like to obtain Vellumo cliparts, please download and "
                          "install Vellumo Add-Ons package from ")
               + vlm::addOnsAddress() + QStringLiteral("."));
}

void selectColorPickerTool(frmVLDoc *window)
{
    if (!window)
        return;
    // Unlike selectTool, this leaves the overlays alone and sets the tool's custom pointer
    // directly.
    vlm::toolPalette().setCurrentTool(ToolNumber::ColorPicker);
    clsCursorControl::setCustomPointer(*window->picDoc(), vlm::toolPointer(ToolNumber::ColorPicker));
}

QString getToolKey(int32_t tool)
{
    const vlm::ToolRow *row = vlm::toolRow(tool);
    // A tool without a row, or a row without a key, gives an empty key.
    return row && row->key ? QLatin1String(row->key) : QString();
}

QString getShapeTypeKey(int32_t shapeType)
{
    return keyOf({QStringLiteral("HOLLOW"), QStringLiteral("BORDER FILLED"), QStringLiteral("FILLED")},
                 shapeType);
}

QString getGradientStyleKey(int32_t gradientType)
{
    return keyOf({QStringLiteral("GRADIENT HORIZONTAL"), QStringLiteral("GRADIENT VERTICAL")}, gradientType);
}

QString getFillStyleKey(int32_t fillStyle)
{
    return keyOf({QStringLiteral("FILL SOLID"), QStringLiteral("FILL TRANSPARENT"),
                  QStringLiteral("FILL HORIZONTAL"), QStringLiteral("FILL VERTICAL"),
                  QStringLiteral("FILL DIAGONAL UPWARD"), QStringLiteral("FILL DIAGONAL DOWNWARD"),
                  QStringLiteral("FILL CROSS"), QStringLiteral("FILL DIAGONAL CROSS")},
                 fillStyle);
}

QString getLineStyleKey(int32_t lineStyle)
{
    return keyOf({QStringLiteral("SOLID"), QStringLiteral("DASH"), QStringLiteral("DOT"),
                  QStringLiteral("DASH DOT"), QStringLiteral("DASH DOT DOT"), QStringLiteral("INVISIBLE")},
                 lineStyle);
}

QString getStylePictureKey(const QString &buttonKey, int32_t value)
{
    if (buttonKey == QLatin1String("GRADIENT"))
        return getGradientStyleKey(value);
    if (buttonKey == QLatin1String("FILL STYLE"))
        return getFillStyleKey(value);
    if (buttonKey == QLatin1String("SHAPE TYPE"))
        return getShapeTypeKey(value);
    // The prefix is the first word plus a blank, and the kind is everything after the first blank;
    // for example, "LINE WIDTH" gives "LINE " and "WIDTH".
    const QString prefix = buttonKey.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
    const QString kind = buttonKey.section(QLatin1Char(' '), 1);
    const bool lineOrBorder = prefix == QLatin1String("LINE ") || prefix == QLatin1String("BORDER ");
    // A style outside the line-style list gives an empty key instead of a bare prefix; for
    // example, "BORDER STYLE" with 1 gives "BORDER DASH".
    if (lineOrBorder && kind == QLatin1String("STYLE")) {
        const QString word = getLineStyleKey(value);
        return word.isEmpty() ? QString() : prefix + word;
    }
    if (lineOrBorder && kind == QLatin1String("WIDTH"))
        return value >= 1 && value <= 10 ? prefix + QString::number(value) : QString();
    if ((prefix == QLatin1String("BRUSH ") || prefix == QLatin1String("ERASER "))
        && kind == QLatin1String("SIZE")) {
        // Only the sizes 1, 2, 4, 8, 16 and 32 are accepted; "BRUSH SIZE" with 8 gives "BRUSH 8",
        // and with 3 it gives an empty key.
        const bool known = value == 1 || value == 2 || value == 4 || value == 8 || value == 16 || value == 32;
        return known ? prefix + QString::number(value) : QString();
    }
    // Any other button key gives an empty key.
    return {};
}

} // namespace modToolboxImageControl
