#include "barcode/barcodeobjects.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/file/clsVLMFile.h"
#include "document/objects/documentobjects.h"
#include "document/documenttype.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/display.h"
#include "platform/installedfonts.h"
#include "platform/picturebox.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/pdfraster.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/programobjects.h"
#include "tests/tools/rendertool.h"
#include "tests/support/within.h"
#include "tests/support/lockholder.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using vlm::test::ToolRun;
using vlm::test::vlmrender;

class VlmRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the program starts: a 24-bit screen and its key colour.
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        registrations.keep(vlm::services::objectCreators);
        vlm::registerDocumentObjects();
        vlm::registerBarcodeObjects();

        // A paint layer of two colours under an object layer with a
        // rectangle, an ellipse, a gradient, an image and a barcode.
        clsCollLayers &layers = document->getDocumentLayers();
        auto paint = std::make_shared<clsLayer>();
        paint->setDrawMode(LayerDrawMode::Paint);
        QImage painting(1050, 600, QImage::Format_RGB32);
        painting.fill(qRgb(20, 120, 220));
        for (int y = 300; y < 600; ++y)
            for (int x = 0; x < 1050; ++x)
                painting.setPixel(x, y, qRgb(240, 200, 40));
        paint->setPaintPicture(painting);
        layers.addLayer(paint);
        auto shapes = std::make_shared<clsLayer>();
        layers.addLayer(shapes);
        clsRectangle rectangle;
        rectangle.reshapeObject(100, 100, 300, 200);
        rectangle.getShapeProperties().setFillColor(vlm::rgb(200, 30, 30));
        clsEllipse ellipse;
        ellipse.reshapeObject(500, 150, 400, 300);
        clsGradient gradient;
        gradient.reshapeObject(50, 450, 300, 100);
        gradient.setStartColor(vlm::rgb(0, 0, 255));
        gradient.setEndColor(vlm::rgb(255, 255, 255));
        clsImage image;
        QImage original(30, 20, QImage::Format_RGB32);
        original.fill(qRgb(10, 160, 60));
        image.setOriginalImage(original);
        image.reshapeObject(420, 20, 90, 60);
        clsBarcode barcode;
        barcode.setCodeType(BarcodeType::Ean13);
        barcode.setRawCode(QStringLiteral("400638133393"));
        // Four dots a module: 0.34 mm, within the EAN-13's tolerance.
        barcode.reshapeObject(560, 420, 450, 150);
        for (const auto &[type, data] :
             std::vector<std::pair<int32_t, const vlm::DrawingObject *>>{{ObjectType::Rectangle, &rectangle},
                                                                         {ObjectType::Ellipse, &ellipse},
                                                                         {ObjectType::Gradient, &gradient},
                                                                         {ObjectType::Image, &image},
                                                                         {ObjectType::Barcode, &barcode}}) {
            auto object = std::make_shared<clsObject>();
            object->setObjectData(type, data);
            shapes->addObjectToLayer(1, object);
        }
        text = save(path("card.vlm"));
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    // The document as a file, and the file's text.
    QByteArray save(const QString &name) const
    {
        clsVLMFile container;
        container.setActiceDocument(document);
        const QByteArray bytes = container.writeObject();
        vlm::test::writeBytes(name, bytes);
        return bytes;
    }
    // The design on a sheet of 5 rows by 2 columns.
    void layOutTenCells()
    {
        document->getPageSettings().setNumOfRows(5);
        document->getPageSettings().setNumOfCols(2);
    }
    QTemporaryDir folder;
    std::shared_ptr<clsDocument> document = std::make_shared<clsDocument>();
    QByteArray text;
    vlm::test::FakeServices registrations;
};

} // namespace

