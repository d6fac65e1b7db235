/*
 * Writes a document holding every kind of layer, then gives the container reader copies of that
 * text damaged in many ways and checks what it makes of each copy. The helpers cut or rewrite
 * pieces of the good text: replaced and replacedFrom swap the first match of a piece, between
 * pulls out a tag's value, and withSize rewrites a block's SIZE attribute through the other two.
 * Outcome gathers the read result, the layer count, whether the page settings survived, whether
 * the paint layer kept its picture, and what imageOf finds for the top layer's image. The second
 * test checks the damage descriptions the reader gives, and ends with a sweep of cuts around every
 * frame tag.
 */
#include "tests/document/filefixture.h"

#include "common/modColor.h"
#include "document/objects/clsImage.h"

#include <QElapsedTimer>

#include <functional>
#include <vector>

using namespace filetest;

namespace {

// The file text with the first occurrence of a piece replaced.
QByteArray replaced(QByteArray text, const QByteArray &piece, const QByteArray &by)
{
    // A piece that is not found fails the test through EXPECT_GE, but the text comes back
    // unchanged, so the case still runs and its outcome is reported too.
    const qsizetype at = text.indexOf(piece);
    EXPECT_GE(at, 0) << piece.constData();
    return at < 0 ? text : text.replace(at, piece.size(), by);
}

// The text with the first occurrence of a piece from a position on replaced.
QByteArray replacedFrom(QByteArray text, qsizetype from, const QByteArray &piece, const QByteArray &by)
{
    // Searching from a position lets a case reach the paint layer's field rather than the first
    // field of that name in the file, which belongs to another record.
    const qsizetype at = text.indexOf(piece, from);
    EXPECT_GE(at, 0) << piece.constData();
    return at < 0 ? text : text.replace(at, piece.size(), by);
}

// The value between two tags from a start position.
QByteArray between(const QByteArray &text, const QByteArray &open, const QByteArray &close,
                   qsizetype from = 0)
{
    // begin points just past the open tag, and mid takes everything up to the first close tag
    // after it. For example, with "<BLOCK ID=LAYERS SIZE=" and ">" it returns the digits of the
    // LAYERS size.
    const qsizetype begin = text.indexOf(open, from) + open.size();
    return text.mid(begin, text.indexOf(close, begin) - begin);
}

// The block's SIZE attribute set anew.
QByteArray withSize(const QByteArray &text, const QByteArray &name, const QByteArray &size)
{
    // The old tag is matched whole, value included, so only this block's SIZE changes. For
    // example, PAGESET with "-60" turns "<BLOCK ID=PAGESET SIZE=n>" into "<BLOCK ID=PAGESET
    // SIZE=-60>".
    const QByteArray tag = "<BLOCK ID=" + name + " SIZE=";
    return replaced(text, tag + between(text, tag, ">") + ">", tag + size + ">");
}

// What became of the image object of the top layer.
enum class Image { Missing, Original, Rebuilt };

// What the container made of a file.
struct Outcome {
    // The value returned by clsVLMFile::readObject, compared with ReadSucceeded or ReadFailed.
    int32_t result;
    // Number of layers in the document the container holds after the read.
    int32_t layers;
    bool pageRead;     // the page settings of the file (crop marks 1) or the defaults
    bool paintPicture; // the paint layer below the top one kept its picture
    // Defaults to Original, so cases whose image survives list only four values.
    Image image = Image::Original;

