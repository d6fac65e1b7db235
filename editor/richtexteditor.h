#pragma once
// The text dialog's editor: a text edit over a rich-text box's document
// that takes only text and its formatting from pasted or dropped content.
// Content without text brings an information message naming its type (the
// kind of content, not the window system's own targets) and inserts nothing;
// so does a text that would take the editor's text past its most characters
// (each line end counting two), with a message that says the limit; pictures inside pasted rich content are left out.
// Alt+B, Alt+I and Alt+U ask for bold, italic and underline.

#include <QTextEdit>

namespace vlm {

class RichTextEditor : public QTextEdit {
    Q_OBJECT
public:
    // At most that many characters come in by a paste or a drop.
    explicit RichTextEditor(int mostCharacters, QWidget *parent = nullptr);

signals:
    void styleKey(Qt::Key key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // False, after the message, when a text of that many characters does not fit.
    bool fits(qsizetype characters) const;

    int mostCharacters_;
};

// The message for content that holds no text, with its type.
QString pastedObjectMessage(const QString &objectType);

// The message for a pasted text that would make the text longer than it may be.
QString pastedTextTooLongMessage(int mostCharacters, qsizetype wouldHave);

} // namespace vlm
