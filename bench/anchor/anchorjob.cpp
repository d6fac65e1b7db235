// anchorjob table ROWS.csv OUT.db
// anchorjob print TABLE.db OUT.pdf
//
// The merged-label job of "make bench-anchor" (bench/anchor.sh), one size a
// process. "table" fills a database file with the rows of a CSV file whose
// first line names the columns (Name, Street, City, SKU, SN, as
// ../shared/anchor-bench/gen_csv.sh writes them), plus an Address column of
// "Street, City" for the label's second line. "print" makes the job's
// document: Avery 5160 address labels (2.625 x 1 inches, 3 across and 10
// down on US Letter), the Name and the Address as merge fields in DejaVu
// Sans 9 points bold, and a Code 39 barcode of the SN column with its text,
// interleaved, one copy a record, at 300 dpi; it attaches the table as the
// data source and prints every record through the program's own print path
// into the PDF file. It writes "pages N cards N" on the standard output.
//
// A failure prints the reason and ends with status 1, a wrong command line
// with status 2.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/modColor.h"
#include "common/services.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/objecttype.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/heaptuning.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/richedit.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "platform/vlmimg.h"
#include "printing/pdfprint.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

const QString Font = QStringLiteral("DejaVu Sans");
constexpr int FontPoints = 9;
constexpr int Dpi = 300;
const QString Table = QStringLiteral("Labels");

int fail(const QString &reason)
{
    std::fprintf(stderr, "anchorjob: %s\n", qPrintable(reason));
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: anchorjob table ROWS.csv OUT.db\n"
                         "       anchorjob print TABLE.db OUT.pdf\n");
    return 2;
}

// Message boxes become lines on the error output: a run that shows one has
// failed.
class PrintedMessages final : public vlm::MessageService {
public:
    vlm::MessageAnswer show(const vlm::MessageRequest &request) override
    {
        ++count;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return vlm::MessageAnswer::Ok;
    }
    int choose(const vlm::ChoiceRequest &request) override
    {
        ++count;
        std::fprintf(stderr, "choice: %s\n", qPrintable(request.lines.join(QLatin1Char(' '))));
        return request.cancelButton;
    }
    int count = 0;
};

// The fields of one CSV line: separated by commas, each optionally in
// double quotes (a doubled quote inside is one quote).
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

int makeTable(const QString &csvPath, const QString &databasePath)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(csvPath + QStringLiteral(": ") + csv.errorString());
    QTextStream in(&csv);
    const QStringList columns = csvFields(in.readLine());
    const QStringList expected = {QStringLiteral("Name"), QStringLiteral("Street"), QStringLiteral("City"),
                                  QStringLiteral("SKU"), QStringLiteral("SN")};
    if (columns != expected)
        return fail(csvPath + QStringLiteral(": the columns are not ") + expected.join(QLatin1Char(',')));
    // Every record added is a write that reaches the disk: the table is
    // filled in memory-backed storage where there is some, then copied.
    QTemporaryDir scratch(
        QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/anchorjob-XXXXXX") : QString());
    const QString building = scratch.filePath(QStringLiteral("table.db"));
    {
        std::unique_ptr<vlm::Database> database = vlm::Database::create(building, vlm::ExistingFile::Replace);
        QList<vlm::Field> fields;
        for (const QString &column : columns)
            fields.append({column, vlm::FieldType::Text, 255});
        fields.append({QStringLiteral("Address"), vlm::FieldType::Text, 255});
        database->createTable(Table, fields);
        const std::unique_ptr<vlm::Recordset> records = database->openRecordset(vlm::Query{Table});
        while (!in.atEnd()) {
            const QStringList values = csvFields(in.readLine());
            if (values.size() != columns.size())
                continue;
            records->addNew();
            for (qsizetype c = 0; c < columns.size(); ++c)
                records->setValue(columns[c], values[c]);
            records->setValue(QStringLiteral("Address"), values[1] + QStringLiteral(", ") + values[2]);
            records->update();
        }
    }
    QFile::remove(databasePath);
    vlm::Database::copyFile(building, databasePath);
    return 0;
}

void add(clsLayer &layer, int32_t type, const vlm::DrawingObject &data)
{
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    layer.addObjectToLayer(1, object);
}

clsDBField mergeField(const QString &column, int32_t left, int32_t top, clsPageSettings &page)
{
    vlm::RichEdit editor;
    editor.setDefaultFont(Font, FontPoints);
    editor.setText(QLatin1Char('<') + column + QLatin1Char('>'));
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    editor.setSelBold(true);
    clsDBField field;
    field.setFieldName(column);
    field.getTextProperties().setTextRTF(editor.textRTF());
    field.setLeft(left);
    field.setTop(top);
    field.recreatePicture(page, false, 0, nullptr);
    return field;
}

