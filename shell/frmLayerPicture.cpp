/*
 * Keeps the single layer preview window and composes its picture. open creates the window, records
 * it in a guarded static pointer and runs Form_Load. Form_Load places the window, installs a
 * callback in services::layerPreview that redraws through instance(), shows the window and asks
 * for the first snapshot. showLayerSnapshot turns the layer into a source image and picks a scale
 * factor from the label's width. It then blends the source into picLayerPreview_, whole or, for an
 * unchanged painting, only over the changed area, and records in shown_ what it composed.
 * closeEvent removes the callback and clears the pointer, so later redraws find no preview.
 */
#include "shell/frmLayerPicture.h"

#include "common/failures.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modLayerManagement.h"
#include "editor/services.h"
#include "editor/updatelock.h"
#include "platform/rounding.h"
#include "platform/vlmimg.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

namespace {

constexpr int ShrinkOrEnlarge = 4;

// QPointer turns null by itself once the window is deleted, which WA_DeleteOnClose does after
// closing; closeEvent also clears it straight away.
QPointer<frmLayerPicture> &openPreview()
{
    static QPointer<frmLayerPicture> preview;
    return preview;
}

int32_t rounded(double value)
{
    return int32_t(vlm::roundHalfEven(value));
}

// A length in twips as pixels at 15 twips a pixel.
int twips(int value)
{
    return value / 15;
}

} // namespace

frmLayerPicture *frmLayerPicture::instance()
{
    return openPreview();
}

frmLayerPicture *frmLayerPicture::open(frmMain &owner)
{
    if (frmLayerPicture *preview = instance())
        return preview;
    auto *preview = new frmLayerPicture(owner);
    // The window is recorded before Form_Load runs, because the callback that Form_Load installs,
    // and the first snapshot it asks for, reach the preview through instance().
    openPreview() = preview;
    preview->Form_Load();
    return preview;
}

void frmLayerPicture::closePreview()
{
    if (frmLayerPicture *preview = instance())
        preview->close();
}

