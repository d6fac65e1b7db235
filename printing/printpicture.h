#pragma once
// The smallest lossless form of a card picture for a printer's page (and so
// for a PDF file), and the pictures of a job that are handed to the printer
// once and drawn again.
//
//   black and white  every pixel black or white: a 1-bit picture (0 black,
//                    1 white, rows from the most significant bit, each row
//                    padded to whole 32-bit words), which the PDF holds as a
//                    1-bit grey image
//   few colours      at most 256 colours: an 8-bit indexed picture whose
//                    colour table holds them in the order first met, which
//                    the program's PDF file holds as an indexed image
//                    (pdfwriter.h) and a printer draws without loss
//   many colours     more: drawn at the printer's high-quality compression
//
// Colours are compared without their alpha byte.

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <list>

namespace vlm {

enum class PictureForm { BlackAndWhite, FewColours, ManyColours };

struct PrintPicture {
    PictureForm form = PictureForm::ManyColours;
    // The 1-bit picture for black and white, the indexed picture for few
    // colours, the picture itself (32 bits a pixel) for many.
    QImage image;
    // A black and white picture's fax coding (groupfour.h) when it was made
    // with it (for a PDF file, on the thread that drew the card); else empty.
    QByteArray faxCoded;
    // The hash of the picture's bytes and colour table that PrintPictures
    // knows it again by, once it has one (PrintPictures::prepared).
    uint64_t hash = 0;
};

// The most colours that a picture of few colours has.
constexpr int MostFewColours = 256;

// The form of the picture (32 bits a pixel; any other depth is converted
// first) and the picture to draw, whose pixels are its own (the card it was
// made from may be drawn over next). A null picture stays null; so does
// one for which no memory was left (noted: noteMemoryShort).
PrintPicture printPicture(const QImage &picture);

// The print pictures of a job's cards by their pixels: a card whose pixels
// equal those of one of the last few cards drawn gives the same picture
// (the same QImage, so that the printer embeds it once and draws it again).
// A card that is the very picture drawn before, unchanged (the same
// QImage::cacheKey), costs a lookup; only another picture is scanned.
class PrintPictures {
public:
    // The pictures remembered.
    static constexpr std::size_t Kept = 8;

    // made: the picture's print picture made already by prepared (on the
    // thread that drew it), which it is then not scanned nor hashed for;
    // null or a null picture when none was made. NoResources when no
    // memory is left to make it.
    const PrintPicture &pictureOf(const QImage &picture, const PrintPicture *made = nullptr);
    // The print picture that pictureOf takes made ahead: printPicture, and
    // the hash it is known again by. A null picture as printPicture leaves it.
    static PrintPicture prepared(const QImage &picture);

private:
    struct Entry {
        qint64 sourceKey; // the cacheKey of the card it was last made from
        PrintPicture picture;
    };
    std::list<Entry> entries_; // the most recently drawn first
};

} // namespace vlm
