/*
 * Builds one symbology's fixed-input frame from a CodeFrameSpec and keeps the typed code in step
 * with its boxes. The constructor lays out a grid with letters on row 0, boxes on row 1, captions
 * on row 2, and the lettered explanations from row 3 down. Each box's textChanged recomputes code_
 * and check_ through checkDisplay, and textEdited undoes pastes that pass the digit limit and
 * moves focus on. The frame filters its boxes' events to refuse over-limit keystrokes before they
 * land and to pad short boxes on focus-out. The editor fills the boxes with load and reads them
 * with boxTexts.
 */
#include "barcode/codeframe.h"

#include "barcode/symbologies.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace vlm {
namespace {

// An alphanumeric symbology's characters; a to z become capitals, one for
// one, so that the text keeps its length and the cursor its place. Any other
// character (an "ß" that would become "SS", an "é") is refused.
class CharacterValidator final : public QValidator {
public:
    // Keeps a reference to the row, not a copy.
    CharacterValidator(const modBarcode::Symbology &row, QObject *parent)
        : QValidator(parent)
        , row_(row)
    {
    }
    State validate(QString &input, int &) const override
    {
        // Fixes the text in place; changing case one for one keeps the length, so the cursor
        // position stays valid.
        for (QChar &c : input) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
            // Non-ASCII is refused before narrowing to char, so no wider code point can be cut
            // down to a drawable byte.
            if (c.unicode() > 0x7F || !row_.draws(char(c.unicode())))
                return Invalid;
        }
        // Intermediate is never returned: any run of drawable characters, the empty text included,
        // is acceptable as typed.
        return Acceptable;
    }

private:
    const modBarcode::Symbology &row_;
};

bool isDigitKey(const QKeyEvent &key)
{
    return key.text().size() == 1 && key.text().at(0).isDigit();
}

// A box wide enough for its characters.
int boxWidth(const QLineEdit &box, int characters)
{
    // Width of that many zeros plus a fixed margin.
    return box.fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 14;
}

} // namespace

CodeFrame::CodeFrame(const CodeFrameSpec &spec, QWidget *parent)
    : QGroupBox(spec.caption, parent)
    , spec_(spec)
{
    setObjectName(QStringLiteral("fra") + spec.name);
    auto *grid = new QGridLayout(this);
    const bool lettered = spec.checkDisplay; // the frames whose parts the letters name
    int column = 0;
    QChar letter = QLatin1Char('A');
    // Each call takes the next column and the next letter, even when no letter label is drawn, so
    // a letter always matches its explanation's position.
    const auto place = [&](QLineEdit *box, const QString &caption) {
        if (lettered)
            grid->addWidget(new QLabel(QString(letter), this), 0, column, Qt::AlignHCenter);
        letter = QChar(letter.unicode() + 1);
        grid->addWidget(box, 1, column);
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, this), 2, column, Qt::AlignHCenter);
        ++column;
    };

    // The prefix is read-only and takes no focus, so Tab goes from box to box.
    if (!spec.fixedPrefix.isEmpty()) {
        auto *prefix = new QLineEdit(spec.fixedPrefix, this);
        prefix->setObjectName(QStringLiteral("txt") + spec.name + QStringLiteral("Prefix"));
        prefix->setAccessibleName(QStringLiteral("Pre"));
        prefix->setReadOnly(true);
        prefix->setFocusPolicy(Qt::NoFocus);
        prefix->setFixedWidth(boxWidth(*prefix, 3));
        place(prefix, QStringLiteral("Pre"));
    }
    for (int i = 0; i < spec.boxes.size(); ++i) {
        const CodeFrameSpec::Box &b = spec.boxes.at(i);
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt") + spec.name + QString::number(i + 1));
        // Without a caption, the box is named by the explanation at its lettered place; a prefix
        // takes explanation 0, so box 0 then takes explanation 1.
        box->setAccessibleName(
            b.caption.isEmpty() ? spec.explanations.value(i + (spec.fixedPrefix.isEmpty() ? 0 : 1)).trimmed()
                                : b.caption);
        box->setMaxLength(b.maxLength);
        if (spec.alphanumeric)
            box->setValidator(new CharacterValidator(*modBarcode::findSymbology(spec.type), box));
        else
            modNumericHandler::setNumericOnly(box);
        // Boxes of 20 or more characters keep the layout's width.
        if (b.maxLength < 20)
            box->setFixedWidth(boxWidth(*box, b.maxLength));
        box->installEventFilter(this);
        // textChanged also fires on setText from load and padding, so the code and check follow
        // those too.
        connect(box, &QLineEdit::textChanged, this, &CodeFrame::codeEdited);
        // textEdited fires only for user edits, so the limit check and focus hand-off never run on
        // load.
        connect(box, &QLineEdit::textEdited, this, [this, i] { boxEdited(i); });
        boxes_.append(box);
        place(box, b.caption);
    }
    if (spec.checkDisplay) {
        txtCheck_ = new QLineEdit(spec.initialCheck, this);
        txtCheck_->setObjectName(QStringLiteral("txt") + spec.name + QStringLiteral("Check"));
        txtCheck_->setAccessibleName(QStringLiteral("Check Digit"));
        txtCheck_->setReadOnly(true);
        txtCheck_->setFocusPolicy(Qt::NoFocus);
        txtCheck_->setFixedWidth(boxWidth(*txtCheck_, 1));
        place(txtCheck_, {});
    }
    // A box that takes a long code stretches; short boxes keep together.
    if (spec.alphanumeric)
        grid->setColumnStretch(0, 1);
    else
        grid->setColumnStretch(column, 1);

    // The explanations, lettered as the boxes above them.
    int row = 3;
    letter = QLatin1Char('A');
    for (const QString &text : spec.explanations) {
        if (lettered) {
            grid->addWidget(new QLabel(QString(letter) + QLatin1Char(':'), this), row, 0, Qt::AlignRight);
            letter = QChar(letter.unicode() + 1);
        }
        grid->addWidget(new QLabel(text, this), row, lettered ? 1 : 0, 1, -1);
        ++row;
    }
    // A stretching row below the explanations keeps them packed at the top.
    grid->setRowStretch(row, 1);
}

