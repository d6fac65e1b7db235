// The document manager: captions and numbers of new windows, a window that
// cannot be made, the type words, the scale-mode codes, and a new window's
// state after its load.

#include "editor/modDocumentManagement.h"
#include "tests/editor/editorfixture.h"

#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/pictureboxwidget.h"

#include <QMdiArea>

namespace {

using namespace vlm::test;
using modDocumentManagement::createNewDocumentWindow;
using modDocumentManagement::getNextDocumentNumber;

// Adds nothing to EditorTest; each test drives the document management functions through the host
// it sets up.
class DocumentManager : public EditorTest {};

// Each new window takes the next number whatever its type; a business card after two labels is 3.
TEST_F(DocumentManager, WindowsAreNumberedFromTheLastOneMade)
{
    EXPECT_EQ(newWindow(DocumentType::Label)->caption(), QStringLiteral("Label - 1"));
    EXPECT_EQ(newWindow(DocumentType::Label)->caption(), QStringLiteral("Label - 2"));
    EXPECT_EQ(newWindow(DocumentType::BusinessCard)->caption(), QStringLiteral("Business Card - 3"));
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 3);
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 3);
}

TEST_F(DocumentManager, TheLastWindowDecidesTheNextNumber)
{
    struct Case {
        const char *name;
        // A caption set with setCaption replaces the one the window was made with.
        QStringList captions; // of the open windows, in the order made
        int expected;
    };
    // From these cases: a last caption "Label - 1" among three windows still gives 4, not 2. With
    // a file name last, the three windows give 3. "Label- 5" is not read as a number and gives 1.
    const Case cases[] = {
        {"no window", {}, 1},
        {"two labels", {"Label - 1", "Label - 2"}, 3},
        {"file name last", {"Label - 1", "Label - 2", "card.vlm"}, 3},
        {"file name first", {"card.vlm", "Envelope - 7"}, 8},
        {"three digits", {"Label - 123"}, 124},
        {"number below the count", {"Label - 1", "Barcode - 1", "Letter Head - 1"}, 4},
        {"no blank before the dash", {"Label- 5"}, 1},
    };
    for (const Case &c : cases) {
        // Every open window is deleted first, so each case counts only its own windows.
        for (frmVLDoc *window : modDocumentManagement::documentWindows())
            delete window;
        for (const QString &caption : c.captions)
            newWindow()->setCaption(caption);
        EXPECT_EQ(getNextDocumentNumber(), c.expected) << c.name;
    }
}

TEST_F(DocumentManager, ANumberInUseGivesWayToTheNextFreeOne)
{
    frmVLDoc *first = newWindow();
    newWindow();
    frmVLDoc *file = newWindow();
    file->setCaption(QStringLiteral("a.vlm"));
    // The closed "Label - 1" leaves "Label - 2" and "a.vlm" open.
    first->close(); // unchanged: closes without a question
    ASSERT_EQ(modDocumentManagement::openDocumentCount(), 2);
    // The rule gives 2, which "Label - 2" still carries.
    EXPECT_EQ(getNextDocumentNumber(), 2);
    // Making a window skips the number that is in use and takes 3.
    EXPECT_EQ(newWindow()->caption(), QStringLiteral("Label - 3"));
}

TEST_F(DocumentManager, AWindowThatCannotBeMadeLeavesTheOpenWindowsAsTheyWere)
{
    frmVLDoc *kept = newWindow();
    struct Case {
        int number;
        QString box;
    };
    const Case cases[] = {
        {vlm::ErrorNumber::NoResources,
         "Your system is unable to provide required resources for the selected document. "
         "Please try a smaller print resolution (dpi)."},
        {vlm::ErrorNumber::OutOfMemory,
         "Error: 7\r\nVellumo is unable to acquire required resources to create the selected document. "
         "Please consult Vellumo support team."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        vlm::test::messages().clear();
        // Makes the window's last step fail with this error number; each number has its own box
        // text.
        host.selectionCommandsFailure = c.number;
        // Made and loaded, the window fails at its last step.
        EXPECT_EQ(createNewDocumentWindow(clsPageSettings()), nullptr);
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text, c.box);
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
        // The failed window is in neither the document list nor the area's sub-windows.
        EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);
        EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{kept});
        EXPECT_EQ(host.area->subWindowList(), QList<QMdiSubWindow *>{kept});
    }
    // With the failure cleared the next window is "Label - 2", so the failed attempts took no
    // number.
    host.selectionCommandsFailure.reset();
    EXPECT_EQ(newWindow()->caption(), QStringLiteral("Label - 2"));
}

