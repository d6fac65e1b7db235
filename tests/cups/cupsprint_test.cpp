// Printing through a real CUPS of the test's own with its three queues
// (cupsqueues.h). Sheets print through the print dialog; every cell's place on the rasterised output must be the one it has
// in the program's own PDF of the same job, in both orientations and on both
// papers. Queues that refuse jobs or are paused, a scheduler that is killed
// and one that is stopped are told, and the window goes on answering; the
// printer chosen in Print Setup is kept in the program's own settings, never
// as the user's CUPS default.

#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "document/clsLabels.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/boxshape.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "platform/paths.h"
#include "platform/pdffileprinter.h"
#include "platform/services.h"
#include "printing/pdfprint.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrint.h"
#include "printsetup/modPrinterDriver.h"
#include "datamerge/datamergeobjects.h"
#include "shell/print/frmPrintProgress.h"
#include "shell/print/frmPrinter.h"
#include "tests/cups/cupsqueues.h"
#include "tests/shell/printfixture.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scriptedmessages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <memory>

using cupstest::environment;
using cupstest::PrivateCups;

namespace {

constexpr int Dpi = 144;

template <typename Widget = QWidget> Widget *child(QWidget &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

void click(QWidget &dialog, const char *name)
{
    if (auto *button = child<QAbstractButton>(dialog, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

class CupsPrint : public vlm::test::EditorTest {
protected:
    void SetUp() override
    {
        environment->prepare();
        if (IsSkipped() || HasFatalFailure())
            return;
        EditorTest::SetUp();
        labels.setFileName(vlm::Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb"));
        labels.openFile();
        services.install(vlm::services::labelStockCatalogue, &labels);
        // The printers as a program just started finds them, and the
        // program's own printer setup window.
        services.install(vlm::services::printerSystem, nullptr);
        services.install(vlm::services::printerSetup, nullptr);
        modPrinterDriver::getDefaultPrinterName();
    }
    void TearDown() override
    {
        cups().resume(); // whatever a test left it in
        EditorTest::TearDown();
        services.restore();
    }

    static PrivateCups &cups() { return *environment->cups; }
    static inline const QStringList &Queues = cupstest::CupsEnvironment::Queues;

    // An Avery 5160 sheet on Letter whose design is a black box, one copy.
    frmVLDoc *labelSheet() { return cupstest::addressSheet(newWindow(DocumentType::Label)); }

    // A window whose design is a black box 0.1 inch inside the card, so that
    // every cell prints apart, on the page settings given, a full sheet.
    frmVLDoc *sheetOf(const std::function<void(clsPageSettings &)> &setUp,
                      DocumentType type = DocumentType::Label)
    {
        frmVLDoc *window = newWindow(type);
        clsPageSettings page = window->getPageSettings();
        page.setCropMarks(CropMarks::None);
        setUp(page);
        window->assignPageSettings(&page);
        auto box = std::make_shared<clsObject>();
        box->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        box->reshapeObject(30, 30, window->getDocWidth() - 60, window->getDocHeight() - 60);
        auto &shape = dynamic_cast<vlm::BoxShape &>(*box->getObjectData());
        shape.getShapeProperties().setFillStyle(0);
        shape.getShapeProperties().setFillColor(vlm::Black);
        window->getDocLayers().getCurrentLayer()->getObjects()->addObject(box);
        window->getPrintContext().setVolumeOption(type == DocumentType::Envelope ? VolumeOption::SingleCard
                                                                                 : VolumeOption::SingleSheet);
        window->getPrintContext().setReplicas(0);
        return window;
    }

    // The window's run through the print dialog on the queue, and the first
    // page the queue printed beside that of the program's own PDF of the
    // same job: the paper in the document's orientation, and every cell
    // within 0.01 inch of its place.
    void expectCellsInPlace(frmVLDoc &window, const QString &queue)
    {
        constexpr int Fine = 300;
        constexpr int Tolerance = 3; // 0.01 inch
        vlm::PdfPrintOptions sheet;
        sheet.sheets = 1;
        const QImage own = ownPage(window, sheet, Fine);
        ASSERT_FALSE(own.isNull());

        QFile::remove(cups().outputOf(queue));
        ASSERT_TRUE(modPrinterDriver::selectPrinter(queue));
        vlm::test::messages().clear();
        frmPrinter dialog(window);
        dialog.show();
        ASSERT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), queue);
        click(dialog, "cmdPrint");
        for (const vlm::MessageRequest &box : shown())
            ADD_FAILURE() << box.text.toStdString();
        ASSERT_FALSE(dialog.isVisible()) << "not printed";
        const QString printed = cups().waitForOutput(queue);
        ASSERT_FALSE(printed.isEmpty()) << "nothing printed on " << queue.toStdString() << "\n"
                                        << cups().errorLog().toStdString();
        QImage page = cupstest::rasterise(printed, Fine);
        ASSERT_FALSE(page.isNull());
        // The queues print a landscape page turned a quarter onto the paper
        // as it feeds (their LandscapeOrientation: Plus90); turned back, it
        // must be the program's page.
        if (own.width() > own.height())
            page = page.transformed(QTransform().rotate(90));
        ASSERT_LE(std::abs(page.width() - own.width()), 1) << "the document's paper and orientation";
        ASSERT_LE(std::abs(page.height() - own.height()), 1) << "the document's paper and orientation";

        const QList<QRect> expected = cupstest::darkAreas(own);
        const QList<QRect> cells = cupstest::darkAreas(page);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(cells.size(), expected.size()) << "every cell printed, and nothing else";
        for (const QRect &cell : expected) {
            const auto nearest =
                std::min_element(cells.begin(), cells.end(), [&](const QRect &a, const QRect &b) {
                    return (a.center() - cell.center()).manhattanLength()
                           < (b.center() - cell.center()).manhattanLength();
                });
            ASSERT_NE(nearest, cells.end());
            EXPECT_LE(std::abs(nearest->left() - cell.left()), Tolerance)
                << nearest->left() << " for " << cell.left();
            EXPECT_LE(std::abs(nearest->top() - cell.top()), Tolerance)
                << nearest->top() << " for " << cell.top();
            EXPECT_LE(std::abs(nearest->right() - cell.right()), Tolerance);
            EXPECT_LE(std::abs(nearest->bottom() - cell.bottom()), Tolerance);
        }
    }

    // The first label as the program's own PDF of the job has it, in
    // pixels at Dpi.
    QRect labelInPdf(frmVLDoc &window)
    {
        vlm::PdfPrintOptions copy;
        copy.copies = 1;
        const QImage page = ownPage(window, copy, Dpi);
        EXPECT_FALSE(page.isNull());
        return cupstest::darkBox(page, page.rect());
    }

    // The first page of the program's own PDF of the window's job (on a
    // copy of its document), rasterised at the resolution.
    QImage ownPage(frmVLDoc &window, const vlm::PdfPrintOptions &options, int dotsPerInch)
    {
        clsDocument copy;
        copy.assignObject(*window.getDocumentData());
        const QString pdf = folder.file(QStringLiteral("job.pdf"));
        EXPECT_TRUE(vlm::printDocumentToPdf(copy, pdf, options).printed);
        return cupstest::rasterise(pdf, dotsPerInch);
    }

    // Presses Print Setup, chooses the printer there and presses OK,
    // checking that it opened on the document's paper and orientation.
    static void chooseInPrintSetup(frmPrinter &dialog, const QString &printer)
    {
        vlm::test::onModalDialog(
            [&](QDialog &setup) {
                auto *papers = child<QComboBox>(setup, "cboPaper");
                EXPECT_EQ(papers->currentData().toInt(), 1) << papers->currentText().toStdString();
                EXPECT_TRUE(child<QRadioButton>(setup, "optPortrait")->isChecked());
                auto *printers = child<QComboBox>(setup, "cboPrinter");
                EXPECT_EQ(printers->currentText(), QStringLiteral("Edge"));
                printers->setCurrentIndex(printers->findText(printer));
                EXPECT_EQ(papers->currentData().toInt(), 1) << "the paper stays when the printer changes";
                click(setup, "cmdOK");
            },
            [&] {
                click(dialog, "cmdProperties");
                return true;
            });
    }

    // The printed queue's first page: its size, and where its first label is.
    void expectLabelInPlace(const QString &queue, const QRect &expected)
    {
        for (const vlm::MessageRequest &box : shown())
            EXPECT_NE(box.icon, vlm::MessageIcon::Error) << box.text.toStdString();
        const QString printed = cups().waitForOutput(queue);
        ASSERT_FALSE(printed.isEmpty()) << "nothing printed on " << queue.toStdString() << "\n"
                                        << cups().errorLog().toStdString();
        const QImage page = cupstest::rasterise(printed, Dpi);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.size(), QSize(Dpi * 17 / 2, Dpi * 11)) << "the document's Letter paper";
        const QRect label = cupstest::darkBox(page, page.rect());
        EXPECT_LE(std::abs(label.left() - expected.left()), 1) << label.left() << " for " << expected.left();
        EXPECT_LE(std::abs(label.top() - expected.top()), 1) << label.top() << " for " << expected.top();
        EXPECT_LE(std::abs(label.width() - expected.width()), 2);
        EXPECT_LE(std::abs(label.height() - expected.height()), 2);
    }

    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }

    clsLabels labels;
    vlm::test::FakeServices services;
};

TEST_F(CupsPrint, TheFirstLabelOfTheSheetIsWhereThePdfHasItOnThePrinterChosenInPrintSetup)
{
    frmVLDoc *window = labelSheet();
    const QRect expected = labelInPdf(*window);
    ASSERT_NEAR(expected.left(), 0.15625 * Dpi, 1);
    ASSERT_NEAR(expected.top(), 0.5 * Dpi, 1);

    frmPrinter dialog(*window);
    dialog.show();
    EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Edge"));
    chooseInPrintSetup(dialog, QStringLiteral("Office"));
    EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Office"));
    click(dialog, "cmdPrint");
    EXPECT_FALSE(dialog.isVisible()) << "printed";
    expectLabelInPlace(QStringLiteral("Office"), expected);
    // The page settings know the printer's borders now.
    EXPECT_NEAR(window->getPageSettings().getPrinterLeftOffset(), 12.0 / 72, 1e-3);
}

TEST_F(CupsPrint, AfterTheSystemDefaultChangedTheSheetPrintsInPlaceOnTheNewOne)
{
    frmVLDoc *window = labelSheet();
    const QRect expected = labelInPdf(*window);
    ASSERT_TRUE(cups().setServerDefault(QStringLiteral("Office")).ok);

    frmPrinter dialog(*window);
    dialog.show();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Default Printer has been changed."));
    EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Office"));
    click(dialog, "cmdPrint");
    EXPECT_FALSE(dialog.isVisible()) << "printed";
    expectLabelInPlace(QStringLiteral("Office"), expected);
}

TEST_F(CupsPrint, ThePrinterAndThePdfFileChosenInPrintSetupAreTheProgramsAtTheNextStart)
{
    frmVLDoc *window = labelSheet();
    {
        frmPrinter dialog(*window);
        EXPECT_EQ(child<QLabel>(dialog, "lblPort")->text(),
                  "Port [ file://" + cups().outputOf(QStringLiteral("Edge")) + "]")
            << "where the queue prints";
        chooseInPrintSetup(dialog, QStringLiteral("Office"));
    }
    // The program's own settings keep it; CUPS's default is left alone.
    EXPECT_EQ(cups().clientDefault(), QStringLiteral("Edge"));
    EXPECT_FALSE(QFile::exists(cups().path(QStringLiteral("client/lpoptions"))));
    EXPECT_FALSE(QFile::exists(cups().path(QStringLiteral("home/.cups/lpoptions"))));

    services.install(vlm::services::printerSystem, nullptr); // the next start
    EXPECT_EQ(modPrinterDriver::getDefaultPrinterName(), QStringLiteral("Office"));
    {
        frmPrinter next(*window);
        EXPECT_EQ(child<QLabel>(next, "lblPrinterName")->text(), QStringLiteral("Office"));
        EXPECT_TRUE(shown().empty()) << "no change to tell";
        // Print to File with its file.
        const QString pdf = folder.file(QStringLiteral("kept.pdf"));
        vlm::test::onModalDialog(
            [&](QDialog &setup) {
                auto *printers = child<QComboBox>(setup, "cboPrinter");
                printers->setCurrentIndex(printers->findText(vlm::pdfFilePrinterName()));
                auto *file = child<QLineEdit>(setup, "txtOutputFile");
                file->selectAll();
                QTest::keyClicks(file, pdf);
                click(setup, "cmdOK");
            },
            [&] {
                click(next, "cmdProperties");
                return true;
            });
    }
    EXPECT_EQ(cups().clientDefault(), QStringLiteral("Edge"));

    services.install(vlm::services::printerSystem, nullptr); // and the start after
    frmPrinter again(*window);
    EXPECT_EQ(child<QLabel>(again, "lblPrinterName")->text(), vlm::pdfFilePrinterName());
    EXPECT_EQ(child<QLabel>(again, "lblPort")->text(),
              "Port [ " + folder.file(QStringLiteral("kept.pdf")) + "]");
    EXPECT_TRUE(shown().empty());
}

TEST_F(CupsPrint, AChosenPrinterThatIsGoneGivesWayToTheSystemDefaultSayingSo)
{
    ASSERT_TRUE(cups().addQueue(QStringLiteral("Spare"), QStringLiteral("drv:///sample.drv/generic.ppd")).ok);
    services.install(vlm::services::printerSystem, nullptr);
    frmVLDoc *window = labelSheet();
    {
        frmPrinter dialog(*window);
        chooseInPrintSetup(dialog, QStringLiteral("Spare"));
        EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Spare"));
    }
    ASSERT_TRUE(cups().removeQueue(QStringLiteral("Spare")).ok);

    services.install(vlm::services::printerSystem, nullptr); // the next start
    frmPrinter dialog(*window);
    EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Edge"));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("The printer \"Spare\" chosen in Print Setup is no longer "
                                              "installed: \"Edge\", the system's default printer, prints "
                                              "instead."));
    frmPrinter next(*window);
    EXPECT_EQ(shown().size(), 1u) << "said once";
}

