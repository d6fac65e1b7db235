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
    printContext_.setTotalCellsOnThePage(pageSettings_.getTotalCellsOnThePage());
    payload_.reset();
    zoomValue_ = 0;
}

void clsDocument::assignPageSettings(const clsPageSettings *page_settings)
{
    if (!page_settings) {
        pageSettings_ = clsPageSettings();
        return;
    }
    pageSettings_.assignObject(*page_settings);
    printContext_.setTotalCellsOnThePage(pageSettings_.getTotalCellsOnThePage());
}

void clsDocument::assignPrintContext(const clsPrintContext *print_context)
{
    if (!print_context) {
        printContext_ = clsPrintContext();
        return;
    }
    printContext_.assignObject(*print_context);
    printContext_.setTotalCellsOnThePage(pageSettings_.getTotalCellsOnThePage());
    takeTotalRecords();
}

void clsDocument::assignDocumentLayers(const clsCollLayers *document_layers)
{
    if (document_layers)
        layers_.assignObject(*document_layers);
    else
        layers_.initializeObject();
}

void clsDocument::setDatabaseSettings(std::shared_ptr<clsDatabase> database_settings)
{
    dataSource_ = std::move(database_settings);
    takeTotalRecords();
}

void clsDocument::assignDocumentHistory(const vlm::DocumentHistory *document_history)
{
    history_ = document_history ? document_history->copyHistory() : vlm::makeDocumentHistory();
}

void clsDocument::assignDocumentSpecificData(const vlm::DocumentPayload *document_specific_data)
{
    payload_.reset();
    if (!document_specific_data)
        return;
    payload_ = vlm::createDocumentPayload(pageSettings_.getDocumentType());
    if (payload_)
        payload_->assignObject(*document_specific_data);
}

clsBoundingBox clsDocument::getBoundingBox() const
{
    return pageSettings_.getBoundingBox();
}

void clsDocument::assignObject(const clsDocument &document)
{
    if (&document == this)
        return;
    assignPageSettings(&document.pageSettings_);
    assignDocumentLayers(&document.layers_);
    assignDocumentHistory(document.history_.get());
    assignDocumentSpecificData(document.payload_.get());
    setDatabaseSettings(document.dataSource_);
    assignPrintContext(&document.printContext_);
}

void clsDocument::setZoomValue(int32_t zoom_value)
{
    zoomValue_ = zoom_value == 0 ? 100 : zoom_value;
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

double clsDocument::screenToDocument(double screen_coor) const
{
    switch (getScaleMethod()) {
    case ScaleMethod::Reduce:
        return screen_coor * getScaleRatio();
    case ScaleMethod::Enlarge:
        return screen_coor / getScaleRatio();
    default:
        return screen_coor;
    }
}

double clsDocument::documentToScreen(double doc_coor) const
{
    switch (getScaleMethod()) {
    case ScaleMethod::Reduce:
        return doc_coor / getScaleRatio();
    case ScaleMethod::Enlarge:
        return doc_coor * getScaleRatio();
    default:
        return doc_coor;
    }
}

bool clsDocument::updateCanvasAreas(vlm::PictureBox &picDestination, const clsUpdateArea &update_tiles,
                                    bool show_grid, bool highlight_active_layer)
{
    return vlm::reportingFailures(QStringLiteral("updateDocumentAreas"), vlm::DrawingFailures, [&] {
        return layers_.renderTiles(picDestination, update_tiles, pageSettings_, getScaleMethodAndRatio(), show_grid,
                                   highlight_active_layer, true, RenderFlag::CurrentLayer);
    });
}

bool clsDocument::generateCanvasPicture(vlm::PictureBox &picDestination, bool show_grid,
                                        bool highlight_active_layer, int32_t render_flag)
{
    return generateDocumentPicture(picDestination, getScaleMethodAndRatio(), show_grid, highlight_active_layer,
                                   render_flag);
}

bool clsDocument::generateFullSizeDocumentPicture(vlm::PictureBox &picDestination)
{
    return generateDocumentPicture(picDestination, vlm::Zoom{}, false, false, RenderFlag::AsTheyAre);
}

bool clsDocument::generateDocumentSnapshot(vlm::PictureBox &picDestination)
{
    return generateDocumentPicture(picDestination, vlm::Zoom{ScaleMethod::Reduce, 4}, false, false,
                                   RenderFlag::AsTheyAre);
}

bool clsDocument::generateDocumentPicture(vlm::PictureBox &picDestination, vlm::Zoom zoom, bool show_grid,
                                          bool highlight_active_layer, int32_t render_flag)
{
    return vlm::reportingFailures(QStringLiteral("generateDocumentPicture"), vlm::DrawingFailures, [&] {
        if (!modPictureBox::resizePictureBoxByRatio(picDestination,
                                                    vlm::roundHalfEven(pageSettings_.getDocumentWidth()),
                                                    vlm::roundHalfEven(pageSettings_.getDocumentHeight()), zoom))
            return false;
        return layers_.renderLayers(picDestination, pageSettings_, zoom, show_grid, highlight_active_layer,
                                    render_flag);
    });
}

void clsDocument::takeTotalRecords()
{
    if (!dataSource_)
        return;
    if (const std::optional<int32_t> total = vlm::totalRecordsForCurrentQuery(*dataSource_))
        printContext_.setTotalRecords(*total);
}