// The labels on a printer that prints to the paper's edge, so that the
// sheet's own margins place them.
void makeDesign(clsDocument &document)
{
    clsPageSettings page;
    page.setDocumentType(DocumentType::Label);
    page.setPaperSizeNumber(1, true);
    page.setPrintOrientation(modPrinterDriver::Portrait);
    page.setPageLayout(PageLayout::Custom);
    page.setDocumentDimensions(1, 2.625, 1, Dpi);
    page.setNumOfRows(10);
    page.setNumOfCols(3);
    page.setLeftMargin(0.15625);
    page.setTopMargin(0.5);
    page.setColSeparation(0.15625);
    page.setRowSeparation(0);
    page.setCropMarks(CropMarks::None);
    document.assignPageSettings(&page);

    auto layer = std::make_shared<clsLayer>();
    document.getDocumentLayers().addLayer(layer);
    clsPageSettings &settings = document.getPageSettings();
    const clsDBField name = mergeField(QStringLiteral("Name"), 30, 18, settings);
    add(*layer, ObjectType::DatabaseField, name);
    add(*layer, ObjectType::DatabaseField,
        mergeField(QStringLiteral("Address"), 30, 18 + name.getHeight(), settings));

    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Code39);
    barcode.setFontName(Font);
    barcode.setFontSize(FontPoints);
    barcode.setTextDisplayed(true);
    barcode.setRawCode(QStringLiteral("SN000001"));
    barcode.setFieldName(QStringLiteral("SN"));
    barcode.setDatabaseAssociated(true);
    barcode.reshapeObject(30, 150, 720, 126);
    barcode.recreatePicture(settings, false, 0, nullptr);
    add(*layer, ObjectType::Barcode, barcode);
}

int printJob(const QString &databasePath, const QString &pdfPath)
{
    if (!QFile::exists(databasePath))
        return fail(databasePath + QStringLiteral(": no such file"));
    clsDocument document;
    makeDesign(document);
    const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    if (!source || !source->associateDatabase(databasePath))
        return fail(databasePath + QStringLiteral(": ")
                    + (source ? source->getLastErrorMessage() : QStringLiteral("no data source")));
    source->setAssociatedTable(Table);
    const int32_t records = source->getTotalRecordsForCurrentQuery();
    clsPrintContext &context = document.getPrintContext();
    context.setTotalRecords(records);
    context.setStartRecord(0);
    context.setEndRecord(records - 1);
    context.setPrintSequence(PrintSequence::Interleaved);

    const vlm::PdfPrintResult result = vlm::printDocumentToPdf(document, pdfPath, {1, std::nullopt});
    if (!result.printed)
        return fail(pdfPath + QStringLiteral(": the print job could not be written"));
    if (result.kind != vlm::CardKind::Merged || result.cards != records)
        return fail(QStringLiteral("%1 cards printed of %2 records").arg(result.cards).arg(records));
    std::printf("pages %lld cards %lld\n", static_cast<long long>(result.pages),
                static_cast<long long>(result.cards));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    vlm::keepPictureBlocksInTheHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() != 3 || (args[0] != QLatin1String("table") && args[0] != QLatin1String("print")))
        return usage();

    PrintedMessages messages;
    vlm::services::messageService.install(&messages);
    QTemporaryDir programFolder;
    vlm::Paths::setProgramFolder(programFolder.path());
    vlm::ImageLibrary::load(vlm::ImageLibrary::libraryPath());
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();
    vlm::services::defaultFontProvider.install([] { return vlm::DefaultFont{Font, FontPoints, vlm::Black}; });
    vlm::ScriptedPrinters printers;
    printers.addPrinter({{"Anchor", "Edge to edge", "lp0"}, {{1, "Letter", {8.5, 11, 0, 0, 0, 0}}}, 1});
    printers.setDefaultPrinter("Anchor");
    vlm::services::printerSystem.install(&printers);
    modPrinterDriver::selectPrinter(QStringLiteral("Anchor"));

    const int status =
        args[0] == QLatin1String("table") ? makeTable(args[1], args[2]) : printJob(args[1], args[2]);
    vlm::services::printerSystem.install(nullptr);
    vlm::services::messageService.install(nullptr);
    if (status == 0 && messages.count > 0)
        return fail(QStringLiteral("%1 message boxes were shown").arg(messages.count));
    return status;
}
