#pragma once
// The pool of scratch surfaces of a thread: 16 hidden picture
// boxes and 3 rich-text boxes, each tagged "FREE" or "ALLOCATED", and the
// four built-in stamp pictures found by their tags. For all its frm prefix
// it is no window: nothing of it is ever shown.
//
// A box is handed out as a lease, which gives the box back when it is
// dropped; freePicTmp and freeRtfTmp give it back at once and empty the
// lease. A lease cannot be copied, so no two holders share a box, and a
// lease that was given back, or that a reset of the pool overtook, holds
// nothing and cannot give anything back again.

#include "platform/color.h"
#include "platform/picturebox.h"
#include "platform/richedit.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class frmScratchPicBoxes;

namespace vlm {

// The font that new drawing and empty rich text start with. It comes from
// the preferences (services::defaultFontProvider); until a provider is
// installed it is "Arial" 8 in getNonTransparentColor(black).
struct DefaultFont {
    QString name;
    double size = 8;
    Color color = Black;
};
DefaultFont defaultFont();

// A rich-text box of the pool: a rich text and the back colour it is shown on.
using ScratchRichTextBox = RichEdit;

template <typename Box> class PoolLease {
public:
    PoolLease() = default;
    PoolLease(const PoolLease &) = delete;
    PoolLease &operator=(const PoolLease &) = delete;
    PoolLease(PoolLease &&other) noexcept { take(other); }
    PoolLease &operator=(PoolLease &&other) noexcept
    {
        if (this != &other) {
            giveBack();
            take(other);
        }
        return *this;
    }
    ~PoolLease() { giveBack(); }

    // The box, or nullptr when the lease holds none.
    Box *get() const;
    Box *operator->() const { return get(); }
    Box &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The box's place in the pool, -1 when the lease holds none.
    int index() const { return get() ? index_ : -1; }
    // Gives the box back without a word (a lease that holds none does nothing).
    void giveBack();

private:
    friend class ::frmScratchPicBoxes;
    void take(PoolLease &other)
    {
        pool_ = other.pool_;
        index_ = other.index_;
        serial_ = other.serial_;
        other.pool_ = nullptr;
    }

    frmScratchPicBoxes *pool_ = nullptr;
    int index_ = -1;
    uint64_t serial_ = 0;
};

using PictureBoxLease = PoolLease<PictureBox>;
using RichTextBoxLease = PoolLease<ScratchRichTextBox>;

} // namespace vlm

class frmScratchPicBoxes {
public:
    static constexpr int PictureBoxCount = 16;
    static constexpr int RichTextBoxCount = 3;

    // Loads the pool: resets and clears both sets of boxes and makes the
    // empty rich-text template in the default font. Outstanding leases of a
    // pool must be dropped before the pool.
    frmScratchPicBoxes();
    frmScratchPicBoxes(const frmScratchPicBoxes &) = delete;
    frmScratchPicBoxes &operator=(const frmScratchPicBoxes &) = delete;

    // Every rich-text box gets the empty template text and the tag "FREE".
    void resetRichTextBoxes();
    // Every rich-text box gets the key colour as back colour.
    void clearRichTextBoxes();
    // The lowest free rich-text box, its text reset to the empty template,
    // on the back colour; an empty lease, silently, when none is free.
    vlm::RichTextBoxLease allocateRtfTmp(vlm::Color backColor);
    // Gives a box back (text reset, "FREE") and empties the lease: True;
    // False, silently, for an empty lease or one of another pool.
    bool freeRtfTmp(vlm::RichTextBoxLease &rtfFree);
    // Resets a held box's text and keeps it: True; False, silently, for an
    // empty lease or one of another pool.
    bool reallocateRtfTmp(vlm::RichTextBoxLease &rtfBox);

    // Every picture box gets the size 0 x 0 and the tag "FREE".
    void resetPictureBoxes();
    // Every picture box gets the key colour as back colour.
    void clearPictureBoxes();
    // The lowest free picture box, without picture or self-sizing, on the
    // back colour, of the size, with fresh drawing properties. When none is
    // free: the VO80 box and an empty lease.
    vlm::PictureBoxLease allocatePicTmp(int width, int height, vlm::Color backColor);
    // Gives a box back (0 x 0, "FREE") and empties the lease: True. False
    // for an empty lease; the VO79 box and False for a lease of another pool.
    bool freePicTmp(vlm::PictureBoxLease &picFree);
    // For a held box: no picture, the new size, cleared to its back colour;
    // drawing properties and back colour stay. False, silently, for an empty
    // lease or one of another pool.
    bool reallocatePicTmp(vlm::PictureBoxLease &picBox, int width, int height);
    // Draw width 1, draw mode 13, solid lines, transparent fill, fill and
    // fore colour getNonTransparentColor(black), the default font name and
    // size without bold, italic, underline or strike-through, transparent
    // text, position (0, 0). Nothing for a null box.
    void resetDrawProperties(vlm::PictureBox *picBox);
    // The stamp picture whose tag is the identifier ("BLANK", "AFFIX",
    // "PREPAID", "NOPOSTAGE"; case counts); a null image for any other.
    QImage getResourcePicture(const QString &identifier) const;

    // The template box: an empty text in the default font, size and colour.
    const vlm::RichEdit &rtfInitialize() const { return rtfInitialize_; }

    // A box's pool state: "FREE" or "ALLOCATED".
    QString pictureBoxTag(int index) const { return pictures_.at(size_t(index)).tag; }
    QString richTextBoxTag(int index) const { return richTexts_.at(size_t(index)).tag; }

private:
    template <typename Box> friend class vlm::PoolLease;

    template <typename Box> struct Slot {
        Box box;
        QString tag;
        uint64_t serial = 0;   // changes whenever the box changes holder
        bool pristine = false; // a free rich-text box whose text was reset since its last holder
    };

    vlm::PictureBox *leased(const vlm::PictureBoxLease &lease);
    vlm::ScratchRichTextBox *leased(const vlm::RichTextBoxLease &lease);
    void release(vlm::PictureBoxLease &lease);
    void release(vlm::RichTextBoxLease &lease);
    void resetText(vlm::ScratchRichTextBox &box) const;
    bool sizeBox(vlm::PictureBox &box, int width, int height, const QString &procedure);

    std::array<Slot<vlm::PictureBox>, PictureBoxCount> pictures_;
    std::array<Slot<vlm::ScratchRichTextBox>, RichTextBoxCount> richTexts_;
    vlm::RichEdit rtfInitialize_;
    QByteArray initialRtf_; // the template's rich text
    // The stamp pictures by their tags, each drawn when first asked for.
    mutable std::array<std::pair<QString, QImage>, 4> picResourcePicture_;
    uint64_t nextSerial_ = 1;
};

// The pool of the calling thread, loaded on its first use there: the
// program's thread has one, and so has each thread that draws cards beside
// it (a lease gives its box back to the pool it came from).
frmScratchPicBoxes &scratchPicBoxes();

namespace vlm {

template <typename Box> Box *PoolLease<Box>::get() const
{
    return pool_ ? pool_->leased(*this) : nullptr;
}

template <typename Box> void PoolLease<Box>::giveBack()
{
    if (pool_)
        pool_->release(*this);
    pool_ = nullptr;
}

} // namespace vlm
