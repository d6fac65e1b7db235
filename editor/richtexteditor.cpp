#include "editor/richtexteditor.h"

#include "common/modError.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace vlm {
namespace {

// The type to name of content without text: the first that is neither a
// target of the window system's own (X11 lists "TARGETS", "MULTIPLE" and
// "TIMESTAMP" first) nor one that Qt makes up beside the others; the first
// of all when every one is.
QString contentType(const QMimeData &source)
{
    static const QStringList windowSystemTargets = {
        QStringLiteral("TARGETS"),        QStringLiteral("MULTIPLE"), QStringLiteral("TIMESTAMP"),
        QStringLiteral("SAVE_TARGETS"),   QStringLiteral("DELETE"),   QStringLiteral("INSERT_SELECTION"),
        QStringLiteral("INSERT_PROPERTY")};
    const QStringList formats = source.formats();
    for (const QString &format : formats)
        if (!windowSystemTargets.contains(format) && !format.startsWith(QLatin1String("application/x-qt-")))
            return format;
    return formats.value(0);
}

// The characters of a plain text, each line end counting two (CR LF).
qsizetype countedCharacters(const QString &text)
{
    return text.size() + text.count(QLatin1Char('\n')) + text.count(QChar::ParagraphSeparator)
           + text.count(QChar::LineSeparator);
}

} // namespace

RichTextEditor::RichTextEditor(int mostCharacters, QWidget *parent)
    : QTextEdit(parent)
    , mostCharacters_(mostCharacters)
{
    setAcceptRichText(true);
}

void RichTextEditor::keyPressEvent(QKeyEvent *event)
{
    const auto key = Qt::Key(event->key());
    if (event->modifiers() == Qt::AltModifier && (key == Qt::Key_B || key == Qt::Key_I || key == Qt::Key_U)) {
        emit styleKey(key);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextEditor::canInsertFromMimeData(const QMimeData *source) const
{
    // Everything reaches insertFromMimeData, which tells the user what it refuses.
    return source && !source->formats().isEmpty();
}

void RichTextEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    if (!source->hasText()) {
        modError::showMessage(modError::Information, pastedObjectMessage(contentType(*source)));
        return;
    }
    const QString text = source->text();
    if (!fits(countedCharacters(text)))
        return;
    if (!source->hasHtml()) {
        textCursor().insertText(text);
        ensureCursorVisible();
        return;
    }
    // The formatted text without the objects it holds.
    QTextDocument pasted;
    pasted.setHtml(source->html());
    for (QTextCursor object = pasted.find(QString(QChar::ObjectReplacementCharacter)); !object.isNull();
         object = pasted.find(QString(QChar::ObjectReplacementCharacter), object))
        object.removeSelectedText();
    if (!fits(countedCharacters(pasted.toPlainText())))
        return;
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}

bool RichTextEditor::fits(qsizetype characters) const
{
    const QTextCursor cursor = textCursor();
    const qsizetype kept = countedCharacters(toPlainText()) - countedCharacters(cursor.selectedText());
    if (kept + characters <= mostCharacters_)
        return true;
    modError::showMessage(modError::Information,
                          pastedTextTooLongMessage(mostCharacters_, kept + characters));
    return false;
}

QString pastedTextTooLongMessage(int mostCharacters, qsizetype wouldHave)
{
    return QStringLiteral("The pasted text is too long: a text holds at most %1 characters (each line end "
                          "counts two), and with it this one would have %2.")
        .arg(mostCharacters)
        .arg(wouldHave);
}

QString pastedObjectMessage(const QString &objectType)
{
    return QStringLiteral(
               "Vellumo does not support OLE objects to be pasted as a text.\r\n[ OLE object type : ")
           + objectType + QStringLiteral(" ] ");
}

} // namespace vlm
