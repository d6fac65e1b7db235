/*
 * Builds and runs the benchmark's label jobs: it fills a database table from a CSV file, designs a
 * three-by-ten Letter sheet of labels with two bold text lines and a Code 39 barcode, and prints
 * that sheet to PDF, either merged with the table's records or as numbered copies. A JobProgram
 * must be alive first, because its constructor installs the message counter, the scripted printer
 * and the default font that the document and print calls go through. printedJob compares the print
 * result with the card kind and count a Run expects and turns any difference into a failure text.
 * drawFloor needs neither document nor database: it paints similar cards with QPainter and codes
 * them with groupFourOf on several threads.
 */
#include "bench/anchor/labeljob.h"

#include "bench/countedmessages.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/modCode39.h"
#include "barcode/programobjects.h"
#include "common/modColor.h"
#include "common/services.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/clsSerializedData.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/richedit.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "platform/vlmimg.h"
#include "printing/groupfour.h"
#include "printing/pdfprint.h"
#include "printing/printpicture.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace vlm::anchor {
namespace {

// The font and size are shared by the designed text, the barcode text, the default font service
// and the floor cards, so a change here reaches all four.
const QString Font = QStringLiteral("DejaVu Sans");
constexpr int FontPoints = 9;
// Also sizes the floor card's font: 9 points at 300 dpi is 9 * 300 / 72 = 37 pixels after integer
// division.
constexpr int Dpi = 300;
const QString Table = QStringLiteral("Labels");

// The fields of one CSV line: separated by commas, each optionally in
// double quotes (a doubled quote inside is one quote).
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // A quote inside an unquoted field only opens quoting and is dropped, so `ab"c,d"` is one
    // field `abc,d`, while `a,"b ""c""",d` gives a, b "c" and d.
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
    // The last field is added after the loop, so an empty line yields one empty field and a
    // trailing comma yields an empty last field.
    fields << field;
    return fields;
}

void add(clsLayer &layer, int32_t type, const vlm::DrawingObject &data)
{
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    layer.addObjectToLayer(1, object);
}

// The text in the job's font, bold, as rich text.
QByteArray boldText(const QString &text)
{
    vlm::RichEdit editor;
    editor.setDefaultFont(Font, FontPoints);
    editor.setText(text);
    // The whole text is selected so that bold covers every character.
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    editor.setSelBold(true);
    return editor.textRTF();
}

clsDBField mergeField(const QString &column, int32_t left, int32_t top, clsPageSettings &page)
{
    clsDBField field;
    field.setFieldName(column);
    // The field shows its column name as a bold placeholder, such as "<Name>".
    field.getTextProperties().setTextRTF(boldText(QLatin1Char('<') + column + QLatin1Char('>')));
    field.setLeft(left);
    field.setTop(top);
    // The picture is rebuilt after the text and position are set, before makeDesign reads the
    // field's height.
    field.recreatePicture(page, false, 0, nullptr);
    return field;
}

clsText plainText(const QString &text, int32_t left, int32_t top, clsPageSettings &page)
{
    clsText plain;
    plain.setTextRTF(boldText(text));
    plain.setTextStr(text);
    plain.setLeft(left);
    plain.setTop(top);
    plain.recreatePicture(page, false, 0, nullptr);
    return plain;
}

// The first row of gen_csv.sh, which the numbered labels show.
const QString FirstName = QStringLiteral("Alan Lovelace");
const QString FirstAddress = QStringLiteral("1 Main Street, Springfield 07919");

