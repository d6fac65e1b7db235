// The window's "Print to File (PDF)" and the render tool's --print take one
// path: the same job of the same document file makes the same PDF file.

#include "shell/print/printcommands.h"

#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/objecttype.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/pdfraster.h"
#include "tests/shell/printfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/smallfilesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

using namespace printtest;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrintToFile : public PrintTest {
protected:
    // A card of a red rectangle with corner crosses, six copies on a 2 x 2
    // letter sheet, saved and opened again as a user opens it.
    frmVLDoc *savedCards(const QString &path)
    {
        frmVLDoc *window = newWindow(DocumentType::BusinessCard);
        clsPageSettings page = window->getPageSettings();
        page.setPageLayout(PageLayout::Custom);
        page.setNumOfRows(2);
        page.setNumOfCols(2);
        page.setCropMarks(CropMarks::Cross);
        window->assignPageSettings(&page);
        clsRectangle rectangle;
        rectangle.reshapeObject(100, 80, 500, 300);
        rectangle.getShapeProperties().setFillStyle(0);
        rectangle.getShapeProperties().setFillColor(vlm::rgb(200, 30, 30));
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Rectangle, &rectangle);
        window->getDocLayers().getLayerItem(1)->addObjectToLayer(1, object);
        clsPrintContext &context = window->getPrintContext();
        context.setVolumeOption(VolumeOption::SpecifyCards);
        context.setReplicas(6);
        if (!modFileSave::writeDocumentFile(window, path))
            return nullptr;
        return modFileOpen::openDocument(path);
    }
};

TEST_F(PrintToFile, TheWindowAndTheRenderToolWriteTheSameFile)
{
    const QString document = output.filePath("cards.vlm");
    frmVLDoc *window = savedCards(document);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->caption(), QStringLiteral("cards.vlm"));

    const QString fromWindow = output.filePath("window.pdf");
    const bool printed = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Print to File (PDF)", fromWindow});
            click(dialog, "cmdProperties");
            click(dialog, "cmdPrint");
        },
        [&] { return vlm::showPrintDialog(*window); });
    ASSERT_TRUE(printed);

    const QString fromTool = output.filePath("tool.pdf");
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"),
               {document, QStringLiteral("--print"), fromTool});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QByteArray windowBytes = bytesOf(fromWindow);
    EXPECT_GT(windowBytes.size(), 1000);
    EXPECT_TRUE(windowBytes == bytesOf(fromTool)) << "the two files differ";
    if (sheettest::havePoppler()) {
        EXPECT_EQ(sheettest::pdfPageCount(fromWindow), 2);
        EXPECT_EQ(sheettest::pdfTitle(fromWindow), QStringLiteral("cards.vlm"));
    }
}

// A reprint onto a disk that has filled, or that fills half-way through,
// fails with the system's reason and keeps the PDF file printed before
// whole. The disk is a small file system of the test's own.
TEST_F(PrintToFile, AReprintOntoAFullDiskKeepsTheEarlierPdfWhole)
{
    const vlm::test::SmallFileSystem disk(1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason();
    frmVLDoc *window = savedCards(output.filePath("cards.vlm"));
    ASSERT_TRUE(window);
    const QString pdf = disk.filePath("cards.pdf");
    // Whether the dialog ended with the run; one that failed stays open.
    const auto print = [&] {
        bool ended = false;
        vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Print to File (PDF)", pdf});
                click(dialog, "cmdProperties");
                click(dialog, "cmdPrint");
                ended = !dialog.isVisible();
                if (!ended)
                    click(dialog, "cmdCancel");
            },
            [&] { return vlm::showPrintDialog(*window); });
        return ended;
    };
    ASSERT_TRUE(print());
    const QByteArray earlier = bytesOf(pdf);
    ASSERT_GT(earlier.size(), 1000);

    ASSERT_TRUE(disk.fill());
    const QString filler = disk.filePath("filler");
    const qint64 filled = QFileInfo(filler).size();
    // Full, and then room for a part of the file only.
    for (const qint64 room : {qint64(0), earlier.size() / 2}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(QFile::resize(filler, filled - room));
        vlm::test::messages().clear();
        EXPECT_FALSE(print());
        const auto shown = vlm::test::messages().shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto &box) {
            return box.text
                   == QStringLiteral(
                          "The PDF file \"%1\" cannot be written: There is not enough space on the disk.")
                          .arg(pdf);
        })) << shown.front().text.toStdString();
        EXPECT_TRUE(bytesOf(pdf) == earlier);
        EXPECT_EQ(QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"cards.pdf", "filler"}));
    }
}

} // namespace
