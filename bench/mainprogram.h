#pragma once
// A real main window for the benchmarks, loaded and shown in a throw-away
// program folder with the label database, the document objects and the
// edit history registered as the program's start does; document windows
// opened in it as the editor opens them; and the benchmarks' main. A
// message box is counted and written out, never shown (offscreen nobody
// answers it), and a build without the label database (made by the
// "vlm_data" target) ends the benchmark at once.

#include "bench/countedmessages.h"
#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "document/clsPageSettings.h"
#include "document/objects/documentobjects.h"
#include "editor/clsEditHistory.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace vlm::bench {

struct MainProgram {
    QTemporaryDir folder;
    CountedMessages messages;
    std::unique_ptr<frmMain> main;

    MainProgram()
    {
        Paths::setProgramFolder(folder.path());
        services::messageService.install(&messages);
        getApplicationPreferences().initializeObject();
        QDir().mkpath(Paths::templatesFolder());
        const QString catalogue =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/templates/vlml.vdb");
        if (!QFile::copy(catalogue, frmMain::labelDatabasePath())) {
            std::fprintf(stderr, "the label database %s is missing: build the target vlm_data\n",
                         qPrintable(catalogue));
            std::exit(1);
        }
        registerDocumentObjects();
        registerEditHistory();
        // No tip of the day at the first activation: its dialog waits.
        services::tipOfTheDay.install([](QWidget &) {});
        main = std::make_unique<frmMain>(QStringList());
        if (!main->load())
            std::fprintf(stderr, "the main window did not load\n");
        modMain::setMainWindow(main.get());
        main->show();
    }
    ~MainProgram()
    {
        main.reset();
        services::messageService.install(nullptr);
    }
    MainProgram(const MainProgram &) = delete;
    MainProgram &operator=(const MainProgram &) = delete;

    // A new document window of the settings at 100 %, maximised and
    // current.
    frmVLDoc *open(clsPageSettings settings)
    {
        frmVLDoc *doc = modDocumentManagement::createNewDocumentWindow(settings);
        doc->assignPageSettings(&settings);
        doc->redisplayCanvas(100, true, RenderFlag::AllLayers);
        doc->fillZoomLevelsCombo();
        doc->showMaximized();
        QApplication::processEvents();
        main->controlsEnable(*doc);
        return doc;
    }
};

// Runs the benchmarks of the command line in an offscreen application;
// closeAll ends what they opened before the application goes.
inline int runBenchmarks(int argc, char **argv, const std::function<void()> &closeAll)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    modColor::initializeTransparentColors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    closeAll();
    benchmark::Shutdown();
    return 0;
}

} // namespace vlm::bench
