// Printing through a real CUPS of the test's own (privatecups.h): two queues
// that print into PostScript files, "Edge" without unprintable borders and
// "Office" with the generic PostScript driver's 12 points on every side and
// A4 as its default paper. A label sheet opened while "Edge" is the default
// prints through the print dialog; the first label's place on the
// rasterised output must be the one it has in the program's own PDF of the
// same job. Queues that refuse jobs and a stopped scheduler are told, and
// the job is not reported as printed; the printer chosen in Print Setup
// becomes the user's CUPS default, which the next start reads.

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
#include "platform/services.h"
#include "printing/pdfprint.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/print/frmPrinter.h"
#include "tests/cups/privatecups.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scriptedmessages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using cupstest::PrivateCups;

namespace {

constexpr int Dpi = 144;

// The scheduler of the whole run, started before Qt's print support loads
// (no test touches a printer before the environment is up).
class CupsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        cups = std::make_unique<PrivateCups>();
        whyNot = PrivateCups::whyNot();
        if (whyNot.isEmpty() && !startWithQueues())
            whyNot = cups->lastError();
    }
    void TearDown() override { cups.reset(); }

    // Starts the scheduler and sets the two queues up (their settings stay
    // in its folder over a restart).
    bool startWithQueues()
    {
        if (!cups->start())
            return false;
        if (queuesMade)
            return true;
        QFile ppd(cups->path(QStringLiteral("edge.ppd")));
        if (!ppd.open(QIODevice::WriteOnly) || ppd.write(cupstest::edgeToEdgePpd()) < 0)
            return false;
        ppd.close();
        for (const cupstest::CommandResult &made :
             {cups->addQueue(QStringLiteral("Edge"), ppd.fileName()),
              cups->addQueue(QStringLiteral("Office"), QStringLiteral("drv:///sample.drv/generic.ppd"),
                             {QStringLiteral("PageSize=A4")})}) {
            if (!made.ok) {
                cups->setLastError(made.output);
                return false;
            }
        }
        queuesMade = true;
        return true;
    }

    std::unique_ptr<PrivateCups> cups;
    QString whyNot;
    bool queuesMade = false;
};

CupsEnvironment *const environment =
    static_cast<CupsEnvironment *>(::testing::AddGlobalTestEnvironment(new CupsEnvironment));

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
        if (!environment->whyNot.isEmpty()) {
            // CI runs as root on the project's own machine: there the
            // scheduler must run.
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "no private CUPS: " << environment->whyNot.toStdString();
            GTEST_SKIP() << "no private CUPS: " << environment->whyNot.toStdString();
        }
        if (!cups().isRunning()) {
            ASSERT_TRUE(environment->startWithQueues()) << cups().lastError().toStdString();
        }
        for (const QString &queue : {QStringLiteral("Edge"), QStringLiteral("Office")})
            ASSERT_TRUE(cups().accept(queue).ok);
        ASSERT_TRUE(cups().setServerDefault(QStringLiteral("Edge")).ok);
        cups().forgetUserDefault();
        QFile::remove(cups().outputOf(QStringLiteral("Edge")));
        QFile::remove(cups().outputOf(QStringLiteral("Office")));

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
        EditorTest::TearDown();
        services.restore();
    }

    static PrivateCups &cups() { return *environment->cups; }

    // An Avery 5160 sheet on Letter (three columns of ten address labels,
    // the first 0.15625 and 0.5 inch from the paper's corner) whose design
    // is a black box, one copy.
    frmVLDoc *labelSheet()
    {
        frmVLDoc *window = newWindow(DocumentType::Label);
        clsPageSettings page = window->getPageSettings();
        page.setPaperSizeNumber(1, true);
        page.setDocumentDimensions(1, 2.625, 1, 300);
        page.setLabelCategory(QStringLiteral("Avery"));
        page.setLabelProduct(QStringLiteral("5160"));
        page.setCropMarks(CropMarks::None);
        window->assignPageSettings(&page);
        auto box = std::make_shared<clsObject>();
        box->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        box->reshapeObject(0, 0, 787, 300);
        auto &shape = dynamic_cast<vlm::BoxShape &>(*box->getObjectData());
        shape.getShapeProperties().setFillStyle(0);
        shape.getShapeProperties().setFillColor(vlm::Black);
        window->getDocLayers().getCurrentLayer()->getObjects()->addObject(box);
        window->getPrintContext().setReplicas(1);
        return window;
    }

    // The first label as the program's own PDF of the job has it, in
    // pixels at Dpi.
    QRect labelInPdf(frmVLDoc &window)
    {
        clsDocument copy;
        copy.assignObject(*window.getDocumentData());
        const QString pdf = folder.file(QStringLiteral("job.pdf"));
        vlm::PdfPrintOptions options;
        options.copies = 1;
        EXPECT_TRUE(vlm::printDocumentToPdf(copy, pdf, options).printed);
        const QImage page = cupstest::rasterise(pdf, Dpi);
        EXPECT_FALSE(page.isNull());
        return cupstest::darkBox(page, page.rect());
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

TEST_F(CupsPrint, ThePrinterChosenInPrintSetupIsTheUsersDefaultAtTheNextStart)
{
    frmVLDoc *window = labelSheet();
    {
        frmPrinter dialog(*window);
        chooseInPrintSetup(dialog, QStringLiteral("Office"));
    }
    // As lpoptions -d would have it: in the test's own folders.
    EXPECT_EQ(cups().clientDefault(), QStringLiteral("Office"));
    EXPECT_TRUE(QFile::exists(cups().path(QStringLiteral("client/lpoptions")))
                || QFile::exists(cups().path(QStringLiteral("home/.cups/lpoptions"))));

    services.install(vlm::services::printerSystem, nullptr); // the next start
    EXPECT_EQ(modPrinterDriver::getDefaultPrinterName(), QStringLiteral("Office"));
    const size_t told = shown().size();
    frmPrinter next(*window);
    EXPECT_EQ(child<QLabel>(next, "lblPrinterName")->text(), QStringLiteral("Office"));
    EXPECT_EQ(shown().size(), told) << "no change to tell";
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

TEST_F(CupsPrint, AStoppedSchedulerIsToldAndNothingCountsAsPrinted)
{
    frmVLDoc *window = labelSheet();
    frmPrinter dialog(*window);
    dialog.show();
    cups().stop();
    click(dialog, "cmdPrint");
    EXPECT_TRUE(dialog.isVisible()) << "not printed";
    EXPECT_TRUE(dialog.isCancelAction());
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().icon, vlm::MessageIcon::Error);
    EXPECT_TRUE(shown().back().text.contains(QStringLiteral("Nothing was printed")))
        << shown().back().text.toStdString();
    EXPECT_FALSE(QFile::exists(cups().outputOf(QStringLiteral("Edge"))));
}

} // namespace
