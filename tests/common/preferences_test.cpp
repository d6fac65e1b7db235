/*
 * Tests clsPreferences against a vlm.ini file in a temporary program folder. Most tests write or
 * remove that file, build a fresh instance, call readPreferences or writeObject, and then check
 * getters or the file's bytes. everySetting turns each getter's value into text in a fixed order,
 * so expectSameSettings can compare two instances setting by setting. setEverySetting gives every
 * setting a value other than its built-in one, so a value lost on the way shows as a difference.
 * WithLocale and WithDisplayBits change process-wide state (the default locale, and the display
 * depth with the transparent colours derived from it) and put it back when they go out of scope.
 */
#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/modDefaults.h"
#include "common/services.h"
#include "platform/display.h"
#include "platform/inifile.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QFontDatabase>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using vlm::rgb;
using vlm::test::readBytes;
using vlm::test::writeBytes;

namespace {

// The "[section]" and "key" of every key line, in file order.
std::vector<std::pair<QString, QString>> keysInFileOrder(const QByteArray &file)
{
    // Pairs are kept in the order met, so a comparison with an expected list checks both which
    // keys the file holds and their order.
    std::vector<std::pair<QString, QString>> keys;
    QString section;
    // Splitting on the line feed alone leaves each line's trailing carriage return in place;
    // trimmed() removes it, together with any surrounding spaces.
    for (const QByteArray &line : file.split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        // A header such as "[Grid]" gives mid(1, 6 - 2), that is "Grid". Every later key line
        // belongs to that section until the next header.
        if (text.startsWith('['))
            section = text.mid(1, text.size() - 2);
        else if (text.contains('='))
            keys.emplace_back(section, text.left(text.indexOf('=')));
    }
    // Lines with neither a leading bracket nor an equals sign, such as blank lines, are skipped.
    return keys;
}

// Every stored setting as text, so that two instances compare in one go and
// a difference names its setting.
std::vector<std::pair<const char *, QString>> everySetting(const clsPreferences &p)
{
    // Seventeen significant digits let a double such as 1012.5 or 637.25 compare exactly as text.
    // A Boolean passes through as 0 or 1.
    auto n = [](double v) { return QString::number(v, 'g', 17); };
    // Both instances go through this same list, so index i names the same setting in each, which
    // is what expectSameSettings relies on.
    return {
        {"WorkingDirectory", p.getWorkingDirectory()},
        {"Hint", n(p.isHintWindowVisible())},
        {"Tips", n(p.isTipsWindowVisible())},
        {"PaperDisplayScaleMode", n(p.getPaperDisplayScaleMode())},
        {"PaperSizeNumber", n(p.getPaperSizeNumber())},
        {"GridSize", n(p.getGridSize())},
        {"GridColor", n(p.getGridColor())},
        {"GridScaleMode", n(p.getGridScaleMode())},
        {"GridVisible", n(p.isGridVisible())},
        {"GridStyle", n(p.getGridStyle())},
        {"BusinessCardWidth", n(p.sizeOf(clsPreferences::BusinessCard).getWidth())},
        {"BusinessCardHeight", n(p.sizeOf(clsPreferences::BusinessCard).getHeight())},
        {"BusinessCardScaleMode", n(p.sizeOf(clsPreferences::BusinessCard).getScaleMode())},
        {"BusinessCardDPI", n(p.sizeOf(clsPreferences::BusinessCard).getDPI())},
        {"EnvelopeWidth", n(p.sizeOf(clsPreferences::Envelope).getWidth())},
        {"EnvelopeHeight", n(p.sizeOf(clsPreferences::Envelope).getHeight())},
        {"EnvelopeScaleMode", n(p.sizeOf(clsPreferences::Envelope).getScaleMode())},
        {"EnvelopeDPI", n(p.sizeOf(clsPreferences::Envelope).getDPI())},
        {"EnvelopeNote", p.getEnvelopeNote()},
        {"EnvelopeStamp", n(p.getEnvelopeStamp())},
        {"EnvelopeSenderAddress", p.getEnvelopeSenderAddress()},
        {"EnvelopeFeedStyle", n(p.getEnvelopeFeedStyle())},
        {"LabelWidth", n(p.sizeOf(clsPreferences::Label).getWidth())},
        {"LabelHeight", n(p.sizeOf(clsPreferences::Label).getHeight())},
        {"LabelScaleMode", n(p.sizeOf(clsPreferences::Label).getScaleMode())},
        {"LabelDPI", n(p.sizeOf(clsPreferences::Label).getDPI())},
        {"LabelCategory", p.getLabelCategory()},
        {"LabelProduct", p.getLabelProduct()},
        {"BarcodeWidth", n(p.sizeOf(clsPreferences::Barcode).getWidth())},
        {"BarcodeHeight", n(p.sizeOf(clsPreferences::Barcode).getHeight())},
        {"BarcodeScaleMode", n(p.sizeOf(clsPreferences::Barcode).getScaleMode())},
        {"BarcodeDPI", n(p.sizeOf(clsPreferences::Barcode).getDPI())},
        {"BarcodeType", n(p.getbarcodeType())},
        {"BarcodeLabelCategory", p.getBarcodeLabelCategory()},
        {"BarcodeLabelProduct", p.getBarcodeLabelProduct()},
        {"LineWidth", n(p.getLineWidth())},
        {"LineStyle", n(p.getLineStyle())},
        {"BorderWidth", n(p.getBorderWidth())},
        {"BorderStyle", n(p.getBorderStyle())},
        {"ShapeStyle", n(p.getShapeStyle())},
        {"FillStyle", n(p.getFillStyle())},
        {"BrushSize", n(p.getBrushSize())},
        {"EraserSize", n(p.getEraserSize())},
        {"GradientType", n(p.getGradientType())},
        {"ForegroundColor", n(p.getForegroundColor())},
        {"BackgroundColor", n(p.getBackgroundColor())},
        {"FontName", p.getFontName()},
        {"FontSize", n(p.getFontSize())},
        {"FontColor", n(p.getFontColor())},
    };
}

// Each difference is reported with its setting's name, and the remaining settings are still
// checked, because EXPECT_EQ does not stop the loop.
void expectSameSettings(const clsPreferences &expected, const clsPreferences &actual)
{
    const auto e = everySetting(expected);
    const auto a = everySetting(actual);
    // Both lists come from everySetting, so their sizes agree; the assertion keeps the indexed
    // loop below from reading past either list.
    ASSERT_EQ(e.size(), a.size());
    for (size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(a[i].second, e[i].second) << e[i].first;
}

// A value other than the built-in one for every setting.
void setEverySetting(clsPreferences &p, const QString &folder)
{
    // A path below the temporary folder, so it differs from the built-in working directory, which
    // the first test shows is the program folder itself.
    p.setWorkingDirectory(folder + "/documents");
    p.setHintWindowVisibililty(false);
    p.setTipsWindowVisibililty(false);
    p.setPaperDisplayScaleMode(3);
    p.setPaperSizeNumber(9);
    p.setGridSize(25);
    p.setGridColor(rgb(10, 20, 30));
    p.setGridScaleMode(2);
    p.setGridVisibililty(false);
    p.setGridStyle(2);
    // Fractional widths and heights check that the decimal separator survives writing and reading
    // in both locales.
    p.sizeOf(clsPreferences::BusinessCard).setWidth(1012.5);
    p.sizeOf(clsPreferences::BusinessCard).setHeight(637.25);
    p.sizeOf(clsPreferences::BusinessCard).setScaleMode(2);
    p.sizeOf(clsPreferences::BusinessCard).setDPI(600);
    p.sizeOf(clsPreferences::Envelope).setWidth(2850);
    p.sizeOf(clsPreferences::Envelope).setHeight(1236.75);
    p.sizeOf(clsPreferences::Envelope).setScaleMode(3);
    p.sizeOf(clsPreferences::Envelope).setDPI(150);
    // The dash is outside Latin-1, so the round trip also checks text that a single-byte encoding
    // of that range cannot hold.
    p.setEnvelopeNote(QString::fromUtf8("Fragile – handle with care"));
    p.setEnvelopeStamp(3);
    // The line breaks in the sender address are stored in the file as character 230 (see the
    // sender address test) and must come back as CRLF.
    p.setEnvelopeSenderAddress("Corvane Ltd\r\n12 High Street\r\nLeeds");
    p.setEnvelopeFeedStyle(6);
    p.sizeOf(clsPreferences::Label).setWidth(800.125);
    p.sizeOf(clsPreferences::Label).setHeight(400);
    // Scale mode 0 is in range: the scale-mode rows of the bounds table keep 0 and replace only -1
    // and 4.
    p.sizeOf(clsPreferences::Label).setScaleMode(0);
    p.sizeOf(clsPreferences::Label).setDPI(203);
    p.setLabelCategory("Address labels");
    p.setLabelProduct("5160 Address (1.0 x 2.63) in");
    p.sizeOf(clsPreferences::Barcode).setWidth(1200);
    p.sizeOf(clsPreferences::Barcode).setHeight(300.5);
    p.sizeOf(clsPreferences::Barcode).setScaleMode(2);
    p.sizeOf(clsPreferences::Barcode).setDPI(400);
    p.setBarcodeType(5);
    p.setBarcodeLabelCategory("Shipping");
    p.setBarcodeLabelProduct("5163 Shipping (2.0 x 4.0) in");
    p.setLineWidth(7);
    p.setLineStyle(3);
    p.setBorderWidth(2);
    p.setBorderStyle(5);
    p.setShapeStyle(2);
    p.setFillStyle(6);
    p.setBrushSize(16);
    p.setEraserSize(32);
    p.setGradientType(1);
    p.setForegroundColor(rgb(200, 0, 100));
    p.setBackgroundColor(rgb(1, 2, 3));
    p.setFontName("DejaVu Serif");
    p.setFontSize(14);
    p.setFontColor(rgb(0, 0, 255));
}

// Sets the process-wide default locale for one scope. Number formatting inside writeObject and
// readPreferences follows that locale.
struct WithLocale {
    // A default-constructed QLocale is the current default, so this saves the locale to restore.
    explicit WithLocale(QLocale l)
        : saved(QLocale())
    {
        QLocale::setDefault(l);
    }
    // Restoring the locale keeps the rest of the test binary from running under German number
    // formats.
    ~WithLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

// Changes the display depth and rebuilds the transparent colours derived from it. The destructor
// returns to 24 bits, so later tests see the usual colours.
struct WithDisplayBits {
    explicit WithDisplayBits(int bits)
    {
        vlm::Display::setBitsPerPixel(bits);
        // The colour defaults depend on these transparent colours; at 16 bits, black is replaced
        // by rgb(16, 0, 0), as the key-colour test shows. Rebuilding them after the depth change
        // keeps the two in step.
        modColor::initializeTransparentColors();
    }
    ~WithDisplayBits()
    {
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
    }
};

} // namespace

// Compares an instance that read an empty program folder with one that was only constructed. The
// loop checks the values on which they agree; the lines after it check where they differ.
TEST(Preferences, WithoutAnIniFileEveryKeyHasItsBuiltInValue)
{
    // At 24 bits, black and white need no replacement, so the colour checks compare against
    // vlm::Black and vlm::White.
    WithDisplayBits display(24);
    vlm::test::TempProgramFolder folder;
    clsPreferences read;
    read.readPreferences();
    const clsPreferences unread;

    // The cast gives both pointers the type const clsPreferences *, which the braced list needs in
    // order to deduce one element type.
    for (const clsPreferences *p : {static_cast<const clsPreferences *>(&read), &unread}) {
        // With no file present, the working directory is the program folder.
        EXPECT_EQ(p->getWorkingDirectory(), folder.path());
        EXPECT_DOUBLE_EQ(p->sizeOf(clsPreferences::BusinessCard).getWidth(), 1050);
        EXPECT_DOUBLE_EQ(p->sizeOf(clsPreferences::BusinessCard).getHeight(), 600);
        EXPECT_EQ(p->sizeOf(clsPreferences::BusinessCard).getDPI(), 300);
        EXPECT_EQ(p->sizeOf(clsPreferences::BusinessCard).getScaleMode(), 1);
        EXPECT_DOUBLE_EQ(p->sizeOf(clsPreferences::Envelope).getWidth(), 2664);
        EXPECT_DOUBLE_EQ(p->sizeOf(clsPreferences::Envelope).getHeight(), 1164);
        EXPECT_DOUBLE_EQ(p->sizeOf(clsPreferences::Label).getWidth(), 1050);
        EXPECT_DOUBLE_EQ(p->sizeOf(clsPreferences::Barcode).getHeight(), 600);
        EXPECT_EQ(p->getEnvelopeFeedStyle(), 11);
        EXPECT_EQ(p->getBarcodeLabelCategory(), "<Custom>");
        EXPECT_EQ(p->getFontName(), "Arial");
        EXPECT_EQ(p->getFontSize(), 8);
        EXPECT_EQ(p->getGridSize(), 50);
        EXPECT_EQ(p->getGridColor(), rgb(192, 192, 192));
        EXPECT_TRUE(p->isGridVisible());
        EXPECT_EQ(p->getGridStyle(), 1);
        EXPECT_EQ(p->getPaperSizeNumber(), 1);
        EXPECT_EQ(p->getBrushSize(), 4);
        EXPECT_EQ(p->getForegroundColor(), vlm::Black);
        EXPECT_EQ(p->getBackgroundColor(), vlm::White);
        EXPECT_FALSE(p->getHighlightActiveLayer());
    }
    // Where the file's built-in text and the constructor differ.
    EXPECT_EQ(read.getLineStyle(), 1);
    EXPECT_EQ(read.getBorderStyle(), 1);
    // The label category differs only in case, "<custom>" against "<Custom>", and QString
    // comparison is case-sensitive, so the two are told apart.
    EXPECT_EQ(read.getLabelCategory(), "<custom>");
    EXPECT_EQ(unread.getLineStyle(), 0);
    EXPECT_EQ(unread.getBorderStyle(), 0);
    EXPECT_EQ(unread.getLabelCategory(), "<Custom>");
}

// At 16 bits per pixel, a black foreground or font colour would match the key colour, so both
// become rgb(16, 0, 0). White is not affected.
TEST(Preferences, ColourDefaultsAvoidTheKeyColour)
{
    WithDisplayBits display(16);
    vlm::test::TempProgramFolder folder;
    clsPreferences p;
    p.readPreferences();
    EXPECT_EQ(p.getForegroundColor(), rgb(16, 0, 0));
    EXPECT_EQ(p.getFontColor(), rgb(16, 0, 0));
    EXPECT_EQ(p.getBackgroundColor(), vlm::White);
    // A constructed instance that has not read any file already holds the replacement colour.
    EXPECT_EQ(clsPreferences().getForegroundColor(), rgb(16, 0, 0));
}

// Writes in each of two locales and reads in each, so a comma-decimal file must read under an
// English locale, and a dot-decimal file under a German one.
TEST(Preferences, EverySettingSurvivesTheFile)
{
    vlm::test::TempProgramFolder folder;
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany)};
    // The last pair in the loop is German to German, so the file left behind holds 1012.5 as
    // 1012,5, which the check after the loops relies on.
    for (const QLocale &writer : locales) {
        for (const QLocale &reader : locales) {
            // Removing the file first means each round reads only what that round wrote, because
            // writing keeps whatever else the file already holds.
            QFile::remove(folder.file("vlm.ini"));
            clsPreferences written;
            setEverySetting(written, folder.path());
            {
                // The scope ends before reading begins, so the writer's locale is restored before
                // the reader's locale is set.
                WithLocale l(writer);
                written.writeObject();
            }
            clsPreferences read;
            {
                WithLocale l(reader);
                read.readPreferences();
            }
            SCOPED_TRACE((writer.name() + " to " + reader.name()).toStdString());
            expectSameSettings(written, read);
        }
    }
    // The user's number format is what the file holds.
    EXPECT_TRUE(readBytes(folder.file("vlm.ini")).contains("Width=1012,5\r\n"));
}