QStringList CodeFrame::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit *box : boxes_)
        texts.append(box->text());
    return texts;
}

void CodeFrame::load(const QStringList &parts)
{
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_.at(i)->setText(parts.value(i));
}

void CodeFrame::codeEdited()
{
    // Joined without a separator, unlike formattedInputCode's dashes.
    code_ = boxTexts().join(QString());
    check_ = checkDisplay(spec_.type, code_);
    // Frames without a check box still keep check_ for checkText.
    if (txtCheck_)
        txtCheck_->setText(check_);
}

int CodeFrame::digitsBeside(const QLineEdit *box) const
{
    int digits = 0;
    for (const QLineEdit *b : boxes_)
        digits += int(b->text().size());
    // The selection is subtracted because typing replaces it: boxes of 5 and 4 digits with 2
    // selected here give 7.
    return digits - int(box->selectedText().size());
}

void CodeFrame::boxEdited(int index)
{
    QLineEdit *box = boxes_.at(index);
    // A paste beyond the limit is taken back as a typed digit is refused.
    if (spec_.digitLimit > 0 && digitsBeside(box) > spec_.digitLimit) {
        box->undo();
        modError::showMessage(modError::Information, spec_.limitMessage);
        return;
    }
    // The last box keeps the focus when filled.
    if (box->text().size() >= box->maxLength() && index + 1 < boxes_.size())
        boxes_.at(index + 1)->setFocus();
}

bool CodeFrame::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || !boxes_.contains(box))
        return QGroupBox::eventFilter(watched, event);
    // Refused only when the box itself has room, so a full box still refuses silently. With a
    // limit of 9 already reached, a digit key shows the message, and returning true keeps the key
    // from the box.
    if (event->type() == QEvent::KeyPress && spec_.digitLimit > 0
        && isDigitKey(*static_cast<QKeyEvent *>(event))
        && box->text().size() - box->selectedText().size() < box->maxLength()
        && digitsBeside(box) >= spec_.digitLimit) {
        modError::showMessage(modError::Information, spec_.limitMessage);
        return true;
    }
    // An empty box stays empty, so that an empty code is still missing.
    if (event->type() == QEvent::FocusOut && spec_.padsBoxesWithZeros && !box->text().isEmpty()
        && box->text().size() < box->maxLength())
        box->setText(box->text().leftJustified(box->maxLength(), QLatin1Char('0')));
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vlm
