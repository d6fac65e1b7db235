/*
 * Runs one thread's pool of scratch boxes. Each slot holds a box, its "FREE" or "ALLOCATED" tag
 * and a serial. A lease keeps the slot's index and the serial it was given, and every access
 * compares the two. Giving a box back, resetting the pool or allocating again sets a new serial,
 * so an old lease then finds nothing. Allocation takes the lowest free slot, readies its box and
 * returns a lease. The constructor builds the empty rich-text template once, and each text reset
 * copies it into a box.
 */
#include "common/frmScratchPicBoxes.h"

#include "common/modColor.h"
#include "common/modError.h"
#include "common/services.h"
#include "common/stamps.h"
#include "platform/messages.h"
#include "platform/services.h"

namespace vlm {
namespace {

// Slots are told apart only by comparing their tag with these two values.
const QString Free = QStringLiteral("FREE");
const QString Allocated = QStringLiteral("ALLOCATED");

// An OK-only box with no icon: the code, the description and a fixed closing line, in paragraphs
// split by CRLF pairs.
void showPoolMessage(const QString &code, const QString &what)
{
    MessageRequest box;
    box.text = QStringLiteral("Error Code: ") + code + QStringLiteral("\r\n\r\n") + what
               + QStringLiteral("\r\n\r\nPlease consult Vellumo Support\r\nregarding this error message.");
    box.icon = MessageIcon::None;
    box.buttons = MessageButtons::Ok;
    showMessageBox(box);
}

} // namespace

// An installed provider that tests true decides. Otherwise the fallback colour goes through
// getNonTransparentColor so that it never equals the key colour.
DefaultFont defaultFont()
{
    if (const DefaultFontProvider &provider = services::defaultFontProvider.current())
        return provider();
    return {QStringLiteral("Arial"), 8, modColor::getNonTransparentColor(Black)};
}

} // namespace vlm

// Every thread builds its own pool, but the static runs only once per process, so the failure
// reporter is installed by the first pool built.
frmScratchPicBoxes::frmScratchPicBoxes()
{
    // The program's pool is loaded at start-up, before anything is drawn:
    // from here on a missing blit library reaches the error reporter.
    static const bool reporting = [] {
        vlm::services::imageLibraryFailure.install([](const QString &function, const QString &message) {
            modError::reportError(function, vlm::ErrorNumber::FileNotFound, message);
        });
        return true;
    }();
    (void)reporting;

    // The order must match the four-element picture array. The images start null and are drawn in
    // getResourcePicture.
    const QString tags[] = {QStringLiteral("BLANK"), QStringLiteral("AFFIX"), QStringLiteral("PREPAID"),
                            QStringLiteral("NOPOSTAGE")};
    for (size_t i = 0; i < picResourcePicture_.size(); ++i)
        picResourcePicture_[i] = {tags[i], QImage()};

    resetPictureBoxes();
    clearPictureBoxes();
    // The empty rich text: the default font name and size, in the default
    // font colour.
    const vlm::DefaultFont font = vlm::defaultFont();
    // initialRtf_ is captured only after font, text and colour are set, so it carries all three.
    rtfInitialize_.setDefaultFont(font.name, font.size);
    rtfInitialize_.setText(QString());
    rtfInitialize_.setSelColor(font.color);
    initialRtf_ = rtfInitialize_.textRTF();
    // This must follow the template capture: resetText copies initialRtf_ and the template's font
    // into each box.
    resetRichTextBoxes();
    clearRichTextBoxes();
}

// ---- leases

vlm::PictureBox *frmScratchPicBoxes::leased(const vlm::PictureBoxLease &lease)
{
    // The lease reaches the box only while its serial is still the slot's. Example: a lease given
    // serial 5 whose box was freed (serial 6) and handed out again (serial 7) gets nullptr.
    auto &slot = pictures_[size_t(lease.index_)];
    return slot.serial == lease.serial_ ? &slot.box : nullptr;
}

vlm::ScratchRichTextBox *frmScratchPicBoxes::leased(const vlm::RichTextBoxLease &lease)
{
    auto &slot = richTexts_[size_t(lease.index_)];
    return slot.serial == lease.serial_ ? &slot.box : nullptr;
}

