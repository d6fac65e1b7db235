#pragma once
// The text dialog's editor: a text edit over a rich-text box's document
// that takes only text and its formatting from pasted or dropped content.
// Content without text brings an information message naming its type and
// inserts nothing; pictures inside pasted rich content are left out.
// Alt+B, Alt+I and Alt+U ask for bold, italic and underline.

#include <QTextEdit>

namespace vlm {

class RichTextEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget *parent = nullptr);

signals:
    void styleKey(Qt::Key key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// The message for content that holds no text, with its type.
QString pastedObjectMessage(const QString &objectType);

} // namespace vlm
