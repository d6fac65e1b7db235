// The print-options dialog on a copy of a window's document: the quantity
// options with their boxes and messages, the captions by document type,
// the checks of OK in their order, the focus texts of the record boxes,
// and OK marking the document changed.

#include "shell/print/frmBulkPrinting.h"
#include "shell/print/printcommands.h"

#include "printsetup/clsPrintContext.h"
#include "tests/shell/printfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QRadioButton>

using namespace printtest;

namespace {

class PrintOptionsDialog : public PrintTest {
protected:
    // A business-card window on a 2 x 5 sheet.
    frmVLDoc *cardWindow()
    {
        frmVLDoc *window = newWindow(DocumentType::BusinessCard);
        clsPageSettings &page = window->getPageSettings();
        // A custom layout of 5 rows by 2 columns gives 10 cells a sheet; the tests below expect
        // that 10 as the copies of a single sheet, and as the factor for typed sheets (3 sheets
        // show 30 copies).
        page.setPageLayout(PageLayout::Custom);
        page.setNumOfRows(5);
        page.setNumOfCols(2);
        window->assignPageSettings(&page);
        return window;
    }
    // Runs the action against the modal print-options dialog while it is open, and returns what
    // showPrintOptions returns; after OK the first test expects true.
    bool onOptions(frmVLDoc &window, const std::function<void(QDialog &)> &action)
    {
        return vlm::test::onModalDialog(action, [&] { return vlm::showPrintOptions(window); });
    }
    // Reads a named line edit of the dialog, which must exist.
    static QString text(QDialog &dialog, const char *name) { return child<QLineEdit>(dialog, name)->text(); }
};

// Opens on the defaults of a 2 x 5 card window, switches to specified sheets, and checks that 3
// typed sheets show 3 x 10 = 30 copies and that OK stores the option, the sheets and the copies.
TEST_F(PrintOptionsDialog, SpecifiedSheetsCountTheirCellsAndOkStoresThem)
{
    frmVLDoc *window = cardWindow();
    // Marked unchanged first, so the check at the end shows that OK itself marked the document as
    // needing saving.
    setChanged(*window, false);
    const bool confirmed = onOptions(*window, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Options"));
        EXPECT_TRUE(child<QRadioButton>(dialog, "optSingleSheet")->isChecked());
        EXPECT_EQ(text(dialog, "txtCopies"), QStringLiteral("10"));
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtCopies")->isEnabled());
        // No records are attached to this window, and the start-record box is expected to stay
        // disabled.
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtStartRec")->isEnabled());
        EXPECT_EQ(child<QRadioButton>(dialog, "optSingleReplica")->text(), QStringLiteral("Single Card"));
        click(dialog, "optSpecifySheets");
        EXPECT_TRUE(child<QLineEdit>(dialog, "txtSheets")->isEnabled());
        EXPECT_EQ(child<QLabel>(dialog, "lblQtyMsg")->text(),
                  QStringLiteral("Prints the specified number of sheets of labels (replicas) per design."));
        // Typing the sheets recomputes the copies at once, before OK is pressed.
        type(child<QLineEdit>(dialog, "txtSheets"), QStringLiteral("3"));
        EXPECT_EQ(text(dialog, "txtCopies"), QStringLiteral("30"));
        click(dialog, "cmdOK");
    });
    EXPECT_TRUE(confirmed);
    const clsPrintContext &context = window->getPrintContext();
    EXPECT_EQ(context.getVolumeOption(), VolumeOption::SpecifySheets);
    EXPECT_EQ(context.getSheets(), 3);
    EXPECT_EQ(context.getReplicas(), 30);
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
}

