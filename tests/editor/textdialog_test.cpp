/*
 * Drives the text-properties dialog (frmFontOptions) through its widgets and checks what it writes
 * back into a clsText. Each test builds a text with textOf, which styles a RichEdit and copies its
 * RTF, plain text and angle into the clsText. The fixture's open shows the dialog on that text and
 * finds its child widgets by object name; select and press act on the editor and toolbar, and ok
 * clicks OK. written then reloads the stored RTF into a fresh RichEdit, so a range's formatting
 * can be read back. The screen-font provider is faked, so the font list holds only the two
 * families below unless a test installs a longer one.
 */
#include "common/clsPreferences.h"
#include "common/colorswatch.h"
#include "common/modColor.h"
#include "common/screenfonts.h"
#include "common/services.h"
#include "common/ucUpDownButton.h"
#include "datamerge/clsDBField.h"
#include "document/clsDocument.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "editor/frmFontOptions.h"
#include "editor/propertydialogs.h"
#include "editor/styletoolbars.h"
#include "platform/richedit.h"
#include "tests/support/growth.h"
#include "tests/support/modaldialog.h"
#include "tests/support/registereddialogs.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// These two families are what the faked screen-font provider returns in SetUp, so the dialog's
// font list offers only them unless a test installs a longer list.
const QString Sans = QStringLiteral("DejaVu Sans");
const QString Serif = QStringLiteral("DejaVu Serif");

// A text in 10-point DejaVu Sans, then styled by the function.
clsText textOf(const QString &plain, int16_t angle = 0,
               const std::function<void(vlm::RichEdit &)> &style = {})
{
    // The RichEdit serves only as a builder. Its default font puts every character in 10-point
    // Sans before style runs, so a style that touches one range leaves the rest in Sans.
    vlm::RichEdit box;
    box.setDefaultFont(Sans, 10);
    box.setText(plain);
    if (style)
        style(box);
    clsText text;
    // The RTF and the plain string are both taken from the same box, so they describe the same
    // characters.
    text.setTextRTF(box.textRTF());
    text.setTextStr(box.text());
    text.setAngle(angle);
    return text;
}

// Each test opens the dialog at least once. open replaces the dialog and finds the widget pointers
// again, so the pointers belong only to the dialog opened last.
class TextDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        // The fake is held by the fixture's fakes member; the first test installs a longer list
        // over it.
        fakes.install(vlm::services::screenFontProvider, [] { return QStringList{Sans, Serif}; });
        // A new text, opened with nullptr, starts in this preferred font and size; the first test
        // replaces the name.
        getApplicationPreferences().setFontName(Sans);
        getApplicationPreferences().setFontSize(8);
    }

    // The dialog shown on the text.
    void open(const clsText *text)
    {
        // Assigning a new dialog destroys the previous one and its widgets, so a second open in
        // one test starts from scratch.
        dialog = std::make_unique<frmFontOptions>();
        // setObject runs before show; nullptr asks for a new text.
        dialog->setObject(text);
        dialog->show();
        editor = dialog->findChild<QTextEdit *>(QStringLiteral("rtfFont"));
        toolbar = dialog->findChild<QToolBar *>(QStringLiteral("tlbFont"));
        angle = dialog->findChild<QLineEdit *>(QStringLiteral("txtAngle"));
        sizes = dialog->findChild<QComboBox *>(QStringLiteral("cboFontSize"));
        fonts = dialog->findChild<QComboBox *>(QStringLiteral("cboFontType"));
        // An ASSERT in a void helper returns only from open. The calling test goes on unless it
        // checks for the failure itself.
        ASSERT_TRUE(editor && toolbar && angle && sizes && fonts);
    }
    void select(int from, int to)
    {
        // The anchor goes at from and the cursor moves to to, so from greater than to gives a
        // backward selection. The tests read the toolbar and the lists right after, which relies
        // on the dialog updating them when the cursor changes.
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
    // Actions are looked up by a text key such as "BOLD" or "ALIGN CENTER".
    QAction *button(const QString &key) const { return vlm::toolbarButton(toolbar, key); }
    void press(const QString &key)
    {
        // This clicks the action's widget instead of triggering the action, so the dialog gets a
        // real button click.
        QTest::mouseClick(toolbar->widgetForAction(button(key)), Qt::LeftButton);
    }
    // The dynamic property marks a button whose state differs across the selection; a property
    // that was never set reads as false.
    bool mixed(const QString &key) const { return button(key)->property("mixed").toBool(); }
    void ok()
    {
        // OK does not report its outcome here; the tests read getExitStatus and getObject
        // afterwards.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    }
    // The dialog's text as the rich-text layer reads it, the range selected.
    std::unique_ptr<vlm::RichEdit> written(int from, int to) const
    {
        // Reading through a separate RichEdit shows the stored RTF as the rich-text layer parses
        // it, apart from the dialog's QTextEdit. from and to are offsets in that layer, with the
        // length given as to - from.
        auto box = std::make_unique<vlm::RichEdit>();
        box->setTextRTF(dialog->getObject()->getTextRTF());
        box->setSelStart(from);
        box->setSelLength(to - from);
        return box;
    }

    // Holds the service replacements made in SetUp and in tests.
    vlm::test::FakeServices fakes;
    std::unique_ptr<frmFontOptions> dialog;
    QTextEdit *editor = nullptr;
    QToolBar *toolbar = nullptr;
    QLineEdit *angle = nullptr;
    QComboBox *sizes = nullptr;
    QComboBox *fonts = nullptr;
};

} // namespace

