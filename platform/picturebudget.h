#pragma once
// How large the program's raster pictures may grow, counted in pixels.
// One picture never holds more than the single-picture limit: 2^28 pixels
// (1 GiB of 32-bit pixels) unless a document's budget is in force. While a
// document is read its budget is in force: one picture no larger than the
// document can need (four times its own size), and a total for every
// picture made while it is read. A picture refused takes its maker's
// failure path; a total exceeded makes the reading fail.
//
// Picture files are judged before they are unpacked: a file larger than a
// picture within the limit can take (32-bit pixels and headers) is refused.

#include <QtGlobal>

namespace vlm {

struct PictureBudget {
    qint64 singlePixels = 0;
    qint64 totalPixels = 0; // 0: no total

    // The budget of a document of that size in dots with that many paint
    // layers: one picture up to four times the document's pixels, between
    // 2^26 (a 64-megapixel photograph) and 2^28; all pictures together up
    // to eight times the document's pixels and once more for each paint
    // layer, whose painting is of the document's size, between 2^28 and
    // 2^31 (a large poster at 600 dpi and its objects). The ceiling holds
    // whatever a file says of itself: no file takes more than a file of
    // the largest page does. These limits are the rules of a picture's
    // life on the document: what the editor lets it hold is what its
    // reader takes.
    static PictureBudget forDocument(double widthDots, double heightDots, qint64 paintLayers = 0);
    // Its single-picture limit alone.
    PictureBudget withoutTotal() const { return {singlePixels, 0}; }
};

// The single-picture limit without a document's budget.
constexpr qint64 MostPicturePixels = qint64(1) << 28;

// Whether a page of that size in dots can be held and drawn: a layer and
// the page drawn one to one are each one picture of the page's size, so
// the page is held to the single-picture limit. Below one dot in either
// direction is no page.
bool pageFitsOnePicture(double widthDots, double heightDots);

// Puts a budget in force on this thread while it lives, counting from
// nothing. Budgets nest: every budget in force holds, and a picture counts
// against each total.
class PictureBudgetScope {
public:
    explicit PictureBudgetScope(PictureBudget budget);
    ~PictureBudgetScope();
    PictureBudgetScope(const PictureBudgetScope &) = delete;
    PictureBudgetScope &operator=(const PictureBudgetScope &) = delete;

    const PictureBudget &budget() const { return budget_; }
    // The scope in force before this one; nullptr when none.
    const PictureBudgetScope *previous() const { return previous_; }
    // Whether a picture was refused because of the total.
    bool exceeded() const { return exceeded_; }

private:
    friend bool mayMakePicture(qint64 width, qint64 height);

    PictureBudget budget_;
    qint64 used_ = 0;
    bool exceeded_ = false;
    PictureBudgetScope *previous_;
};

// Whether a picture of that size may be made: within the smallest
// single-picture limit in force and within every total in force, which it
// is then counted against. Sizes of 0 or below are no picture and are refused.
bool mayMakePicture(qint64 width, qint64 height);

// Whether a picture of that size is within the smallest single-picture
// limit in force, counted against nothing.
bool fitsOnePicture(qint64 width, qint64 height);

// The most bytes of a picture file that can hold a picture within the
// single-picture limit in force (32-bit pixels and headers): a larger file
// is refused before it is read.
qint64 mostPictureFileBytes();

// Whether a picture file of that many bytes can hold a picture within the
// single-picture limit in force; never once a total in force is exceeded.
bool mayHoldPictureFile(qint64 bytes);

// Notes on this thread that memory within the limits could not be had (the
// system had none left for a picture, or anything else): the same drawing
// may succeed where fewer draw beside it.
void noteMemoryShort();
// Whether memory ran short on this thread since the last call; the note is
// cleared.
bool memoryRanShort();

} // namespace vlm
