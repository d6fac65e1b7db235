#pragma once
// What the document-file tests share: a scripted printer, the user's
// number format, a 24-bit screen, the document model's own object classes,
// a document with one layer of every kind, and small makers of file texts.

#include "document/geometry/clsBoundingBox.h"
#include "document/clsDocument.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsText.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/file/clsVLMFile.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/display.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace filetest {

inline const QByteArray CRLF = QByteArrayLiteral("\r\n");

// One block as the container frames it.
inline QByteArray block(const QByteArray &name, const QByteArray &data)
{
    return "<BLOCK ID=" + name + " SIZE=" + QByteArray::number(data.size()) + ">" + CRLF + data + CRLF
           + "</BLOCK>" + CRLF;
}

// A whole file around the given header fields and blocks.
inline QByteArray file(const QByteArray &bpp, const QByteArray &blocks)
{
    return "<VLM>" + CRLF + "<HEAD>" + CRLF + "<PRODUCT>Vellumo</PRODUCT>" + CRLF + "<BPP>" + bpp + "</BPP>"
           + CRLF + "</HEAD>" + CRLF + CRLF + "<BLOCKS>" + CRLF + blocks + "</BLOCKS>" + CRLF + CRLF
           + "</VLM>" + CRLF;
}

// A picture of stripes in every colour channel, none of them the key colour.
inline QImage stripes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x + y) * 3) | 0x80));
    return picture;
}

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        printers.addPrinter({{"Office", "Laser", "lp0"}, {{1, "Letter", {8.5, 11, 0, 0, 0, 0}}}, 1});
        printers.setDefaultPrinter("Office");
        fakes.install(vlm::services::printerSystem, &printers);
        vlm::Display::setBitsPerPixel(24);
        fakes.keep(vlm::services::objectCreators);
        vlm::registerDocumentObjects();
    }
    void TearDown() override
    {
        vlm::Display::setBitsPerPixel(savedDepth);
        QLocale::setDefault(savedLocale);
    }

    static std::shared_ptr<clsObject> envelope(int32_t type, const vlm::DrawingObject &data, const char *name)
    {
        auto o = std::make_shared<clsObject>();
        o->setObjectData(type, &data);
        o->setObjectName(QString::fromLatin1(name));
        return o;
    }

    // From the top: an object layer with one object of every class of the
    // document model (line, rectangle, ellipse, gradient, image, text); a paint
    // layer with a picture; a hidden, half-transparent empty layer.
    static std::shared_ptr<clsDocument> documentWithEveryLayer()
    {
        auto document = std::make_shared<clsDocument>();
        clsCollLayers &layers = document->getDocumentLayers();

        auto empty = std::make_shared<clsLayer>();
        empty->setVisible(false);
        empty->setOpacity(40);
        layers.addLayer(empty);

        auto paint = std::make_shared<clsLayer>();
        paint->setDrawMode(LayerDrawMode::Paint);
        paint->setPaintPicture(stripes(1050, 600));
        layers.addLayer(paint);

        auto shapes = std::make_shared<clsLayer>();
        layers.addLayer(shapes);
        clsLine line;
        line.setX1(10), line.setY1(20), line.setX2(500), line.setY2(300);
        clsRectangle rectangle;
        rectangle.reshapeObject(100, 100, 200, 120);
        rectangle.getShapeProperties().setFillColor(vlm::rgb(200, 30, 30));
        clsEllipse ellipse;
        ellipse.reshapeObject(600, 50, 300, 400);
        clsGradient gradient;
        gradient.reshapeObject(700, 450, 250, 100);
        gradient.setGradientType(1);
        gradient.setStartColor(vlm::rgb(10, 200, 90));
        gradient.setEndColor(vlm::rgb(250, 250, 20));
        clsImage image;
        image.setOriginalImage(stripes(40, 30));
        image.reshapeObject(50, 400, 160, 120);
        clsText text;
        text.reshapeObject(300, 350, 200, 60);
        text.setTextRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Card <Name>\\par}");
        text.setAngle(30);
        std::shared_ptr<clsObject> objects[] = {
            envelope(ObjectType::Line, line, "line 1"),
            envelope(ObjectType::Rectangle, rectangle, "rectangle 1"),
            envelope(ObjectType::Ellipse, ellipse, "ellipse 1"),
            envelope(ObjectType::Gradient, gradient, "gradient 1"),
            envelope(ObjectType::Image, image, "image 1"),
            envelope(ObjectType::Text, text, "text 1"),
        };
        for (int32_t i = 0; i < 6; ++i) {
            objects[i]->recreatePicture(document->getPageSettings(), false, 0, nullptr);
            shapes->addObjectToLayer(i + 1, objects[i]);
        }

        document->getPrintContext().setVolumeOption(3);
        document->getPrintContext().setReplicas(7);
        return document;
    }

    // Every layer rendered, as a document window does after opening.
    static void renderLayers(clsDocument &document)
    {
        clsCollLayers &layers = document.getDocumentLayers();
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
            layers.getLayerItem(i)->recreatePicture(document.getPageSettings());
    }

    static QByteArray write(const std::shared_ptr<clsDocument> &document)
    {
        clsVLMFile container;
        container.setActiceDocument(document);
        return container.writeObject();
    }

    vlm::ScriptedPrinters printers;
    vlm::test::FakeServices fakes;
    QLocale savedLocale;
    int savedDepth = vlm::Display::bitsPerPixel();
};

} // namespace filetest
