// The envelope wizard on the new-document dialog's envelope tab: the sizes
// of its envelope types, the feed styles, and the objects that "C&reate"
// places for one recipient and for one recipient a record.

#include "barcode/clsBarcode.h"
#include "barcode/frmBarcode.h"
#include "common/clsPreferences.h"
#include "common/modConversion.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "tests/shell/newdocumentfixture.h"
#include "tests/support/fakeservices.h"
#include "tests/support/modaldialog.h"
#include "platform/rounding.h"
#include "document/services.h"
#include "printing/recordingsurface.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"
#include "platform/databaserecordset.h"
#include "platform/database.h"
#include "shell/actionregistry.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "platform/picturebox.h"
#include <QAction>
#include <QTabWidget>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using vlm::test::messages;

namespace {

// Each test starts from the wizard prepared for one recipient of a Personal envelope that would
// place nothing.
class EnvelopeWizard : public vlm::test::NewDocumentFixture {
protected:
    void SetUp() override
    {
        NewDocumentFixture::SetUp();
        prepare();
    }
    // The wizard on one recipient of a Personal envelope, with nothing
    // chosen besides.
    void prepare()
    {
        chooseTab(1);
        // The wizard option is the tab's default; the test stops if it is not.
        ASSERT_TRUE(child<QRadioButton>("optEnvelopeWizard")->isChecked());
        child<QListWidget>("lst_envelope_type")->setCurrentRow(3); // Personal, 4.88 x 1.88 in
        // No sender, a note of None and stamp entry 0 leave nothing to place, so each test adds
        // only what it checks.
        child<QPlainTextEdit>("txt_sender_add")->clear();
        child<QComboBox>("cbo_notes")->setEditText("None");
        child<QComboBox>("cbo_stamp")->setCurrentIndex(0);
    }

    // The objects of the created window's layer, front first.
    std::vector<std::shared_ptr<clsObject>> create()
    {
        click("cmdFinish");
        std::vector<std::shared_ptr<clsObject>> objects;
        frmVLDoc *made = dialog->createdWindow();
        EXPECT_NE(made, nullptr);
        // A missing window is already recorded as a failure, so an empty list goes back for the
        // caller's size checks to stop on.
        if (!made)
            return objects;
        const clsCollObj &list = *made->getDocLayers().getCurrentLayer()->getObjects();
        for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i)
            objects.push_back(list.getObjectItem(i));
        return objects;
    }
    static clsBoundingBox box(const std::shared_ptr<clsObject> &object) { return *object->getBoundingBox(); }
    void type(const char *box, const QString &text) { child<QPlainTextEdit>(box)->setPlainText(text); }
    // Page sizes are doubles; rounding half to even gives whole dots to compare with boxes.
    int documentWidth() const
    {
        return vlm::roundHalfEven(dialog->getDocumentData().getPageSettings().getDocumentWidth());
    }
    int documentHeight() const
    {
        return vlm::roundHalfEven(dialog->getDocumentData().getPageSettings().getDocumentHeight());
    }
};

TEST_F(EnvelopeWizard, TheEnvelopeTypesGiveTheirSizesAndCustomThePreferencesEditable)
{
    auto *sizes = child<ucSizes>("ucszEnvelope_Wizard");
    child<QListWidget>("lst_envelope_type")->setCurrentRow(0); // Business, 9.5 x 4.12 in
    // 9.5 in at 300 dpi gives 2850, and 4.12 in gives 1236.
    EXPECT_EQ(sizes->getWidth(), 2850);
    EXPECT_EQ(sizes->getHeight(), 1236);
    EXPECT_EQ(sizes->getScaleMode(), 1);
    // A fixed type locks the width box, and the new size also reaches the document's page
    // settings.
    EXPECT_FALSE(sizes->findChild<QWidget *>("txtWidth")->isEnabled());
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentWidth(), 2850);
    // Row 4 takes its size from the preferences, inches times the control's DPI, and unlocks the
    // width box.
    child<QListWidget>("lst_envelope_type")->setCurrentRow(4);
    const clsPreferences &preferences = getApplicationPreferences();
    EXPECT_DOUBLE_EQ(sizes->getWidth(),
                     preferences.sizeOf(clsPreferences::Envelope).getWidthIn(modConversion::Inches)
                         * sizes->getDPI());
    EXPECT_TRUE(sizes->findChild<QWidget *>("txtWidth")->isEnabled());
}

