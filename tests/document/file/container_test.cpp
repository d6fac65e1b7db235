/*
 * Tests the container that turns a document into the VLM text format and back: a header, then a
 * BLOCKS list of named, sized blocks such as SNAPSHOT, PAGESET, PRINT_CONTEXT and LAYERS. Most
 * tests build text with the fixture's file and block helpers or with write, read it through
 * readObject, and check the document that getDocumentData returns. Reading first checks the
 * header's colour depth against the screen, then hands each block to its reader by exact name,
 * including owners registered at run time. The snapshot has a reading path of its own that skips
 * the header and the document.
 */
#include "tests/document/filefixture.h"

#include "document/file/clsPictureData.h"
#include "document/file/documentblockowner.h"
#include "document/file/modSnapshot.h"
#include "common/modStringHandler.h"
#include "platform/picturebox.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace filetest;

namespace {

// The header a container writes on its own, used verbatim in the byte-for-byte expectations below.
const QByteArray Header = "<HEAD>\r\n"
                          "<PRODUCT>Vellumo</PRODUCT>\r\n"
                          "<VERSION>1.0 Beta v99-2</VERSION>\r\n"
                          "<EDITION>Linux</EDITION>\r\n"
                          "<BPP>24</BPP>\r\n"
                          "<OS>UNKNOWN</OS>\r\n"
                          "</HEAD>\r\n";

// The picture of a SNAPSHOT block's data.
QImage snapshotPicture(const QByteArray &data)
{
    // SNAPSHOT data is one picture record, so a clsPictureData reads it and returns the decoded
    // image.
    clsPictureData record;
    record.readObject(data);
    return record.getOriginalPicture();
}

} // namespace

TEST_F(DocumentFileTest, WithoutADocumentOnlyTheHeaderIsWritten)
{
    // A fresh container has no document, so only the header and blank lines sit between the VLM
    // tags.
    clsVLMFile container;
    EXPECT_EQ(container.writeObject().toStdString(),
              ("<VLM>\r\n" + Header + "\r\n\r\n</VLM>\r\n").toStdString());
    // A container that has read a file has no document to write either; it
    // holds the header that it read.
    container.readObject(file("24", block("PAGESET", "<#PSET#><##PSET##>")));
    // VERSION, EDITION and OS are written empty here rather than with the values in Header; only
    // PRODUCT and BPP carry values.
    EXPECT_EQ(container.writeObject().toStdString(),
              "<VLM>\r\n<HEAD>\r\n<PRODUCT>Vellumo</PRODUCT>\r\n"
              "<VERSION></VERSION>\r\n<EDITION></EDITION>\r\n"
              "<BPP>24</BPP>\r\n<OS></OS>\r\n</HEAD>\r\n\r\n\r\n</VLM>\r\n");
}

