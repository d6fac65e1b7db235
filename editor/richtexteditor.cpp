#include "editor/richtexteditor.h"

#include "common/modError.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace vlm {

RichTextEditor::RichTextEditor(QWidget *parent)
    : QTextEdit(parent)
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
        modError::showMessage(modError::Information, pastedObjectMessage(source->formats().value(0)));
        return;
    }
    if (!source->hasHtml()) {
        textCursor().insertText(source->text());
        ensureCursorVisible();
        return;
    }
    // The formatted text without the objects it holds.
    QTextDocument pasted;
    pasted.setHtml(source->html());
    for (QTextCursor object = pasted.find(QString(QChar::ObjectReplacementCharacter)); !object.isNull();
         object = pasted.find(QString(QChar::ObjectReplacementCharacter), object))
        object.removeSelectedText();
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}

QString pastedObjectMessage(const QString &objectType)
{
    return QStringLiteral(
               "Vellumo does not support OLE objects to be pasted as a text.\r\n[ OLE object type : ")
           + objectType + QStringLiteral(" ] ");
}

} // namespace vlm