// Each stored quantity option opens its radio button, its enabled boxes and its message, with 7
// copies and 3 sheets stored beforehand.
TEST_F(PrintOptionsDialog, EachQuantityOpensWithItsBoxesAndMessage)
{
    struct Case {
        int32_t volume;
        const char *option;
        bool copiesEnabled;
        const char *copies;
        bool sheetsEnabled;
        const char *sheets; // nullptr: as it stands
        const char *message;
    };
    // Only Specify Cards shows the stored 7 copies. Specify Sheets shows 3 x 10 = 30, Single Sheet
    // shows one sheet of 10 copies, and Single Card shows 1 and 1, whatever was stored.
    const Case cases[] = {
        {VolumeOption::SingleSheet, "optSingleSheet", false, "10", false, "1",
         "Prints a single sheet of labels (replicas) per design. Number corresponds to the rows and columns "
         "specified in Page Settings."},
        {VolumeOption::SpecifySheets, "optSpecifySheets", false, "30", true, "3",
         "Prints the specified number of sheets of labels (replicas) per design."},
        {VolumeOption::SingleCard, "optSingleReplica", false, "1", false, "1",
         "Prints a single label (replica) per design."},
        {VolumeOption::SpecifyCards, "optSpecifyReplicas", true, "7", false, nullptr,
         "Prints the specified number of labels (replicas) per design."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        // A new window for each case, so the print context set by one case does not carry into the
        // next.
        frmVLDoc *window = cardWindow();
        clsPrintContext &context = window->getPrintContext();
        context.setVolumeOption(c.volume);
        context.setReplicas(7);
        context.setSheets(3);
        onOptions(*window, [&](QDialog &dialog) {
            EXPECT_TRUE(child<QRadioButton>(dialog, c.option)->isChecked());
            EXPECT_EQ(child<QLineEdit>(dialog, "txtCopies")->isEnabled(), c.copiesEnabled);
            EXPECT_EQ(text(dialog, "txtCopies"), QString::fromLatin1(c.copies));
            EXPECT_EQ(child<QLineEdit>(dialog, "txtSheets")->isEnabled(), c.sheetsEnabled);
            if (c.sheets) {
                EXPECT_EQ(text(dialog, "txtSheets"), QString::fromLatin1(c.sheets));
            }
            EXPECT_EQ(child<QLabel>(dialog, "lblQtyMsg")->text(), QString::fromLatin1(c.message));
            // Collated is expected as the default sequence, with its message, in every case.
            EXPECT_TRUE(child<QRadioButton>(dialog, "optCollated")->isChecked());
            EXPECT_EQ(
                child<QLabel>(dialog, "lblPrintSeqMsg")->text(),
                QStringLiteral("Choosing the collated option groups all copies of each record together."));
            click(dialog, "cmdCancel");
        });
        // Cancel leaves the stored option as it was.
        EXPECT_EQ(context.getVolumeOption(), c.volume);
    }
}

// The single and several captions follow the document type.
TEST_F(PrintOptionsDialog, CaptionsFollowTheDocumentType)
{
    struct Case {
        DocumentType type;
        const char *single;
        const char *several;
    };
    const Case cases[] = {{DocumentType::Label, "Single Label", "Specify Labels"},
                          {DocumentType::BarcodeLabel, "Single Label", "Specify Labels"},
                          {DocumentType::Envelope, "Single Envelope", "Specify Envelopes"}};
    for (const Case &c : cases) {
        frmVLDoc *window = newWindow(c.type);
        // Single Sheet is stored, yet an envelope is expected to open on Single Envelope with the
        // sheet option disabled.
        window->getPrintContext().setVolumeOption(VolumeOption::SingleSheet);
        onOptions(*window, [&](QDialog &dialog) {
            EXPECT_EQ(child<QRadioButton>(dialog, "optSingleReplica")->text(), QString::fromLatin1(c.single));
            EXPECT_EQ(child<QRadioButton>(dialog, "optSpecifyReplicas")->text(),
                      QString::fromLatin1(c.several));
            const bool envelope = c.type == DocumentType::Envelope;
            EXPECT_EQ(child<QRadioButton>(dialog, "optSingleSheet")->isEnabled(), !envelope);
            EXPECT_EQ(child<QRadioButton>(dialog, "optSingleReplica")->isChecked(), envelope);
            click(dialog, "cmdCancel");
        });
    }
}

// A rejected OK shows one error and leaves the dialog open. The checks run in this order: empty
// record numbers, then start after end, then the start and end against the total, then the copies.
TEST_F(PrintOptionsDialog, OkChecksTheRangeAndTheCopiesInOrder)
{
    struct Case {
        const char *name;
        const char *start;
        const char *end;
        const char *copies; // typed under "Specify Cards"
        const char *message;
    };
    // With 6 records the accepted range is 0 to 5, so an end of 6 is rejected. The two copies
    // cases use the valid range 0 to 5, so only the copies check can fire: 40000 is above 32767,
    // and an empty box is below 1.
    const Case cases[] = {
        {"empty start", "", "3", "2", "Record numbers cannot be left empty"},
        {"start after end", "5", "2", "2",
         "Starting record number cannot be greater than ending record number"},
        {"start past the records", "6", "6", "2",
         "Starting record number should be less than the total number of records (6)"},
        {"end past the records", "0", "6", "2",
         "Ending record number should be less than the total number of records (6)"},
        {"40000 copies", "0", "5", "40000", "Number of copies per record has to be between 1 and 32767"},
        {"no copies", "0", "5", "", "Number of copies per record has to be between 1 and 32767"},
    };
    frmVLDoc *window = cardWindow();
    // Six records are attached once and shared by all the cases, so the total box reads 6 each
    // time.
    attachNames(*window, 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that shown() holds only the message of this case.
        vlm::test::messages().clear();
        onOptions(*window, [&](QDialog &dialog) {
            EXPECT_EQ(text(dialog, "txtTotalRecords"), QStringLiteral("6"));
            click(dialog, "optSpecifyReplicas");
            type(child<QLineEdit>(dialog, "txtStartRec"), QString::fromLatin1(c.start));
            type(child<QLineEdit>(dialog, "txtEndRec"), QString::fromLatin1(c.end));
            type(child<QLineEdit>(dialog, "txtCopies"), QString::fromLatin1(c.copies));
            click(dialog, "cmdOK");
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
            EXPECT_TRUE(dialog.isVisible());
            // After a rejected OK, the range boxes are expected to be back at the full range, 0 to
            // 5.
            EXPECT_EQ(text(dialog, "txtStartRec"), QStringLiteral("0"));
            EXPECT_EQ(text(dialog, "txtEndRec"), QStringLiteral("5"));
            click(dialog, "cmdCancel");
        });
    }
    vlm::test::messages().clear();
    // A valid run: the range 2 to 4, interleaved (so not collated), and Single Card, which stores
    // 1 copy.
    EXPECT_TRUE(onOptions(*window, [](QDialog &dialog) {
        type(child<QLineEdit>(dialog, "txtStartRec"), QStringLiteral("2"));
        type(child<QLineEdit>(dialog, "txtEndRec"), QStringLiteral("4"));
        click(dialog, "optInterleaved");
        EXPECT_EQ(
            child<QLabel>(dialog, "lblPrintSeqMsg")->text(),
            QStringLiteral("Choosing the interleaved option groups all records of each copy together."));
        click(dialog, "optSingleReplica");
        click(dialog, "cmdOK");
    }));
    const clsPrintContext &context = window->getPrintContext();
    EXPECT_EQ(context.getStartRecord(), 2);
    EXPECT_EQ(context.getEndRecord(), 4);
    EXPECT_FALSE(context.isCollated());
    EXPECT_EQ(context.getVolumeOption(), VolumeOption::SingleCard);
    EXPECT_EQ(context.getReplicas(), 1);
}

// 999999999 sheets x 10 cells = 9999999990, above the 32-bit limit of 4294967296. The copies box
// is expected to show the full product, not a wrapped value, and OK rejects it through the copies
// check.
TEST_F(PrintOptionsDialog, SheetsTimesCellsBeyondThirtyTwoBitsFallToTheCopiesCheck)
{
    frmVLDoc *window = cardWindow();
    onOptions(*window, [this](QDialog &dialog) {
        click(dialog, "optSpecifySheets");
        // A letter is typed first; after the digits are typed, the box is expected to hold only
        // the digits.
        QTest::keyClicks(child<QLineEdit>(dialog, "txtSheets"), QStringLiteral("x"));
        type(child<QLineEdit>(dialog, "txtSheets"), QStringLiteral("999999999"));
        EXPECT_EQ(text(dialog, "txtSheets"), QStringLiteral("999999999"));
        EXPECT_EQ(text(dialog, "txtCopies"), QStringLiteral("9999999990"));
        click(dialog, "cmdOK");
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text,
                  QStringLiteral("Number of copies per record has to be between 1 and 32767"));
        click(dialog, "cmdCancel");
    });
    // Cancel after the rejection leaves the stored option at Single Sheet.
    EXPECT_EQ(window->getPrintContext().getVolumeOption(), VolumeOption::SingleSheet);
}

