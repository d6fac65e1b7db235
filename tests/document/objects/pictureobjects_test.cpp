// What the gradient and the image share: their box geometry, handles and
// ghost, and their records inside an envelope.

#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "tests/document/fakeselectors.h"
#include "tests/document/picturefixture.h"
#include "tests/support/fakeservices.h"

#include "document/selection/clsControlPoints.h"
#include "document/drawing/ghostoverlay.h"

#include <functional>

namespace {

// Pairs a trace name with a factory, so each check runs once for every picture class through the
// shared PictureObject interface.
struct Kind {
    const char *name;
    std::function<std::shared_ptr<vlm::PictureObject>()> make;
};

const Kind kinds[] = {
    {"gradient", [] { return std::make_shared<clsGradient>(); }},
    {"image", [] { return std::make_shared<clsImage>(); }},
};

// Besides the base fixture's setup, the document objects are registered, with the creator table
// first handed to registrations.
class PictureObjects : public vlm::test::KeyColourTest {
protected:
    void SetUp() override
    {
        KeyColourTest::SetUp();
        registrations.keep(vlm::services::objectCreators);
        vlm::registerDocumentObjects();
    }

    vlm::test::FakeServices registrations;
};

} // namespace

// A box of (10, 20, 30, 40) covers x 10 to 39 and y 20 to 59, because the right and bottom edges
// are x + width - 1 and y + height - 1; that is why (39, 59) hits while x 40 or y 60 miss.
TEST_F(PictureObjects, GeometryHandlesAndGhostFollowTheBox)
{
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        const std::shared_ptr<vlm::PictureObject> object = k.make();
        object->reshapeObject(10, 20, 30, 40);
        EXPECT_EQ(object->getBoundingBox(), clsBoundingBox(10, 20, 30, 40));
        EXPECT_EQ(object->getUpdateArea(), clsBoundingBox(10, 20, 30, 40));
        // getBoundingBox hands back a copy, so changing it leaves the object at x 10.
        object->getBoundingBox().setX(99);
        EXPECT_EQ(object->getLeft(), 10);

        struct Hit {
            int x, y;
            bool on;
        };
        for (const Hit h : {Hit{10, 20, true}, Hit{39, 59, true}, Hit{9, 30, false}, Hit{40, 30, false},
                            Hit{20, 60, false}})
            EXPECT_EQ(object->isPointOnObject(h.x, h.y), h.on) << h.x << ", " << h.y;

        // Points are numbered from 1; point 1 lies on the left edge and point 3 on the
        // bottom-right corner.
        const clsControlPoints corners = object->getControlPoints();
        ASSERT_EQ(corners.getNumberOfPoints(), 4);
        EXPECT_EQ(corners.getPoint(1)->getX(), 10);
        EXPECT_EQ(corners.getPoint(3)->getX(), 39);
        EXPECT_EQ(corners.getPoint(3)->getY(), 59);

        vlm::test::FakeSelectorHost host;
        // Loading makes eight handles on the host, and unloading below removes every one of them.
        EXPECT_TRUE(object->loadSelectors(host, vlm::White, vlm::Black, true));
        EXPECT_EQ(host.live(), 8);
        EXPECT_TRUE(object->showSelectors(true, vlm::Zoom{}));
        // Handle 5 sits on the bottom-right corner, centred (5 x 5 handles).
        EXPECT_EQ(host.made[4]->pos, QPoint(39 - 2, 59 - 2));
        EXPECT_TRUE(object->unloadSelectors());
        EXPECT_EQ(host.live(), 0);

        vlm::GhostOverlay overlay;
        // The right edge 10 on, then x, y, width and height doubled.
        object->showGhostImage(overlay, 0, 0, 10, 0, vlm::Zoom{ScaleMethod::Enlarge, 2});
        // Worked: the box widens to 40, then doubles to x 20, y 40, width 80, height 80, whose
        // inclusive far corner is (20 + 80 - 1, 40 + 80 - 1) = (99, 119).
        ASSERT_EQ(overlay.outlines().size(), 1u);
        EXPECT_EQ(overlay.outlines()[0].shape, vlm::GhostOverlay::Shape::Rectangle);
        EXPECT_EQ(overlay.outlines()[0].points, QPolygon({QPoint(20, 40), QPoint(99, 119)}));
    }
}

// A clsObject record is the type tag followed by the wrapped object's own record; reading it back
// must give the same type, identifier and bytes.
TEST_F(PictureObjects, EnvelopeRecordsReadBackAsTheSameObject)
{
    clsGradient gradient;
    gradient.reshapeObject(3, 4, 50, 60);
    gradient.setStartColor(vlm::rgb(10, 20, 30));
    gradient.setGradientType(1);
    clsImage image;
    QImage original(3, 2, QImage::Format_RGB32);
    original.fill(qRgb(40, 50, 60));
    image.setOriginalImage(original);
    image.reshapeObject(-5, 6, 70, 80);
    image.setSourceEditable(false);

    struct Case {
        const char *name;
        int32_t type;
        const vlm::DrawingObject *object;
    };
    for (const Case &c :
         {Case{"gradient", ObjectType::Gradient, &gradient}, Case{"image", ObjectType::Image, &image}}) {
        SCOPED_TRACE(c.name);
        clsObject written;
        written.setObjectData(c.type, c.object);
        const QByteArray record = written.writeObject();
        EXPECT_EQ(record,
                  "<#OBTYP#>" + QByteArray::number(c.type) + "<##OBTYP##>\r\n" + c.object->writeObject());

        clsObject read;
        // The record is read with a leading \r\n, as every record read in these tests is.
        read.readObject("\r\n" + record);
        EXPECT_EQ(read.getObjectType(), c.type);
        EXPECT_EQ(read.getObjectIdentifier(), c.object->getObjectIdentifier());
        EXPECT_EQ(read.writeObject(), record);
    }
    // The older layout names a gradient "grad".
    clsObject old;
    // Here the type comes as a name in an OBJTYPE field instead of a number in OBTYP, with the
    // gradient body still following; the width of 50 shows the body was read.
    old.readObject("\r\n<#OBJTYPE#>grad<##OBJTYPE##>\r\n" + gradient.writeObject());
    EXPECT_EQ(old.getObjectType(), ObjectType::Gradient);
    EXPECT_EQ(old.getBoundingBox()->getWidth(), 50);
}
