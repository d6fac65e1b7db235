// The Barcode dialog driven through its widgets: every symbology typed and
// confirmed reads back from its picture, Cancel and Escape leave the
// barcode as it was, the dialog is the barcode's property editor, and its
// "&Database Settings" manage the document's data source.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/codeentry.h"
#include "barcode/frmBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/modPostnet.h"
#include "tests/support/programobjects.h"
#include "common/helpcontexts.h"
#include "common/modColor.h"
#include "common/services.h"
#include "common/ucSizes.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/clsSerializedData.h"
#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "tests/barcode/zbarscan.h"
#include "tests/support/documentfile.h"
#include "tests/support/fakeservices.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace BarcodeType;

// Fixture for driving frmBarcode through its widgets. SetUp fills the colour and barcode tables
// before any barcode or dialog is made. The shared document and barcode are fresh for each test.
class BarcodeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        document.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
        barcode.initializeObject();
        barcode.setFontSize(10);
    }

    template <typename T> static T *child(const QWidget &dialog, const QString &name)
    {
        // A missing widget is recorded as a failure, but null is still returned to the caller.
        T *widget = dialog.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Chooses the symbology and types the parts into its boxes.
    static void type(const frmBarcode &dialog, int symbology, const QStringList &parts)
    {
        // Entries are found by their item data, the symbology number, not by their position in the
        // list.
        auto *types = child<QComboBox>(dialog, "cboBarcodeTypes");
        types->setCurrentIndex(types->findData(symbology));
        for (int i = 0; i < parts.size(); ++i) {
            // Boxes are named "txt", then the symbology's frame name, then a 1-based index, so
            // part 0 goes into box 1.
            QLineEdit *box = child<QLineEdit>(dialog, "txt" + vlm::codeFrameSpec(symbology)->name
                                                          + QString::number(i + 1));
            // Keys are sent one by one, so the box's own filtering and formatting run as they do
            // for typing.
            QTest::keyClicks(box, parts[i]);
        }
    }
    static void sizeTo(const frmBarcode &dialog, int width)
    {
        child<ucSizes>(dialog, "ucszBarcode")->setSizes(0, width, 150, 300);
    }

    clsDocument document;
    clsBarcode barcode;
};

// The POSTNET bars of a picture without text, "F" full and "H" half, left
// to right: every column with ink along the bottom row is a bar.
std::string postnetBars(const QImage &picture)
{
    // Any pixel that is not white counts as ink; the alpha byte is masked off.
    const auto ink = [&picture](int x, int y) { return (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    std::string bars;
    for (int x = 0; x < picture.width(); ++x) {
        // A column inked on the bottom row is a bar; it is full if the top row is inked as well,
        // otherwise half. This holds only with the text off, so that digits do not ink the top
        // row.
        if (ink(x, picture.height() - 1))
            bars += ink(x, 0) ? 'F' : 'H';
    }
    return bars;
}

TEST_F(BarcodeDialog, EverySymbologyTypedAndConfirmedIsReadBackFromItsPicture)
{
    // At the least width, but where a line over the bars needs more: the
    // ISBN's and ISSN's top line and the add-ons' code.
    struct Case {
        int type;
        QStringList parts;
        const char *formatted; // as the barcode stores it
        const char *read;      // what a scanner reads
        int width;             // 0 for the least
    } cases[] = {
        {UpcA, {"0", "36000", "29145"}, "0-36000-29145", "036000291452", 0},
        {Ean13, {"400", "638133393"}, "400-638133393", "4006381333931", 0},
        {Isbn, {"0", "306", "40615"}, "0-306-40615", "9780306406157", 900},
        {Issn, {"0317", "847", "00"}, "0317-847-00", "9770317847001", 900},
        {Code39, {"code-39"}, "CODE-39", "CODE-39", 0},
        {Supplement5, {"52495"}, "52495", "52495", 900},
        {Supplement2, {"12"}, "12", "12", 900},
        {Postnet, {"12345", "6789"}, "12345-6789", nullptr, 0},
    };
    // Without zbarimg, every check but the scan still runs.
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formatted);
        clsBarcode b;
        b.initializeObject();
        b.setFontSize(8); // larger digits would leave the ISBN and ISSN bars too little of the 150 pixels
        frmBarcode dialog;
        dialog.setDocumentData(&document);
        dialog.setObject(&b);
        dialog.show();
        type(dialog, c.type, c.parts);
        // The least width is computed from the formatted code, since that is what the barcode will
        // store.
        const int least = c.width > 0 ? c.width : modBarcode::getMinimumWidth(c.type, c.formatted);
        sizeTo(dialog, least);
        // The click toggles the text off, so postnetBars reads only bars on the top row.
        if (c.type == Postnet)
            QTest::mouseClick(child<QCheckBox>(dialog, "chkShowText"), Qt::LeftButton);
        // Enter in the first code box confirms the dialog, as OK would.
        QTest::keyClick(child<QLineEdit>(dialog, "txt" + vlm::codeFrameSpec(c.type)->name + "1"),
                        Qt::Key_Return);

        ASSERT_TRUE(dialog.getExitStatus()) << "Enter is OK";
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(dialog.getObject(), &b);
        EXPECT_EQ(b.getCodeType(), c.type);
        EXPECT_EQ(b.getFormattedCode(), c.formatted);
        EXPECT_EQ(b.getWidth(), least);
        b.recreatePicture(dialog.getDocumentData()->getPageSettings(), false, 0, nullptr);
        ASSERT_FALSE(b.getDrawingError().has_value());
        if (c.type == Postnet) {
            std::string expected;
            // The expected bars come from the module string of the nine digits plus check digit 5:
            // 1 + 2 + … + 9 = 45, and 5 brings the sum to 50. Module '4' draws as a half bar, any
            // other as a full bar.
            for (const char m : modPostnet::buildModuleString("1234567895"))
                expected += m == '4' ? 'H' : 'F';
            EXPECT_EQ(postnetBars(b.getObjectPicture()), expected);
        } else if (scanner) {
            EXPECT_EQ(zbartest::scan(b.getObjectPicture()), QString(c.read));
        }
    }
}

