// The barcode tool in the program: the editor does not know the barcode
// library, so its creator makes the object through the factory that
// start-up fills; on OK of the barcode's editor it lands at the click, in
// front, as one undo step.

#include "tests/shell/mainwindowfixture.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "tests/support/programobjects.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/services.h"
#include "editor/canvasinput.h"
#include "editor/clsEditHistory.h"
#include "editor/services.h"
#include "editor/toolpalette.h"

namespace vlm::test {
namespace {

// Fixture that brings up the main window with the barcode tables, the program objects, edit
// history and an empty set of property editors. It resets the tool palette before and after each
// test, so no tool choice carries over.
class BarcodeTool : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fakes.keep(services::documentHistoryMaker);
        fakes.keep(services::propertyEditors);
        modBarcode::initializeBarcodeTables();
        test::registerProgramObjectsFor(fakes);
        registerEditHistory();
        // Starts from no editors, so the only barcode editor is the one the test sets.
        services::propertyEditors.install({});
        toolPalette().reset();
    }
    void TearDown() override
    {
        toolPalette().reset();
        MainWindowFixture::TearDown();
    }
};

TEST_F(BarcodeTool, OnOkTheBarcodeLandsAtTheClickAsOneStep)
{
    loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    card->redisplayCanvas(50, true, RenderFlag::AllLayers);
    int edited = 0;
    // The fake editor fills in the barcode and answers for the editor's OK or cancel. It returns
    // false on its first call and true on every later one.
    PropertyEditors::setEditor(ObjectType::Barcode, [&](DrawingObject &object, clsDocument *) {
        auto &barcode = dynamic_cast<clsBarcode &>(object);
        barcode.setCodeType(BarcodeType::Ean13);
        barcode.setRawCode(QStringLiteral("400638133393"));
        return ++edited > 1; // the first one is cancelled
    });
    // Each click selects the barcode tool again, then presses and releases the left button at (30,
    // 40).
    auto click = [&] {
        toolPalette().setCurrentTool(ToolNumber::Barcode);
        card->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, 30, 40);
        card->canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, 30, 40);
    };
    // Taken once; both counts below read the same collection of the current layer.
    const clsCollObj &objects = *card->getDocLayers().getCurrentLayer()->getObjects();
    click();
    // The cancelled first edit must leave the layer empty.
    EXPECT_EQ(objects.getNumberOfObjects(), 0);
    click();
    ASSERT_EQ(objects.getNumberOfObjects(), 1);
    // Items count from 1, so item 1 is the only object.
    const clsObject &envelope = *objects.getObjectItem(1);
    EXPECT_EQ(envelope.getObjectType(), ObjectType::Barcode);
    EXPECT_EQ(dynamic_cast<const clsBarcode &>(*envelope.getObjectData()).getCodeType(), BarcodeType::Ean13);
    // The click at (30, 40) on the canvas redisplayed with 50 must place the box's corner at (60,
    // 80).
    EXPECT_EQ(QPoint(envelope.getBoundingBox()->getX(), envelope.getBoundingBox()->getY()), QPoint(60, 80));
    EXPECT_FALSE(envelope.isSelected());
    const std::shared_ptr<clsEditHistory> history = editHistory(*card->getDocumentData());
    // One backward step, and an add: the cancelled attempt leaves no step behind.
    ASSERT_EQ(history->getBackwardHistoryCount(), 1);
    EXPECT_EQ(history->getBackwardHistory().getLastItem()->getOperationKind(), EditOperationKind::AddObject);
}

} // namespace
} // namespace vlm::test
