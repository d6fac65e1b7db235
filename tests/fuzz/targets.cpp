/*
 * Each target hands arbitrary bytes to one reader of outside input and then drives that reader far
 * enough to use what it parsed. setUp must run once before any target. It starts a headless
 * application when none exists, points the program folder at a temporary directory kept for the
 * whole process, installs a message service that answers without a user, and fills the colour,
 * barcode and program-object tables the readers rely on. targets() names each function after the
 * folder of its seeds and regressions. Two targets call abort themselves when a read-back or
 * matching check disagrees, so the fuzzer reports that mismatch as a crash.
 */
#include "tests/fuzz/targets.h"

#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/clipartfiles.h"
#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "common/modFileOperations.h"
#include "document/clsLabels.h"
#include "document/file/clsPictureData.h"
#include "document/file/clsVLMFile.h"
#include "platform/database.h"
#include "platform/databasequery.h"
#include "platform/display.h"
#include "platform/likepattern.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/picturebudget.h"
#include "platform/picturecodec.h"
#include "platform/richedit.h"
#include "platform/richedit_rtf.h"
#include "platform/richparagraphs.h"
#include "platform/services.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace vlm::fuzz {

namespace {

// Answers every message box with Ok and every choice with its cancel button, so no reader ever
// waits for a user.
class SilentMessages final : public MessageService {
public:
    MessageAnswer show(const MessageRequest &) override { return MessageAnswer::Ok; }
    int choose(const ChoiceRequest &request) override { return request.cancelButton; }
};

} // namespace

void setUp(int *argc, char ***argv)
{
    // Uses the offscreen platform unless the caller chose one, so a GUI application can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The static means the first call that finds no application creates one that lives for the
    // process; later calls keep whatever instance already exists.
    if (!QCoreApplication::instance())
        static QGuiApplication app(*argc, *argv);
    // Data sources made while reading keep their working files here.
    static QTemporaryDir programFolder;
    Paths::setProgramFolder(programFolder.path());
    // Static so the pointer handed to install stays valid for as long as the process runs.
    static SilentMessages messages;
    services::messageService.install(&messages);
    // A fixed 24-bit depth keeps what the readers produce independent of the host's screen.
    Display::setBitsPerPixel(24);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    registerProgramObjects();
}

void documentFile(const QByteArray &bytes)
{
    {
        // The whole-file read gets its own scope, so its object is destroyed before the
        // snapshot-only read starts on a fresh object.
        clsVLMFile container;
        container.readObject(bytes);
    }
    clsVLMFile snapshot;
    // The snapshot's picture record is read only when a snapshot section was found.
    if (snapshot.readSnapshotSection(bytes)) {
        clsPictureData record;
        record.readObject(snapshot.getSnapshotImageBuffer());
    }
}

void pictureFile(const QByteArray &bytes)
{
    // The budget for a 1050 by 600 document holds for as long as this scope lives, so it covers
    // the whole decode.
    const PictureBudgetScope budget(PictureBudget::forDocument(1050, 600));
    decodePictureBytes(bytes);
}

void richText(const QByteArray &bytes)
{
    RichEdit box;
    box.setTextRTF(bytes);
    box.textRTF();
    box.setSelStart(0);
    box.setSelLength(box.textLength());
    box.selFontSize();
    box.selAlignment();
    // The box is measured at 96 dpi and a scale of 1.0, the same values later passed to draw.
    const QSize drawn = box.drawnSize(96, 1.0);
    // Draws only when the area is at most 2^20 pixels: 1024 by 1024 (1048576) is drawn, while 1025
    // by 1024 is not. The product is taken in qint64 so a large width times height cannot overflow
    // int.
    if (drawn.isValid() && qint64(drawn.width()) * drawn.height() <= qint64(1) << 20) {
        QImage picture(drawn, QImage::Format_RGB32);
        QPainter painter(&picture);
        box.draw(painter, QPoint(0, 0), 96, 1.0);
    }
    // When the input is RTF the merge design is read from those bytes, otherwise from the RTF the
    // box wrote back.
    const QByteArray design = isRtf(bytes) ? bytes : box.textRTF();
    // The fill value mixes braces, a backslash, CR LF, a non-ASCII letter and a bare LF,
    // characters that RTF writes specially or escapes.
    if (const std::optional<MergeDesign> merge = MergeDesign::read(box, design, box.text(), u"Name"))
        merge->filledWith(u"a{\\}\r\n\u0416\n");
}

