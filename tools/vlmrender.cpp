// vlmrender FILE.vlm OUT.png [--zoom PERCENT]
// vlmrender FILE.vlm --print OUT.pdf [--copies N | --sheets N] [--threads N]
// vlmrender --help | --version
//
// Opens a document file through the file container. The first form writes
// the whole design, composed by the tile renderer at the zoom (100 % unless
// given), as a PNG picture. The second prints the document's print job
// into a PDF file as the program's "Print to File (PDF)" prints it (the
// same file, titled with the document's file name, as its window is): N
// copies (N per record in a merge), or N full sheets, or
// the quantity stored in the document when neither is given (the copies
// that the print dialog offers); a document
// that names a database as its data source prints merged over it, attached
// as the program's open flow attaches it (a database held by another
// program, a write-ahead-log database in a folder the user may not write,
// a working copy made in the system's temp folder where the user's cannot
// be written), the records of its stored search condition and sort in the
// stored record range, as the print options left them; a design that
// merges whose database cannot be attached, or whose table's records
// cannot be read, is said and nothing prints (status 1); one that takes
// nothing from its database prints without it. Copies, and
// sheets times the cells of a sheet, lie between 1 and 32767 as in the
// print options; an envelope takes copies only. Only the cells that lie on
// the paper print; a document whose rows and columns reach beyond it says
// so, and the run ends as it would without the notice. A merged run draws
// its cards on N threads (1 to 64), or as many as the program takes, and
// prints the same file whatever their number.
//
// A file that cannot be read or is no document file (plain text, an empty
// file, random bytes), whose page cannot be drawn (a width or height below
// one dot or not a number, more dots than the largest picture, a margin or
// gap not a number or beyond 200 inches either way), a blit
// library beside the tool that cannot be loaded (nothing could be drawn), or
// a picture or PDF that cannot be made or written, prints the reason and ends
// with status 1; a wrong command line or
// quantity ends with status 2. A damaged document (a block cut short, a
// closing tag missing), or one with a picture too large to be shown, prints
// what was damaged or not shown, renders or prints what could be read and
// ends with status 3. So does a design or a print job in which a barcode,
// stored, merged or numbered, draws no symbol, draws another code than the
// design, its record or its number gives it (a wrong check digit replaced,
// letters left out, digits cut or filled with zeros), runs past its card or
// prints outside its symbology's rules (its quiet zones, its sizes):
// the picture's lines name each such barcode, the run's report each such
// record or copy on a line of its own, and the serial numbers that outgrow
// their barcode are said before the run, with no question: the run prints
// them as they are, and its report names each such copy. So does a merged
// run in which a record's picture is refused (larger than a record's
// picture may be, bytes that are no picture, a file's name): the report
// names each such record and why.
//
// An output that is the document file itself (by any name: a link or a
// hard link to it, another spelling of its path), or whose name does not
// end in .png for the picture or .pdf for the print job, ends with status
// 2 before anything is read. The picture and the PDF file are written
// beside the output and take its place whole when they are done: a
// failure (a full disk, a folder or no regular file at that name, a FIFO
// or a device among them, said before anything is drawn) leaves what was
// there as it was.
//
// SIGINT or SIGTERM stops a print run before its next card: the partial
// PDF file and the run's working copy in the temp folder are removed, what
// was at the output stays as it was, and the status is 128 and the
// signal's number.

#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/modColor.h"
#include "common/shortenedname.h"
#include "datamerge/clsDatabase.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/file/documentfileread.h"
#include "document/file/clsVLMFile.h"
#include "document/documenttype.h"
#include "platform/filecontents.h"
#include "platform/heaptuning.h"
#include "platform/installedfonts.h"
#include "platform/messages.h"
#include "tools/printedmessages.h"
#include "platform/picturebox.h"
#include "platform/picturebudget.h"
#include "platform/services.h"
#include "platform/stopsignals.h"
#include "platform/vlmimg.h"
#include "printing/clsPrintEngine.h"
#include "printing/pdfprint.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrintSettings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