// Fixes the sections and keys that writeObject emits and their order, down to the spelling and
// case of each key.
TEST(Preferences, WritesEveryKeyInItsOrder)
{
    vlm::test::TempProgramFolder folder;
    clsPreferences p;
    // The highlight flag is set so that its absence from the file is meaningful, not merely a
    // default left unwritten.
    p.setHighlightActiveLayer(true);
    // Turning the grid off makes "Show=False" appear, which checks the word form of a false
    // Boolean; the Hint key checks the true form.
    p.setGridVisibililty(false);
    p.writeObject();
    const QByteArray file = readBytes(folder.file("vlm.ini"));

    const std::vector<std::pair<QString, QString>> expected = {
        {"Working Directory", "Path"},
        {"Window", "Hint"},
        {"Window", "Tips"},
        {"General", "PaperSizeNumber"},
        {"General", "PaperScaleMode"},
        {"Grid", "Color"},
        {"Grid", "Size"},
        {"Grid", "Show"},
        {"Grid", "Scale Mode"},
        {"Grid", "type"},
        {"Business Card", "Width"},
        {"Business Card", "Height"},
        {"Business Card", "Scale Mode"},
        {"Business Card", "DPI"},
        {"Envelope", "Width"},
        {"Envelope", "Height"},
        {"Envelope", "Scale Mode"},
        {"Envelope", "DPI"},
        {"Envelope", "Note"},
        {"Envelope", "Stamp"},
        {"Envelope", "Sender Address"},
        {"Envelope", "Feed"},
        {"Label", "Width"},
        {"Label", "Height"},
        {"Label", "Scale Mode"},
        {"Label", "DPI"},
        {"Label", "LabelCategory"},
        {"Label", "LabelProduct"},
        {"Barcode", "Width"},
        {"Barcode", "Height"},
        {"Barcode", "Scale Mode"},
        {"Barcode", "DPI"},
        {"Barcode", "BarcodeLabelCategory"},
        {"Barcode", "BarcodeLabelProduct"},
        {"Barcode", "Type"},
        {"Tool", "Line Width"},
        {"Tool", "Line Style"},
        {"Tool", "Border Width"},
        {"Tool", "Border Style"},
        {"Tool", "Shape Type"},
        {"Tool", "Fill Style"},
        {"Tool", "Brush Size"},
        {"Tool", "Eraser Size"},
        {"Tool", "Gradient Style"},
        {"Tool", "Foreground Color"},
        {"Tool", "Background Color"},
        {"Font", "Font Name"},
        {"Font", "Font Size"},
        {"Font", "Font Color"},
    };
    // Any extra, missing or reordered key fails this one comparison.
    EXPECT_EQ(keysInFileOrder(file), expected);
    // An empty working directory is written as the program folder; Booleans
    // as words; the highlight flag not at all.
    EXPECT_TRUE(file.startsWith("[Working Directory]\r\nPath=" + folder.path().toLocal8Bit() + "\r\n"));
    EXPECT_TRUE(file.contains("\r\nHint=True\r\n"));
    EXPECT_TRUE(file.contains("\r\nShow=False\r\n"));
    EXPECT_FALSE(file.contains("ighlight"));
}