TEST_F(VlmRender, WritesTheDesignAsTheRendererComposesItAtTheZoom)
{
    struct Case {
        QStringList zoom;
        int32_t percent;
        QSize size;
    };
    const std::vector<Case> cases = {
        {{}, 100, {1050, 600}},
        {{"--zoom", "50"}, 50, {525, 300}},
        {{"--zoom", "25"}, 25, {262, 150}},
        {{"--zoom", "200"}, 200, {2100, 1200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        const QString out = path(QStringLiteral("card-%1.png").arg(c.percent));
        const ToolRun run = vlmrender(QStringList{path("card.vlm"), out} << c.zoom);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        const QImage written(out, "PNG");
        ASSERT_EQ(written.size(), c.size);

        // The document read back and rendered here, every layer drawn anew.
        clsVLMFile container;
        ASSERT_EQ(container.readObject(text), clsVLMFile::ReadSucceeded);
        container.getDocumentData()->setZoomValue(c.percent);
        vlm::PictureBox expected;
        expected.setBackColor(vlm::White);
        ASSERT_TRUE(container.getDocumentData()->generateCanvasPicture(expected, false, false,
                                                                       RenderFlag::AllLayers));
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
                  expected.image().convertToFormat(QImage::Format_RGB32));
    }
    // Spot checks of what the design shows at 100 %.
    const QImage full(path("card-100.png"), "PNG");
    EXPECT_EQ(full.pixel(200, 200), qRgb(200, 30, 30));
    EXPECT_EQ(full.pixel(50, 50), qRgb(20, 120, 220));
    EXPECT_EQ(full.pixel(50, 590), qRgb(240, 200, 40));
    EXPECT_EQ(full.pixel(450, 50), qRgb(10, 160, 60));
    EXPECT_EQ(full.pixel(50, 500), qRgb(0, 0, 255));
    EXPECT_GT(qRed(full.pixel(349, 500)), 230);
    // The ellipse's black outline, and the barcode's black bars on its
    // white ground.
    EXPECT_EQ(full.pixel(500, 300), qRgb(0, 0, 0));
    int bars = 0;
    for (int x = 600; x < 1000; ++x)
        bars += full.pixel(x, 480) == qRgb(0, 0, 0);
    EXPECT_GT(bars, 40);
}

TEST_F(VlmRender, AFileItCannotReadEndsWithTheReasonAndStatusOne)
{
    vlm::test::writeBytes(path("16bit.vlm"), QByteArray(text).replace("<BPP>24</BPP>", "<BPP>16</BPP>"));
    vlm::test::writeBytes(path("broken.vlm"),
                          QByteArray(text).replace("<PRODUCT>Vellumo</PRODUCT>", "</PRODUCT>x<PRODUCT>"));
    struct Case {
        QString file;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"16bit.vlm", "created in 16 bit color mode"},
        {"16bit.vlm", "made for another colour depth"},
        {"broken.vlm", "not a readable document file"},
        {"missing.vlm", "missing.vlm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString out = path("out.png");
        const ToolRun run = vlmrender({path(c.file), out});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errors.contains(c.reason)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(VlmRenderOptions, HelpAndVersionAnswerOnStandardOutputAndAWrongOptionIsNamed)
{
    const auto run = [](const QStringList &arguments) {
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"), arguments);
        EXPECT_TRUE(tool.waitForFinished(60000));
        return std::make_tuple(tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput()),
                               QString::fromLocal8Bit(tool.readAllStandardError()));
    };
    for (const char *option : {"--help", "-h"}) {
        const auto [status, output, errors] = run({"card.vlm", QLatin1String(option), "--zoom"});
        EXPECT_EQ(status, 0) << option;
        EXPECT_TRUE(output.startsWith("usage: vlmrender FILE.vlm OUT.png")) << output.toStdString();
        EXPECT_EQ(errors, "");
    }
    const auto [status, output, errors] = run({"--version"});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "vlmrender " VLM_VERSION "\n");
    EXPECT_EQ(errors, "");

    const struct {
        QStringList arguments;
        const char *reason;
    } wrong[] = {{{"card.vlm", "out.png", "--unknown", "1"}, "unknown option --unknown"},
                 {{"card.vlm", "out.png", "--zoom", "50", "--zoom", "60"}, "--zoom is given twice"},
                 {{"card.vlm", "out.png", "--zoom"}, "--zoom needs a value"}};
    for (const auto &c : wrong) {
        const auto [status, output, errors] = run(c.arguments);
        EXPECT_EQ(status, 2) << c.reason;
        EXPECT_EQ(output, "");
        EXPECT_TRUE(errors.contains(c.reason)) << errors.toStdString();
    }
}

// A sheet whose cells reach beyond the paper is told, and the picture and
// the print job end as they would without the notice: status 0, as the help
// says of such notices.
TEST_F(VlmRender, CellsBeyondThePaperAreToldAndTheRunEndsWithStatusZeroAsTheHelpSays)
{
    vlm::test::writeBytes(path("cells.vlm"), vlm::test::documentOfCells(100, 100));
    for (const QStringList &arguments : {QStringList{path("cells.vlm"), path("cells.png")},
                                         QStringList{path("cells.vlm"), "--print", path("cells.pdf")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = vlmrender(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.errors.contains("asks for 100 rows and 100 columns of cards"))
            << run.errors.toStdString();
    }
    QProcess help;
    help.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"), {"--help"});
    ASSERT_TRUE(help.waitForFinished(60000));
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains("such as cells beyond the paper, with which a run ends with 0"))
        << text.toStdString();
}

TEST_F(VlmRender, AWrongCommandLineEndsWithStatusTwo)
{
    for (const QStringList &arguments :
         {QStringList{}, QStringList{path("card.vlm")},
          QStringList{path("card.vlm"), path("o.png"), "--zoom", "0"},
          QStringList{path("card.vlm"), path("o.png"), "--zoom"},
          QStringList{path("card.vlm"), path("o.png"), "extra"},
          QStringList{path("card.vlm"), path("o.png"), "--unknown", "1"},
          // The print job: its output, and copies or sheets from 1 to 32767.
          QStringList{path("card.vlm"), "--print"},
          QStringList{path("card.vlm"), path("o.png"), "--print", path("o.pdf")},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--zoom", "50"},
          QStringList{path("card.vlm"), path("o.png"), "--copies", "2"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies", "0"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies", "-3"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies", "32768"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies", "2x"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--sheets", "0"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies", "2", "--copies", "3"},
          QStringList{path("card.vlm"), "--print", path("o.pdf"), "--copies", "2", "--sheets", "1"}}) {
        const ToolRun run = vlmrender(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains("usage: vlmrender")) << run.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("o.png")));
    EXPECT_FALSE(QFile::exists(path("o.pdf")));
}

// A wrong number is named with its option and why it is wrong, and a long
// argument is echoed shortened, before anything is read.
TEST(VlmRenderOptions, AWrongNumberIsNamedWithWhyAndALongArgumentIsShortened)
{
    const struct {
        QStringList arguments;
        const char *says;
    } cases[] = {
        {{"--copies", "0"}, "--copies 0: below 1; it takes a whole number from 1 to 32767"},
        {{"--copies", "-1"}, "--copies -1: below 1;"},
        {{"--copies", "2147483648"}, "--copies 2147483648: too large;"},
        {{"--copies", "99999999999999999999"}, "--copies 99999999999999999999: too large;"},
        {{"--copies", "0x10"}, "--copies 0x10: not a whole number in decimal digits;"},
        {{"--copies", "1e3"}, "--copies 1e3: not a whole number in decimal digits;"},
        {{"--sheets", "32768"}, "--sheets 32768: too large; it takes a whole number from 1 to 32767"},
        {{"--zoom", "0"}, "--zoom 0: below 1; it takes a whole number from 1 to 2147483647"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        const QStringList form = c.arguments.first() == "--zoom"
                                     ? QStringList{"card.vlm", "out.png"}
                                     : QStringList{"card.vlm", "--print", "out.pdf"};
        const vlm::test::ToolRun run = vlm::test::vlmrender(form + c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.says))) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(QStringLiteral("usage: vlmrender FILE.vlm")), 1);
    }
    const QString longPath = QString(100000, QLatin1Char('a')) + QStringLiteral(".txt");
    for (const QStringList &arguments :
         {QStringList{"card.vlm", longPath}, QStringList{"card.vlm", "--print", longPath},
          QStringList{"card.vlm", "--print", "out.pdf", "--copies", longPath}}) {
        const vlm::test::ToolRun run = vlm::test::vlmrender(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains(QChar(0x2026))) << run.errors.left(400).toStdString();
        EXPECT_LT(run.errors.size(), 1000);
    }
}

