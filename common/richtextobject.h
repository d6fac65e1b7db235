#pragma once
// What the font editor reads and changes of a text object: its rich text,
// its plain text and its angle. The text object of the document model
// implements it.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vlm {

class RichTextObject {
public:
    virtual void setTextRTF(const QByteArray &rtf) = 0;
    virtual QByteArray getTextRTF() const = 0;
    virtual void setTextStr(const QString &text) = 0;
    virtual QString getTextStr() const = 0;
    // Degrees; positive turns the text anti-clockwise.
    virtual void setAngle(int16_t angle) = 0;
    virtual int16_t getAngle() const = 0;

protected:
    ~RichTextObject() = default;
};

} // namespace vlm