// Starts from a file with a comment line, a lower-case key in an existing section, and a section
// the program does not use.
TEST(Preferences, WritingKeepsWhatElseTheFileHolds)
{
    vlm::test::TempProgramFolder folder;
    // The file's "size=30" is lower case; the program's own key is "Size".
    writeBytes(folder.file("vlm.ini"), "; kept\r\n[Grid]\r\nsize=30\r\n[Mine]\r\nkey=value\r\n");
    clsPreferences p;
    // Reading first means the instance writes back over a file whose grid size it has already seen
    // as 30.
    p.readPreferences();
    p.setGridSize(45);
    p.writeObject();
    const QByteArray file = readBytes(folder.file("vlm.ini"));
    // The comment line and the existing [Grid] header stay at the top of the file.
    EXPECT_TRUE(file.startsWith("; kept\r\n[Grid]\r\n"));
    EXPECT_TRUE(file.contains("[Mine]\r\nkey=value\r\n"));
    // Looking the key up through IniFile finds the new value, 45; the header count on the next
    // line shows that it went into the existing section, not a second one.
    EXPECT_EQ(vlm::IniFile(folder.file("vlm.ini")).value(u"Grid", u"Size"), QStringLiteral("45"));
    EXPECT_EQ(file.count("[Grid]"), 1);
}