TEST_F(DocumentFileTest, ASmallDocumentIsWrittenByteForByte)
{
    auto document = std::make_shared<clsDocument>();
    std::shared_ptr<clsLayer> layer;
    // addLayer with an empty pointer still gives the document one layer, which is written below as
    // "Layer 1".
    document->getDocumentLayers().addLayer(layer);
    const QByteArray text = write(document);

    const QByteArray snapshotTag = "<BLOCK ID=SNAPSHOT SIZE=";
    const qsizetype tagAt = text.indexOf(snapshotTag);
    ASSERT_GT(tagAt, 0);
    const qsizetype sizeEnd = text.indexOf('>', tagAt);
    // The snapshot is picture data whose length is not fixed by this test, so its size is taken
    // from the digits between "SIZE=" and '>'.
    const int size = text.mid(tagAt + snapshotTag.size(), sizeEnd - tagAt - snapshotTag.size()).toInt();
    // The data starts 3 bytes past '>', skipping the CRLF, and runs for exactly the stated size.
    const QByteArray snapshot = text.mid(sizeEnd + 3, size);

    // Blocks are written in the order SNAPSHOT, PAGESET, PRINT_CONTEXT, LAYERS. Everything except
    // the snapshot's bytes is fixed text.
    const QByteArray expected =
        "<VLM>\r\n" + Header
        + "\r\n"
          "<BLOCKS>\r\n"
          "<BLOCK ID=SNAPSHOT SIZE="
        + QByteArray::number(size) + ">\r\n" + snapshot
        + "\r\n</BLOCK>\r\n"
          "<BLOCK ID=PAGESET SIZE=530>\r\n"
          "<#PSET#>\r\n"
          "<#PL#>0.75<##PL##>\r\n<#PR#>0.75<##PR##>\r\n<#PT#>0.5<##PT##>\r\n<#PB#>0.5<##PB##>\r\n"
          "<#PFSC#>1<##PFSC##>\r\n<#PNR#>5<##PNR##>\r\n<#PNCl#>2<##PNCl##>\r\n"
          "<#PSCW#>0<##PSCW##>\r\n<#PSRW#>0<##PSRW##>\r\n"
          "<#PSLT#><Custom><##PSLT##>\r\n<#PSLN#><Custom><##PSLN##>\r\n"
          "<#PSPSZ#>1<##PSPSZ##>\r\n<#PSPDSM#>1<##PSPDSM##>\r\n<#CPM#>3<##CPM##>\r\n<#PSPO#>1<##PSPO##>\r\n"
          "<#PSDF#>11<##PSDF##>\r\n<#PSDPI#>300<##PSDPI##>\r\n<#PSDW#>1050<##PSDW##>\r\n<#PSDH#>600<##PSDH##>"
          "\r\n"
          "<#PSDSM#>1<##PSDSM##>\r\n<#PSDTYP#>0<##PSDTYP##>\r\n<#DRSM#>1<##DRSM##>\r\n<#DRV#>True<##DRV##>"
          "\r\n"
          "<##PSET##>\r\n"
          "</BLOCK>\r\n"
          "<BLOCK ID=PRINT_CONTEXT SIZE=139>\r\n"
          "<PC>\r\n<PCPS>0</PCPS>\r\n<PCSR>0</PCSR>\r\n<PCER>0</PCER>\r\n<PCTR>1</PCTR>\r\n<PCR>10</PCR>\r\n"
          "<PCS>1</PCS>\r\n<PCVO>0</PCVO>\r\n<PCTCP>10</PCTCP>\r\n</PC>\r\n"
          "</BLOCK>\r\n"
          "<BLOCK ID=LAYERS SIZE=180>\r\n"
          "<#LAYERS#><#LAY#>\r\n"
          "<#LAYERNAME#>Layer 1<##LAYERNAME##>\r\n"
          "<#LAYEROPACITY#>100<##LAYEROPACITY##>\r\n"
          "<#LAYERVISIBLE#>TRUE<##LAYERVISIBLE##>\r\n"
          "\r\n\r\n"
          "<#PIC#><##PIC##>\r\n"
          "<##LAY##>\r\n"
          "<##LAYERS##>\r\n"
          "</BLOCK>\r\n"
          "</BLOCKS>\r\n"
          "\r\n"
          "</VLM>\r\n";
    EXPECT_EQ(text.toStdString(), expected.toStdString());

    // The snapshot of an empty design: white, a quarter of 1050 x 600 with
    // the half dot rounded to even, as a 24-bit bitmap file.
    EXPECT_TRUE(snapshot.startsWith("<#SS#><#PIC#>\r\n<#PICOS#>118254<##PICOS##>\r\n"));
    EXPECT_TRUE(snapshot.endsWith("<##PIC##><##SS##>\r\n"));
    const QImage picture = snapshotPicture(snapshot);
    // 1050 / 4 = 262.5 rounds to 262, and 600 / 4 = 150.
    ASSERT_EQ(picture.size(), QSize(262, 150));
    for (const QPoint p : {QPoint(0, 0), QPoint(261, 149), QPoint(130, 75)})
        EXPECT_EQ(vlm::fromQRgb(picture.pixel(p)), vlm::White);
}