TEST_F(TextDialog, AFontThatIsNotInstalledShowsAsTheFamilyDrawnAndTheTextKeepsItsName)
{
    // Arial is not on a Debian machine; fontconfig draws it in Liberation Sans.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Arial"))) << "this machine has Arial";
    const QString liberation = QStringLiteral("Liberation Sans");
    // The fake list adds the family the missing font is drawn in, so the combo has an entry for
    // it.
    fakes.install(vlm::services::screenFontProvider, [&] { return QStringList{Sans, Serif, liberation}; });
    // The preferred font is one the system does not have.
    getApplicationPreferences().setFontName(QStringLiteral("Arial"));

    // A new text starts in the preferred font.
    open(nullptr);
    // A new text shows the family the preferred font is actually drawn in, not the preferred name.
    EXPECT_EQ(fonts->currentText(), liberation);
    dialog->close();

    // A text stored in Arial, one word of it in the serif font.
    const clsText stored = textOf(QStringLiteral("Hello World"), 0, [](vlm::RichEdit &box) {
        // The whole text goes into the missing font first; then offsets 6-11, "World", go into
        // Serif.
        box.setSelStart(0);
        box.setSelLength(box.textLength());
        box.setSelFontName(QStringLiteral("Arial"));
        box.setSelStart(6);
        box.setSelLength(5);
        box.setSelFontName(Serif);
    });
    open(&stored);
    // Offsets 7-9 lie inside "World" and 1-3 inside "Hello", one run of each font.
    select(7, 9);
    EXPECT_EQ(fonts->currentText(), Serif);
    select(1, 3);
    EXPECT_EQ(fonts->currentText(), liberation);
    ok();
    // After OK the untouched word keeps its stored name, not the family shown, so opening and
    // confirming rewrites no font.
    EXPECT_EQ(written(0, 5)->selFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(written(6, 11)->selFontName(), Serif);
}

TEST_F(TextDialog, ShowsTheAngleAsSizeAndTurn)
{
    // An angle of -30 shows as "30" with optClockWise checked, and it is written back unchanged as
    // -30.
    const clsText turned = textOf(QStringLiteral("Hello"), -30);
    open(&turned);
    EXPECT_EQ(angle->text(), "30");
    EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("optClockWise"))->isChecked());
    ok();
    ASSERT_TRUE(dialog->getExitStatus());
    EXPECT_EQ(dialog->getObject()->getAngle(), -30);

    const clsText level = textOf(QStringLiteral("Hello"), 0);
    open(&level);
    // Zero counts as anticlockwise.
    EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("optAntiClockWise"))->isChecked());
}

