/*
 * The fixture extends MainWindowFixture. SetUp registers the document objects, the edit history
 * and the paint tools, resets the tool palette, opens a business card and enables the window's
 * controls for it, then sets a red foreground, brush size 4 and eraser size 8. Tests drive the
 * canvas only through mouse, drag and click, which send QMouseEvents straight to the document
 * canvas. They read the results back through layers, current, steps and the rgb helpers. TearDown
 * resets the palette again before the base teardown runs.
 */
#pragma once
// A main window with a business card open at 100 % (canvas pixels are
// document dots), the edit history and the paint tools registered, and
// real mouse events for its canvas.

#include "tests/shell/mainwindowfixture.h"

#include "common/colorswatch.h"
#include "common/modColor.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/boxshape.h"
#include "document/objects/clsImage.h"
#include "document/services.h"
#include "document/objects/clsShapeProperties.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/modLayerManagement.h"
#include "editor/modLayerMode.h"
#include "editor/modToolboxImageControl.h"
#include "editor/paintselection.h"
#include "editor/painttools.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "shell/actionregistry.h"
#include "shell/dimensionbar.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>

namespace vlm::test {

// Red and Blue are shared by the test files as the colours that strokes, fills and shapes use, and
// are compared through rgbOf.
inline const vlm::Color Red = vlm::rgb(255, 0, 0);
inline const vlm::Color Blue = vlm::rgb(0, 0, 255);

class PaintFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the window and preferences exist before the registrations
        // and the document below.
        MainWindowFixture::SetUp();
        vlm::registerDocumentObjects();
        fakes.keep(vlm::services::documentHistoryMaker);
        fakes.keep(vlm::services::paintTools);
        vlm::registerEditHistory();
        vlm::registerPaintTools();
        // Resetting the palette drops any tool left current by an earlier test. TearDown does the
        // same so no tool outlives its test.
        vlm::toolPalette().reset();
        messages().clear();
        main = &loadedWindow();
        doc = openDocument(DocumentType::BusinessCard);
        // A fatal assertion in SetUp keeps gtest from running the test body, so tests can use doc
        // without a null check.
        ASSERT_TRUE(doc);
        main->controlsEnable(*doc);
        getApplicationPreferences().setForegroundColor(Red);
        // The tests' pixel checks rely on these sizes; for example, the eraser outline test
        // expects an 8 by 8 box.
        getApplicationPreferences().setBrushSize(4);
        getApplicationPreferences().setEraserSize(8);
    }
    void TearDown() override
    {
        vlm::toolPalette().reset();
        MainWindowFixture::TearDown();
    }

    clsCollLayers &layers() { return doc->getDocLayers(); }
    clsLayer &current() { return *layers().getCurrentLayer(); }
    // This is the number of edits undo can take back. Tests compare it before and after an action
    // to count the steps the action recorded.
    int steps() { return vlm::editHistory(*doc->getDocumentData())->getBackwardHistoryCount(); }
    QAction *action(const QString &name) { return main->actionRegistry().action(name); }
    QAction *button(const char *toolbar, const char *key)
    {
        return main->actionRegistry().button(QLatin1String(toolbar), QLatin1String(key));
    }
    vlm::DocumentCanvas &canvas() { return *doc->picDoc(); }

    // A mouse event of the canvas with the buttons held after it.
    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The global position is mapped from the same canvas point, so the event's local and
        // global positions agree.
        QMouseEvent event(type, QPointF(point), canvas().mapToGlobal(QPointF(point)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
    }
    // A press at the first point, moves through the others, the release at
    // the last.
    void drag(const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
    {
        // The press names the button both as the event's button and as held. Moves name no button
        // but keep it held, and the release names it with nothing held.
        mouse(QEvent::MouseButtonPress, points.first(), button, button);
        for (const QPoint &point : points.mid(1))
            mouse(QEvent::MouseMove, point, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, points.last(), button, Qt::NoButton);
    }
    // A click is a one-point drag: a press and a release at the same point with no move between
    // them.
    void click(QPoint point) { drag({point}); }

    // Paint mode through the mode toolbar: a paint layer on top.
    void enterPaintMode() { button(vlm::Toolbar::ToolMode, "PAINT MODE")->trigger(); }
    // This selects the tool by its number directly, not through a toolbar button.
    void useTool(int32_t tool) { modToolboxImageControl::selectTool(doc, tool); }

    // Alpha is masked off so comparisons look at RGB alone. A key-colour pixel with any alpha
    // equals rgbOf(modColor::transparentKeyColor()).
    static QRgb rgbAt(const QImage &picture, QPoint point) { return picture.pixel(point) & 0xFFFFFF; }
    static QRgb rgbOf(vlm::Color color) { return vlm::toQRgb(color) & 0xFFFFFF; }

    frmMain *main = nullptr;
    frmVLDoc *doc = nullptr;
};

} // namespace vlm::test
