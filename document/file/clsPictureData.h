#pragma once
// The picture record of document files: a picture stored as its file (a
// 24-bit BMP), compressed with zlib, with the two sizes in front:
//
//   "<#PIC#>" CR LF
//   "<#PICOS#>" uncompressed size "<##PICOS##>" CR LF
//   "<#PICCS#>" compressed size "<##PICCS##>" CR LF
//   "<#PICDT#>" the compressed bytes as they stand "<##PICDT##>" CR LF
//   "<##PIC##>"                        (no line break after the end tag)
//
// A record without a picture is "<#PIC#><##PIC##>".

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <cstdint>

class clsPictureData {
public:
    // A stored picture as its record held it, kept when it could not be
    // shown (larger than the picture budget allows, or not readable) so
    // that writing the record gives back the same bytes.
    struct StoredPicture {
        qint64 uncompressedSize = 0;
        QByteArray data; // the compressed bytes; empty: nothing kept
        bool isEmpty() const { return data.isEmpty(); }
    };

    // Counts, on this thread while it lives, the pictures that readObject
    // keeps without showing them, so that a reader can say so once.
    class UnshownCount {
    public:
        UnshownCount();
        ~UnshownCount();
        UnshownCount(const UnshownCount &) = delete;
        UnshownCount &operator=(const UnshownCount &) = delete;
        int count() const { return count_; }

    private:
        friend class clsPictureData;
        int count_ = 0;
        UnshownCount *previous_;
    };

    clsPictureData() { initializeObject(); }

    // The picture (a null image when there is none).
    QImage getOriginalPicture() const { return picture_; }
    void setOriginalPicture(const QImage &picture)
    {
        picture_ = picture;
        unshown_ = {};
    }

    static QByteArray getBeginSaveTag() { return QByteArrayLiteral("<#PIC#>"); }
    static QByteArray getEndSaveTag() { return QByteArrayLiteral("<##PIC##>"); }

    // The record, noting its two sizes. Without a picture, or when the
    // picture cannot be compressed, the record without a picture (sizes 0).
    QByteArray writeObject();

    // Without a picture, the stored picture kept by readObject; writeObject
    // writes it back unchanged. Setting a picture drops it.
    const StoredPicture &getUnshownPicture() const { return unshown_; }
    void setUnshownPicture(const StoredPicture &stored) { unshown_ = stored; }

    // Reads the text between the record's begin and end tags (or a whole
    // record: the first occurrence of each field counts, tags in exact
    // case). The picture is kept only when the data is exactly as long as
    // the compressed size says and unpacks to a picture file of the declared
    // size that the picture readers take (BMP, JPEG, GIF, icon, placeable
    // metafile); a declared size of 0 or below or above 1 GiB is refused.
    // Anything else leaves no picture; data of the right length with a
    // declared size above 0 is then kept as the stored picture, and counted
    // by the UnshownCount in force.
    void readObject(QByteArrayView buffer);

    // The pixels of every picture that readObject would unpack from the
    // records in the text, by what their picture files' headers state (a
    // header that does not tell counts nothing), without unpacking them:
    // so that pictures beyond a document's total are refused before any
    // is unpacked. A record that a damaged file holds where no picture is
    // read counts as well.
    static qint64 statedPixels(QByteArrayView text);

    // Both sizes 0, no picture.
    void initializeObject();

private:
    qint64 uncompressedSize_ = 0;
    qint64 compressedSize_ = 0;
    QImage picture_;
    StoredPicture unshown_;
};