// Each case writes one key's text to the file, reads it, and checks the kept or replacing value.
// DPI is brought to the nearer end (50 to 72, 1200 to 999), and an empty text reads as 72. Brush
// size 3 is replaced by 4, although eraser size 1 is kept.
TEST(Preferences, SettersKeepValuesInRange)
{
    vlm::test::FakeServices fakes;
    fakes.install(vlm::services::barcodeTypeCount, 8); // the symbologies of the barcode floor's table
    // Sections and keys are UTF-16 literals, converted with QString::fromUtf16 when the file text
    // is built.
    struct Case {
        const char16_t *section;
        const char16_t *key;
        QByteArray stored;
        std::function<double(const clsPreferences &)> get;
        double expected;
    };
    const auto lineStyle = [](const clsPreferences &p) { return p.getLineStyle(); };
    const auto cardDpi = [](const clsPreferences &p) {
        return p.sizeOf(clsPreferences::BusinessCard).getDPI();
    };
    // In the grid and tips cases, "0" and "false" both read as off, and an empty Tips value reads
    // as off too.
    const Case cases[] = {
        {u"Tool", u"Line Style", "0", lineStyle, 0},
        {u"Tool", u"Line Style", "5", lineStyle, 5},
        {u"Tool", u"Line Style", "6", lineStyle, 6},
        {u"Tool", u"Line Style", "7", lineStyle, 0},
        {u"Tool", u"Line Style", "-1", lineStyle, 0},
        {u"Tool", u"Border Style", "7", [](const clsPreferences &p) { return p.getBorderStyle(); }, 0},
        {u"Business Card", u"DPI", "50", cardDpi, 72},
        {u"Business Card", u"DPI", "72", cardDpi, 72},
        {u"Business Card", u"DPI", "999", cardDpi, 999},
        {u"Business Card", u"DPI", "1200", cardDpi, 999},
        {u"Business Card", u"DPI", "", cardDpi, 72},
        {u"Envelope", u"DPI", "1200",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Envelope).getDPI(); }, 999},
        {u"Label", u"DPI", "10",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Label).getDPI(); }, 72},
        {u"Barcode", u"DPI", "5000",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Barcode).getDPI(); }, 999},
        {u"Tool", u"Brush Size", "3", [](const clsPreferences &p) { return p.getBrushSize(); }, 4},
        {u"Tool", u"Brush Size", "32", [](const clsPreferences &p) { return p.getBrushSize(); }, 32},
        {u"Tool", u"Eraser Size", "64", [](const clsPreferences &p) { return p.getEraserSize(); }, 4},
        {u"Tool", u"Eraser Size", "1", [](const clsPreferences &p) { return p.getEraserSize(); }, 1},
        {u"Tool", u"Line Width", "11", [](const clsPreferences &p) { return p.getLineWidth(); }, 4},
        {u"Tool", u"Line Width", "", [](const clsPreferences &p) { return p.getLineWidth(); }, 4},
        {u"Tool", u"Border Width", "10", [](const clsPreferences &p) { return p.getBorderWidth(); }, 10},
        {u"Tool", u"Shape Type", "3", [](const clsPreferences &p) { return p.getShapeStyle(); }, 0},
        {u"Tool", u"Fill Style", "7", [](const clsPreferences &p) { return p.getFillStyle(); }, 7},
        {u"Tool", u"Fill Style", "8", [](const clsPreferences &p) { return p.getFillStyle(); }, 0},
        {u"Tool", u"Gradient Style", "2", [](const clsPreferences &p) { return p.getGradientType(); }, 0},
        {u"General", u"PaperSizeNumber", "0", [](const clsPreferences &p) { return p.getPaperSizeNumber(); },
         1},
        {u"General", u"PaperSizeNumber", "-4", [](const clsPreferences &p) { return p.getPaperSizeNumber(); },
         1},
        {u"General", u"PaperScaleMode", "0",
         [](const clsPreferences &p) { return p.getPaperDisplayScaleMode(); }, 1},
        {u"General", u"PaperScaleMode", "3",
         [](const clsPreferences &p) { return p.getPaperDisplayScaleMode(); }, 3},
        {u"Envelope", u"Stamp", "9", [](const clsPreferences &p) { return p.getEnvelopeStamp(); }, 0},
        {u"Envelope", u"Stamp", "4", [](const clsPreferences &p) { return p.getEnvelopeStamp(); }, 4},
        {u"Envelope", u"Feed", "12", [](const clsPreferences &p) { return p.getEnvelopeFeedStyle(); }, 11},
        {u"Envelope", u"Feed", "0", [](const clsPreferences &p) { return p.getEnvelopeFeedStyle(); }, 0},
        {u"Envelope", u"Scale Mode", "0",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Envelope).getScaleMode(); }, 0},
        {u"Label", u"Scale Mode", "4",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Label).getScaleMode(); }, 1},
        {u"Barcode", u"Type", "8", [](const clsPreferences &p) { return p.getbarcodeType(); }, 0},
        {u"Barcode", u"Type", "7", [](const clsPreferences &p) { return p.getbarcodeType(); }, 7},
        {u"Grid", u"Show", "0", [](const clsPreferences &p) { return p.isGridVisible(); }, 0},
        {u"Grid", u"Show", "false", [](const clsPreferences &p) { return p.isGridVisible(); }, 0},
        {u"Window", u"Tips", "", [](const clsPreferences &p) { return p.isTipsWindowVisible(); }, 0},
    };
    vlm::test::TempProgramFolder folder;
    // Each round overwrites the whole file with a single key, so every other setting reads its
    // built-in value.
    for (const Case &c : cases) {
        const QString what = QString::fromUtf16(c.section) + "/" + QString::fromUtf16(c.key) + "=" + c.stored;
        writeBytes(folder.file("vlm.ini"), "[" + QString::fromUtf16(c.section).toLatin1() + "]\r\n"
                                               + QString::fromUtf16(c.key).toLatin1() + "=" + c.stored
                                               + "\r\n");
        // A new instance per case keeps one case's value from carrying into the next.
        clsPreferences p;
        p.readPreferences();
        EXPECT_EQ(c.get(p), c.expected) << what.toStdString();
    }
}