// The limit of 32767 copies applies to the computed copies. 3276 x 10 = 32760 is accepted, and
// 3277 x 10 = 32770 is rejected.
TEST_F(PrintOptionsDialog, TypedSheetsShowTheirCopiesAndOkTakesNoMoreThanAJobTakes)
{
    struct Case {
        const char *sheets;
        const char *copies;
        bool taken;
    };
    // 922337203685477581 x 10 = 9223372036854775810, which is past the int64 maximum of
    // 9223372036854775807, so the copies box is expected to show that maximum.
    const Case cases[] = {
        {"3276", "32760", true},
        {"3277", "32770", false},
        {"922337203685477581", "9223372036854775807", false}, // past 64 bits: held at the greatest
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheets);
        vlm::test::messages().clear();
        frmVLDoc *window = cardWindow();
        const bool confirmed = onOptions(*window, [&](QDialog &dialog) {
            click(dialog, "optSpecifySheets");
            type(child<QLineEdit>(dialog, "txtSheets"), QString::fromLatin1(c.sheets));
            EXPECT_EQ(text(dialog, "txtCopies"), QString::fromLatin1(c.copies));
            click(dialog, "cmdOK");
            // A rejected OK leaves the dialog open, so Cancel closes it and the call returns
            // false.
            if (!c.taken)
                click(dialog, "cmdCancel");
        });
        EXPECT_EQ(confirmed, c.taken);
        if (c.taken) {
            EXPECT_TRUE(shown().empty());
            // The stored copies equal the copies shown, read as an int.
            EXPECT_EQ(window->getPrintContext().getReplicas(), QByteArray(c.copies).toInt());
        } else {
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0].text,
                      QStringLiteral("Number of copies per record has to be between 1 and 32767"));
        }
    }
}

