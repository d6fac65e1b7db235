// The layer stack's walkers over merge objects: which questions they answer
// about database fields, database pictures, bound and numbered barcodes,
// and how they turn merge objects back into plain ones in place.

#include "barcode/clsBarcode.h"
#include "barcode/programobjects.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "document/fieldpresence.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "tests/support/fakeservices.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Answers which columns a data source has, by a case-insensitive lookup in a fixed list of names.
class Columns final : public vlm::FieldPresence {
public:
    explicit Columns(QStringList names)
        : names_(std::move(names))
    {
    }
    bool isFieldPresent(const QString &name) const override
    {
        // Matching ignores case here, so the column "NAME" counts as present for a field named
        // "name".
        return names_.contains(name, Qt::CaseInsensitive);
    }

private:
    QStringList names_;
};

class LayerWalkers : public ::testing::Test {
protected:
    // Each test starts with the program's object kinds registered, after the object-creator
    // service is handed to the fakes' keep.
    void SetUp() override
    {
        fakes.keep(vlm::services::objectCreators);
        vlm::registerProgramObjects();
    }

    // A new layer at the bottom of the stack.
    clsCollObj &addLayer()
    {
        // Adding at one past the current count appends, so the first layer added stays at the top
        // and later ones go below it.
        auto layer = std::make_shared<clsLayer>();
        EXPECT_TRUE(layers.addLayerAtPosition(layers.getNumberOfLayers() + 1, layer));
        // The reference points into the layer, which the stack keeps through its shared pointer
        // after this returns.
        return *layer->getObjects();
    }

    static std::shared_ptr<clsObject> add(clsCollObj &objects, int32_t type, const vlm::DrawingObject &object,
                                          const QString &name)
    {
        // The drawing object is set on a new clsObject envelope together with its type code and
        // name. Tests then check the envelope's type and data to see what a conversion did.
        auto envelope = std::make_shared<clsObject>();
        envelope->setObjectData(type, &object);
        envelope->setObjectName(name);
        EXPECT_TRUE(objects.addObject(envelope));
        return envelope;
    }

    static std::shared_ptr<clsObject> addField(clsCollObj &objects, const QString &column,
                                               const QString &name)
    {
        clsDBField field;
        field.setFieldName(column);
        // The text "<column>" is what a converted field must keep as its plain text.
        field.getTextProperties().setTextRTF("<" + column.toLatin1() + ">");
        return add(objects, ObjectType::DatabaseField, field, name);
    }

    static std::shared_ptr<clsObject> addPicture(clsCollObj &objects, const QString &column,
                                                 const QString &name)
    {
        clsDBPicture picture;
        picture.setFieldName(column);
        return add(objects, ObjectType::DatabasePicture, picture, name);
    }

    // bound sets the database association and serialized sets generator numbering. The raw code
    // "12345" lets a test confirm that unbinding keeps the code.
    static std::shared_ptr<clsObject> addBarcode(clsCollObj &objects, const QString &column, bool bound,
                                                 bool serialized, const QString &name)
    {
        clsBarcode barcode;
        barcode.setRawCode("12345");
        barcode.setFieldName(column);
        barcode.setDatabaseAssociated(bound);
        barcode.setSerialized(serialized);
        return add(objects, ObjectType::Barcode, barcode, name);
    }

    static std::shared_ptr<clsBarcode> barcodeOf(const clsObject &object)
    {
        // Gives null when the envelope no longer holds a barcode.
        return std::dynamic_pointer_cast<clsBarcode>(object.getObjectData());
    }

    vlm::test::FakeServices fakes;
    clsCollLayers layers;
};

TEST_F(LayerWalkers, AStackWithoutLayersAnswersFalseAndConvertsNothing)
{
    // With no layers every question answers false, and every conversion, even with an empty column
    // list, leaves the stack empty.
    const Columns none({});
    EXPECT_FALSE(layers.areDBFieldsPresent());
    EXPECT_FALSE(layers.isDBFieldPresent("Name"));
    EXPECT_FALSE(layers.doesAutoNumberFieldExist());
    layers.convertNonExistentFields(&none);
    layers.convertAllDBFields(&none);
    layers.convertAllDBFieldsToTextObjects();
    layers.delinkAllDBPictureObjects();
    EXPECT_EQ(layers.getNumberOfLayers(), 0);
}

TEST_F(LayerWalkers, TheQuestionsFindMergeObjectsOnAnyLayer)
{
    // Objects go on different layers, so a match can only come from walking the whole stack.
    clsCollObj &top = addLayer();
    clsCollObj &bottom = addLayer();
    clsText plain;
    add(top, ObjectType::Text, plain, "text 1");
    EXPECT_FALSE(layers.areDBFieldsPresent());

    // A barcode that names a column but is not bound to it is no merge object.
    addBarcode(bottom, "City", false, false, "barcode 1");
    EXPECT_FALSE(layers.areDBFieldsPresent());
    EXPECT_FALSE(layers.isDBFieldPresent("City"));
    EXPECT_FALSE(layers.doesAutoNumberFieldExist());

    addBarcode(bottom, "City", true, false, "barcode 2");
    EXPECT_TRUE(layers.areDBFieldsPresent());
    EXPECT_TRUE(layers.isDBFieldPresent("City"));
    EXPECT_FALSE(layers.isDBFieldPresent("city")); // column names count their case
    EXPECT_FALSE(layers.doesAutoNumberFieldExist());

    addPicture(top, "Photo", "database picture 1");
    EXPECT_TRUE(layers.isDBFieldPresent("Photo"));
    addField(bottom, "Name", "database field 1");
    EXPECT_TRUE(layers.isDBFieldPresent("Name"));
    EXPECT_FALSE(layers.isDBFieldPresent("Street"));
}

