// Printing 1,000 business cards to a PDF file through the sheet composition
// engine, ten to a Letter sheet (100 pages), beside QPainter drawing the
// same 100 pages of plain shapes straight to a QPdfWriter in the same run.
//
// The card is 3.5 x 2 inches at 300 dpi (1050 x 600 dots) with a bordered
// background, two ellipses, a filled band, two rules and three lines of
// text in 10-point DejaVu Sans, the name bold and blue. "plain" prints the
// design as it stands: rendered once, pasted into every cell. "numbered"
// adds a serialized EAN-13 barcode: every card is a fresh copy of the
// layers rendered for its own number. "QPdfWriter" draws the shapes and the
// text of each card as vectors. Figures are cards a second.

#include "barcode/barcodeobjects.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/clsText.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objecttype.h"
#include "platform/heaptuning.h"
#include "platform/richedit.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "platform/vlmimg.h"
#include "printing/pdfprint.h"
#include "printsetup/modPrinterDriver.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

constexpr int Cards = 1000;
constexpr int CardsPerSheet = 10;

struct BoxShapeSpec {
    bool ellipse;
    QRect box;
    vlm::Color fill;
    int fillStyle; // 0 solid, 1 transparent
    vlm::Color pen;
    int penWidth;
};

// The shapes of the card, back to front.
const BoxShapeSpec Boxes[] = {
    {false, QRect(10, 10, 1030, 580), vlm::rgb(250, 248, 240), 0, vlm::rgb(40, 40, 90), 4},
    {false, QRect(10, 440, 1030, 120), vlm::rgb(40, 90, 160), 0, vlm::rgb(40, 90, 160), 1},
    {true, QRect(60, 60, 260, 260), vlm::rgb(200, 60, 50), 0, vlm::rgb(120, 20, 20), 3},
    {true, QRect(220, 140, 180, 180), vlm::rgb(240, 190, 40), 1, vlm::rgb(30, 30, 30), 2},
};
const QLine Rules[] = {QLine(460, 120, 1000, 120), QLine(460, 180, 860, 180)};
const QString CardText = QStringLiteral("Jordan Example\r\nSenior Designer\r\n+1 555 0100");
const QRect TextBox(460, 200, 560, 200);
const QString TextFont = QStringLiteral("DejaVu Sans");
constexpr int TextPoints = 10;
constexpr int NameLength = 14;
const vlm::Color NameColor = vlm::rgb(20, 40, 160);

clsCollObj::Object envelopeOf(int32_t type, const vlm::DrawingObject &object)
{
    auto envelope = std::make_shared<clsObject>();
    envelope->setObjectData(type, &object);
    return envelope;
}

// A business card on a 2 x 5 sheet with the shapes above on one layer, and
// a serialized barcode when numbered.
std::unique_ptr<clsDocument> businessCard(bool numbered)
{
    auto document = std::make_unique<clsDocument>();
    clsPageSettings page;
    page.setPaperSizeNumber(1, true);
    page.setPageLayout(PageLayout::Custom);
    page.setDocumentDimensions(0, 1050, 600, 300);
    page.setNumOfRows(5);
    page.setNumOfCols(2);
    page.setLeftMargin(0.75);
    page.setTopMargin(0.5);
    page.setCropMarks(CropMarks::PageMarks);
    document->assignPageSettings(&page);

    auto layer = std::make_shared<clsLayer>();
    document->getDocumentLayers().addLayer(layer);
    // Each object goes in front of those before it.
    for (const BoxShapeSpec &spec : Boxes) {
        clsShapeProperties properties;
        properties.setFillColor(modColor::getNonTransparentColor(spec.fill));
        properties.setFillStyle(spec.fillStyle);
        properties.getLineProperties().setLineColor(modColor::getNonTransparentColor(spec.pen));
        properties.getLineProperties().setLineWidth(spec.penWidth);
        clsCollObj::Object envelope;
        if (spec.ellipse) {
            clsEllipse ellipse;
            ellipse.reshapeObject(spec.box.x(), spec.box.y(), spec.box.width(), spec.box.height());
            ellipse.setShapeProperties(&properties);
            envelope = envelopeOf(ObjectType::Ellipse, ellipse);
        } else {
            clsRectangle rectangle;
            rectangle.reshapeObject(spec.box.x(), spec.box.y(), spec.box.width(), spec.box.height());
            rectangle.setShapeProperties(&properties);
            envelope = envelopeOf(ObjectType::Rectangle, rectangle);
        }
        layer->addObjectToLayer(1, envelope);
    }
    for (const QLine &rule : Rules) {
        clsLine line;
        line.reshapeObject(rule.x1(), rule.y1(), rule.dx(), rule.dy());
        line.getLineProperties().setLineWidth(3);
        clsCollObj::Object envelope = envelopeOf(ObjectType::Line, line);
        layer->addObjectToLayer(1, envelope);
    }
    {
        vlm::RichEdit editor;
        editor.setDefaultFont(TextFont, TextPoints);
        editor.setText(CardText);
        editor.setSelStart(0);
        editor.setSelLength(NameLength);
        editor.setSelBold(true);
        editor.setSelColor(NameColor);
        clsText text;
        text.setTextRTF(editor.textRTF());
        text.setLeft(TextBox.x());
        text.setTop(TextBox.y());
        text.recreatePicture(document->getPageSettings(), false, 0, nullptr);
        clsCollObj::Object envelope = envelopeOf(ObjectType::Text, text);
        layer->addObjectToLayer(1, envelope);
    }
    if (numbered) {
        clsBarcode barcode;
        barcode.setCodeType(BarcodeType::Ean13);
        barcode.setFontSize(8);
        barcode.reshapeObject(700, 420, 315, 150);
        barcode.setSerialized(true);
        clsSerializedData serial;
        serial.setPrefix("400638");
        serial.setFixedLength(6);
        barcode.setSerialDataProperties(serial);
        clsCollObj::Object envelope = envelopeOf(ObjectType::Barcode, barcode);
        layer->addObjectToLayer(1, envelope);
    }
    return document;
}