TEST_F(DocumentFileTest, EveryKindOfLayerReadsBackAndWritesTheSameBytes)
{
    auto document = documentWithEveryLayer();
    renderLayers(*document);
    const QByteArray first = write(document);
    ASSERT_FALSE(first.isEmpty());

    clsVLMFile container;
    // Items are numbered from 1, so the current index 1 is the first layer, which is the object
    // layer named "Layer 3".
    ASSERT_EQ(container.readObject(first), clsVLMFile::ReadSucceeded);
    const std::shared_ptr<clsDocument> read = container.getDocumentData();
    clsCollLayers &layers = read->getDocumentLayers();
    ASSERT_EQ(layers.getNumberOfLayers(), 3);
    EXPECT_EQ(layers.getCurrentLayerIndex(), 1);

    const auto shapes = layers.getLayerItem(1);
    EXPECT_EQ(shapes->getLayerName(), "Layer 3");
    EXPECT_EQ(shapes->getDrawMode(), LayerDrawMode::Object);
    ASSERT_EQ(shapes->getObjects()->getNumberOfObjects(), 6);
    EXPECT_EQ(shapes->getObjects()->getObjectItem(2)->getObjectName(), "rectangle 1");
    EXPECT_EQ(shapes->getObjects()->getObjectItem(3)->getObjectType(), ObjectType::Ellipse);
    // The gradient and the image hold their pictures again after reading.
    const auto gradient = shapes->getObjects()->getObjectItem(4);
    EXPECT_EQ(gradient->getObjectType(), ObjectType::Gradient);
    EXPECT_EQ(gradient->getObjectPicture().size(), QSize(250, 100));
    const auto image = shapes->getObjects()->getObjectItem(5);
    // The image keeps its 40 x 30 original, while its displayed picture is 160 x 120.
    EXPECT_EQ(dynamic_cast<clsImage &>(*image->getObjectData()).getOriginalImage(), stripes(40, 30));
    EXPECT_EQ(image->getObjectPicture().size(), QSize(160, 120));
    const auto text = shapes->getObjects()->getObjectItem(6);
    EXPECT_EQ(text->getObjectType(), ObjectType::Text);
    EXPECT_FALSE(text->getObjectPicture().isNull());

    const auto paint = layers.getLayerItem(2);
    EXPECT_EQ(paint->getDrawMode(), LayerDrawMode::Paint);
    // The paint picture may come back in another pixel format, so it is converted before being
    // compared with the stripes.
    EXPECT_EQ(paint->getPaintPicture().convertToFormat(QImage::Format_RGB32), stripes(1050, 600));

    const auto hidden = layers.getLayerItem(3);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 40);
    EXPECT_EQ(read->getPrintContext().getReplicas(), 7);

    // The read document is rendered the same way as the first one before writing, so that the two
    // writes can match byte for byte.
    renderLayers(*read);
    EXPECT_EQ(write(read).toStdString(), first.toStdString());
}

TEST_F(DocumentFileTest, TheFileMustBeForTheScreensColourDepth)
{
    struct Case {
        QByteArray bpp;
        int screen;
        int32_t result;
    };
    // 32 and 24 bits accept each other, and 16 on a 16-bit screen is accepted. 16 on 24 and 8 on
    // 32 are refused.
    const std::vector<Case> cases = {
        {"32", 24, clsVLMFile::ReadSucceeded},     {"24", 32, clsVLMFile::ReadSucceeded},
        {"16", 16, clsVLMFile::ReadSucceeded},     {"16", 24, clsVLMFile::ColorDepthMismatch},
        {"8", 32, clsVLMFile::ColorDepthMismatch},
    };
    const QByteArray page = "<#PSET#><#PSDW#>1500<##PSDW##><##PSET##>";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bpp.toStdString() + " on " + std::to_string(c.screen));
        // The message log and the screen depth are shared, so each case clears the log and sets
        // the depth before reading.
        vlm::test::messages().clear();
        vlm::Display::setBitsPerPixel(c.screen);
        clsVLMFile container;
        EXPECT_EQ(container.readObject(file(c.bpp, block("PAGESET", page))), c.result);
        const clsDocument &read = *container.getDocumentData();
        if (c.result == clsVLMFile::ReadSucceeded) {
            EXPECT_TRUE(vlm::test::messages().shown().empty());
            EXPECT_EQ(read.getPageSettings().getDocumentWidth(), 1500);
            continue;
        }
        // Refused before any block is read.
        EXPECT_EQ(read.getPageSettings().getDocumentWidth(), 1050);
        EXPECT_EQ(read.getDocumentLayers().getNumberOfLayers(), 0);
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        const vlm::MessageRequest &box = vlm::test::messages().shown().front();
        EXPECT_EQ(box.icon, vlm::MessageIcon::Information);
        EXPECT_EQ(box.text,
                  "This document was created in " + QString::fromLatin1(c.bpp)
                      + " bit color mode, and cannot be viewed with your current video settings.\r\n"
                        " To view this file, please switch your display to "
                      + QString::fromLatin1(c.bpp) + " - bit color mode in the Display from Control Panel.");
    }
}

