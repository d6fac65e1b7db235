// The walkers over the layer stack that find and unlink the objects taking
// their content from a column of the data source.

#include "document/layers/clsCollLayers.h"
#include "tests/document/linkedobjects.h"
#include "tests/document/shapefixture.h"

#include <gtest/gtest.h>

using vlm::test::FakeBarcode;
using vlm::test::FakeDBField;
using vlm::test::FakeFields;
using vlm::test::TestBox;

namespace {

// Each test gets the DocumentObjects setup plus makers registered for the text, barcode and
// database-field types; the helpers below build objects of the last two from fake data and stack
// them under a rectangle.
class FieldWalkers : public vlm::test::DocumentObjects {
protected:
    void SetUp() override
    {
        DocumentObjects::SetUp();
        vlm::ObjectFactory::registerType(ObjectType::Text,
                                         [] { return std::make_shared<TestBox>(QStringLiteral("text")); });
        vlm::ObjectFactory::registerType(ObjectType::Barcode, [] { return std::make_shared<FakeBarcode>(); });
        vlm::ObjectFactory::registerType(ObjectType::DatabaseField,
                                         [] { return std::make_shared<FakeDBField>(); });
    }

    static std::shared_ptr<clsObject> field(const QString &column, const QString &name)
    {
        FakeDBField data;
        data.field = column;
        data.box.setBounds(10, 20, 30, 40);
        auto o = std::make_shared<clsObject>();
        o->setObjectData(ObjectType::DatabaseField, &data);
        o->setObjectName(name);
        return o;
    }
    // A barcode naming the column; only with linked set does it count as taking its content from
    // that column, as the cases below show.
    static std::shared_ptr<clsObject> barcode(const QString &column, bool linked)
    {
        FakeBarcode data;
        data.field = column;
        data.linked = linked;
        auto o = std::make_shared<clsObject>();
        o->setObjectData(ObjectType::Barcode, &data);
        o->setObjectName(QStringLiteral("barcode 1"));
        return o;
    }
    static const FakeBarcode &barcodeOf(const clsObject &o)
    {
        // A reference dynamic_cast throws std::bad_cast if the object's data is not a FakeBarcode,
        // so a wrong object fails the test instead of being read as one.
        return dynamic_cast<FakeBarcode &>(*o.getObjectData());
    }

