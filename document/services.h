#pragma once
// The services of the document model: what it asks of the floors above it,
// which install them at start-up (and tests, through their fakes). Each
// entry says who installs it and what the document does while none is.

#include "document/datasourcelink.h"
#include "document/documenthistory.h"
#include "document/drawing/gridpainter.h"
#include "document/file/documentblockowner.h"
#include "document/file/fileprogress.h"
#include "document/objects/objectfactory.h"
#include "document/objects/propertyeditors.h"
#include "platform/service.h"

namespace vlm {

namespace services {

// The maker of a new document's edit history (document/documenthistory.h),
// for the editor's history to install; without one a document has none.
inline Service<DocumentHistoryMaker> documentHistoryMaker;

// A new document's data source and its record count
// (document/datasourcelink.h). The database merge installs them at start-up
// (datamerge/documentdatasource); without them a new document has no data
// source and its print context keeps its record count.
inline Service<DataSourceHooks> dataSourceHooks;

// The grid over the canvas (document/drawing/gridpainter.h), for the
// editor's grid to install; without one no grid is drawn.
inline Service<GridPainter> gridPainter;

// The progress bar's step while a file is read (document/file/fileprogress.h).
// The open flow installs it while it reads (editor/modFileOpen); without
// one, steps go nowhere.
inline Service<FileProgress> fileProgress;

// The creators of the drawing objects by type code
// (document/objects/objectfactory.h, filled through registerType). The
// program's entry registers every class (barcode/programobjects); an empty
// entry behaves as an unknown code.
inline Service<ObjectCreators> objectCreators;

// The property dialogs by type code (document/objects/propertyeditors.h,
// filled through setEditor). The program's entry registers the line, shape,
// gradient, image and text dialogs (editor/propertydialogs); without one an
// object's showPropertyEditor answers false.
inline Service<PropertyEditorTable> propertyEditors;

// The owners of the file blocks that belong to higher floors
// (document/file/documentblockowner.h, filled through
// registerDocumentBlockOwner). The database merge registers its DATABASE
// block at start-up (datamerge/documentdatasource); a block without an
// owner is skipped when read and not written.
inline Service<DocumentBlockOwners> documentBlockOwners;

} // namespace services
} // namespace vlm