TEST_F(DocumentFileTest, BlocksGoToTheirReadersByName)
{
    struct Case {
        const char *what;
        QByteArray blocks;
        double width;
        int32_t dpi;
        int32_t replicas;
    };
    const QByteArray oldProperties = "<#DOCSIZE#>1|2|1|200<##DOCSIZE##>";
    // A block that is not used leaves the defaults: width 1050, 300 DPI and 10 replicas. Each case
    // therefore shows which blocks took effect.
    const std::vector<Case> cases = {
        {"every reader", block("PAGESET", "<#PSDW#>1500<##PSDW##>") + block("PRINT_CONTEXT", "<PCR>3</PCR>"),
         1500, 300, 3},
        {"a block holding a whole block tag is one block",
         block("PAGESET", "<#PSDW#>1500<##PSDW##>")
             + block("NOTES",
                     block("PAGESET", "<#PSDW#>2000<##PSDW##>") + block("PRINT_CONTEXT", "<PCR>4</PCR>")),
         1500, 300, 10},
        {"older properties before the page settings are read after them",
         block("DOC_PROP", oldProperties) + block("PAGESET", "<#PSDW#>1500<##PSDW##><#PSDPI#>100<##PSDPI##>"),
         400, 200, 10},
        {"older properties after the page settings are not used",
         block("PAGESET", "<#PSDW#>1500<##PSDW##>") + block("DOC_PROP", oldProperties), 1500, 300, 10},
        {"names have exact case",
         block("pageset", "<#PSDW#>1500<##PSDW##>") + block("Print_Context", "<PCR>3</PCR>"), 1050, 300, 10},
        {"the snapshot is not read with the document", block("SNAPSHOT", "<#PSDW#>1500<##PSDW##>"), 1050, 300,
         10},
        {"blocks of the same name are read in turn",
         block("PAGESET", "<#PSDW#>1500<##PSDW##>") + block("PAGESET", "<#PSDPI#>72<##PSDPI##>"), 1500, 72,
         10},
    };
    // In the NOTES case the outer size spans both inner blocks, so neither the 2000 width nor the
    // 4 replicas apply. With DOC_PROP first, its values win over PAGESET's 1500 and 100. Two
    // PAGESET blocks both apply, and the second one leaves the first one's width alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsVLMFile container;
        ASSERT_EQ(container.readObject(file("24", c.blocks)), clsVLMFile::ReadSucceeded);
        const clsDocument &read = *container.getDocumentData();
        EXPECT_EQ(read.getPageSettings().getDocumentWidth(), c.width);
        EXPECT_EQ(read.getPageSettings().getDocumentDPI(), c.dpi);
        EXPECT_EQ(read.getPrintContext().getReplicas(), c.replicas);
        // No case fills the snapshot buffer, not even one with a SNAPSHOT block; only
        // readSnapshotSection fills it in these tests.
        EXPECT_TRUE(container.getSnapshotImageBuffer().isEmpty());
    }
}

TEST_F(DocumentFileTest, AFileWithoutBlocksIsANewDocumentWithOneEmptyLayer)
{
    // Both a header with no BLOCKS section and a file whose block list is empty count as a new
    // document.
    for (const QByteArray &text : {QByteArray("<VLM>\r\n" + Header + "\r\n\r\n</VLM>\r\n"), file("24", "")}) {
        clsVLMFile container;
        ASSERT_EQ(container.readObject(text), clsVLMFile::ReadSucceeded);
        const clsDocument &read = *container.getDocumentData();
        // Comparing the written settings checks every page value against the defaults at once.
        EXPECT_EQ(read.getPageSettings().writeObject().toStdString(),
                  clsPageSettings().writeObject().toStdString());
        const clsCollLayers &layers = read.getDocumentLayers();
        ASSERT_EQ(layers.getNumberOfLayers(), 1);
        EXPECT_EQ(layers.getLayerItem(1)->getLayerName(), "Layer 1");
        EXPECT_EQ(layers.getLayerItem(1)->getDrawMode(), LayerDrawMode::Object);
        EXPECT_EQ(layers.getCurrentLayer(), layers.getLayerItem(1));
    }
}

