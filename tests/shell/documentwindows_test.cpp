// The main window hosts the document windows: they open in its document
// area, its zoom list zooms the current one, an error box first frees the
// mouse, and Exit stops at a document that stays open.

#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"

#include "common/modColor.h"
#include "common/modError.h"
#include "document/clsDocument.h"
#include "document/documenthistory.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>

namespace {

using vlm::test::MainWindowFixture;

class ChangedHistory final : public vlm::DocumentHistory, public vlm::SaveTracking {
public:
    std::shared_ptr<vlm::DocumentHistory> copyHistory() const override
    {
        return std::make_shared<ChangedHistory>();
    }
    bool needToSave() const override { return true; }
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
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        doc->assignPageSettings(&settings);
        doc->redisplayCanvas(int32_t(100.0 / settings.getMinZoomRatio() + 0.5), true, RenderFlag::AllLayers);
        doc->fillZoomLevelsCombo();
        doc->showMaximized();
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
    EXPECT_EQ(second->picPaint, w.picFreehand());
    EXPECT_EQ(modMain::openDocumentCount, 2);

    const int index = w.cboZooming()->findText(QStringLiteral("100"));
    ASSERT_GE(index, 0);
    w.cboZooming()->setCurrentIndex(index);
    EXPECT_EQ(second->getDocumentData()->getZoomValue(), 100);
    EXPECT_EQ(second->picDoc()->size(), QSize(second->getDocWidth(), second->getDocHeight()));
    EXPECT_NE(first->getDocumentData()->getZoomValue(), 100);

    // The pointer readout of the dimension bar.
    second->setPositionValues(10, 20);
    EXPECT_EQ(w.lblXPos()->text(), QStringLiteral("10 , 20"));
}

TEST_F(MainWindowDocuments, AnErrorBoxFirstFreesTheMouseOfTheActiveDocument)
{
    loadedWindow();
    frmVLDoc *doc = openDocument();
    doc->newCursorControl().showNewPointer(15);
    modError::reportError(QStringLiteral("someProcedure"), vlm::ErrorNumber::DivisionByZero);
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
    kept->getDocumentData()->assignDocumentHistory(&history);
    vlm::test::messages().answer(vlm::MessageAnswer::Cancel);

    w.exitProgram();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(modMain::openDocumentCount, 3);
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 3);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              QStringLiteral("Do you want to save  ") + kept->windowTitle() + QStringLiteral(" ? "));

    vlm::test::messages().answer(vlm::MessageAnswer::No);
    w.exitProgram();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(modMain::openDocumentCount, 0);
}

TEST_F(MainWindowDocuments, SavingAtClosingGoesThroughTheSaveFlow)
{
    loadedWindow();
    frmVLDoc *doc = openDocument();
    doc->setNewDocument(true);
    ChangedHistory history;
    doc->getDocumentData()->assignDocumentHistory(&history);
    const QTemporaryDir folder;
    vlm::test::messages().answer(vlm::MessageAnswer::Yes);
    vlm::test::fileDialogs().answerSave(vlm::FileChoice{folder.filePath(QStringLiteral("closing"))});

    EXPECT_TRUE(doc->close());
    EXPECT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("closing.vlm"))).isFile());
    EXPECT_EQ(modMain::openDocumentCount, 0);
}

} // namespace
