// The new-document dialog: the predefined sizes, the defaults at opening,
// the checks before creating, templates, the label and barcode tabs, and
// the window that "C&reate" makes.

#include "barcode/ucBarcodeInterface.h"
#include "common/clsPreferences.h"
#include "common/modNumericHandler.h"
#include "shell/actionregistry.h"
#include "common/modFileOperations.h"
#include "common/ucLabel.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "platform/paths.h"
#include "shell/newdoc/predefinedsizes.h"
#include "tests/shell/newdocumentfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"
#include "tests/support/modaldialog.h"
#include "tests/support/withlocale.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using vlm::test::messages;

namespace {

// ---- the predefined sizes ---------------------------------------------------------

struct SizeCase {
    // Text of a size-list entry: a name, then two numbers in parentheses separated by X or x, then
    // the unit, which the cases show is read regardless of case ("In" and "in").
    const char *entry;
    // Whether the entry is treated as an envelope; in every landscape case the expected width is
    // the larger number, so the two values are swapped when needed.
    bool landscape;
    int dpi;
    // Expected unit code: the inch entries give 1 and the centimetre entries give 2.
    int scaleMode;
    // Expected width and height in pixels, which is the size in inches times the dpi, rounded.
    double width;
    double height;
};

// Each case is checked on its own so that a failure names the entry. For example, No 10 at 300 dpi
// lying on its side gives a width of 9.5 × 300 = 2850 and a height of 4.12 × 300 = 1236.
TEST(PredefinedSizes, ReadTheUnitAndTheNumbersAndLayEnvelopesOnTheirSide)
{
    // C6 at 100 dpi: 16.2 cm is 6.378 in, so 637.8 rounds to 638, and 11.4 cm gives 448.8, which
    // rounds to 449. DL at 72 dpi: 22 cm gives 623.6 → 624 and 11 cm gives 311.8 → 312.
    const SizeCase cases[] = {
        {"No 10. (4.12 X 9.5) in", true, 300, 1, 2850, 1236},
        {"5371 White Business Card (2.0 x 3.50) in", false, 300, 1, 600, 1050},
        {"Business Card (2.4 x 3.68) In", false, 300, 1, 720, 1104},
        {"C6 (11.4 X 16.2) cm", true, 100, 2, 638, 449},
        {"DL (22.0 X 11.0) cm", true, 72, 2, 624, 312},
    };
    for (const SizeCase &c : cases) {
        const auto size = vlm::readPredefinedSize(QLatin1String(c.entry), c.dpi, c.landscape);
        ASSERT_TRUE(size) << c.entry;
        EXPECT_EQ(size->scaleMode, c.scaleMode) << c.entry;
        EXPECT_EQ(size->width, c.width) << c.entry;
        EXPECT_EQ(size->height, c.height) << c.entry;
    }
    // An entry without the parenthesised numbers, such as "<custom>", yields no size, so the size
    // control stays user-editable.
    EXPECT_FALSE(vlm::readPredefinedSize(QStringLiteral("<custom>"), 300, false));
}

TEST(PredefinedSizes, AreReadWithAPointUnderACommaLocale)
{
    // The locale is switched only for this scope. Under German the decimal separator is a comma,
    // so parsing the entry with the locale would fail on "3.88".
    const vlm::test::WithLocale german(QLocale::German, QLocale::Germany);
    const auto size = vlm::readPredefinedSize(QStringLiteral("No 9. (3.88 X 8.88) in"), 100, true);
    ASSERT_TRUE(size);
    // Landscape again puts the longer side first: 8.88 × 100 = 888 wide and 3.88 × 100 = 388 high.
    EXPECT_EQ(size->width, 888);
    EXPECT_EQ(size->height, 388);
}

// ---- the dialog ----------------------------------------------------------------------

class NewDocument : public vlm::test::NewDocumentFixture {};

TEST_F(NewDocument, OpensOnTheCardTabWithThePreferencesDefaults)
{
    EXPECT_EQ(dialog->windowTitle(), "Create New Document...");
    // Tab 0 is the card tab; the later tests use 1 for envelope, 2 for label and 3 for barcode.
    EXPECT_EQ(child<QTabWidget>("sstDocuments")->currentIndex(), 0);
    EXPECT_TRUE(child<QRadioButton>("optCardScratch")->isChecked());
    EXPECT_EQ(child<QComboBox>("cboSizes_BusinessCard")->currentText(), "<custom>");
    auto *card = child<ucSizes>("ucszBusinessCard");
    EXPECT_EQ(card->getWidth(), 1050);
    EXPECT_EQ(card->getHeight(), 600);
    EXPECT_EQ(card->getDPI(), 300);
    EXPECT_EQ(card->getScaleMode(), 1);
    EXPECT_TRUE(child<QRadioButton>("optEnvelopeWizard")->isChecked());
    EXPECT_EQ(child<QListWidget>("lst_envelope_type")->currentItem()->text(), "Custom");
    // The prepared document already exists before anything is created and holds a single layer.
    EXPECT_EQ(dialog->getDocumentData().getDocumentLayers().getNumberOfLayers(), 1);
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentType(), DocumentType::BusinessCard);
    // Three bytes per pixel: 1050 × 600 × 3 = 1,890,000 bytes, which is about 1.8 MB.
    EXPECT_EQ(child<QLabel>("lblSize")->text(), "1.8 MB");
    EXPECT_TRUE(child<QPushButton>("cmdFinish")->isDefault());
}

