#pragma once
// What makes it safe to draw cards on several threads at once (the card
// threads of a merged run, printing/cardthreads.h): every piece of state
// that a drawing keeps is either the thread's own or read by every thread
// and written by none while they draw. A cache or a "current" pointer added
// to a drawing path belongs in the first list (a thread_local, named here),
// or it is not safe. The test ThreadRules.EveryThreadLocalIsListed
// (tests/structure) fails on a thread_local in a file that the first list
// does not name, and on a file named here that keeps none.
//
// Each thread's own (thread_local), by file, with what owns it and why:
//
//   common/frmScratchPicBoxes.cpp   scratchPicBoxes(): the scratch pool.
//       The pictures one card's objects draw on and give back; a pool has
//       no lock, and a thread's drawing uses the pool it was made with.
//   platform/fontmeasures.cpp       table(): the font measures. QFont
//       metrics are asked once a font and kept; the program's thread's
//       table follows the font database's changes.
//   platform/textstamps.cpp         TextStamp::of's table: the stamps of
//       texts printed again, beside the thread's font measures.
//   platform/messages.cpp           heldOnThisThread: the HoldingMessages
//       in force, so that a drawing thread's boxes wait for the program's
//       thread (HeldMessages).
//   platform/picturebudget.cpp      current: the PictureBudgetScope in
//       force. A budget holds on the thread that set it only; a drawing
//       thread draws within the single-picture limit.
//   platform/picturebudget.cpp      memoryShort: whether memory within the
//       limits could not be had since the thread last asked
//       (memoryRanShort), so that the card threads draw a card that ran
//       short again with fewer threads at once.
//   document/file/clsPictureData.cpp  unshownCount: the UnshownCount in
//       force while a document is read (a reading is one thread's).
//
// Shared by every thread, each a process-wide atomic, so that the threads'
// tables together stay bounded:
//
//   platform/fontmeasures.cpp   allWidths (widths kept by every table) and
//                               generations (every table's own numbers)
//   platform/textstamps.cpp     allStamps (stamps kept by every table) and
//                               stamped (prints stamped, for checks)
//   platform/richedit_reader.cpp  readings (rich texts read, for checks)
//
// Read by every drawing thread, written only before the threads start (at
// the program's start, or by the run's caller) and never while they draw:
//
//   - the copy of the layers and page settings each thread draws from
//     (made on the caller's thread; their pictures share pixels with the
//     document, never written, and Qt counts the sharing atomically);
//   - the record each card is handed alone (Recordset::currentRecordAlone);
//   - the surface's preparedPicture, which reads nothing of the surface;
//   - the transparent key colour and its substitute (common/modColor),
//     the barcode tables (barcode/modBarcode), the registered object
//     types (document/objects/objectfactory), the blit library's binding
//     (platform/vlmimg: bound under a lock at its first use) and its
//     processor features (vlmimg/blit.c, asked when the library is loaded),
//     the installed services (platform/services), the screen's colour
//     depth (platform/display) and the preferences (common/clsPreferences);
//   - Qt's font database, which locks itself.
//
// Nothing in this header is code: it is the rule, and the files above point
// to it.