TEST_F(LayerWalkers, ABarcodeNumberedByTheGeneratorIsAnAutoNumber)
{
    clsCollObj &objects = addLayer();
    addBarcode(objects, "", false, true, "barcode 1");
    EXPECT_TRUE(layers.doesAutoNumberFieldExist());
    EXPECT_FALSE(layers.areDBFieldsPresent());
}

// Only the first field and the picture name columns that are absent, while "name" matches "NAME".
// The missing field becomes an editable text in the same envelope, keeping its name, selection and
// box. The picture becomes an image with an editable source. The barcode bound to the absent
// "Code" is unbound and its column name cleared, but its code is kept.
TEST_F(LayerWalkers, AMissingColumnTurnsItsObjectsPlainInTheirPlaceAndAnExistingOneStays)
{
    clsCollObj &objects = addLayer();
    const auto missing = addField(objects, "Street", "database field 2");
    missing->setSelected(true);
    const auto kept = addField(objects, "name", "database field 3");
    const auto picture = addPicture(objects, "Photo", "database picture 1");
    const auto barcode = addBarcode(objects, "Code", true, false, "barcode 1");
    const std::optional<clsBoundingBox> place = missing->getBoundingBox();
    const Columns columns({"NAME"});

    layers.convertNonExistentFields(&columns);
    ASSERT_EQ(objects.getNumberOfObjects(), 4);
    EXPECT_EQ(objects.getObjectItem(4), missing); // the same envelope, in its place (added first, so last)
    EXPECT_EQ(missing->getObjectType(), ObjectType::Text);
    EXPECT_EQ(missing->getObjectName(), "database field 2");
    EXPECT_TRUE(missing->isSelected());
    EXPECT_EQ(missing->getBoundingBox(), place);
    const auto text = std::dynamic_pointer_cast<clsText>(missing->getObjectData());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsEditable());
    EXPECT_EQ(text->getTextRTF(), "<Street>");

    EXPECT_EQ(kept->getObjectType(), ObjectType::DatabaseField);
    EXPECT_EQ(picture->getObjectType(), ObjectType::Image);
    const auto image = std::dynamic_pointer_cast<clsImage>(picture->getObjectData());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isSourceEditable());
    ASSERT_NE(barcodeOf(*barcode), nullptr);
    EXPECT_FALSE(barcodeOf(*barcode)->isDatabaseAssociated());
    EXPECT_EQ(barcodeOf(*barcode)->getFieldName(), "");
    EXPECT_EQ(barcodeOf(*barcode)->getFormattedCode(), "12345");

    // Without a data source nothing changes.
    layers.convertNonExistentFields(nullptr);
    layers.convertAllDBFields(nullptr);
    EXPECT_EQ(kept->getObjectType(), ObjectType::DatabaseField);
}

// Every merge object is converted even though all its columns exist. A barcode that was never
// bound still loses its column name, so no merge object is left.
TEST_F(LayerWalkers, ConvertingAllUnbindsEveryBarcodeAndTurnsEveryMergeObjectPlain)
{
    clsCollObj &top = addLayer();
    clsCollObj &bottom = addLayer();
    const auto field = addField(top, "Name", "database field 1");
    const auto picture = addPicture(bottom, "Photo", "database picture 1");
    const auto loose = addBarcode(bottom, "Code", false, false, "barcode 1");
    const Columns columns({"Name", "Photo", "Code"});

    layers.convertAllDBFields(&columns);
    EXPECT_EQ(field->getObjectType(), ObjectType::Text);
    EXPECT_EQ(picture->getObjectType(), ObjectType::Image);
    EXPECT_EQ(barcodeOf(*loose)->getFieldName(), "");
    EXPECT_FALSE(layers.areDBFieldsPresent());
}

// Converting "Name" to text touches only database fields of that column: the barcode bound to
// "Name" stays bound. The all-fields and all-pictures variants also leave barcodes alone.
TEST_F(LayerWalkers, TheNamedConversionsTakeOnlyTheirColumnAndKind)
{
    clsCollObj &objects = addLayer();
    const auto name = addField(objects, "Name", "database field 1");
    const auto city = addField(objects, "City", "database field 2");
    const auto photo = addPicture(objects, "Photo", "database picture 1");
    const auto logo = addPicture(objects, "Logo", "database picture 2");
    const auto barcode = addBarcode(objects, "Name", true, false, "barcode 1");

    layers.convertDBFieldToTextObject("Name");
    layers.delinkDBPictureObject("Photo");
    EXPECT_EQ(name->getObjectType(), ObjectType::Text);
    EXPECT_EQ(city->getObjectType(), ObjectType::DatabaseField);
    EXPECT_EQ(photo->getObjectType(), ObjectType::Image);
    EXPECT_EQ(logo->getObjectType(), ObjectType::DatabasePicture);
    EXPECT_TRUE(barcodeOf(*barcode)->isDatabaseAssociated());

    layers.convertAllDBFieldsToTextObjects();
    layers.delinkAllDBPictureObjects();
    EXPECT_EQ(city->getObjectType(), ObjectType::Text);
    EXPECT_EQ(logo->getObjectType(), ObjectType::Image);
    EXPECT_TRUE(barcodeOf(*barcode)->isDatabaseAssociated());
}

} // namespace