TEST_F(NewDocument, APredefinedSizeFillsTheSizeControlReadOnlyAndCustomMakesItEditable)
{
    choose("cboSizes_BusinessCard", 1); // 5371 (2.0 x 3.50) in
    auto *card = child<ucSizes>("ucszBusinessCard");
    EXPECT_EQ(card->getWidth(), 600);
    EXPECT_EQ(card->getHeight(), 1050);
    // Choosing a size also writes it straight into the prepared document, not only into the
    // control.
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentWidth(), 600);
    EXPECT_FALSE(card->findChild<QWidget *>(QStringLiteral("txtWidth"))->isEnabled());
    // Index 0 is "<custom>". Returning to it restores the preference size of 1050 and makes the
    // width field editable again.
    choose("cboSizes_BusinessCard", 0);
    EXPECT_EQ(card->getWidth(), 1050);
    EXPECT_TRUE(card->findChild<QWidget *>(QStringLiteral("txtWidth"))->isEnabled());

    chooseTab(1);
    // The size combo applies to the scratch option, so that option is checked before choosing.
    child<QRadioButton>("optEnvelopeScratch")->setChecked(true);
    choose("cboSizes_Envelope", 2); // No 10. (4.12 X 9.5) in
    auto *envelope = child<ucSizes>("ucszEnvelope_scratch");
    EXPECT_EQ(envelope->getWidth(), 2850);
    EXPECT_EQ(envelope->getHeight(), 1236);
    EXPECT_EQ(envelope->getScaleMode(), 1);
    choose("cboSizes_Envelope", 3); // C6 (11.4 X 16.2) cm
    EXPECT_EQ(envelope->getScaleMode(), 2);
    // C6 is laid on its side, so width exceeds height even though the entry lists the smaller
    // number first.
    EXPECT_GT(envelope->getWidth(), envelope->getHeight());
}

