#pragma once
// The layer preview ("Show Layer &Preview"): the active document's current
// layer alone, on white, at its opacity, fitted into a small sizable tool
// window of the main window. One instance exists while it is open; while
// it is, the preview refreshes whenever a document window redraws, changes
// mode or becomes active (services::layerPreview). Escape closes it; other
// keys without Shift, Ctrl or Alt go on to the main window.

#include "platform/picturebox.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>

class QLabel;
class clsLayer;
class clsPageSettings;
class frmMain;
class frmVLDoc;

class frmLayerPicture : public QWidget {
    Q_OBJECT
public:
    // The open preview; nullptr when it is closed.
    static frmLayerPicture *instance();
    // Opens the preview over the main window without taking the focus, on
    // the active document's current layer (none: it stays empty).
    static frmLayerPicture *open(frmMain &owner);
    // Closes the open preview.
    static void closePreview();

    // Composes the preview of the layer for a document of that size in
    // dots and shows it, captioned with the layer's name. When only the
    // area (dots) of a painting shown last time changed, only the part of
    // the preview that covers it is composed again.
    void showLayerSnapshot(int32_t docWidth, int32_t docHeight, clsLayer &docLayer,
                           const clsPageSettings &pageSettings, const QRect &changed = QRect());

    // The composed preview and the control that shows it.
    const vlm::PictureBox &picLayerPreview() const { return picLayerPreview_; }
    QLabel *Image1() const { return image1_; }

    // How a picture W dots wide goes into a control w pixels wide: reduced
    // by 4 when W / 4 > w, enlarged by 4 when w > 4 W, else one to one;
    // the factor (negative for reducing), 1 for one to one.
    static int32_t scaleFactor(int32_t pictureWidth, int32_t controlWidth);
    // The preview's rectangle in a client area: fitted with its proportions
    // kept (to a whole percent) and centred. An empty preview keeps its
    // size.
    static QRect fitPreviewImage(QSize preview, QSize client);

signals:
    // The window opened (true) or closed (false).
    void openChanged(bool open);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmLayerPicture(frmMain &owner);
    void Form_Load();
    void fit();

    // The part of the preview (its pixels) that covers the area of the
    // painting, and the area of the painting it is composed from; empty
    // when the preview does not show that painting as it would compose it.
    struct Part {
        QRect preview;
        QRect source;
    };
    Part partToCompose(const clsLayer &layer, const QImage &source, int32_t factor, int alpha,
                       const QRect &changed) const;

    frmMain &owner_;
    vlm::PictureBox picLayerPreview_;
    // What the preview shows: the layer, its painting's size, the scale
    // factor and the weight it was composed with.
    struct Shown {
        const clsLayer *layer = nullptr;
        QSize size;
        int32_t factor = 0;
        int alpha = -1;
        bool operator==(const Shown &) const = default;
    } shown_;
    QLabel *image1_ = nullptr;
};
