#pragma once
// What the font editor reads and changes of a text object: its rich text,
// its plain text and its angle. The text object of the document model is
// one; the editor keeps one of its own until it is handed another.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vlm {

class RichTextObject {
public:
    void setTextRTF(const QByteArray &rtf) { rtf_ = rtf; }
    QByteArray getTextRTF() const { return rtf_; }
    void setTextStr(const QString &text) { text_ = text; }
    QString getTextStr() const { return text_; }
    // Degrees; positive turns the text anti-clockwise.
    void setAngle(int16_t angle) { angle_ = angle; }
    int16_t getAngle() const { return angle_; }

protected:
    QByteArray rtf_;
    QString text_;
    int16_t angle_ = 0;
};

} // namespace vlm