TEST_F(EnvelopeWizard, ShowsThePreferredFeedAndPrintsWithIt)
{
    const int preferred = getApplicationPreferences().getEnvelopeFeedStyle();
    const QList<QAbstractButton *> buttons =
        child<QWidget>("tlbDocumentFeed")->findChildren<QAbstractButton *>();
    // Twelve feed buttons share six notes: button n shows the note at n modulo 6.
    ASSERT_EQ(buttons.size(), 12);
    EXPECT_TRUE(buttons.at(preferred)->isChecked());
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentFeed(), preferred);
    static const char *const notes[] = {
        "Left aligned, Face up feed style.",     "Center aligned, Face up feed style.",
        "Right aligned, Face up feed style.",    "Left aligned, Face down feed style.",
        "Center aligned, Face down feed style.", "Right aligned, Face down feed style."};
    EXPECT_EQ(child<QLabel>("lblNote")->text(), notes[preferred % 6]);

    // Button 5 sets feed 5, which the created window keeps.
    QTest::mouseClick(buttons.at(5), Qt::LeftButton);
    EXPECT_EQ(buttons.at(5)->toolTip(), "Portrait -  face down right");
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentFeed(), 5);
    EXPECT_EQ(child<QLabel>("lblNote")->text(), "Right aligned, Face down feed style.");
    const auto objects = create();
    EXPECT_EQ(dialog->createdWindow()->getPageSettings().getDocumentFeed(), 5);
}

TEST_F(EnvelopeWizard, EmptyAddressesNoNoteAndNoStampPlaceNothing)
{
    EXPECT_TRUE(create().empty());
}

TEST_F(EnvelopeWizard, ANoteOfNoneInAnyCasePlacesNothingAndAnyOtherGoesTopCentre)
{
    // Each attempt needs a new dialog so that every create starts fresh. Any casing of none, and
    // an empty note, place nothing.
    for (const char *none : {"none", "NONE", "nOnE", ""}) {
        dialog = std::make_unique<frmNewWindow>(window.get());
        chooseTab(1);
        child<QPlainTextEdit>("txt_sender_add")->clear();
        child<QComboBox>("cbo_stamp")->setCurrentIndex(0);
        child<QComboBox>("cbo_notes")->setEditText(QLatin1String(none));
        EXPECT_TRUE(create().empty()) << none;
    }
    dialog = std::make_unique<frmNewWindow>(window.get());
    chooseTab(1);
    child<QPlainTextEdit>("txt_sender_add")->clear();
    child<QComboBox>("cbo_stamp")->setCurrentIndex(0);
    // Any other note becomes one Text object on the top edge, centred across the width to within a
    // dot.
    child<QComboBox>("cbo_notes")->setEditText("FRAGILE");
    const auto objects = create();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->getObjectType(), ObjectType::Text);
    const clsBoundingBox note = box(objects[0]);
    EXPECT_EQ(note.getY(), 0);
    EXPECT_NEAR(note.getX() + note.getWidth() / 2.0, documentWidth() / 2.0, 1);
}

TEST_F(EnvelopeWizard, OneRecipientIsCentredAndTheSenderAtTheTopLeft)
{
    type("txt_receiver_add", "Ann Smith\n1 Main Street\nSpringfield");
    type("txt_sender_add", "Bob Jones\n2 High Street");
    const auto objects = create();
    ASSERT_EQ(objects.size(), 2u);
    // The sender comes first in the front-first list, at the top-left corner; the recipient is
    // centred both ways.
    const clsBoundingBox sender = box(objects[0]);
    const clsBoundingBox recipient = box(objects[1]);
    EXPECT_EQ(sender.getX(), 0);
    EXPECT_EQ(sender.getY(), 0);
    EXPECT_NEAR(recipient.getX() + recipient.getWidth() / 2.0, documentWidth() / 2.0, 1);
    EXPECT_NEAR(recipient.getY() + recipient.getHeight() / 2.0, documentHeight() / 2.0, 1);
    // 8 points against 6: the recipient's lines are the taller.
    EXPECT_GT(recipient.getHeight() / 3.0, sender.getHeight() / 2.0);
}

