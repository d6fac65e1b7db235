// The barcode editor bound to a barcode and a document: the symbology list,
// loading every tab, the data sources and their frames, the serial boxes,
// the font and size tabs, and writing back only when asked.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/codeentry.h"
#include "barcode/codeframe.h"
#include "barcode/modBarcode.h"
#include "barcode/ucBarcodeInterface.h"
#include "common/clsPreferences.h"
#include "common/colorswatch.h"
#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "common/modColor.h"
#include "common/ucLabel.h"
#include "common/ucSizes.h"
#include "common/ucTextbox.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/clsLabels.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "tests/barcode/typedcodes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace BarcodeType;

// Each test gets a fresh document, barcode and editor. The editor is declared last, so it is
// destroyed first and never outlives the document and barcode it was handed.
class BarcodeEditor : public ::testing::Test {
protected:
    // Runs before each test body. It fills the colour and barcode tables before initializing the
    // shared barcode, the same order the tests follow for their own local barcodes.
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        barcode.initializeObject();
    }

    // EXPECT_NE records a failure naming the missing widget but does not stop the test, so the
    // pointer returned can still be null.
    template <typename T> T *child(const char *name) const
    {
        T *widget = editor.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    // Returns the combo's item texts in list order, so a comparison checks both the entries and
    // their order.
    QStringList entries(const char *combo) const
    {
        QStringList texts;
        const QComboBox *list = child<QComboBox>(combo);
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->itemText(i));
        return texts;
    }
    // The object name of the stacked widget's current page tells which input frame the editor
    // shows, such as "fraUPCA" or "fraSerialized".
    QString shownFrame() const { return child<QStackedWidget>("stkInput")->currentWidget()->objectName(); }
    // Hands over the document before the barcode. Tests that need page settings or a data source
    // call this; others give a barcode to a fresh editor without any document.
    void bind()
    {
        editor.setDocumentData(&document);
        editor.setBarcodeSettings(&barcode);
    }
    // The last error or information box.
    static QString lastBox()
    {
        // An empty string means no box was shown, so comparing against "" checks that nothing was
        // reported.
        return vlm::test::messages().shown().empty() ? QString() : vlm::test::messages().shown().back().text;
    }

    clsDocument document;
    clsBarcode barcode;
    ucBarcodeInterface editor;
};

// The mask picks types by bit in list order: 1 UPC_A, 2 POSTNET, 4 EAN_13, 8 ISBN, 16 ISSN, 32
// CODE_39, 64 SUPPLEMENT_5 and 128 SUPPLEMENT_2. So 255 lists all eight, and 4 | 32 lists EAN_13
// and CODE_39.
TEST_F(BarcodeEditor, ListsTheAllowedSymbologiesInTypeOrder)
{
    editor.showAllowableBarcodes(255);
    EXPECT_EQ(entries("cboBarcodeTypes"), (QStringList{"UPC_A", "POSTNET", "EAN_13", "ISBN", "ISSN",
                                                       "CODE_39", "SUPPLEMENT_5", "SUPPLEMENT_2"}));
    // After the list is refilled, its first entry becomes the current type and its frame is shown.
    EXPECT_EQ(editor.getBarcode(), UpcA);
    EXPECT_EQ(shownFrame(), "fraUPCA");

    editor.showAllowableBarcodes(2); // an envelope's: POSTNET alone
    EXPECT_EQ(entries("cboBarcodeTypes"), QStringList{"POSTNET"});
    EXPECT_EQ(editor.getBarcode(), Postnet);
    EXPECT_EQ(shownFrame(), "fraPostnet");

    editor.showAllowableBarcodes(255);
    // Both setCodeType and setBarcode move the combo and the stacked frame together, so the chosen
    // type and the visible input always agree.
    editor.setCodeType(Code39);
    EXPECT_EQ(child<QComboBox>("cboBarcodeTypes")->currentText(), "CODE_39");
    EXPECT_EQ(shownFrame(), "fraCode39");
    editor.setBarcode(Isbn);
    EXPECT_EQ(editor.getBarcode(), Isbn);
    EXPECT_EQ(shownFrame(), "fraISBN");
}

