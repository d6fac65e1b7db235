// The main window hosts the document windows: they open in its document
// area, its zoom list zooms the current one, an error box first frees the
// mouse, Exit stops at a document that stays open, and the database
// settings manage the active document's data source.

#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"

#include "common/modColor.h"
#include "common/modError.h"
#include "common/programicons.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/services.h"
#include "document/clsDocument.h"
#include "document/documenthistory.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "platform/database.h"
#include "shell/actionregistry.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFileInfo>
#include <QMdiArea>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

using vlm::test::MainWindowFixture;

// A history whose document always needs saving: needToSave is fixed at true and both mark calls
// change nothing, so every close asks about saving until an answer lets the window go. Copies are
// new ChangedHistory objects, so a copied history stays changed too.
class ChangedHistory final : public vlm::DocumentHistory, public vlm::SaveTracking {
public:
    std::shared_ptr<vlm::DocumentHistory> copyHistory() const override
    {
        return std::make_shared<ChangedHistory>();
    }
    bool needToSave() const override { return true; }
    void markNeedToSave() override {}
    void markSaved() override {}
};

class MainWindowDocuments : public MainWindowFixture {
protected:
    // A new label window shown at its first zoom, as the open flow does.
    frmVLDoc *openDocument()
    {
        clsPageSettings settings;
        settings.setDocumentType(DocumentType::Label);
        frmVLDoc *doc = modDocumentManagement::createNewDocumentWindow(settings);
        // ASSERT cannot be used in a function that returns a value, so a failed creation is
        // recorded here and null goes back to the caller.
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        doc->assignPageSettings(&settings);
        // The first zoom is 100 divided by the minimum zoom ratio, rounded to nearest by adding
        // 0.5 before truncating: a ratio of 0.3 gives 333.83, so 333.
        doc->redisplayCanvas(int32_t(100.0 / settings.getMinZoomRatio() + 0.5), true, RenderFlag::AllLayers);
        doc->fillZoomLevelsCombo();
        doc->showMaximized();
        // Runs pending events so the showing and maximising take effect before the caller checks
        // the main window.
        QApplication::processEvents();
        return doc;
    }
};

TEST_F(MainWindowDocuments, DocumentWindowsOpenInTheAreaAndTheZoomListZoomsTheCurrentOne)
{
    frmMain &w = loadedWindow();
    frmVLDoc *first = openDocument();
    frmVLDoc *second = openDocument();
    EXPECT_EQ(w.activeDocumentWindow(), second);
    EXPECT_EQ(w.documentArea()->subWindowList().size(), 2);
    // The new window paints through the main window's freehand picture, not a picture of its own.
    EXPECT_EQ(second->picPaint, w.picFreehand());
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 2);

    const int index = w.cboZooming()->findText(QStringLiteral("100"));
    ASSERT_GE(index, 0);
    // Setting the index zooms only the active window, which the first window's unchanged zoom
    // confirms. That check holds only while the first zoom is not 100.
    w.cboZooming()->setCurrentIndex(index);
    EXPECT_EQ(second->getDocumentData()->getZoomValue(), 100);
    // The canvas is resized to the document's size at the new zoom.
    EXPECT_EQ(second->picDoc()->size(), QSize(second->getDocWidth(), second->getDocHeight()));
    EXPECT_NE(first->getDocumentData()->getZoomValue(), 100);

    // The pointer readout of the dimension bar.
    second->setPositionValues(10, 20);
    EXPECT_EQ(w.lblXPos()->text(), QStringLiteral("10 , 20"));
}

TEST_F(MainWindowDocuments, TheProgramAndItsDocumentsShowIconsOfTheirOwn)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    ASSERT_NE(doc, nullptr);
    const auto picture = [](const QIcon &icon, int side) { return icon.pixmap(side, side).toImage(); };
    // Qt's standard title-bar menu icon, kept to show that the document window does not display
    // it.
    const QImage qtLogo = picture(doc->style()->standardIcon(QStyle::SP_TitleBarMenuButton), 16);
    for (const int side : {16, 32, 48}) {
        SCOPED_TRACE(side);
        const QImage program = picture(vlm::programIcon(), side);
        const QImage document = picture(vlm::documentIcon(), side);
        ASSERT_EQ(program.size(), QSize(side, side));
        EXPECT_NE(program, document);
        EXPECT_EQ(picture(w.windowIcon(), side), program);
        EXPECT_EQ(picture(doc->windowIcon(), side), document);
        // Drawn: neither picture is blank.
        EXPECT_NE(program.pixel(side / 2, side * 3 / 4), qRgba(0, 0, 0, 0));
        EXPECT_NE(document.pixel(side / 2, side / 2), qRgba(0, 0, 0, 0));
    }
    // QImage equality also compares formats, so the document picture is converted to the
    // reference's format first.
    EXPECT_NE(picture(doc->windowIcon(), 16).convertToFormat(qtLogo.format()), qtLogo);
}

