/*
 * Implements an auto-number object: a text object (inner_) whose text holds the token, and serial
 * settings (serial_) that produce each number. recreatePicture with replaceToken swaps the token
 * for the generated number only while the picture is drawn; KeptText puts the text back
 * afterwards, so the stored design keeps the token. Reading and writing handle the text record
 * first and the serial record after it.
 */
#include "datamerge/clsAutoNumber.h"

#include "common/failures.h"
#include "document/drawing/modRichTextBox.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/clsDocument.h"
#include "platform/error.h"
#include "platform/picturebox.h"
#include "platform/richedit_rtf.h"

#include <typeinfo>

const QString clsAutoNumber::Token = QStringLiteral("#AUTONUMBER#");

namespace {

// Puts the text's rich and plain text back when it goes.
class KeptText {
public:
    // The copies are taken on construction and written back in the destructor, which also runs
    // when drawing throws.
    explicit KeptText(clsText &text)
        : text_(text)
        , rtf_(text.getTextRTF())
        , shown_(text.getTextStr())
    {
    }
    ~KeptText()
    {
        text_.setTextRTF(rtf_);
        text_.setTextStr(shown_);
    }
    KeptText(const KeptText &) = delete;
    KeptText &operator=(const KeptText &) = delete;

    const QByteArray &rtf() const { return rtf_; }

private:
    clsText &text_;
    QByteArray rtf_;
    QString shown_;
};

// The text as RTF: a text that is not RTF is plain text in the default font,
// as the text object shows it.
QByteArray asRtf(const QByteArray &text)
{
    // Plain text goes through a leased rich text box to get its RTF; when no box can be leased,
    // OutOfMemory is thrown.
    if (vlm::isRtf(text))
        return text;
    vlm::RichTextBoxLease box = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
    if (!box)
        throw vlm::Error(vlm::ErrorNumber::OutOfMemory);
    box->setTextRTF(text);
    return box->textRTF();
}

} // namespace

QString clsAutoNumber::getObjectIdentifier() const
{
    return QStringLiteral("autonumber");
}

void clsAutoNumber::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &number = static_cast<const clsAutoNumber &>(other);
    setSerialDataProperties(number.serial_);
    setTextProperties(number.inner_);
}

void clsAutoNumber::readObject(QByteArrayView buffer)
{
    vlm::skippingFailures([&] { inner_.readObject(buffer); });
    vlm::skippingFailures([&] { serial_.readObject(buffer); });
}

QByteArray clsAutoNumber::writeObject() const
{
    return vlm::skippingFailures([&]() -> QByteArray {
        const QByteArray text = inner_.writeObject();
        const QByteArray settings = serial_.writeObject();
        // An empty text or settings record gives an empty result rather than half a record.
        if (text.isEmpty() || settings.isEmpty())
            return {};
        return text + settings;
    });
}

bool clsAutoNumber::showPropertyEditor(clsDocument &documentData)
{
    if (!vlm::PropertyEditors::show(ObjectType::AutoNumber, *this, &documentData))
        return false;
    // After the editor is accepted, the picture is drawn again with the token itself shown.
    recreatePicture(documentData.getPageSettings(), false, 0, nullptr);
    return true;
}

void clsAutoNumber::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t, int32_t)
{
    vlm::reportingFailures(QString(), vlm::ErrorsAndMemory, [&] {
        const QString fontName = srcPic.font().family();
        const double fontSize = srcPic.font().pointSizeF();
        srcPic.setFontName(QStringLiteral("Small Fonts"));
        srcPic.setFontSize(6);
        srcPic.setCurrentPosition(0, 3);
        srcPic.print(Token);
        srcPic.setFontName(fontName);
        srcPic.setFontSize(fontSize);
    });
}

void clsAutoNumber::recreatePicture(clsPageSettings &pageSettings, bool replaceToken, int32_t sequenceNumber,
                                    vlm::Recordset *)
{
    if (!replaceToken) {
        inner_.recreatePicture(pageSettings, false, 0, nullptr);
        return;
    }
    // Without replaceToken the token stays as the shown text; with it, the number is put only into
    // the RTF for this one drawing.
    const KeptText kept(inner_);
    const QString number = serial_.generateAutoNumber(sequenceNumber);
    // The kept RTF is used, so each call starts again from the token and never from an earlier
    // number.
    inner_.setTextRTF(vlm::replaceRtfText(asRtf(kept.rtf()), Token, number));
    inner_.recreatePicture(pageSettings, false, 0, nullptr);
}

void clsAutoNumber::initializeObject()
{
    inner_.initializeObject();
    // The token goes in as both the rich and the plain text; its Latin-1 bytes are not RTF, so
    // asRtf converts them when the number is put in.
    inner_.setTextRTF(Token.toLatin1());
    inner_.setTextStr(Token);
    serial_.initializeObject();
}
