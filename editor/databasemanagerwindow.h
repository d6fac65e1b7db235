#pragma once
// The database manager for a document window: the "Database" dialog on the
// window's document and its data source, with merge objects that the
// dialog turns plain redrawn in the window. The main window's database
// command, the field pickers and the barcode editor's "&Database Settings"
// open it for the active document window.

class frmVLDoc;

namespace vlm {

// Shows the dialog modally and answers its exit status. With True the
// window's document takes the data source back (setDatabaseSettings), so
// that its print context counts the records of the new current query.
bool showDatabaseManager(frmVLDoc &window);

} // namespace vlm