// The barcode type's upper bound is the installed count of symbologies, set through the fake
// service.
TEST(Preferences, TheDefaultBarcodeTypeIsBoundByTheCountOfSymbologies)
{
    vlm::test::FakeServices fakes;
    // One instance serves all the cases. With 10 symbologies, type 9 is kept, then type 10 gives
    // 0, not the previous 9, so an out-of-range type is replaced by 0 rather than ignored.
    clsPreferences p;
    const struct {
        int symbologies; // 0: none installed
        int type;
        int kept;
    } cases[] = {{10, 9, 9}, {10, 10, 0}, {10, -1, 0}, {8, 8, 0}, {8, 7, 7}, {0, 12, 12}, {0, -1, 0}};
    for (const auto &c : cases) {
        // Each install replaces the previous count before the next setter call.
        fakes.install(vlm::services::barcodeTypeCount, c.symbologies);
        p.setBarcodeType(c.type);
        EXPECT_EQ(p.getbarcodeType(), c.kept) << c.symbologies << " symbologies, type " << c.type;
    }
}

// Section and key names differ in case from the ones the program writes, and the path uses
// backslashes.
TEST(Preferences, ReadsFilesWrittenElsewhere)
{
    vlm::test::TempProgramFolder folder;
    writeBytes(folder.file("vlm.ini"),
               "[grid]\r\nsize=30\r\n[BUSINESS CARD]\r\nSCALE MODE=2\r\nwidth=1012.5\r\n"
               "[working directory]\r\npath=C:\\Cards\\2024\r\n");
    clsPreferences p;
    p.readPreferences();
    EXPECT_EQ(p.getGridSize(), 30);
    EXPECT_EQ(p.sizeOf(clsPreferences::BusinessCard).getScaleMode(), 2);
    EXPECT_DOUBLE_EQ(p.sizeOf(clsPreferences::BusinessCard).getWidth(), 1012.5);
    // The backslashes in "C:\Cards\2024" are read back as forward slashes.
    EXPECT_EQ(p.getWorkingDirectory(), "C:/Cards/2024");
}