TEST_F(CupsPrint, AQueueThatRejectsJobsIsToldAndNothingCountsAsPrinted)
{
    ASSERT_TRUE(cups().reject(QStringLiteral("Edge")).ok);
    const int jobsBefore = cups().jobs().size();
    frmVLDoc *window = labelSheet();
    frmPrinter dialog(*window);
    dialog.show();
    click(dialog, "cmdPrint");
    EXPECT_TRUE(dialog.isVisible()) << "not printed";
    EXPECT_TRUE(dialog.isCancelAction());
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("\"Edge\""))) << shown()[0].text.toStdString();
    EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("does not accept jobs")))
        << shown()[0].text.toStdString();
    EXPECT_EQ(cups().jobs().size(), jobsBefore);
}

// A paper that the queue does not offer (Edge has Letter and A4, no sizes
// of its own): the run is refused with the reason, and no job goes out on
// another paper.
TEST_F(CupsPrint, APaperTheQueueDoesNotTakeIsRefusedWithTheReason)
{
    frmVLDoc *window = sheetOf([](clsPageSettings &page) {
        page.setPaperSizeNumber(5, true); // Legal
        page.setDocumentDimensions(1, 2.625, 1, 300);
    });
    const int jobsBefore = cups().jobs().size();
    frmPrinter dialog(*window);
    dialog.show();
    ASSERT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Edge"));
    click(dialog, "cmdPrint");
    EXPECT_TRUE(dialog.isVisible()) << "not printed";
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_TRUE(
        shown()[0].text.contains(QStringLiteral("Nothing was printed on \"Edge\": The printer does "
                                                "not take the paper Legal (8.5 x 14 in) in portrait.")))
        << shown()[0].text.toStdString();
    EXPECT_EQ(cups().jobs().size(), jobsBefore);
}

