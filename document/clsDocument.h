#pragma once
// One open design: its page settings, print context, layer stack, edit
// history, the payload of its document type and its data source, and the
// zoom at which its window shows it. It converts between document dots and
// canvas pixels and renders the whole design, or dirty tiles of it, through
// the layer stack's renderer.
//
// The page settings, print context and layers are the document's own and
// always there; assigning them copies. The payload and the history may be
// missing. The data source is shared: setDatabaseSettings keeps the
// caller's reference, so a copy of a document uses its source's data
// source. The history and the data source come from the floors above (see
// documenthistory.h and datasourcelink.h).

#include "common/zoom.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsPageSettings.h"
#include "document/documentpayload.h"
#include "printsetup/clsPrintContext.h"

#include <cstdint>
#include <memory>

class clsBoundingBox;
class clsDatabase;
class clsUpdateArea;

namespace vlm {
class DocumentHistory;
class PictureBox;
} // namespace vlm

class clsDocument {
public:
    clsDocument() { initializeObject(); }
    clsDocument(const clsDocument &) = delete;
    clsDocument &operator=(const clsDocument &) = delete;

    // New page settings, layer stack, history and data source (when their
    // makers are installed) and print context, whose cells per page are the
    // page settings' rows x columns; no payload; zoom 0.
    void initializeObject();

    // nullptr gives new default page settings; otherwise a copy, after
    // which the print context takes the new cells per page.
    void assignPageSettings(const clsPageSettings *pageSettings);
    clsPageSettings &getPageSettings() { return pageSettings_; }
    const clsPageSettings &getPageSettings() const { return pageSettings_; }

    // nullptr gives a new print context; otherwise a copy, which then takes
    // the cells per page of the page settings and, with a data source, the
    // records of its current query.
    void assignPrintContext(const clsPrintContext *printContext);
    clsPrintContext &getPrintContext() { return printContext_; }
    const clsPrintContext &getPrintContext() const { return printContext_; }

    // nullptr gives an empty stack; otherwise a deep copy.
    void assignDocumentLayers(const clsCollLayers *documentLayers);
    clsCollLayers &getDocumentLayers() { return layers_; }
    const clsCollLayers &getDocumentLayers() const { return layers_; }

    // Keeps the reference; with a data source the print context takes the
    // records of its current query.
    void setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings);
    std::shared_ptr<clsDatabase> getDatabaseSettings() const { return dataSource_; }

    // nullptr gives a new history; otherwise a deep copy.
    void assignDocumentHistory(const vlm::DocumentHistory *documentHistory);
    std::shared_ptr<vlm::DocumentHistory> getDocumentHistory() const { return history_; }

    // nullptr removes the payload; otherwise a new payload of the class for
    // the page settings' document type takes what the given one carries
    // (none for a type that has no class).
    void assignDocumentSpecificData(const vlm::DocumentPayload *documentSpecificData);
    std::shared_ptr<vlm::DocumentPayload> getDocumentSpecificData() const { return payload_; }

    // The page settings' box.
    clsBoundingBox getBoundingBox() const;

    // In this order: page settings, layers, history and payload copied,
    // the data source shared, the print context copied. The zoom stays.
    void assignObject(const clsDocument &document);

    // Percent; 0 is stored as 100.
    void setZoomValue(int32_t zoomValue);
    int32_t getZoomValue() const { return zoomValue_; }
    // The method and ratio of the zoom (vlm::Zoom::ofPercent): reduce below
    // 100 %, one to one at 100 %, enlarge above; the ratio 100 / zoom or
    // zoom / 100 rounded half to even (1 at 100 %).
    ScaleMethod getScaleMethod() const;
    int32_t getScaleRatio() const;
    vlm::Zoom getScaleMethodAndRatio() const;

    // Lengths and coordinates at the zoom, exact (callers round): dots to
    // canvas pixels divides by the ratio when reducing and multiplies when
    // enlarging; pixels to dots the other way.
    double screenToDocument(double screenCoor) const;
    double documentToScreen(double docCoor) const;

    // Composes the tiles, as they are given, at the zoom onto the canvas
    // picture: each whitened first, only the current layer drawn anew.
    // Failures are reported as "updateDocumentAreas" and answer false.
    bool updateCanvasAreas(vlm::PictureBox &picDestination, const clsUpdateArea &updateTiles, bool showGrid,
                           bool highlightActiveLayer);
    // The whole design: the picture is first sized to it at the zoom, one
    // to one, or reduced by 4, then rendered. The canvas with the grid,
    // highlight and render flag asked for; the full-size picture and the
    // snapshot without grid or highlight, from the layer pictures as they
    // are. A picture that cannot be sized answers false; failures are
    // reported as "generateDocumentPicture".
    bool generateCanvasPicture(vlm::PictureBox &picDestination, bool showGrid, bool highlightActiveLayer,
                               int32_t renderFlag);
    bool generateFullSizeDocumentPicture(vlm::PictureBox &picDestination);
    bool generateDocumentSnapshot(vlm::PictureBox &picDestination);

private:
    bool generateDocumentPicture(vlm::PictureBox &picDestination, vlm::Zoom zoom, bool showGrid,
                                 bool highlightActiveLayer, int32_t renderFlag);
    // The data source's record count into the print context, when both are
    // there.
    void takeTotalRecords();

    clsPageSettings pageSettings_;
    clsPrintContext printContext_;
    std::shared_ptr<vlm::DocumentPayload> payload_;
    clsCollLayers layers_;
    std::shared_ptr<vlm::DocumentHistory> history_;
    std::shared_ptr<clsDatabase> dataSource_;
    int32_t zoomValue_ = 0;
};
