/*
 * Writes a PDF object by object as drawing happens. open writes the header. beginPage and endPage
 * collect one page's content stream and write it out with its page object. drawPicture turns each
 * picture into an image object, or reuses one already written. close writes the catalog, the page
 * tree, an optional info object, the cross-reference table and the trailer, then commits the file.
 * Every byte passes through write, which counts the offsets for the cross-references and drops all
 * writes after the first failure.
 */
#include "printing/pdfwriter.h"

#include "platform/zlibcodec.h"
#include "printing/groupfour.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vlm {
namespace {

// Objects 1 and 2 are reserved: open sizes offsets_ to three slots, so newObject hands out numbers
// from 3 upward, and close fills 1 and 2 last because they must list every page.
constexpr int CatalogObject = 1;
constexpr int PagesObject = 2;
// The JPEG quality of a many-colour picture.
constexpr int JpegQuality = 94;
// A number as PDF writes it: at most nine decimals, no trailing zeros.
QByteArray number(double value)
{
    // A value that is not finite is written as 0, so the content stream stays readable.
    if (!std::isfinite(value))
        value = 0;
    // Examples: 0.5 prints as 0.500000000 and trims to 0.5; 2.0 trims to 2; -0.0000000001 prints
    // as -0.000000000, trims to -0 and becomes 0.
    QByteArray text = QByteArray::number(value, 'f', 9);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray colour(Color c)
{
    // Each channel becomes a fraction of 255, as the RG operator takes it: 255 becomes 1.
    return number(redOf(c) / 255.0) + ' ' + number(greenOf(c) / 255.0) + ' ' + number(blueOf(c) / 255.0);
}

// The fewest bits a pixel of PDF's choices (1, 2, 4, 8) that hold the indices.
int bitsForColours(qsizetype colours)
{
    // Examples: 3 colours do not fit in 1 bit, which holds 2, so bits doubles to 2, which holds 4.
    // For 17 colours bits goes 1, 2, 4, 8. A single colour stays at 1 bit.
    int bits = 1;
    while ((qsizetype(1) << bits) < colours)
        bits *= 2;
    return bits;
}

// The indices packed at that many bits a pixel, the first pixel in the most
// significant bits, each row ending on a whole byte.
QByteArray packedIndices(const QImage &indexed, int bits)
{
    // Rows round up to whole bytes: 10 pixels at 2 bits is 20 bits, so 3 bytes.
    const qsizetype rowBytes = (qsizetype(indexed.width()) * bits + 7) / 8;
    QByteArray rows(rowBytes * indexed.height(), '\0');
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *in = indexed.constScanLine(y);
        auto *out = reinterpret_cast<uchar *>(rows.data() + y * rowBytes);
        // At 8 bits each index is already one byte, so the source row is copied as it stands.
        if (bits == 8) {
            std::memcpy(out, in, size_t(rowBytes));
            continue;
        }
        const int perByte = 8 / bits;
        // Example at 2 bits, four pixels a byte: pixel 0 shifts left by 6, pixel 3 by 0, and pixel
        // 4 starts the next byte. ORing works because the rows begin zeroed.
        for (int x = 0; x < indexed.width(); ++x)
            out[x / perByte] |= uchar(in[x] << (8 - bits * (x % perByte + 1)));
    }
    return rows;
}

QByteArray hexColours(const QList<QRgb> &colours)
{
    QByteArray table;
    table.reserve(colours.size() * 3);
    for (const QRgb c : colours) {
        table.append(char(qRed(c)));
        table.append(char(qGreen(c)));
        table.append(char(qBlue(c)));
    }
    // The colour table goes into the file as a hex string, three bytes a colour, in index order.
    return '<' + table.toHex() + '>';
}

// A text string of any characters: UTF-16 with its byte-order mark, in hex.
QByteArray textString(const QString &text)
{
    // A character outside the basic plane arrives as two surrogate QChars, written in order, which
    // is still UTF-16.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

QByteArray jpegOf(const QImage &picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    // Huffman tables of the picture's own: fewer bytes, the same pixels.
    writer.setOptimizedWrite(true);
    // An empty result makes imageObject fall back to raw colours packed with zlib.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        return {};
    return buffer.data();
}

} // namespace

bool PdfWriter::open(const QString &path)
{
    // Each open makes a new file writer; when that fails, its reason is kept for errorString and
    // no writer stays open.
    file_ = std::make_unique<WholeFileWriter>(path);
    failure_ = file_->failure();
    if (!failure_.isEmpty()) {
        file_.reset();
        return false;
    }
    whole_ = true;
    written_ = 0;
    offsets_.assign(PagesObject + 1, 0);
    pages_.clear();
    images_.clear();
    references_.clear();
    pageOpen_ = false;
    // A comment of bytes above 127 marks the file as binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return whole_;
}

int PdfWriter::newObject()
{
    offsets_.push_back(0);
    return int(offsets_.size() - 1);
}

void PdfWriter::beginObject(int object)
{
    // The offset is noted before the object's header, because the cross-reference table points at
    // the byte where "n 0 obj" begins.
    offsets_[size_t(object)] = written_;
    write(QByteArray::number(object) + " 0 obj\n");
}

void PdfWriter::write(const QByteArray &bytes)
{
    // After the first failure later writes are dropped, and whole_ stays false until the next
    // open.
    if (!whole_ || !file_)
        return;
    if (!file_->write(bytes)) {
        whole_ = false;
        failure_ = file_->failure();
    }
    written_ += bytes.size();
}

void PdfWriter::writeStream(int object, const QByteArray &dictionary, const QByteArray &data)
{
    beginObject(object);
    // /Length is the size of the data as given, which is already compressed when a filter is
    // named.
    write("<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

void PdfWriter::beginPage(const QSizeF &points)
{
    endPage();
    pageOpen_ = true;
    pageSize_ = points;
    // Device pixels from the top-left corner, the y axis downwards.
    content_ = number(72.0 / DeviceDpi) + " 0 0 " + number(-72.0 / DeviceDpi) + " 0 "
               + number(points.height()) + " cm\n";
    pageImages_.clear();
}

void PdfWriter::endPage()
{
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    // The content object is numbered before the page object so that the page can refer to it; both
    // are written at once, so the content does not stay in memory.
    const int contents = newObject();
    // When zlib fails, the content is written unfiltered.
    const std::optional<QByteArray> packed = compressBytes(content_);
    if (packed)
        writeStream(contents, "/Filter /FlateDecode", *packed);
    else
        writeStream(contents, {}, content_);
    QByteArray images;
    // Each image gets the resource name /Im plus its object number, the same name drawPicture
    // writes in the content.
    for (const int image : pageImages_)
        images += " /Im" + QByteArray::number(image) + ' ' + QByteArray::number(image) + " 0 R";
    const int page = newObject();
    beginObject(page);
    write("<< /Type /Page /Parent " + QByteArray::number(PagesObject) + " 0 R /MediaBox [0 0 "
          + number(pageSize_.width()) + ' ' + number(pageSize_.height()) + "] /Resources << /XObject <<"
          + images + " >> >> /Contents " + QByteArray::number(contents) + " 0 R >>\nendobj\n");
    // Only the page's object number is kept, for the page tree at close.
    pages_.append(page);
}

const PdfWriter::Written &PdfWriter::writtenOf(const PrintPicture &picture)
{
    // Reuse is keyed on the QImage's cacheKey, so only the same image, or a copy sharing its data,
    // matches; equal pixels alone do not.
    const qint64 key = picture.image.cacheKey();
    for (auto known = images_.begin(); known != images_.end(); ++known) {
        if (known->key == key) {
            // A hit moves to the front, which keeps the list in most-recent-first order, so the
            // oldest entry falls off first.
            std::rotate(images_.begin(), known, known + 1);
            return images_.front();
        }
    }
    std::optional<Written> written;
    // Only many-colour pictures try patching; the other forms are always embedded whole.
    if (picture.form == PictureForm::ManyColours)
        written = patchedFromReference(picture.image);
    if (!written) {
        written = Written{key, imageObject(picture), 0, {}};
        if (picture.form == PictureForm::ManyColours) {
            // A picture becomes a reference only when it was written whole, so patches are never
            // laid over another patched picture.
            if (references_.size() == ReferencesKept)
                references_.pop_back();
            references_.insert(references_.begin(), {picture.image, written->object});
        }
    }
    // When the list is full the oldest entry drops, and drawing that picture again writes a new
    // image object.
    if (images_.size() == ImagesKept)
        images_.pop_back();
    images_.insert(images_.begin(), std::move(*written));
    return images_.front();
}

std::optional<PdfWriter::Written> PdfWriter::patchedFromReference(const QImage &picture)
{
    // Patches that code more than a quarter of the picture: written whole.
    const qint64 most = qint64(picture.width()) * picture.height() / 4;
    const Reference *nearest = nullptr;
    std::vector<PicturePatch> patches;
    qint64 fewest = most;
    for (const Reference &reference : references_) {
        const std::optional<std::vector<PicturePatch>> found = patchesFrom(reference.pixels, picture, fewest);
        if (!found)
            continue;
        qint64 coded = 0;
        // The cost is the total pixel area of the patch images.
        for (const PicturePatch &patch : *found)
            coded += qint64(patch.coded.width()) * patch.coded.height();
        nearest = &reference;
        patches = *found;
        fewest = coded;
    }
    if (!nearest)
        return std::nullopt;
    Written written{picture.cacheKey(), nearest->object, 0, {}};
    // An empty patch list draws the picture as the reference image alone.
    if (!patches.empty()) {
        // The patches go into one many-colour picture written as an image of its own; shown keeps
        // the part of the picture that each patch covers, in the picture's pixels.
        written.patches =
            imageObject(PrintPicture{PictureForm::ManyColours, patchPicture(picture, patches), {}});
        for (const PicturePatch &patch : patches)
            written.shown.push_back(patch.shown);
    }
    return written;
}

int PdfWriter::imageObject(const PrintPicture &picture)
{
    const QImage &image = picture.image;
    QByteArray dictionary = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width())
                            + " /Height " + QByteArray::number(image.height());
    QByteArray data;
    bool flate = true;
    if (picture.form == PictureForm::BlackAndWhite) {
        // K -1 selects the pure two-dimensional coding that groupFourOf makes, and Columns and
        // Rows give the decoder the picture's size.
        dictionary += " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << "
                      "/K -1 /Columns "
                      + QByteArray::number(image.width()) + " /Rows " + QByteArray::number(image.height())
                      + " >>";
        // The coding made when the picture was prepared is used when it is present; otherwise the
        // picture is coded here.
        data = picture.faxCoded.isEmpty() ? groupFourOf(image) : picture.faxCoded;
        // Fax data is already compressed, so zlib is not applied on top.
        flate = false;
    } else if (picture.form == PictureForm::FewColours) {
        const QList<QRgb> colours = image.colorTable();
        const int bits = bitsForColours(colours.size());
        // The highest index is the colour count minus one: a table of 3 colours is written with 2.
        dictionary += " /ColorSpace [/Indexed /DeviceRGB " + QByteArray::number(colours.size() - 1) + ' '
                      + hexColours(colours) + "] /BitsPerComponent " + QByteArray::number(bits);
        data = packedIndices(image, bits);
    } else {
        dictionary += " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        data = jpegOf(image);
        // JPEG data is already compressed; only the raw fallback is packed with zlib.
        flate = data.isEmpty();
        if (flate) {
            // Without a JPEG writer: the colours as they stand.
            const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
            for (int y = 0; y < rgb.height(); ++y)
                data.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        } else {
            dictionary += " /Filter /DCTDecode";
        }
    }
    if (flate) {
        // When zlib fails, the data stays unfiltered and the dictionary names no filter.
        if (const std::optional<QByteArray> packed = compressBytes(data)) {
            data = *packed;
            dictionary += " /Filter /FlateDecode";
        }
    }
    const int object = newObject();
    writeStream(object, dictionary, data);
    return object;
}

void PdfWriter::useOnPage(int image)
{
    // Each image is listed once per page, however often that page draws it.
    if (!pageImages_.contains(image))
        pageImages_.append(image);
}

void PdfWriter::drawPicture(const PrintPicture &picture, const QRectF &area)
{
    if (!pageOpen_ || picture.image.isNull())
        return;
    const Written &written = writtenOf(picture);
    // The image's pixels onto the area, then its unit square onto its
    // pixels, its first row at the top; its patches the same way, clipped
    // to the parts shown.
    const QImage &pixels = picture.image;
    // Example: a 300-pixel-wide picture drawn over 2400 device pixels scales by 8. onPixels then
    // maps the unit square onto the picture's pixels, flipped so that its first row lands at the
    // top of the area, since the page's y already runs downwards.
    const QByteArray onArea = "q " + number(area.width() / pixels.width()) + " 0 0 "
                              + number(area.height() / pixels.height()) + ' ' + number(area.left()) + ' '
                              + number(area.top()) + " cm ";
    const QByteArray onPixels = QByteArray::number(pixels.width()) + " 0 0 "
                                + QByteArray::number(-pixels.height()) + " 0 "
                                + QByteArray::number(pixels.height()) + " cm /Im";
    useOnPage(written.object);
    // The whole image is drawn first, so a patched picture shows the reference everywhere before
    // the patches cover their parts.
    content_ += onArea + onPixels + QByteArray::number(written.object) + " Do Q\n";
    if (!written.patches)
        return;
    useOnPage(written.patches);
    // The patch pass repeats the area transform and adds one rectangle for each shown part, in
    // picture pixels. It clips to their union (W n), then draws the patch image with the same
    // pixel mapping, so each patch lands on its own part.
    content_ += onArea;
    for (const QRect &shown : written.shown)
        content_ += QByteArray::number(shown.left()) + ' ' + QByteArray::number(shown.top()) + ' '
                    + QByteArray::number(shown.width()) + ' ' + QByteArray::number(shown.height()) + " re ";
    content_ += "W n " + onPixels + QByteArray::number(written.patches) + " Do Q\n";
}

void PdfWriter::drawLine(const QPointF &from, const QPointF &to, Color color, bool dotted)
{
    if (!pageOpen_)
        return;
    // Dots of one device pixel and gaps of two, as the printer draws them.
    content_ += colour(color) + " RG 0 w " + (dotted ? "[1 2] 0 d " : "[] 0 d ") + number(from.x()) + ' '
                + number(from.y()) + " m " + number(to.x()) + ' ' + number(to.y()) + " l S\n";
}

bool PdfWriter::close()
{
    // Closing a writer that was never opened, or is already closed, fails without writing
    // anything.
    if (!isOpen())
        return false;
    endPage();
    // The catalog and the page tree are written last although they are numbered 1 and 2; their
    // offsets fill the slots reserved at open.
    beginObject(CatalogObject);
    write("<< /Type /Catalog /Pages " + QByteArray::number(PagesObject) + " 0 R >>\nendobj\n");
    QByteArray kids;
    for (const int page : pages_)
        kids += QByteArray::number(page) + " 0 R ";
    beginObject(PagesObject);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages_.size())
          + " >>\nendobj\n");
    QByteArray info;
    if (!title_.isEmpty()) {
        const int infoObject = newObject();
        beginObject(infoObject);
        write("<< /Title " + textString(title_) + " >>\nendobj\n");
        info = " /Info " + QByteArray::number(infoObject) + " 0 R";
    }
    // startxref must give the byte where the cross-reference table begins.
    const qint64 crossReferences = written_;
    // Entry 0 heads the free list. Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit
    // generation, the type letter, and a space before the newline.
    write("xref\n0 " + QByteArray::number(qsizetype(offsets_.size())) + "\n0000000000 65535 f \n");
    for (size_t object = 1; object < offsets_.size(); ++object)
        write(QByteArray::number(offsets_[object]).rightJustified(10, '0') + " 00000 n \n");
    write("trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size())) + " /Root "
          + QByteArray::number(CatalogObject) + " 0 R" + info + " >>\nstartxref\n"
          + QByteArray::number(crossReferences) + "\n%%EOF\n");
    // A failure to commit replaces any earlier reason. The file writer is dropped either way, so
    // isOpen is false after close.
    if (const std::optional<QString> failure = file_->commit()) {
        whole_ = false;
        failure_ = *failure;
    }
    file_.reset();
    return whole_;
}

void PdfWriter::discard()
{
    // Only close commits, so the file writer is dropped uncommitted here, and the open page's
    // content is never written.
    file_.reset();
    pageOpen_ = false;
}

} // namespace vlm