// One file mixes bad values with good ones across several sections, so one key's failure can be
// seen not to stop the reading of later keys.
TEST(Preferences, ABadValueFallsBackForItsKeyOnly)
{
    vlm::test::TempProgramFolder folder;
    // 70000 does not fit in 16 bits; the bounds table shows 32768 already failing to convert for
    // this key.
    writeBytes(folder.file("vlm.ini"),
               "[General]\r\nPaperSizeNumber=70000\r\n"
               "[Window]\r\nHint=perhaps\r\n"
               "[Grid]\r\nShow=False\r\nSize=fifty\r\nScale Mode=2\r\ntype=2\r\nColor=grey\r\n"
               "[Business Card]\r\nWidth=wide\r\nHeight=700\r\n"
               "[Envelope]\r\nWidth=3000\r\n"
               "[Tool]\r\nLine Width=7\r\nBrush Size=1.5.2\r\n"
               "[Font]\r\nFont Size=8pt\r\nFont Name=Courier\r\n");
    clsPreferences p;
    p.readPreferences();
    // The bad values take their key's built-in value...
    EXPECT_EQ(p.getPaperSizeNumber(), 1);
    // "perhaps" is not a Boolean word, so Hint keeps its built-in true.
    EXPECT_TRUE(p.isHintWindowVisible());
    EXPECT_EQ(p.getGridSize(), 50);
    EXPECT_EQ(p.getGridColor(), rgb(192, 192, 192));
    EXPECT_DOUBLE_EQ(p.sizeOf(clsPreferences::BusinessCard).getWidth(), 1050);
    EXPECT_EQ(p.getBrushSize(), 4);
    EXPECT_EQ(p.getFontSize(), 8);
    // ...and every other value is read, before and after them.
    EXPECT_FALSE(p.isGridVisible());
    EXPECT_EQ(p.getGridScaleMode(), 2);
    EXPECT_EQ(p.getGridStyle(), 2);
    EXPECT_DOUBLE_EQ(p.sizeOf(clsPreferences::BusinessCard).getHeight(), 700);
    EXPECT_DOUBLE_EQ(p.sizeOf(clsPreferences::Envelope).getWidth(), 3000);
    EXPECT_EQ(p.getLineWidth(), 7);
    EXPECT_EQ(p.getFontName(), "Courier");

    // The next write keeps the user's good values.
    p.writeObject();
    // A second instance reads the rewritten file. The card width that was bad is now stored as its
    // built-in 1050, and the good values stay as they were.
    clsPreferences again;
    again.readPreferences();
    EXPECT_DOUBLE_EQ(again.sizeOf(clsPreferences::Envelope).getWidth(), 3000);
    EXPECT_EQ(again.getLineWidth(), 7);
    EXPECT_DOUBLE_EQ(again.sizeOf(clsPreferences::BusinessCard).getWidth(), 1050);
}

// Texts that parse as numbers but fall outside the key's range, including nan, inf and 1e308, give
// the key's built-in value. The ends themselves, such as width 100000, font size 2 and 72, grid
// size 5 and colour 16777215, are kept.
TEST(Preferences, ANumberOutsideItsRangeFallsBackWhenRead)
{
    struct Case {
        const char *section;
        const char *key;
        const char *text;
        std::function<double(const clsPreferences &)> value;
        double expected; // the key's built-in value, or the good value kept
    };
    // Getters return different numeric types; casting to double lets one Case type hold them all.
    const auto gridSize = [](const clsPreferences &p) { return double(p.getGridSize()); };
    const auto cardWidth = [](const clsPreferences &p) {
        return p.sizeOf(clsPreferences::BusinessCard).getWidth();
    };
    const auto fontSize = [](const clsPreferences &p) { return double(p.getFontSize()); };
    const auto gridColor = [](const clsPreferences &p) { return double(p.getGridColor()); };
    // Font size -2147483648 and grid size 2147483647 are the int extremes, both outside range and
    // so replaced.
    const Case cases[] = {
        {"Business Card", "Width", "1e308", cardWidth, 1050},
        {"Business Card", "Width", "-1050", cardWidth, 1050},
        {"Business Card", "Width", "0", cardWidth, 1050},
        {"Business Card", "Width", "nan", cardWidth, 1050},
        {"Business Card", "Width", "inf", cardWidth, 1050},
        {"Business Card", "Width", "100000", cardWidth, 100000},
        {"Business Card", "Width", "100001", cardWidth, 1050},
        {"Business Card", "Height", "1e308",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::BusinessCard).getHeight(); }, 600},
        {"Envelope", "Width", "-2664",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Envelope).getWidth(); }, 2664},
        {"Envelope", "Height", "1e300",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Envelope).getHeight(); }, 1164},
        {"Label", "Width", "1e308",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Label).getWidth(); }, 1050},
        {"Label", "Height", "-5",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Label).getHeight(); }, 600},
        {"Barcode", "Width", "0.5",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Barcode).getWidth(); }, 1050},
        {"Barcode", "Height", "1e9",
         [](const clsPreferences &p) { return p.sizeOf(clsPreferences::Barcode).getHeight(); }, 600},
        {"Font", "Font Size", "-2147483648", fontSize, 8},
        {"Font", "Font Size", "0", fontSize, 8},
        {"Font", "Font Size", "73", fontSize, 8},
        {"Font", "Font Size", "72", fontSize, 72},
        {"Font", "Font Size", "2", fontSize, 2},
        {"Grid", "Size", "4", gridSize, 50},
        {"Grid", "Size", "101", gridSize, 50},
        {"Grid", "Size", "2147483647", gridSize, 50},
        {"Grid", "Size", "5", gridSize, 5},
        {"Grid", "Scale Mode", "-1", [](const clsPreferences &p) { return double(p.getGridScaleMode()); }, 0},
        {"Grid", "type", "3", [](const clsPreferences &p) { return double(p.getGridStyle()); }, 1},
        {"Grid", "Color", "-1", gridColor, double(rgb(192, 192, 192))},
        {"Grid", "Color", "16777216", gridColor, double(rgb(192, 192, 192))},
        {"Grid", "Color", "16777215", gridColor, double(rgb(255, 255, 255))},
        {"Tool", "Foreground Color", "-16777216",
         [](const clsPreferences &p) { return double(p.getForegroundColor()); },
         double(modColor::getNonTransparentColor(vlm::Black))},
        {"Tool", "Background Color", "2147483647",
         [](const clsPreferences &p) { return double(p.getBackgroundColor()); },
         double(modColor::getNonTransparentColor(vlm::White))},
        {"Font", "Font Color", "-2147483648",
         [](const clsPreferences &p) { return double(p.getFontColor()); },
         double(modColor::getNonTransparentColor(vlm::Black))},
        // Those whose setters hold them in range already.
        {"Business Card", "DPI", "2147483647",
         [](const clsPreferences &p) { return double(p.sizeOf(clsPreferences::BusinessCard).getDPI()); },
         999},
        {"Tool", "Line Width", "-2147483648",
         [](const clsPreferences &p) { return double(p.getLineWidth()); }, 4},
    };
    // As in the earlier table, each case rewrites the file with just its key before a fresh
    // instance reads it.
    vlm::test::TempProgramFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key + "=" + c.text);
        writeBytes(folder.file("vlm.ini"),
                   QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.text + "\r\n");
        clsPreferences p;
        p.readPreferences();
        EXPECT_EQ(c.value(p), c.expected);
    }
}