// Every queue, both orientations, both papers: an Avery 5160 sheet on
// Letter, an L7160 sheet on A4.
TEST_F(CupsPrint, EveryCellLandsWhereTheProgramsPdfHasItOnEveryQueue)
{
    struct Sheet {
        const char *product;
        int16_t paper;
        double width, height;
    };
    const Sheet sheets[] = {{"5160", 1, 2.625, 1}, {"L7160", 9, 2.5, 1.5}};
    for (const QString &queue : Queues)
        for (const int16_t orientation : {modPrinterDriver::Portrait, modPrinterDriver::Landscape})
            for (const Sheet &sheet : sheets) {
                SCOPED_TRACE(QStringLiteral("%1, %2 in %3")
                                 .arg(queue, QString::fromLatin1(sheet.product),
                                      orientation == modPrinterDriver::Landscape ? "landscape" : "portrait")
                                 .toStdString());
                frmVLDoc *window = sheetOf([&](clsPageSettings &page) {
                    page.setPaperSizeNumber(sheet.paper, true);
                    page.setPrintOrientation(orientation);
                    page.setDocumentDimensions(1, sheet.width, sheet.height, 300);
                    page.setLabelCategory(QStringLiteral("Avery"));
                    page.setLabelProduct(QString::fromLatin1(sheet.product));
                });
                ASSERT_GT(window->getPageSettings().getTotalCellsOnThePage(), 1);
                expectCellsInPlace(*window, queue);
            }
}

