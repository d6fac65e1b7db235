#pragma once
// A rich-text box: formatted text in a QTextDocument with the calls that the
// program makes of a rich-edit control. Rich text in and out is RTF bytes
// in the Windows code page (platform/richedit_rtf.h).
//
// Positions are those of the plain text: every paragraph end and every line
// break counts as the two characters CR LF, as in the control. A selection
// that covers only one of those two characters holds no text.
//
// The attribute queries answer for the whole selection and give no value
// when the selection mixes values. An empty selection answers, and its
// setters change, the format at the caret: that of the character before it,
// or of the first character of its paragraph at a paragraph's start.
//
// Defined in: richedit.cpp and richedit_render.cpp (drawing the text into a picture).

#include "platform/color.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPainter;
class QTextBlock;
class QTextBlockFormat;

namespace vlm {

// Paragraph alignment codes of the control.
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// The control's alignment of a paragraph format (justified is left).
Alignment alignmentOf(const QTextBlockFormat &format);

class RichEdit {
public:
    RichEdit();
    ~RichEdit();
    RichEdit(const RichEdit &) = delete;
    RichEdit &operator=(const RichEdit &) = delete;

    // Rich text. Bytes that are not RTF are taken as plain text. The
    // selection goes to the start.
    void setTextRTF(const QByteArray &rtf);
    QByteArray textRTF() const;

    // Plain text: paragraphs joined with CR LF. Setting it replaces the whole
    // content by text in the default font; CR LF, CR and LF end paragraphs.
    void setText(const QString &text);
    QString text() const;
    int textLength() const;

    // The font of text set as plain text, and of RTF text that names none.
    void setDefaultFont(const QString &name, double pointSize);
    QString defaultFontName() const;
    double defaultFontSize() const;

    // Selection. Setting the start, as in the control, empties the selection;
    // both are clamped to the text.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;

    std::optional<QString> selFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> selFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<bool> selBold() const;
    void setSelBold(bool on);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool on);
    // The automatic colour answers as black.
    std::optional<Color> selColor() const;
    void setSelColor(Color color);

    // The paragraphs that the selection touches (a selection that ends right
    // after a paragraph end does not touch the next paragraph).
    std::optional<Alignment> selAlignment() const;
    void setSelAlignment(Alignment alignment);
    std::optional<bool> selBullet() const;
    void setSelBullet(bool on);

    // A locked box refuses the user's typing; the calls above still work.
    void setLocked(bool locked);
    bool locked() const;

    void setBackColor(Color color);
    Color backColor() const;

    // The text drawn without antialiasing, laid out at `dpi` with every font
    // size multiplied by `scale`: lines as the text breaks them (no
    // wrapping), each aligned within the widest, in the text's colours on
    // the back colour. Bullets and indents are not drawn.
    QSize drawnSize(int dpi, double scale) const;
    void draw(QPainter &painter, QPoint topLeft, int dpi, double scale) const;

    // The document itself, for an editor widget that shows it, and the
    // mapping between its positions and those of the plain text.
    QTextDocument &document();
    const QTextDocument &document() const;
    int toDocumentPosition(int textPosition) const;
    int toTextPosition(int documentPosition) const;

private:
    struct Range {
        int begin;
        int end;
    };
    Range documentSelection() const;
    QTextCharFormat caretFormat(int documentPosition) const;
    template <typename T, typename F> std::optional<T> uniformCharValue(F value) const;
    void mergeSelectionFormat(const QTextCharFormat &change);
    std::vector<QTextBlock> selectedBlocks() const;
    const std::vector<int> &breaks() const;
    int documentPositionOf(int textPosition, bool roundUp) const;
    std::unique_ptr<QTextDocument> renderCopy(int dpi, double scale, QImage &device) const;

    std::unique_ptr<QTextDocument> doc_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool locked_ = false;
    Color backColor_ = White;

    // The format that setters gave an empty selection, while it stays put
    // and the text stays unchanged.
    std::optional<QTextCharFormat> caretChange_;
    int caretChangeRevision_ = -1;

    // Document positions of the paragraph ends and line breaks.
    mutable std::vector<int> breaks_;
    mutable int breaksRevision_ = -1;
};

} // namespace vlm