TEST_F(TextDialog, KeepsTheAngleWithin0To359)
{
    const clsText text = textOf(QStringLiteral("Hello"));
    open(&text);
    auto *spin = dialog->findChild<ucUpDownButton *>(QStringLiteral("SpinButton1"));
    ASSERT_TRUE(spin);
    auto *up = spin->findChild<QToolButton *>(QStringLiteral("cmdUp"));
    auto *down = spin->findChild<QToolButton *>(QStringLiteral("cmdDown"));
    struct Case {
        const char *start;
        QToolButton *button;
        const char *typed;
        const char *shown;
    };
    // Each case gives a start text, the typed keys and an optional spin button. Typing 400 is
    // clamped to 359, up from 350 stops at 359 and down from 10 stops at 0. Up from empty shows
    // 15, and typing "-5a" keeps only the digit 5.
    const Case cases[] = {
        {"", nullptr, "400", "359"}, {"350", up, "", "359"},    {"10", down, "", "0"},
        {"", up, "", "15"},          {"", nullptr, "-5a", "5"},
    };
    for (const Case &c : cases) {
        // setText replaces the previous case's text, so the cases do not carry over.
        angle->setText(QString::fromLatin1(c.start));
        QTest::keyClicks(angle, c.typed);
        if (c.button)
            QTest::mousePress(c.button, Qt::LeftButton);
        EXPECT_EQ(angle->text(), c.shown) << c.start << " " << c.typed;
    }
}

TEST_F(TextDialog, RefusesATextOfBlanksAndLineBreaks)
{
    // Only spaces and CRLF line breaks.
    const clsText blank = textOf(QStringLiteral("  \r\n \r\n"));
    open(&blank);
    ok();
    EXPECT_FALSE(dialog->getExitStatus());
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, "Please enter the Text");
    EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Information);
    // A refused OK leaves the object's RTF exactly as it was opened.
    EXPECT_EQ(dialog->getObject()->getTextRTF(), blank.getTextRTF()) << "nothing read";
    // One typed character is enough for OK to accept the text.
    QTest::keyClicks(editor, "x");
    ok();
    EXPECT_TRUE(dialog->getExitStatus());
    EXPECT_TRUE(dialog->getObject()->getTextStr().contains('x'));
}