// The envelope fed in landscape, centred and at the bottom, on the queue
// whose borders differ side to side.
TEST_F(CupsPrint, LandscapeEnvelopeFeedsLandInPlaceOnUnevenBorders)
{
    for (const int32_t feed : {EnvelopeFeed::LandscapeCenterFaceUp, EnvelopeFeed::LandscapeRightFaceDown}) {
        SCOPED_TRACE(feed);
        frmVLDoc *window = sheetOf(
            [&](clsPageSettings &page) {
                page.setPaperSizeNumber(1, true);
                page.setDocumentDimensions(1, 9.5, 4.125, 300);
                page.setDocumentFeed(feed);
            },
            DocumentType::Envelope);
        ASSERT_EQ(window->getPageSettings().getPrintoutOrientation(), modPrinterDriver::Landscape);
        expectCellsInPlace(*window, QStringLiteral("Uneven"));
    }
}

TEST_F(CupsPrint, AKilledSchedulerDoesNotAnswerAndNothingCountsAsPrinted)
{
    frmVLDoc *window = labelSheet();
    frmPrinter dialog(*window);
    dialog.show();
    cups().stop();
    click(dialog, "cmdPrint");
    EXPECT_TRUE(dialog.isVisible()) << "not printed";
    EXPECT_TRUE(dialog.isCancelAction());
    ASSERT_FALSE(shown().empty());
    const QString said = shown().back().text;
    EXPECT_EQ(shown().back().icon, vlm::MessageIcon::Error);
    EXPECT_TRUE(said.contains(QStringLiteral("Nothing was printed on \"Edge\": The printing system does not "
                                             "answer")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("not installed"))) << said.toStdString();
    EXPECT_FALSE(QFile::exists(cups().outputOf(QStringLiteral("Edge"))));
}