    // The defaulted comparison checks every field, so EXPECT_EQ compares a whole outcome and
    // prints both through the operator below.
    bool operator==(const Outcome &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    // Indexed by the enum's order (Missing, Original, Rebuilt), so a new enumerator needs a name
    // added here as well.
    static const char *const images[] = {"missing", "original", "rebuilt"};
    return os << "{result " << o.result << ", layers " << o.layers << ", page read " << o.pageRead
              << ", paint picture " << o.paintPicture << ", image " << images[int(o.image)] << "}";
}

// The image object of the top layer: its original picture kept, or none
// and a picture of its own size rendered for it (key colour throughout).
Image imageOf(const clsCollLayers &layers)
{
    // The image is looked for as object 5 of layer 1. A missing layer, or one with fewer than five
    // objects, counts as Missing.
    const auto top = layers.getLayerItem(1);
    if (!top || top->getObjects()->getNumberOfObjects() < 5)
        return Image::Missing;
    const auto object = top->getObjects()->getObjectItem(5);
    const auto *image = dynamic_cast<const clsImage *>(object->getObjectData().get());
    if (!image)
        return Image::Missing;
    // An image that kept its original picture counts as Original before its rendered picture is
    // looked at.
    if (!image->getOriginalImage().isNull())
        return Image::Original;
    const QImage shown = object->getObjectPicture();
    // Without an original, the object counts as Rebuilt only if its picture is 160 x 120 and has
    // the transparent key colour at the centre pixel (80, 60). Any other picture gives Missing.
    if (shown.size() != QSize(160, 120)
        || shown.pixel(80, 60) != vlm::toQRgb(modColor::transparentKeyColor()))
        return Image::Missing;
    return Image::Rebuilt;
}

} // namespace

TEST_F(DocumentFileTest, DamagedFilesOpenWithWhatCanBeReadOrFail)
{
    auto document = documentWithEveryLayer();
    // Dotted crop marks differ from what a document starts with, so Outcome::pageRead shows
    // whether the PAGESET block was really read.
    document->getPageSettings().setCropMarks(CropMarks::Dotted);
    renderLayers(*document);
    const QByteArray good = write(document);
    ASSERT_FALSE(good.isEmpty());

    // The picture records of the image object and of the paint layer,
    // inside the LAYERS block.
    const qsizetype layersAt = good.indexOf("<BLOCK ID=LAYERS ");
    // The paint layer is found by its name "Layer 2", searched from the LAYERS block on. The
    // picture fields taken after this point then belong to it, not to the snapshot that comes
    // earlier in the file.
    const qsizetype paintAt = good.indexOf("<#LAYERNAME#>Layer 2<", layersAt);
    ASSERT_GT(paintAt, layersAt);
    // The first picture data after the start of LAYERS is the image object's, because the top
    // layer's record comes before the paint layer's.
    const QByteArray imageData = between(good, "<#PICDT#>", "<##PICDT##>", layersAt);
    const QByteArray pictureSize = between(good, "<#PICOS#>", "<##PICOS##>", paintAt);
    const QByteArray pictureData = between(good, "<#PICDT#>", "<##PICDT##>", paintAt);
    // The LAYERS size as written. Cases below halve it or lower it by one.
    const QByteArray layersSize = between(good, "<BLOCK ID=LAYERS SIZE=", ">");

    using Damage = std::function<QByteArray()>;
    struct Case {
        const char *what;
        Damage damage;
        Outcome expected;
    };
    // Every case except the last expects the read to succeed; damage shows only in the rest of the
    // outcome.
    const int32_t ok = clsVLMFile::ReadSucceeded;
    const std::vector<Case> cases = {
        {"the file as written", [&] { return good; }, {ok, 3, true, true}},
        {"an empty file is a new document",
         [] { return QByteArray(); },
         {ok, 1, false, false, Image::Missing}},
        {"text that is no document at all",
         [] { return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13); },
         {ok, 1, false, false, Image::Missing}},
        {"cut inside the header", [&] { return good.left(30); }, {ok, 1, false, false, Image::Missing}},
        {"cut inside the snapshot",
         [&] { return good.left(good.indexOf("<#PICDT#>") + 100); },
         {ok, 1, false, false, Image::Missing}},
        {"cut inside the layers: the complete top layer stays",
         [&] { return good.left(good.indexOf("<#PICDT#>", paintAt) + 5000); },
         {ok, 1, true, false}},
        {"cut after the last block",
         [&] { return good.left(good.indexOf("</BLOCKS>")); },
         {ok, 3, true, true}},
        {"a negative page settings size",
         [&] { return withSize(good, "PAGESET", "-60"); },
         {ok, 3, false, true}},
        {"a negative snapshot size", [&] { return withSize(good, "SNAPSHOT", "-1"); }, {ok, 3, true, true}},
        {"a negative layers size gives one new layer",
         [&] { return withSize(good, "LAYERS", "-99999"); },
         {ok, 1, true, false, Image::Missing}},
        {"a snapshot size past the end swallows every block",
         [&] { return withSize(good, "SNAPSHOT", "99999999"); },
         {ok, 1, false, false, Image::Missing}},
        {"a page settings size too small reads part of it",
         [&] { return withSize(good, "PAGESET", "40"); },
         {ok, 3, false, true}},
        {"a layers size too small keeps the top layer",
         [&] { return withSize(good, "LAYERS", QByteArray::number(layersSize.toInt() / 2)); },
         {ok, 1, true, false}},
        {"picture data a byte short",
         [&] { return replaced(good, pictureData, pictureData.chopped(1)); },
         {ok, 3, true, false}},
        {"an image's picture data a byte short: the image renders without it",
         [&] { return replaced(good, imageData, imageData.chopped(1)); },
         {ok, 3, true, true, Image::Rebuilt}},
        {"picture data a byte short, the block size to match",
         [&] {
             // Dropping one byte of picture data and lowering the LAYERS size by one keeps the
             // block's end where its size says. Only the paint picture is expected to be lost, and
             // all three layers stay.
             return withSize(replaced(good, pictureData, pictureData.chopped(1)), "LAYERS",
                             QByteArray::number(layersSize.toInt() - 1));
         },
         {ok, 3, true, false}},
        {"a huge picture size",
         [&] { return replacedFrom(good, paintAt, "<#PICOS#>" + pictureSize, "<#PICOS#>99999999999"); },
         {ok, 3, true, false}},
        {"a negative picture size",
         [&] { return replacedFrom(good, paintAt, "<#PICOS#>" + pictureSize, "<#PICOS#>-5"); },
         {ok, 3, true, false}},
        {"a picture size too small for its data",
         [&] { return replacedFrom(good, paintAt, "<#PICOS#>" + pictureSize, "<#PICOS#>100"); },
         {ok, 3, true, false}},
        {"no end of the header", [&] { return replaced(good, "</HEAD>", "</HEAX>"); }, {ok, 3, true, true}},
        {"no BLOCKS tags",
         [&] { return replaced(replaced(good, "<BLOCKS>", ""), "</BLOCKS>", ""); },
         {ok, 3, true, true}},
        {"no block end tags",
         [&] { return QByteArray(good).replace("</BLOCK>\r\n", ""); },
         {ok, 3, true, true}},
        {"no opening tag for the page settings",
         [&] { return replaced(good, "<BLOCK ID=PAGESET", "<BLOK ID=PAGESET"); },
         {ok, 3, false, true}},
        {"a block tag that never closes",
         [&] { return good.left(good.indexOf("<BLOCK ID=LAYERS") + 20); },
         {ok, 1, true, false, Image::Missing}},
        {"a block tag inside data, reached through a wrong size",
         [&] {
             // A block tag with a negative size is planted before the page settings field, and
             // PAGESET's size is then set to 0.
             const QByteArray inside = "<BLOCK ID=LAYERS SIZE=-1>\r\n";
             // With this damage the reader is expected to lose the page settings and return four
             // layers, where the good file has three.
             return withSize(replaced(good, "<#PSET#>", inside + "<#PSET#>"), "PAGESET", "0");
         },
         {ok, 4, false, true}},
        {"a header field whose end tag comes first cannot be read",
         [&] { return replaced(good, "<PRODUCT>Vellumo</PRODUCT>", "</PRODUCT>Vellumo<PRODUCT>"); },
         {clsVLMFile::ReadFailed, 0, false, false, Image::Missing}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = c.damage();
        // Each read is timed and must take under a second, so a damaged size that drives the
        // reader into a long loop or a huge allocation fails the case.
        QElapsedTimer clock;
        clock.start();
        clsVLMFile container;
        const int32_t result = container.readObject(text);
        EXPECT_LT(clock.elapsed(), 1000);

        // The document is inspected even after a failed read. In the failing case the container
        // still has a document, with no layers.
        const clsDocument &read = *container.getDocumentData();
        const clsCollLayers &layers = read.getDocumentLayers();
        // Layer 2 may be absent after damage, so the paint check also tests the pointer.
        const auto paint = layers.getLayerItem(2);
        const Outcome outcome{result, layers.getNumberOfLayers(),
                              read.getPageSettings().getCropMarks() == CropMarks::Dotted,
                              paint && !paint->getPaintPicture().isNull(), imageOf(layers)};
        EXPECT_EQ(outcome, c.expected);
        // No case may bring up a message for the user; the reader reports damage only through its
        // result and getDamage.
        EXPECT_TRUE(vlm::test::messages().shown().empty());
    }
}

TEST_F(DocumentFileTest, TheReaderSaysWhatWasDamaged)
{
    auto document = documentWithEveryLayer();
    renderLayers(*document);
    const QByteArray good = write(document);
    const qsizetype layersAt = good.indexOf("<BLOCK ID=LAYERS ");
    // Used to halve the LAYERS size in one case, as in the first test.
    const QByteArray layersSize = between(good, "<BLOCK ID=LAYERS SIZE=", ">");
    // Both descriptions are expected whenever the text ends before the list of blocks and the file
    // are closed.
    const QStringList openEnded = {"the list of blocks has no closing tag", "the file has no closing tag"};
    struct Case {
        const char *what;
        QByteArray text;
        QStringList damage;
    };
    const std::vector<Case> cases = {
        {"the file as written", good, {}},
        {"an empty file", {}, {"it is no document file"}},
        {"text that is no document at all", "Dear Sir,\r\n", {"it is no document file"}},
        {"cut inside the header", good.left(30), {"the header has no closing tag"}},
        {"cut inside the snapshot",
         good.left(good.indexOf("<#PICDT#>") + 100),
         {"the block SNAPSHOT is cut short"}},
        {"cut inside the layers", good.left(layersAt + 5000), {"the block LAYERS is cut short"}},
        {"cut right after the layers' data", good.left(good.indexOf("\r\n</BLOCK>", layersAt)),
         QStringList{"the block LAYERS has no closing tag"} + openEnded},
        {"cut before the layers", good.left(layersAt), openEnded},
        {"cut after the last block", good.left(good.indexOf("</BLOCKS>")), openEnded},
        {"cut after the list of blocks", good.left(good.indexOf("</VLM>")), {"the file has no closing tag"}},
        {"a layers size too small",
         withSize(good, "LAYERS", QByteArray::number(layersSize.toInt() / 2)),
         {"the block LAYERS has no closing tag"}},
        {"a negative page settings size",
         withSize(good, "PAGESET", "-60"),
         {"the block PAGESET has no closing tag"}},
        {"a snapshot size past the end",
         withSize(good, "SNAPSHOT", "99999999"),
         {"the block SNAPSHOT is cut short"}},
        {"the line break after the file's closing tag missing", good.chopped(2), {}},
        {"a header field whose end tag comes first",
         replaced(good, "<PRODUCT>Vellumo</PRODUCT>", "</PRODUCT>Vellumo<PRODUCT>"),
         {"the header cannot be read"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsVLMFile container;
        container.readObject(c.text);
        // The damage list is compared whole and in order, so an extra, missing or reordered
        // description fails the case. The intact file must give an empty list.
        EXPECT_EQ(container.getDamage(), c.damage);
    }

    // Cut at any tag of the file's frame, before or after it, the file is
    // damaged.
    for (const QByteArray tag :
         {"<HEAD>", "</HEAD>", "<BLOCKS>", "<BLOCK ", "</BLOCK>", "</BLOCKS>", "</VLM>"}) {
        // Every occurrence of each tag is visited, because "<BLOCK " and "</BLOCK>" appear once
        // per block.
        for (qsizetype at = good.indexOf(tag); at >= 0; at = good.indexOf(tag, at + 1)) {
            // Each occurrence gives two cuts: just before the tag and just after it.
            for (const qsizetype cut : {at, at + tag.size()}) {
                // Cuts within the last two bytes are skipped. The case list above shows that a
                // file missing only its final line break reads without damage.
                if (cut >= good.size() - 2)
                    continue; // only the last line break is missing
                clsVLMFile container;
                container.readObject(good.left(cut));
                EXPECT_FALSE(container.getDamage().isEmpty())
                    << "cut at " << cut << " around " << tag.constData();
            }
        }
    }
}