TEST_F(BarcodeDialog, CancelAndEscapeLeaveTheBarcodeAsItWas)
{
    barcode.setRawCode("0-36000-29145");
    // The serialised record before the dialog; the Code 39 typing and the 500-pixel width must not
    // reach it.
    const QByteArray before = barcode.writeObject();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        frmBarcode dialog;
        dialog.setDocumentData(&document);
        dialog.setObject(&barcode);
        dialog.show();
        type(dialog, Code39, {"ABC"});
        sizeTo(dialog, 500);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(dialog.getExitStatus());
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(barcode.writeObject(), before);
    }
}

// Five digits are too few for POSTNET, so OK keeps the dialog open and shows one message. Help
// then reports the barcode-properties context.
TEST_F(BarcodeDialog, OkWaitsUntilTheChecksPass)
{
    frmBarcode dialog;
    dialog.setDocumentData(&document);
    dialog.setObject(&barcode);
    dialog.show();
    type(dialog, Postnet, {"12345"});
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, "Postnet barcode has 9 digits.");

    QTest::mouseClick(child<QPushButton>(dialog, "cmdHelp"), Qt::LeftButton);
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>{HelpContext::BarcodeProperties});
}

// A serial start longer than the fixed number of digits is accepted while typing but refused at
// OK. It goes through once the digit count is raised to match.
TEST_F(BarcodeDialog, ASerialStartLongerThanItsDigitsIsNamedAtOk)
{
    barcode.setCodeType(Code39);
    clsSerializedData serial;
    serial.setFixedLength(5);
    barcode.setSerialDataProperties(serial);
    frmBarcode dialog;
    dialog.setDocumentData(&document);
    dialog.setObject(&barcode);
    dialog.show();
    QTest::mouseClick(child<QRadioButton>(dialog, "optSerialized"), Qt::LeftButton);
    // Wide enough for the sample code the size check takes and for the
    // number, at three dots (10 mil) a module.
    sizeTo(dialog, 3
                       * std::max(modBarcode::getMinimumWidth(Code39, modBarcode::getSampleCode(Code39)),
                                  modBarcode::getMinimumWidth(Code39, "123456")));
    auto *start = child<QLineEdit>(dialog, "txtMinimumValue");
    start->selectAll();
    QTest::keyClicks(start, "123456");
    EXPECT_EQ(start->text(), "123456") << "the sixth digit is kept";
    EXPECT_EQ(child<QLabel>(dialog, "lblSerialPreview")->text(), "123456");

    QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(
        vlm::test::messages().shown()[0].text,
        "Start value 123456 has 6 digits, more than digits (5). Raise digits to 6 or shorten the start.");
    // The refused OK has written nothing, so the start is still the barcode's default of 1.
    EXPECT_EQ(barcode.getSerialDataProperties().getMin(), 1) << "nothing written yet";

    auto *digits = child<QLineEdit>(dialog, "txtMaxDigits");
    digits->selectAll();
    QTest::keyClicks(digits, "6");
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    ASSERT_TRUE(dialog.getExitStatus());
    // The accepted OK adds no message; the count is still the refusal's one.
    EXPECT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(barcode.isSerialized());
    EXPECT_EQ(barcode.getSerialDataProperties().getMin(), 123456);
    EXPECT_EQ(barcode.getSerialDataProperties().getFixedLength(), 6);
}

