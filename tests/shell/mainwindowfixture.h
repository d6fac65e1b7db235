#pragma once
// A main window in a throw-away program folder, with the preferences bound
// to that folder's ini file and every lifecycle step it runs recorded. The
// folder holds the program's label-stock catalogue, as an installation does.

#include "common/clsPreferences.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modFileOperations.h"
#include "document/clsPageSettings.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "shell/frmMain.h"
#include "shell/lifecyclesteps.h"
#include "shell/modMain.h"
#include "shell/services.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vlm::test {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        getApplicationPreferences().initializeObject(); // the ini file of this folder
        QDir().mkpath(Paths::templatesFolder());
        ASSERT_TRUE(QFile::copy(shippedCatalogue(), frmMain::labelDatabasePath()));
        fakes.install(services::lifecycleObserver, [this](const QString &step) {
            steps.append(step);
            if (onStep)
                onStep(step);
        });
        fakes.install(services::tipOfTheDay, [this](QWidget &) { ++tipsShown; });
    }
    void TearDown() override
    {
        fakes.restore();
        window.reset();
        modMain::setMainWindow(nullptr);
    }

    frmMain &makeWindow(const QStringList &arguments = {})
    {
        window.reset(); // one main window at a time: it drives the recent-files entries
        window = std::make_unique<frmMain>(arguments);
        return *window;
    }

    // A main window loaded as the program's own, and shown.
    frmMain &loadedWindow()
    {
        frmMain &w = makeWindow();
        EXPECT_TRUE(w.load());
        modMain::setMainWindow(&w);
        w.show();
        return w;
    }

    // A new document window of the type, shown at 100 % and active.
    frmVLDoc *openDocument(DocumentType type)
    {
        clsPageSettings settings;
        settings.setDocumentType(type);
        frmVLDoc *doc = modDocumentManagement::createNewDocumentWindow(settings);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        doc->assignPageSettings(&settings);
        doc->redisplayCanvas(100, true, RenderFlag::AllLayers);
        doc->fillZoomLevelsCombo();
        doc->showMaximized();
        QApplication::processEvents();
        return doc;
    }

    // The catalogue that the program ships.
    static QString shippedCatalogue()
    {
        return Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb");
    }

    // The pool's picture boxes that someone holds.
    static int allocatedPictureBoxes()
    {
        int allocated = 0;
        for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
            allocated += scratchPicBoxes().pictureBoxTag(i) == "ALLOCATED" ? 1 : 0;
        return allocated;
    }

    // Writes a file of the program folder (folders made as needed).
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempProgramFolder folder;
    std::unique_ptr<frmMain> window;
    QStringList steps;                           // the steps run, in order
    std::function<void(const QString &)> onStep; // runs as each step begins
    int tipsShown = 0;                           // tips of the day at the first activation
    FakeServices fakes;
};

} // namespace vlm::test