namespace {

// A block owner that stores one line of text for a document it knows.
class NotesOwner final : public vlm::DocumentBlockOwner {
public:
    // The owner is matched by this exact block name, both when writing and when the container
    // meets a block while reading.
    QByteArray blockName() const override { return "NOTES"; }
    std::optional<QByteArray> writeBlock(clsDocument &document) const override
    {
        // Returning nullopt means no block is written. That happens for any other document, or
        // when nothing is stored.
        if (&document != written.get() || stored.isEmpty())
            return std::nullopt;
        return stored;
    }
    void readBlock(clsDocument &document, QByteArrayView data) const override
    {
        // Copies the data because the test inspects it after reading has finished.
        read.push_back({&document, data.toByteArray()});
    }

    std::shared_ptr<clsDocument> written;
    QByteArray stored;
    // Marked mutable because readBlock is const yet has to record each call.
    mutable std::vector<std::pair<clsDocument *, QByteArray>> read;
};

} // namespace

TEST_F(DocumentFileTest, ARegisteredOwnerWritesItsBlockAfterThePageSettingsAndReadsItBack)
{
    auto owner = std::make_shared<NotesOwner>();
    fakes.keep(vlm::services::documentBlockOwners);
    vlm::registerDocumentBlockOwner(owner);
    owner->written = std::make_shared<clsDocument>();
    // The stored text is 30 bytes: "<NOTES>" 7, CRLF 2, "keep <this>" 11, CRLF 2, "</NOTES>" 8.
    // That is the SIZE=30 searched for below.
    owner->stored = "<NOTES>\r\nkeep <this>\r\n</NOTES>";

    const QByteArray text = write(owner->written);
    const qsizetype page = text.indexOf("<BLOCK ID=PAGESET ");
    const qsizetype notes = text.indexOf("<BLOCK ID=NOTES SIZE=30>\r\n" + owner->stored + "\r\n</BLOCK>\r\n");
    const qsizetype print = text.indexOf("<BLOCK ID=PRINT_CONTEXT ");
    EXPECT_LT(page, notes);
    EXPECT_LT(notes, print);

    clsVLMFile container;
    ASSERT_EQ(container.readObject(text), clsVLMFile::ReadSucceeded);
    ASSERT_EQ(owner->read.size(), 1u);
    // readBlock gets the document the container built, not the one that was written.
    EXPECT_EQ(owner->read[0].first, container.getDocumentData().get());
    EXPECT_EQ(owner->read[0].second, owner->stored);

    // Nothing to store: no block. No owner: the block is skipped.
    owner->stored.clear();
    EXPECT_EQ(write(owner->written).indexOf("ID=NOTES"), -1);
    vlm::unregisterDocumentBlockOwner("NOTES");
    clsVLMFile again;
    EXPECT_EQ(again.readObject(text), clsVLMFile::ReadSucceeded);
    // With the owner gone, the NOTES block is passed over without failing the read, and the old
    // owner gets no further call.
    EXPECT_EQ(owner->read.size(), 1u);
    EXPECT_EQ(vlm::documentBlockOwner("NOTES"), nullptr);
}

namespace {

// A drawing object that counts how often it renders; it holds a picture
// once rendered, or when its record says so.
class CountingObject final : public vlm::DrawingObject {
public:
    // Shared by all instances and across tests, so the test clears it before reading.
    inline static std::vector<QByteArray> rendered;