// The sender address is 485 characters, the note 300, and the directory more than 300; each must
// be read back in full.
TEST(Preferences, LongValuesAreReadWhole)
{
    vlm::test::TempProgramFolder folder;
    const QString address = QString("Corvane Ltd ").repeated(40) + "Leeds"; // 485 characters
    const QString directory = folder.path() + "/" + QString("deep/").repeated(60);
    clsPreferences written;
    written.setEnvelopeSenderAddress(address);
    written.setWorkingDirectory(directory);
    // A run of 300 of one letter, so any shortening shows in the comparison.
    written.setEnvelopeNote(QString(300, QChar('n')));
    written.writeObject();
    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(read.getEnvelopeSenderAddress(), address);
    EXPECT_EQ(read.getWorkingDirectory(), directory);
    EXPECT_EQ(read.getEnvelopeNote(), QString(300, QChar('n')));
}

// Each line break in the sender address, whether CRLF, a lone LF or a lone CR, is written as one
// byte 0xE6 and read back as CRLF.
TEST(Preferences, SenderAddressLineBreaksTravelAsCharacter230)
{
    struct Case {
        QString given;
        QByteArray inFile;
        QString readBack;
    };
    // The literal is split after "\xE6" because a hex escape takes every hex digit that follows
    // it, so "\xE612" would be read as a single escape.
    const Case cases[] = {
        {"Corvane Ltd\r\n12 High Street",
         "Sender Address=Corvane Ltd\xE6"
         "12 High Street\r\n",
         "Corvane Ltd\r\n12 High Street"},
        {"One\nTwo\rThree", "Sender Address=One\xE6Two\xE6Three\r\n", "One\r\nTwo\r\nThree"},
        {"", "Sender Address=\r\n", ""},
    };
    vlm::test::TempProgramFolder folder;
    for (const Case &c : cases) {
        clsPreferences p;
        p.setEnvelopeSenderAddress(c.given);
        // The setter already normalises the breaks: "One\nTwo\rThree" reads back as
        // "One\r\nTwo\r\nThree" before any file is involved.
        EXPECT_EQ(p.getEnvelopeSenderAddress(), c.readBack);
        p.writeObject();
        // The leading "\r\n" makes the match start at a line, so the key name is not found inside
        // a longer key.
        EXPECT_TRUE(readBytes(folder.file("vlm.ini")).contains("\r\n" + c.inFile)) << c.inFile.toStdString();
        clsPreferences read;
        // A non-empty value before reading shows that the empty case really reads as empty, rather
        // than keeping what the instance held.
        read.setEnvelopeSenderAddress("something else");
        read.readPreferences();
        EXPECT_EQ(read.getEnvelopeSenderAddress(), c.readBack);
    }
}