TEST_F(TextDialog, AMixedSelectionShowsMixedAndBecomesAllBold)
{
    // "Hello World" with "Wor" bold.
    const clsText text = textOf(QStringLiteral("Hello World"), 0, [](vlm::RichEdit &box) {
        // Offsets 6-9 ("Wor") are bold, so the range 6-11 holds both bold and plain characters.
        box.setSelStart(6);
        box.setSelLength(3);
        box.setSelBold(true);
    });
    open(&text);
    select(6, 11);
    EXPECT_TRUE(mixed(QStringLiteral("BOLD")));
    EXPECT_FALSE(button(QStringLiteral("BOLD"))->isChecked());
    EXPECT_FALSE(mixed(QStringLiteral("ITALIC")));
    // Pressing a mixed button makes the whole selection bold and clears the mixed mark.
    press(QStringLiteral("BOLD"));
    EXPECT_FALSE(mixed(QStringLiteral("BOLD")));
    EXPECT_TRUE(button(QStringLiteral("BOLD"))->isChecked());
    // Alt+I in the editor switches italic on and off.
    QTest::keyClick(editor, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(button(QStringLiteral("ITALIC"))->isChecked());
    QTest::keyClick(editor, Qt::Key_I, Qt::AltModifier);
    EXPECT_FALSE(button(QStringLiteral("ITALIC"))->isChecked());
    ok();
    EXPECT_EQ(written(6, 11)->selBold(), true);
    EXPECT_EQ(written(0, 5)->selBold(), false);
    EXPECT_EQ(written(6, 11)->selItalic(), false);
}

TEST_F(TextDialog, TheListsAndTheAlignmentFollowTheSelection)
{
    // Line one is centred at 10.5 points. RichEdit counts CRLF as two positions, so "Two" starts
    // at 5 and goes into Serif.
    const clsText text = textOf(QStringLiteral("One\r\nTwo"), 0, [](vlm::RichEdit &box) {
        box.setSelStart(0);
        box.setSelLength(3);
        box.setSelFontSize(10.5);
        box.setSelAlignment(vlm::Alignment::Center);
        box.setSelStart(5);
        box.setSelLength(3);
        box.setSelFontName(Serif);
    });
    open(&text);
    // The editor counts the line break as one position, so 0-2 lies in "One", 4-6 in "Two", and
    // 0-7 spans both lines.
    select(0, 2);
    EXPECT_EQ(sizes->currentText(), "10") << "the whole part of 10.5";
    EXPECT_EQ(fonts->currentText(), Sans);
    EXPECT_TRUE(button(QStringLiteral("ALIGN CENTER"))->isChecked());
    select(4, 6);
    EXPECT_EQ(fonts->currentText(), Serif);
    EXPECT_TRUE(button(QStringLiteral("ALIGN LEFT"))->isChecked());
    select(0, 7);
    EXPECT_TRUE(mixed(QStringLiteral("ALIGN CENTER")));
    EXPECT_TRUE(button(QStringLiteral("ALIGN LEFT"))->isChecked()) << "a mixed alignment presses ALIGN LEFT";
    press(QStringLiteral("ALIGN RIGHT"));
    EXPECT_FALSE(mixed(QStringLiteral("ALIGN CENTER")));
    EXPECT_TRUE(button(QStringLiteral("ALIGN RIGHT"))->isChecked());
    press(QStringLiteral("BULLET"));
    EXPECT_TRUE(button(QStringLiteral("BULLET"))->isChecked());

    // Setting the index does not emit activated, so the test emits it by hand, as a user's pick
    // would.
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("20")));
    sizes->activated(sizes->currentIndex());
    // The scripted colour chooser returns this colour when the swatch is clicked.
    vlm::test::colorChooser().answer(vlm::rgb(0, 128, 0));
    QTest::mouseClick(dialog->findChild<vlm::ColorSwatch *>(QStringLiteral("picColor")), Qt::LeftButton);
    ok();
    // Here the CRLF counts two, so offsets 0-8 cover both lines.
    const auto all = written(0, 8);
    EXPECT_EQ(all->selAlignment(), vlm::Alignment::Right);
    EXPECT_EQ(all->selBullet(), true);
    EXPECT_EQ(all->selFontSize(), 20.0);
    EXPECT_EQ(all->selColor(), vlm::rgb(0, 128, 0));
}

TEST_F(TextDialog, AMergeTextIsRestyledButNotRetyped)
{
    clsText field = textOf(QStringLiteral("<Name>"));
    // The text is marked not editable, the same locked state the merge-field test below checks.
    field.setEditable(false);
    open(&field);
    EXPECT_TRUE(editor->isReadOnly());
    // The editor opens read-only with the whole text selected.
    EXPECT_EQ(editor->textCursor().selectedText(), "<Name>");
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(editor->textCursor().selectedText(), "<Name>") << "a click selects the whole text again";
    // The typed keys change nothing, while the underline and the font pick apply to the whole
    // selection.
    QTest::keyClicks(editor, "abc");
    press(QStringLiteral("UNDERLINE"));
    fonts->setCurrentIndex(fonts->findText(Serif));
    fonts->activated(fonts->currentIndex());
    ok();
    ASSERT_TRUE(dialog->getExitStatus());
    EXPECT_EQ(dialog->getObject()->getTextStr(), "<Name>");
    EXPECT_FALSE(dialog->getObject()->IsEditable());
    const auto all = written(0, 6);
    EXPECT_EQ(all->selUnderline(), true);
    EXPECT_EQ(all->selFontName(), Serif);
}

TEST_F(TextDialog, APastedPictureIsRefusedWithItsType)
{
    const clsText text = textOf(QStringLiteral("Card"));
    open(&text);
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto *picture = new QMimeData;
    // Only an image format is offered, with no text.
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QApplication::clipboard()->setMimeData(picture);
    editor->moveCursor(QTextCursor::End);
    editor->paste();
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(
        vlm::test::messages().shown()[0].text,
        "Vellumo does not support OLE objects to be pasted as a text.\r\n[ OLE object type : image/png ] ");
    EXPECT_EQ(editor->toPlainText(), "Card");

    // Rich content brings its text and formatting, not its pictures.
    auto *rich = new QMimeData;
    // The HTML holds a picture between bold and plain letters. The paste keeps the letters and
    // drops the picture, and no second message appears.
    rich->setText(QStringLiteral("Logo"));
    rich->setHtml(QStringLiteral("<b>Lo</b><img src=\"x.png\">go"));
    QApplication::clipboard()->setMimeData(rich);
    editor->paste();
    EXPECT_EQ(editor->toPlainText(), "CardLogo");
    EXPECT_EQ(vlm::test::messages().shown().size(), 1u);
}