TEST_F(EnvelopeWizard, ManyRecipientsMakeMergeFieldsOfColumnsAndStackTheLines)
{
    // Many recipients turn on the picker and database buttons, and a data source is already
    // associated.
    QTest::mouseClick(child<QRadioButton>("opt_multiple"), Qt::LeftButton);
    EXPECT_TRUE(child<QPushButton>("cmd_delivery_add")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdDatabaseSettings")->isEnabled());
    ASSERT_TRUE(dialog->getDatabaseSettings()->isDatabaseAssociated());
    dialog->getDatabaseSettings()->setAssociatedTable("Employees"); // its columns include Name, not City
    // <Name> matches a column and becomes a database field; <City> matches none and stays plain
    // text.
    type("txt_receiver_add", "<Name>\n<City>");
    auto objects = create();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->getObjectType(), ObjectType::DatabaseField);
    EXPECT_EQ(objects[1]->getObjectType(), ObjectType::Text);
    const clsBoundingBox first = box(objects[0]);
    const clsBoundingBox second = box(objects[1]);
    EXPECT_EQ(first.getX(), second.getX());
    // Lines stack on one left edge, each 20 dots below the bottom of the line above, and the whole
    // block is centred across the envelope.
    EXPECT_EQ(second.getY(), first.getYMax() + 20);
    const double left = std::min(first.getX(), second.getX());
    const double right = std::max(first.getX() + first.getWidth(), second.getX() + second.getWidth());
    EXPECT_NEAR((left + right) / 2, documentWidth() / 2.0, 1);
}

TEST_F(EnvelopeWizard, ALineBreakAtTheEndOfManyRecipientsGivesAnEmptyLastLine)
{
    child<QRadioButton>("opt_multiple")->setChecked(true);
    type("txt_receiver_add", "<Name>\n<City>\n");
    // The trailing newline splits the text into three lines, and the empty last one still becomes
    // an object.
    EXPECT_EQ(create().size(), 3u);
}

TEST_F(EnvelopeWizard, ThePrepaidStampIsOneInchSquareAtTheTopRight)
{
    child<QComboBox>("cbo_stamp")->setCurrentIndex(3);
    EXPECT_EQ(child<QComboBox>("cbo_stamp")->currentText(), "PREPAID POSTAGE");
    const auto objects = create();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->getObjectType(), ObjectType::Image);
    const clsBoundingBox stamp = box(objects[0]);
    // 300 by 300 dots is one inch square at 300 dpi, and its right edge meets the page's right
    // edge.
    EXPECT_EQ(stamp.getWidth(), 300);
    EXPECT_EQ(stamp.getHeight(), 300);
    EXPECT_EQ(stamp.getY(), 0);
    EXPECT_EQ(stamp.getX() + stamp.getWidth(), documentWidth());
}

