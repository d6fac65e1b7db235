/*
 * Keeps a document's print-job settings and what follows from them: the setters for the cells and
 * the total adjust the replicas and the record range, the page and copy arithmetic goes to a merge
 * planner built from getPrintJob on each call, and readObject and writeObject move the settings to
 * and from tagged text. Order matters throughout, because setTotalRecords may move the end record
 * and setTotalCellsOnThePage may recompute the replicas from the sheets.
 */
#include "printsetup/clsPrintContext.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "printsetup/modPrintSettings.h"

#include <limits>
#include <optional>

namespace {

int32_t clampToInt32(int64_t value)
{
    // Out-of-range values saturate instead of wrapping, e.g. 3000000000 becomes 2147483647.
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The whole number stored under a tag; nothing when the tag is missing or
// its value is not a number.
std::optional<int32_t> storedNumber(QByteArrayView text, const char *name)
{
    // E.g. the name "PCR" gives the tags <PCR> and </PCR>.
    const QByteArray open = QByteArray("<") + name + ">";
    const QByteArray close = QByteArray("</") + name + ">";
    return vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        const QByteArray value =
            modStringHandler::getTextBetween(text, open, close, 0, modStringHandler::TextCompare);
        return vlm::parseLong(QString::fromLatin1(value));
    });
}

QByteArray line(const char *name, int32_t value)
{
    // E.g. line("PCR", 10) gives "<PCR>10</PCR>" followed by CR LF.
    return QByteArray("<") + name + ">" + QByteArray::number(value) + "</" + name + ">\r\n";
}

} // namespace

clsPrintContext::clsPrintContext()
{
    initializeObject();
}

void clsPrintContext::initializeObject()
{
    startRecord_ = 0;
    endRecord_ = 0;
    // After this call the range is record 0 to record 0; when the total already was 1 the call
    // returns at once and the zeroed range stands.
    setTotalRecords(1);
    printSequence_ = PrintSequence::Collated;
    replicas_ = 1;
    sheets_ = 1;
    volumeOption_ = VolumeOption::SingleSheet;
    // Called after the volume option and sheets are set, because under SingleSheet or
    // SpecifySheets it recomputes replicas_ from them, replacing the 1 set above.
    setTotalCellsOnThePage(1);
}

void clsPrintContext::setTotalCellsOnThePage(int32_t totalCells)
{
    totalCellsOnThePage_ = totalCells;
    takeReplicasFromSheets();
}

void clsPrintContext::takeReplicasFromSheets()
{
    if (volumeOption_ == VolumeOption::SingleSheet || volumeOption_ == VolumeOption::SpecifySheets) {
        // Copies past what a print job takes are kept, as a file stores
        // them: the print dialog prints them and the render tool refuses
        // them. A product the replicas cannot hold leaves them as they are.
        const int64_t replicas = modPrintSettings::copiesOfSheets(sheets_, totalCellsOnThePage_);
        // The product is computed in 64 bits; when clamping would change it, replicas_ keeps its
        // old value rather than a clipped one.
        if (replicas == clampToInt32(replicas))
            replicas_ = static_cast<int32_t>(replicas);
    }
}

void clsPrintContext::setTotalRecords(int32_t newTotalRecords)
{
    // An unchanged total returns early, leaving even an out-of-range start or end as it is.
    if (newTotalRecords == totalRecords_)
        return;
    // An end at the old last record follows the total: with 10 records and end 9, a total of 20
    // moves the end to 19, while an end of 5 stays 5 unless the new total is 5 or less.
    if (int64_t(endRecord_) == int64_t(totalRecords_) - 1)
        endRecord_ = clampToInt32(int64_t(newTotalRecords) - 1);
    totalRecords_ = newTotalRecords;
    holdRangeInTotal();
}

