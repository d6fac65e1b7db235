// vlmplace OUT.vlm DATABASE.db
//
// A business card with one object of each kind, each placed by its tool as
// the user would: the tool chosen, a press, a drag and a release on the
// canvas of a document window, which run the program's creators with the
// preferences' colours and styles. Where a creator asks the user, the
// answer is scripted: the property editors of the text, the barcode, the
// auto-number and the picture fill in their object and confirm, the
// picture chooser answers with a drawn picture, and the clip-art gallery
// and the field picker are answered through their own buttons (the first
// thumbnail of a clip-art folder of one picture; the first column of the
// table "People" of DATABASE.db, a new database that the card is merged
// with). tools/screenshot --objects opens the card in the program. A file
// that cannot be written (a database path that names a FIFO or a device,
// which is left as it is, among them) ends with status 1 and the reason, a
// wrong command line with status 2.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "common/services.h"
#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/documenttype.h"
#include "document/file/clsVLMFile.h"
#include "document/objects/clsText.h"
#include "document/objects/drawingobject.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "editor/canvasinput.h"
#include "editor/clsEditHistory.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDrag.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/picturechooser.h"
#include "platform/services.h"
#include "tools/printedmessages.h"
#include "tools/shotdocuments.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// A picture of a few coloured shapes on white, size × size.
QImage drawnPicture(int size, QColor ground, QColor mark)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(4, 4, size - 8, size - 8), size / 8.0, size / 8.0);
    painter.setBrush(mark);
    painter.drawEllipse(QPointF(size / 2.0, size / 2.0), size / 4.0, size / 4.0);
    return picture;
}

// The picture chooser's answer: the picture, as if chosen from a file.
class DrawnPictureChooser final : public vlm::PictureChooser {
public:
    std::optional<QImage> choosePicture(QWidget *, bool) override
    {
        return drawnPicture(150, QColor(30, 110, 60), QColor(250, 210, 60));
    }
};

// Presses the button of the modal dialog that the next call opens.
void pressOnNextDialog(const QStringList &buttonNames)
{
    QTimer::singleShot(0, [buttonNames] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const QString &name : buttonNames)
            if (auto *button = dialog->findChild<QAbstractButton *>(name))
                button->click();
        if (dialog->isVisible()) {
            std::fprintf(stderr, "vlmplace: %s stayed open\n", qPrintable(dialog->objectName()));
            dialog->reject();
        }
    });
}

// The scripted property editors: each fills in its object and confirms.
void scriptPropertyEditors()
{
    using vlm::PropertyEditors::setEditor;
    setEditor(ObjectType::Text, [](vlm::DrawingObject &object, clsDocument *) {
        auto &text = dynamic_cast<clsText &>(object);
        text.setTextRTF(vlm::tools::rtf(QStringLiteral("Vellumo Printing"), 11, true));
        text.setTextStr(QStringLiteral("Vellumo Printing"));
        return true;
    });
    setEditor(ObjectType::AutoNumber, [](vlm::DrawingObject &object, clsDocument *) {
        clsText &text = dynamic_cast<clsAutoNumber &>(object).getTextProperties();
        const QString number = QStringLiteral("No. ") + clsAutoNumber::Token;
        text.setTextRTF(vlm::tools::rtf(number, 8, false));
        text.setTextStr(number);
        return true;
    });
    setEditor(ObjectType::Barcode, [](vlm::DrawingObject &object, clsDocument *) {
        auto &barcode = dynamic_cast<clsBarcode &>(object);
        barcode.setCodeType(BarcodeType::Ean13);
        barcode.setRawCode(QStringLiteral("400638133393"));
        barcode.reshapeObject(0, 0, 340, 200);
        return true;
    });
    setEditor(ObjectType::Image, [](vlm::DrawingObject &, clsDocument *) { return true; });
}

// The merge table: a name and a photo column with one record. False, with
// the reason said, when the database cannot be made there.
bool makePeople(const QString &path)
{
    try {
        vlm::Database::create(path, vlm::ExistingFile::Replace)
            ->createTable(QStringLiteral("People"),
                          {{QStringLiteral("Name"), vlm::FieldType::Text, 50},
                           {QStringLiteral("Photo"), vlm::FieldType::LongBinary, 0}});
        return true;
    } catch (const vlm::DatabaseError &error) {
        std::fprintf(stderr, "vlmplace: %s\n", qPrintable(error.description()));
        return false;
    }
}