void frmScratchPicBoxes::release(vlm::PictureBoxLease &lease)
{
    auto &slot = pictures_[size_t(lease.index_)];
    // A stale lease must not empty a box that now belongs to someone else.
    if (slot.serial != lease.serial_)
        return;
    slot.box.resize(0, 0);
    slot.tag = vlm::Free;
    slot.serial = nextSerial_++;
}

void frmScratchPicBoxes::release(vlm::RichTextBoxLease &lease)
{
    auto &slot = richTexts_[size_t(lease.index_)];
    if (slot.serial != lease.serial_)
        return;
    // The text is reset at once and the slot is marked pristine, so the next allocation can skip a
    // second reset.
    resetText(slot.box);
    slot.pristine = true;
    slot.tag = vlm::Free;
    slot.serial = nextSerial_++;
}

// ---- rich-text boxes

void frmScratchPicBoxes::resetText(vlm::ScratchRichTextBox &box) const
{
    box.setDefaultFont(rtfInitialize_.defaultFontName(), rtfInitialize_.defaultFontSize());
    box.setTextRTF(initialRtf_);
}

// The new serials empty every outstanding lease, including leases of boxes that are still
// allocated.
void frmScratchPicBoxes::resetRichTextBoxes()
{
    for (auto &slot : richTexts_) {
        resetText(slot.box);
        slot.pristine = true;
        slot.tag = vlm::Free;
        slot.serial = nextSerial_++;
    }
}

void frmScratchPicBoxes::clearRichTextBoxes()
{
    for (auto &slot : richTexts_)
        slot.box.setBackColor(modColor::transparentKeyColor());
}

// Takes the lowest free slot. The new serial keeps any old lease to this slot away from the new
// holder.
vlm::RichTextBoxLease frmScratchPicBoxes::allocateRtfTmp(vlm::Color backColor)
{
    for (size_t i = 0; i < richTexts_.size(); ++i) {
        auto &slot = richTexts_[i];
        if (slot.tag != vlm::Free)
            continue;
        // A free box is out of every holder's reach: one reset since its
        // last holder is enough.
        if (!slot.pristine)
            resetText(slot.box);
        // The new holder will change the text, so the next free slot must be reset again.
        slot.pristine = false;
        slot.box.setBackColor(backColor);
        slot.tag = vlm::Allocated;
        slot.serial = nextSerial_++;
        vlm::RichTextBoxLease lease;
        lease.pool_ = this;
        lease.index_ = int(i);
        lease.serial_ = slot.serial;
        return lease;
    }
    return {};
}

bool frmScratchPicBoxes::freeRtfTmp(vlm::RichTextBoxLease &rtfFree)
{
    // Only leases of this pool that still hold their box are given back. giveBack resets the text,
    // frees the slot and empties the lease.
    if (rtfFree.pool_ != this || !rtfFree)
        return false;
    rtfFree.giveBack();
    return true;
}

bool frmScratchPicBoxes::reallocateRtfTmp(vlm::RichTextBoxLease &rtfBox)
{
    if (rtfBox.pool_ != this || !rtfBox)
        return false;
    // The serial does not change, so the same lease keeps the box. pristine stays false.
    auto &slot = richTexts_[size_t(rtfBox.index_)];
    resetText(slot.box);
    slot.tag = vlm::Allocated;
    return true;
}

// ---- picture boxes

bool frmScratchPicBoxes::sizeBox(vlm::PictureBox &box, int width, int height, const QString &procedure)
{
    // A negative size is reported and the box stays as it was.
    if (width < 0 || height < 0) {
        modError::reportError(procedure, 380);
        return false;
    }
    box.resize(width, height);
    // A zero width or height is accepted as an empty box without checking the image. Example: 100
    // x 0 passes. A positive size with a null image is shrunk back to 0 x 0 so that no half-made
    // box stays.
    if (width > 0 && height > 0 && box.image().isNull()) {
        // The bitmap could not be had.
        box.resize(0, 0);
        modError::reportError(procedure, vlm::ErrorNumber::NoResources);
        return false;
    }
    return true;
}

void frmScratchPicBoxes::resetPictureBoxes()
{
    for (auto &slot : pictures_) {
        slot.box.resize(0, 0);
        slot.tag = vlm::Free;
        slot.serial = nextSerial_++;
    }
}