// The labels on a printer that prints to the paper's edge, so that the
// sheet's own margins place them: merged, or numbered without a database.
void makeDesign(clsDocument &document, bool numbered = false)
{
    clsPageSettings page;
    page.setDocumentType(DocumentType::Label);
    // Paper number 1 is the Letter size that JobProgram registers for the Anchor printer.
    page.setPaperSizeNumber(1, true);
    page.setPrintOrientation(modPrinterDriver::Portrait);
    page.setPageLayout(PageLayout::Custom);
    // Three columns of 2.625 inches with a 0.15625 margin and two 0.15625 gaps take 8.34375 of the
    // 8.5 inches; ten one-inch rows below a 0.5 top margin take 10.5 of the 11.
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
    if (numbered) {
        const clsText name = plainText(FirstName, 30, 18, settings);
        add(*layer, ObjectType::Text, name);
        // The address line starts just below the name line, at the name's own height.
        add(*layer, ObjectType::Text, plainText(FirstAddress, 30, 18 + name.getHeight(), settings));
    } else {
        const clsDBField name = mergeField(QStringLiteral("Name"), 30, 18, settings);
        add(*layer, ObjectType::DatabaseField, name);
        add(*layer, ObjectType::DatabaseField,
            mergeField(QStringLiteral("Address"), 30, 18 + name.getHeight(), settings));
    }

    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Code39);
    barcode.setFontName(Font);
    barcode.setFontSize(FontPoints);
    barcode.setTextDisplayed(true);
    // The merged design replaces this code with the SN column; the numbered one builds it from the
    // serial settings below.
    barcode.setRawCode(QStringLiteral("SN000001"));
    if (numbered) {
        barcode.setSerialized(true);
        clsSerializedData serial;
        serial.setPrefix(QStringLiteral("SN"));
        serial.setFixedLength(6);
        serial.setMin(1);
        barcode.setSerialDataProperties(serial);
    } else {
        barcode.setFieldName(QStringLiteral("SN"));
        barcode.setDatabaseAssociated(true);
    }
    // The bar area starts at x 30 and is 720 wide, the same span the floor card's bars use.
    barcode.reshapeObject(30, 150, 720, 126);
    barcode.recreatePicture(settings, false, 0, nullptr);
    add(*layer, ObjectType::Barcode, barcode);
}

// A run of the job and what it must print.
struct Run {
    // The print copies: 1 for the merged job, the requested count for the numbered one.
    int32_t copies;
    int threads;
    CardKind kind;
    // Cards expected: one per record when merged, one per copy when numbered.
    int64_t cards;
    QString counted; // what the cards are counted as
};

PrintedJob printedJob(clsDocument &document, const QString &pdfPath, const Run &run)
{
    PdfPrintOptions options;
    options.copies = run.copies;
    options.cardThreads = run.threads;
    const PdfPrintResult result = printDocumentToPdf(document, pdfPath, options);
    if (!result.printed)
        return {pdfPath + QStringLiteral(": the print job could not be written")};
    // A short count reads, for example, "29 cards printed of 30 records".
    if (result.kind != run.kind || result.cards != run.cards)
        return {
            QStringLiteral("%1 cards printed of %2 %3").arg(result.cards).arg(run.cards).arg(run.counted)};
    // The failure text stays empty; pages, cards and drawing threads come from the print result.
    return {{}, result.pages, result.cards, result.cardThreads};
}

} // namespace

JobProgram::JobProgram()
    : messages_(std::make_unique<bench::CountedMessages>())
    , printers_(std::make_unique<ScriptedPrinters>())
{
    services::messageService.install(messages_.get());
    // The program folder is set to folder_ before the image library and tables are loaded.
    Paths::setProgramFolder(folder_.path());
    ImageLibrary::load(ImageLibrary::libraryPath());
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    registerProgramObjects();
    services::defaultFontProvider.install([] { return DefaultFont{Font, FontPoints, Black}; });
    // Letter, 8.5 by 11 inches, with zero margins, so the label sheet's own margins place the
    // labels.
    printers_->addPrinter({{"Anchor", "Edge to edge", "lp0"}, {{1, "Letter", {8.5, 11, 0, 0, 0, 0}}}, 1});
    printers_->setDefaultPrinter("Anchor");
    services::printerSystem.install(printers_.get());
    // Selecting the printer comes after the printer system is installed, so the Anchor printer
    // added above is there to be chosen.
    modPrinterDriver::selectPrinter(QStringLiteral("Anchor"));
}

JobProgram::~JobProgram()
{
    // Uninstalling in the body leaves no service pointing at messages_ or printers_, which are
    // destroyed only after the body runs.
    services::printerSystem.install(nullptr);
    services::messageService.install(nullptr);
}

int JobProgram::messagesShown() const
{
    // The cast holds because the constructor always makes messages_ a CountedMessages.
    return static_cast<const bench::CountedMessages &>(*messages_).count;
}

