// "Document Settings": the size, unit and resolution of an open document,
// changed through the dialog's own controls.

#include "common/frmScratchPicBoxes.h"
#include "common/modConversion.h"
#include "common/ucTextbox.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/documentsaving.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDocSettings.h"
#include "editor/modDrag.h"
#include "platform/richedit.h"
#include "tests/editor/editorfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace vlm::test {
namespace {

// Each test builds a card with card(), opens the settings dialog on it with dialogFor(), sets its
// controls by object name and presses a button, then checks the page settings, objects and paint
// layer. The member object keeps the gradient envelope from the latest card() call, so a test can
// check that envelope after the dialog is gone.
class DocumentSettings : public EditorTest {
protected:
    // A 3.5 x 2 inch card at 300 dpi in the unit: a gradient at (100, 50)
    // 200 x 100 on its object layer and a striped paint layer under it.
    frmVLDoc *card(int32_t unit)
    {
        // 1050 x 600 pixels at 300 dpi is 3.5 x 2 inches, since 1050 / 300 = 3.5 and 600 / 300 =
        // 2.
        frmVLDoc *window = shownWindow(DocumentType::BusinessCard, 1050, 600);
        clsPageSettings &settings = window->getPageSettings();
        // The display unit is what the dialog shows sizes in: 3.5 with the label "in" for Inches,
        // or 1050 for Pixels.
        settings.setDisplayScaleMode(unit);
        clsGradient gradient;
        gradient.reshapeObject(100, 50, 200, 100);
        object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Gradient, &gradient);
        // EXPECT rather than ASSERT, so a refused add is reported and the window is still
        // returned.
        EXPECT_TRUE(window->getDocLayers().getCurrentLayer()->addObjectToLayer(1, object));
        clsCollLayers::Layer paint = std::make_shared<clsLayer>();
        paint->setDrawMode(LayerDrawMode::Paint);
        // The first 10 columns are red and the rest blue, so the red-to-blue edge shows where a
        // rescale moved it: at 600 dpi it moves from x = 10 to x = 20.
        QImage stripes(1050, 600, QImage::Format_RGB32);
        for (int x = 0; x < 1050; ++x)
            for (int y = 0; y < 600; ++y)
                stripes.setPixel(x, y, x < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        paint->setPaintPicture(stripes);
        paint->setLayerName(QStringLiteral("Paint"));
        window->getDocLayers().addLayer(paint);
        // The canvas is drawn with every layer before any dialog opens on it.
        window->redisplayCanvas(window->getDocumentData()->getZoomValue(), true, RenderFlag::AllLayers);
        return window;
    }

    std::unique_ptr<frmVLDocSettings> dialogFor(frmVLDoc *window)
    {
        auto dialog = std::make_unique<frmVLDocSettings>();
        // The destination form must be set before loadFromDocument reads its size, unit and
        // resolution into the controls; with no form that call fails, as the last test shows.
        dialog->setDestForm(window);
        EXPECT_TRUE(dialog->loadFromDocument());
        dialog->show();
        return dialog;
    }

    template <typename T> static T *control(QDialog &dialog, const char *name)
    {
        // A missing control is reported with its name, and null is returned.
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void change(QDialog &dialog)
    {
        // Changes are checked and applied only on Ok, so each test presses it after setting the
        // boxes.
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    }

    static clsCollLayers::Layer layerOf(frmVLDoc *window, int32_t drawMode)
    {
        clsCollLayers &layers = window->getDocLayers();
        // Layers are numbered from 1; the first layer with the draw mode is returned, or null if
        // there is none.
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
            if (layers.getLayerItem(i)->getDrawMode() == drawMode)
                return layers.getLayerItem(i);
        return nullptr;
    }
    static clsCollLayers::Layer paintLayer(frmVLDoc *window) { return layerOf(window, LayerDrawMode::Paint); }

    // The window's first object of the type.
    static clsCollObj::Object objectOf(frmVLDoc *window, int32_t type = ObjectType::Gradient)
    {
        clsCollLayers &layers = window->getDocLayers();
        // Walks every layer, and every object of each layer from 1, returning the first object of
        // the type. Tests look the gradient up again this way after a change because the object
        // left in the layer can be a rescaled copy.
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i) {
            const clsCollObj &objects = *layers.getLayerItem(i)->getObjects();
            for (int32_t j = 1; j <= objects.getNumberOfObjects(); ++j)
                if (objects.getObjectItem(j)->getObjectType() == type)
                    return objects.getObjectItem(j);
        }
        return nullptr;
    }

