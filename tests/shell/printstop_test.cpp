// SIGTERM while the window prints a long merged run into a PDF file: the
// program ends as at File, Exit, without its questions. The run stops, the
// file that was there is as it was, no partial file is left beside it, and
// the program's temp folder (the database's working copy in it) is gone.
//
// The program runs in a process of its own: this test binary once more,
// running only PrintStop.DISABLED_ThePrintingProgram, which starts the
// program as its entry does (modMain::run) with the document on its command
// line, and prints from the document's window through the print dialog.

#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "printsetup/clsPrintContext.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/print/frmPrinter.h"
#include "shell/print/printcommands.h"
#include "shell/services.h"
#include "tests/shell/printfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/programobjects.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/within.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const char *const DocumentVariable = "VLM_PRINT_STOP_DOCUMENT";
const char *const OutputVariable = "VLM_PRINT_STOP_OUTPUT";

// The program with the document of the variable; once its window shows the
// document, 32767 copies a record printed into the output file of the
// variable, through the print dialog and its PDF file printer. The program
// ends by itself only when something stops it.
TEST(PrintStop, DISABLED_ThePrintingProgram)
{
    const QString document = qEnvironmentVariable(DocumentVariable);
    const QString output = qEnvironmentVariable(OutputVariable);
    ASSERT_FALSE(document.isEmpty() || output.isEmpty()) << "started by the test below";
    vlm::test::FakeServices fakes;
    fakes.install(vlm::services::tipOfTheDay, [](QWidget &) {});
    vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Print to File (PDF)", output});
    vlm::test::messages().answer(vlm::MessageAnswer::Yes); // the file there is replaced

    // Once the document's window shows, its print dialog; once that shows,
    // the PDF file printer chosen and Print pressed.
    QTimer opened;
    opened.setInterval(50);
    QObject::connect(&opened, &QTimer::timeout, [&] {
        frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
        if (!window || QApplication::activeModalWidget())
            return;
        opened.stop();
        window->getPrintContext().setReplicas(32767);
        QTimer::singleShot(50, [] {
            auto *dialog = qobject_cast<frmPrinter *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            printtest::click(*dialog, "cmdProperties");
            printtest::click(*dialog, "cmdPrint");
        });
        vlm::showPrintDialog(*window, modMain::mainWindow());
    });
    opened.start();
    modMain::Start start = modMain::programStart();
    start.arguments = QStringList{document};
    EXPECT_EQ(modMain::run(std::move(start)), 0);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(PrintStop, ATermWhileTheWindowPrintsEndsTheProgramAsExitDoesAndLeavesNothingBehind)
{
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    QTemporaryDir folder;
    const QString database = folder.filePath("people.db");
    vlm::test::writeDatabaseOfTenPeople(database);
    const QString document = folder.filePath("people.vlm");
    vlm::test::writeBytes(document, vlm::test::documentMergingPeople(database, 0, 9));
    const QString out = folder.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString pdf = out + "/people.pdf";
    const QByteArray earlier = QByteArrayLiteral("%PDF-1.4\nprinted before\n%%EOF\n");
    vlm::test::writeBytes(pdf, earlier);
    const QString temp = QCoreApplication::applicationDirPath() + "/temp";

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(DocumentVariable, document);
    environment.insert(OutputVariable, pdf);
    program.setProcessEnvironment(environment);
    program.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=PrintStop.DISABLED_ThePrintingProgram"});
    ASSERT_TRUE(program.waitForStarted());
    const qint64 pid = program.processId();
    const auto leases = [&] { return entries(temp).filter(QStringLiteral("run%1-").arg(pid)); };
    // The run writes its PDF file beside the output.
    const bool printing = vlm::test::within(60000, [&] { return entries(out).size() > 1; });
    if (!printing) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(printing) << program.readAllStandardOutput().toStdString()
                          << program.readAllStandardError().toStdString();
    EXPECT_FALSE(leases().isEmpty()) << "the database's working copy is in temp";
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);

    const bool ended = program.waitForFinished(30000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const std::string said = (program.readAllStandardOutput() + program.readAllStandardError()).toStdString();
    ASSERT_TRUE(ended) << "the program did not end on the signal\n" << said;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(program.exitCode(), 0) << said;
    EXPECT_EQ(entries(out), QStringList{"people.pdf"}) << said;
    EXPECT_EQ(vlm::test::readBytes(pdf), earlier);
    EXPECT_TRUE(leases().isEmpty()) << leases().join(' ').toStdString();
}

} // namespace