// Given null for both, the dialog makes a barcode and a document of its own, so OK has something
// to write into.
TEST_F(BarcodeDialog, WithoutABarcodeOrDocumentItEditsOnesOfItsOwn)
{
    frmBarcode dialog;
    dialog.setDocumentData(nullptr);
    dialog.setObject(nullptr);
    ASSERT_NE(dialog.getObject(), nullptr);
    ASSERT_NE(dialog.getDocumentData(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Barcode");
    type(dialog, Supplement2, {"42"});
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getObject()->getFormattedCode(), "42");
}

// Runs the step on the modal dialog as soon as it is open; a dialog still
// open a few seconds later is rejected, so that no test can hang on it.
void whenModal(QObject &context, std::function<void(frmBarcode &)> step)
{
    // The zero-delay timer fires once the event loop runs, which is inside the modal exec started
    // after this call. It acts only if a frmBarcode is then the modal widget.
    QTimer::singleShot(0, &context, [step] {
        if (auto *dialog = qobject_cast<frmBarcode *>(QApplication::activeModalWidget()))
            step(*dialog);
    });
    // Both timers are owned by the context, so destroying it drops any that have not fired. If the
    // step has already closed the dialog, this finds no frmBarcode and does nothing.
    QTimer::singleShot(5000, &context, [] {
        if (auto *dialog = qobject_cast<frmBarcode *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
}

// Once registered, frmBarcode is the barcode's property editor. showPropertyEditor returns true on
// OK and renders the picture at the confirmed size, and false on Cancel, leaving the record as it
// was.
TEST_F(BarcodeDialog, IsTheBarcodesPropertyEditorAndRendersItOnOk)
{
    vlm::registerBarcodeDialog();
    QObject context;

    whenModal(context, [](frmBarcode &dialog) {
        type(dialog, UpcA, {"0", "36000", "29145"});
        sizeTo(dialog, 327);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    });
    EXPECT_TRUE(barcode.showPropertyEditor(document));
    EXPECT_EQ(barcode.getFormattedCode(), "0-36000-29145");
    EXPECT_EQ(barcode.getObjectPicture().size(), QSize(327, 150));
    EXPECT_FALSE(barcode.getDrawingError().has_value());

    const QByteArray confirmed = barcode.writeObject();
    whenModal(context, [](frmBarcode &dialog) {
        sizeTo(dialog, 500);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(barcode.showPropertyEditor(document));
    EXPECT_EQ(barcode.writeObject(), confirmed);
    // Clearing the editor stops later tests from opening this dialog.
    vlm::PropertyEditors::setEditor(ObjectType::Barcode, {});
}

// The Barcode dialog's Database Settings replace the document's table. The dialog's field list and
// the document's record count follow the new table, and another barcode bound to a field loses its
// link, even though the dialog itself is cancelled.
TEST_F(BarcodeDialog, DatabaseSettingsManagesTheDocumentsDataSource)
{
    vlm::test::FakeServices fakes;
    vlm::test::registerProgramObjectsFor(fakes);
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("stock.db");
    {
        const std::unique_ptr<vlm::Database> file = vlm::Database::create(path);
        // Items gets one record and Parts three; only Code is filled, and Label stays empty.
        for (const auto &[table, count] : {std::pair{"Items", 1}, {"Parts", 3}}) {
            file->createTable(table,
                              {{"Code", vlm::FieldType::Text, 20}, {"Label", vlm::FieldType::Text, 50}});
            const std::unique_ptr<vlm::Recordset> records = file->openRecordset(vlm::Query{table});
            for (int i = 0; i < count; ++i) {
                records->addNew();
                records->setValue("Code", QStringLiteral("C%1").arg(i));
                records->update();
            }
        }
    }
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(path));
    source->setAssociatedTable("Items");
    document.setDatabaseSettings(source);
    ASSERT_EQ(document.getPrintContext().getTotalRecords(), 1);
    // Another barcode of the document prints the column Code.
    clsBarcode printed;
    printed.initializeObject();
    printed.setDatabaseAssociated(true);
    printed.setFieldName("Code");
    auto envelope = std::make_shared<clsObject>();
    envelope->setObjectData(ObjectType::Barcode, &printed);
    auto layer = std::make_shared<clsLayer>();
    ASSERT_TRUE(document.getDocumentLayers().addLayer(layer));
    std::shared_ptr<clsObject> added = envelope;
    ASSERT_TRUE(layer->addObjectToLayer(1, added));

    vlm::registerBarcodeDialog();
    QObject context;
    QStringList fields;
    whenModal(context, [&](frmBarcode &dialog) {
        // The first function handles the database manager once it opens; the second opens it by
        // clicking the button.
        vlm::test::onModalDialog(
            [](QDialog &manager) {
                EXPECT_EQ(manager.objectName(), "frmDatabase");
                auto *associated = manager.findChild<QComboBox *>("cboAssociatedTable");
                associated->setCurrentIndex(1);
                // activated is emitted by hand because setCurrentIndex alone does not emit it, and
                // the dialog reacts only to activated.
                emit associated->activated(1); // "Parts", after Yes to the question
                QTest::mouseClick(manager.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
            },
            [&] {
                child<QPushButton>(dialog, "cmdDatabaseSettings")->click();
                return 0;
            });
        const auto *list = child<QComboBox>(dialog, "cboBarcodeFields");
        for (int i = 0; i < list->count(); ++i)
            fields.append(list->itemText(i));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_TRUE(barcode.showPropertyEditor(document)) << "Cancel, but the document's barcode lost its table";
    vlm::PropertyEditors::setEditor(ObjectType::Barcode, {});

    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(
        vlm::test::messages().shown()[0].text.startsWith("You are about to change the Assoicated Table"));
    EXPECT_EQ(source->getAssociatedTable(), "Parts");
    EXPECT_EQ(fields, (QStringList{"Code", "Label"})) << "the field list follows the new table";
    EXPECT_EQ(document.getPrintContext().getTotalRecords(), 3) << "the document took the data source back";
    const auto *unbound = dynamic_cast<const clsBarcode *>(envelope->getObjectData().get());
    ASSERT_NE(unbound, nullptr);
    EXPECT_FALSE(unbound->isLinkedToField());
}

} // namespace

namespace {

// What the user types into the Code tab's boxes, box by box; a box that is
// clicked and left takes and loses the focus.
struct Typing {
    // Index of the box in the frame's order; the box is named by index + 1.
    int box;      // 0-based in the frame
    // Keys typed after the click; an empty string only moves the focus in and then out.
    QString keys; // typed into it ("" only visits it)
};

// Types the text key by key, letters outside ASCII as the keyboard sends
// them: a key event that carries the character.
void typeKeys(QWidget *box, const QString &text)
{
    // ASCII characters go through QTest::keyClick. Any other character is sent as a press and
    // release with an unknown key code that carries the character as the event's text, delivered
    // at once with sendEvent.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// Each case types into the code boxes, clicks OK, and then checks what the boxes show and whether
// OK was taken. A refusal must show its exact error message.
TEST_F(BarcodeDialog, TypedKeysGiveTheBoxesAndTheVerdictAtOk)
{
    // The message shown when a required code box is left empty.
    const QString missing = "Missing Input code.";
    struct Case {
        const char *name;
        int type;
        QList<Typing> typing;
        int width;
        QStringList boxes;
        QString verdict; // "" when Ok is taken
    } cases[] = {
        {"UpcATyped", UpcA, {{0, "0"}, {1, "36000"}, {2, "29145"}}, 900, {"0", "36000", "29145"}, ""},
        {"UpcAShortBoxFilled", UpcA, {{0, "0"}, {1, "123"}, {2, "29145"}}, 900, {"0", "12300", "29145"}, ""},
        {"UpcAVisitedStaysEmpty", UpcA, {{0, ""}, {1, ""}}, 900, {"", "", ""}, missing},
        {"UpcALettersRefused",
         UpcA,
         {{0, "a0"}, {1, "3x6000"}, {2, "29145"}},
         900,
         {"0", "36000", "29145"},
         ""},
        {"PostnetZipOnly", Postnet, {{0, "12345"}}, 900, {"12345", ""}, "Postnet barcode has 9 digits."},
        {"Ean13ThirteenthRefused", Ean13, {{0, "400"}, {1, "6381333931"}}, 900, {"400", "638133393"}, ""},
        {"IsbnWithoutGroup",
         Isbn,
         {{1, "306"}, {2, "40615"}},
         900,
         {"", "306", "40615"},
         "Group Identifier must have atleast 1 digit."},
        {"Code39Capitals", Code39, {{0, "ab-cd"}}, 90, {"AB-CD"}, ""},
        {"Code39SharpSRefused", Code39, {{0, QString::fromUtf8("a\u00DF1")}}, 900, {"A1"}, ""},
        {"Code39OutsideTheTableRefused", Code39, {{0, QString::fromUtf8("a_\u00E9*b")}}, 900, {"AB"}, ""},
        {"Code39TooNarrow",
         Code39,
         {{0, "AB-CD"}},
         89,
         {"AB-CD"},
         "Minimum width to create the Code 39 is 90 pixels."},
        {"Code39Empty", Code39, {{0, ""}}, 900, {""}, missing},
        // Its code over the bars, in one piece, is wider than 47 dots.
        {"AddOnAtItsModules",
         Supplement5,
         {{0, "52495"}},
         47,
         {"52495"},
         "The line \"52495\" is wider than the barcode and would print cut: choose a smaller font size or a "
         "wider barcode."},
        {"AddOnNarrower",
         Supplement2,
         {{0, "12"}},
         19,
         {"12"},
         "Minimum width to create a UPC SUP-2 barcode is 20 pixels."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared here and again just before OK, so only what OK says is counted.
        vlm::test::messages().clear();
        clsBarcode b;
        b.initializeObject();
        b.setFontSize(8);
        frmBarcode dialog;
        dialog.setDocumentData(&document);
        dialog.setObject(&b);
        dialog.show();
        // An active dialog window lets the clicks move the focus, so each box's focus-out handling
        // runs.
        QApplication::setActiveWindow(&dialog);
        auto *types = child<QComboBox>(dialog, "cboBarcodeTypes");
        types->setCurrentIndex(types->findData(c.type));
        const vlm::CodeFrameSpec &spec = *vlm::codeFrameSpec(c.type);
        const auto boxOf = [&](int i) {
            return child<QLineEdit>(dialog, "txt" + spec.name + QString::number(i + 1));
        };
        // The width is set before typing, so the size check at OK sees the case's width.
        sizeTo(dialog, c.width);
        for (const Typing &t : c.typing) {
            QTest::mouseClick(boxOf(t.box), Qt::LeftButton);
            typeKeys(boxOf(t.box), t.keys);
        }
        vlm::test::messages().clear();
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton); // the box loses the focus
        QStringList shown;
        for (int i = 0; i < spec.boxes.size(); ++i)
            shown.append(boxOf(i)->text());
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(dialog.getExitStatus(), c.verdict.isEmpty());
        if (c.verdict.isEmpty()) {
            // At the least width of 90 or 47 dots a module is one dot: OK
            // warns that it is too narrow to scan, and goes on.
            if (c.width < 100) {
                ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
                EXPECT_TRUE(vlm::test::messages().shown()[0].text.startsWith(
                    "A module of this barcode is 0.0033 in wide on paper (1 dot at 300 dpi)"));
            } else {
                EXPECT_TRUE(vlm::test::messages().shown().empty());
            }
            // The stored code must be what formattedInputCode makes of the boxes as shown, so
            // padding and refused letters are already applied.
            EXPECT_EQ(b.getFormattedCode(), vlm::formattedInputCode(c.type, c.boxes));
        } else {
            ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
            EXPECT_EQ(vlm::test::messages().shown()[0].text, c.verdict);
            EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
        }
    }
}

} // namespace

namespace {

// A document of one barcode, read from the record text given, as a file.
QByteArray documentWithBarcode(const QByteArray &record)
{
    // The record is read into a barcode, which goes into a one-layer document at 300 dpi and is
    // written out as file text.
    auto document = std::make_shared<clsDocument>();
    document->getPageSettings().setDocumentDimensions(0, 1050, 600, 300);
    auto layer = std::make_shared<clsLayer>();
    document->getDocumentLayers().addLayer(layer);
    clsBarcode stored;
    // The record is tag-delimited text, such as that built by recordField below.
    stored.readObject(record);
    auto envelope = std::make_shared<clsObject>();
    envelope->setObjectData(ObjectType::Barcode, &stored);
    layer->addObjectToLayer(1, envelope);
    return vlm::test::documentFileText(std::move(document));
}

std::shared_ptr<clsDocument> reopened(const QByteArray &fileText)
{
    clsVLMFile file;
    // A failed read is recorded, and whatever document the file holds is still returned.
    EXPECT_EQ(file.readObject(fileText), clsVLMFile::ReadSucceeded);
    return file.getDocumentData();
}

clsBarcode *barcodeOf(clsDocument &document)
{
    const clsCollLayers &layers = document.getDocumentLayers();
    // Layers and objects are counted from 1; the first barcode found is returned, or null if there
    // is none.
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o)
            if (auto *b = dynamic_cast<clsBarcode *>(objects->getObjectItem(o)->getObjectData().get()))
                return b;
    }
    return nullptr;
}

QByteArray storedField(const QByteArray &fileText, const QByteArray &tag)
{
    // Returns the text between the first opening tag and the closing tag after it. For example,
    // "<#BTYPE#>0<##BTYPE##>" gives "0".
    const QByteArray open = "<#" + tag + "#>";
    const qsizetype from = fileText.indexOf(open);
    const qsizetype to = fileText.indexOf("<##" + tag + "##>", from);
    EXPECT_TRUE(from >= 0 && to > from) << tag.constData();
    // A missing tag has already been recorded as a failure; an empty value is returned so the
    // comparison can still run.
    return from >= 0 && to > from ? fileText.mid(from + open.size(), to - from - open.size()) : QByteArray();
}

QByteArray recordField(const char *tag, const QByteArray &value)
{
    // One field of a record, ended by CR LF.
    return QByteArray("<#") + tag + "#>" + value + "<##" + tag + "##>\r\n";
}

// Adds the program objects, a fixed three-font list for the font box, and the dialog as the
// barcode's property editor. TearDown clears the editor again.
class StoredBarcode : public BarcodeDialog {
protected:
    void SetUp() override
    {
        BarcodeDialog::SetUp();
        vlm::test::registerProgramObjectsFor(fakes);
        fakes.install(vlm::services::screenFontProvider, [] {
            return QStringList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
        });
        vlm::registerBarcodeDialog();
    }
    void TearDown() override { vlm::PropertyEditors::setEditor(ObjectType::Barcode, {}); }

    // The barcode's property editor, confirmed with Ok as it opens.
    static bool confirmUntouched(clsBarcode &barcode, clsDocument &document)
    {
        // The context is local, so returning from here destroys it and drops the five-second
        // timer.
        QObject context;
        whenModal(context, [](frmBarcode &dialog) {
            QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
        });
        return barcode.showPropertyEditor(document);
    }

    vlm::test::FakeServices fakes;
};

// Stored codes, with and without dashes, survive a reopen followed by OK without any edit.
// INPUTCODE, BTYPE and the picture stay as they were.
TEST_F(StoredBarcode, OkWithoutAnEditKeepsTheStoredCodeInEveryForm)
{
    struct Case {
        int type;
        const char *code;
    } cases[] = {
        {UpcA, "0-36000-29145"},  {UpcA, "03600029145"},   {Postnet, "12345-6789"},  {Postnet, "123456789"},
        {Ean13, "400-638133393"}, {Ean13, "400638133393"}, {Ean13, "4006-38133393"}, {Isbn, "0-306-40615"},
        {Isbn, "030640615"},      {Issn, "0317-847-00"},   {Issn, "031784700"},      {Code39, "AB-CD"},
        {Code39, "ABCD"},         {Supplement5, "524-95"}, {Supplement5, "52495"},   {Supplement2, "1-2"},
        {Supplement2, "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code);
        const QByteArray saved = documentWithBarcode(recordField("BTYPE", QByteArray::number(c.type))
                                                     + recordField("INPUTCODE", c.code));
        // ISBN and ISSN codes are stored with their dashes, as they are read.
        if (c.type != Isbn && c.type != Issn) {
            EXPECT_EQ(storedField(saved, "INPUTCODE"), QByteArray(c.code));
        }
        const std::shared_ptr<clsDocument> document = reopened(saved);
        clsBarcode *barcode = barcodeOf(*document);
        ASSERT_NE(barcode, nullptr);
        const QImage shown = barcode->getObjectPicture();

        vlm::test::messages().clear();
        const bool confirmed = confirmUntouched(*barcode, *document);
        // Nothing is said of the code; a barcode at the card's edge, or a
        // POSTNET code of the editor's size, is outside its symbology's
        // rules whatever its code.
        for (const vlm::MessageRequest &box : vlm::test::messages().shown()) {
            // Paragraphs are split on blank lines; every one except the last must be the
            // symbology-rules warning.
            QStringList paragraphs = box.text.split("\r\n\r\n");
            paragraphs.removeLast(); // what OK and Cancel do
            for (const QString &paragraph : paragraphs)
                if (!paragraph.endsWith(": outside its symbology's rules, it may not scan."))
                    ADD_FAILURE() << paragraph.toStdString();
        }
        ASSERT_TRUE(confirmed);
        const QByteArray again = vlm::test::documentFileText(document);
        EXPECT_EQ(storedField(again, "INPUTCODE"), storedField(saved, "INPUTCODE"));
        EXPECT_EQ(storedField(again, "BTYPE"), storedField(saved, "BTYPE"));
        EXPECT_EQ(barcode->getObjectPicture(), shown) << "it prints as before";
    }
}

// A font chosen in the dialog is kept in the picture, in the saved file and in the dialog when it
// is opened again.
TEST_F(StoredBarcode, TheTextComesBackInTheFontItWasShownIn)
{
    const QString chosen = "DejaVu Sans Mono";
    const std::shared_ptr<clsDocument> document =
        reopened(documentWithBarcode(recordField("BTYPE", "0") + recordField("INPUTCODE", "0-36000-29145")
                                     + recordField("FONTSIZE", "10")));
    clsBarcode *barcode = barcodeOf(*document);
    ASSERT_NE(barcode, nullptr);
    // The fixture's default font must differ from the chosen one, or the picture comparison below
    // would prove nothing.
    ASSERT_NE(barcode->getFontName(), chosen);
    const QImage inTheDefaultFont = barcode->getObjectPicture();

    QObject context;
    whenModal(context, [&](frmBarcode &dialog) {
        auto *fonts = child<QComboBox>(dialog, "cboFontType");
        const int entry = fonts->findText(chosen);
        // A failed ASSERT returns only from this lambda; the dialog then stays open until the
        // five-second timer rejects it.
        ASSERT_GE(entry, 0);
        fonts->setCurrentIndex(entry);
        // Emitted by hand for the same reason as with the table box: the dialog reacts to
        // activated, not to the index change.
        emit fonts->activated(entry);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    });
    ASSERT_TRUE(barcode->showPropertyEditor(*document));
    const QImage beforeSaving = barcode->getObjectPicture();
    ASSERT_NE(beforeSaving, inTheDefaultFont) << "the chosen font draws other digits";

    const std::shared_ptr<clsDocument> again = reopened(vlm::test::documentFileText(document));
    clsBarcode *read = barcodeOf(*again);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getFontName(), chosen);
    EXPECT_EQ(read->getObjectPicture(), beforeSaving);
    // The reopened barcode's dialog must preselect the stored font.
    whenModal(context, [&](frmBarcode &dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, "cboFontType")->currentText(), chosen);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    });
    ASSERT_TRUE(read->showPropertyEditor(*again));
    EXPECT_EQ(read->getFontName(), chosen);
}

} // namespace
