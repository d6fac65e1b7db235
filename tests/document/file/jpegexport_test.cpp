// A design written as a JPEG picture: the full-size render of the document
// saved as a bitmap, loaded into a DIB section and written through the JPEG
// adapter, opens again with the design's size and colours.

#include "common/clsDIBSection.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsRectangle.h"
#include "platform/bmpcodec.h"
#include "platform/picturebox.h"
#include "tests/document/shapefixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class JpegExport : public vlm::test::DocumentObjects {};

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

} // namespace

TEST_F(JpegExport, ADesignWrittenAsJpegOpensWithItsSizeAndColours)
{
    modColor::initializeTransparentColors();
    clsDocument document;
    clsPageSettings settings;
    settings.setDocumentDimensions(0, 600, 400, 300);
    document.assignPageSettings(&settings);

    auto red = rectangle(0, 0, 300, 400);
    auto &fill = shapeOf(*red).getShapeProperties();
    fill.setFillStyle(0);
    fill.setFillColor(vlm::rgb(220, 20, 20));
    fill.getLineProperties().setLineColor(vlm::rgb(220, 20, 20));
    auto layer = std::make_shared<clsLayer>();
    ASSERT_TRUE(document.getDocumentLayers().addLayer(layer));
    ASSERT_TRUE(layer->addObjectToLayer(1, red));

    // The window has shown the design once, which renders every layer.
    vlm::PictureBox canvas;
    ASSERT_TRUE(document.generateCanvasPicture(canvas, false, false, RenderFlag::AllLayers));
    vlm::PictureBox full;
    ASSERT_TRUE(document.generateFullSizeDocumentPicture(full));
    ASSERT_EQ(full.image().size(), QSize(600, 400));

    QTemporaryDir dir;
    const QString bitmap = dir.filePath("design.bmp"), jpeg = dir.filePath("design.jpg");
    QFile file(bitmap);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vlm::encodeBmp(full.image()));
    file.close();

    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(bitmap));
    ASSERT_TRUE(saveDIBSectionAsJPEG(dib, jpeg, 150));

    QImage opened(jpeg, "JPG");
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened.size(), QSize(600, 400));
    EXPECT_LT(distance(opened.pixel(150, 200), qRgb(220, 20, 20)), 30);   // the red half
    EXPECT_LT(distance(opened.pixel(450, 200), qRgb(255, 255, 255)), 30); // white paper
}