    std::shared_ptr<clsObject> object;
};

TEST_F(DocumentSettings, SixHundredDpiInInchesDoublesEverything)
{
    frmVLDoc *window = card(modConversion::Inches);
    auto dialog = dialogFor(window);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Document Settings [ ") + window->caption() + " ]");
    EXPECT_DOUBLE_EQ(control<ucTextbox>(*dialog, "txt_width")->getValue(), 3.5);
    EXPECT_EQ(control<QLabel>(*dialog, "lblWidthUnit")->text(), QStringLiteral("in"));
    auto *resolution = control<QLineEdit>(*dialog, "txtResolution");
    resolution->setText(QStringLiteral("600"));
    // The size label follows the resolution box before Ok: 2100 x 1200 pixels at 3 bytes each is
    // 7,560,000 bytes, and 7,560,000 / 1,048,576 is about 7.21.
    EXPECT_EQ(control<QLabel>(*dialog, "lblImageSize")->text(), QStringLiteral("7.21 MB"));
    change(*dialog);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    const clsPageSettings &settings = window->getPageSettings();
    EXPECT_EQ(settings.getDocumentDPI(), 600);
    // 3.5 in x 600 = 2100 and 2 in x 600 = 1200; the ruler keeps the unit.
    EXPECT_DOUBLE_EQ(settings.getDocumentWidth(), 2100);
    EXPECT_DOUBLE_EQ(settings.getDocumentHeight(), 1200);
    EXPECT_EQ(settings.getRulerScaleMode(), modConversion::Inches);
    const std::optional<clsBoundingBox> box = objectOf(window)->getBoundingBox();
    ASSERT_TRUE(box);
    // The ratio is 2, so the gradient at (100, 50) 200 x 100 becomes (200, 100) 400 x 200.
    EXPECT_EQ(box->getX(), 200);
    EXPECT_EQ(box->getY(), 100);
    EXPECT_EQ(box->getWidth(), 400);
    EXPECT_EQ(box->getHeight(), 200);
    const QImage painting = paintLayer(window)->getPaintPicture();
    EXPECT_EQ(painting.size(), QSize(2100, 1200));
    // The painted edge doubles with the rest: column 19 is still red and column 20 is blue.
    EXPECT_EQ(QColor(painting.pixel(19, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(painting.pixel(20, 5)), QColor(0, 0, 255));
    // Shown at the smallest zoom, the first entry of the zoom list.
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), settings.getZoomLevels().value(0));
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), 10);
    // The host's zoom list is moved to the same first entry.
    EXPECT_EQ(host.zoom->currentIndex(), 0);
}

TEST_F(DocumentSettings, ASelectedObjectShowsItsHandlesAtTheNewSize)
{
    frmVLDoc *window = card(modConversion::Inches);
    window->getDocLayers().setCurrentLayer(layerOf(window, LayerDrawMode::Object));
    // Reads the handle geometry afresh on each call, so a second call sees the handles after the
    // rescale.
    const auto shownHandles = [window] {
        std::vector<QRect> shown;
        for (const auto &handle : window->picDoc()->shownHandles())
            shown.push_back(handle->geometry);
        return shown;
    };
    object->setSelected(true);
    window->getDocLayers().getCurrentLayer()->getObjects()->setActiveObject(object);
    // The selectors must be loaded before showHandles can show them.
    ASSERT_TRUE(modDrag::loadSelectors(window));
    modDrag::showHandles(window, true);
    ASSERT_EQ(shownHandles().size(), 8u);
    auto dialog = dialogFor(window);
    control<QLineEdit>(*dialog, "txtResolution")->setText(QStringLiteral("600"));
    change(*dialog);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    // The rescaled copy is what is selected, and its handles show it.
    const clsCollObj::Object selected = objectOf(window);
    ASSERT_TRUE(selected->isSelected());
    const std::vector<QRect> handles = shownHandles();
    ASSERT_EQ(handles.size(), 8u);
    // The first handle is centred on the new box's top-left corner, scaled by the document's
    // current display ratio; handles left at the old size would miss it.
    const clsBoundingBox box = *selected->getBoundingBox();
    clsPoint corner;
    corner.setPoint(box.getX(), box.getY());
    corner.scalePoint(window->getDocumentData()->getScaleMethodAndRatio());
    EXPECT_EQ(handles.front().center(), QPoint(corner.getX(), corner.getY()));
}

