/*
 * Implements clsDocument. Owned parts are copied through their assign methods, while the data
 * source is shared by pointer. The zoom is kept as a percentage and turned into a vlm::Zoom method
 * and ratio each time the design is drawn or a coordinate is converted. The print context is kept
 * in step with the others: copying page settings or a print context sets its cells per page, and
 * receiving a print context or a data source pushes the current query's record total into it.
 * Drawing runs inside vlm::reportingFailures, so a failure is reported under a name and answers
 * false.
 */
#include "document/clsDocument.h"

#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/geometry/clsUpdateArea.h"
#include "document/datasourcelink.h"
#include "document/documenthistory.h"
#include "common/zoom.h"
#include "platform/rounding.h"

void clsDocument::initializeObject()
{
    pageSettings_ = clsPageSettings();
    layers_.initializeObject();
    history_ = vlm::makeDocumentHistory();
    dataSource_ = vlm::makeDataSource();
    printContext_ = clsPrintContext();
    // Cells per page come from the freshly made default page settings.
    printContext_.setTotalCellsOnThePage(pageSettings_.getTotalCellsOnThePage());
    payload_.reset();
    // Zero is stored directly here, not through setZoomValue, so getZoomValue answers 0 until a
    // zoom is set.
    zoomValue_ = 0;
}

void clsDocument::assignPageSettings(const clsPageSettings *pageSettings)
{
    // The nullptr path returns before the print context is given the new cells per page.
    if (!pageSettings) {
        pageSettings_ = clsPageSettings();
        return;
    }
    pageSettings_.assignObject(*pageSettings);
    printContext_.setTotalCellsOnThePage(pageSettings_.getTotalCellsOnThePage());
}

void clsDocument::assignPrintContext(const clsPrintContext *printContext)
{
    // The nullptr path gets neither the cells per page nor the record total.
    if (!printContext) {
        printContext_ = clsPrintContext();
        return;
    }
    printContext_.assignObject(*printContext);
    printContext_.setTotalCellsOnThePage(pageSettings_.getTotalCellsOnThePage());
    // Runs after the copy, so the copied record total is replaced by the data source's count
    // whenever that count is known.
    takeTotalRecords();
}

void clsDocument::assignDocumentLayers(const clsCollLayers *documentLayers)
{
    if (documentLayers)
        layers_.assignObject(*documentLayers);
    else
        layers_.initializeObject();
}

void clsDocument::setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings)
{
    dataSource_ = std::move(databaseSettings);
    takeTotalRecords();
}

void clsDocument::assignDocumentHistory(const vlm::DocumentHistory *documentHistory)
{
    history_ = documentHistory ? documentHistory->copyHistory() : vlm::makeDocumentHistory();
}

void clsDocument::assignDocumentSpecificData(const vlm::DocumentPayload *documentSpecificData)
{
    payload_.reset();
    if (!documentSpecificData)
        return;
    // The payload class follows the current page settings' document type, so page settings must be
    // assigned first; no class for the type leaves payload_ null.
    payload_ = vlm::createDocumentPayload(pageSettings_.getDocumentType());
    if (payload_)
        payload_->assignObject(*documentSpecificData);
}

clsBoundingBox clsDocument::getBoundingBox() const
{
    return pageSettings_.getBoundingBox();
}

void clsDocument::assignObject(const clsDocument &document)
{
    // Copying from itself does nothing.
    if (&document == this)
        return;
    // Page settings go first so the payload takes the new document type. The print context goes
    // last so its copy takes the shared data source's record total again.
    assignPageSettings(&document.pageSettings_);
    assignDocumentLayers(&document.layers_);
    assignDocumentHistory(document.history_.get());
    assignDocumentSpecificData(document.payload_.get());
    setDatabaseSettings(document.dataSource_);
    assignPrintContext(&document.printContext_);
}

void clsDocument::setZoomValue(int32_t zoomValue)
{
    // Zero is taken as 100 %; every other value, including a negative one, is stored as given.
    zoomValue_ = zoomValue == 0 ? 100 : zoomValue;
}