// A scheduler that is gone lists no printer: that is no answer. The printer
// chosen in Print Setup stays chosen, at the next start too, and the
// system's default does not turn into the PDF file; Print says why nothing
// printed.
TEST_F(CupsPrint, WithTheSchedulerGoneThePrinterStaysAndPrintSaysItDoesNotAnswer)
{
    frmVLDoc *window = labelSheet();
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen in Print Setup, at the next start" : "the system's default");
        const QString printer = chosen ? QStringLiteral("Office") : QStringLiteral("Edge");
        if (!cups().isRunning()) {
            ASSERT_TRUE(environment->startWithQueues()) << cups().lastError().toStdString();
        }
        {
            frmPrinter dialog(*window);
            if (chosen)
                chooseInPrintSetup(dialog, printer);
            ASSERT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), printer);
        }
        vlm::test::messages().clear();
        cups().stop();
        if (chosen)
            services.install(vlm::services::printerSystem, nullptr);
        frmPrinter dialog(*window);
        dialog.show();
        EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), printer);
        for (const vlm::MessageRequest &box : shown())
            ADD_FAILURE() << "told: " << box.text.toStdString();
        click(dialog, "cmdPrint");
        EXPECT_TRUE(dialog.isVisible()) << "not printed";
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_TRUE(shown()[0].text.contains("Nothing was printed on \"" + printer
                                             + "\": The printing system does not answer"))
            << shown()[0].text.toStdString();
    }
}

