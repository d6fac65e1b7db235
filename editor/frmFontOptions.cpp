/*
 * Runs the Text Properties dialog. rich_ holds the text and answers every selection query,
 * rtfFont_ edits rich_'s document, and the toolbar, the font and size lists and the colour swatch
 * both mirror and change the selection's style. Edits flow one way: a control changes rich_'s
 * selection, then formatted() sets the caret style when nothing is selected and calls
 * selectionChanged(), which reads rich_ back into the controls. loading_ silences selectionChanged
 * and the list handlers while the constructor or setObject fills things in, and guard_ turns away
 * the re-entry caused by re-selecting locked text. readControls validates, then writes the text,
 * the RTF and the signed angle into text_, creating it if needed.
 */
#include "editor/frmFontOptions.h"

#include "common/colorswatch.h"
#include "common/failures.h"
#include "common/fontlists.h"
#include "common/helpcontexts.h"
#include "common/modDefaults.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "common/modUtilities.h"
#include "common/numbertext.h"
#include "common/screenfonts.h"
#include "common/ucUpDownButton.h"
#include "editor/richtexteditor.h"
#include "editor/styletoolbars.h"
#include "platform/richedit_rtf.h"
#include "platform/rounding.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace {

// Each key is also set as its toolbar action's object name, and toolbarButton is called with the
// key to get that action back.
const QString Bold = QStringLiteral("BOLD");
const QString Italic = QStringLiteral("ITALIC");
const QString Underline = QStringLiteral("UNDERLINE");
const QString AlignLeft = QStringLiteral("ALIGN LEFT");
const QString AlignCenter = QStringLiteral("ALIGN CENTER");
const QString AlignRight = QStringLiteral("ALIGN RIGHT");
const QString Bullet = QStringLiteral("BULLET");

// A letter in its style, or lines set as the alignment or the bullets show them.
QIcon buttonIcon(const QString &key)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    if (key == Bold || key == Italic || key == Underline) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(15);
        font.setBold(key == Bold);
        font.setItalic(key == Italic);
        font.setUnderline(key == Underline);
        painter.setFont(font);
        // Only the key's first letter is drawn, so Bold shows a bold B and Italic an italic I.
        painter.drawText(pixmap.rect(), Qt::AlignCenter, key.left(1));
        return QIcon(pixmap);
    }
    // Alternating long and short lines suggest ragged text; bullets use four equal 11-pixel lines
    // instead.
    const int widths[] = {14, 9, 14, 9};
    for (int line = 0; line < 4; ++line) {
        const int y = 4 + 4 * line;
        const int w = key == Bullet ? 11 : widths[line];
        // Left lines start at x 3; centred lines straddle x 10 (width 14 runs from 3 to 17); right
        // lines end at 17 (width 9 starts at 8); bulleted lines start at 6, after a 2-pixel dot.
        int x = 3;
        if (key == AlignCenter)
            x = 10 - w / 2;
        else if (key == AlignRight)
            x = 17 - w;
        else if (key == Bullet) {
            painter.fillRect(QRect(2, y - 1, 2, 2), Qt::black);
            x = 6;
        }
        painter.drawLine(x, y, x + w, y);
    }
    return QIcon(pixmap);
}

} // namespace

