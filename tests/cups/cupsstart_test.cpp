// The program started while the scheduler of the private CUPS (cupsqueues.h)
// is stopped (SIGSTOP: it takes connections and answers nothing): the main
// window shows at once with the document named on its command line, laid on
// what is known, and tells nobody; the Print command then tells the user
// within a few seconds, and once the scheduler goes on the sheet prints on
// the printer's paper, measured anew.

#include "editor/modDocumentManagement.h"
#include "editor/modFileSave.h"
#include "platform/printingsystemthread.h"
#include "platform/services.h"
#include "shell/actionregistry.h"
#include "shell/print/frmPrinter.h"
#include "tests/cups/cupsqueues.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/programobjects.h"
#include "tests/support/scriptedmessages.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using cupstest::environment;

constexpr int Dpi = 144;

class CupsStart : public vlm::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        environment->prepare();
        if (IsSkipped() || HasFatalFailure())
            return;
        MainWindowFixture::SetUp();
        vlm::test::registerProgramObjectsFor(fakes);
        fakes.install(vlm::services::printerSystem, nullptr); // the printers as the program finds them
    }
    void TearDown() override
    {
        environment->cups->resume(); // whatever the test left it in
        for (frmVLDoc *document : modDocumentManagement::documentWindows())
            delete document;
        MainWindowFixture::TearDown();
    }

    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }
    const std::vector<vlm::ChoiceRequest> &asked() const { return vlm::test::messages().asked(); }
};

TEST_F(CupsStart, StartedWhileTheSchedulerIsStoppedTheWindowShowsAtOnceAndPrintWaitsForIt)
{
    cupstest::PrivateCups &cups = *environment->cups;
    ASSERT_TRUE(cups.setServerDefault(QStringLiteral("Office")).ok); // 12 points unprintable
    const QString file = folder.file(QStringLiteral("sheet.vlm"));
    {
        loadedWindow();
        frmVLDoc *sheet = cupstest::addressSheet(openDocument(DocumentType::Label));
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(modFileSave::writeDocumentFile(sheet, file));
        delete sheet;
        modMain::setMainWindow(nullptr);
    }

    // How long a start with the document takes here while the scheduler
    // answers (a build under the sanitizers starts several times slower):
    // stopped, it may cost a few quiet waits for the scheduler more, never
    // the wait for the scheduler itself. The bound is the patience, so that
    // a loaded machine's slower start does not count as waiting.
    QElapsedTimer clock;
    const auto start = [&] {
        clock.start();
        frmMain &main = makeWindow({file});
        EXPECT_TRUE(main.load());
        modMain::setMainWindow(&main);
        main.show();
        return clock.elapsed();
    };
    fakes.install(vlm::services::printerSystem, nullptr);
    const qint64 answeredStart = start();
    for (frmVLDoc *document : modDocumentManagement::documentWindows())
        delete document;
    modMain::setMainWindow(nullptr);
    const qint64 atOnce = answeredStart + vlm::PrintingSystemPatienceMs;

    // The next start, with the scheduler stopped and nothing known of it.
    ASSERT_TRUE(cups.pause());
    fakes.install(vlm::services::printerSystem, nullptr);
    qint64 tickedAt = -1;
    QTimer::singleShot(200, [&] { tickedAt = clock.elapsed(); });
    // A start that waits for the scheduler is let go on after a while, so
    // that it fails here rather than waiting for ever: the window shows, and
    // its events turn, while the scheduler is still stopped.
    bool rescued = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        cups.resume();
    });
    rescue.start(30000);
    const qint64 shownAt = start();
    EXPECT_FALSE(rescued) << "shown without the scheduler";
    while (tickedAt < 0 && !rescued)
        QTest::qWait(10);
    rescue.stop();
    EXPECT_FALSE(rescued) << "answering without the scheduler";
    EXPECT_LT(shownAt, atOnce) << "shown at once: " << answeredStart << " ms with the scheduler answering";
    EXPECT_LT(tickedAt, atOnce) << "and answering";
    EXPECT_TRUE(asked().empty()) << "nobody is told while the window starts";
    frmVLDoc *document = modDocumentManagement::activeDocumentWindow();
    ASSERT_TRUE(document) << "the command line's document is open";
    EXPECT_EQ(document->getPageSettings().getPaperSizeNumber(), 1);
    EXPECT_EQ(document->getPageSettings().getPrinterLeftOffset(), 0) << "the fallback paper";

    // Print: told within 10 s; Wait, and the scheduler goes on a second
    // after; the print dialog then shows the printer, whose Print runs.
    vlm::test::messages().choice(0);
    qint64 toldAt = -1;
    QString printerShown;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (toldAt < 0 && !asked().empty()) {
            toldAt = clock.elapsed();
            QTimer::singleShot(1000, [&] { cups.resume(); });
        }
        auto *dialog = qobject_cast<frmPrinter *>(QApplication::activeModalWidget());
        if (!dialog || !printerShown.isEmpty())
            return;
        printerShown = dialog->findChild<QLabel *>(QStringLiteral("lblPrinterName"))->text();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the print dialog stayed open";
            dialog->reject();
        }
    });
    watch.start();
    clock.restart();
    window->actionRegistry().action(QStringLiteral("PrintPrinterSettings"))->trigger();
    watch.stop();

    ASSERT_GE(toldAt, 0) << "the user was told";
    EXPECT_GE(toldAt, vlm::PrintingSystemPatienceMs);
    EXPECT_LT(toldAt, 10000);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].lines.value(0), QStringLiteral("The printing system does not answer."));
    EXPECT_EQ(printerShown, QStringLiteral("Office")) << "the system's default, never the PDF file";
    for (const vlm::MessageRequest &box : shown())
        ADD_FAILURE() << "told: " << box.text.toStdString();

    // Printed on the sheet's Letter paper, measured anew on the printer: the
    // first label (of the top left corner, apart from the others) where the
    // sheet has it.
    EXPECT_NEAR(document->getPageSettings().getPrinterLeftOffset(), 12.0 / 72, 1e-3);
    const QString printed = cups.waitForOutput(QStringLiteral("Office"));
    ASSERT_FALSE(printed.isEmpty()) << cups.errorLog().toStdString();
    const QImage page = cupstest::rasterise(printed, Dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(Dpi * 17 / 2, Dpi * 11));
    const QRect label = cupstest::darkBox(page, QRect(0, 0, Dpi * 14 / 5, Dpi * 5 / 4));
    EXPECT_NEAR(label.left(), 0.15625 * Dpi, 2);
    EXPECT_NEAR(label.top(), 0.5 * Dpi, 2);
    EXPECT_NEAR(label.width(), 2.625 * Dpi, 2);
}

} // namespace