// The document file named as the output, by any name, is refused before
// anything is read or written, and so is a name of another kind than the
// form writes; the design stays as it was.
TEST_F(VlmRender, AnOutputThatIsTheDocumentOrOfAnotherKindEndsWithStatusTwo)
{
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    const QByteArray design = vlm::test::readBytes(path("card.vlm"));
    for (const char *name : {"link.png", "link.pdf"})
        ASSERT_TRUE(QFile::link(path("card.vlm"), path(name)));
    for (const char *name : {"hard.png", "hard.pdf"})
        ASSERT_EQ(::link(QFile::encodeName(path("card.vlm")).constData(),
                         QFile::encodeName(path(name)).constData()),
                  0);
    const QString itself = QStringLiteral("it is the document file itself");
    const QString png = QStringLiteral("the design is written as a PNG picture, whose name ends in .png");
    const QString pdf = QStringLiteral("the print job is written as a PDF file, whose name ends in .pdf");
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{path("card.vlm"), path("card.vlm")}, itself},
        {{path("card.vlm"), path("sub/../card.vlm")}, itself},
        {{path("card.vlm"), path("link.png")}, itself},
        {{path("card.vlm"), path("hard.png")}, itself},
        {{path("card.vlm"), "--print", path("card.vlm")}, itself},
        {{path("card.vlm"), "--print", folder.path() + "/./card.vlm"}, itself},
        {{path("card.vlm"), "--print", path("link.pdf")}, itself},
        {{path("card.vlm"), "--print", path("hard.pdf")}, itself},
        {{path("card.vlm"), path("out.jpg")}, png},
        {{path("card.vlm"), path("out")}, png},
        {{path("card.vlm"), path("out.pdf")}, png},
        {{path("card.vlm"), "--print", path("out.png")}, pdf},
        {{path("card.vlm"), "--print", path("out.pdf.txt")}, pdf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = vlmrender(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
        EXPECT_TRUE(vlm::test::readBytes(path("card.vlm")) == design);
        const bool written = QFileInfo::exists(c.arguments.last());
        EXPECT_EQ(written, !QFileInfo(c.arguments.last()).fileName().startsWith("out"));
    }
    // The extension in capitals is the same kind.
    for (const QStringList &arguments : {QStringList{path("card.vlm"), path("CARD.PNG")},
                                         QStringList{path("card.vlm"), "--print", path("CARD.PDF")}}) {
        const ToolRun run = vlmrender(arguments);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(QFile::exists(arguments.last()));
    }
}

TEST_F(VlmRender, PrintsTheJobIntoAPdfOfThePagesTheQuantityAsks)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    layOutTenCells();
    save(path("sheet.vlm"));
    // The quantity stored with the document: 25 cards.
    document->getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    document->getPrintContext().setReplicas(25);
    save(path("stored.vlm"));
    struct Case {
        QString file;
        QStringList quantity;
        int pages;
    };
    const std::vector<Case> cases = {
        {"sheet.vlm", {"--copies", "13"}, 2},
        {"sheet.vlm", {"--copies", "20"}, 2},
        {"sheet.vlm", {"--copies", "1"}, 1},
        {"sheet.vlm", {"--sheets", "3"}, 3},
        {"stored.vlm", {}, 3},
        {"stored.vlm", {"--copies", "5"}, 1},
    };
    for (const Case &c : cases) {
        const QString pdf = path(QStringLiteral("out-%1.pdf").arg(&c - cases.data()));
        SCOPED_TRACE((c.file + ' ' + c.quantity.join(' ')).toStdString());
        const ToolRun run = vlmrender(QStringList{path(c.file), "--print", pdf} << c.quantity);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_EQ(sheettest::pdfPageCount(pdf), c.pages);
    }
    // Every page on the document's paper, Letter in portrait, and the
    // design in the first cell.
    const QImage page = sheettest::pdfPage(path("out-0.pdf"), 1, 20);
    EXPECT_EQ(page.size(), QSize(170, 220));
    const clsPageSettings &settings = document->getPageSettings();
    const QPoint corner(int((settings.getLeftMargin() + 0.1) * 20),
                        int((settings.getTopMargin() + 0.1) * 20));
    EXPECT_TRUE(sheettest::nearColor(page.pixel(corner), qRgb(20, 120, 220)));
}