void printCards(benchmark::State &state, bool numbered)
{
    const std::unique_ptr<clsDocument> document = businessCard(numbered);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cards.pdf"));
    const vlm::CardKind expected = numbered ? vlm::CardKind::Numbered : vlm::CardKind::Plain;
    for (auto _ : state) {
        const vlm::PdfPrintResult result = vlm::printDocumentToPdf(*document, pdf, {Cards, std::nullopt});
        if (!result.printed || result.kind != expected || result.cards != Cards
            || result.pages != Cards / CardsPerSheet)
            throw std::runtime_error("the cards did not print");
    }
    state.counters["cards_per_second"] =
        benchmark::Counter(double(Cards) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pdf_kib"] = double(QFileInfo(pdf).size()) / 1024.0;
}

void PrintPlainCards(benchmark::State &state)
{
    printCards(state, false);
}

void PrintNumberedCards(benchmark::State &state)
{
    printCards(state, true);
}

QFont nameFont(bool bold)
{
    QFont font(TextFont, TextPoints);
    font.setBold(bold);
    return font;
}

// The same shapes and text of every card drawn as vectors, at their places on the
// 100 pages, straight to a QPdfWriter.
void QPdfWriterShapes(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("shapes.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter painter(&writer);
        for (int card = 0; card < Cards; ++card) {
            if (card > 0 && card % CardsPerSheet == 0)
                writer.newPage();
            const int cell = card % CardsPerSheet;
            painter.save();
            painter.translate(225 + (cell % 2) * 1050, 150 + (cell / 2) * 600);
            for (const BoxShapeSpec &spec : Boxes) {
                painter.setPen(QPen(vlm::toQColor(spec.pen), spec.penWidth));
                painter.setBrush(spec.fillStyle == 0 ? QBrush(vlm::toQColor(spec.fill))
                                                     : QBrush(Qt::NoBrush));
                if (spec.ellipse)
                    painter.drawEllipse(spec.box);
                else
                    painter.drawRect(spec.box);
            }
            painter.setPen(QPen(Qt::black, 3));
            for (const QLine &rule : Rules)
                painter.drawLine(rule);
            const QStringList lines = CardText.split(QStringLiteral("\r\n"));
            painter.setFont(nameFont(false));
            const int lineHeight = painter.fontMetrics().lineSpacing();
            for (int i = 0; i < lines.size(); ++i) {
                painter.setFont(nameFont(i == 0));
                painter.setPen(i == 0 ? vlm::toQColor(NameColor) : QColor(Qt::black));
                painter.drawText(TextBox.x(), TextBox.y() + (i + 1) * lineHeight, lines[i]);
            }
            painter.restore();
        }
        painter.end();
    }
    state.counters["cards_per_second"] =
        benchmark::Counter(double(Cards) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pdf_kib"] = double(QFileInfo(pdf).size()) / 1024.0;
}

BENCHMARK(PrintPlainCards)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PrintNumberedCards)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(QPdfWriterShapes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    vlm::keepPictureBlocksInTheHeap();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerDocumentObjects();
    vlm::registerBarcodeObjects();
    // The paper of a printer with borders of a quarter inch, whatever this
    // machine has installed.
    vlm::ScriptedPrinters printers;
    printers.addPrinter({{"Bench", "Laser", "lp0"}, {{1, "Letter", {8.5, 11, 0.25, 0.25, 0.25, 0.25}}}, 1});
    printers.setDefaultPrinter("Bench");
    vlm::services::printerSystem.install(&printers);
    // The blits beside the benchmark.
    const QString library = vlm::ImageLibrary::libraryPath();
    if (!vlm::ImageLibrary::load(library)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(library));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vlm::services::printerSystem.install(nullptr);
    return 0;
}
