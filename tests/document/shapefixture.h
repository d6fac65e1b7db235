/*
 * Gives tests a fixture that registers the document model's object creators before each test, and
 * puts the earlier creators back afterwards through its FakeServices member. Helpers build
 * clsObject instances holding a line, rectangle or ellipse of given geometry and cast their data
 * back to the shape type. A PrintTo overload lets failing checks show bounding boxes as x, y,
 * width and height.
 */
#pragma once
// The document model's own object classes registered while a test runs,
// and small makers of envelopes that hold them.

#include "document/geometry/clsBoundingBox.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace vlm::test {

class DocumentObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current creators are recorded before registerDocumentObjects adds this model's own,
        // so the earlier set is what comes back.
        registrations.keep(services::objectCreators);
        registerDocumentObjects();
    }

    static std::shared_ptr<clsObject> line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        // A default clsObject is edited through lineOf. Its reference dynamic_cast throws
        // std::bad_cast unless the object's data is a clsLine.
        auto o = std::make_shared<clsObject>();
        auto &data = lineOf(*o);
        data.setX1(x1), data.setY1(y1), data.setX2(x2), data.setY2(y2);
        return o;
    }
    static std::shared_ptr<clsObject> rectangle(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        return box<clsRectangle>(ObjectType::Rectangle, x, y, w, h);
    }
    static std::shared_ptr<clsObject> ellipse(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        return box<clsEllipse>(ObjectType::Ellipse, x, y, w, h);
    }
    template <class Shape>
    static std::shared_ptr<clsObject> box(int32_t type, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        Shape data;
        // data is a local that ends at return, so the object gets only what setObjectData takes
        // from it during this call.
        data.reshapeObject(x, y, w, h);
        auto o = std::make_shared<clsObject>();
        o->setObjectData(type, &data);
        return o;
    }

    static clsLine &lineOf(const clsObject &o) { return dynamic_cast<clsLine &>(*o.getObjectData()); }
    // Rectangles and ellipses both cast to BoxShape. Any other data makes the reference cast throw
    // std::bad_cast.
    static BoxShape &shapeOf(const clsObject &o) { return dynamic_cast<BoxShape &>(*o.getObjectData()); }

    // Puts the creators back as they were before the test.
    FakeServices registrations;
};

} // namespace vlm::test

// Boxes as failing checks show them.
inline void PrintTo(const clsBoundingBox &box, std::ostream *os)
{
    *os << "(x " << box.getX() << ", y " << box.getY() << ", w " << box.getWidth() << ", h "
        << box.getHeight() << ")";
}