TEST_F(EnvelopeWizard, ItsStampsComeBackFromTheFileAsTheyWereDrawn)
{
    // Renders the whole document to a picture at full size and returns its image.
    const auto page = [](frmVLDoc &made) {
        vlm::PictureBox picture;
        EXPECT_TRUE(made.getDocumentData()->generateFullSizeDocumentPicture(picture));
        return picture.image();
    };
    const struct {
        int index;
        const char *entry;
        QPoint clear; // a point of the stamp where the envelope shows through
    } stamps[] = {{1, "BLANK STAMP", {2, 1}}, {2, "PLEASE AFFIX YOUR STAMP HERE", {20, 17}}};
    for (const auto &stamp : stamps) {
        SCOPED_TRACE(stamp.entry);
        // Each stamp starts from a new dialog, prepared as in SetUp.
        dialog = std::make_unique<frmNewWindow>(window.get());
        prepare();
        child<QComboBox>("cbo_stamp")->setCurrentIndex(stamp.index);
        ASSERT_EQ(child<QComboBox>("cbo_stamp")->currentText(), stamp.entry);
        const auto objects = create();
        ASSERT_EQ(objects.size(), 1u);
        // The probe is the stamp's offset added to its box's top-left corner.
        const QPoint clear = QPoint(box(objects[0]).getX(), box(objects[0]).getY()) + stamp.clear;
        frmVLDoc *made = dialog->createdWindow();
        const QImage before = page(*made);
        // The see-through point must be white when drawn and again after reopening, and the whole
        // page must match. The file round trip therefore keeps what shows through the stamp.
        EXPECT_EQ(before.pixel(clear), qRgb(255, 255, 255));

        const QString path = folder.file(QStringLiteral("stamp%1.vlm").arg(stamp.index));
        // The document is written to a file and opened as a new window.
        ASSERT_TRUE(modFileSave::writeDocumentFile(made, path));
        frmVLDoc *reopened = modFileOpen::openDocument(path);
        ASSERT_NE(reopened, nullptr);
        const QImage after = page(*reopened);
        EXPECT_EQ(after.pixel(clear), qRgb(255, 255, 255));
        EXPECT_TRUE(after == before) << "the reopened envelope differs from the one made";
    }
    EXPECT_EQ(messageTexts(), QStringList());
}

TEST_F(EnvelopeWizard, ThePostnetCodeGoesToTheBottomCentre)
{
    auto *include = child<QCheckBox>("chk_postnet");
    EXPECT_FALSE(child<QPushButton>("cmd_postnet")->isEnabled());
    // Checking the box enables Change and leaves a code of type 1.
    include->setChecked(true);
    EXPECT_TRUE(child<QPushButton>("cmd_postnet")->isEnabled());
    EXPECT_EQ(dialog->getBarcode().getCodeType(), 1);
    const auto objects = create();
    EXPECT_EQ(messageTexts(), QStringList());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->getObjectType(), ObjectType::Barcode);
    const clsBoundingBox code = box(objects[0]);
    // The barcode's bottom edge meets the page's bottom edge, and the code is centred across the
    // width.
    EXPECT_EQ(code.getY() + code.getHeight(), documentHeight());
    EXPECT_NEAR(code.getX() + code.getWidth() / 2.0, documentWidth() / 2.0, 1);
}

TEST_F(EnvelopeWizard, ChangeOffersPostnetAloneAndCancelKeepsTheCode)
{
    // A local FakeServices keeps the property editors, so registering the barcode dialog is undone
    // at the end of the test.
    vlm::test::FakeServices fakes;
    fakes.keep(vlm::services::propertyEditors);
    vlm::registerBarcodeDialog();
    child<QCheckBox>("chk_postnet")->setChecked(true);
    const QString before = dialog->getBarcode().getFormattedCode();
    QStringList offered;
    vlm::test::onModalDialog(
        [&](QDialog &barcodeDialog) {
            auto *types = barcodeDialog.findChild<QComboBox *>("cboBarcodeTypes");
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i)
                offered.append(types->itemText(i));
            // Rejecting must leave the formatted code and its type as they were.
            barcodeDialog.reject();
        },
        [&] {
            click("cmd_postnet");
            return 0;
        });
    // Change offers a single type, whose name contains POSTNET.
    EXPECT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered.value(0).contains("POSTNET", Qt::CaseInsensitive)) << offered.value(0).toStdString();
    EXPECT_EQ(dialog->getBarcode().getFormattedCode(), before);
    EXPECT_EQ(dialog->getBarcode().getCodeType(), 1);
}