namespace {

void say(const QString &text)
{
    std::fprintf(stderr, "vlmrender: %s\n", qPrintable(text));
}

int fail(const QString &reason)
{
    say(reason);
    return 1;
}

const char *const Usage =
    "usage: vlmrender FILE.vlm OUT.png [--zoom PERCENT]\n"
    "       vlmrender FILE.vlm --print OUT.pdf [--copies N | --sheets N] [--threads N]\n"
    "       vlmrender --help | --version\n";

int usage(const QString &reason = {})
{
    if (!reason.isEmpty())
        std::fprintf(stderr, "vlmrender: %s\n", qPrintable(reason));
    std::fputs(Usage, stderr);
    return 2;
}

// An argument as the refusals echo it: at most a line's worth of it.
QString echoed(const QString &argument)
{
    constexpr int EchoedLength = 120;
    return vlm::shortenedName(argument, EchoedLength);
}

struct CommandLine {
    QStringList files;             // the arguments that are no options
    QMap<QString, QString> values; // each option given once, with its value
};

// The help (the usage and what the forms do) or the version on standard
// output, when either is asked anywhere on the line.
std::optional<int> answerHelpOrVersion(const QStringList &args)
{
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        std::fputs("\nThe first form writes the design of a document file as a PNG picture at the\n"
                   "zoom (100 % unless given); the second prints its print job into a PDF file\n"
                   "as the program's Print to File (PDF) does: N copies, N full sheets, or the\n"
                   "quantity stored in the document, a merged run's cards drawn on N threads.\n"
                   "Status: 0 done, 1 failed, 2 a wrong command line, 3 done, but the document\n"
                   "was damaged or held pictures too large to show, a barcode draws otherwise\n"
                   "than it holds, or a record's picture was refused. Each of these, and every\n"
                   "other notice (such as cells beyond the paper, with which a run ends with 0),\n"
                   "is written on standard error.\n",
                   stdout);
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        std::fputs("vlmrender " VLM_VERSION "\n", stdout);
        return 0;
    }
    return std::nullopt;
}

// Splits the arguments into the files and the options that take a value.
// Nothing for an unknown, repeated or valueless option, which is said.
std::optional<CommandLine> parse(const QStringList &args)
{
    static const QStringList options = {QStringLiteral("--zoom"), QStringLiteral("--print"),
                                        QStringLiteral("--copies"), QStringLiteral("--sheets"),
                                        QStringLiteral("--threads")};
    const auto refuse = [](const QString &reason) {
        usage(reason);
        return std::nullopt;
    };
    CommandLine line;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--"))) {
            line.files << args[i];
            continue;
        }
        if (!options.contains(args[i]))
            return refuse(QStringLiteral("unknown option ") + echoed(args[i]));
        if (line.values.contains(args[i]))
            return refuse(args[i] + QStringLiteral(" is given twice"));
        if (i + 1 >= args.size())
            return refuse(args[i] + QStringLiteral(" needs a value"));
        line.values.insert(args[i], args[i + 1]);
        ++i;
    }
    return line;
}

// The most threads a run may be given to draw its cards on.
constexpr int32_t MostCardThreads = 64;

// The longest margin or gap a sheet can be drawn with, either way, in
// inches: the side of the largest page a PDF file holds (14400 points).
constexpr double LongestSheetLength = 200;

// Why the page of the document cannot be drawn or printed: a width or
// height that is no number or below one dot, or more dots than the largest
// picture holds; a margin or a gap between cells that is no number or
// longer than the largest page. Nothing for a page that can.
std::optional<QString> pageFault(const clsPageSettings &page)
{
    const double width = page.getDocumentWidth();
    const double height = page.getDocumentHeight();
    if (!vlm::pageFitsOnePicture(width, height))
        return QStringLiteral(
                   "its page of %1 x %2 dots cannot be drawn: a page needs a width and a height of at "
                   "least one dot and at most %3 dots in all")
            .arg(QString::number(width), QString::number(height), QString::number(vlm::MostPicturePixels));
    const double lengths[] = {page.getLeftMargin(),   page.getRightMargin(),   page.getTopMargin(),
                              page.getBottomMargin(), page.getColSeparation(), page.getRowSeparation()};
    for (const double length : lengths)
        if (!std::isfinite(length) || std::abs(length) > LongestSheetLength)
            return QStringLiteral("its sheet cannot be drawn: a margin or gap of %1 inches, where each lies "
                                  "within %2 inches either way")
                .arg(QString::number(length), QString::number(LongestSheetLength));
    return std::nullopt;
}