    // Two layers: a rectangle on top; below it the objects given, the first at position 1.
    static void fill(clsCollLayers &layers, std::initializer_list<std::shared_ptr<clsObject>> objects)
    {
        // The lower layer is added first: each addLayer puts the new layer at position 1, so the
        // rectangle's layer ends at 1 and this one at 2.
        clsCollLayers::Layer below = std::make_shared<clsLayer>();
        layers.addLayer(below);
        // Walked backwards because each added object lands at position 1: for {a, b}, b goes in
        // first, then a pushes it to 2.
        for (auto it = std::rbegin(objects); it != std::rend(objects); ++it) {
            std::shared_ptr<clsObject> object = *it;
            below->getObjects()->addObject(object);
        }
        clsCollLayers::Layer top = std::make_shared<clsLayer>();
        layers.addLayer(top);
        // An unlinked object on another layer, which every walk must leave alone.
        std::shared_ptr<clsObject> plain = rectangle(0, 0, 5, 5);
        top->getObjects()->addObject(plain);
    }
};

TEST_F(FieldWalkers, FindLinkedObjectsByTheirColumnExactly)
{
    struct Case {
        const char *name;
        std::shared_ptr<clsObject> object;
        bool anyPresent;
        bool cityPresent;
    };
    const Case cases[] = {
        {"merge field", field("City", "database field 1"), true, true},
        {"merge field of another case", field("CITY", "database field 1"), true, false},
        {"bound barcode", barcode("City", true), true, true},
        {"barcode naming the column with its flag off", barcode("City", false), false, false},
        {"plain rectangle", rectangle(1, 1, 2, 2), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stack per case, with an unlinked rectangle at position 1, so a walk must look
        // past the first object to find the one tried.
        clsCollLayers layers;
        fill(layers, {rectangle(3, 3, 4, 4), c.object});
        EXPECT_EQ(layers.areDBFieldsPresent(), c.anyPresent);
        // The column name matches exactly here: "CITY" counts as some field being present but not
        // as City.
        EXPECT_EQ(layers.isDBFieldPresent("City"), c.cityPresent);
    }
    // A stack with no layers at all answers false to both.
    clsCollLayers none;
    EXPECT_FALSE(none.areDBFieldsPresent());
    EXPECT_FALSE(none.isDBFieldPresent("City"));
}

// A merge object without its column would print its token as if it were
// data: it goes; a barcode of the column is unbound and stays.
TEST_F(FieldWalkers, MissingColumnsRemoveTheirObjectsAndKeepTheRest)
{
    clsCollLayers layers;
    auto missing = field("Fax", "database field 1");
    auto kept = field("name", "database field 2");
    auto boundToMissing = barcode("Fax", true);
    auto boundToKept = barcode("NAME", true);
    fill(layers, {missing, kept, boundToMissing, boundToKept});
    // Lists the lower layer's objects by position, 1 to the count, so their order is compared as
    // well.
    const auto objectsBelow = [&] {
        QList<std::shared_ptr<clsObject>> objects;
        const auto &below = *layers.getLayerItem(2)->getObjects();
        for (int32_t o = 1; o <= below.getNumberOfObjects(); ++o)
            objects.append(below.getObjectItem(o));
        return objects;
    };

    layers.removeNonExistentFields(nullptr); // no data source: nothing changes
    EXPECT_EQ(objectsBelow(), (QList{missing, kept, boundToMissing, boundToKept}));

    // Columns match here regardless of case: "name" and "NAME" survive against "Name", unlike with
    // isDBFieldPresent; Fax is absent, so its merge field goes while its barcode stays, unbound
    // and with its column cleared.
    const FakeFields table(QStringList{"Name", "City"});
    layers.removeNonExistentFields(&table);
    EXPECT_EQ(objectsBelow(), (QList{kept, boundToMissing, boundToKept}));
    EXPECT_EQ(kept->getObjectType(), ObjectType::DatabaseField);
    EXPECT_FALSE(barcodeOf(*boundToMissing).linked);
    EXPECT_TRUE(barcodeOf(*boundToMissing).field.isEmpty());
    EXPECT_TRUE(barcodeOf(*boundToKept).linked);
    EXPECT_EQ(layers.getLayerItem(1)->getObjects()->getNumberOfObjects(), 1); // the rectangle on top

    // With an empty column list every merge field goes and every barcode is unbound, leaving
    // nothing linked.
    const FakeFields noTable(QStringList{});
    layers.removeNonExistentFields(&noTable);
    EXPECT_EQ(objectsBelow(), (QList{boundToMissing, boundToKept}));
    EXPECT_FALSE(barcodeOf(*boundToKept).linked);
    EXPECT_FALSE(layers.areDBFieldsPresent());
}

TEST_F(FieldWalkers, RemovingAllUnbindsEveryBarcode)
{
    clsCollLayers layers;
    auto merge = field("Name", "database field 3");
    auto unbound = barcode("Code", false);
    fill(layers, {unbound, merge});
    // Removes the merge field and clears the column even of a barcode that was already unbound;
    // the top rectangle stays.
    layers.removeAllDBFields();
    const auto &below = *layers.getLayerItem(2)->getObjects();
    ASSERT_EQ(below.getNumberOfObjects(), 1);
    EXPECT_EQ(below.getObjectItem(1), unbound);
    EXPECT_TRUE(barcodeOf(*unbound).field.isEmpty());
    EXPECT_EQ(layers.getLayerItem(1)->getObjects()->getObjectItem(1)->getObjectType(), ObjectType::Rectangle);
    EXPECT_FALSE(layers.areDBFieldsPresent());
}

} // namespace
