#pragma once
// The one place that turns a print job into pages: how many pages and jobs a
// run has, and for every page the cards it holds, each with its cell, its
// record and its sequence number. The print runs and the print preview both
// read it, so the preview shows exactly what is printed.
//
// A merge job prints every record of the range copies times. Collated, all
// copies of one record come first, each record filling pages of its own; one
// print job. Interleaved, every record is printed once per pass, one pass a
// copy; each pass is a print job of its own and the page count runs on
// across passes.
//
// A plain job (no merge: a plain or a numbered design) prints copies cards
// in all, cells to a page, numbered 0 upwards; the sequence and the record
// range do not apply.
//
// An empty or reversed record range, no copies or no cells give a job
// without pages. Counts run in 64 bits: pages and sequence numbers of large
// jobs pass 2^31.
//
// Given the block of cells that lies on the paper (sheetcells.h), a page
// lists only the cards of those cells: the counts and numbers stay those of
// the whole sheet, but a page's list, and so its memory and work, follows
// the cells on the paper.

#include "printsetup/sheetcells.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace vlm {

struct PrintJobInput {
    int32_t cellsPerSheet = 1; // rows x columns
    int32_t copies = 1;        // per record in a merge, in all otherwise
    int32_t startRecord = 0;   // first record, 0-based
    int32_t endRecord = 0;     // last record, inclusive
    int32_t printSequence = 0; // 1 interleaved, anything else collated
    bool merge = false;
};

struct PlannedCard {
    int32_t cell = 0;     // 0-based, row by row from the top left
    int64_t record = -1;  // the card's record; -1 in a plain job
    int64_t sequence = 0; // 0-based number of the card in printing order

    bool operator==(const PlannedCard &) const = default;
};

struct PlannedPage {
    int64_t page = -1;    // index over the whole run
    int64_t job = -1;     // the print job it belongs to
    bool endsJob = false; // the job ends after this page
    QList<PlannedCard> cards;
};

class PrintPlanner {
public:
    // The cells on the paper: every cell when not given.
    explicit PrintPlanner(const PrintJobInput &input, std::optional<SheetCells> onPaper = std::nullopt);

    bool isCollated() const { return collated_; }
    // Pages of the whole run; -1 without cells.
    int64_t totalPages() const;
    // Cards of the whole run, those of cells off the paper among them.
    int64_t totalCards() const { return valid() ? copies_ * records_ : 0; }
    // The first record on a page; -1 for a page outside the run and in a
    // plain job.
    int64_t startingRecord(int64_t page) const;
    // Cards on a page; -1 for a page outside the run.
    int64_t printableCells(int64_t page) const;
    // The sequence number of the card in a cell; -1 outside the run.
    int64_t copyNumber(int64_t page, int64_t cell) const;

    // Print jobs of the run: 0 without pages, one a pass when interleaved
    // merging, else 1. Every job has pagesPerJob() pages.
    int64_t jobCount() const;
    int64_t pagesPerJob() const;
    int64_t firstPageOfJob(int64_t job) const;

    // The cards of one page that lie on the paper, by cell; no cards (and
    // page -1) outside the run.
    PlannedPage page(int64_t page) const;

private:
    bool valid() const { return cells_ > 0 && copies_ > 0 && records_ > 0; }
    bool inRun(int64_t page) const { return valid() && page >= 0 && page < totalPages(); }
    // Pages one record fills, collated: ceil(copies / cells).
    int64_t pagesPerRecord() const;
    // Pages of one pass, interleaved: ceil(records / cells).
    int64_t pagesPerPass() const;

    int64_t cells_;
    int64_t copies_;
    int64_t start_;
    int64_t records_;
    bool collated_;
    bool merge_;
    std::optional<SheetCells> onPaper_;
};

} // namespace vlm
