#pragma once
// What the tools that show or build documents without the main window
// share: the document windows' host and rich text for text objects.

#include "editor/documenthost.h"
#include "platform/picturebox.h"
#include "platform/richedit.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QProgressBar>

namespace vlm::tools {

// The document windows' host: an area, a paint buffer and the controls,
// with no command states to keep.
class ShotHost final : public DocumentHost {
public:
    ShotHost()
    {
        frame.setCentralWidget(area);
        paint.resize(1, 1);
    }
    QMdiArea *documentArea() const override { return area; }
    PictureBox *paintBuffer() const override { return const_cast<PictureBox *>(&paint); }
    QProgressBar *progressBar() const override { return progress; }
    QComboBox *zoomList() const override { return zoom; }
    void setPositionText(const QString &) override {}
    void controlsEnable(frmVLDoc &) override {}
    void controlsDisable() override {}
    void refreshControls(frmVLDoc *) override {}
    void disableSelectionCommands() override {}
    void updateObjectDimensions(frmVLDoc *) override {}
    void popupEditMenu(QPoint) override {}
    void showColorBoxes() override {}
    clsCollObj *objectClipboard() const override { return nullptr; }

    QMainWindow frame;
    QMdiArea *area = new QMdiArea;
    PictureBox paint;
    QComboBox *zoom = new QComboBox(&frame);
    QProgressBar *progress = new QProgressBar(&frame);
};

// The text in DejaVu Sans at the size, bold or not, as rich text.
inline QByteArray rtf(const QString &text, double points, bool bold)
{
    RichEdit box;
    box.setDefaultFont(QStringLiteral("DejaVu Sans"), points);
    box.setText(text);
    if (bold) {
        box.setSelStart(0);
        box.setSelLength(box.textLength());
        box.setSelBold(true);
    }
    return box.textRTF();
}

} // namespace vlm::tools