    bool loadSelectors(vlm::SelectorHost &, vlm::Color, vlm::Color, bool) override { return false; }
    bool showSelectors(bool, vlm::Zoom) override { return false; }
    bool unloadSelectors() override { return true; }
    QImage getObjectPicture() const override { return picture_; }
    QString getObjectIdentifier() const override { return QStringLiteral("counting"); }
    void assignObject(const DrawingObject &other) override
    {
        // dynamic_cast on a reference throws if the other object is not a CountingObject.
        const auto &o = dynamic_cast<const CountingObject &>(other);
        label_ = o.label_;
        picture_ = o.picture_;
    }
    clsBoundingBox getBoundingBox() const override { return {}; }
    clsBoundingBox getUpdateArea() const override { return {}; }
    void moveObject(int32_t, int32_t) override {}
    void modifyObject(int32_t, int32_t, int32_t, int32_t) override {}
    void reshapeObject(int32_t, int32_t, int32_t, int32_t) override {}
    void resizeObject(int32_t, int32_t) override {}
    void recreatePicture(clsPageSettings &page, bool replace, int32_t sequence,
                         vlm::Recordset *records) override
    {
        // Checks the call the container makes after reading: no replace, sequence 0, no records,
        // and the page settings from the file's PAGESET (width 1234).
        EXPECT_FALSE(replace);
        EXPECT_EQ(sequence, 0);
        EXPECT_EQ(records, nullptr);
        EXPECT_EQ(page.getDocumentWidth(), 1234);
        rendered.push_back(label_);
        // Labels starting with "never" stay without a picture, so the container still sees them
        // blank after rendering.
        if (!label_.startsWith("never"))
            picture_ = QImage(2, 2, QImage::Format_RGB32);
    }
    void rescaleObject(double, double, clsPageSettings &) override {}
    void showGhostImage(vlm::GhostOverlay &, int32_t, int32_t, int32_t, int32_t, vlm::Zoom) override {}
    vlm::GhostOverlay::Shape outline() const override { return vlm::GhostOverlay::Shape::Rectangle; }
    bool isAutoGenerated() const override { return false; }
    bool isResizable() const override { return true; }
    bool showPropertyEditor(clsDocument &) override { return false; }
    void readObject(QByteArrayView record) override
    {
        // A label ending in "with picture" gives the object a picture from the start, which
        // decides whether an image is rendered.
        label_ =
            modStringHandler::getTextBetween(record, "<#L#>", "<##L##>", 0, modStringHandler::BinaryCompare);
        if (label_.endsWith("with picture"))
            picture_ = QImage(1, 1, QImage::Format_RGB32);
    }
    QByteArray writeObject() const override { return "<#L#>" + label_ + "<##L##>"; }
    void draw(vlm::PictureBox &) override {}
    void getThumbnailPicture(vlm::PictureBox &, int32_t, int32_t) override {}
    bool isPointOnObject(int32_t, int32_t) const override { return false; }
    clsControlPoints getControlPoints() const override { return {}; }
    void initializeObject() override {}

private:
    QByteArray label_;
    QImage picture_;
};

// The OBTYP value selects the factory entry, so a registered type makes the layer build a
// CountingObject whose readObject takes the label.
QByteArray objectRecord(int32_t type, const QByteArray &label)
{
    return "<#OBJ#>\r\n<#OBTYP#>" + QByteArray::number(type) + "<##OBTYP##>\r\n<#L#>" + label
           + "<##L##>\r\n<##OBJ##>";
}

QByteArray layerWith(const QByteArray &name, const QByteArray &objects)
{
    return "<#LAY#>\r\n<#LAYERNAME#>" + name + "<##LAYERNAME##>\r\n" + objects
           + "\r\n<#PIC#><##PIC##>\r\n<##LAY##>\r\n";
}

} // namespace