TEST_F(DocumentManager, TypeWordsAndScaleModes)
{
    const QStringList words = {"Business Card", "Envelope", "Label", "Barcode"};
    for (int type = 0; type < 4; ++type) {
        // getDocumentTypeName takes the type as decimal text, and only the exact text of 0 to 3
        // names a type.
        EXPECT_EQ(modDocumentManagement::getDocumentTypeCaption(DocumentType(type)), words[type]);
        EXPECT_EQ(modDocumentManagement::getDocumentTypeName(QString::number(type)), words[type]);
    }
    for (int type : {-1, 4, 7})
        EXPECT_EQ(modDocumentManagement::getDocumentTypeCaption(DocumentType(type)), QString()) << type;
    // A blank, a leading space, a leading zero, the word itself or "4" all give an empty name.
    for (const char *text : {"", "4", " 1", "01", "Label"})
        EXPECT_EQ(modDocumentManagement::getDocumentTypeName(QLatin1String(text)), QString()) << text;

    // Pairs of a unit and the scale mode it must map to: 0 to 3, 1 to 5, 2 to 7 and 3 to 6, while
    // 9 and -1 both give 5.
    const int units[][2] = {{0, 3}, {1, 5}, {2, 7}, {3, 6}, {9, 5}, {-1, 5}};
    for (const auto &unit : units)
        EXPECT_EQ(modDocumentManagement::unitToScaleMode(unit[0]), unit[1]) << unit[0];
}

TEST_F(DocumentManager, ATypeWithoutAWordIsCaptionedFromTheDash)
{
    clsPageSettings settings;
    settings.setDocumentType(DocumentType(7));
    frmVLDoc *window = createNewDocumentWindow(settings);
    ASSERT_NE(window, nullptr);
    // The empty type word still takes the " - " and the number.
    EXPECT_EQ(window->caption(), QStringLiteral(" - 1"));
}

TEST_F(DocumentManager, ANewWindowIsLoadedHiddenInTheAreaWithNothingSelected)
{
    frmVLDoc *window = newWindow();
    EXPECT_TRUE(host.area->subWindowList().contains(window));
    EXPECT_TRUE(window->isHidden());
    // Loading switched the host's selection commands off once.
    EXPECT_EQ(host.selectionCommandsOff, 1);
    // One layer, current; the zoom 100; the count up by one; the shared
    // paint buffer taken; a cursor control on the canvas.
    EXPECT_EQ(window->getDocLayers().getNumberOfLayers(), 1);
    EXPECT_NE(window->getDocLayers().getCurrentLayer(), nullptr);
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), 100);
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);
    // The window uses the host's paint buffer.
    EXPECT_EQ(window->picPaint, &host.paint);
    ASSERT_NE(window->cursorControl(), nullptr);
    EXPECT_EQ(window->cursorControl()->getPictureBox(), window->picDoc());
    // A white canvas, the ruler pieces in their pale yellow.
    EXPECT_EQ(window->picDoc()->box().backColor(), vlm::White);
    for (vlm::PictureBoxWidget *box :
         {window->frame().picRuler, window->frame().picRulerV, window->frame().picH, window->frame().picV})
        EXPECT_EQ(box->box().backColor(), vlm::rgb(255, 254, 224)) << box->objectName().toStdString();
}

TEST_F(DocumentManager, RestoredFromMaximisedAWindowTakesMostOfTheArea)
{
    // Made while the main window is not on the screen yet: a usual size.
    frmVLDoc *early = newWindow();
    early->showNormal();
    // A window made before the main window is shown restores to 640 x 480.
    EXPECT_EQ(early->size(), QSize(640, 480));
    delete early;

    host.frame.show();
    QApplication::processEvents();
    const QSize room = host.area->viewport()->size();
    ASSERT_FALSE(room.isEmpty());
    QList<frmVLDoc *> windows;
    for (int n = 0; n < 2; ++n) {
        windows.append(newWindow());
        windows.last()->showMaximized();
        QApplication::processEvents();
    }
    for (frmVLDoc *window : windows) {
        SCOPED_TRACE(window->caption().toStdString());
        window->showNormal();
        QApplication::processEvents();
        // Each restored window is 3/4 of the area's viewport in both directions, including the
        // first, maximised before the second was made.
        EXPECT_EQ(window->size(), room * 3 / 4);
    }
}

} // namespace
