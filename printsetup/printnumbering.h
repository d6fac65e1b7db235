#pragma once
// The side of a numbering drawing object (the auto-number) that says what
// its number counts on printed cards: the copies printed, or the records of
// a merge. The print engine asks it through this, without knowing the
// object's class; an object that does not answer counts copies, as new
// number settings do.

namespace vlm {

class PrintNumbering {
public:
    virtual ~PrintNumbering() = default;

    // True when the number is the card's sequence number among the copies
    // printed; false when it is the card's record index less the first
    // record printed.
    virtual bool isPerCopy() const = 0;
};

} // namespace vlm