TEST_F(DocumentFileTest, BarcodesAndObjectsWithoutAPictureRenderAfterReading)
{
    // Both types get CountingObject from the factory, so every object below logs its renders.
    for (int32_t type : {ObjectType::Image, ObjectType::Barcode})
        vlm::ObjectFactory::registerType(type, [] { return std::make_shared<CountingObject>(); });
    CountingObject::rendered.clear();

    auto objects = [](std::initializer_list<std::pair<int32_t, const char *>> list) {
        QByteArray records;
        for (const auto &[type, label] : list)
            records += objectRecord(type, label) + "\r\n";
        // The OBJECTS tag states the byte length of the records that follow, counting each
        // record's trailing CRLF.
        return "<#OBJECTS:" + QByteArray::number(records.size()) + "#>\r\n" + records + "<##OBJECTS##>";
    };
    const QByteArray layers = "<#LAYERS#>"
                              + layerWith("Top", objects({{ObjectType::Barcode, "barcode with picture"},
                                                          {ObjectType::Image, "image with picture"},
                                                          {ObjectType::Image, "image"}}))
                              + layerWith("Bottom", objects({{ObjectType::Barcode, "barcode"},
                                                             {ObjectType::Image, "never an image"},
                                                             {ObjectType::Barcode, "never a barcode"}}))
                              + "<##LAYERS##>";
    clsVLMFile container;
    ASSERT_EQ(container.readObject(
                  file("24", block("PAGESET", "<#PSDW#>1234<##PSDW##>") + block("LAYERS", layers))),
              clsVLMFile::ReadSucceeded);
    ASSERT_EQ(container.getDocumentData()->getDocumentLayers().getNumberOfLayers(), 2);
    // Layers from the top, objects from the front; a barcode always, and
    // once more while it still has no picture.
    EXPECT_EQ(CountingObject::rendered,
              (std::vector<QByteArray>{"barcode with picture", "image", "barcode", "never an image",
                                       "never a barcode", "never a barcode"}));
}

TEST_F(DocumentFileTest, TheSnapshotIsAQuarterOfTheDesignAndReadsWithoutTheHeader)
{
    auto document = documentWithEveryLayer();
    renderLayers(*document);
    const QByteArray text = write(document);

    QTemporaryDir folder;
    const QString path = folder.filePath("card.vlm");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The header says 16 bits: the snapshot does not care.
        out.write(QByteArray(text).replace("<BPP>24</BPP>", "<BPP>16</BPP>"));
    }
    const QImage snapshot = modSnapshot::readDocumentSnapshot(path);
    ASSERT_EQ(snapshot.size(), QSize(262, 150));
    // The design as its own quarter-size render shows it: the rectangle's
    // red fill over the paint layer's stripes.
    EXPECT_EQ(vlm::fromQRgb(snapshot.pixel(50, 40)), vlm::rgb(200, 30, 30));
    vlm::PictureBox render;
    ASSERT_TRUE(document->generateDocumentSnapshot(render));
    // The stored snapshot must equal a fresh generateDocumentSnapshot render converted to the same
    // pixel format.
    EXPECT_EQ(snapshot, render.image().convertToFormat(snapshot.format()));

    clsVLMFile container;
    // readSnapshotSection works on the text itself and fills only the snapshot buffer.
    ASSERT_TRUE(container.readSnapshotSection(text));
    EXPECT_EQ(snapshotPicture(container.getSnapshotImageBuffer()), snapshot);
    // Only the snapshot was looked at.
    EXPECT_EQ(container.getDocumentData()->getDocumentLayers().getNumberOfLayers(), 0);

    // A missing file and an empty path both give a null image rather than an error.
    EXPECT_TRUE(modSnapshot::readDocumentSnapshot(folder.filePath("missing.vlm")).isNull());
    EXPECT_TRUE(modSnapshot::readDocumentSnapshot("").isNull());
}

TEST_F(DocumentFileTest, AnEmptySnapshotRecordHasNoLineBreak)
{
    // With no picture, from either a null document or a null image, the record is the bare tags
    // with no CRLF. With a picture, a CRLF follows the PIC tag and another ends the record.
    EXPECT_EQ(modSnapshot::writeDocumentSnapshot(nullptr), "<#SS#><#PIC#><##PIC##><##SS##>");
    EXPECT_EQ(modSnapshot::snapshotRecord(QImage()), "<#SS#><#PIC#><##PIC##><##SS##>");
    const QByteArray record = modSnapshot::snapshotRecord(stripes(5, 3));
    EXPECT_TRUE(record.startsWith("<#SS#><#PIC#>\r\n<#PICOS#>102<##PICOS##>"));
    EXPECT_TRUE(record.endsWith("<##PIC##><##SS##>\r\n"));
    // The record round-trips: reading it back gives the same 5 x 3 picture.
    EXPECT_EQ(snapshotPicture(record), stripes(5, 3));
}