TEST_F(VlmRender, ACode39WithCharactersItHasNoBarsForSaysSoOnceForTheWholeJob)
{
    layOutTenCells();
    clsBarcode code39;
    code39.setCodeType(BarcodeType::Code39);
    code39.setRawCode(QStringLiteral("a*b_1"));
    code39.reshapeObject(50, 50, 400, 150);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Barcode, &code39);
    const clsCollLayers::Layer top = document->getDocumentLayers().getLayerItem(1);
    ASSERT_EQ(top->getDrawMode(), LayerDrawMode::Object);
    top->addObjectToLayer(1, object);
    save(path("code39.vlm"));
    const QString told = QStringLiteral("Code 39 has no bars for: *_");

    const ToolRun picture = vlmrender({path("code39.vlm"), path("code39.png")});
    ASSERT_EQ(picture.status, 3) << picture.errors.toStdString();
    EXPECT_EQ(picture.errors.count(told), 1) << picture.errors.toStdString();
    EXPECT_TRUE(picture.errors.contains(path("code39.vlm")
                                        + ": a barcode is drawn as another code: a*b_1 is drawn "
                                          "as AB1, small letters are drawn as capitals"))
        << picture.errors.toStdString();
    // Thirteen printed copies: still once; the stored code, drawn as
    // another, is named on the copies of the run.
    const ToolRun job = vlmrender({path("code39.vlm"), "--print", path("code39.pdf"), "--copies", "13"});
    ASSERT_EQ(job.status, 3) << job.errors.toStdString();
    EXPECT_EQ(job.errors.count(told), 1) << job.errors.toStdString();
    EXPECT_TRUE(
        job.errors.contains("These copies print their barcode as another code:\ncopy 1: a*b_1 is drawn as "
                            "AB1, small letters are drawn as capitals"))
        << job.errors.toStdString();
    // Every copy on a line of its own, the thirteenth too.
    EXPECT_TRUE(job.errors.contains("\ncopy 13: a*b_1 is drawn as AB1")) << job.errors.toStdString();
    EXPECT_FALSE(job.errors.contains("more.")) << job.errors.toStdString();
}

TEST_F(VlmRender, APrintJobWhoseBarcodesDrawAnotherCodeWritesTheReportsLinesAndEndsWithStatusThree)
{
    layOutTenCells();
    clsBarcode serial;
    serial.setCodeType(BarcodeType::Code39);
    serial.setSerialized(true);
    clsSerializedData numbers;
    numbers.setFixedLength(3);
    numbers.setPrefix(QStringLiteral("sn"));
    numbers.setMin(7);
    serial.setSerialDataProperties(numbers);
    serial.reshapeObject(50, 50, 400, 150);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Barcode, &serial);
    document->getDocumentLayers().getLayerItem(1)->addObjectToLayer(1, object);
    save(path("serial.vlm"));

    const ToolRun job = vlmrender({path("serial.vlm"), "--print", path("serial.pdf"), "--copies", "2"});
    EXPECT_EQ(job.status, 3) << job.errors.toStdString();
    EXPECT_TRUE(job.errors.contains("These copies print their barcode as another code:\n"
                                    "copy 1: sn007 is drawn as SN007, small letters are drawn as capitals\n"
                                    "copy 2: sn008 is drawn as SN008, small letters are drawn as capitals\n"))
        << job.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path("serial.pdf")));

    // Capitals draw as they are: nothing to say.
    numbers.setPrefix(QStringLiteral("SN"));
    dynamic_cast<clsBarcode &>(*object->getObjectData()).setSerialDataProperties(numbers);
    save(path("capitals.vlm"));
    const ToolRun capitals =
        vlmrender({path("capitals.vlm"), "--print", path("capitals.pdf"), "--copies", "2"});
    EXPECT_EQ(capitals.status, 0) << capitals.errors.toStdString();
    EXPECT_FALSE(capitals.errors.contains("another code")) << capitals.errors.toStdString();
}