TEST_F(EnvelopeWizard, EveryCreateStartsFromAnEmptyLayer)
{
    // What an earlier attempt that made no window left on the layer.
    clsCollObj &layer = *dialog->getDocumentData().getDocumentLayers().getCurrentLayer()->getObjects();
    clsCollObj::Object leftOver; // a new envelope (a line)
    ASSERT_TRUE(layer.addObject(leftOver));
    ASSERT_EQ(layer.getNumberOfObjects(), 1);
    type("txt_receiver_add", "Ann Smith");
    const auto objects = create();
    ASSERT_EQ(objects.size(), 1u);
    // Only the typed recipient comes out, so Finish cleared the leftover first.
    EXPECT_EQ(objects[0]->getObjectType(), ObjectType::Text);
}

TEST_F(EnvelopeWizard, ManyRecipientsKeepTheirLinesWithTheEnvelope)
{
    child<QRadioButton>("opt_multiple")->setChecked(true);
    type("txt_receiver_add", "<Name>\nSomewhere");
    type("txt_sender_add", "Bob");
    const auto objects = create();
    // The <Name> field, the plain Somewhere line and the sender each give one object, and no box
    // is raised.
    EXPECT_EQ(objects.size(), 3u);
    EXPECT_EQ(messageTexts(), QStringList());
}

TEST_F(EnvelopeWizard, PickFromDatabaseFillsTheAddressWithTheCheckedColumns)
{
    child<QRadioButton>("opt_multiple")->setChecked(true);
    dialog->getDatabaseSettings()->setAssociatedTable("Employees");
    type("txt_receiver_add", "Ann Smith");
    // OK with no column checked keeps the address; the checked columns
    // take its place.
    for (const int checked : {0, 2}) {
        vlm::test::onModalDialog(
            [&](QDialog &picker) {
                EXPECT_EQ(picker.objectName(), "frmWizardFields");
                auto *fields = picker.findChild<QListWidget *>("lstFields");
                // Checks the first columns of the list: none on the first pass, two on the second.
                for (int i = 0; i < checked; ++i)
                    fields->item(i)->setCheckState(Qt::Checked);
                QTest::mouseClick(picker.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            },
            [&] {
                click("cmd_delivery_add");
                return 0;
            });
        // Each checked column comes out as one line, in angle brackets.
        EXPECT_EQ(child<QPlainTextEdit>("txt_receiver_add")->toPlainText(),
                  checked ? "<Name>\n<Office Address>" : "Ann Smith");
    }
}

// By the keys alone: Tab from the sender box goes on through the page's
// controls in the order of its boxes, a letter typed on a "pick from
// database..." button does nothing, and Space opens the picker, whose
// Enter with no column checked leaves the sender as it was typed.
TEST_F(EnvelopeWizard, TheKeysAloneNeverReplaceATypedSender)
{
    child<QRadioButton>("opt_multiple")->setChecked(true);
    dialog->show();
    child<QTabWidget>("sstEnvelope")->setCurrentIndex(1);
    // Key events reach the focus widget only once the dialog is the active window.
    QApplication::setActiveWindow(dialog.get());
    auto *sender = child<QPlainTextEdit>("txt_sender_add");
    sender->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(sender, "Bob Baker");
    const QStringList order{"cmd_return_add", "txt_receiver_add", "cmd_delivery_add",
                            "cbo_notes",      "cbo_stamp",        "chk_postnet"};
    QStringList tabbed;
    // Each Tab moves focus once, and the widget reached is recorded. The first stop is the
    // sender's picker button, where a typed letter must not change the sender.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed.append(QApplication::focusWidget()->objectName());
        if (i == 0) {
            QTest::keyClicks(QApplication::focusWidget(), "p");
            EXPECT_EQ(sender->toPlainText(), "Bob Baker") << "a letter on the button";
        }
    }
    EXPECT_EQ(tabbed, order);

    auto *pick = child<QPushButton>("cmd_return_add");
    pick->setFocus();
    bool picked = false;
    // Space on the focused button opens the picker. A letter typed in its list checks no column,
    // so Return accepts with none checked.
    vlm::test::onModalDialog(
        [&](QDialog &picker) {
            picked = picker.objectName() == "frmWizardFields";
            auto *fields = picker.findChild<QListWidget *>("lstFields");
            fields->setFocus();
            QTest::keyClicks(fields, "b");
            QTest::keyClick(fields, Qt::Key_Return);
        },
        [&] {
            QTest::keyClick(pick, Qt::Key_Space);
            return 0;
        });
    EXPECT_TRUE(picked) << "Space presses the button";
    EXPECT_EQ(sender->toPlainText(), "Bob Baker");
}

