#pragma once
// A PDF file written as it is drawn: pages of pictures and lines. Each
// picture (printpicture.h) becomes an image in its own form: black and white
// a 1-bit grey image in two-dimensional fax coding (groupfour.h), few
// colours an indexed image of as few bits a pixel as its colours need (1, 2,
// 4 or 8) compressed with zlib, both without loss, and many colours a JPEG
// at high quality. A picture drawn again (the same QImage) while it is one
// of the last few embedded is embedded once, and a many-colour picture that
// differs from one of the last few written whole in a small part (the name
// or number of a card) is that one drawn again with patches over the part
// (picturepatches.h), the same pixels on the page. Every object goes to the file
// when it is made, so that a long run keeps its memory flat; closing writes
// the page tree, the cross-reference table, the document's title (when it
// has one) and the trailer. It writes no dates: the same job makes the same
// file.
//
// Positions are device pixels of 1/DeviceDpi inch from the page's top-left
// corner, as on a printer at high resolution; page sizes are PDF points
// (1/72 inch).

#include "platform/color.h"
#include "platform/filecontents.h"
#include "printing/picturepatches.h"
#include "printing/printpicture.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vlm {

class PdfWriter {
public:
    static constexpr int DeviceDpi = 1200;

    PdfWriter() = default;
    // A file still open is dropped, as by discard(): only close() commits.
    ~PdfWriter() = default;
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    // The title that PDF readers show; kept for the next files too.
    void setTitle(const QString &title) { title_ = title; }
    // Begins the file; false when it cannot be written (its folder missing
    // or refusing, a folder or no regular file at the path). The file is
    // written beside the path and takes its place whole when it is closed.
    bool open(const QString &path);
    // Ends the page being drawn, if any, and begins one of that size.
    void beginPage(const QSizeF &points);
    // The picture stretched over the area, each pixel a solid block.
    void drawPicture(const PrintPicture &picture, const QRectF &area);
    // A line of the thinnest width the device draws; dotted or solid.
    void drawLine(const QPointF &from, const QPointF &to, Color color, bool dotted);
    // Ends the last page and the file, which then takes the place of the
    // path; false when any write failed, and the path keeps what it held.
    bool close();
    // Drops the file being written: the path keeps what it held.
    void discard();

    bool isOpen() const { return file_ != nullptr; }
    // No write has failed.
    bool isWhole() const { return whole_; }
    // Why the file could not be made or written, as the system says it.
    const QString &errorString() const { return failure_; }

private:
    int newObject();
    // Begins the object's bytes, its place noted for the cross-references.
    void beginObject(int object);
    void write(const QByteArray &bytes);
    void writeStream(int object, const QByteArray &dictionary, const QByteArray &data);
    void endPage();
    // How a picture is drawn: an image, and over it, when it is patched, the
    // image of its patches clipped to the parts shown (in its pixels).
    struct Written {
        qint64 key; // the cacheKey of the QImage it was made of
        int object;
        int patches = 0; // the patches' image; 0 for none
        std::vector<QRect> shown;
    };
    const Written &writtenOf(const PrintPicture &picture);
    // The many-colour picture as one written whole before and its patches,
    // written; nullopt when it is near enough to none.
    std::optional<Written> patchedFromReference(const QImage &picture);
    int imageObject(const PrintPicture &picture);
    void useOnPage(int image);

    QString title_;
    std::unique_ptr<WholeFileWriter> file_;
    QString failure_;
    bool whole_ = true;
    qint64 written_ = 0;
    std::vector<qint64> offsets_; // of each object, by number (0 unused)
    QList<int> pages_;
    // The page being drawn.
    bool pageOpen_ = false;
    QSizeF pageSize_;
    QByteArray content_;
    QList<int> pageImages_;
    // The last pictures written, the most recent first. A key is never given
    // to another picture, and a caller draws a picture again while it holds
    // it (printpicture.h keeps the last few), so that a few are enough.
    static constexpr std::size_t ImagesKept = 2 * PrintPictures::Kept;
    std::vector<Written> images_;
    // The last many-colour pictures written whole, the most recent first,
    // that others are patched from (each shares its pixels with the caller's
    // picture while the caller holds it).
    struct Reference {
        QImage pixels;
        int object;
    };
    static constexpr std::size_t ReferencesKept = 2;
    std::vector<Reference> references_;
};

} // namespace vlm