TEST_F(MainWindowDocuments, AnErrorBoxFirstFreesTheMouseOfTheActiveDocument)
{
    loadedWindow();
    frmVLDoc *doc = openDocument();
    // Gives the document a cursor control showing pointer 15, so there is a held pointer to free.
    doc->newCursorControl().showNewPointer(15);
    modError::reportError(QStringLiteral("someProcedure"), vlm::ErrorNumber::DivisionByZero);
    // After the report the cursor control is gone and the canvas pointer is back at 0, with one
    // box shown.
    EXPECT_EQ(doc->cursorControl(), nullptr);
    EXPECT_EQ(clsCursorControl::pointerOf(*doc->picDoc()), 0);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
}

TEST_F(MainWindowDocuments, ExitAsksEachDocumentAndStopsWhereOneStaysOpen)
{
    frmMain &w = loadedWindow();
    openDocument();
    openDocument();
    frmVLDoc *kept = openDocument(); // the active one, asked first
    ChangedHistory history;
    // Only the kept window has a changed history. The local history must outlive the window, which
    // the second exit closes before the test ends.
    kept->getDocumentData()->assignDocumentHistory(&history);
    vlm::test::messages().answer(vlm::MessageAnswer::Cancel);

    w.exitProgram();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 3);
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 3);
    // One box only: Cancel on the active window's question stops Exit before any other window is
    // asked, and the program stays loaded.
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              QStringLiteral("Do you want to save  ") + kept->caption() + QStringLiteral(" ? "));

    vlm::test::messages().answer(vlm::MessageAnswer::No);
    // No discards the changes, so Exit goes on, closes all three windows and unloads the main
    // window.
    w.exitProgram();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 0);
}

TEST_F(MainWindowDocuments, DatabaseSettingsManagesTheActiveDocumentsDataSource)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    const QString path = folder.file("people.db");
    // A new database file with one table, People, holding a 30-wide text field Name.
    vlm::Database::create(path)->createTable("People", {{"Name", vlm::FieldType::Text, 30}});
    // The path prompt ignores its argument and always returns the new file.
    fakes.install(vlm::services::databasePathPrompt, [&](const QString &) { return path; });
    QAction *settings = w.actionRegistry().action(QStringLiteral("mnuDatabaseSettings"));
    QAction *fields = w.actionRegistry().action(QStringLiteral("ObjectsAddDbFields"));
    ASSERT_TRUE(settings->isEnabled());
    EXPECT_FALSE(fields->isEnabled()) << "no database yet";

    // The first callback works the manager once it opens modally; the second opens it by
    // triggering the menu action.
    vlm::test::onModalDialog(
        [](QDialog &manager) {
            EXPECT_EQ(manager.objectName(), "frmDatabase");
            QTest::mouseClick(manager.findChild<QPushButton *>("cmdChangePath"), Qt::LeftButton);
            QTest::mouseClick(manager.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
        },
        [&] {
            settings->trigger();
            return 0;
        });
    const std::shared_ptr<clsDatabase> source = doc->getDatabaseSettings();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getDatabasePath(), path);
    // The new file's one table becomes the associated table.
    EXPECT_EQ(source->getAssociatedTable(), "People");
    EXPECT_TRUE(fields->isEnabled()) << "the database tools follow the new data source";
}

TEST_F(MainWindowDocuments, SavingAtClosingGoesThroughTheSaveFlow)
{
    loadedWindow();
    frmVLDoc *doc = openDocument();
    // A new document has no file yet, so saving at close asks for a name through the save dialog.
    doc->setNewDocument(true);
    ChangedHistory history;
    doc->getDocumentData()->assignDocumentHistory(&history);
    vlm::test::messages().answer(vlm::MessageAnswer::Yes);
    // The answered name has no extension; the saved file gets .vlm added.
    vlm::test::fileDialogs().answerSave(vlm::FileChoice{folder.file(QStringLiteral("closing"))});

    // close succeeds because the save went through, and no document is left open.
    EXPECT_TRUE(doc->close());
    EXPECT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("closing.vlm"))).isFile());
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 0);
}

} // namespace