// A picture copied in another program comes with the window system's own
// targets listed first; the message names the kind of content instead.
TEST_F(TextDialog, APastedPictureIsNamedByItsKindOfContent)
{
    const clsText text = textOf(QStringLiteral("Card"));
    open(&text);
    // Each case lists the clipboard formats in order, followed by the one the message must name.
    // Window-system targets and Qt's internal image format are skipped, so a real image type is
    // named. When nothing but targets is offered, the first of them is named.
    const struct {
        QStringList formats;
        const char *named;
    } cases[] = {
        {{"TARGETS", "MULTIPLE", "TIMESTAMP", "image/png"}, "image/png"},
        {{"TARGETS", "application/x-qt-image", "image/bmp"}, "image/bmp"},
        {{"SAVE_TARGETS", "PIXMAP"}, "PIXMAP"},
        {{"TARGETS", "MULTIPLE"}, "TARGETS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        // Cleared for each case, so the size check counts only this paste.
        vlm::test::messages().clear();
        auto *picture = new QMimeData;
        for (const QString &format : c.formats)
            picture->setData(format, QByteArray("\x89PNG garbage", 12));
        QApplication::clipboard()->setMimeData(picture);
        editor->paste();
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_TRUE(vlm::test::messages().shown()[0].text.endsWith(
            QStringLiteral("[ OLE object type : %1 ] ").arg(c.named)))
            << vlm::test::messages().shown()[0].text.toStdString();
        EXPECT_EQ(editor->toPlainText(), "Card");
    }
}

// A text is drawn with at most 32767 characters (a line end counting two):
// a paste that would take it further is refused at once with the limit,
// whatever its size, and the text stays as it was; one that just fits
// comes in and is kept at OK.
TEST_F(TextDialog, APastedTextPastTheMostATextHoldsIsRefusedAtOnce)
{
    const clsText card = textOf(QStringLiteral("Card"));
    // Each call reopens the dialog on the original "Card", so every paste starts from four
    // characters and ends with OK.
    const auto paste = [&](const QString &pasted) {
        open(&card);
        editor->moveCursor(QTextCursor::End);
        vlm::test::messages().clear();
        auto *clip = new QMimeData;
        clip->setText(pasted);
        QApplication::clipboard()->setMimeData(clip);
        editor->paste();
        ok();
    };
    // "Card", then 100 characters, a line end and the rest up to the most.
    const QString fits =
        QString(100, QLatin1Char('a')) + QLatin1Char('\n') + QString(32767 - 4 - 102, QLatin1Char('b'));
    paste(fits);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    ASSERT_TRUE(dialog->getExitStatus());
    EXPECT_EQ(dialog->getObject()->getTextStr().size(), 32767);
    // One more character makes 32768, so it is refused.
    paste(fits + QLatin1Char('c'));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(
        vlm::test::messages().shown()[0].text,
        "The pasted text is too long: a text holds at most 32767 characters (each line end counts two), "
        "and with it this one would have 32768.");
    EXPECT_EQ(dialog->getObject()->getTextStr(), "Card");

    // Texts of megabytes, lines of a few words each, doubling to 10 MB.
    constexpr int Largest = 10 << 20;
    std::vector<vlm::test::SizedRun> sizes{{Largest / 8}, {Largest / 4}, {Largest / 2}, {Largest}};
    for (vlm::test::SizedRun &size : sizes) {
        SCOPED_TRACE(size.size);
        QString pasted;
        pasted.reserve(size.size);
        // Numbered lines are appended until the size is reached, then the text is cut to it
        // exactly.
        for (int line = 0; pasted.size() < size.size; ++line)
            pasted += QStringLiteral("Line %1 of a long pasted text.\n").arg(line);
        pasted.truncate(size.size);
        // The timing of each size is stored in its run for the growth check below.
        size.seconds = vlm::test::bestSeconds([&] { paste(pasted); }, 2);
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_TRUE(vlm::test::messages().shown()[0].text.startsWith("The pasted text is too long"));
        // A refused paste does not block OK; the dialog accepts with the text as it was.
        ASSERT_TRUE(dialog->getExitStatus());
        EXPECT_EQ(dialog->getObject()->getTextStr(), "Card");
    }
    // Compares the recorded times with the sizes, so a refusal whose cost grows faster than the
    // text fails here.
    vlm::test::expectLinearGrowth(sizes, "characters", 2.0);
}

TEST_F(TextDialog, WritesTheTextWithItsRunsAndTokensWhole)
{
    const clsText empty = textOf(QString());
    open(&empty);
    // BOLD is toggled on and off around the token, so only "<Name>" at offsets 5-11 is bold. " no.
    // #AUTONUMBER#" fills 11-28.
    QTest::keyClicks(editor, "Dear ");
    press(QStringLiteral("BOLD"));
    QTest::keyClicks(editor, "<Name>");
    press(QStringLiteral("BOLD"));
    QTest::keyClicks(editor, " no. #AUTONUMBER#");
    ok();
    ASSERT_TRUE(dialog->getExitStatus());
    const QByteArray rtf = dialog->getObject()->getTextRTF();
    // Both tokens appear unbroken in the RTF, not split by formatting.
    EXPECT_TRUE(rtf.contains("<Name>"));
    EXPECT_TRUE(rtf.contains("#AUTONUMBER#"));
    EXPECT_EQ(dialog->getObject()->getTextStr(), "Dear <Name> no. #AUTONUMBER#");
    EXPECT_EQ(written(5, 11)->selBold(), true);
    EXPECT_EQ(written(0, 5)->selBold(), false);
    EXPECT_EQ(written(11, 28)->selBold(), false);
    EXPECT_EQ(written(0, 28)->selFontName(), Sans) << "the default font of the preferences";
}

TEST_F(TextDialog, IsTheTextsEditorAndTheMergeFieldsToo)
{
    // Registers the property dialogs, so showPropertyEditor can find this one.
    const vlm::test::RegisteredPropertyDialogs dialogs;
    clsDocument document;
    clsText text = textOf(QStringLiteral("Hello"), 45);
    // onModalDialog runs the first function on the modal dialog that the second function shows.
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &shown) {
            EXPECT_EQ(shown.windowTitle(), "Text Properties");
            // Clicking clockwise on a 45-degree text turns it into -45.
            QTest::mouseClick(shown.findChild<QRadioButton *>(QStringLiteral("optClockWise")),
                              Qt::LeftButton);
            QTest::mouseClick(shown.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        },
        [&] { return text.showPropertyEditor(document); }));
    EXPECT_EQ(text.getAngle(), -45);
    EXPECT_GT(text.getObjectPicture().width(), 0) << "rendered again after OK";

    // A merge field hands its text to the same dialog, locked.
    clsDBField field;
    // The field's text properties hold "<City>"; the dialog opens read-only with that text
    // selected.
    field.setTextProperties(textOf(QStringLiteral("<City>")));
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &shown) {
            auto *editor = shown.findChild<QTextEdit *>(QStringLiteral("rtfFont"));
            EXPECT_TRUE(editor->isReadOnly());
            EXPECT_EQ(editor->textCursor().selectedText(), "<City>");
            auto *toolbar = shown.findChild<QToolBar *>(QStringLiteral("tlbFont"));
            QTest::mouseClick(toolbar->widgetForAction(vlm::toolbarButton(toolbar, QStringLiteral("ITALIC"))),
                              Qt::LeftButton);
            QTest::mouseClick(shown.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        },
        [&] { return field.showPropertyEditor(document); }));
    vlm::RichEdit back;
    back.setTextRTF(field.getTextProperties().getTextRTF());
    // Selecting everything lets the italic state be read over the whole text.
    back.setSelLength(back.textLength());
    EXPECT_EQ(back.selItalic(), true);
    EXPECT_EQ(field.getTextProperties().getTextStr(), "<City>");
    EXPECT_FALSE(field.getTextProperties().IsEditable());
}
