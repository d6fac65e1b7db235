// Filling a card for every record of a table: three merge fields and one
// merge picture re-rendered for the current record and drawn onto a
// 3.5 x 2 inch card at 300 dpi, for each of 10,000 records.
//
// One iteration walks the whole table; the figures are records per second
// and the rich texts read per record.
// The table is filled before the clock starts, in memory-backed storage
// where there is some (every record added is a write that reaches the
// disk, which would take longer than the run itself).

#include "bench/countedmessages.h"
#include "common/clsPreferences.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "common/services.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "document/clsPageSettings.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/richedit.h"
#include "platform/richedit_rtf.h"
#include "platform/services.h"
#include "platform/vlmimg.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Records = 10000;
constexpr int CardWidth = 1050, CardHeight = 600; // 3.5 x 2 inches at 300 dpi
const QString Font = QStringLiteral("DejaVu Sans");

// Builds a 120 x 90 test photo whose colours depend on variant and encodes it as a JPEG at quality
// 85. At x = 0 with variant 2, for example, red is 80 and blue is 120 + 60 = 180, so the four
// variants the table uses differ visibly.
QByteArray jpegOf(int variant)
{
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 2 + variant * 40) % 256, (y * 3) % 256, 120 + variant * 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Produces the RTF of text in the bench font at 10 points; with bold, the whole text is selected
// and made bold first.
QByteArray rtf(const QString &text, bool bold = false)
{
    vlm::RichEdit box;
    box.setDefaultFont(Font, 10);
    box.setText(text);
    if (bold) {
        box.setSelStart(0);
        box.setSelLength(box.textLength());
        box.setSelBold(true);
    }
    return box.textRTF();
}

// Gives a QTemporaryDir pattern under /dev/shm only when that is a writable directory; otherwise
// it returns an empty pattern.
QString dataFolderPattern()
{
    const QString memory = QStringLiteral("/dev/shm");
    return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
               ? memory + QStringLiteral("/bench_merge-XXXXXX")
               : QString();
}