TEST_F(VlmRender, AStoredBarcodeWithANoteOfAnyKindEndsThePictureAndTheJobWithStatusThree)
{
    layOutTenCells();
    struct Case {
        const char *name;
        int type;
        const char *code;
        int left, width;
        const char *picture; // the picture's line after the file's name; "" for none
        const char *job;     // the job's heading and its first copy's line; "" for none
    } cases[] = {
        {"drawn as given", BarcodeType::Ean13, "400638133393", 50, 420, "", ""},
        {"a wrong check digit", BarcodeType::Ean13, "4006381333932", 50, 420,
         "a barcode is drawn as another code: 4006381333932 is drawn as 4006381333931, the check digit 2 is "
         "wrong",
         "These copies print their barcode as another code:\ncopy 1: 4006381333932 is drawn as "
         "4006381333931, "
         "the check digit 2 is wrong"},
        {"too narrow to draw", BarcodeType::Code39, "TOO-LONG-FOR-IT", 50, 100,
         "a barcode is not drawn: the code needs a barcode wider than 100 pixels",
         "These copies print without their barcode:\ncopy 1: the code needs a barcode wider than 100 pixels"},
        {"past the card", BarcodeType::Code39, "CODE39", 700, 700,
         "a barcode is cut at the card's edge: CODE39 runs 309 pixels past the right edge of its card",
         "These copies print their barcode cut at the card's or the paper's edge:\ncopy 1: CODE39 runs 309 "
         "pixels past the right edge of its card"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsBarcode barcode;
        barcode.setCodeType(c.type);
        barcode.setRawCode(c.code);
        barcode.reshapeObject(c.left, 50, c.width, 150);
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Barcode, &barcode);
        const clsCollLayers::Layer top = document->getDocumentLayers().getLayerItem(1);
        top->addObjectToLayer(1, object);
        save(path("stored.vlm"));
        top->deleteObjectFromLayer(1);

        const bool noted = *c.picture != 0;
        const ToolRun picture = vlmrender({path("stored.vlm"), path("stored.png")});
        EXPECT_EQ(picture.status, noted ? 3 : 0) << picture.errors.toStdString();
        EXPECT_EQ(picture.errors.contains(path("stored.vlm") + ": " + c.picture), noted)
            << picture.errors.toStdString();
        const ToolRun job = vlmrender({path("stored.vlm"), "--print", path("stored.pdf"), "--copies", "12"});
        EXPECT_EQ(job.status, noted ? 3 : 0) << job.errors.toStdString();
        if (noted) {
            EXPECT_TRUE(job.errors.contains(QString(c.job) + "\n")) << job.errors.toStdString();
            EXPECT_TRUE(job.errors.contains("\ncopy 12: "))
                << "every copy a line: " << job.errors.toStdString();
        } else {
            EXPECT_FALSE(job.errors.contains("copy 1")) << job.errors.toStdString();
        }
    }
}

TEST_F(VlmRender, AnEnvelopePrintsCopiesAndNoSheets)
{
    document->getPageSettings().setDocumentType(DocumentType::Envelope);
    save(path("envelope.vlm"));
    const ToolRun sheets = vlmrender({path("envelope.vlm"), "--print", path("sheets.pdf"), "--sheets", "2"});
    EXPECT_EQ(sheets.status, 2);
    EXPECT_TRUE(sheets.errors.contains("an envelope prints copies, not sheets"))
        << sheets.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("sheets.pdf")));
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    const ToolRun copies = vlmrender({path("envelope.vlm"), "--print", path("copies.pdf"), "--copies", "2"});
    ASSERT_EQ(copies.status, 0) << copies.errors.toStdString();
    EXPECT_EQ(sheettest::pdfPageCount(path("copies.pdf")), 2);
}

TEST_F(VlmRender, SheetsOfMoreThanTheMostCopiesEndWithStatusTwo)
{
    layOutTenCells();
    save(path("sheet.vlm"));
    // 3277 sheets of ten cards are 32770 copies.
    const ToolRun run = vlmrender({path("sheet.vlm"), "--print", path("many.pdf"), "--sheets", "3277"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains("usage: vlmrender")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("many.pdf")));
}

TEST_F(VlmRender, AStoredQuantityBeyondTheMostCopiesIsNotPrinted)
{
    layOutTenCells();
    struct Case {
        const char *name;
        int32_t volumeOption;
        int32_t replicas, sheets;
    };
    const Case cases[] = {{"copies", VolumeOption::SpecifyCards, 2000000000, 1},
                          {"sheets", VolumeOption::SpecifySheets, 10, 3277}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPrintContext &context = document->getPrintContext();
        context.setVolumeOption(c.volumeOption);
        context.setReplicas(c.replicas);
        context.setSheets(c.sheets);
        save(path("huge.vlm"));
        const ToolRun run = vlmrender({path("huge.vlm"), "--print", path("huge.pdf")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errors.contains("is more than 32767")) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("huge.pdf")));
    }
}