TEST_F(CupsPrint, APausedQueueTakesTheJobAndTheUserIsToldItWaits)
{
    ASSERT_TRUE(cups().disable(QStringLiteral("Edge")).ok);
    frmVLDoc *window = labelSheet();
    frmPrinter dialog(*window);
    dialog.show();
    click(dialog, "cmdPrint");
    EXPECT_FALSE(dialog.isVisible()) << "the queue took the job";
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Information);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("The printer \"Edge\" is paused: the job waits in its queue until "
                             "the printer is resumed."));
    EXPECT_FALSE(cups()
                     .run(QStringLiteral("lpstat"), {QStringLiteral("-o"), QStringLiteral("Edge")})
                     .output.trimmed()
                     .isEmpty())
        << "the job waits";
    ASSERT_TRUE(cups().enable(QStringLiteral("Edge")).ok);
    EXPECT_FALSE(cups().waitForOutput(QStringLiteral("Edge")).isEmpty()) << "and prints once resumed";
}

// The scheduler stopped (SIGSTOP) after the queue was chosen: it takes the
// connection and answers nothing. The window keeps answering while Print
// waits, the user is told, and may cancel or wait for it.
TEST_F(CupsPrint, WhileTheSchedulerIsStoppedTheWindowAnswersAndTheUserIsToldAndMayWait)
{
    frmVLDoc *window = labelSheet();
    frmPrinter dialog(*window);
    dialog.show();
    ASSERT_TRUE(cups().pause());

    // Cancel: nothing prints, and the reason is said.
    QElapsedTimer clock;
    qint64 answeredAt = -1;
    QTimer::singleShot(300, [&] { answeredAt = clock.elapsed(); });
    vlm::test::messages().choice(1);
    clock.start();
    click(dialog, "cmdPrint");
    const qint64 waited = clock.elapsed();
    ASSERT_EQ(vlm::test::messages().asked().size(), 1u);
    const vlm::ChoiceRequest &told = vlm::test::messages().asked()[0];
    EXPECT_EQ(told.lines.value(0), QStringLiteral("The printing system does not answer."));
    EXPECT_EQ(told.buttons, (QStringList{"&Wait", "&Cancel"}));
    EXPECT_GE(answeredAt, 0) << "the window's events went on while Print waited";
    EXPECT_LT(answeredAt, 1000);
    EXPECT_LT(waited, 10000) << "told within 10 s";
    EXPECT_TRUE(dialog.isVisible()) << "not printed";
    ASSERT_FALSE(shown().empty());
    EXPECT_TRUE(shown().back().text.contains(QStringLiteral("does not answer")))
        << shown().back().text.toStdString();

    // Wait: the scheduler goes on a while after the user said so, well
    // within the next wait, and the job prints.
    ASSERT_TRUE(cups().resume());
    ASSERT_TRUE(cups().waitForOutput(QStringLiteral("Edge"), 1000).isEmpty());
    vlm::test::messages().clear();
    ASSERT_TRUE(cups().pause());
    vlm::test::messages().choice(0);
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (vlm::test::messages().asked().empty())
            return;
        watch.stop();
        QTimer::singleShot(500, [&] { cups().resume(); });
    });
    watch.start();
    click(dialog, "cmdPrint");
    EXPECT_EQ(vlm::test::messages().asked().size(), 1u);
    EXPECT_FALSE(dialog.isVisible()) << "printed once the scheduler answered";
    EXPECT_FALSE(cups().waitForOutput(QStringLiteral("Edge")).isEmpty());
}

// Pages of a PostScript file a queue printed.
int pagesOf(const QString &postScript)
{
    QFile file(postScript);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int pages = 0;
    while (!file.atEnd())
        pages += file.readLine().startsWith("%%Page:") ? 1 : 0;
    return pages;
}

// Runs the action on the progress dialog once it shows a line that
// matches; done() says whether it did.
class OnProgress {
public:
    OnProgress(const QRegularExpression &line, std::function<void(frmPrintProgress &)> action)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, line, action = std::move(action)] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<frmPrintProgress *>(top);
                if (!progress || !progress->isVisible() || done_)
                    continue;
                for (const QLabel *label : progress->findChildren<QLabel *>())
                    if (label->isVisible() && line.match(label->text()).hasMatch()) {
                        done_ = true;
                        action(*progress);
                        return;
                    }
            }
        });
        timer_.start();
    }
    bool done() const { return done_; }