// Widths and heights are stored in pixels. In inches, pixels divided by DPI: 2664 / 300 = 8.88 and
// 582 / 150 = 3.88. The scale mode does not change an inches result.
TEST(Preferences, SizesInTheirUnits)
{
    struct Case {
        const char *what;
        std::function<void(clsPreferences &)> set;
        std::function<double(const clsPreferences &)> get;
        double expected;
    };
    // For the label cases, the mode passed in is the size's own scale mode. With mode 2, 1050 /
    // 300 = 3.5 in gives 8.89 cm; mode 3 gives 88.9 mm, mode 0 gives the 1050 pixels, and mode 1
    // gives 600 / 200 = 3 in.
    const Case cases[] = {
        {"envelope width in inches, pixels mode",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Envelope).setWidth(2664);
             p.sizeOf(clsPreferences::Envelope).setDPI(300);
             p.sizeOf(clsPreferences::Envelope).setScaleMode(0);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Envelope).getWidthIn(modConversion::Inches);
         },
         8.88},
        {"envelope width in inches, centimetres mode",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Envelope).setWidth(2664);
             p.sizeOf(clsPreferences::Envelope).setDPI(300);
             p.sizeOf(clsPreferences::Envelope).setScaleMode(2);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Envelope).getWidthIn(modConversion::Inches);
         },
         8.88},
        {"envelope height at 150 dpi",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Envelope).setHeight(582);
             p.sizeOf(clsPreferences::Envelope).setDPI(150);
             p.sizeOf(clsPreferences::Envelope).setScaleMode(3);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Envelope).getHeightIn(modConversion::Inches);
         },
         3.88},
        {"card in inches, millimetres mode",
         [](clsPreferences &p) {
             // The DPI is left at its built-in 300, so 1050 / 300 = 3.5 inches.
             p.sizeOf(clsPreferences::BusinessCard).setWidth(1050);
             p.sizeOf(clsPreferences::BusinessCard).setScaleMode(3);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::BusinessCard).getWidthIn(modConversion::Inches);
         },
         3.5},
        {"card height at 600 dpi",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::BusinessCard).setHeight(1200);
             // Height 1200 at 600 DPI gives 1200 / 600 = 2 inches.
             p.sizeOf(clsPreferences::BusinessCard).setDPI(600);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::BusinessCard).getHeightIn(modConversion::Inches);
         },
         2},
        {"barcode label in inches, centimetres mode",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Barcode).setWidth(900);
             p.sizeOf(clsPreferences::Barcode).setDPI(200);
             p.sizeOf(clsPreferences::Barcode).setScaleMode(2);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Barcode).getWidthIn(modConversion::Inches);
         },
         4.5},
        {"barcode label height",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Barcode).setHeight(300);
             p.sizeOf(clsPreferences::Barcode).setDPI(100);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Barcode).getHeightIn(modConversion::Inches);
         },
         3},
        {"label width in centimetres",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Label).setWidth(1050);
             p.sizeOf(clsPreferences::Label).setDPI(300);
             p.sizeOf(clsPreferences::Label).setScaleMode(2);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Label)
                 .getWidthIn(p.sizeOf(clsPreferences::Label).getScaleMode());
         },
         8.89},
        {"label width in millimetres",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Label).setWidth(1050);
             p.sizeOf(clsPreferences::Label).setDPI(300);
             p.sizeOf(clsPreferences::Label).setScaleMode(3);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Label)
                 .getWidthIn(p.sizeOf(clsPreferences::Label).getScaleMode());
         },
         88.9},
        {"label width in pixels",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Label).setWidth(1050);
             p.sizeOf(clsPreferences::Label).setDPI(300);
             p.sizeOf(clsPreferences::Label).setScaleMode(0);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Label)
                 .getWidthIn(p.sizeOf(clsPreferences::Label).getScaleMode());
         },
         1050},
        {"label height in inches",
         [](clsPreferences &p) {
             p.sizeOf(clsPreferences::Label).setHeight(600);
             p.sizeOf(clsPreferences::Label).setDPI(200);
             p.sizeOf(clsPreferences::Label).setScaleMode(1);
         },
         [](const clsPreferences &p) {
             return p.sizeOf(clsPreferences::Label)
                 .getHeightIn(p.sizeOf(clsPreferences::Label).getScaleMode());
         },
         3},
    };
    // The 1e-9 tolerance absorbs floating-point rounding in the unit conversions, such as 3.5 ×
    // 2.54.
    for (const Case &c : cases) {
        clsPreferences p;
        c.set(p);
        EXPECT_NEAR(c.get(p), c.expected, 1e-9) << c.what;
    }
}

// assignObject copies every setting that everySetting lists but leaves the target's highlight flag
// as it was, in both directions.
TEST(Preferences, AssignCopiesAllButTheHighlightFlag)
{
    vlm::test::TempProgramFolder folder;
    clsPreferences source;
    setEverySetting(source, folder.path());
    source.setHighlightActiveLayer(false);

    clsPreferences target;
    // The target starts at true and the source is false, so a copied flag would show up as false.
    target.setHighlightActiveLayer(true);
    target.assignObject(source);
    expectSameSettings(source, target);
    EXPECT_TRUE(target.getHighlightActiveLayer());

    source.setHighlightActiveLayer(true);
    // A fresh instance starts with the flag off, as the first test shows, and keeps it off even
    // though the source's flag is on.
    clsPreferences other;
    other.assignObject(source);
    EXPECT_FALSE(other.getHighlightActiveLayer());
}

// With the file read-only, writeObject cannot replace it, and the file's bytes must match what was
// there before.
TEST(Preferences, AFileThatCannotBeWrittenStaysAsItWas)
{
    vlm::test::TempProgramFolder folder;
    const QByteArray before = "[Grid]\r\nSize=30\r\n";
    writeBytes(folder.file("vlm.ini"), before);
    QFile::setPermissions(folder.file("vlm.ini"), QFileDevice::ReadOwner);
    clsPreferences p;
    p.setGridSize(99);
    p.writeObject();
    EXPECT_EQ(readBytes(folder.file("vlm.ini")), before);
    // Write permission is restored before the test ends.
    QFile::setPermissions(folder.file("vlm.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// modDefaults reads through the shared application preferences, so the values set here show up in
// its getters. The test saves a copy first and assigns it back at the end, so later tests see the
// settings unchanged.
TEST(Defaults, ComeFromTheApplicationPreferences)
{
    clsPreferences &app = getApplicationPreferences();
    clsPreferences saved;
    // assignObject skips the highlight flag, so only the other settings are saved and later
    // restored.
    saved.assignObject(app);

    app.setFontName("DejaVu Serif");
    app.setFontSize(11);
    app.setFontColor(rgb(1, 2, 3));
    app.setLineWidth(6);
    app.setLineStyle(2);
    app.setFillStyle(5);
    app.setBarcodeType(4);
    EXPECT_EQ(modDefaults::getDefaultFontName(), "DejaVu Serif");
    // The font size and colour come back as text; the colour is the decimal form of its number.
    EXPECT_EQ(modDefaults::getDefaultFontSize(), "11");
    EXPECT_EQ(modDefaults::getDefaultFontColor(), QString::number(rgb(1, 2, 3)));
    EXPECT_EQ(modDefaults::getDefaultLineWidth(), 6);
    EXPECT_EQ(modDefaults::getDefaultLineStyle(), 2);
    EXPECT_EQ(modDefaults::getDefaultFillStyle(), 5);
    EXPECT_EQ(modDefaults::getDefaultBarcodeType(), 4);

    // No font name: the system's first family.
    app.setFontName("");
    EXPECT_FALSE(modDefaults::getDefaultFontName().isEmpty());
    // value(0) gives an empty string when no family is installed, so the check on the line above
    // expects the system to have at least one font family.
    EXPECT_EQ(modDefaults::getDefaultFontName(), QFontDatabase::families().value(0));

    // Reached even when an expectation above fails, because EXPECT checks do not end the test.
    app.assignObject(saved);
}