class Placer {
public:
    explicit Placer(frmVLDoc &window)
        : window_(window)
    {
    }
    // The tool's gesture from one canvas point to another.
    void drag(int32_t tool, QPoint from, QPoint to)
    {
        vlm::toolPalette().setCurrentTool(tool);
        window_.canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, from.x(), from.y());
        window_.canvasInput().picDoc_MouseMove(Qt::LeftButton, 0, to.x(), to.y());
        window_.canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, to.x(), to.y());
    }
    void click(int32_t tool, QPoint at) { drag(tool, at, at); }

private:
    frmVLDoc &window_;
};

void placeObjects(frmVLDoc &window)
{
    clsPreferences &preferences = getApplicationPreferences();
    Placer tools(window);

    preferences.setForegroundColor(vlm::rgb(20, 60, 160));
    preferences.setBackgroundColor(vlm::rgb(150, 205, 250));
    preferences.setGradientType(0);
    tools.drag(ToolNumber::Gradient, {0, 0}, {1050, 110});

    tools.click(ToolNumber::Text, {40, 130});
    tools.click(ToolNumber::AutoNumber, {40, 300});
    tools.click(ToolNumber::Barcode, {650, 130});

    pressOnNextDialog({QStringLiteral("cmdOK")});
    tools.click(ToolNumber::DatabaseField, {40, 215});
    pressOnNextDialog({QStringLiteral("cmdOK")});
    tools.click(ToolNumber::DatabasePicture, {440, 200});

    preferences.setForegroundColor(vlm::rgb(40, 40, 40));
    preferences.setBackgroundColor(vlm::rgb(255, 225, 120));
    preferences.setShapeStyle(1);
    preferences.setFillStyle(0);
    preferences.setBorderWidth(4);
    tools.drag(ToolNumber::Rectangle, {40, 380}, {230, 550});
    preferences.setForegroundColor(vlm::rgb(220, 60, 40));
    preferences.setShapeStyle(2);
    tools.drag(ToolNumber::Ellipse, {260, 380}, {440, 550});
    preferences.setForegroundColor(vlm::rgb(30, 110, 60));
    preferences.setLineWidth(6);
    tools.drag(ToolNumber::Line, {470, 550}, {620, 380});

    tools.click(ToolNumber::Image, {650, 390});
    pressOnNextDialog({QStringLiteral("optClipArt0"), QStringLiteral("cmdInsert")});
    tools.click(ToolNumber::ClipArt, {840, 390});
    vlm::toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vlmplace OUT.vlm DATABASE.db\n");
        return 2;
    }
    const QString databasePath = QFileInfo(args[1]).absoluteFilePath();

    // A program folder of its own, for the clip-art folder and the temp
    // folder that the data source's working copy lives in.
    QTemporaryDir programFolder;
    vlm::Paths::setProgramFolder(programFolder.path());
    QDir().mkpath(vlm::Paths::clipartFolder());
    QDir().mkpath(vlm::Paths::tempFolder());
    drawnPicture(120, QColor(120, 60, 170), QColor(255, 255, 255))
        .save(vlm::Paths::clipartFolder() + QStringLiteral("/badge.bmp"));

    vlm::tools::PrintedMessages messages;
    vlm::services::messageService.install(&messages);
    DrawnPictureChooser chooser;
    vlm::services::pictureChooser.install(&chooser);
    vlm::services::screenFontProvider.install([] { return QFontDatabase::families(); });
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();
    vlm::registerEditHistory();
    vlm::registerSelectionTool();
    scriptPropertyEditors();
    getApplicationPreferences().initializeObject();

    vlm::tools::ShotHost host;
    vlm::services::documentHost.install(&host);
    host.frame.resize(1200, 800);
    host.frame.show();
    clsPageSettings settings;
    settings.setDocumentType(DocumentType::BusinessCard);
    frmVLDoc *window = modDocumentManagement::createNewDocumentWindow(settings);
    auto database = std::make_shared<clsDatabase>();
    if (!makePeople(databasePath))
        return 1;
    if (!window || !database->associateDatabase(databasePath)) {
        std::fprintf(stderr, "vlmplace: cannot make the card's window and database\n");
        return 1;
    }
    window->assignPageSettings(&settings);
    window->getPageSettings().setDocumentDimensions(0, 1050, 600, 300);
    database->setAssociatedTable(QStringLiteral("People"));
    window->setDatabaseSettings(database);
    window->show();
    window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    QApplication::processEvents();

    placeObjects(*window);

    clsVLMFile container;
    container.setActiceDocument(window->getDocumentData());
    const QByteArray text = container.writeObject();
    QFile out(args[0]);
    const bool written = !text.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
    delete window;
    vlm::services::documentHost.install(nullptr);
    if (!written) {
        std::fprintf(stderr, "vlmplace: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}