TEST_F(DocumentSettings, InPixelsThePixelsStayAndTextIsRenderedAgain)
{
    frmVLDoc *window = card(modConversion::Pixels);
    // The rich edit supplies both the RTF and the plain text for a fixed 10-point font, so the
    // rendered width depends only on the document's resolution.
    RichEdit box;
    box.setDefaultFont(QStringLiteral("DejaVu Sans"), 10);
    box.setText(QStringLiteral("Hello"));
    clsText text;
    text.setTextRTF(box.textRTF());
    text.setTextStr(box.text());
    auto words = std::make_shared<clsObject>();
    words->setObjectData(ObjectType::Text, &text);
    // Rendering first gives the text a bounding box at 300 dpi, whose width is kept for the
    // comparison.
    words->recreatePicture(window->getPageSettings(), false, 0, nullptr);
    ASSERT_TRUE(layerOf(window, LayerDrawMode::Object)->addObjectToLayer(1, words));
    const int32_t wordsWidth = words->getBoundingBox()->getWidth();

    auto dialog = dialogFor(window);
    control<QLineEdit>(*dialog, "txtResolution")->setText(QStringLiteral("600"));
    // In Pixels the width box shows the pixel count, which stays 1050 when only the resolution
    // changes.
    EXPECT_DOUBLE_EQ(control<ucTextbox>(*dialog, "txt_width")->getValue(), 1050);
    change(*dialog);
    const clsPageSettings &settings = window->getPageSettings();
    EXPECT_EQ(settings.getDocumentDPI(), 600);
    EXPECT_DOUBLE_EQ(settings.getDocumentWidth(), 1050);
    EXPECT_DOUBLE_EQ(settings.getDocumentHeight(), 600);
    // The ratios are 1: the gradient keeps its place and size.
    const clsCollObj::Object gradient = objectOf(window);
    EXPECT_EQ(gradient->getBoundingBox()->getX(), 100);
    EXPECT_EQ(gradient->getBoundingBox()->getWidth(), 200);
    // The same words at twice the resolution are twice as wide.
    EXPECT_GT(objectOf(window, ObjectType::Text)->getBoundingBox()->getWidth(), wordsWidth * 3 / 2);
    EXPECT_EQ(settings.getDisplayScaleMode(), modConversion::Pixels);
}

