/*
 * Draws the editor's grid and remembers a grid style. drawGrid reads size, colour and style from
 * the application preferences on every call. setGridStyle keeps its own separate value and redraws
 * every open document when that value changes. getSelectedGridStyle reads a dialog's toolbar into
 * 1-based style numbers.
 */
#include "editor/modGrid.h"

#include "common/clsPreferences.h"
#include "document/geometry/clsBoundingBox.h"
#include "editor/modDocumentOperations.h"
#include "platform/picturebox.h"

#include <algorithm>

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace modGrid {

namespace {

// The style last given to setGridStyle; 0 until it is first called.
int32_t gridStyle = 0;

} // namespace

void drawGrid(vlm::PictureBox &picture, const clsBoundingBox &box, int32_t scaleRatio)
{
    const clsPreferences &preferences = getApplicationPreferences();
    if (scaleRatio <= 0)
        return;
    // Example: a grid size of 50 at scale ratio 4 gives a step of 12 pixels. A size smaller than
    // the ratio gives 0 and draws nothing.
    const int32_t step = preferences.getGridSize() / scaleRatio;
    if (step <= 0)
        return;
    const vlm::Color color = preferences.getGridColor();
    const int32_t width = picture.width();
    const int32_t height = picture.height();
    switch (preferences.getGridStyle()) {
    case 2: {
        picture.setDrawWidth(1);
        picture.setDrawStyle(0);
        const vlm::Color fore = picture.foreColor();
        picture.setForeColor(color);
        // Lines are counted from pixel 0, not from the box edge, so the grid stays aligned to the
        // picture wherever the box lies; each line spans only the box.
        for (int32_t x = 0; x <= width; x += step)
            if (x >= box.getXMin() && x <= box.getXMax())
                picture.line(x, box.getYMin(), x, box.getYMax());
        for (int32_t y = 0; y <= height; y += step)
            if (y >= box.getYMin() && y <= box.getYMax())
                picture.line(box.getXMin(), y, box.getXMax(), y);
        // The picture's foreground colour is put back so later drawing is unaffected.
        picture.setForeColor(fore);
        break;
    }
    case 1: {
        // Set pixel by pixel, and only where the box lies.
        const int32_t top = std::max(0, box.getYMin());
        const int32_t bottom = std::min(height - 1, box.getYMax());
        const int32_t left = std::max(0, box.getXMin());
        const int32_t right = std::min(width - 1, box.getXMax());
        // The start is rounded up to a multiple of the step, e.g. left 25 with step 12 gives 36,
        // so dots fall where style 2 draws its lines.
        const int32_t firstX = (left + step - 1) / step * step;
        for (int32_t y = (top + step - 1) / step * step; y <= bottom; y += step)
            for (int32_t x = firstX; x <= right; x += step)
                picture.setPixel(x, y, color);
        break;
    }
    default: break;
    }
}

void setGridStyle(int32_t style)
{
    if (style == gridStyle)
        return;
    gridStyle = style;
    modDocumentOperations::renderAllOpenDocuments();
}

int32_t rememberedGridStyle()
{
    return gridStyle;
}

int32_t getSelectedGridStyle(const QWidget &dialog)
{
    const auto *toolbar = dialog.findChild<QToolBar *>(QStringLiteral("tlbGridStyle"));
    if (!toolbar)
        return 0;
    const QList<QAction *> buttons = toolbar->actions();
    // The button at position 0 gives style 1, so 0 stays free to mean that no button is checked.
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            return i + 1;
    return 0;
}

} // namespace modGrid
