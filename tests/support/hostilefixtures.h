#pragma once
// Hostile files, made small and on the spot: each once crashed, hung or
// misled the program. One function a fixture, named by what it holds; the
// outcome the program must give stands beside it. The tests of each fault
// and the check that opens every fixture through the program's own reader
// take them from here.
//
// The program's object classes must be registered (registerProgramObjects)
// before a document fixture is made.

#include "tests/support/hostilepictures.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>

namespace vlm::test {

// ---- pictures

// A bitmap file of 4 x 4 pixels of 32 bits with colour masks (BITFIELDS).
QByteArray bitfieldsBitmap(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

// An icon whose directory says 256 x 256 around a PNG of side x side
// pixels (of one bit, so that the file stays small).
QByteArray iconUnderstatingItsPng(int side);

// ---- documents that open

// An image whose picture record holds the picture file given, as another
// writer may have stored it: opens, and shows the picture or, when it
// cannot be read whole, keeps its bytes without showing them.
QByteArray documentWithPictureFile(const QByteArray &file);

// An image whose picture is a bitfields bitmap with masks spanning bit 0 and
// bit 31 (0x80000001, 0xFFFF0001): opens and draws it.
QByteArray documentWithBitfieldsPictureOfSpanningMasks();

// An image at x = -2147483648: opens; nothing of the image is drawn.
QByteArray documentWithImageAtTheLeftmostX();

// A Code 39 barcode whose code is lower case with two characters outside
// its table: opens; the barcode draws the capitals and says once which
// characters it left out.
QByteArray documentWithCode39OutsideItsCharacters();

// ---- damaged documents: they open with what could be read, reported damaged

// Cut inside the paint layer's picture: the top layer only; the LAYERS
// block is cut short.
QByteArray documentCutInsideItsPaintLayer();

// Cut right after its last block: every layer; the closing tags of the list
// of blocks and of the file are missing.
QByteArray documentCutAfterItsLastBlock();

// ---- files that are no document: not opened

QByteArray plainTextFile();
QByteArray randomBytesFile();

// ---- documents that open, within 10 s and 2 GB

// One object layer of that many rectangles, stored without names as every
// file stores them.
QByteArray documentWithUnnamedObjects(int count);
// That many unnamed layers of one small rectangle each.
QByteArray documentWithUnnamedLayers(int count);
// A gradient and an image on boxes of 30000 x 30000 dots on a business
// card: both take their failure path.
QByteArray documentWithHugeBoxes();
// Four images whose pictures are 1-bit bitmaps of 16384 x 16384: refused.
QByteArray documentWithHugeOneBitBitmaps();
// Eight images whose picture records hold zlib streams of a little more
// than 256 MiB of zeros, beyond any picture file a card's budget takes:
// refused before they are inflated.
QByteArray documentWithInflatingZeroStreams();
// An image whose picture is a placeable metafile of 16384 x 16384 pixels:
// refused.
QByteArray documentWithHugeMetafile();
// A business card of one image whose picture is a 1-bit bitmap of that
// many pixels a side: 8200 is beyond the card's single-picture limit (the
// image opens blank, says so once and keeps the picture's bytes), 5000
// within it.
QByteArray documentWithSquareOneBitPicture(int side);
// A business card of one paint layer whose picture is a 1-bit bitmap of
// 8200 x 8200, beyond the card's single-picture limit: the layer opens
// blank, says so once and keeps the picture's bytes.
QByteArray documentWithOversizedPainting();
// A business card of that size in dots at that resolution whose paint
// layers hold paintings of it that are 1-bit bitmaps (black): each is
// shown. Nine of a 600-dpi Letter page are more than the eight pages its
// reader held before each paint layer counted.
QByteArray documentWithOneBitPaintings(int width, int height, int dpi, int count);
// Three lines of "WWW" at 1638 points, and one character at the largest
// size a file can state: "!Text is too big!".
QByteArray documentWithHugeText();
// A text of that many bullet paragraphs: opens.
QByteArray documentWithBulletedText(int count);
// A text of that many fonts, each used once, forty a line: opens; beyond
// 256 fonts the text shows "!Text is too big!".
QByteArray documentWithTextOfManyFonts(int count);
// An image whose picture is a metafile of that many ellipses over the whole
// picture: beyond the metafile's work limit, the image opens blank.
QByteArray documentWithMetafileOfEllipses(int count);

// A business card of one merge picture of the column Photo of the table
// Pictures in the database file, which the document names as its data
// source; and that database: three records whose pictures are 1-bit
// bitmaps of 16384 x 16384 (32 MB each). Printed merged, each record's
// picture is refused (none is drawn) and the run names the record.
QByteArray documentMergingPictures(const QString &databasePath);
void writeDatabaseOfHugePictures(const QString &path);
// The same table of three records whose pictures are PNG files of 32 KB
// that unpack to 5790 x 5790: refused before they are unpacked.
void writeDatabaseOfPictureBombs(const QString &path);
// The same table of three records, each the picture file given.
void writeDatabaseOfPictureFiles(const QString &path, const QByteArray &file);
// The same table, a record for each value: bytes are stored as a binary
// value, a text as a text (as another program may write a file's name).
void writeDatabaseOfPictures(const QString &path, const QVariantList &photos);

// A business card of one merge field of the column Name of the table People
// in the database file, which the document names as its data source, with
// the print range and search condition stored as the print options and the
// Records tab leave them; and that database: ten records P0 to P9 (Age 0 to
// 9). Printed with one copy a record, the stored query and range print.
QByteArray documentMergingPeople(const QString &databasePath, int firstRecord, int lastRecord,
                                 const QString &condition = {});
void writeDatabaseOfTenPeople(const QString &path);
// The same merge of all ten, stored at a resolution that no dialog takes
// (below 72 or above 999 dpi): read at the nearest one they do, it prints
// the ten within a second.
QByteArray documentMergingPeopleAtResolution(const QString &databasePath, int dpi);
// The same ten people in the write-ahead log beside the file, which a
// program that ended left unmerged (the file itself holds an empty table):
// printed merged, the ten print, and the file and its log stay as they were.
void writeDatabaseOfTenPeopleInALeftLog(const QString &path);
// Ten people whose table has a page overwritten: "database disk image is
// malformed". The print says so and prints nothing.
void writeDatabaseOfDamagedPeople(const QString &path);
// Three people whose names are 100 MB of text each: each card shows
// "!Text is too big!" without laying the text out.
void writeDatabaseOfPeopleWithHugeNames(const QString &path);

// ---- sheets

// A business card laid out in that many rows and columns of cells, of which
// 5 rows and 2 columns lie on a letter or A4 page (margins 0.5 inch, gaps
// 0.5 inch between columns and 0.25 between rows): it opens and prints the
// cells on the paper only, and says that the rest are not printed.
QByteArray documentOfCells(int rows, int columns);
// A business card whose left and top margins are 1e300 inches: refused, its
// sheet cannot be drawn.
QByteArray documentWithFarMargins();

// ---- documents refused with the out-of-memory message

// 2000 images of 1000 x 1000 pixels: beyond the document's picture total.
QByteArray documentWithManyLargeImages();
// 24 images whose pictures are icons that say 256 x 256 around PNGs of
// 5700 x 5700: beyond the total by the size of their PNGs.
QByteArray documentWithUnderstatingIcons();
// 3500 paint layers of a business card, each a 1-bit painting of the card:
// past the ceiling of any document's total, 2^31 pixels, though each paint
// layer adds a page to it; refused before any is unpacked.
QByteArray documentWithPaintingsPastTheCeiling();

// ---- search conditions

// A condition of the stored query: a name like a pattern of 300,000
// unclosed [, which no name of writeDatabaseOfTenPeople is.
QString conditionWithALongLikePattern();

} // namespace vlm::test
