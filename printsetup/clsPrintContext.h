#pragma once
// A document's print-job settings (copies, sheets, record range, total
// records, sequence, volume option, cells per sheet), the page, record and
// copy arithmetic over them, and the PRINT_CONTEXT block of the document
// file:
//
//   <PC>
//   <PCPS>0</PCPS>      sequence
//   <PCSR>0</PCSR>      start record
//   <PCER>0</PCER>      end record
//   <PCTR>1</PCTR>      total records
//   <PCR>10</PCR>       replicas
//   <PCS>1</PCS>        sheets
//   <PCVO>0</PCVO>      volume option
//   <PCTCP>10</PCTCP>   cells on the page
//   </PC>
//
// lines separated by CR LF, no line break after "</PC>".

#include "printsetup/printplanner.h"

#include <QByteArray>

#include <cstdint>

namespace PrintSequence {
constexpr int32_t Collated = 0;
constexpr int32_t Interleaved = 1; // any other value counts as collated
} // namespace PrintSequence

namespace VolumeOption {
constexpr int32_t SingleSheet = 0;   // replicas = cells
constexpr int32_t SpecifySheets = 1; // replicas = sheets x cells
constexpr int32_t SingleCard = 2;    // replicas 1
constexpr int32_t SpecifyCards = 3;  // replicas as typed
} // namespace VolumeOption

class clsPrintContext {
public:
    clsPrintContext();

    int32_t getTotalCellsOnThePage() const { return totalCellsOnThePage_; }
    // Stores the cells, then takes the replicas from the sheets.
    void setTotalCellsOnThePage(int32_t totalCells);
    // Under volume option 0 or 1 replicas becomes the copies of the sheets
    // (modPrintSettings::copiesOfSheets), also past what a print job takes;
    // left as it is when the replicas cannot hold them.
    void takeReplicasFromSheets();

    int32_t getPrintSequence() const { return printSequence_; }
    void setPrintSequence(int32_t printSequence) { printSequence_ = printSequence; }
    int32_t getReplicas() const { return replicas_; }
    void setReplicas(int32_t replicas) { replicas_ = replicas; }
    int32_t getSheets() const { return sheets_; }
    void setSheets(int32_t sheets) { sheets_ = sheets; }
    int32_t getStartRecord() const { return startRecord_; }
    void setStartRecord(int32_t startRecord) { startRecord_ = startRecord; }
    int32_t getEndRecord() const { return endRecord_; }
    void setEndRecord(int32_t endRecord) { endRecord_ = endRecord; }
    int32_t getVolumeOption() const { return volumeOption_; }
    void setVolumeOption(int32_t volumeOption) { volumeOption_ = volumeOption; }

    int32_t getTotalRecords() const { return totalRecords_; }
    // A new total keeps the range inside 0 .. total - 1 (when total >= 1);
    // an end that was the last record stays the last record.
    void setTotalRecords(int32_t newTotalRecords);

    bool isCollated() const { return printSequence_ != PrintSequence::Interleaved; }
    int64_t getPrintableRecords() const { return int64_t(endRecord_) - startRecord_ + 1; }

    // The arithmetic of a merge run over these settings; see PrintPlanner.
    // -1 without cells, for a page outside the run, or (copy number) for a
    // cell outside the sheet; an empty or reversed range has no pages.
    int64_t getTotalPages() const;
    int64_t getStartingRecordOnThePage(int64_t pageNumber) const;
    int64_t getPrintableCellsOnThePage(int64_t pageNumber) const;
    int64_t getPrintCopyNumber(int64_t currentPage, int64_t currentCellOnPage) const;

    // The job these settings describe, merged over the record range or
    // plain (replicas cards in all).
    vlm::PrintJobInput getPrintJob(bool merge) const;

    // Copies in the order sequence, start, total (through setTotalRecords),
    // end, replicas, sheets, volume option, cells (through its setter).
    void assignObject(const clsPrintContext &printContext);

    // Reads the block: each field on its own, tags without regard to case,
    // numbers rounded half to even; a missing or unreadable field keeps its
    // value. The total is applied before the range, so that a stored range
    // comes back as it was stored, and the cells last.
    void readObject(QByteArrayView text);
    QByteArray writeObject() const;

    void initializeObject();

    static QByteArray getBeginSaveTag() { return QByteArrayLiteral("<PC>"); }
    static QByteArray getEndSaveTag() { return QByteArrayLiteral("</PC>"); }

private:
    vlm::PrintPlanner mergePlanner() const { return vlm::PrintPlanner(getPrintJob(true)); }
    // A first record past the total (or below 0) becomes 0, a last record
    // past it (or below 0) the total's last.
    void holdRangeInTotal();

    int32_t replicas_ = 0;
    int32_t sheets_ = 0;
    int32_t startRecord_ = 0;
    int32_t endRecord_ = 0;
    int32_t totalRecords_ = 0;
    int32_t printSequence_ = 0;
    int32_t volumeOption_ = 0;
    int32_t totalCellsOnThePage_ = 0;
};
