// vlmsample card|label|layers|stack OUT.vlm
//
// Writes a small sample design as a document file, for looking at the
// program with documents open: "card" is a business card (3.5 x 2 inches)
// with a painted paper, a gradient band, a rectangle and an ellipse, its
// rulers in centimetres; "label" is a label (4 x 2 inches) with a frame and
// an EAN-13 barcode; "layers" is a business card with an object layer under
// a painted layer at 50 % opacity; "stack" is a label of 4000 x 4000 dots
// at 300 dpi with 100 object layers, each holding one rectangle of a dot
// (a design whose layers cost what their objects paint). A file that cannot be written ends with
// status 1, a wrong command line with status 2.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/modConversion.h"
#include "common/modColor.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/file/clsVLMFile.h"
#include "document/objects/objecttype.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vlmsample card|label|layers|stack OUT.vlm\n");
    return 2;
}

void add(clsLayer &layer, int32_t type, const vlm::DrawingObject &data)
{
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    layer.addObjectToLayer(1, object);
}

clsRectangle box(int32_t x, int32_t y, int32_t width, int32_t height, vlm::Color fill)
{
    clsRectangle rectangle;
    rectangle.reshapeObject(x, y, width, height);
    rectangle.getShapeProperties().setFillStyle(0);
    rectangle.getShapeProperties().setFillColor(fill);
    return rectangle;
}

// A painted paper under the shapes of a business card.
void card(clsDocument &document)
{
    clsPageSettings &settings = document.getPageSettings();
    settings.setDocumentType(DocumentType::BusinessCard);
    settings.setDocumentDimensions(0, 1050, 600, 300);
    settings.setRulerScaleMode(modConversion::Centimetres);

    clsCollLayers &layers = document.getDocumentLayers();
    auto paint = std::make_shared<clsLayer>();
    paint->setDrawMode(LayerDrawMode::Paint);
    QImage paper(1050, 600, QImage::Format_RGB32);
    paper.fill(qRgb(252, 246, 228));
    paint->setPaintPicture(paper);
    layers.addLayer(paint);

    auto shapes = std::make_shared<clsLayer>();
    layers.addLayer(shapes);
    clsGradient band;
    band.reshapeObject(0, 0, 1050, 150);
    band.setStartColor(vlm::rgb(20, 60, 160));
    band.setEndColor(vlm::rgb(140, 200, 250));
    add(*shapes, ObjectType::Gradient, band);
    add(*shapes, ObjectType::Rectangle, box(80, 230, 420, 60, vlm::rgb(40, 40, 40)));
    add(*shapes, ObjectType::Rectangle, box(80, 320, 300, 30, vlm::rgb(120, 120, 120)));
    clsEllipse mark;
    mark.reshapeObject(760, 250, 220, 220);
    mark.getShapeProperties().setFillStyle(0);
    mark.getShapeProperties().setFillColor(vlm::rgb(220, 60, 40));
    add(*shapes, ObjectType::Ellipse, mark);
}

// A framed label with a barcode.
void label(clsDocument &document)
{
    clsPageSettings &settings = document.getPageSettings();
    settings.setDocumentType(DocumentType::Label);
    settings.setDocumentDimensions(0, 1200, 600, 300);

    clsCollLayers &layers = document.getDocumentLayers();
    auto shapes = std::make_shared<clsLayer>();
    layers.addLayer(shapes);
    add(*shapes, ObjectType::Rectangle, box(30, 30, 1140, 540, vlm::rgb(255, 250, 205)));
    add(*shapes, ObjectType::Rectangle, box(60, 60, 500, 50, vlm::rgb(30, 110, 60)));
    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Ean13);
    barcode.setRawCode(QStringLiteral("400638133393"));
    barcode.reshapeObject(600, 180, 520, 330);
    add(*shapes, ObjectType::Barcode, barcode);
}

// Shapes on an object layer, a painted stroke and disc over them on a paint
// layer at half opacity.
void layered(clsDocument &document)
{
    clsPageSettings &settings = document.getPageSettings();
    settings.setDocumentType(DocumentType::BusinessCard);
    settings.setDocumentDimensions(0, 1050, 600, 300);

    clsCollLayers &layers = document.getDocumentLayers();
    auto shapes = std::make_shared<clsLayer>();
    layers.addLayer(shapes);
    add(*shapes, ObjectType::Rectangle, box(60, 60, 600, 200, vlm::rgb(30, 110, 60)));
    clsEllipse mark;
    mark.reshapeObject(700, 300, 260, 220);
    mark.getShapeProperties().setFillStyle(0);
    mark.getShapeProperties().setFillColor(vlm::rgb(20, 60, 160));
    add(*shapes, ObjectType::Ellipse, mark);

    auto paint = std::make_shared<clsLayer>();
    paint->setDrawMode(LayerDrawMode::Paint);
    paint->setLayerName(QStringLiteral("Painting"));
    paint->setOpacity(50);
    QImage painting(1050, 600, QImage::Format_RGB32);
    painting.fill(vlm::toQRgb(modColor::transparentKeyColor()));
    QPainter p(&painting);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(220, 40, 40), 40, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(100, 400, 800, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 180, 0));
    p.drawEllipse(QRect(250, 200, 260, 260));
    p.end();
    paint->setPaintPicture(painting);
    layers.addLayer(paint);
}

// A hundred object layers of one dot each on a large page.
void stack(clsDocument &document)
{
    constexpr int32_t Side = 4000;
    constexpr int32_t Layers = 100;
    clsPageSettings &settings = document.getPageSettings();
    settings.setDocumentType(DocumentType::Label);
    settings.setDocumentDimensions(0, Side, Side, 300);

    clsCollLayers &layers = document.getDocumentLayers();
    for (int32_t i = 0; i < Layers; ++i) {
        auto layer = std::make_shared<clsLayer>();
        layers.addLayer(layer);
        const int32_t at = 20 + i * (Side - 40) / Layers;
        clsRectangle dot = box(at, at, 1, 1, vlm::rgb(200, 30, 30));
        dot.getShapeProperties().getLineProperties().setLineColor(vlm::rgb(200, 30, 30));
        add(*layer, ObjectType::Rectangle, dot);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    const QStringList kinds = {QStringLiteral("card"), QStringLiteral("label"), QStringLiteral("layers"),
                               QStringLiteral("stack")};
    if (args.size() != 2 || !kinds.contains(args[0]))
        return usage();

    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();

    auto document = std::make_shared<clsDocument>();
    if (args[0] == QLatin1String("card"))
        card(*document);
    else if (args[0] == QLatin1String("label"))
        label(*document);
    else if (args[0] == QLatin1String("layers"))
        layered(*document);
    else
        stack(*document);

    // Its layers drawn, as a document window holds them when it saves, so
    // that the stored snapshot shows the design.
    clsCollLayers &layers = document->getDocumentLayers();
    for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
        layers.getLayerItem(i)->recreatePicture(document->getPageSettings());

    clsVLMFile container;
    container.setActiceDocument(document);
    const QByteArray text = container.writeObject();
    QFile out(args[1]);
    if (text.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "vlmsample: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
