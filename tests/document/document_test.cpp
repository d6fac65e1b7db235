// The document: its parts and their copies, the data source and history
// hooks, zoom and coordinates, and the whole-design and tile renders.

#include "common/modPictureBox.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/clsDocument.h"
#include "document/clsEnvelope.h"
#include "document/geometry/clsUpdateArea.h"
#include "common/zoom.h"
#include "document/services.h"
#include "platform/services.h"
#include "tests/document/layerfixture.h"
#include "tests/document/pagefixture.h"

#include <gtest/gtest.h>

using layertest::colorAt;

// The data source as the document sees it: a reference it hands on. Here
// it only carries the record count that the hook answers.
class clsDatabase {
public:
    // The count the record hook answers, which the document's print context takes as its total
    // records.
    int32_t records = 0;
};

namespace {

// A history that counts the copies it descends from.
class CountedHistory final : public vlm::DocumentHistory {
public:
    // Zero for a history made by the maker, and one more for each copy down the line.
    int generation = 0;
    std::shared_ptr<vlm::DocumentHistory> copyHistory() const override
    {
        // The copy starts from this object's generation, so a copy of a copy reports 2.
        auto copy = std::make_shared<CountedHistory>(*this);
        ++copy->generation;
        return copy;
    }
};

class Document : public layertest::LayerTest {
protected:
    // The scripted printer list, with Office as default, is installed as the printer system before
    // the base fixture's own set-up runs.
    void SetUp() override
    {
        printers.addPrinter(pagetest::office());
        printers.setDefaultPrinter("Office");
        fakes.install(vlm::services::printerSystem, &printers);
        LayerTest::SetUp();
    }
    // Must run before a document is constructed. Without it a new document has no data source and
    // no history. The first hook makes an empty clsDatabase, and the second answers its records
    // field.
    void installHooks()
    {
        fakes.install(vlm::services::dataSourceHooks, {[] { return std::make_shared<clsDatabase>(); },
                                                       [](clsDatabase &db) { return db.records; }});
        fakes.install(vlm::services::documentHistoryMaker, [] { return std::make_shared<CountedHistory>(); });
    }
    // One object layer with a box, rendered.
    void design(clsDocument &doc)
    {
        // The box is kept in moving so a test can move it after the layer picture is made.
        auto layer = addLayer(doc.getDocumentLayers());
        moving = box(100, 80, 200, 150, vlm::rgb(30, 90, 160));
        layer->addObjectToLayer(1, moving);
        // The layer picture is drawn here, so a later move of the box stays out of it until the
        // layer is drawn again.
        layer->recreatePicture(doc.getPageSettings());
    }
    clsCollObj::Object moving;
    vlm::ScriptedPrinters printers;
    vlm::test::FakeServices fakes;
};

// Below 100 the ratio is 100 over the zoom, rounded: 66 gives 2 and 7 gives 14. Above 100 the
// fraction is dropped, so 250 gives 2. Screen values are document values divided by a reduce ratio
// or multiplied by an enlarge ratio: 300 at zoom 7 is 300/14 on screen, and 30 on screen is 420.
// Zoom 0 is stored as 100.
TEST_F(Document, ZoomGivesTheScaleAndTheCoordinates)
{
    const struct {
        int32_t zoom;
        int32_t stored;
        ScaleMethod method;
        int32_t ratio;
        double screenOf300;
        double documentOf30;
    } cases[] = {
        {0, 100, ScaleMethod::OneToOne, 1, 300, 30},      {100, 100, ScaleMethod::OneToOne, 1, 300, 30},
        {50, 50, ScaleMethod::Reduce, 2, 150, 60},        {33, 33, ScaleMethod::Reduce, 3, 100, 90},
        {66, 66, ScaleMethod::Reduce, 2, 150, 60},        {20, 20, ScaleMethod::Reduce, 5, 60, 150},
        {7, 7, ScaleMethod::Reduce, 14, 300.0 / 14, 420}, {200, 200, ScaleMethod::Enlarge, 2, 600, 15},
        {250, 250, ScaleMethod::Enlarge, 2, 600, 15},     {300, 300, ScaleMethod::Enlarge, 3, 900, 10},
    };
    clsDocument doc;
    // Only a new document reports 0, because setting 0 later stores 100.
    EXPECT_EQ(doc.getZoomValue(), 0);
    for (const auto &c : cases) {
        doc.setZoomValue(c.zoom);
        EXPECT_EQ(doc.getZoomValue(), c.stored);
        const vlm::Zoom zoom = doc.getScaleMethodAndRatio();
        EXPECT_EQ(zoom.method, c.method) << c.zoom;
        EXPECT_EQ(zoom.ratio, c.ratio) << c.zoom;
        EXPECT_DOUBLE_EQ(doc.documentToScreen(300), c.screenOf300) << c.zoom;
        EXPECT_DOUBLE_EQ(doc.screenToDocument(30), c.documentOf30) << c.zoom;
    }
}

TEST_F(Document, ANewDocument)
{
    {
        clsDocument doc;
        EXPECT_EQ(doc.getPrintContext().getTotalCellsOnThePage(), 10); // 5 rows x 2 columns of the card
        EXPECT_EQ(doc.getDocumentSpecificData(), nullptr);
        EXPECT_EQ(doc.getDocumentLayers().getNumberOfLayers(), 0);
        EXPECT_EQ(doc.getDatabaseSettings(), nullptr); // no data source without the database merge
        EXPECT_EQ(doc.getDocumentHistory(), nullptr);  // no history without the editor
        // The box is the card page at one to one, the same size as the full-size picture below.
        EXPECT_EQ(doc.getBoundingBox(), clsBoundingBox(0, 0, 1050, 600));
    }
    installHooks();
    clsDocument doc;
    EXPECT_NE(doc.getDatabaseSettings(), nullptr);
    EXPECT_NE(dynamic_cast<CountedHistory *>(doc.getDocumentHistory().get()), nullptr);
}

TEST_F(Document, PageSettingsAreCopiedAndGiveTheCellsPerPage)
{
    clsDocument doc;
    clsPageSettings page;
    page.setPageLayout(PageLayout::Custom);
    page.setNumOfRows(3);
    page.setNumOfCols(4);
    // The settings are copied, so the later change to page leaves the document's three rows alone.
    doc.assignPageSettings(&page);
    EXPECT_EQ(doc.getPrintContext().getTotalCellsOnThePage(), 12);
    page.setNumOfRows(1);
    EXPECT_EQ(doc.getPageSettings().getNumOfRows(), 3);
    // A null pointer resets the settings to defaults: auto-calculated layout with five rows.
    doc.assignPageSettings(nullptr);
    EXPECT_EQ(doc.getPageSettings().getPageLayout(), PageLayout::AutoCalculate);
    EXPECT_EQ(doc.getPageSettings().getNumOfRows(), 5);
}

// The print context takes the records of the data source's current query
// when the source is set and when a print context is assigned.
TEST_F(Document, ThePrintContextFollowsTheDataSource)
{
    installHooks();
    clsDocument doc;
    auto db = std::make_shared<clsDatabase>();
    db->records = 7;
    doc.setDatabaseSettings(db);
    EXPECT_EQ(doc.getDatabaseSettings(), db);
    EXPECT_EQ(doc.getPrintContext().getTotalRecords(), 7);

    clsPrintContext context;
    context.setTotalCellsOnThePage(99);
    context.setReplicas(3);
    db->records = 4;
    // The context is copied, but cells per page come back as 10 from the page settings, and the
    // records are taken again from the source (now 4). The passed context keeps its 99.
    doc.assignPrintContext(&context);
    EXPECT_EQ(doc.getPrintContext().getTotalCellsOnThePage(), 10);
    EXPECT_EQ(doc.getPrintContext().getTotalRecords(), 4);
    EXPECT_EQ(context.getTotalCellsOnThePage(), 99);

    // A null pointer leaves the record total a default context has, not the source's 4.
    doc.assignPrintContext(nullptr);
    EXPECT_EQ(doc.getPrintContext().getTotalRecords(), clsPrintContext().getTotalRecords());
}

TEST_F(Document, ThePayloadIsOfTheDocumentsType)
{
    clsEnvelope envelope;
    envelope.setNote("Urgent");
    const struct {
        DocumentType type;
        bool envelopeKept;
    } cases[] = {{DocumentType::Envelope, true},
                 {DocumentType::BusinessCard, false},
                 {DocumentType::Label, false},
                 {DocumentType::BarcodeLabel, false},
                 {DocumentType(9), false}};
    // Only an envelope document keeps an envelope payload. The other named types get a payload of
    // another class, and type 9, which is outside the named types, gets none.
    for (const auto &c : cases) {
        clsDocument doc;
        clsPageSettings page;
        page.setDocumentType(c.type);
        doc.assignPageSettings(&page);
        doc.assignDocumentSpecificData(&envelope);
        const auto payload = doc.getDocumentSpecificData();
        const auto *kept = dynamic_cast<const clsEnvelope *>(payload.get());
        EXPECT_EQ(kept != nullptr, c.envelopeKept) << int(c.type);
        if (kept) {
            // The kept envelope is a separate object carrying the same note.
            EXPECT_NE(kept, &envelope);
            EXPECT_EQ(kept->getNote(), QStringLiteral("Urgent"));
        }
        EXPECT_EQ(payload == nullptr, c.type == DocumentType(9)) << int(c.type);
        doc.assignDocumentSpecificData(nullptr);
        EXPECT_EQ(doc.getDocumentSpecificData(), nullptr);
    }
}

// A copy of a document has copies of its parts and shares the data source.
TEST_F(Document, ACopySharesOnlyTheDataSource)
{
    installHooks();
    clsDocument source;
    clsPageSettings page;
    page.setDocumentType(DocumentType::Envelope);
    source.assignPageSettings(&page);
    design(source);
    clsEnvelope envelope;
    source.assignDocumentSpecificData(&envelope);
    source.getPrintContext().setPrintSequence(PrintSequence::Interleaved);
    auto db = std::make_shared<clsDatabase>();
    db->records = 3;
    source.setDatabaseSettings(db);
    source.setZoomValue(50);

    clsDocument copy;
    copy.setZoomValue(200);
    // assignObject copies the page settings, the layers, the history (generation 1), the payload
    // and the print sequence. It shares the data source pointer and retakes its 3 records, but the
    // copy keeps its own zoom of 200.
    copy.assignObject(source);
    EXPECT_EQ(copy.getPageSettings().getDocumentType(), DocumentType::Envelope);
    EXPECT_NE(&copy.getPageSettings(), &source.getPageSettings());
    ASSERT_EQ(copy.getDocumentLayers().getNumberOfLayers(), 1);
    EXPECT_NE(copy.getDocumentLayers().getLayerItem(1), source.getDocumentLayers().getLayerItem(1));
    // The copied layer set keeps layer 1 as the current layer.
    EXPECT_EQ(copy.getDocumentLayers().getCurrentLayerIndex(), 1);
    EXPECT_EQ(dynamic_cast<CountedHistory &>(*copy.getDocumentHistory()).generation, 1);
    EXPECT_NE(copy.getDocumentSpecificData(), source.getDocumentSpecificData());
    EXPECT_NE(dynamic_cast<clsEnvelope *>(copy.getDocumentSpecificData().get()), nullptr);
    EXPECT_EQ(copy.getDatabaseSettings(), db);
    EXPECT_EQ(copy.getPrintContext().getPrintSequence(), PrintSequence::Interleaved);
    EXPECT_EQ(copy.getPrintContext().getTotalRecords(), 3);
    EXPECT_EQ(copy.getZoomValue(), 200);
}

// The picture is sized to the design at the zoom (one to one, a quarter
// for the snapshot) and shows what the layer stack renders there.
TEST_F(Document, WholeDesignRenders)
{
    clsDocument doc;
    design(doc);
    doc.setZoomValue(50);
    // At zoom 50 the canvas halves the 1050 by 600 design to 525 by 300. The full-size picture is
    // always one to one. The snapshot divides by 4, giving 262 by 150, with the half pixel
    // dropped.
    const struct {
        const char *what;
        bool (*render)(clsDocument &, vlm::PictureBox &);
        QSize size;
        vlm::Zoom zoom;
    } cases[] = {
        {"canvas",
         [](clsDocument &d, vlm::PictureBox &p) {
             return d.generateCanvasPicture(p, false, false, RenderFlag::AsTheyAre);
         },
         QSize(525, 300), ScaleMethod::Reduce, 2},
        {"full size", [](clsDocument &d, vlm::PictureBox &p) { return d.generateFullSizeDocumentPicture(p); },
         QSize(1050, 600), ScaleMethod::OneToOne, 1},
        {"snapshot", [](clsDocument &d, vlm::PictureBox &p) { return d.generateDocumentSnapshot(p); },
         QSize(262, 150), ScaleMethod::Reduce, 4},
    };
    for (const auto &c : cases) {
        vlm::PictureBox picture;
        // Starting at 3 by 3 shows that each render resizes the picture itself.
        picture.resize(3, 3);
        ASSERT_TRUE(c.render(doc, picture)) << c.what;
        EXPECT_EQ(QSize(picture.width(), picture.height()), c.size) << c.what;
        vlm::PictureBox expected;
        // The expected picture is sized by the same ratio and drawn straight from the layer stack,
        // so each render must match the layer stack's output pixel for pixel.
        modPictureBox::resizePictureBoxByRatio(expected, 1050, 600, c.zoom);
        doc.getDocumentLayers().renderLayers(expected, doc.getPageSettings(), c.zoom, false, false,
                                             RenderFlag::AsTheyAre);
        EXPECT_EQ(picture.image(), expected.image()) << c.what;
        // The point (160, 120) lies inside the box in document coordinates, so dividing by the
        // ratio gives the same spot at each scale.
        EXPECT_NE(colorAt(picture.image(), 160 / c.zoom.ratio, 120 / c.zoom.ratio), vlm::White) << c.what;
    }
}

// The full-size picture and the snapshot show the layer pictures as they
// are; the canvas draws the current layer anew when asked.
TEST_F(Document, RendersOfTheWholeDesignUseThePicturesAsTheyAre)
{
    clsDocument doc;
    design(doc);
    doc.setZoomValue(100);
    moving->moveObject(500, 0); // from (100, 80) to (600, 80)
    vlm::PictureBox full, canvas;
    ASSERT_TRUE(doc.generateFullSizeDocumentPicture(full));
    ASSERT_TRUE(doc.generateCanvasPicture(canvas, false, false, RenderFlag::CurrentLayer));
    const vlm::Color blue = vlm::rgb(30, 90, 160);
    // The full-size picture still shows the box at its old corner and nothing at the new one. The
    // canvas, which draws the current layer anew, shows the opposite.
    EXPECT_EQ(colorAt(full.image(), 101, 82), blue);
    EXPECT_EQ(colorAt(full.image(), 601, 82), vlm::White);
    EXPECT_EQ(colorAt(canvas.image(), 101, 82), vlm::White);
    EXPECT_EQ(colorAt(canvas.image(), 601, 82), blue);
}

// Dirty tiles are whitened and composed at the zoom with the current
// layer drawn anew; the rest of the canvas stays as it is.
TEST_F(Document, UpdatingCanvasAreas)
{
    clsDocument doc;
    design(doc);
    doc.setZoomValue(200);
    vlm::PictureBox canvas;
    // At zoom 200 the canvas is twice the design size.
    ASSERT_TRUE(doc.generateCanvasPicture(canvas, false, false, RenderFlag::AsTheyAre));
    // This copy is what every pixel outside the dirty tile must still match.
    const QImage before = canvas.image().copy();
    moving->moveObject(40, 0);

    clsUpdateArea tiles;
    // The tile is given in document coordinates and clipped to the document's box at the current
    // scale, before the update reads it.
    tiles.addTile(std::make_shared<clsBoundingBox>(90, 70, 260, 170));
    tiles.clipArea(doc.getBoundingBox(), doc.getScaleMethodAndRatio());
    ASSERT_TRUE(doc.updateCanvasAreas(canvas, tiles, false, false));

    vlm::PictureBox fresh;
    // Inside the tile, the updated canvas must match a full canvas made now.
    ASSERT_TRUE(doc.generateCanvasPicture(fresh, false, false, RenderFlag::AsTheyAre));
    const clsBoundingBox t = *tiles.getTile(1);
    for (int y = 0; y < canvas.height(); y += 7)
        for (int x = 0; x < canvas.width(); x += 5) {
            // At zoom 200 each document pixel covers two screen pixels, so tile column xMin
            // through xMax covers screen columns 2·xMin through 2·xMax+1, and the same holds for
            // rows. The loop samples every fifth column and every seventh row.
            const bool inside = x >= 2 * t.getXMin() && x <= 2 * t.getXMax() + 1 && y >= 2 * t.getYMin()
                                && y <= 2 * t.getYMax() + 1;
            ASSERT_EQ(canvas.image().pixel(x, y), (inside ? fresh.image() : before).pixel(x, y))
                << x << ", " << y << (inside ? " inside" : " outside");
        }
}

} // namespace