QString fillTable(const QString &csvPath, const QString &databasePath)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return csvPath + QStringLiteral(": ") + csv.errorString();
    QTextStream in(&csv);
    // The header must be exactly Name,Street,City,SKU,SN in that order, or nothing is written.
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
            // Lines with a different field count, blank lines included, are skipped without a
            // message.
            if (values.size() != columns.size())
                continue;
            records->addNew();
            for (qsizetype c = 0; c < columns.size(); ++c)
                records->setValue(columns[c], values[c]);
            // Street "1 Main Street" and City "Springfield 07919" give the address "1 Main Street,
            // Springfield 07919".
            records->setValue(QStringLiteral("Address"), values[1] + QStringLiteral(", ") + values[2]);
            records->update();
        }
    }
    // Any old file is removed first; the scratch folder and its table are deleted when scratch
    // leaves scope on return.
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
    // With zero records the end record is -1.
    context.setEndRecord(records - 1);
    context.setPrintSequence(PrintSequence::Interleaved);

    return printedJob(document, pdfPath, {1, threads, CardKind::Merged, records, QStringLiteral("records")});
}

PrintedJob printNumberedLabels(int64_t copies, const QString &pdfPath, int threads)
{
    clsDocument document;
    makeDesign(document, true);
    return printedJob(document, pdfPath,
                      {int32_t(copies), threads, CardKind::Numbered, copies, QStringLiteral("copies")});
}

namespace {

struct FloorRow {
    QString name;
    QString address;
    QString serial;
};

// One card of the floor: white, the two lines, the bars and their text.
QImage floorCard(const FloorRow &row)
{
    // 2.625 x 1 inches at 300 dpi, as the job's labels.
    QImage card(788, 300, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter painter(&card);
    QFont font(Font);
    font.setPixelSize(FontPoints * Dpi / 72);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text baselines are 56 and 100, one 38-pixel line apart plus 6 more for the second line.
    painter.drawText(30, 18 + 38, row.name);
    painter.drawText(30, 18 + 2 * 38 + 6, row.address);
    const std::string modules = modCode39::buildModuleString(row.serial.toStdString());
    // Each module gets the same whole-pixel width, never below 1: with 200 modules it is 3 pixels,
    // so the bars span 600 of the 720.
    const int module = std::max<int>(1, 720 / int(modules.size()));
    for (size_t m = 0; m < modules.size(); ++m)
        if (modules[m] == '1')
            painter.fillRect(30 + int(m) * module, 150, module, 96, Qt::black);
    // The serial is centred in the 40 pixels below the 96-pixel bars.
    painter.drawText(QRect(30, 246, 720, 40), Qt::AlignHCenter, row.serial);
    return card;
}

} // namespace

FloorJob drawFloor(const QString &csvPath, const QString &outPath, int threads)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return {csvPath + QStringLiteral(": ") + csv.errorString()};
    QTextStream in(&csv);
    in.readLine();
    // The header line was skipped unchecked; only lines with five fields become rows.
    std::vector<FloorRow> rows;
    while (!in.atEnd()) {
        const QStringList values = csvFields(in.readLine());
        if (values.size() == 5)
            rows.push_back({values[0], values[1] + QStringLiteral(", ") + values[2], values[4]});
    }
    threads = std::max(threads, 1);
    // Each thread owns one slot in bytes and in written, so the workers share no counter.
    std::vector<qint64> bytes(size_t(threads), 0);
    std::vector<char> written(size_t(threads), 1); // not vector<bool>: each thread writes its own
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            QFile out(outPath + QStringLiteral(".%1").arg(t));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                written[size_t(t)] = 0;
                return;
            }
            // Rows are dealt round-robin: with 3 threads and 7 rows, thread 0 takes rows 0, 3 and
            // 6.
            for (size_t r = size_t(t); r < rows.size(); r += size_t(threads)) {
                const QByteArray coded = groupFourOf(printPicture(floorCard(rows[r])).image);
                bytes[size_t(t)] += coded.size();
                // After a failed write the thread keeps drawing and coding, so bytes still counts
                // every coded card.
                written[size_t(t)] = written[size_t(t)] && out.write(coded) == coded.size();
            }
        });
    for (std::thread &worker : workers)
        worker.join();
    FloorJob job;
    // The time covers only the threads' work, since the CSV was read before start.
    job.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    job.cards = int64_t(rows.size());
    for (int t = 0; t < threads; ++t) {
        job.bytes += bytes[size_t(t)];
        // Each thread's file is removed whether or not its writes succeeded.
        QFile::remove(outPath + QStringLiteral(".%1").arg(t));
        if (!written[size_t(t)])
            job.failure = outPath + QStringLiteral(": the codes could not be written");
    }
    return job;
}

} // namespace vlm::anchor
