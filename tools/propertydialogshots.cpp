/*
 * Builds each object property dialog over a sample object and hands it to the caller's save
 * callback, under the name it was asked for, in the order of a fixed list. dialogFor makes the
 * dialog for a name and fills it with a line, shape, gradient, text or image, or with sample
 * picture files it writes. The picture and clipart cases write into a shared temporary folder. The
 * picture case also changes the current directory, which savePropertyDialogs restores after the
 * loop. One clsDocument at 300 DPI is kept for the image dialog.
 */
#include "tools/propertydialogshots.h"

#include "common/modColor.h"
#include "common/ucFontProperties.h"
#include "common/ucSizes.h"
#include "document/clsDocument.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsShapeProperties.h"
#include "document/objects/clsText.h"
#include "editor/frmClipArt.h"
#include "editor/frmFontOptions.h"
#include "editor/frmGradientProperties.h"
#include "editor/frmNewImgProp.h"
#include "editor/frmNewLineStyle.h"
#include "editor/frmNewPic.h"
#include "editor/frmShapeProperties.h"
#include "platform/paths.h"
#include "platform/richedit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Draws a simple scene: a blue sky graded from top to bottom, a yellow sun with radius height/6
// centred three quarters across and a third down, and a green band over the bottom third. For 600
// x 300, the sun sits at (450, 100) with radius 50, and the band starts at y 200.
QImage samplePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(200, 225, 250));
    painter.fillRect(picture.rect(), sky);
    painter.setBrush(QColor(250, 200, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(width * 3 / 4, height / 3), height / 6, height / 6);
    painter.setBrush(QColor(60, 140, 60));
    painter.drawRect(0, height * 2 / 3, width, height / 3);
    return picture;
}