TEST_F(DocumentSettings, TheAspectLockFollowsTheDocument)
{
    frmVLDoc *window = card(modConversion::Inches);
    auto dialog = dialogFor(window);
    control<QCheckBox>(*dialog, "chkPreserveAspectRatio")->setChecked(true);
    // With the lock on, doubling the width from 3.5 to 7 doubles the height from 2 to 4, which is
    // 4 x 300 = 1200 pixels.
    control<ucTextbox>(*dialog, "txt_width")->setTextValue(7.0);
    EXPECT_DOUBLE_EQ(control<ucTextbox>(*dialog, "txt_height")->getValue(), 4);
    EXPECT_DOUBLE_EQ(dialog->newHeight(), 1200);
    // Restore puts the document's size and resolution back.
    control<QLineEdit>(*dialog, "txtResolution")->setText(QStringLiteral("72"));
    QTest::mouseClick(control<QPushButton>(*dialog, "cmdRestore"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(control<ucTextbox>(*dialog, "txt_width")->getValue(), 3.5);
    EXPECT_EQ(control<QLineEdit>(*dialog, "txtResolution")->text(), QStringLiteral("300"));
    // The unit list converts what the boxes show.
    control<QComboBox>(*dialog, "cboScaleMode")->setCurrentIndex(modConversion::Pixels);
    EXPECT_DOUBLE_EQ(control<ucTextbox>(*dialog, "txt_width")->getValue(), 1050);
    EXPECT_EQ(control<QLabel>(*dialog, "lblHeightUnit")->text(), QStringLiteral("px"));
}

TEST_F(DocumentSettings, BadInputIsRefusedAndChangesNothing)
{
    struct Case {
        const char *name;
        const char *resolution;
        double width;
        const char *message;
    } cases[] = {
        {"resolution 71", "71", 3.5, "Resoltion must be greater than 71."},
        {"width 0", "300", 0, "Width must be greater than zero."},
        {"a page larger than the program holds", "999", 300,
         "The document is too large: its memory requirement may be at most 768 MB."},
        {"resolution 72", "72", 3.5, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        frmVLDoc *window = card(modConversion::Inches);
        auto dialog = dialogFor(window);
        control<QLineEdit>(*dialog, "txtResolution")->setText(QLatin1String(c.resolution));
        // Each failing case must show exactly one error box, leave the dialog open and keep 300
        // dpi; 72, the lowest allowed, goes through without a box.
        control<ucTextbox>(*dialog, "txt_width")->setTextValue(c.width);
        change(*dialog);
        if (c.message) {
            ASSERT_EQ(messages().shown().size(), 1u);
            EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.message));
            EXPECT_EQ(messages().shown()[0].icon, MessageIcon::Error);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(window->getPageSettings().getDocumentDPI(), 300);
        } else {
            EXPECT_TRUE(messages().shown().empty());
            EXPECT_EQ(window->getPageSettings().getDocumentDPI(), 72);
        }
        // The window is deleted before the next case, so each case builds its own card.
        delete window;
    }
    // Three digits at most: 999 is the largest resolution that can be typed.
    frmVLDoc *window = card(modConversion::Inches);
    auto dialog = dialogFor(window);
    auto *resolution = control<QLineEdit>(*dialog, "txtResolution");
    resolution->clear();
    // The box takes three characters, so the fourth 9 is dropped.
    QTest::keyClicks(resolution, QStringLiteral("9999"));
    EXPECT_EQ(resolution->text(), QStringLiteral("999"));
    // 19.99 MB asks first; No keeps the dialog open.
    messages().clear();
    // answer() sets the reply for the next box. 3.5 x 999 by 2 x 999 pixels at 3 bytes each comes
    // to about 19.99 MB, enough for a Yes/No question before applying.
    messages().answer(MessageAnswer::No);
    change(*dialog);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->getPageSettings().getDocumentDPI(), 300);
    messages().answer(MessageAnswer::Yes);
    change(*dialog);
    EXPECT_EQ(window->getPageSettings().getDocumentDPI(), 999);
}