// A table of 10,000 people with a photo each, and a throw-away program
// folder.
class Cards {
public:
    // folder_ and data_ are constructed before this body runs because they are declared ahead of
    // database_, so both paths already exist here.
    Cards()
    {
        vlm::Paths::setProgramFolder(folder_.path());
        database_ = vlm::Database::create(data_.filePath(QStringLiteral("cards.db")));
        database_->createTable(QStringLiteral("People"),
                               {{QStringLiteral("Name"), vlm::FieldType::Text, 50},
                                {QStringLiteral("City"), vlm::FieldType::Text, 50},
                                {QStringLiteral("Phone"), vlm::FieldType::Text, 30},
                                {QStringLiteral("Photo"), vlm::FieldType::LongBinary, 0}});
        std::vector<QByteArray> photos;
        for (int v = 0; v < 4; ++v)
            photos.push_back(jpegOf(v));
        const std::unique_ptr<vlm::Recordset> set =
            database_->openRecordset(vlm::Query{QStringLiteral("People")});
        for (int i = 0; i < Records; ++i) {
            set->addNew();
            // The braces and backslash are RTF special characters, so the merged name must carry
            // them through; for i = 12 the name is "Person 12 {\5}".
            set->setValue(QStringLiteral("Name"), QStringLiteral("Person %1 {\\%2}").arg(i).arg(i % 7));
            set->setValue(QStringLiteral("City"), QStringLiteral("City %1").arg(i % 97));
            // Zero-padded to four digits: i = 7 gives "555-0007".
            set->setValue(QStringLiteral("Phone"), QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0')));
            // The photos repeat every four records.
            set->setValue(QStringLiteral("Photo"), photos[size_t(i % 4)]);
            // Each record is committed on its own, which is why the table lives in memory-backed
            // storage when it can.
            set->update();
        }
    }
    ~Cards()
    {
        // The database closes before the program folder is cleared; the temporary folders are
        // removed afterwards as members.
        database_.reset();
        vlm::Paths::setProgramFolder({});
    }
    vlm::Database &database() { return *database_; }

private:
    QTemporaryDir folder_;
    QTemporaryDir data_{dataFolderPattern()};
    std::unique_ptr<vlm::Database> database_;
};

void BM_FillCardPerRecord(benchmark::State &state)
{
    vlm::bench::CountedMessages messages;
    // Message boxes go to a counter instead of the screen; any count above zero fails the run
    // below.
    vlm::services::messageService.install(&messages);
    vlm::Display::setBitsPerPixel(24);
    modColor::initializeTransparentColors();
    vlm::services::defaultFontProvider.install([] { return vlm::DefaultFont{Font, 10, vlm::Black}; });
    getApplicationPreferences().setFontName(Font);
    Cards cards;
    clsPageSettings page;
    page.setDocumentDPI(300);

    // One field per column; the placeholders in angle brackets name the column to merge. Only the
    // first is bold, and the tops come out at 60, 210 and 360.
    std::vector<clsDBField> fields(3);
    const QString designs[] = {QStringLiteral("<Name>"), QStringLiteral("<City>"),
                               QStringLiteral("Tel. <Phone>")};
    const QString columns[] = {QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Phone")};
    for (int i = 0; i < 3; ++i) {
        fields[size_t(i)].setFieldName(columns[i]);
        fields[size_t(i)].getTextProperties().setTextRTF(rtf(designs[i], i == 0));
        fields[size_t(i)].setLeft(420);
        fields[size_t(i)].setTop(60 + 150 * i);
        // Without a recordset this renders the design itself, before any record is read.
        fields[size_t(i)].recreatePicture(page, false, 0, nullptr);
    }
    clsDBPicture photo;
    photo.setFieldName(QStringLiteral("Photo"));
    photo.reshapeObject(40, 60, 320, 240);
    photo.recreatePicture(page, false, 0, nullptr);

    vlm::PictureBox card;
    card.setBackColor(vlm::White);
    card.resize(CardWidth, CardHeight);
    int64_t filled = 0;
    // The snapshot makes the counter cover only the table walk, not the setup above.
    const std::uint64_t readsBefore = vlm::rtfReadCount();
    for (auto _ : state) {
        // Reopened on every iteration so each walk starts from the first record.
        const std::unique_ptr<vlm::Recordset> records =
            cards.database().openRecordset(vlm::Query{QStringLiteral("People")});
        for (; !records->isEOF(); records->moveNext()) {
            // Cleared for every record so a card shows only that record's fields and photo.
            card.clear();
            for (clsDBField &field : fields) {
                // With true and the recordset, the field is re-rendered for the current record
                // before drawing.
                field.recreatePicture(page, true, 0, records.get());
                field.draw(card);
            }
            photo.recreatePicture(page, true, 0, records.get());
            photo.draw(card);
            ++filled;
        }
        benchmark::DoNotOptimize(card.image().constBits());
    }
    if (messages.count > 0)
        state.SkipWithError("a message box was shown");
    state.SetItemsProcessed(filled);
    state.counters["records_per_second"] = benchmark::Counter(double(filled), benchmark::Counter::kIsRate);
    // The max with 1 keeps the division defined when no record was filled.
    state.counters["rtf_reads_per_record"] =
        double(vlm::rtfReadCount() - readsBefore) / double(std::max<int64_t>(filled, 1));
    // Restores the default font provider and message service so nothing installed here outlives
    // the benchmark.
    vlm::services::defaultFontProvider.install({});
    vlm::services::messageService.install(nullptr);
}
// One walk of 10,000 records is long enough, timed on the wall clock in seconds.
BENCHMARK(BM_FillCardPerRecord)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // A negative id means the font file could not be added, and the application font is then left
    // as it is.
    if (id >= 0)
        QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(id).value(0), 9));
    vlm::ImageLibrary::load(vlm::ImageLibrary::libraryPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