void frmScratchPicBoxes::clearPictureBoxes()
{
    for (auto &slot : pictures_)
        slot.box.setBackColor(modColor::transparentKeyColor());
}

vlm::PictureBoxLease frmScratchPicBoxes::allocatePicTmp(int width, int height, vlm::Color backColor)
{
    for (size_t i = 0; i < pictures_.size(); ++i) {
        auto &slot = pictures_[i];
        if (slot.tag != vlm::Free)
            continue;
        vlm::PictureBox &box = slot.box;
        box.prepareForReuse(backColor);
        // When sizing fails, the slot stays "FREE" and only sizeBox's report is shown. The VO80
        // box below is shown only when no slot is free.
        if (!sizeBox(box, width, height, QStringLiteral("allocatePicTmp")))
            return {};
        // Reset on every allocation, so no drawing state carries over from an earlier holder.
        resetDrawProperties(&box);
        slot.tag = vlm::Allocated;
        slot.serial = nextSerial_++;
        vlm::PictureBoxLease lease;
        lease.pool_ = this;
        lease.index_ = int(i);
        lease.serial_ = slot.serial;
        return lease;
    }
    vlm::showPoolMessage(QStringLiteral("VO80"),
                         QStringLiteral("Vellumo was unable to allocate\r\nmemory for a picture box. "));
    return {};
}

bool frmScratchPicBoxes::freePicTmp(vlm::PictureBoxLease &picFree)
{
    // An empty lease returns false without a message. Only a lease of another pool shows the VO79
    // box.
    if (!picFree.pool_)
        return false;
    if (picFree.pool_ != this) {
        vlm::showPoolMessage(QStringLiteral("VO79"),
                             QStringLiteral("Vellumo is trying to free a\r\ncorruped picture box. "));
        return false;
    }
    if (!picFree) {
        // Overtaken by a reset of the pool: the box is no longer this holder's.
        picFree.pool_ = nullptr;
        return false;
    }
    picFree.giveBack();
    return true;
}

bool frmScratchPicBoxes::reallocatePicTmp(vlm::PictureBoxLease &picBox, int width, int height)
{
    if (picBox.pool_ != this || !picBox)
        return false;
    auto &slot = pictures_[size_t(picBox.index_)];
    // The serial and the lease stay. If sizing fails, the box is left at 0 x 0 while the lease
    // still holds it.
    slot.box.clearPicture();
    if (!sizeBox(slot.box, width, height, QStringLiteral("reallocatePicTmp")))
        return false;
    slot.tag = vlm::Allocated;
    return true;
}

void frmScratchPicBoxes::resetDrawProperties(vlm::PictureBox *picBox)
{
    if (!picBox)
        return;
    // Read on every call, so a change of provider affects every later allocation.
    const vlm::DefaultFont font = vlm::defaultFont();
    picBox->setDrawWidth(1);
    picBox->setDrawMode(13);
    picBox->setDrawStyle(0);
    picBox->setFillStyle(1);
    picBox->setFillColor(modColor::getNonTransparentColor(vlm::Black));
    picBox->setFontName(font.name);
    picBox->setFontSize(font.size);
    picBox->setFontBold(false);
    picBox->setFontItalic(false);
    picBox->setFontUnderline(false);
    picBox->setFontStrikethrough(false);
    picBox->setFontTransparent(true);
    picBox->setForeColor(modColor::getNonTransparentColor(vlm::Black));
    picBox->setCurrentPosition(0, 0);
}

QImage frmScratchPicBoxes::getResourcePicture(const QString &identifier) const
{
    // Exact, case-sensitive match over the four tags. The array is mutable so that this const
    // method can cache a drawn picture per pool, and so per thread.
    for (auto &[tag, picture] : picResourcePicture_) {
        if (tag == identifier) {
            // Drawn at its first use: most runs, and most threads that
            // draw cards, never ask for one.
            if (picture.isNull())
                picture = vlm::drawStampPicture(tag);
            return picture;
        }
    }
    return QImage();
}

// Each thread's own (platform/perthread.h).
frmScratchPicBoxes &scratchPicBoxes()
{
    // Built on the first call in each thread and destroyed when that thread ends.
    thread_local frmScratchPicBoxes pool;
    return pool;
}