private:
    QTimer timer_;
    bool done_ = false;
};

class CupsRunControl : public CupsPrint {
protected:
    void SetUp() override
    {
        CupsPrint::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        creators.keep(vlm::services::objectCreators);
        vlm::registerDataMergeObjects();
    }
    // 2000 small merged cards.
    frmVLDoc *mergedCards(int32_t copies, int32_t sequence)
    {
        frmVLDoc *window = newWindow(DocumentType::BusinessCard);
        printtest::makeMergedCards(*window, data.filePath("people.db"), 2000, copies, sequence);
        return window;
    }
    // The pages a queue printed once its jobs are done (none expected: once
    // a job would have come).
    int printedPages(const QString &queue, int expected)
    {
        const QString printed = cups().waitForOutput(queue, expected > 0 ? 30000 : 2000);
        return printed.isEmpty() ? 0 : pagesOf(printed);
    }

    QTemporaryDir data;
    vlm::test::FakeServices creators;
};

// Cancel in the first pass sends nothing; in the second, the first pass
// went and the window says so: the scheduler took as many jobs and pages as
// it says.
TEST_F(CupsRunControl, ACancelledRunSendsNothingMoreAndSaysWhatWent)
{
    struct Case {
        int32_t sequence;
        const char *cancelAt;
        int jobs;
        int pages;
        const char *said;
    };
    const Case cases[] = {
        {PrintSequence::Collated, "^Page ([2-9]|\\d\\d+) of 2000$", 0, 0,
         "Printing was cancelled: nothing was sent to \"Edge\"."},
        {PrintSequence::Interleaved, "^Pass 2 of 2$", 1, 13,
         "Printing was cancelled. Pass 1 of 2 (pages 1 to 13) was printed on \"Edge\"; pass 2 (pages 14 to "
         "26) was not."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cancelAt);
        QFile::remove(cups().outputOf(QStringLiteral("Edge")));
        vlm::test::messages().clear();
        // A page a record collated, 13 a pass interleaved.
        frmVLDoc *window = mergedCards(c.sequence == PrintSequence::Collated ? 1 : 2, c.sequence);
        const int jobsBefore = cups().jobs().size();
        frmPrinter dialog(*window);
        dialog.show();
        ASSERT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Edge"));
        const OnProgress cancel(QRegularExpression(QString::fromLatin1(c.cancelAt)),
                                [](frmPrintProgress &progress) { click(progress, "cmdCancel"); });
        click(dialog, "cmdPrint");
        ASSERT_TRUE(cancel.done());
        EXPECT_TRUE(dialog.isVisible()) << "not printed";
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, QString::fromLatin1(c.said));
        EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Information);
        EXPECT_EQ(printedPages(QStringLiteral("Edge"), c.pages), c.pages);
        EXPECT_EQ(cups().jobs().size() - jobsBefore, c.jobs);
    }
}

// The queue stops taking jobs once the first pass went: the window says
// which pass printed and which did not, and why.
TEST_F(CupsRunControl, AQueueThatRejectsTheSecondPassIsToldAsPrintedInPart)
{
    frmVLDoc *window = mergedCards(2, PrintSequence::Interleaved);
    const int jobsBefore = cups().jobs().size();
    frmPrinter dialog(*window);
    dialog.show();
    const OnProgress reject(QRegularExpression("^Pass 2 of 2$"), [](frmPrintProgress &) {
        ASSERT_TRUE(cups().reject(QStringLiteral("Edge")).ok);
    });
    click(dialog, "cmdPrint");
    ASSERT_TRUE(reject.done());
    EXPECT_TRUE(dialog.isVisible()) << "not printed whole";
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_TRUE(shown()[0].text.contains(
        "Pass 1 of 2 (pages 1 to 13) was printed on \"Edge\"; pass 2 (pages 14 to 26) was not: "))
        << shown()[0].text.toStdString();
    EXPECT_FALSE(shown()[0].text.contains("Nothing was printed")) << shown()[0].text.toStdString();
    EXPECT_EQ(printedPages(QStringLiteral("Edge"), 13), 13);
    EXPECT_EQ(cups().jobs().size() - jobsBefore, 1);
}

} // namespace