void clsPrintContext::holdRangeInTotal()
{
    // With a total of 0 any start becomes 0 and any end -1, an empty range of 0 printable records.
    if (startRecord_ >= totalRecords_ || startRecord_ < 0)
        startRecord_ = 0;
    if (endRecord_ >= totalRecords_ || endRecord_ < 0)
        endRecord_ = clampToInt32(int64_t(totalRecords_) - 1);
}

int64_t clsPrintContext::getTotalPages() const
{
    // Each query builds a new planner from the current settings, always as a merge, so it reflects
    // every setter call made before it.
    return mergePlanner().totalPages();
}

int64_t clsPrintContext::getStartingRecordOnThePage(int64_t pageNumber) const
{
    return mergePlanner().startingRecord(pageNumber);
}

int64_t clsPrintContext::getPrintableCellsOnThePage(int64_t pageNumber) const
{
    return mergePlanner().printableCells(pageNumber);
}

int64_t clsPrintContext::getPrintCopyNumber(int64_t currentPage, int64_t currentCellOnPage) const
{
    return mergePlanner().copyNumber(currentPage, currentCellOnPage);
}

vlm::PrintJobInput clsPrintContext::getPrintJob(bool merge) const
{
    vlm::PrintJobInput job;
    // The total and the volume option are not part of the job; only cells, copies, range, sequence
    // and the merge flag reach the planner.
    job.cellsPerSheet = totalCellsOnThePage_;
    job.copies = replicas_;
    job.startRecord = startRecord_;
    job.endRecord = endRecord_;
    job.printSequence = printSequence_;
    job.merge = merge;
    return job;
}

void clsPrintContext::assignObject(const clsPrintContext &printContext)
{
    printSequence_ = printContext.printSequence_;
    startRecord_ = printContext.startRecord_;
    // The total goes in after the start but before the end: setTotalRecords may move the end, and
    // the next line then puts the source's end in its place.
    setTotalRecords(printContext.totalRecords_);
    endRecord_ = printContext.endRecord_;
    replicas_ = printContext.replicas_;
    sheets_ = printContext.sheets_;
    volumeOption_ = printContext.volumeOption_;
    // Cells last, with sheets and volume option already copied, so under option 0 or 1 the
    // replicas are recomputed from the source's sheets over the copied value.
    setTotalCellsOnThePage(printContext.totalCellsOnThePage_);
}

void clsPrintContext::readObject(QByteArrayView text)
{
    if (const auto v = storedNumber(text, "PCPS"))
        printSequence_ = *v;
    if (const auto v = storedNumber(text, "PCTR"))
        setTotalRecords(*v);
    if (const auto v = storedNumber(text, "PCSR"))
        startRecord_ = *v;
    if (const auto v = storedNumber(text, "PCER"))
        endRecord_ = *v;
    // The total is read first so that it keeps the stored range; a range
    // the file holds past its own total is held inside it.
    holdRangeInTotal();
    // Replicas, sheets and option come before the cells, so a file under option 0 or 1 gets its
    // replicas from its stored sheets and cells rather than from PCR.
    if (const auto v = storedNumber(text, "PCR"))
        replicas_ = *v;
    if (const auto v = storedNumber(text, "PCS"))
        sheets_ = *v;
    if (const auto v = storedNumber(text, "PCVO"))
        volumeOption_ = *v;
    if (const auto v = storedNumber(text, "PCTCP"))
        setTotalCellsOnThePage(*v);
}

QByteArray clsPrintContext::writeObject() const
{
    // The tags are written in another order than they are read; readObject looks each one up on
    // its own, so the order does not matter to it.
    return getBeginSaveTag() + "\r\n" + line("PCPS", printSequence_) + line("PCSR", startRecord_)
           + line("PCER", endRecord_) + line("PCTR", totalRecords_) + line("PCR", replicas_)
           + line("PCS", sheets_) + line("PCVO", volumeOption_) + line("PCTCP", totalCellsOnThePage_)
           + getEndSaveTag();
}