// A stored code is split across the frame's boxes wherever it fits. The words DATABASE and SERIAL
// load zeros with a check digit of 0. A code one digit too long loads nothing. A code that carries
// its own check digit has that last digit moved to the check box, e.g. "036000291452" gives 0 |
// 36000 | 29145 with check 2.
TEST_F(BarcodeEditor, BindingLoadsTheCodeIntoTheBoxesWhenTheFrameTakesIt)
{
    struct Case {
        const char *name;
        int type;
        QString code;
        QStringList boxes;
        QString check;
    } cases[] = {
        {"UpcA", UpcA, "0-36000-29145", {"0", "36000", "29145"}, "2"},
        {"Database", UpcA, "DATABASE", {"0", "00000", "00000"}, "0"},
        {"Serial", Ean13, "SERIAL", {"000", "000000000"}, "0"},
        {"TooLong", UpcA, "0-36000-291450", {"", "", ""}, ""},
        // A stored code with its check digit shows the code; the check box its digit.
        {"UpcAWithItsCheckDigit", UpcA, "036000291452", {"0", "36000", "29145"}, "2"},
        {"Ean13WithItsCheckDigit", Ean13, "4006381333931", {"400", "638133393"}, "1"},
        {"Code39", Code39, "AB-CD", {"AB-CD"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor and barcode per case, so nothing loaded in one case can leak into the
        // next.
        ucBarcodeInterface fresh;
        clsBarcode b;
        b.initializeObject();
        b.setCodeType(c.type);
        b.setRawCode(c.code);
        fresh.setBarcodeSettings(&b);
        EXPECT_EQ(fresh.getBarcode(), c.type);
        // Frames are found by "fra" plus the type's spec name, and their check boxes by "txt" plus
        // the same name plus "Check".
        const auto *frame = fresh.findChild<vlm::CodeFrame *>("fra" + vlm::codeFrameSpec(c.type)->name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->boxTexts(), c.boxes);
        // An empty expected check skips the check-box assertion. This covers Code 39, which has no
        // check box here, and the too-long case, whose check box stays empty.
        if (!c.check.isEmpty()) {
            EXPECT_EQ(
                fresh.findChild<QLineEdit *>("txt" + vlm::codeFrameSpec(c.type)->name + "Check")->text(),
                c.check);
        }
    }
}

// The page settings supply the scale mode of 1 and the DPI of 300 that are read back below. The
// mask 4 | 32 limits the list to EAN_13 and CODE_39.
TEST_F(BarcodeEditor, BindingLoadsEveryTabAndWritesOnlyWhenAsked)
{
    barcode.setCodeType(Ean13);
    barcode.setRawCode("400-638133393");
    barcode.setBackColor(vlm::rgb(255, 255, 0));
    barcode.setTextDisplayed(false);
    barcode.setFontSize(12);
    barcode.resizeObject(600, 150);
    barcode.setAllowableCode(4 | 32);
    document.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
    bind();
    // The serialized bytes taken right after binding are the reference that proves later edits in
    // the editor do not reach the barcode.
    const QByteArray before = barcode.writeObject();

    EXPECT_EQ(entries("cboBarcodeTypes"), (QStringList{"EAN_13", "CODE_39"}));
    // The formatted code keeps the hyphen the barcode was given, while getCode strips it:
    // "400-638133393" becomes "400638133393".
    EXPECT_EQ(editor.getFormattedInputCode(), "400-638133393");
    EXPECT_EQ(editor.getCode(), "400638133393");
    EXPECT_EQ(child<vlm::ColorSwatch>("picBarcodeBackColor")->color(), vlm::rgb(255, 255, 0));
    EXPECT_FALSE(child<QCheckBox>("chkShowText")->isChecked());
    // With the text turned off, the preview label shows nothing rather than sample text.
    EXPECT_EQ(child<QLabel>("lblPreview")->text(), "");
    EXPECT_EQ(child<QComboBox>("cboFontSize")->currentText(), "12");
    EXPECT_DOUBLE_EQ(editor.getWidth(), 600);
    EXPECT_DOUBLE_EQ(editor.getHeight(), 150);
    EXPECT_EQ(editor.getScaleMode(), 1);
    EXPECT_EQ(editor.getDPI(), 300);
    EXPECT_TRUE(child<QRadioButton>("optFixedInput")->isChecked());

    // Typing, choosing and sizing leave the barcode as it was...
    editor.setCodeType(Code39);
    // Typed in lower case; once written back, the code reads "AB-1".
    QTest::keyClicks(box("txtCode391"), "ab-1");
    child<ucSizes>("ucszBarcode")->setSizes(0, 800, 200, 300);
    // Identical bytes after typing, switching type and resizing show that none of these wrote
    // through to the barcode.
    EXPECT_EQ(barcode.writeObject(), before);

    // ... until the editor writes into it.
    EXPECT_EQ(editor.getBarcodeSettings(), &barcode);
    EXPECT_EQ(barcode.getCodeType(), Code39);
    EXPECT_EQ(barcode.getFormattedCode(), "AB-1");
    EXPECT_EQ(barcode.getWidth(), 800);
    EXPECT_EQ(barcode.getHeight(), 200);
    EXPECT_EQ(barcode.getFontSize(), 12);
    EXPECT_FALSE(barcode.isTextDisplayed());
    EXPECT_TRUE(barcode.isCheckDigitDisplayed());
    EXPECT_EQ(barcode.getBackColor(), vlm::rgb(255, 255, 0));
    EXPECT_FALSE(barcode.isDatabaseAssociated());
    EXPECT_FALSE(barcode.isSerialized());
}

// isDrawable is the check run before OK. A refused case shows exactly one error box with its
// message. A passing case here sits at its least width, so it shows exactly one warning instead.
TEST_F(BarcodeEditor, TheChecksBeforeOkSayWhatIsWrong)
{
    struct Case {
        const char *name;
        int type;
        QString code;
        int width;
        QString message; // "" when OK may go on
    } cases[] = {
        {"UpcAAtItsLeast", UpcA, "0-36000-29145", 109, ""},
        {"UpcANarrower", UpcA, "0-36000-29145", 108,
         "Minimum width to create a UPC-A barcode is 109 pixels."},
        {"PostnetZipOnly", Postnet, "12345", 900, "Postnet barcode has 9 digits."},
        {"Code39WithAHyphen", Code39, "AB-CD", 89, "Minimum width to create the Code 39 is 90 pixels."},
        {"Code39WideEnough", Code39, "AB-CD", 90, ""},
        {"NoCode", Ean13, "", 900, "Missing Input code."},
        {"AddOnNarrower", Supplement2, "12", 19, "Minimum width to create a UPC SUP-2 barcode is 20 pixels."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shared message log is cleared per case, so the size checks count only this case's
        // boxes.
        vlm::test::messages().clear();
        ucBarcodeInterface fresh;
        clsBarcode b;
        b.initializeObject();
        b.setCodeType(c.type);
        b.setRawCode(c.code);
        // Widths are in pixels. UPC-A needs at least 109 and Code 39 with "AB-CD" needs at least
        // 90, so 108 and 89 are each one pixel short.
        b.resizeObject(c.width, 150);
        fresh.setBarcodeSettings(&b);
        EXPECT_EQ(fresh.isDrawable(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            // At its least width a module is one dot at 300 dpi: OK warns
            // that it is too narrow to scan, and goes on.
            ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
            EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Warning);
            // One dot at 300 dpi is 1/300 in, which the message rounds to 0.0033 in.
            EXPECT_TRUE(lastBox().startsWith(
                "A module of this barcode is 0.0033 in wide on paper (1 dot at 300 dpi)"))
                << lastBox().toStdString();
        } else {
            ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
            EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
            EXPECT_EQ(lastBox(), c.message);
        }
    }
}

// Font sizes are tried against the default 900 x 150 box. Large sizes with text shown are refused,
// while the same UPC-A at 24 with the text hidden passes, because no text band is needed.
TEST_F(BarcodeEditor, AFontThatLeavesTheBarsLessThanAThirdOfTheBoxIsRefusedAtOk)
{
    struct Case {
        int type;
        const char *code;
        const char *size;
        bool textShown;
        bool refused;
    } cases[] = {
        {Isbn, "0-306-40615", "8", true, false},     {Isbn, "0-306-40615", "14", true, true},
        {Issn, "0317-847-00", "14", true, true},     {UpcA, "0-36000-29145", "8", true, false},
        {UpcA, "0-36000-29145", "24", true, true},   {Ean13, "400-638133393", "24", true, true},
        {UpcA, "0-36000-29145", "24", false, false}, {Code39, "AB-CD", "8", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << " at " << c.size << (c.textShown ? "" : " without text"));
        vlm::test::messages().clear();
        ucBarcodeInterface fresh;
        clsBarcode b;
        b.initializeObject();
        b.setCodeType(c.type);
        b.setRawCode(c.code);
        b.setTextDisplayed(c.textShown);
        fresh.setBarcodeSettings(&b); // the default box, 900 x 150 at 300 dpi
        auto *sizes = fresh.findChild<QComboBox *>("cboFontSize");
        // findText gives the index of the listed size, and selecting it changes the font that
        // isDrawable checks.
        sizes->setCurrentIndex(sizes->findText(c.size));
        EXPECT_EQ(fresh.isDrawable(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
            EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
            // The expected message is built from the box height alone, so every refused case shows
            // the same text whatever its font size.
            EXPECT_EQ(lastBox(), vlm::textBandProblem(150, 0, true));
        } else {
            EXPECT_TRUE(vlm::test::messages().shown().empty()) << lastBox().toStdString();
        }
    }
}

TEST_F(BarcodeEditor, ALineOfTextWiderThanTheBarcodeIsRefusedAtOk)
{
    // 1.05 and 1.47 in at 300 dpi, and the default box of 3 in, in the
    // DejaVu Sans of the tests.
    struct Case {
        const char *code;
        int width;
        // The cut line is the printed text, the prefix "ISBN" plus the code with its check digit
        // appended.
        const char *cut; // the line that would print cut; "" when every line fits
    } cases[] = {
        {"0-306-40615", 315, "ISBN 0-306-40615-2"},
        {"0-306-40615", 441, "ISBN 0-306-40615-2"},
        {"0-306-40615", 900, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " in " << c.width);
        vlm::test::messages().clear();
        ucBarcodeInterface fresh;
        clsBarcode b;
        b.initializeObject();
        b.setCodeType(Isbn);
        b.setRawCode(c.code);
        b.setFontSize(8);
        b.resizeObject(c.width, 150);
        fresh.setBarcodeSettings(&b);
        // *c.cut == 0 is true only for the empty string, the case where every line fits.
        EXPECT_EQ(fresh.isDrawable(), *c.cut == 0);
        if (*c.cut) {
            ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
            EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
            // The expected text quotes the cut line inside the fixed sentence, so a wrong line or
            // wording fails the comparison.
            EXPECT_EQ(lastBox(),
                      "The line \"" + QString(c.cut)
                          + "\" is wider than the barcode and would print cut: choose a smaller font "
                            "size or a wider barcode.");
        } else {
            EXPECT_TRUE(vlm::test::messages().shown().empty()) << lastBox().toStdString();
        }
    }
}

// An EAN-13 carries 12 digits before its check digit. A prefix of 7 digits plus a count of 5 fills
// exactly 12. Starting at 99950 with an increment of 1, copy 51 is 99950 + 50 = 100000, six
// digits, which makes 4006381100000 of 13 digits.
TEST_F(BarcodeEditor, SerialNumbersThatOutgrowTheSymbolAreToldAtOkFromTheStartAndTheDigits)
{
    bind();
    auto *types = child<QComboBox>("cboBarcodeTypes");
    // findData matches the type constant held as item data, not the text shown.
    types->setCurrentIndex(types->findData(Ean13));
    QTest::mouseClick(child<QRadioButton>("optSerialized"), Qt::LeftButton);
    box("txtPrefix")->setText("4006381");
    box("txtMaxDigits")->setText("5");
    struct Case {
        const char *start;
        vlm::MessageAnswer answer;
        const char *told; // "" for nothing to tell
    } cases[] = {
        {"99950", vlm::MessageAnswer::Cancel,
         "from copy 51: the number 4006381100000 has 13 digits; an EAN-13 carries 12 and a check digit."},
        {"99950", vlm::MessageAnswer::Ok,
         "from copy 51: the number 4006381100000 has 13 digits; an EAN-13 carries 12 and a check digit."},
        {"1", vlm::MessageAnswer::Ok, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        vlm::test::messages().clear();
        // The answer is scripted before OK is checked, so the warning box returns it without
        // waiting for a click.
        vlm::test::messages().answer(c.answer);
        box("txtMinimumValue")->setText(c.start);
        // Drawable when nothing is told, or when the warning is answered Ok. Cancel stops OK.
        EXPECT_EQ(editor.isDrawable(), !*c.told || c.answer == vlm::MessageAnswer::Ok);
        if (!*c.told) {
            EXPECT_TRUE(vlm::test::messages().shown().empty()) << lastBox().toStdString();
            continue;
        }
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Warning);
        // The warning offers Ok and Cancel, which is how the user chooses to go on with numbers
        // that overflow.
        EXPECT_EQ(vlm::test::messages().shown()[0].buttons, vlm::MessageButtons::OkCancel);
        EXPECT_TRUE(
            lastBox().startsWith(QString("The serial numbers do not all print as numbered, ") + c.told))
            << lastBox().toStdString();
    }
}

// Each serial run from the shared table is typed in as a user would, then checked against the
// message the table expects it to produce.
TEST_F(BarcodeEditor, EverySerialRunOfTheTableIsToldAtOkAsTheRunTellsIt)
{
    for (const typedcodes::SerialCode &c : typedcodes::serialCodes()) {
        SCOPED_TRACE((c.prefix + " from " + QString::number(c.start)).toStdString());
        if (c.step != 1)
            continue; // its boxes take no step below zero
        clsBarcode numbered;
        numbered.initializeObject();
        // The font, size and the run's width are set before binding, so the editor loads them
        // along with the barcode.
        numbered.setFontName("DejaVu Sans");
        numbered.setFontSize(8);
        numbered.resizeObject(c.width, 150);
        ucBarcodeInterface fresh;
        fresh.setDocumentData(&document);
        fresh.setBarcodeSettings(&numbered);
        auto *types = fresh.findChild<QComboBox *>("cboBarcodeTypes");
        types->setCurrentIndex(types->findData(c.type));
        QTest::mouseClick(fresh.findChild<QRadioButton *>("optSerialized"), Qt::LeftButton);
        // Each box is selected and typed over. The check that the text stayed exactly as typed
        // shows that no box rewrote another while the run was being entered.
        const auto type = [&](const char *name, const QString &text) {
            QLineEdit *edit = fresh.findChild<QLineEdit *>(name);
            edit->selectAll(); // typed over, as after a triple click
            QTest::keyClicks(edit, text);
            EXPECT_EQ(edit->text(), text) << name;
        };
        type("txtPrefix", c.prefix);
        type("txtMaxDigits", QString::number(c.digits));
        type("txtMinimumValue", QString::number(c.start));
        // Cleared after typing, so only boxes shown by OK are counted. With Ok scripted, OK always
        // goes on.
        vlm::test::messages().clear();
        vlm::test::messages().answer(vlm::MessageAnswer::Ok);
        EXPECT_TRUE(fresh.isDrawable()) << "OK goes on";
        if (c.told.isEmpty()) {
            EXPECT_TRUE(vlm::test::messages().shown().empty()) << lastBox().toStdString();
            continue;
        }
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Warning);
        EXPECT_TRUE(
            lastBox().startsWith("The serial numbers do not all print as numbered, from " + c.told + "."))
            << lastBox().toStdString();
    }
}

// A serialized barcode opens on the serial frame with each setting in its box. The preview joins
// prefix, number padded to the count, and suffix: "12-" + "95" + "-43".
TEST_F(BarcodeEditor, ASerializedBarcodeShowsItsNumberSettings)
{
    barcode.setSerialized(true);
    clsSerializedData serial;
    serial.setMin(95);
    serial.setIncrement(10);
    serial.setFixedLength(2);
    serial.setPrefix("12-");
    serial.setSuffix("-43");
    barcode.setSerialDataProperties(serial);
    bind();

    EXPECT_TRUE(child<QRadioButton>("optSerialized")->isChecked());
    EXPECT_EQ(shownFrame(), "fraSerialized");
    EXPECT_EQ(box("txtMinimumValue")->text(), "95");
    EXPECT_EQ(box("txtIncrement")->text(), "10") << "95 + 10 has three digits, but 10 alone fits";
    EXPECT_EQ(box("txtMaxDigits")->text(), "2");
    EXPECT_EQ(box("txtPrefix")->text(), "12-");
    EXPECT_EQ(box("txtSuffix")->text(), "-43");
    EXPECT_EQ(child<QLabel>("lblSerialPreview")->text(), "12-95-43");
    // While serialized, the code boxes still hold the sample code of zeros.
    EXPECT_EQ(editor.getFormattedInputCode(), "0-00000-00000") << "the sample code";

    // A start of more digits than the design's count loads whole.
    clsBarcode wide;
    wide.initializeObject();
    wide.setSerialized(true);
    // The same settings are reused with a five-digit start and a count of 5, so the start fits the
    // count exactly.
    serial.setMin(12345);
    serial.setFixedLength(5);
    wide.setSerialDataProperties(serial);
    ucBarcodeInterface other;
    other.setBarcodeSettings(&wide);
    EXPECT_EQ(other.findChild<QLineEdit *>("txtMinimumValue")->text(), "12345");
    // Writing back keeps the start, the count and the serialized flag, and stores the sample code
    // as the barcode's code.
    other.getBarcodeSettings();
    EXPECT_EQ(wide.getSerialDataProperties().getMin(), 12345);
    EXPECT_EQ(wide.getSerialDataProperties().getFixedLength(), 5);
    EXPECT_TRUE(wide.isSerialized());
    EXPECT_EQ(wide.getFormattedCode(), "0-00000-00000");
}

// Each row types into one box and then checks all three boxes and the preview. An empty start
// becomes 0 and an empty increment becomes 1. A count of 0 rises to 1 and one of 200 falls to 128.
// A letter typed into the count is dropped, so "x7" leaves 7.
TEST_F(BarcodeEditor, TheSerialBoxesKeepEachOtherInBounds)
{
    bind();
    QTest::mouseClick(child<QRadioButton>("optSerialized"), Qt::LeftButton);
    QLineEdit *start = box("txtMinimumValue"), *increment = box("txtIncrement"),
              *digits = box("txtMaxDigits");
    struct Case {
        QLineEdit *typedInto;
        QString text;
        QString start, increment, digits, preview;
    } cases[] = {
        {digits, "5", "1", "1", "5", "00001"},
        {start, "", "0", "1", "5", "00000"},
        {increment, "", "0", "1", "5", "00000"},
        {start, "12345", "12345", "1", "5", "12345"},
        {digits, "3", "12345", "1", "3", "12345"}, // the count cuts no number: OK names it
        {start, "1", "1", "1", "3", "001"},
        {digits, "0", "1", "1", "1", "1"},
        {digits, "200", "1", "1", "128", QString(127, '0') + "1"},
        {digits, "2", "1", "1", "2", "01"},
        {start, "95", "95", "1", "2", "95"},
        {increment, "10", "95", "10", "2", "95"},
        {digits, "x7", "95", "10", "7", "0000095"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typedInto->objectName().toStdString() + " " + c.text.toStdString());
        // Selecting all first makes typing or a Backspace replace the whole text, not append to
        // it.
        c.typedInto->selectAll();
        if (c.text.isEmpty())
            QTest::keyClick(c.typedInto, Qt::Key_Backspace);
        else
            QTest::keyClicks(c.typedInto, c.text);
        EXPECT_EQ(start->text(), c.start);
        EXPECT_EQ(increment->text(), c.increment);
        EXPECT_EQ(digits->text(), c.digits);
        EXPECT_EQ(child<QLabel>("lblSerialPreview")->text(), c.preview);
    }
}

// OK refuses an increment above 32767 and a start of 1000000000 or more. The largest accepted
// pair, 999999999 and 32767, shows no box at all.
TEST_F(BarcodeEditor, SerialNumbersOutOfRangeAreRefusedAtOk)
{
    bind();
    QTest::mouseClick(child<QRadioButton>("optSerialized"), Qt::LeftButton);
    QLineEdit *start = box("txtMinimumValue"), *increment = box("txtIncrement"),
              *digits = box("txtMaxDigits");
    // Eleven digits: every number is a whole UPC-A code.
    digits->setText("11");
    struct Case {
        QString start, increment, message;
    } cases[] = {
        {"1", "40000", "Increment value should be between 0 and 32767"},
        {"1000000000", "1", "Start value should be between 0 and 1000000000"},
        {"999999999", "32767", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        vlm::test::messages().clear();
        start->setText(c.start);
        increment->setText(c.increment);
        EXPECT_EQ(editor.isDrawable(), c.message.isEmpty());
        // Each case shows either its one message or none, which lastBox reads as "".
        EXPECT_EQ(lastBox(), c.message);
    }

    // Written into number settings: a box without a whole number leaves its value.
    clsSerializedData serial;
    serial.setMin(7);
    start->setText("99999999999"); // beyond a whole number
    increment->setText("3");
    box("txtPrefix")->setText("A");
    editor.readSerialValuesFromUI(serial);
    EXPECT_EQ(serial.getMin(), 7);
    EXPECT_EQ(serial.getIncrement(), 3);
    EXPECT_EQ(serial.getPrefix(), "A");
}

// Without a data source, choosing the database still switches frames and, on writing back, marks
// the barcode as database-associated with an empty field name. The settings check then reports a
// missing input code.
TEST_F(BarcodeEditor, WithoutAnAttachedDataSourceTheFieldListIsEmptyAndOkStoresNoField)
{
    bind();
    EXPECT_EQ(child<QComboBox>("cboBarcodeFields")->count(), 0);
    QTest::mouseClick(child<QRadioButton>("optFromDatabase"), Qt::LeftButton);
    EXPECT_EQ(shownFrame(), "fraFromDatabase");
    EXPECT_EQ(editor.getFormattedInputCode(), "0-00000-00000");
    // The editor's association flag changes only through setDatabaseAsAssociated, not by picking
    // the radio button.
    EXPECT_FALSE(editor.hasDatabaseBeenAssociated()) << "the flag is not set";
    editor.getBarcodeSettings();
    EXPECT_TRUE(barcode.isDatabaseAssociated());
    EXPECT_EQ(barcode.getFieldName(), "");
    EXPECT_FALSE(editor.areDatabaseSettingsValid());
    EXPECT_EQ(lastBox(), "Missing Input code.");
}

TEST_F(BarcodeEditor, AnAttachedDataSourceListsTheColumnsOfItsTable)
{
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("items.db");
    {
        const std::unique_ptr<vlm::Database> file = vlm::Database::create(path);
        file->createTable("Items", {{"Code", vlm::FieldType::Text, 20}, {"Name", vlm::FieldType::Text, 50}});
    }
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(path));
    source->setAssociatedTable("Items");
    document.setDatabaseSettings(source);
    barcode.setDatabaseAssociated(true);
    barcode.setFieldName("Name");
    bind();

    // The field list holds the table's columns in their created order, and the barcode's stored
    // field is selected.
    EXPECT_EQ(entries("cboBarcodeFields"), (QStringList{"Code", "Name"}));
    EXPECT_TRUE(child<QComboBox>("cboBarcodeFields")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("optFromDatabase")->isChecked());
    EXPECT_EQ(child<QComboBox>("cboBarcodeFields")->currentText(), "Name");
    EXPECT_EQ(editor.getDatabaseName(), path);
    EXPECT_EQ(editor.getTableName(), "Items");
    EXPECT_EQ(editor.getFieldName(), "Name");
    EXPECT_TRUE(editor.areDatabaseSettingsValid());

    editor.setDatabaseAsAssociated(true);
    EXPECT_TRUE(editor.hasDatabaseBeenAssociated());
    child<QComboBox>("cboBarcodeFields")->setCurrentIndex(0);
    // setCurrentIndex does not emit textActivated, which Qt sends only on user choice, so the
    // signal is emitted by hand to act as the user's pick.
    emit child<QComboBox>("cboBarcodeFields")->textActivated("Code");
    // The first callable acts on the dialog once it is shown, clicking its OK; the second opens
    // it. After the dialog closes, the field list is filled again and the chosen field is kept.
    vlm::test::onModalDialog(
        [](QDialog &manager) {
            QTest::mouseClick(manager.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
        },
        [&] {
            child<QPushButton>("cmdDatabaseSettings")->click();
            return 0;
        });
    EXPECT_EQ(editor.getFieldName(), "Code") << "the list is filled again with the choice kept";
    editor.getBarcodeSettings();
    EXPECT_EQ(barcode.getFieldName(), "Code");

    // Turning the association off moves the editor back to fixed input.
    editor.setDatabaseAsAssociated(false);
    EXPECT_TRUE(child<QRadioButton>("optFixedInput")->isChecked());
}

TEST_F(BarcodeEditor, TheDataSourceChoicesCanBeTakenAway)
{
    editor.setPickFromDatabaseCheckBox(false);
    EXPECT_FALSE(child<QRadioButton>("optFromDatabase")->isEnabled());
    EXPECT_EQ(child<QLabel>("lblPickMessage")->text(),
              "Associate a database in the active document to pick values");
    editor.setPickFromDatabaseCheckBox(true);
    EXPECT_TRUE(child<QRadioButton>("optFromDatabase")->isEnabled());
    EXPECT_EQ(child<QLabel>("lblPickMessage")->text(), "");

    editor.useAutogenerated(false);
    EXPECT_FALSE(child<QRadioButton>("optFromDatabase")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>("optSerialized")->isEnabled());
    editor.useAutogenerated(true);
    EXPECT_TRUE(child<QRadioButton>("optSerialized")->isEnabled());
}

// The size list runs from 2 to 24, twenty-three entries.
TEST_F(BarcodeEditor, TheFontTabListsScreenFontsAndTwentyThreeSizes)
{
    QStringList sizes;
    for (int size = 2; size <= 24; ++size)
        sizes.append(QString::number(size));
    EXPECT_EQ(entries("cboFontSize"), sizes);
    EXPECT_EQ(child<QComboBox>("cboFontSize")->currentText(), "8") << "the preferences' size";
    EXPECT_EQ(child<QLabel>("lblPreview")->text(), "ABC123");

    // The preferences' size is chosen up to 24; one not listed gives 6.
    const int saved = getApplicationPreferences().getFontSize();
    for (const auto &[preferred, chosen] :
         {std::pair(24, "24"), std::pair(2, "2"), std::pair(25, "6"), std::pair(1, "6")}) {
        getApplicationPreferences().setFontSize(preferred);
        ucBarcodeInterface fresh;
        EXPECT_EQ(fresh.findChild<QComboBox *>("cboFontSize")->currentText(), chosen) << preferred;
        EXPECT_EQ(fresh.findChild<QLabel *>("lblPreview")->font().pointSizeF(), QString(chosen).toDouble());
    }
    getApplicationPreferences().setFontSize(saved);

    // The text starts shown, so one click hides it and empties the preview.
    QTest::mouseClick(child<QCheckBox>("chkShowText"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>("lblPreview")->text(), "");
    // The colour chooser's answer is scripted before the swatch is clicked, and the preview's
    // background takes the chosen blue.
    vlm::test::colorChooser().answer(vlm::rgb(0, 0, 255));
    QTest::mouseClick(child<vlm::ColorSwatch>("picBarcodeBackColor"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>("lblPreview")->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(editor.getScreenDPI(), 96);
}

// A label stock catalogue read from the program's templates is installed as a service for this
// test. The document is a barcode label on Avery 5163.
TEST_F(BarcodeEditor, InTheNewDocumentDialogTheLabelStockSizesTheDocument)
{
    clsLabels labels;
    labels.setFileName(vlm::Paths::executableFolder() + "/templates/vlml.vdb");
    labels.openFile();
    vlm::test::FakeServices fakes;
    fakes.install(vlm::services::labelStockCatalogue, &labels);
    document.getPageSettings().setDocumentType(DocumentType::BarcodeLabel);
    document.getPageSettings().setLabelCategory("Avery");
    document.getPageSettings().setLabelProduct("5163");
    document.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
    bind();
    // The stock picker and the DPI box stay hidden until showLabelsCombo is called.
    EXPECT_TRUE(child<ucLabel>("ucLabel_DB")->isHidden());
    EXPECT_TRUE(child<QLineEdit>("txtDPI")->isHidden());

    // Shown, the picker selects the document's own stock.
    QSignalSpy estimates(&editor, &ucBarcodeInterface::documentSizeChanged);
    editor.showLabelsCombo(true);
    EXPECT_FALSE(child<ucLabel>("ucLabel_DB")->isHidden());
    EXPECT_FALSE(child<QLineEdit>("txtDPI")->isHidden());
    EXPECT_EQ(child<QComboBox>("cboCategory")->currentText(), "Avery");
    EXPECT_EQ(child<QComboBox>("cboProduct")->currentText(), "5163");
    EXPECT_EQ(document.getPageSettings().getLabelProduct(), "5163");
    EXPECT_TRUE(child<QPlainTextEdit>("txtDescLabel")->toPlainText().startsWith("rows x cols     : 5 x 2"));
    EXPECT_TRUE(estimates.isEmpty()) << "not asked for yet";

    editor.updateDocumentSizeinNewWindow();
    editor.setLabelValues("Avery", "5160");
    const clsPageSettings &page = document.getPageSettings();
    EXPECT_EQ(page.getLabelCategory(), "Avery");
    EXPECT_EQ(page.getLabelProduct(), "5160");
    // Choosing Avery 5160 resizes the document to 787.5 x 300 pixels, which is 2.625 x 1 in at the
    // document's 300 dpi, with 10 rows of 3 columns.
    EXPECT_DOUBLE_EQ(page.getDocumentWidth(), 787.5);
    EXPECT_DOUBLE_EQ(page.getDocumentHeight(), 300);
    EXPECT_EQ(page.getNumOfCols(), 3);
    EXPECT_EQ(page.getNumOfRows(), 10);
    EXPECT_DOUBLE_EQ(editor.getWidth(), 787.5);
    // A stock's size comes from the catalogue, so the width box is disabled until the custom stock
    // is chosen.
    EXPECT_FALSE(child<ucTextbox>("txtWidth")->isEnabled()) << "a stock's size is not typed";
    EXPECT_TRUE(
        child<QPlainTextEdit>("txtDescLabel")->toPlainText().startsWith("rows x cols     : 10 x 3\n"));
    EXPECT_TRUE(child<QPlainTextEdit>("txtDescLabel")->toPlainText().contains("\n\nAddress Labels"));
    EXPECT_FALSE(estimates.isEmpty());

    // A size typed for the built-in stock sizes the document too.
    editor.setLabelValues("<Custom>", "<Custom>");
    EXPECT_TRUE(child<ucTextbox>("txtWidth")->isEnabled());
    estimates.clear();
    child<ucSizes>("ucszBarcode")->setSizes(0, 600, 300, 200);
    EXPECT_DOUBLE_EQ(page.getDocumentWidth(), 600);
    EXPECT_EQ(page.getDocumentDPI(), 200);
    EXPECT_EQ(page.getDisplayScaleMode(), 0);
    EXPECT_FALSE(estimates.isEmpty());
}

} // namespace
