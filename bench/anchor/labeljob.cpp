#include "bench/anchor/labeljob.h"

#include "bench/countedmessages.h"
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
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace vlm::anchor {
namespace {

const QString Font = QStringLiteral("DejaVu Sans");
constexpr int FontPoints = 9;
constexpr int Dpi = 300;
const QString Table = QStringLiteral("Labels");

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

} // namespace

JobProgram::JobProgram()
    : messages_(std::make_unique<bench::CountedMessages>())
    , printers_(std::make_unique<ScriptedPrinters>())
{
    services::messageService.install(messages_.get());
    Paths::setProgramFolder(folder_.path());
    ImageLibrary::load(ImageLibrary::libraryPath());
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    registerProgramObjects();
    services::defaultFontProvider.install([] { return DefaultFont{Font, FontPoints, Black}; });
    printers_->addPrinter({{"Anchor", "Edge to edge", "lp0"}, {{1, "Letter", {8.5, 11, 0, 0, 0, 0}}}, 1});
    printers_->setDefaultPrinter("Anchor");
    services::printerSystem.install(printers_.get());
    modPrinterDriver::selectPrinter(QStringLiteral("Anchor"));
}

JobProgram::~JobProgram()
{
    services::printerSystem.install(nullptr);
    services::messageService.install(nullptr);
}

int JobProgram::messagesShown() const
{
    return static_cast<const bench::CountedMessages &>(*messages_).count;
}

QString fillTable(const QString &csvPath, const QString &databasePath)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return csvPath + QStringLiteral(": ") + csv.errorString();
    QTextStream in(&csv);
    const QStringList columns = csvFields(in.readLine());
    const QStringList expected = {QStringLiteral("Name"), QStringLiteral("Street"), QStringLiteral("City"),
                                  QStringLiteral("SKU"), QStringLiteral("SN")};
    if (columns != expected)
        return csvPath + QStringLiteral(": the columns are not ") + expected.join(QLatin1Char(','));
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
    return {};
}

PrintedJob printLabels(const QString &databasePath, const QString &pdfPath, int threads)
{
    if (!QFile::exists(databasePath))
        return {databasePath + QStringLiteral(": no such file")};
    clsDocument document;
    makeDesign(document);
    const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    if (!source || !source->associateDatabase(databasePath))
        return {databasePath + QStringLiteral(": ")
                + (source ? source->getLastErrorMessage() : QStringLiteral("no data source"))};
    source->setAssociatedTable(Table);
    const int32_t records = source->getTotalRecordsForCurrentQuery();
    clsPrintContext &context = document.getPrintContext();
    context.setTotalRecords(records);
    context.setStartRecord(0);
    context.setEndRecord(records - 1);
    context.setPrintSequence(PrintSequence::Interleaved);

    PdfPrintOptions options;
    options.copies = 1;
    options.cardThreads = threads;
    const PdfPrintResult result = printDocumentToPdf(document, pdfPath, options);
    if (!result.printed)
        return {pdfPath + QStringLiteral(": the print job could not be written")};
    if (result.kind != CardKind::Merged || result.cards != records)
        return {QStringLiteral("%1 cards printed of %2 records").arg(result.cards).arg(records)};
    return {{}, result.pages, result.cards, result.cardThreads};
}

} // namespace vlm::anchor