ScaleMethod clsDocument::getScaleMethod() const
{
    return getScaleMethodAndRatio().method;
}

int32_t clsDocument::getScaleRatio() const
{
    return getScaleMethodAndRatio().ratio;
}

vlm::Zoom clsDocument::getScaleMethodAndRatio() const
{
    return vlm::Zoom::ofPercent(zoomValue_);
}

double clsDocument::screenToDocument(double screenCoor) const
{
    switch (getScaleMethod()) {
    // At 25 % the zoom reduces with ratio 4, so 10 pixels are 40 dots; at 200 % it enlarges with
    // ratio 2, so 10 pixels are 5 dots.
    case ScaleMethod::Reduce: return screenCoor * getScaleRatio();
    case ScaleMethod::Enlarge: return screenCoor / getScaleRatio();
    default: return screenCoor;
    }
}

double clsDocument::documentToScreen(double docCoor) const
{
    switch (getScaleMethod()) {
    // This is the inverse of screenToDocument: at 25 %, 40 dots are 10 pixels.
    case ScaleMethod::Reduce: return docCoor / getScaleRatio();
    case ScaleMethod::Enlarge: return docCoor * getScaleRatio();
    default: return docCoor;
    }
}

bool clsDocument::updateCanvasAreas(vlm::PictureBox &picDestination, const clsUpdateArea &updateTiles,
                                    bool showGrid, bool highlightActiveLayer)
{
    // updateCanvasAreas stands for "updateDocumentAreas" in failure reports.
    return vlm::reportingFailures(QStringLiteral("updateDocumentAreas"), vlm::DrawingFailures, [&] {
        // Only the given tiles are redrawn, with the current layer drawn anew over the others.
        return layers_.renderTiles(picDestination, updateTiles, pageSettings_, getScaleMethodAndRatio(),
                                   showGrid, highlightActiveLayer, true, RenderFlag::CurrentLayer);
    });
}

bool clsDocument::generateCanvasPicture(vlm::PictureBox &picDestination, bool showGrid,
                                        bool highlightActiveLayer, int32_t renderFlag)
{
    return generateDocumentPicture(picDestination, getScaleMethodAndRatio(), showGrid, highlightActiveLayer,
                                   renderFlag);
}

bool clsDocument::generateFullSizeDocumentPicture(vlm::PictureBox &picDestination)
{
    // A default vlm::Zoom draws one to one.
    return generateDocumentPicture(picDestination, vlm::Zoom{}, false, false, RenderFlag::AsTheyAre);
}

bool clsDocument::generateDocumentSnapshot(vlm::PictureBox &picDestination)
{
    // Reduces by 4, giving a picture a quarter of the page's width and height.
    return generateDocumentPicture(picDestination, vlm::Zoom{ScaleMethod::Reduce, 4}, false, false,
                                   RenderFlag::AsTheyAre);
}

bool clsDocument::generateDocumentPicture(vlm::PictureBox &picDestination, vlm::Zoom zoom, bool showGrid,
                                          bool highlightActiveLayer, int32_t renderFlag)
{
    return vlm::reportingFailures(QStringLiteral("generateDocumentPicture"), vlm::DrawingFailures, [&] {
        // The picture is sized from the page's dot size rounded half to even, so 1234.5 gives
        // 1234; when sizing fails, nothing is rendered and the answer is false.
        if (!modPictureBox::resizePictureBoxByRatio(
                picDestination, vlm::roundHalfEven(pageSettings_.getDocumentWidth()),
                vlm::roundHalfEven(pageSettings_.getDocumentHeight()), zoom))
            return false;
        return layers_.renderLayers(picDestination, pageSettings_, zoom, showGrid, highlightActiveLayer,
                                    renderFlag);
    });
}

void clsDocument::takeTotalRecords()
{
    // Without a data source, or when the count is unknown, the print context keeps its record
    // total.
    if (!dataSource_)
        return;
    if (const std::optional<int32_t> total = vlm::totalRecordsForCurrentQuery(*dataSource_))
        printContext_.setTotalRecords(*total);
}