TEST_F(VlmRender, APrintJobThatCannotBeWrittenOrReadEndsWithStatusOne)
{
    struct Case {
        QString file;
        QString pdf;
        QString reason;
    };
    vlm::test::writeBytes(path("broken.vlm"),
                          QByteArray(text).replace("<PRODUCT>Vellumo</PRODUCT>", "</PRODUCT>x<PRODUCT>"));
    const std::vector<Case> cases = {
        {"card.vlm", path("no/such/folder/out.pdf"), "the print job could not be written"},
        {"broken.vlm", path("out.pdf"), "not a readable document file"},
        {"missing.vlm", path("out.pdf"), "missing.vlm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const ToolRun run = vlmrender({path(c.file), "--print", c.pdf, "--copies", "2"});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errors.contains(c.reason)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(c.pdf));
    }
}

TEST_F(VlmRender, APageThatCannotBeDrawnEndsWithItsReasonAndStatusOne)
{
    struct Case {
        const char *field;
        const char *value;
    };
    for (const Case c :
         {Case{"PSDH", "1e308"}, Case{"PSDW", "-1"}, Case{"PSDW", "0"}, Case{"PSDW", "1000000"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        const QRegularExpression stored(QStringLiteral("<#%1#>[^<]*<##%1##>").arg(QLatin1String(c.field)));
        vlm::test::writeBytes(path("page.vlm"),
                              QString::fromLatin1(text)
                                  .replace(stored, QStringLiteral("<#%1#>%2<##%1##>")
                                                       .arg(QLatin1String(c.field), QLatin1String(c.value)))
                                  .toLatin1());
        for (const QStringList &arguments : {QStringList{path("page.vlm"), path("page.png")},
                                             QStringList{path("page.vlm"), "--print", path("page.pdf")}}) {
            const ToolRun run = vlmrender(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(
                run.errors.contains("dots cannot be drawn: a page needs a width and a height of at least "
                                    "one dot and at most 268435456 dots in all"))
                << run.errors.toStdString();
        }
        EXPECT_FALSE(QFile::exists(path("page.png")));
        EXPECT_FALSE(QFile::exists(path("page.pdf")));
    }
}

// A file whose name is not UTF-8 text comes to the tool as it is on the
// command line; its name is said to be the reason it cannot be opened.
TEST_F(VlmRender, AFileNameThatIsNotUtf8IsSaidToBeTheReason)
{
    const QByteArray name = QFile::encodeName(path("card")) + "\xff.vlm";
    ASSERT_EQ(::link(QFile::encodeName(path("card.vlm")).constData(), name.constData()), 0);
    QProcess tool;
    // The shell passes the byte 0xFF, which no QString argument can hold.
    tool.start(QStringLiteral("/bin/sh"),
               {"-c", "exec \"$0\" \"$1$(printf '\\377').vlm\" \"$2\"",
                QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"), path("card"),
                path("out.png")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("Its name holds bytes that are not UTF-8 text")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("No such file")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png")));
    ::unlink(name.constData()); // a name that Qt's own folder removal cannot spell
}

// Without a font that draws letters the tool says that texts cannot be
// drawn, and draws the rest; with the system's fonts it says nothing of them.
TEST_F(VlmRender, WithoutFontsItSaysThatTextsCannotBeDrawn)
{
    // A font configuration that names no font folder.
    vlm::test::writeBytes(path("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
                                                  + QFile::encodeName(path("font-cache"))
                                                  + "</cachedir></fontconfig>\n");
    for (const bool fonts : {true, false}) {
        SCOPED_TRACE(fonts);
        QFile::remove(path("card.png"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!fonts)
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), path("fonts.conf"));
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"),
                   {path("card.vlm"), path("card.png")});
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), 0) << errors.toStdString();
        EXPECT_EQ(errors.contains("vlmrender: " + vlm::noFontsNotice()), !fonts) << errors.toStdString();
        EXPECT_FALSE(QImage(path("card.png")).isNull());
    }
}

// A merge prints the records the print dialog would: the stored query's, in
// the stored range; a table it cannot read prints nothing and says which.
TEST_F(VlmRender, AMergePrintsTheStoredRangeOfTheStoredQuery)
{
    vlm::test::registerProgramObjectsFor(registrations);
    struct Case {
        const char *name;
        void (*database)(const QString &);
        int first, last;
        QString condition;
        int status;
        int pages;
        QString says;
    };
    const std::vector<Case> cases = {
        {"all ten", vlm::test::writeDatabaseOfTenPeople, 0, 9, {}, 0, 10, {}},
        {"records 3 to 5 of 10", vlm::test::writeDatabaseOfTenPeople, 3, 5, {}, 0, 3, {}},
        {"a condition selecting one", vlm::test::writeDatabaseOfTenPeople, 0, 0, "[Name] = 'P4'", 0, 1, {}},
        {"a condition selecting three, the last two",
         vlm::test::writeDatabaseOfTenPeople,
         1,
         2,
         "[Age] > 6",
         0,
         2,
         {}},
        {"a damaged table",
         vlm::test::writeDatabaseOfDamagedPeople,
         0,
         9,
         {},
         1,
         0,
         QStringLiteral("The table 'People' of the database '%1' could not be read: The database '%1' is "
                        "damaged.")
             .arg(path("people.db"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString database = path("people.db");
        vlm::test::writeDatabaseOfTenPeople(database);
        vlm::test::writeBytes(path("people.vlm"),
                              vlm::test::documentMergingPeople(database, c.first, c.last, c.condition));
        c.database(database);
        const QString pdf = path("people.pdf");
        QFile::remove(pdf);
        const ToolRun run = vlmrender({path("people.vlm"), "--print", pdf, "--copies", "1"});
        EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
        if (c.status == 0) {
            EXPECT_EQ(sheettest::pdfPageCount(pdf), c.pages);
        } else {
            EXPECT_FALSE(QFile::exists(pdf));
        }
        EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
    }
}

// A merged design whose database cannot be attached prints nothing: a
// database that another program holds is named with what holds it (status
// 1). Where the records can be had, they print: a write-ahead-log database
// in a folder the user may only read, a HOME the user may not write (the
// working copy is made in the system's temp folder). The last two run as a
// user without the rights of root.
TEST_F(VlmRender, AMergeWhoseDatabaseCannotBeAttachedPrintsNothingAndOneThatCanBeReadPrints)
{
    vlm::test::registerProgramObjectsFor(registrations);
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadOther | QFile::ExeOther));
    const auto makeFolder = [&](const QString &name, QFile::Permissions permissions) {
        EXPECT_TRUE(QDir().mkpath(path(name)));
        EXPECT_TRUE(QFile::setPermissions(path(name), permissions));
        return path(name);
    };
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const QString out = makeFolder("out", open), home = makeFolder("home", open),
                  lockedHome = makeFolder("lockedhome", readOnly), tmp = makeFolder("tmp", open),
                  shelf = makeFolder("shelf", open);

    enum class Holder { None, Exclusive };
    const struct {
        const char *name;
        bool logInAReadOnlyFolder;
        Holder holder;
        QString home;
        int status;
    } cases[] = {
        {"held by another program", false, Holder::Exclusive, home, 1},
        {"a write-ahead log in a folder the user may only read", true, Holder::None, home, 0},
        {"a HOME the user may not write", false, Holder::None, lockedHome, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(shelf, open);
        const QString database = shelf + QStringLiteral("/people.db");
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(database + suffix);
        if (c.logInAReadOnlyFolder)
            vlm::test::writeDatabaseOfTenPeopleInALeftLog(database);
        else
            vlm::test::writeDatabaseOfTenPeople(database);
        const QString design = shelf + QStringLiteral("/people.vlm");
        vlm::test::writeBytes(design, vlm::test::documentMergingPeople(database, 0, 9));
        for (const char *suffix : {"", "-wal"})
            QFile::setPermissions(database + suffix, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QFile::setPermissions(design, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        if (c.logInAReadOnlyFolder)
            QFile::setPermissions(shelf, readOnly);

        std::optional<vlm::test::LockHolder> holder;
        if (c.holder == Holder::Exclusive) {
            holder.emplace(database, "UPDATE People SET Age = Age + 1");
            ASSERT_TRUE(holder->held());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), c.home);
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.insert(QStringLiteral("TMPDIR"), tmp);
        const QString pdf = out + QStringLiteral("/people.pdf");
        QFile::remove(pdf);
        const ToolRun run =
            vlmrender({design, "--print", pdf, "--copies", "1"}, environment, c.holder == Holder::None);
        holder.reset();
        EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
        if (c.status == 1) {
            EXPECT_TRUE(run.errors.contains(
                QStringLiteral(
                    "the records of its database %1 could not be read (The database '%1' is locked: "
                    "another program, ")
                    .arg(database)))
                << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(
                QStringLiteral("(process %1), holds it.); nothing printed").arg(::getpid())))
                << run.errors.toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
        } else if (sheettest::havePoppler()) {
            EXPECT_EQ(sheettest::pdfPageCount(pdf), 10);
        }
    }
    QFile::setPermissions(shelf, open);
}

// A merged picture that the program refuses draws nothing on its card (no
// placeholder as if it were the record's), and the run names each such
// record and why and ends with status 3.
TEST_F(VlmRender, RecordsWhosePicturesAreRefusedAreNamedAndTheRunEndsWithStatusThree)
{
    vlm::test::registerProgramObjectsFor(registrations);
    const auto encoded = [](const QImage &picture, const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format, 10);
        return bytes;
    };
    QImage small(40, 40, QImage::Format_RGB32);
    small.fill(qRgb(200, 30, 30));
    QImage large(6000, 6000, QImage::Format_Grayscale8);
    large.fill(128);
    const QString database = path("photos.db");
    vlm::test::writeDatabaseOfPictures(database,
                                       {encoded(small, "PNG"), encoded(large, "JPG"),
                                        QByteArray("\x01\x02\xfe\xff\x00\x10", 6).repeated(2),
                                        QStringLiteral("/home/ann/photos/ann.jpg"), encoded(small, "BMP")});
    vlm::test::writeBytes(path("photos.vlm"), vlm::test::documentMergingPictures(database));
    const QString pdf = path("photos.pdf");
    const ToolRun run = vlmrender({path("photos.vlm"), "--print", pdf, "--copies", "1"});
    EXPECT_EQ(run.status, 3) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(
        "These records print without their picture:\n"
        "record 2: the picture of Photo is 6000 x 6000 pixels, more than the 16777216 a record's picture may "
        "have\n"
        "record 3: Photo holds 12 bytes that are no picture the program reads\n"
        "record 4: Photo holds the text \"/home/ann/photos/ann.jpg\", not the bytes of a picture"))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("record 1:")) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("record 5:")) << run.errors.toStdString();
    if (sheettest::havePoppler()) {
        EXPECT_EQ(sheettest::pdfPageCount(pdf), 5);
    }
}

TEST_F(VlmRender, HostileFilesEndAsTheyShouldAndSayWhatWasDamaged)
{
    vlm::test::registerProgramObjectsFor(registrations);
    struct Case {
        const char *name;
        QByteArray file;
        int status;
        QString says; // on the error output; "" for nothing of its own
    };
    const std::vector<Case> cases = {
        {"plain text", vlm::test::plainTextFile(), 1, "it is no document file"},
        {"random bytes", vlm::test::randomBytesFile(), 1, "it is no document file"},
        {"an empty file", QByteArray(), 1, "it is no document file"},
        {"cut inside the paint layer", vlm::test::documentCutInsideItsPaintLayer(), 3,
         "the document is damaged (the block LAYERS is cut short)"},
        {"cut after the last block", vlm::test::documentCutAfterItsLastBlock(), 3,
         "the document is damaged (the list of blocks has no closing tag; the file has no closing tag)"},
        {"a bitfields picture of spanning masks", vlm::test::documentWithBitfieldsPictureOfSpanningMasks(), 0,
         ""},
        {"an image at the leftmost x", vlm::test::documentWithImageAtTheLeftmostX(), 0, ""},
        // Drawn as another code: said, and status 3.
        {"a Code 39 outside its characters", vlm::test::documentWithCode39OutsideItsCharacters(), 3,
         "a barcode is drawn as another code: abc*~ is drawn as ABC, small letters are drawn as capitals, "
         "\"*\", \"~\" have no bars in Code 39 and are left out"},
        {"a picture of 8200 x 8200", vlm::test::documentWithSquareOneBitPicture(8200), 3,
         "is too large to be shown or cannot be read; it stays in the file as it is until its layer or image "
         "is given a new picture"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::test::writeBytes(path("hostile.vlm"), c.file);
        const QString out = path("hostile.png");
        QFile::remove(out);
        const ToolRun run = vlmrender({path("hostile.vlm"), out});
        EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
        if (c.says.isEmpty())
            EXPECT_FALSE(run.errors.contains("vlmrender:")) << run.errors.toStdString();
        else
            EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
        // What could be read is drawn.
        EXPECT_EQ(QFile::exists(out), c.status != 1);
    }
}

TEST_F(VlmRender, ARunLeavesNoTempFolderBehind)
{
    // Only what is new counts: a folder left by an earlier, killed run may
    // carry the same process number.
    const QDir temp(vlm::Paths::tempFolder());
    const auto entries = [&] { return temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::System); };
    const QStringList before = entries();
    const ToolRun run = vlmrender({path("card.vlm"), path("card.png")});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    QStringList left = entries().filter(QStringLiteral("run%1-").arg(run.pid));
    left.removeIf([&](const QString &name) { return before.contains(name); });
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// SIGINT and SIGTERM stop a long merged print: its folder holds what it
// held before (the earlier PDF unchanged, no partial file beside it) and
// its working copy is gone from the temp folder. kill -9 cannot be caught:
// the next write into the folder removes its partial file, and the next
// run its temp folder.
TEST_F(VlmRender, ASignalStopsALongPrintAndLeavesItsFolderAndTempAsTheyWere)
{
    vlm::test::registerProgramObjectsFor(registrations);
    const QString database = path("people.db");
    vlm::test::writeDatabaseOfTenPeople(database);
    vlm::test::writeBytes(path("people.vlm"), vlm::test::documentMergingPeople(database, 0, 9, {}));
    const QString pdf = path("people.pdf");
    const QByteArray earlier = QByteArrayLiteral("%PDF-1.4\nprinted before\n%%EOF\n");
    vlm::test::writeBytes(pdf, earlier);
    const auto entries = [](const QString &where) {
        return QDir(where).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const auto leasesOf = [&](qint64 pid) {
        return entries(vlm::Paths::tempFolder()).filter(QStringLiteral("run%1-").arg(pid));
    };
    const auto partials = [&] { return entries(folder.path()).filter(QRegularExpression("^\\.vlm")); };
    // A long run, once it writes its PDF beside the output.
    const auto started = [&](QProcess &tool) {
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"),
                   {path("people.vlm"), "--print", pdf, "--copies", "32767"});
        return vlm::test::within(30000, [&] { return !partials().isEmpty(); });
    };
    const QStringList before = entries(folder.path());
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess tool;
        ASSERT_TRUE(started(tool)) << tool.readAllStandardError().toStdString();
        EXPECT_FALSE(leasesOf(tool.processId()).isEmpty()) << "the working copy is in temp";
        ASSERT_EQ(::kill(pid_t(tool.processId()), signal), 0);
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 128 + signal) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(entries(folder.path()), before);
        EXPECT_EQ(vlm::test::readBytes(pdf), earlier);
        EXPECT_TRUE(leasesOf(tool.processId()).isEmpty());
    }

    QProcess killed;
    ASSERT_TRUE(started(killed));
    const qint64 pid = killed.processId();
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(30000));
    EXPECT_EQ(partials().size(), 1) << "left by a process that could not remove it";
    const ToolRun next = vlmrender({path("people.vlm"), "--print", path("next.pdf"), "--copies", "1"});
    ASSERT_EQ(next.status, 0) << next.errors.toStdString();
    EXPECT_TRUE(partials().isEmpty());
    EXPECT_TRUE(leasesOf(pid).isEmpty());
    EXPECT_EQ(vlm::test::readBytes(pdf), earlier);
}

TEST_F(VlmRender, WithoutItsBlitLibraryNothingIsDrawnAndTheRunEndsWithStatusOne)
{
    // The tool copied alone into a folder: no libvlmimg.so beside it.
    const QString alone = path("alone");
    ASSERT_TRUE(QDir().mkpath(alone));
    const QString tool = alone + QStringLiteral("/vlmrender");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"), tool));
    const QStringList forms[] = {{path("card.vlm"), path("alone.png")},
                                 {path("card.vlm"), "--print", path("alone.pdf")}};
    for (const QStringList &arguments : forms) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess run;
        run.start(tool, arguments);
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(alone + QStringLiteral("/libvlmimg.so"))) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(arguments.last()));
    }
}