TEST_F(NewDocument, RefusesAResolutionOf71AndTakes72)
{
    auto *card = child<ucSizes>("ucszBusinessCard");
    card->setSizes(0, 200, 100, 71);
    click("cmdFinish");
    // The expected text must match the dialog's message character for character, spelling
    // included.
    EXPECT_EQ(messageTexts(), QStringList{"Resoltion must be greater than 71."});
    EXPECT_EQ(windowCount(), 0);
    // The recorder keeps every message shown, so it is emptied before the second attempt.
    messages().clear();
    card->setSizes(0, 200, 100, 72);
    click("cmdFinish");
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(windowCount(), 1);
    // A resolution of 72 is the lowest one accepted; it creates the window and closes the dialog
    // as accepted.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(NewDocument, RefusesAPageLargerThanTheProgramHoldsAndAsksAboutTheLargest)
{
    auto *card = child<ucSizes>("ucszBusinessCard");
    // 16385 × 16384 × 3 bytes is just over 768 MB; 16384 × 16384 × 3 is exactly 768 MB and is
    // still allowed.
    card->setSizes(0, 16385, 16384, 999);
    click("cmdFinish");
    EXPECT_EQ(messageTexts(),
              QStringList{"The document is too large: its memory requirement may be at most 768 MB."});
    EXPECT_EQ(windowCount(), 0);
    // The largest page passes on to the question about its memory; No
    // keeps the dialog open.
    messages().clear();
    // The preset answer is given to the next question before the click that raises it.
    messages().answer(vlm::MessageAnswer::No);
    card->setSizes(0, 16384, 16384, 999);
    click("cmdFinish");
    ASSERT_EQ(messages().shown().size(), 1u);
    // The largest page is refused by the ten-megabyte Yes/No question rather than by the size
    // check.
    EXPECT_EQ(messages().shown()[0].buttons, vlm::MessageButtons::YesNo);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(NewDocument, RefusesAnEmptySize)
{
    auto *card = child<ucSizes>("ucszBusinessCard");
    // Zero width and then zero height each produce their own message; the recorder collects both
    // in order.
    card->setSizes(0, 0, 100, 300);
    click("cmdFinish");
    card->setSizes(0, 100, 0, 300);
    click("cmdFinish");
    EXPECT_EQ(messageTexts(),
              QStringList({"Width must be greater than zero.", "Height must be greater than zero."}));
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(NewDocument, AsksAboveTenMegabytesOnlyUnderEitherLocale)
{
    const QString question =
        "Warning! memory requirement above 10MB may result in slow performance on the low end "
        "PCs.\r\nDo you want to continue?";
    struct Case {
        double width; // pixels, 1024 high: 3 kB a pixel column
        bool asks;
    };
    const Case cases[] = {{3584, true}, {10240.0 / 3, false}, {300, false}}; // 10.5 MB, 10 MB, 900 KB
    for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
        const vlm::test::WithLocale locale(language, QLocale::AnyCountry);
        for (const Case &c : cases) {
            // A new dialog for each case, so that no message or size from the previous case
            // carries over.
            dialog = std::make_unique<frmNewWindow>(window.get());
            messages().clear();
            // Answering No to the memory question must leave the window count unchanged, which is
            // how "asks" is told apart from "creates".
            messages().answer(vlm::MessageAnswer::No);
            const int before = windowCount();
            child<ucSizes>("ucszBusinessCard")->setSizes(0, c.width, 1024, 300);
            click("cmdFinish");
            // 10240/3 columns come to exactly 10 MB and get no question, so only a requirement
            // strictly above ten megabytes asks, under both locales.
            EXPECT_EQ(messageTexts(), c.asks ? QStringList{question} : QStringList{}) << c.width;
            EXPECT_EQ(windowCount(), before + (c.asks ? 0 : 1)) << c.width;
        }
    }
}

TEST_F(NewDocument, ATemplateMustBeChosenFromTheFolder)
{
    child<QRadioButton>("optCardTemplate")->setChecked(true);
    // The folder exists but is empty, so the list shows no templates.
    EXPECT_EQ(child<QListWidget>("filBusinessCard")->count(), 0);
    EXPECT_TRUE(QDir(vlm::Paths::templatesFolder() + "/Business Card").exists());
    click("cmdFinish");
    EXPECT_EQ(messageTexts(), QStringList{"Please select a template."});
    // The prompt is informational and the dialog stays open without a window.
    EXPECT_EQ(messages().shown().front().icon, vlm::MessageIcon::Information);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(NewDocument, TemplatesOpenAsUntitledNewDocumentsAndLeaveNoCopies)
{
    const QString folder = vlm::Paths::templatesFolder() + "/Business Card";
    // The upper-case .VLM extension is still listed, while notes.txt is not, which gives a count
    // of 1.
    vlm::test::writeBytes(folder + "/Plain.VLM", vlm::test::documentFileText(vlm::test::sampleDocument()));
    vlm::test::writeBytes(folder + "/notes.txt", "not a template");
    // Opening the same template twice shows that each creation gets the next number in its
    // caption, and that no temporary copy is left behind.
    for (int opening = 1; opening <= 2; ++opening) {
        dialog = std::make_unique<frmNewWindow>(window.get());
        child<QRadioButton>("optCardTemplate")->setChecked(true);
        auto *list = child<QListWidget>("filBusinessCard");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        // Selecting a row is enough to show the preview.
        EXPECT_TRUE(child<QLabel>("imgPreview_BusinessCard")->isVisibleTo(dialog.get()));
        click("cmdFinish");
        ASSERT_EQ(windowCount(), opening);
        frmVLDoc *made = dialog->createdWindow();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->caption(), QString("Business Card - %1").arg(opening));
        EXPECT_TRUE(made->isNewDocument());
        // A window made from a template has no file path, so saving it cannot overwrite the
        // template.
        EXPECT_TRUE(made->filePath().isEmpty());
        EXPECT_TRUE(QDir(modFileOperations::getTempFolder()).entryList({"*.vlm"}, QDir::Files).isEmpty());
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(NewDocument, ClickingTheFirstTemplatePreviewsIt)
{
    const QString cards = vlm::Paths::templatesFolder() + "/Business Card";
    const QString envelopes = vlm::Paths::templatesFolder() + "/Envelope";
    vlm::test::writeBytes(cards + "/Only.vlm", vlm::test::documentFileText(vlm::test::sampleDocument()));
    vlm::test::writeBytes(envelopes + "/First.vlm", vlm::test::documentFileText(vlm::test::sampleDocument()));
    vlm::test::writeBytes(envelopes + "/Second.vlm",
                          vlm::test::documentFileText(vlm::test::sampleDocument()));
    struct Case {
        int tab;
        const char *option, *list, *image;
    };
    const Case cases[] = {{0, "optCardTemplate", "filBusinessCard", "imgPreview_BusinessCard"},
                          {1, "optEnvelopeTemplate", "filEnvelope", "imgPreview_Envelope"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        dialog = std::make_unique<frmNewWindow>(window.get());
        // The dialog must be shown and active for the simulated mouse click to reach the list.
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        chooseTab(c.tab);
        auto *list = child<QListWidget>(c.list);
        child<QRadioButton>(c.option)->setChecked(true);
        auto *image = child<QLabel>(c.image);
        ASSERT_GE(list->count(), 1);
        // Ticking the template option alone does not show the preview.
        EXPECT_FALSE(image->isVisibleTo(dialog.get())) << "nothing is chosen yet";
        // The first row current without being chosen, as Tab onto the list
        // leaves it (set here, so that no late activation of another window
        // can keep the focus from the list).
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        ASSERT_FALSE(list->item(0)->isSelected());
        // The click selects a row that is already current; the preview must react to that
        // selection and not only to a change of the current row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_TRUE(image->isVisibleTo(dialog.get()));
        EXPECT_FALSE(image->pixmap().isNull());
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(NewDocument, ACorruptedTemplateIsDeletedOnYes)
{
    const QString folder = vlm::Paths::templatesFolder() + "/Envelope";
    // Bytes that do not form a document, so loading the preview fails.
    vlm::test::writeBytes(folder + "/broken.vlm", "not a document");
    dialog = std::make_unique<frmNewWindow>(window.get());
    chooseTab(1);
    child<QRadioButton>("optEnvelopeTemplate")->setChecked(true);
    // The question is raised as soon as the row is selected, so the answer must be set before
    // setCurrentRow.
    messages().answer(vlm::MessageAnswer::Yes);
    child<QListWidget>("filEnvelope")->setCurrentRow(0);
    EXPECT_EQ(messageTexts(), QStringList{"Corrupted template.  Would you like to delete it?"});
    EXPECT_FALSE(QFileInfo::exists(folder + "/broken.vlm"));
    // After the file is deleted the list is refreshed and becomes empty.
    EXPECT_EQ(child<QListWidget>("filEnvelope")->count(), 0);
}

TEST_F(NewDocument, CreatesAWindowAtItsFirstZoomMarkedNewWithTheCommandsOn)
{
    chooseTab(2);
    // Switching to tab 2 changes the type of the prepared document to Label.
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentType(), DocumentType::Label);
    click("cmdFinish");
    ASSERT_EQ(windowCount(), 1);
    frmVLDoc *made = dialog->createdWindow();
    EXPECT_EQ(made->caption(), "Label - 1");
    EXPECT_TRUE(made->isNewDocument());
    // The new window starts at the first entry of its page settings' zoom levels.
    EXPECT_EQ(made->getDocumentData()->getZoomValue(), made->getPageSettings().getZoomLevels().value(0));
    EXPECT_FALSE(made->getDocumentData()->getDocumentSpecificData());
    EXPECT_EQ(made->getDocLayers().getNumberOfLayers(), 1);
    // Creating a document window enables the window-level commands, such as closing a file.
    EXPECT_TRUE(window->actionRegistry().action("FileClose")->isEnabled());
}

TEST_F(NewDocument, CancelLeavesNoWindowAndThePreferencesAsTheyWere)
{
    const clsPreferences &preferences = getApplicationPreferences();
    child<ucSizes>("ucszBusinessCard")->setSizes(0, 300, 200, 150);
    click("cmdExit");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(windowCount(), 0);
    // The edited size of 300 wide at 150 dpi is not written back to the preferences when the
    // dialog is cancelled.
    EXPECT_EQ(preferences.sizeOf(clsPreferences::BusinessCard).getWidth(), 1050);
    EXPECT_EQ(preferences.sizeOf(clsPreferences::BusinessCard).getDPI(), 300);
}

TEST_F(NewDocument, TheBarcodeTabShowsTheLabelsEstimateAndRefusesIncompleteInput)
{
    chooseTab(3);
    clsDocument &prepared = dialog->getDocumentData();
    EXPECT_EQ(prepared.getPageSettings().getDocumentType(), DocumentType::BarcodeLabel);
    auto *editor = child<ucBarcodeInterface>("ucBarcodeUI");
    // On the barcode tab the estimate is computed from the barcode editor's size rather than from
    // a size control.
    EXPECT_EQ(
        child<QLabel>("lblSize")->text(),
        modNumericHandler::getMemorySizeText(0, editor->getWidth(), editor->getHeight(), editor->getDPI()));
    // UPC-A with no code typed.
    click("cmdFinish");
    EXPECT_FALSE(messageTexts().isEmpty());
    EXPECT_EQ(windowCount(), 0);
    // Either the dialog is still open or it ended without being accepted; in both cases nothing
    // was created.
    EXPECT_TRUE(dialog->isVisible() || dialog->result() != QDialog::Accepted);
}

TEST_F(NewDocument, ATemplateGoneBeforeCreationLeavesNoWindowAndTheDialogOpen)
{
    const QString path = vlm::Paths::templatesFolder() + "/Business Card/gone.vlm";
    vlm::test::writeBytes(path, vlm::test::documentFileText(vlm::test::sampleDocument()));
    dialog = std::make_unique<frmNewWindow>(window.get());
    dialog->show();
    child<QRadioButton>("optCardTemplate")->setChecked(true);
    child<QListWidget>("filBusinessCard")->setCurrentRow(0);
    // The file is removed after it was selected, so the check happens at creation time and not at
    // selection time.
    QFile::remove(path);
    click("cmdFinish");
    EXPECT_EQ(messageTexts(), QStringList{"Template [ " + path + "] does not exist."});
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(dialog->createdWindow(), nullptr);
    // The dialog stays open, so another template can be chosen.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(NewDocument, EnterCreatesAndEscapeCancels)
{
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(windowCount(), 0);
    dialog = std::make_unique<frmNewWindow>(window.get());
    dialog->show();
    // Return on the combo box activates the default button, cmdFinish, which creates the window.
    QTest::keyClick(child<QComboBox>("cboSizes_BusinessCard"), Qt::Key_Return);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(NewDocument, PageSettingOpensThePageSettingsOnTheTabsDocument)
{
    chooseTab(2);
    // The label size is changed before opening the settings, to check that the settings dialog
    // works on the tab's current size.
    child<ucSizes>("ucszLabel")->setSizes(1, 900, 300, 300);
    QString title;
    // The first callback handles the modal page-settings dialog when it appears; the second
    // performs the click that opens it.
    vlm::test::onModalDialog(
        [&](QDialog &settings) {
            title = settings.windowTitle();
            settings.reject();
        },
        [&] {
            click("cmdPAgeSet");
            return 0;
        });
    EXPECT_EQ(title, "Page Settings");
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentType(), DocumentType::Label);
    // Even after the settings dialog is rejected, the prepared document keeps the width of 900
    // taken from the label tab.
    EXPECT_EQ(dialog->getDocumentData().getPageSettings().getDocumentWidth(), 900);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(NewDocument, TheNewButtonsEntriesOpenTheDialogOnTheirTabs)
{
    // The position of each key equals the tab it must open: card 0, envelope 1, label 2, barcode
    // 3.
    const char *keys[] = {"BusinessCard", "Envelope", "Label", "Barcode"};
    for (int type = 0; type < 4; ++type) {
        QAction *entry = window->findChild<QAction *>(QLatin1String(keys[type]));
        ASSERT_NE(entry, nullptr) << keys[type];
        int shown = -1;
        vlm::test::onModalDialog(
            [&](QDialog &opened) {
                shown = opened.findChild<QTabWidget *>("sstDocuments")->currentIndex();
                // Each dialog is rejected, so no window is created across all four entries.
                opened.reject();
            },
            [&] {
                entry->trigger();
                return 0;
            });
        EXPECT_EQ(shown, type) << keys[type];
    }
    EXPECT_EQ(windowCount(), 0);
}

} // namespace