TEST_F(EnvelopeWizard, EnterInAnAddressBoxStartsANewLine)
{
    auto *recipient = child<QPlainTextEdit>("txt_receiver_add");
    dialog->show();
    recipient->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(recipient, "Ann");
    // Return inside the box inserts a line break instead of pressing the dialog's default button,
    // so no window is created.
    QTest::keyClick(recipient, Qt::Key_Return);
    QTest::keyClicks(recipient, "Town");
    EXPECT_EQ(recipient->toPlainText(), "Ann\nTown");
    EXPECT_EQ(windowCount(), 0);
}

// A new associated table takes the lines that name a column of the old one
// out of the addresses: what names no column, as a typed sender, stays.
TEST_F(EnvelopeWizard, ClearFieldsKeepsWhatNamesNoColumnAndResetsTheCode)
{
    dialog->getDatabaseSettings()->setAssociatedTable("Employees");
    // Both receiver lines name Employees columns. The sender mixes a column with plain lines, a
    // blank line and a bracketed name that is no column.
    type("txt_receiver_add", "<Name>\n<Office Address>");
    type("txt_sender_add", "Bob\n<Name>\nHigh Street\n\n<Nobody>");
    dialog->getBarcode().setRawCode("12345");
    dialog->clearFields();
    // Every receiver line named a column, so the box ends empty; only <Name> leaves the sender.
    EXPECT_TRUE(child<QPlainTextEdit>("txt_receiver_add")->toPlainText().isEmpty());
    EXPECT_EQ(child<QPlainTextEdit>("txt_sender_add")->toPlainText(), "Bob\nHigh Street\n\n<Nobody>");
    // The barcode goes back to type 1 with a code other than the raw one set.
    EXPECT_EQ(dialog->getBarcode().getCodeType(), 1);
    EXPECT_NE(dialog->getBarcode().getFormattedCode(), "12345");
}