// The option's value as a whole number from 1 to last, in decimal digits;
// nothing, with which value is wrong and why said, otherwise.
std::optional<int32_t> numberOf(const QString &option, const QString &text, int32_t last)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const auto refuse = [&](const QString &why) {
        usage(QStringLiteral("%1 %2: %3; it takes a whole number from 1 to %4")
                  .arg(option, echoed(text), why)
                  .arg(last));
        return std::nullopt;
    };
    if (!digits.match(text).hasMatch())
        return refuse(QStringLiteral("not a whole number in decimal digits"));
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (ok && number >= 1 && number <= last)
        return int32_t(number);
    return refuse(text.startsWith(QLatin1Char('-')) || (ok && number < 1) ? QStringLiteral("below 1")
                                                                          : QStringLiteral("too large"));
}

// What the design's barcodes draw otherwise than they hold or outside their
// symbologies' rules, a line each;
// true when there was any.
bool sayDesignNotes(const clsDocument &document, const QString &input)
{
    clsPrintEngine engine;
    engine.noteDesignedObjects(document.getDocumentLayers());
    const QList<vlm::DrawingNote> notes = engine.takeDrawingNotes();
    static const QString kinds[] = {
        QStringLiteral("a barcode is not drawn: "), QStringLiteral("a barcode is drawn as another code: "),
        QStringLiteral("a barcode is cut at the card's edge: "), QStringLiteral("a picture is not drawn: "),
        QStringLiteral("a barcode is drawn outside its symbology's rules: ")};
    for (const vlm::DrawingNote &note : notes)
        say(input + QStringLiteral(": ") + kinds[note.kind] + note.text);
    return !notes.isEmpty();
}

int writePicture(clsDocument &document, const QString &input, const QString &output, int32_t zoom,
                 const vlm::tools::PrintedMessages &messages)
{
    // Made first, so that a target that cannot take the picture is said
    // before the design is drawn.
    vlm::WholeFileWriter file(output);
    if (!file.failure().isEmpty())
        return fail(output + QStringLiteral(": ") + file.failure());
    document.setZoomValue(zoom);
    vlm::PictureBox picture;
    picture.setBackColor(vlm::White);
    // A layer whose picture could not be made (no memory left for it) is
    // said in an error box and left out: no picture of the design.
    const int errorsBefore = messages.errorsShown();
    if (!document.generateCanvasPicture(picture, false, false, RenderFlag::AllLayers)
        || messages.errorsShown() > errorsBefore)
        return fail(input + QStringLiteral(": the design could not be rendered"));

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(picture.image()))
        return fail(output + QStringLiteral(": ") + writer.errorString());
    file.write(png.data());
    if (const std::optional<QString> failure = file.commit())
        return fail(output + QStringLiteral(": ") + *failure);
    return sayDesignNotes(document, input) ? 3 : 0;
}