void labelCatalogue(const QByteArray &bytes)
{
    // Static, so every input reuses one folder; Truncate replaces the previous input's file.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vlml.vdb"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    clsLabels labels;
    labels.setFileName(path);
    labels.openFile();
    // Indices are 1-based, and each loop stops at 64, so a catalogue that claims huge counts
    // cannot make a single input run for long.
    for (int i = 1; i <= labels.getLabelCount() && i <= 64; ++i) {
        labels.setLabelCategory(labels.getLabelType(i));
        for (int p = 1; p <= labels.getProductCount() && p <= 64; ++p) {
            labels.setProductName(labels.getProductNameFromCollection(p));
            labels.getColSeparation();
            labels.getRowSeparation();
        }
    }
    for (int i = 1; i <= labels.getListingCount() && i <= 64; ++i)
        labels.getAllProductListings(i);
}

namespace {

// The pattern answers alike for a text as a QString and as its UTF-8.
void matchesAlike(const LikePattern &pattern, const QByteArray &utf8)
{
    // abort turns a disagreement between the QString and UTF-8 matchers into a crash that the
    // fuzzer reports.
    if (pattern.matches(QString::fromUtf8(utf8)) != pattern.matchesUtf8(utf8))
        std::abort();
}

} // namespace

void searchCondition(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    try {
        const SearchCondition condition = SearchCondition::parse(text);
        // Round trip: the text written for a parsed condition must parse back to an equal
        // condition.
        if (!(SearchCondition::parse(condition.toText()) == condition))
            std::abort(); // what was written does not read back
        // Only a Like condition carries a pattern, and that pattern is checked against the whole
        // input.
        if (condition.op == SearchCondition::Op::Like)
            matchesAlike(LikePattern(condition.value.toString()), bytes);
    } catch (const DatabaseError &) {
    }
    // The parsed query is discarded; a DatabaseError is an accepted outcome, and anything else
    // that escapes is a finding.
    try {
        Query::parse(text);
    } catch (const DatabaseError &) {
    }
    // The whole text is also used as a pattern and matched against its own bytes in both forms.
    matchesAlike(LikePattern(text), bytes);
}

namespace {

// Replaces the file with the bytes; false when it cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure, because the byte count written must equal the array's size.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

void preferencesFile(const QByteArray &bytes)
{
    // The same bytes serve as both files; the target stops if either one cannot be written.
    if (!writeFile(Paths::iniPath(), bytes) || !writeFile(Paths::recentFilesPath(), bytes))
        return;
    clsPreferences preferences;
    preferences.readPreferences();
    // Setting back the grid size just read runs the setter on whatever the reader produced.
    preferences.setGridSize(preferences.getGridSize());
    preferences.writeObject();
    // Called once with an empty name and once with a path, so both branches of the list update run
    // on the list that was read.
    modFileOperations::updateRecentFiles(QString());
    modFileOperations::updateRecentFiles(QStringLiteral("/fuzz/card.vlm"));
}

void clipArtFolder(const QByteArray &bytes)
{
    static QTemporaryDir folder;
    // The same bytes are written under four extensions; if any write fails, nothing is listed.
    for (const char *name : {"art.bmp", "art.jpg", "art.wmf", "art.gif"})
        if (!writeFile(folder.filePath(QLatin1String(name)), bytes))
            return;
    // listFiles is asked only for the .bmp and .gif patterns, and each name it returns gets a 79
    // by 79 thumbnail on White.
    for (const QString &name :
         clipArt::listFiles(folder.path(), {QStringLiteral("*.bmp"), QStringLiteral("*.gif")}))
        clipArt::thumbnail(folder.filePath(name), QSize(79, 79), White);
}

const std::vector<Target> &targets()
{
    // Built once on first call; each name is the folder under regressions/ that the regression
    // test reads.
    static const std::vector<Target> all = {
        {"vlmfile", documentFile},     {"picture", pictureFile},       {"rtf", richText},
        {"catalogue", labelCatalogue}, {"condition", searchCondition}, {"preferences", preferencesFile},
        {"clipart", clipArtFolder},
    };
    return all;
}

} // namespace vlm::fuzz