frmFontOptions::frmFontOptions(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmFontOptions"), QStringLiteral("Text Properties"),
                     HelpContext::TextProperties, parent)
{
    // Set for the whole build so that the formatted() call during loading stops at
    // selectionChanged's early return.
    loading_ = true;
    cboFontType_ = new QComboBox(this);
    cboFontType_->setObjectName(QStringLiteral("cboFontType"));
    cboFontType_->setToolTip(QStringLiteral("Select the font type"));
    cboFontType_->setAccessibleName(QStringLiteral("Select the font type"));
    cboFontType_->setMinimumContentsLength(18);
    cboFontSize_ = new QComboBox(this);
    cboFontSize_->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize_->setToolTip(QStringLiteral("Select the size of the font"));
    cboFontSize_->setAccessibleName(QStringLiteral("Select the size of the font"));
    picColor_ = new vlm::ColorSwatch(QStringLiteral("picColor"),
                                     QStringLiteral("Select the color of the text"), this);
    buildToolbar();

    rtfFont_ = new vlm::RichTextEditor(clsText::MostCharacters, this);
    rtfFont_->setObjectName(QStringLiteral("rtfFont"));
    rtfFont_->setAccessibleName(QStringLiteral("Text"));
    // rtfFont_ edits rich_'s document itself, so the editor and rich_ always share one text.
    rtfFont_->setDocument(&rich_.document());
    rtfFont_->setMinimumSize(440, 170);

    auto *angleFrame = new QGroupBox(QStringLiteral("Angle °"), this);
    txtAngle_ = new QLineEdit(QStringLiteral("0"), angleFrame);
    txtAngle_->setObjectName(QStringLiteral("txtAngle"));
    txtAngle_->setAccessibleName(QStringLiteral("Angle"));
    // Three characters, so angles up to 359 can be typed; angleChanged enforces the range.
    txtAngle_->setMaxLength(3);
    txtAngle_->setFixedWidth(txtAngle_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    SpinButton1_ = new ucUpDownButton(angleFrame);
    SpinButton1_->setObjectName(QStringLiteral("SpinButton1"));
    optClockWise_ = new QRadioButton(QStringLiteral("Clockwise"), angleFrame);
    optClockWise_->setObjectName(QStringLiteral("optClockWise"));
    optAntiClockWise_ = new QRadioButton(QStringLiteral("Anti-clockwise"), angleFrame);
    optAntiClockWise_->setObjectName(QStringLiteral("optAntiClockWise"));
    optAntiClockWise_->setChecked(true);
    auto *angleRow = new QHBoxLayout(angleFrame);
    angleRow->addWidget(txtAngle_);
    angleRow->addWidget(SpinButton1_);
    angleRow->addSpacing(8);
    angleRow->addWidget(optClockWise_);
    angleRow->addWidget(optAntiClockWise_);

    auto *lists = new QHBoxLayout;
    lists->addWidget(cboFontType_, 1);
    lists->addWidget(cboFontSize_);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(angleFrame);
    bottom->addStretch();
    bottom->addLayout(buttonRow());
    auto *column = new QVBoxLayout(this);
    column->addLayout(lists);
    column->addWidget(tlbFont_);
    column->addWidget(rtfFont_, 1);
    column->addLayout(bottom);

    // Load: the lists, then the default font, size and colour on an empty text.
    vlm::skippingFailures([this] { vlm::addFontSizes(*cboFontSize_); });
    vlm::skippingFailures([this] { cboFontType_->addItems(vlm::screenFonts()); });
    vlm::skippingFailures([this] {
        const QString name = modDefaults::getDefaultFontName();
        const QString size = modDefaults::getDefaultFontSize();
        // A default size that does not parse falls back to 8 points.
        rich_.setDefaultFont(name, vlm::parseDouble(size).value_or(8));
        // A font that is not installed shows as the family drawn instead.
        vlm::selectFontEntry(*cboFontType_, name);
        modUtilities::selectComboItemByText(cboFontSize_, size);
    });
    vlm::skippingFailures(
        [this] { picColor_->setColor(vlm::Color(vlm::leadingNumber(modDefaults::getDefaultFontColor()))); });
    modNumericHandler::setNumericOnly(txtAngle_);
    vlm::skippingFailures([this] {
        // Empties the text and selects all of it, so the default colour and the caret style set by
        // formatted() apply to whatever is typed first.
        rich_.setText(QString());
        rich_.setSelStart(0);
        rich_.setSelLength(rich_.textLength());
        rich_.setSelColor(picColor_->color());
        formatted();
    });
    loading_ = false;

    connect(rtfFont_, &QTextEdit::cursorPositionChanged, this, &frmFontOptions::selectionMoved);
    connect(rtfFont_, &QTextEdit::selectionChanged, this, &frmFontOptions::selectionMoved);
    connect(rtfFont_, &QTextEdit::currentCharFormatChanged, this, &frmFontOptions::selectionChanged);
    // activated fires only on the user's choice, not on setCurrentIndex, so when selectionChanged
    // syncs the lists, nothing is written back into rich_.
    connect(cboFontType_, &QComboBox::activated, this, [this] {
        if (loading_ || cboFontType_->currentIndex() < 0)
            return;
        rich_.setSelFontName(cboFontType_->currentText());
        formatted();
    });
    connect(cboFontSize_, &QComboBox::activated, this, [this] {
        if (loading_ || cboFontSize_->currentIndex() < 0)
            return;
        rich_.setSelFontSize(cboFontSize_->currentText().toDouble());
        formatted();
    });
    connect(picColor_, &vlm::ColorSwatch::colorChosen, this, [this](vlm::Color color) {
        rich_.setSelColor(color);
        formatted();
    });
    connect(txtAngle_, &QLineEdit::textChanged, this, &frmFontOptions::angleChanged);
    // The spin buttons move the angle by 15 degrees; angleChanged then pulls the result back into
    // 0 to 359, so 350 spun up becomes 359.
    connect(SpinButton1_, &ucUpDownButton::SpinUp, this, [this] { spinAngle(15); });
    connect(SpinButton1_, &ucUpDownButton::SpinDown, this, [this] { spinAngle(-15); });
    connect(rtfFont_, &vlm::RichTextEditor::styleKey, this, [this](Qt::Key key) {
        toggle(key == Qt::Key_B ? Bold : key == Qt::Key_I ? Italic : Underline);
    });
}

frmFontOptions::~frmFontOptions()
{
    // The editor shows the rich-text box's document: it goes first.
    delete rtfFont_;
}

void frmFontOptions::buildToolbar()
{
    tlbFont_ = new QToolBar(this);
    tlbFont_->setObjectName(QStringLiteral("tlbFont"));
    tlbFont_->setIconSize(QSize(20, 20));
    const std::pair<QString, QString> buttons[] = {
        {Bold, QStringLiteral("Bold")},
        {Italic, QStringLiteral("Italic")},
        {Underline, QStringLiteral("Underline")},
        {AlignLeft, QStringLiteral("Align Left")},
        {AlignCenter, QStringLiteral("Align Center")},
        {AlignRight, QStringLiteral("Align Right")},
        {Bullet, QStringLiteral("Bullet")},
    };
    for (const auto &[key, toolTip] : buttons) {
        // A separator goes before Align Left and before Bullet, giving the groups style,
        // alignment, bullet and then colour.
        if (key == AlignLeft || key == Bullet)
            tlbFont_->addSeparator();
        QAction *action = tlbFont_->addAction(buttonIcon(key), toolTip);
        action->setObjectName(key);
        action->setToolTip(toolTip);
        action->setCheckable(true);
        // The property is set on every style action because selectionChanged's last loop styles
        // only the actions that carry it.
        action->setProperty("mixed", false);
        tlbFont_->widgetForAction(action)->setAccessibleName(toolTip);
        // The key is captured by copy, so each action keeps its own key after the loop ends.
        connect(action, &QAction::triggered, this, [this, key = key] {
            if (key == AlignLeft)
                align(vlm::Alignment::Left);
            else if (key == AlignCenter)
                align(vlm::Alignment::Center);
            else if (key == AlignRight)
                align(vlm::Alignment::Right);
            else
                toggle(key);
        });
    }
    tlbFont_->addSeparator();
    auto *colour = new QWidgetAction(tlbFont_);
    colour->setObjectName(QStringLiteral("COLOR"));
    colour->setToolTip(QStringLiteral("Select Color of the Text"));
    // The swatch made in the constructor becomes the toolbar's colour widget, so picColor_ must
    // exist before buildToolbar runs.
    colour->setDefaultWidget(picColor_);
    tlbFont_->addAction(colour);
}

void frmFontOptions::setObject(const clsText *textObject)
{
    clsText fresh;
    // A given object is copied into a new text_. With none, an existing text_ is kept; otherwise a
    // default clsText only feeds the controls, and text_ stays null until readControls.
    if (textObject) {
        text_ = std::make_shared<clsText>();
        text_->assignObject(*textObject);
    }
    const clsText &text = text_ ? *text_ : fresh;
    loading_ = true;
    vlm::skippingFailures([&] { rich_.setTextRTF(text.getTextRTF()); });
    vlm::skippingFailures([&] {
        // The box shows the magnitude and the sign picks the radio button: -45 shows 45 with
        // Clockwise, and 30 shows 30 with Anti-clockwise.
        txtAngle_->setText(QString::number(std::abs(int(text.getAngle()))));
        (text.getAngle() < 0 ? optClockWise_ : optAntiClockWise_)->setChecked(true);
    });
    editable_ = text.IsEditable();
    // Uneditable text is selected whole and locked; the box becomes read-only but stays
    // selectable, and selectionChanged keeps re-selecting all of it.
    if (!editable_) {
        rtfFont_->selectAll();
        rich_.setLocked(true);
        rtfFont_->setReadOnly(true);
        rtfFont_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // Syncs rich_'s selection with the editor's cursor while loading_ is still set, so
    // selectionChanged returns early; showEvent refreshes the controls.
    selectionMoved();
    loading_ = false;
}

void frmFontOptions::showEvent(QShowEvent *event)
{
    PropertyDialog::showEvent(event);
    selectionChanged();
    rtfFont_->setFocus();
}

void frmFontOptions::selectionMoved()
{
    const QTextCursor cursor = rtfFont_->textCursor();
    // Editor positions go through toTextPosition, so rich_'s selection is counted in rich_'s own
    // text positions.
    const int start = rich_.toTextPosition(cursor.selectionStart());
    const int length = rich_.toTextPosition(cursor.selectionEnd()) - start;
    // A caret that stays where it is keeps the style given to it.
    if (start != rich_.selStart() || length != rich_.selLength()) {
        rich_.setSelStart(start);
        rich_.setSelLength(length);
    }
    selectionChanged();
}

void frmFontOptions::selectionChanged()
{
    // Returns once getExitStatus() is true, while loading, or when re-entered from its own
    // select-all.
    if (getExitStatus() || loading_ || guard_)
        return;
    if (!editable_) {
        // selectAll moves the cursor and fires selectionMoved, which comes back here; guard_ turns
        // that call away.
        guard_ = true;
        rtfFont_->selectAll();
        rich_.setSelStart(0);
        rich_.setSelLength(rich_.textLength());
        guard_ = false;
    }
    vlm::skippingFailures([this] {
        showToggle(Bold, rich_.selBold());
        showToggle(Italic, rich_.selItalic());
        showToggle(Underline, rich_.selUnderline());
        showToggle(Bullet, rich_.selBullet());
    });
    vlm::skippingFailures([this] {
        if (const std::optional<vlm::Color> color = rich_.selColor())
            picColor_->setColor(*color);
    });
    vlm::skippingFailures([this] {
        // An empty optional means mixed alignments: every alignment button gets the mixed look,
        // and only Align Left shows as pressed.
        const std::optional<vlm::Alignment> alignment = rich_.selAlignment();
        for (const QString &key : {AlignLeft, AlignCenter, AlignRight}) {
            QAction *button = vlm::toolbarButton(tlbFont_, key);
            button->setProperty("mixed", !alignment);
            const bool on = alignment ? (key == AlignLeft && *alignment == vlm::Alignment::Left)
                                            || (key == AlignCenter && *alignment == vlm::Alignment::Center)
                                            || (key == AlignRight && *alignment == vlm::Alignment::Right)
                                      : key == AlignLeft;
            button->setChecked(on);
        }
    });
    vlm::skippingFailures([this] {
        const std::optional<double> size = rich_.selFontSize();
        // The list moves only when its number differs. The size is truncated to match an entry, so
        // 10.5 points looks up "10", and a missing entry gives index -1, which clears the list.
        if (size && vlm::leadingNumber(cboFontSize_->currentText()) != *size)
            cboFontSize_->setCurrentIndex(cboFontSize_->findText(QString::number(std::trunc(*size)),
                                                                 Qt::MatchExactly | Qt::MatchCaseSensitive));
    });
    vlm::skippingFailures([this] {
        const std::optional<QString> name = rich_.selFontName();
        if (!name || cboFontType_->currentText() == *name)
            return;
        const int entry = vlm::fontEntry(*cboFontType_, *name);
        // No matching entry leaves the list as it is.
        if (entry < 0)
            return;
        cboFontType_->setCurrentIndex(entry);
        // The family drawn in place of a missing font is shown, not stored.
        if (cboFontType_->currentText() == *name)
            rich_.setSelFontName(*name);
    });
    // Mixed actions get a dotted border and a midlight background, and the others lose any style
    // sheet; the colour widget and the separators lack the property and are left alone.
    for (QAction *action : tlbFont_->actions())
        if (QWidget *button = tlbFont_->widgetForAction(action);
            button && action->property("mixed").isValid())
            button->setStyleSheet(action->property("mixed").toBool()
                                      ? QStringLiteral("QToolButton { border: 1px dotted palette(dark); "
                                                       "background: palette(midlight); }")
                                      : QString());
}

void frmFontOptions::showToggle(const QString &key, std::optional<bool> on)
{
    QAction *button = vlm::toolbarButton(tlbFont_, key);
    button->setProperty("mixed", !on);
    // A mixed state shows as unpressed; selectionChanged adds the dotted look afterwards.
    button->setChecked(on.value_or(false));
}

void frmFontOptions::toggle(const QString &key)
{
    // Mixed or off becomes on, and only a fully-on selection turns off, so a half-bold selection
    // turns all bold.
    const auto flip = [](std::optional<bool> on) { return !on || !*on; };
    if (key == Bold)
        rich_.setSelBold(flip(rich_.selBold()));
    else if (key == Italic)
        rich_.setSelItalic(flip(rich_.selItalic()));
    else if (key == Underline)
        rich_.setSelUnderline(flip(rich_.selUnderline()));
    else if (key == Bullet)
        rich_.setSelBullet(flip(rich_.selBullet()));
    formatted();
}

void frmFontOptions::align(vlm::Alignment alignment)
{
    rich_.setSelAlignment(alignment);
    formatted();
}

void frmFontOptions::formatted()
{
    // What is typed at a caret takes the caret's style.
    if (rich_.selLength() == 0) {
        // Mixed answers fall back to rich_'s default font name and size, and to plain for bold,
        // italic and underline; the colour is passed on as rich_ gives it.
        vlm::CharStyle style;
        style.fontName = rich_.selFontName().value_or(rich_.defaultFontName());
        style.fontSize = rich_.selFontSize().value_or(rich_.defaultFontSize());
        style.bold = rich_.selBold().value_or(false);
        style.italic = rich_.selItalic().value_or(false);
        style.underline = rich_.selUnderline().value_or(false);
        style.color = rich_.selColor();
        rtfFont_->setCurrentCharFormat(vlm::charFormatOf(style));
    }
    // Runs with or without a caret, so the controls show the new style at once.
    selectionChanged();
}

void frmFontOptions::angleChanged()
{
    const double angle = vlm::leadingNumber(txtAngle_->text());
    // Clamps the typed angle: 400 becomes 359 and a negative reading becomes 0. Setting the text
    // fires this handler again, which then finds the value in range.
    if (angle > 359)
        txtAngle_->setText(QStringLiteral("359"));
    else if (angle < 0)
        txtAngle_->setText(QStringLiteral("0"));
}

void frmFontOptions::spinAngle(int step)
{
    // The box's leading number is truncated before the step, so "30" spun up gives "45".
    txtAngle_->setText(QString::number(int(vlm::leadingNumber(txtAngle_->text())) + step));
}

bool frmFontOptions::readControls()
{
    if (vlm::leadingNumber(txtAngle_->text()) > 359) {
        modError::showMessage(modError::Information, QStringLiteral("Angle can not be more than 359°."));
        txtAngle_->setFocus();
        return false;
    }
    // Only spaces and line breaks count as empty; tabs and other whitespace do not.
    if (rich_.text().remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).isEmpty()) {
        modError::showMessage(modError::Information, QStringLiteral("Please enter the Text"));
        rtfFont_->setFocus();
        return false;
    }
    // text_ is created when setObject left none, so a successful OK always leaves text_ set.
    if (!text_)
        text_ = std::make_shared<clsText>();
    vlm::skippingFailures([this] {
        text_->setTextStr(rich_.text());
        text_->setTextRTF(rich_.textRTF());
    });
    vlm::skippingFailures([this] {
        // Rounds half to even, so 44.5 gives 44 and 45.5 gives 46. Clockwise stores the angle
        // negative, matching how setObject reads it.
        const int32_t angle = vlm::roundHalfEven(vlm::leadingNumber(txtAngle_->text()));
        text_->setAngle(int16_t(optClockWise_->isChecked() ? -angle : angle));
    });
    return true;
}