TEST_F(EnvelopeWizard, YesToANewAssociatedTableKeepsTheTypedSender)
{
    child<QRadioButton>("opt_multiple")->setChecked(true);
    dialog->getDatabaseSettings()->setAssociatedTable("Employees");
    type("txt_sender_add", "Bob Baker\n1 High Street");
    type("txt_receiver_add", "<Name>\nTown");
    // Yes answers the warning about changing the associated table.
    messages().answer(vlm::MessageAnswer::Yes);
    vlm::test::onModalDialog(
        [](QDialog &manager) {
            EXPECT_EQ(manager.objectName(), "frmDatabase");
            auto *associated = manager.findChild<QComboBox *>("cboAssociatedTable");
            const int books = associated->findText("Books");
            ASSERT_GE(books, 0);
            associated->setCurrentIndex(books);
            // setCurrentIndex does not emit activated, which only user choices do, so it is
            // emitted here as a click would emit it.
            emit associated->activated(books);
            QTest::mouseClick(manager.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
        },
        [&] {
            // The wizard's, not the barcode tab's.
            QTest::mouseClick(child<QWidget>("sstEnvelope")->findChild<QPushButton *>("cmdDatabaseSettings"),
                              Qt::LeftButton);
            return 0;
        });
    ASSERT_FALSE(messageTexts().isEmpty());
    EXPECT_TRUE(messageTexts().front().startsWith("You are about to change the Assoicated Table"));
    EXPECT_EQ(dialog->getDatabaseSettings()->getAssociatedTable(), "Books");
    EXPECT_EQ(child<QPlainTextEdit>("txt_sender_add")->toPlainText(), "Bob Baker\n1 High Street");
    // Moving to Books drops the line that named an Employees column; the sender and the plain line
    // stay.
    EXPECT_EQ(child<QPlainTextEdit>("txt_receiver_add")->toPlainText(), "Town");
}

TEST_F(EnvelopeWizard, FileNewMakesAnEnvelopeForEachRecordWithItsAddressAndThePostnetCode)
{
    // Set by the modal callback from the created window and read after FileNew returns.
    frmVLDoc *made = nullptr;
    vlm::test::onModalDialog(
        [&](QDialog &opened) {
            auto *newWindow = qobject_cast<frmNewWindow *>(&opened);
            ASSERT_NE(newWindow, nullptr);
            const auto find = [&](const char *name) {
                return opened.findChild<QWidget *>(QLatin1String(name));
            };
            // Tab 1 of the dialog is the envelope tab, and row 3 is the Personal envelope.
            static_cast<QTabWidget *>(find("sstDocuments"))->setCurrentIndex(1);
            static_cast<QListWidget *>(find("lst_envelope_type"))->setCurrentRow(3);
            static_cast<QRadioButton *>(find("opt_multiple"))->setChecked(true);
            static_cast<QPlainTextEdit *>(find("txt_sender_add"))->clear();
            static_cast<QComboBox *>(find("cbo_notes"))->setEditText("None");
            static_cast<QComboBox *>(find("cbo_stamp"))->setCurrentIndex(0);
            clsDatabase &source = *newWindow->getDatabaseSettings();
            source.setAssociatedTable("Employees");
            // Three records, one per envelope, go into the associated table before the receiver
            // becomes the Name field.
            for (const char *name : {"Ann Smith", "Bob Jones", "Cy Young"})
                ASSERT_TRUE(source.addRecord("Employees", {"Name"}, {QString::fromLatin1(name)}));
            static_cast<QPlainTextEdit *>(find("txt_receiver_add"))->setPlainText("<Name>");
            static_cast<QCheckBox *>(find("chk_postnet"))->setChecked(true);
            QTest::mouseClick(static_cast<QPushButton *>(find("cmdFinish")), Qt::LeftButton);
            // The window is taken inside the callback, while the dialog still exists.
            made = newWindow->createdWindow();
        },
        [&] {
            window->actionRegistry().action("FileNew")->trigger();
            return 0;
        });
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(made->caption(), "Envelope - 1");

    clsDocument &document = *made->getDocumentData();
    clsPrintContext &context = document.getPrintContext();
    // Records 0 to 2 with one replica each give the three pictures checked below.
    context.setStartRecord(0);
    context.setEndRecord(2);
    context.setReplicas(1);
    const std::unique_ptr<vlm::Recordset> records =
        document.getDatabaseSettings()->getDatabaseObject()->openRecordset(vlm::Query{"Employees"});
    vlm::RecordingSurface preview = vlm::RecordingSurface::previewOf(document.getPageSettings());
    // The composer draws one picture per record into the recording preview, taking field values
    // from the recordset.
    vlm::SheetComposer composer(document, preview, vlm::cardKindOf(document.getDocumentLayers(), true),
                                CardScale::Full, records.get());
    ASSERT_TRUE(composer.composeRun());
    ASSERT_EQ(preview.pictures().size(), 3);
    QList<QImage> envelopes;
    for (const vlm::RecordedPicture &placed : preview.pictures())
        envelopes.append(placed.picture.convertToFormat(QImage::Format_RGB32));
    // Each envelope shows its own record's name; all carry the POSTNET bars
    // in the bottom fifth, where nothing else is.
    EXPECT_NE(envelopes[0], envelopes[1]);
    EXPECT_NE(envelopes[1], envelopes[2]);
    EXPECT_NE(envelopes[0], envelopes[2]);
    for (const QImage &envelope : envelopes) {
        int dark = 0;
        // Counts pixels darker than mid-grey in the bottom fifth, from row 4/5 of the height down.
        // More than 200 shows something was drawn there on each envelope.
        for (int y = envelope.height() * 4 / 5; y < envelope.height(); ++y)
            for (int x = 0; x < envelope.width(); ++x)
                dark += qGray(envelope.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 200);
    }
}

} // namespace
