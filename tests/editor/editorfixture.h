#pragma once
// A stand-in main window for the document windows: a document area, a
// paint buffer, a zoom list whose choice zooms the current window as the
// main window's does, a position readout, and a record of every command
// state call. Each test starts with no window open.

#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollObj.h"
#include "document/documenthistory.h"
#include "document/layers/clsCollObj.h"
#include "document/objects/documentobjects.h"
#include "document/services.h"
#include "editor/documenthost.h"
#include "editor/clsEditHistory.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDrag.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/error.h"
#include "platform/picturebox.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testname.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vlm::test {

class TestHost final : public DocumentHost {
public:
    TestHost()
    {
        frame.resize(900, 700);
        frame.setCentralWidget(area);
        paint.resize(1, 1);
        QObject::connect(zoom, &QComboBox::currentIndexChanged, zoom, [this] {
            if (auto *window = modDocumentManagement::activeDocumentWindow();
                window && zoom->currentIndex() >= 0)
                window->redisplayCanvas(zoom->currentText().toInt(), false, RenderFlag::AsTheyAre);
        });
    }

    QMdiArea *documentArea() const override { return area; }
    PictureBox *paintBuffer() const override { return const_cast<PictureBox *>(&paint); }
    QProgressBar *progressBar() const override { return progress; }
    QComboBox *zoomList() const override { return zoom; }
    void setPositionText(const QString &text) override { position = text; }
    void controlsEnable(frmVLDoc &window) override { enabledFor.append(&window); }
    void controlsDisable() override { ++disabled; }
    void refreshControls(frmVLDoc *window) override { refreshedFor.append(window); }
    void disableSelectionCommands() override
    {
        ++selectionCommandsOff;
        if (selectionCommandsFailure)
            throw Error(*selectionCommandsFailure);
    }
    void updateObjectDimensions(frmVLDoc *window) override { dimensionsFor.append(window); }
    void popupEditMenu(QPoint globalPosition) override { editPopups.append(globalPosition); }
    void showColorBoxes() override { ++colorBoxesShown; }
    clsCollObj *objectClipboard() const override { return &clipboard; }

    QMainWindow frame;
    QMdiArea *area = new QMdiArea;
    PictureBox paint;
    QComboBox *zoom = new QComboBox(&frame);
    QProgressBar *progress = new QProgressBar(&frame);
    QString position;
    QList<frmVLDoc *> enabledFor;
    QList<frmVLDoc *> refreshedFor;
    QList<frmVLDoc *> dimensionsFor;
    int disabled = 0;
    int selectionCommandsOff = 0;
    // The number of a failure that switching the selection commands off
    // throws: the last step of making a window fails.
    std::optional<int> selectionCommandsFailure;
    QList<QPoint> editPopups;
    int colorBoxesShown = 0;
    mutable clsCollObj clipboard;
};

// A history that knows whether its document needs saving.
class FlaggedHistory final : public DocumentHistory, public SaveTracking {
public:
    explicit FlaggedHistory(bool changed)
        : changed_(changed)
    {
    }
    std::shared_ptr<DocumentHistory> copyHistory() const override
    {
        return std::make_shared<FlaggedHistory>(changed_);
    }
    bool needToSave() const override { return changed_; }
    void markNeedToSave() override { changed_ = true; }
    void markSaved() override { changed_ = false; }

private:
    bool changed_;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        registerDocumentObjects();
        getApplicationPreferences().initializeObject();
        fakes.install(services::documentHost, &host);
    }
    void TearDown() override
    {
        for (frmVLDoc *window : modDocumentManagement::documentWindows())
            delete window;
    }

    // The edit history and the selection tool as the program's entry
    // installs them, and the tool palette as it starts.
    void installEditing()
    {
        fakes.keep(services::documentHistoryMaker);
        fakes.keep(services::selectionTool);
        registerEditHistory();
        registerSelectionTool();
        toolPalette().reset();
    }

    // A new window for page settings of the type (default design).
    frmVLDoc *newWindow(DocumentType type = DocumentType::Label)
    {
        clsPageSettings settings;
        settings.setDocumentType(type);
        frmVLDoc *window = modDocumentManagement::createNewDocumentWindow(settings);
        EXPECT_NE(window, nullptr);
        if (window)
            window->assignPageSettings(&settings);
        return window;
    }

    // A new window set up as the open flow does: shown at its first zoom,
    // its canvas rendered, current in the area.
    frmVLDoc *shownWindow(DocumentType type = DocumentType::Label, double width = 1050, double height = 600)
    {
        frmVLDoc *window = newWindow(type);
        if (!window)
            return nullptr;
        window->getPageSettings().setDocumentDimensions(0, width, height, 300);
        const int32_t zoom = window->getPageSettings().getZoomLevels().value(0, 100);
        window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
        window->fillZoomLevelsCombo();
        showInArea(window);
        return window;
    }

    void showInArea(frmVLDoc *window)
    {
        if (!host.frame.isVisible())
            host.frame.show();
        window->show();
        host.area->setActiveSubWindow(window);
        QApplication::processEvents();
    }

    // Installs a history on the window's document.
    static void setChanged(frmVLDoc &window, bool changed)
    {
        FlaggedHistory history(changed);
        window.getDocumentData()->assignDocumentHistory(&history);
    }

    TempProgramFolder folder;
    TestHost host;
    FakeServices fakes;
};

} // namespace vlm::test
