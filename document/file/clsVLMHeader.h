#pragma once
// The header of a document file:
//
//   "<HEAD>" CR LF
//   "<PRODUCT>" product "</PRODUCT>" CR LF
//   "<VERSION>" version "</VERSION>" CR LF
//   "<EDITION>" edition "</EDITION>" CR LF
//   "<BPP>" bits per pixel of the screen "</BPP>" CR LF
//   "<OS>" operating-system family "</OS>" CR LF
//   "</HEAD>" CR LF
//
// A new header holds this program's values and the current screen's depth.
// Reading finds each field with exact case; only the bits per pixel are
// used afterwards, to refuse a file made for another colour depth.

#include <QByteArray>
#include <QString>

#include <cstdint>

class clsVLMHeader {
public:
    clsVLMHeader() { initializeObject(); }

    // Copies every field.
    void assignObject(const clsVLMHeader &vlmHeader);
    // This program's product, version and edition, the screen's bits per
    // pixel and the operating-system family.
    void initializeObject();
    // Reads every field from a header text: the texts as found ("" when a
    // field is missing), the bits per pixel as a whole number 0-255 (a
    // missing or other value keeps the one held).
    void readObject(QByteArrayView buffer);
    QByteArray writeObject() const;

    static QByteArray getBeginSaveTag() { return QByteArrayLiteral("<HEAD>"); }
    static QByteArray getEndSaveTag() { return QByteArrayLiteral("</HEAD>"); }

    const QString &getProduct() const { return product_; }
    void setProduct(const QString &product) { product_ = product; }
    const QString &getVersion() const { return version_; }
    void setVersion(const QString &version) { version_ = version; }
    const QString &getEdition() const { return edition_; }
    void setEdition(const QString &edition) { edition_ = edition; }
    int32_t getBitsPerPixel() const { return bitsPerPixel_; }
    // The OS field.
    const QString &getWindowsPlatform() const { return windowsPlatform_; }

    // Whether a file of this header can be shown on the current screen:
    // the depths must be equal, 32 counting as 24 on both sides.
    bool matchesDisplayDepth() const;

    // The values a new header holds.
    static QString productName();
    static QString versionText();
    static QString editionText();

private:
    QString product_;
    QString version_;
    QString edition_;
    int32_t bitsPerPixel_ = 0;
    QString windowsPlatform_;
};