std::unique_ptr<QWidget> dialogFor(const QString &name, QTemporaryDir &folder, clsDocument &document)
{
    if (name == QLatin1String("line")) {
        auto dialog = std::make_unique<frmNewLineStyle>();
        clsLine line;
        line.getLineProperties().setLineStyle(1);
        line.getLineProperties().setLineColor(vlm::rgb(0, 90, 170));
        dialog->setObject(&line);
        return dialog;
    }
    if (name == QLatin1String("shape")) {
        auto dialog = std::make_unique<frmShapeProperties>();
        clsShapeProperties shape;
        shape.setFillStyle(4);
        shape.setFillColor(vlm::rgb(250, 200, 40));
        shape.getLineProperties().setLineWidth(3);
        dialog->assignShapeProperties(&shape);
        return dialog;
    }
    if (name == QLatin1String("gradient")) {
        auto dialog = std::make_unique<frmGradientProperties>();
        clsGradient gradient;
        gradient.setStartColor(vlm::rgb(0, 90, 170));
        gradient.setEndColor(vlm::rgb(250, 250, 250));
        dialog->setObject(&gradient);
        return dialog;
    }
    if (name == QLatin1String("text")) {
        auto dialog = std::make_unique<frmFontOptions>();
        vlm::RichEdit rich;
        rich.setDefaultFont(QStringLiteral("DejaVu Sans"), 14);
        rich.setText(QStringLiteral("Corvane Print Works\r\nDear <Name>, your card no. #AUTONUMBER#"));
        // The first 7 characters are set bold and blue. The selection made below spans 13
        // characters, so it covers both bold and plain text.
        rich.setSelStart(0);
        rich.setSelLength(7);
        rich.setSelBold(true);
        rich.setSelColor(vlm::rgb(0, 90, 170));
        clsText text;
        text.setTextRTF(rich.textRTF());
        text.setAngle(-30);
        dialog->setObject(&text);
        // The dialog is shown, and setObject has already loaded the text, before the selection is
        // set in the dialog's own rtfFont editor.
        dialog->show();
        auto *editor = dialog->findChild<QTextEdit *>(QStringLiteral("rtfFont"));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(13, QTextCursor::KeepAnchor); // "Corvane Print": partly bold
        editor->setTextCursor(cursor);
        return dialog;
    }
    if (name == QLatin1String("image")) {
        auto dialog = std::make_unique<frmNewImgProp>();
        clsImage image;
        image.setOriginalImage(samplePicture(600, 300));
        image.reshapeObject(0, 0, 600, 300);
        image.setMaintainAspect(true);
        dialog->setDPI(300);
        dialog->setDocument(&document);
        dialog->setObject(&image);
        return dialog;
    }
    if (name == QLatin1String("picture")) {
        // Three pictures in different formats and a clipart subfolder are written to the temporary
        // folder. That folder is then made the current directory, and the dialog is built after
        // that.
        samplePicture(400, 260).save(folder.filePath(QStringLiteral("meadow.bmp")), "BMP");
        samplePicture(120, 160).save(folder.filePath(QStringLiteral("PORTRAIT.JPG")), "JPG");
        samplePicture(64, 64).save(folder.filePath(QStringLiteral("logo.ico")), "ICO");
        QDir(folder.path()).mkdir(QStringLiteral("clipart"));
        QDir::setCurrent(folder.path());
        auto dialog = std::make_unique<frmNewPic>();
        dialog->show();
        auto *files = dialog->findChild<QListWidget *>(QStringLiteral("filListBox"));
        // The row of the item named exactly meadow.bmp is made current in the dialog's file list.
        files->setCurrentRow(
            files->row(files->findItems(QStringLiteral("meadow.bmp"), Qt::MatchExactly).value(0)));
        // Events are processed in 5 ms slices until the preview read has finished, so the picture
        // shows the loaded preview.
        while (dialog->isReadingPreview()) // read on another thread
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return dialog;
    }
    if (name == QLatin1String("clipart")) {
        // A gallery of 18 pictures, one of them broken, in a program folder
        // of its own; the gallery lists its folder as it is made.
        const QString clipart = folder.filePath(QStringLiteral("program/clipart"));
        QDir().mkpath(clipart);
        // Sizes vary with i: widths cycle through 60, 85, 110, 135 and 160 by i % 5, and heights
        // through 40, 60, 80 and 100 by i % 4. Names run from art00 to art16.
        for (int i = 0; i < 17; ++i)
            samplePicture(60 + 25 * (i % 5), 40 + 20 * (i % 4))
                .save(clipart + QStringLiteral("/art%1.bmp").arg(i, 2, 10, QLatin1Char('0')), "BMP");
        QFile broken(clipart + QStringLiteral("/broken.jpg"));
        if (broken.open(QIODevice::WriteOnly))
            broken.write("not a picture");
        broken.close();
        // The program folder points at the temporary one only while the gallery is being
        // constructed, and is set back to {} right after that.
        vlm::Paths::setProgramFolder(folder.filePath(QStringLiteral("program")));
        auto dialog = std::make_unique<frmClipArt>();
        vlm::Paths::setProgramFolder({});
        dialog->show();
        dialog->findChild<QToolButton *>(QStringLiteral("optClipArt6"))->setChecked(true);
        return dialog;
    }
    if (name == QLatin1String("gallery")) {
        // The gallery as it is installed: the pictures that the build drew
        // beside the program, its first page.
        auto dialog = std::make_unique<frmClipArt>();
        dialog->show();
        return dialog;
    }
    if (name == QLatin1String("controls")) {
        auto dialog = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(dialog.get());
        auto *sizes = new ucSizes(dialog.get());
        sizes->setSizes(1, 1050, 637.5, 300);
        column->addWidget(sizes);
        auto *font = new ucFontProperties(dialog.get());
        // text is static, so it outlives this call while the returned widget still holds its
        // address.
        static clsText text;
        vlm::RichEdit rich;
        rich.setDefaultFont(QStringLiteral("DejaVu Serif"), 12);
        rich.setText(QStringLiteral("No. 0042"));
        text.setTextRTF(rich.textRTF());
        // The RTF and the plain text are both taken from the same RichEdit, so the two agree.
        text.setTextStr(rich.text());
        text.setAngle(-30);
        font->setTextObject(&text);
        column->addWidget(font);
        return dialog;
    }
    // Names not listed above give null; savePropertyDialogs only asks for the listed ones.
    return nullptr;
}

} // namespace

namespace vlm::tools {

bool savePropertyDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    // The transparent colours are set up before any dialog is made.
    modColor::initializeTransparentColors();
    // The current directory is saved because the picture case changes it, and it is set back after
    // the loop.
    const QString start = QDir::currentPath();
    QTemporaryDir folder;
    clsDocument document;
    // The document's 300 DPI matches the setDPI(300) given to the image dialog.
    document.getPageSettings().setDocumentDPI(300);
    document.getPageSettings().setDocumentDimensions(0, 1050, 600, 300);
    bool saved = true;
    for (const char *name :
         {"line", "shape", "gradient", "text", "image", "picture", "clipart", "gallery", "controls"}) {
        const std::unique_ptr<QWidget> dialog = dialogFor(QString::fromLatin1(name), folder, document);
        // save is called before the && so that the later dialogs are still saved after a failure.
        // Each dialog is hidden, then destroyed at the end of its pass.
        saved = save(*dialog, out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"))) && saved;
        dialog->hide();
    }
    QDir::setCurrent(start);
    return saved;
}

} // namespace vlm::tools