frmLayerPicture::frmLayerPicture(frmMain &owner)
    : QWidget(&owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , owner_(owner)
{
    setObjectName(QStringLiteral("frmLayerPicture"));
    // Closing deletes the window, and ShowWithoutActivating leaves the focus where it was when the
    // window appears.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->setAccessibleName(QStringLiteral("Layer Preview"));
    // This is the window's palette colour; a partial update paints it over the changed part before
    // blending.
    picLayerPreview_.setBackColor(vlm::fromQRgb(palette().color(QPalette::Window).rgb()));
}

void frmLayerPicture::Form_Load()
{
    vlm::reportingFailures(QStringLiteral("Form_Load"), [&] {
        // At 15 twips a pixel, the corner lies 750 by 107 pixels into the main window and the size
        // is 231 by 192.
        const QPoint corner = owner_.mapToGlobal(QPoint(twips(11250), twips(1605)));
        setGeometry(QRect(corner, QSize(twips(3465), twips(2880))));
        frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
        picLayerPreview_.clearPicture();
        // The picture gets a quarter of the document's size; with no active window it stays
        // cleared.
        if (window)
            picLayerPreview_.resize(rounded(window->getDocWidth() / 4.0),
                                    rounded(window->getDocHeight() / 4.0));
        // Each call looks the preview up again, so a call made while no preview is recorded does
        // nothing, and nothing is drawn when there is no current layer.
        vlm::services::layerPreview.install([](frmVLDoc &document, const QRect &changed) {
            if (frmLayerPicture *preview = instance())
                if (const clsCollLayers::Layer layer = document.getDocLayers().getCurrentLayer())
                    preview->showLayerSnapshot(document.getDocWidth(), document.getDocHeight(), *layer,
                                               document.getPageSettings(), changed);
        });
        show();
        emit openChanged(true);
        modLayerManagement::showCurrentLayerSnapshot(window);
    });
}

int32_t frmLayerPicture::scaleFactor(int32_t pictureWidth, int32_t controlWidth)
{
    // Example: a picture 2000 wide in a control 231 wide gives 500 > 231, so -4; one 40 wide gives
    // 231 > 160, so 4; one 600 wide meets neither test, so 1.
    if (pictureWidth / double(ShrinkOrEnlarge) > controlWidth)
        return -ShrinkOrEnlarge;
    if (controlWidth > ShrinkOrEnlarge * pictureWidth)
        return ShrinkOrEnlarge;
    return 1;
}

frmLayerPicture::Part frmLayerPicture::partToCompose(const clsLayer &layer, const QImage &source,
                                                     int32_t factor, int alpha, const QRect &changed) const
{
    const int32_t w = source.width(), h = source.height();
    // The preview is composed whole when anything differs from the last composition (another
    // layer, size, factor or opacity weight) or when there is no preview yet.
    if (changed.isEmpty() || shown_ != Shown{&layer, source.size(), factor, alpha}
        || picLayerPreview_.image().isNull())
        return {};
    const QRect area = changed.intersected(source.rect());
    if (area.isEmpty())
        return {};
    if (factor == 1)
        return {area, area};
    // Shrinking, the library's cells are of the factor's size from the
    // corner when the picture holds at least as many as it is long;
    // otherwise the preview is composed whole.
    if (factor != -ShrinkOrEnlarge || w / (w / ShrinkOrEnlarge) != ShrinkOrEnlarge
        || h / (h / ShrinkOrEnlarge) != ShrinkOrEnlarge)
        return {};
    const int r = ShrinkOrEnlarge;
    // Changed pixels map to the cells that hold them, right and bottom edges included. For
    // example, area (5,9)-(14,20) gives cells (1,2)-(3,5), a 3 by 4 block, composed from source
    // pixels starting at x 4, y 8 and covering 12 by 16.
    const QRect cells =
        QRect(QPoint(area.left() / r, area.top() / r), QPoint(area.right() / r, area.bottom() / r))
            .intersected(QRect(0, 0, w / r, h / r));
    if (cells.isEmpty())
        return {};
    return {cells, QRect(cells.x() * r, cells.y() * r, cells.width() * r, cells.height() * r)};
}

void frmLayerPicture::showLayerSnapshot(int32_t docWidth, int32_t docHeight, clsLayer &docLayer,
                                        const clsPageSettings &, const QRect &changed)
{
    vlm::reportingFailures(QStringLiteral("showLayerSnapshot"), [&] {
        // A painting of the document's size in the program's own format is
        // all that the white scratch picture would show: it is read as it is.
        QImage source = docLayer.getLayerPicture();
        vlm::PictureBoxLease scratch;
        const bool painting = docLayer.getDrawMode() == LayerDrawMode::Paint
                              && source.format() == QImage::Format_RGB32
                              && source.size() == QSize(docWidth, docHeight);
        // Other layers are drawn onto a white scratch picture of the document's size. Object
        // layers generate their picture on it, and a painting of another size or format is set
        // into it.
        if (!painting) {
            scratch = modPictureBox::allocateScratchPictureBox(docWidth, docHeight, vlm::White);
            // When no scratch picture is available, the preview keeps what it showed before.
            if (!scratch)
                return;
            if (docLayer.getDrawMode() == LayerDrawMode::Object)
                docLayer.getObjects()->GeneratePicture(*scratch);
            else
                scratch->setPicture(source);
            source = scratch->image();
        }
        const vlm_surface from = vlm::vlmimg::surfaceOf(source);
        const int32_t w = source.width(), h = source.height();
        // Opacity is a percentage turned into a weight out of 255 and rounded half to even: 100
        // gives 255, and 50 gives 127.5, which rounds to 128.
        const int alpha = rounded(docLayer.getOpacity() * 2.55);
        const vlm::Color key = modColor::transparentKeyColor();
        const int32_t factor = scaleFactor(w, image1_->width());
        // Only a painting read as it is can be updated in part; anything else is composed whole.
        const Part part = painting ? partToCompose(docLayer, source, factor, alpha, changed) : Part();
        if (!part.preview.isEmpty()) {
            const QRect &p = part.preview, &s = part.source;
            picLayerPreview_.filledBox(p.left(), p.top(), p.right(), p.bottom(),
                                       picLayerPreview_.backColor());
            // The covered part was first cleared to the background. A part exists only for factor
            // 1 or -4, so the other branch always shrinks by 4.
            if (factor == 1)
                vlm::vlmimg::blendBlt(picLayerPreview_.surface(), p.x(), p.y(), from, s.x(), s.y(), s.width(),
                                      s.height(), key, alpha);
            else
                vlm::vlmimg::shrinkAndBlendBlt(picLayerPreview_.surface(), p.x(), p.y(), from, s.x(), s.y(),
                                               s.width(), s.height(), ShrinkOrEnlarge, key, alpha);
        } else {
            switch (factor) {
            case -ShrinkOrEnlarge:
                // The picture is resized to a quarter, rounded half to even, before the shrunken
                // source is blended into it from the corner.
                picLayerPreview_.resize(rounded(w / 4.0), rounded(h / 4.0));
                vlm::vlmimg::shrinkAndBlendBlt(picLayerPreview_.surface(), 0, 0, from, 0, 0, w, h,
                                               ShrinkOrEnlarge, key, alpha);
                break;
            case ShrinkOrEnlarge:
                picLayerPreview_.resize(w * factor, h * factor);
                vlm::vlmimg::enlargeAndBlendBlt(picLayerPreview_.surface(), 0, 0, from, 0, 0, w, h, factor,
                                                key, alpha);
                break;
            default:
                picLayerPreview_.resize(w, h);
                vlm::vlmimg::blendBlt(picLayerPreview_.surface(), 0, 0, from, 0, 0, w, h, key, alpha);
                break;
            }
        }
        // This is recorded only for a painting; anything else resets it, so the next call composes
        // whole.
        shown_ = painting ? Shown{&docLayer, source.size(), factor, alpha} : Shown();
        image1_->setPixmap(QPixmap::fromImage(picLayerPreview_.image()));
        setWindowTitle(QLatin1Char('"') + docLayer.getLayerName() + QStringLiteral("\"  Preview"));
        fit();
    });
}

QRect frmLayerPicture::fitPreviewImage(QSize preview, QSize client)
{
    int w = preview.width(), h = preview.height();
    const int sw = client.width(), sh = client.height();
    // An empty preview keeps its own size at the client's corner.
    if (w <= 0 || h <= 0)
        return QRect(QPoint(0, 0), preview);
    const auto percent = [](int excess, int length) { return rounded(double(excess) / length * 100); };
    // Example: a 100 by 50 preview in a 231 by 192 client first grows, since the height excess of
    // 142 is 284 percent, to 384 by 192. Its width then overflows by 153, which is 40 percent of
    // 384, so it ends at 231 by 115 (192 less 77), placed at 0, 38.
    if (sw > w && sh > h) {
        const int p = percent(sh - h, h);
        w += rounded(w * p / 100.0);
        h = sh;
    }
    const int overW = w - sw, overH = h - sh;
    if (overW > 0 || overH > 0) {
        // The larger overflow decides which side is fitted exactly; the other side shrinks by the
        // same whole percent.
        if (overH > overW) {
            const int p = percent(overH, h);
            h = sh;
            w -= rounded(w * p / 100.0);
        } else {
            const int p = percent(overW, w);
            w = sw;
            h -= rounded(h * p / 100.0);
        }
    }
    return QRect((sw - w) / 2, (sh - h) / 2, w, h);
}

void frmLayerPicture::fit()
{
    image1_->setGeometry(fitPreviewImage(picLayerPreview_.image().size(), size()));
}

void frmLayerPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // resizeEvent stands for "Form_Resize" in failure reports.
    vlm::reportingFailures(QStringLiteral("Form_Resize"), [&] {
        // fit works out the label's rectangle again from the new client size.
        vlm::UpdateLock lock(this);
        fit();
    });
}

void frmLayerPicture::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    vlm::skippingFailures([&] {
        // The main window is activated for every key but Escape, even for a key with a modifier,
        // which is not passed on.
        owner_.activateWindow();
        if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            owner_.keyFromToolWindow(*event);
    });
}

void frmLayerPicture::closeEvent(QCloseEvent *event)
{
    // Removing the callback stops redraws from composing into a closing window. The pointer is
    // cleared at once, before the window is deleted.
    vlm::services::layerPreview.install({});
    openPreview() = nullptr;
    emit openChanged(false);
    owner_.activateWindow();
    QWidget::closeEvent(event);
}