// Focus on each record box fills the range message with that box's text, and focus elsewhere
// empties it.
TEST_F(PrintOptionsDialog, TheRecordBoxesExplainThemselvesWhileFocused)
{
    frmVLDoc *window = cardWindow();
    attachNames(*window, 3);
    onOptions(*window, [](QDialog &dialog) {
        dialog.activateWindow(); // focus moves only in the active window
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto *message = child<QLabel>(dialog, "lblDBRangeMsg");
        child<QLineEdit>(dialog, "txtStartRec")->setFocus();
        EXPECT_EQ(message->text(),
                  QStringLiteral("The Start Record Number field is used to specify the record "
                                 "number from which cards have to be printed."));
        child<QLineEdit>(dialog, "txtEndRec")->setFocus();
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("The End Record Number field")));
        child<QLineEdit>(dialog, "txtTotalRecords")->setFocus();
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("The Total Records field")));
        // Focus leaving the record boxes is expected to clear the message.
        child<QRadioButton>(dialog, "optSingleSheet")->setFocus();
        EXPECT_TRUE(message->text().isEmpty());
        // F1 asks for help once, recorded as the single context checked below, and Escape closes
        // the dialog.
        QTest::keyClick(&dialog, Qt::Key_F1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>{137});
}

} // namespace