TEST_F(DocumentSettings, CancelAfterEditingEveryBoxChangesNothing)
{
    frmVLDoc *window = card(modConversion::Inches);
    // The serialized page settings are compared byte for byte after Cancel.
    const QByteArray before = window->getPageSettings().writeObject();
    auto dialog = dialogFor(window);
    control<QComboBox>(*dialog, "cboScaleMode")->setCurrentIndex(modConversion::Centimetres);
    control<ucTextbox>(*dialog, "txt_width")->setTextValue(12.0);
    control<ucTextbox>(*dialog, "txt_height")->setTextValue(3.0);
    control<QLineEdit>(*dialog, "txtResolution")->setText(QStringLiteral("150"));
    control<QCheckBox>(*dialog, "chkPreserveAspectRatio")->setChecked(true);
    QTest::mouseClick(control<QPushButton>(*dialog, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(window->getPageSettings().writeObject(), before);
    // Cancel left the original gradient envelope at its 200 width.
    EXPECT_EQ(object->getBoundingBox()->getWidth(), 200);
    EXPECT_EQ(paintLayer(window)->getPaintPicture().size(), QSize(1050, 600));
}

TEST_F(DocumentSettings, ChangeMarksTheDocumentAndStartsItsHistoryAgain)
{
    // keep() restores the history maker service when the test ends, since registerEditHistory
    // replaces it.
    fakes.keep(services::documentHistoryMaker);
    registerEditHistory();
    frmVLDoc *window = card(modConversion::Inches);
    // The document starts with no history, so the history that editHistory returns must come from
    // the registered maker.
    window->getDocumentData()->assignDocumentHistory(nullptr);
    std::shared_ptr<clsEditHistory> history = editHistory(*window->getDocumentData());
    ASSERT_TRUE(history);
    // One step to undo and one to redo, both of objects of the old size.
    auto step = std::make_shared<clsEditOperation>();
    step->defineOperationModifyLayer(*window->getDocLayers().getLayerItem(1),
                                     *window->getDocLayers().getLayerItem(1), 1);
    history->pushOperation(step);
    // The same step is pushed twice and one is undone, leaving one step each way. markSaved then
    // makes the later needs-saving check depend on the change alone.
    history->pushOperation(step);
    ASSERT_TRUE(history->undoLastOperation(window->getDocLayers()));
    history->markSaved();
    auto dialog = dialogFor(window);
    control<QLineEdit>(*dialog, "txtResolution")->setText(QStringLiteral("600"));
    change(*dialog);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    history = editHistory(*window->getDocumentData());
    ASSERT_TRUE(history);
    // Both lists are emptied by the change, since their steps describe layers at the old size.
    EXPECT_EQ(history->getBackwardHistoryCount(), 0);
    EXPECT_EQ(history->getForwardHistoryCount(), 0);
    EXPECT_TRUE(documentNeedsSaving(*window->getDocumentData()));
}

TEST_F(DocumentSettings, AFailedRescaleReportsAndChangesNothing)
{
    fakes.keep(services::documentHistoryMaker);
    registerEditHistory();
    frmVLDoc *window = card(modConversion::Inches);
    window->getDocumentData()->assignDocumentHistory(nullptr);
    const QByteArray before = window->getPageSettings().writeObject();
    auto dialog = dialogFor(window);
    control<QLineEdit>(*dialog, "txtResolution")->setText(QStringLiteral("600"));
    // No scratch picture is left to stretch the paint layer in.
    std::vector<PictureBoxLease> held;
    // Every scratch picture box that can be leased is held with a 1 x 1 lease; a failed lease is
    // empty and not kept. The paint layer then has no box to stretch in.
    for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
        if (PictureBoxLease lease = scratchPicBoxes().allocatePicTmp(1, 1, White))
            held.push_back(std::move(lease));
    change(*dialog);
    // The leases are freed as soon as Ok has run, so the scratch boxes are back before the checks.
    for (PictureBoxLease &lease : held)
        scratchPicBoxes().freePicTmp(lease);
    ASSERT_FALSE(messages().shown().empty());
    EXPECT_TRUE(messages().shown().back().text.contains(QStringLiteral("rescaleLayer")));
    EXPECT_TRUE(dialog->isVisible());
    // The failure is reported, the dialog stays open, and the settings, objects, paint layer and
    // saved state are all as before.
    EXPECT_EQ(window->getPageSettings().writeObject(), before);
    EXPECT_EQ(objectOf(window)->getBoundingBox()->getWidth(), 200);
    EXPECT_EQ(paintLayer(window)->getPaintPicture().size(), QSize(1050, 600));
    EXPECT_FALSE(documentNeedsSaving(*window->getDocumentData()));
}

TEST_F(DocumentSettings, WithoutADocumentTheDialogSaysSo)
{
    // A dialog that has no destination form.
    frmVLDocSettings dialog;
    EXPECT_FALSE(dialog.loadFromDocument());
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, QStringLiteral("No active document available!"));
}

} // namespace
} // namespace vlm::test