// Why the output cannot be the file the form writes: the document file
// itself, however the path spells it, or a name that does not end in the
// form's extension. Nothing when it can.
std::optional<QString> refusedOutput(const QString &input, const QString &output, bool print)
{
    if (vlm::isSameFile(input, output))
        return echoed(output) + QStringLiteral(": it is the document file itself, which is not written over");
    if (print && QFileInfo(output).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return echoed(output)
               + QStringLiteral(": the print job is written as a PDF file, whose name ends in .pdf");
    if (!print && QFileInfo(output).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return echoed(output)
               + QStringLiteral(": the design is written as a PNG picture, whose name ends in .png");
    return std::nullopt;
}

// The database the document names, attached as its data source, with the
// search condition and sort stored with it as the current query: the
// records that the print options' range counts. False when a design that
// merges cannot have its records (which is said); a design that takes
// nothing from them prints without a database that cannot be attached.
bool attachStoredDatabase(clsDocument &document, const QString &input)
{
    const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    if (!source || source->getDatabasePath().isEmpty())
        return true;
    const QString path = source->getDatabasePath();
    if (!source->associateDatabase(path)) {
        if (vlm::takesRecords(document.getDocumentLayers())) {
            say(input + QStringLiteral(": the records of its database ") + path
                + QStringLiteral(" could not be read (") + source->getLastErrorMessage()
                + QStringLiteral("); nothing printed"));
            return false;
        }
        say(input + QStringLiteral(": its database ") + path + QStringLiteral(" could not be attached (")
            + source->getLastErrorMessage() + QStringLiteral("); it prints without it"));
        return true;
    }
    source->setQueryString(source->getAssociatedTable(), source->getSearchCondition(), source->getSortField(),
                           source->getSortOrder());
    return true;
}

int printToPdf(clsDocument &document, const QString &input, const QString &output,
               const vlm::PdfPrintOptions &options)
{
    if (options.sheets) {
        if (document.getPageSettings().getDocumentType() == DocumentType::Envelope)
            return usage(input + QStringLiteral(": an envelope prints copies, not sheets"));
        const int64_t copies = modPrintSettings::copiesOfSheets(
            *options.sheets, document.getPageSettings().getTotalCellsOnThePage());
        if (modPrintSettings::tooManyCopies(copies))
            return usage(QStringLiteral("%1 sheets of %2 cards are more than %3 copies")
                             .arg(*options.sheets)
                             .arg(document.getPageSettings().getTotalCellsOnThePage())
                             .arg(modPrintSettings::MostCopies));
    }
    if (!options.sheets && !options.copies) {
        // A quantity stored in the file is held to what the print options allow.
        const clsPrintContext &context = document.getPrintContext();
        int64_t stored = context.getReplicas();
        if (context.getVolumeOption() == VolumeOption::SpecifySheets)
            stored = std::max(stored,
                              modPrintSettings::copiesOfSheets(
                                  context.getSheets(), document.getPageSettings().getTotalCellsOnThePage()));
        if (modPrintSettings::tooManyCopies(stored))
            return fail(input
                        + QStringLiteral(": its print job of %1 copies is more than %2")
                              .arg(stored)
                              .arg(modPrintSettings::MostCopies));
    }
    if (!attachStoredDatabase(document, input))
        return 1;
    // Titled as the window of the file is, so that the file is the one its
    // "Print to File (PDF)" writes.
    const vlm::PdfPrintResult result =
        vlm::printDocumentToPdf(document, output, options, QFileInfo(input).fileName());
    if (result.recordsUnreadable)
        return fail(input
                    + QStringLiteral(": the records of its data source could not be read; nothing printed"));
    if (result.stopped && vlm::stopSignal() != 0)
        return 1; // said by the run
    if (!result.printed)
        return fail(output + QStringLiteral(": the print job could not be written"));
    return result.cardsNoted > 0 ? 3 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList typed;
    for (int i = 1; i < argc; ++i)
        typed.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<int> answered = answerHelpOrVersion(typed))
        return *answered;

    vlm::catchStopSignals();
    vlm::keepPictureBlocksInTheHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::optional<CommandLine> line = parse(QGuiApplication::arguments().mid(1));
    if (!line)
        return 2;
    const auto given = [&](const char *option) { return line->values.contains(QLatin1String(option)); };
    const auto number = [&](const char *option, int32_t last) {
        return numberOf(QLatin1String(option), line->values.value(QLatin1String(option)), last);
    };
    const bool print = given("--print");
    // The picture takes a zoom; the print job a quantity, copies or sheets,
    // and its threads.
    if (line->files.size() != (print ? 1 : 2)
        || (print ? given("--zoom") : given("--copies") || given("--sheets") || given("--threads"))
        || (given("--copies") && given("--sheets")))
        return usage();
    const QString input = line->files[0];
    const QString output = print ? line->values[QStringLiteral("--print")] : line->files[1];
    if (const std::optional<QString> refused = refusedOutput(input, output, print))
        return usage(*refused);
    // Each value that is wrong has been said.
    const std::optional<int32_t> zoom =
        given("--zoom") ? number("--zoom", std::numeric_limits<int32_t>::max()) : 100;
    if (!zoom)
        return 2;
    vlm::PdfPrintOptions quantity;
    quantity.report = vlm::BarcodeReport::EveryCard;
    quantity.unattended = true;
    // SIGINT or SIGTERM stops the run before its next card.
    quantity.watch = [](const vlm::RunPlace &) { return vlm::stopSignal() == 0; };
    if (given("--copies") && !(quantity.copies = number("--copies", modPrintSettings::MostCopies)))
        return 2;
    if (given("--sheets") && !(quantity.sheets = number("--sheets", modPrintSettings::MostCopies)))
        return 2;
    const std::optional<int32_t> threads =
        given("--threads") ? number("--threads", MostCardThreads) : vlm::defaultCardThreads();
    if (!threads)
        return 2;
    quantity.cardThreads = *threads;

    vlm::tools::PrintedMessages messages;
    vlm::services::messageService.install(&messages);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();

    QString failure;
    const std::optional<QByteArray> read = vlm::readDocumentFile(input, &failure);
    if (!read)
        return fail(input + QStringLiteral(": ") + failure);
    const QByteArray &text = *read;
    if (!clsVLMFile::isDocumentText(text))
        return fail(input + QStringLiteral(": it is no document file"));
    clsVLMFile container;
    switch (container.readObject(text)) {
    case clsVLMFile::ReadSucceeded: break;
    case clsVLMFile::ColorDepthMismatch:
        return fail(input + QStringLiteral(": made for another colour depth"));
    case clsVLMFile::PicturesTooLarge:
        return fail(input + QStringLiteral(": its pictures need more memory than a document may take"));
    default: return fail(input + QStringLiteral(": not a readable document file"));
    }
    const QStringList &damage = container.getDamage();
    if (!damage.isEmpty())
        say(input + QStringLiteral(": the document is damaged (") + damage.join(QStringLiteral("; "))
            + QStringLiteral("); what could be read is used"));
    const int unshown = container.getUnshownPictures();
    if (unshown > 0)
        say(clsVLMFile::unshownPicturesNotice(input, unshown));
    if (!vlm::fontsDrawLetters())
        say(vlm::noFontsNotice());

    // Without the blits every layer would be blended as nothing: a white
    // picture or blank pages are no render.
    if (!vlm::ImageLibrary::load(vlm::ImageLibrary::libraryPath()))
        return fail(vlm::ImageLibrary::libraryPath()
                    + QStringLiteral(": the blit library could not be loaded; nothing can be drawn"));

    const std::shared_ptr<clsDocument> document = container.getDocumentData();
    if (const std::optional<QString> fault = pageFault(document->getPageSettings()))
        return fail(input + QStringLiteral(": ") + *fault);
    if (const QString cells = document->getPageSettings().cellsBeyondThePaperNotice(input); !cells.isEmpty())
        say(cells);
    // The pictures drawn are held to the document's limit, as it was read.
    const vlm::PictureBudgetScope budget(
        vlm::PictureBudget::forDocument(document->getPageSettings().getDocumentWidth(),
                                        document->getPageSettings().getDocumentHeight())
            .withoutTotal());
    const int made = print ? printToPdf(*document, input, output, quantity)
                           : writePicture(*document, input, output, *zoom, messages);
    if (const int signal = vlm::stopSignal(); signal != 0)
        return 128 + signal; // what it wrote is gone; its temp folder goes as it returns
    return made == 0 && (!damage.isEmpty() || unshown > 0) ? 3 : made;
}
