/*
 * Turns a folder of label-template XML into a catalogue of label stocks. readPapers maps named
 * paper sizes to inches, and readTemplates collects each template's first label and first layout.
 * stockOf then turns one template into a Stock, or counts why it cannot. makeLabelStockFile first
 * builds the stocks of the templates that are not equivalents, then walks all templates again,
 * resolving each equivalent to the stock it names, dropping duplicates, sorting, and writing one
 * line per stock after the built-in custom line. A single LabelStockReport is passed by reference
 * through every step, and each skip or repair raises one of its counters.
 */
#include "tools/labelstocks.h"

#include "document/clsLabels.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace vlm {
namespace {

// How far a grid may reach past its page and still be a rounding in the
// template's numbers, in inches.
constexpr double PageTolerance = 0.05;
// Differences below this many inches are none.
constexpr double Rounding = 1e-9;
// How many equivalents of equivalents are followed.
constexpr int EquivalentDepth = 16;

// These numbers are written into the catalogue's shape column as they stand.
enum Shape { Rectangle = 0, Round = 1, Ellipse = 2, Disc = 3 };

// A template as the XML gives it: the first label and its first layout,
// and how many of each there were.
struct Template {
    QString brand;
    QString part;
    QString description;
    QString size;
    // Read only when the template's size is "Other".
    QString pageWidth;
    QString pageHeight;
    QString equivalent; // the part this one is an equivalent of
    // The counts rise for every Label-* and Layout element, but only the first of each is kept in
    // `label` and `layout`.
    int labels = 0;
    int layouts = 0;
    QString labelKind; // the element's name after "Label-"
    QXmlStreamAttributes label;
    QXmlStreamAttributes layout;
};

// A paper size in inches.
struct Page {
    double width = 0;
    double height = 0;
};

// One catalogue line's values, with all lengths in inches. `left` and `top` come from the layout's
// x0 and y0.
struct Stock {
    QString brand;
    QString description;
    QString part;
    Page page;
    int columns = 0;
    int rows = 0;
    double left = 0;
    double top = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double horizontalPitch = 0;
    double verticalPitch = 0;
    Shape shape = Rectangle;
};

// Lower-cases brand and part and joins them with a tab, so the duplicate check ignores case.
// Usable names hold no tab, so different pairs never share a key.
QString key(const QString &brand, const QString &part)
{
    return brand.toLower() + QLatin1Char('\t') + part.toLower();
}

// The file is opened into the caller's QFile so it stays open while the caller's reader uses it.
// On failure the result is false, with the path and the file's error text.
bool readXml(const QString &path, QXmlStreamReader &xml, QFile &file, QString &error)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    xml.setDevice(&file);
    return true;
}

QString xmlError(const QString &path, const QXmlStreamReader &xml)
{
    // Formats the error as path:line: message.
    return QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
}

// Each Paper-size element whose width and height both parse becomes an entry under its id; any
// other is passed over. A later element with the same id replaces the earlier one.
bool readPapers(const QString &path, QHash<QString, Page> &papers, QString &error)
{
    QFile file;
    QXmlStreamReader xml;
    if (!readXml(path, xml, file, error))
        return false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Paper-size"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const std::optional<double> width =
            templateLengthInInches(a.value(QLatin1String("width")).toString());
        const std::optional<double> height =
            templateLengthInInches(a.value(QLatin1String("height")).toString());
        if (width && height)
            papers.insert(a.value(QLatin1String("id")).toString(), Page{*width, *height});
    }
    // Reading stops at the first malformed token. Sizes read before it stay in the hash, but the
    // call fails.
    if (xml.hasError()) {
        error = xmlError(path, xml);
        return false;
    }
    return true;
}

// Appends one Template per Template element to the shared list, across all files. Label-* and
// Layout elements count only between a Template's start and its end, and they are credited to the
// last template appended.
bool readTemplates(const QString &path, QList<Template> &templates, QString &error)
{
    QFile file;
    QXmlStreamReader xml;
    if (!readXml(path, xml, file, error))
        return false;
    bool inTemplate = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("Template")) {
            inTemplate = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("Template")) {
            Template t;
            t.brand = a.value(QLatin1String("brand")).toString();
            t.part = a.value(QLatin1String("part")).toString();
            // "_description" is preferred over "description" when both are present.
            t.description = a.hasAttribute(QLatin1String("_description"))
                                ? a.value(QLatin1String("_description")).toString()
                                : a.value(QLatin1String("description")).toString();
            t.size = a.value(QLatin1String("size")).toString();
            t.pageWidth = a.value(QLatin1String("width")).toString();
            t.pageHeight = a.value(QLatin1String("height")).toString();
            t.equivalent = a.value(QLatin1String("equiv")).toString();
            templates.append(t);
            inTemplate = true;
        } else if (inTemplate && xml.name().startsWith(QLatin1String("Label-"))) {
            Template &t = templates.last();
            // A template with two layouts keeps the attributes of the first but ends with layouts
            // == 2, which stockOf then rejects.
            if (t.labels++ == 0) {
                // Drops the six characters of "Label-", so "Label-rectangle" gives "rectangle".
                t.labelKind = xml.name().mid(6).toString();
                t.label = a;
            }
        } else if (inTemplate && xml.name() == QLatin1String("Layout")) {
            Template &t = templates.last();
            if (t.layouts++ == 0)
                t.layout = a;
        }
    }
    if (xml.hasError()) {
        error = xmlError(path, xml);
        return false;
    }
    return true;
}

std::optional<double> length(const QXmlStreamAttributes &a, const char *name)
{
    return templateLengthInInches(a.value(QLatin1String(name)).toString());
}

// Only whole numbers of at least 1 are accepted, so "0", "-2" and "3.5" all give nothing.
std::optional<int> count(const QXmlStreamAttributes &a, const char *name)
{
    bool ok = false;
    const int value = a.value(QLatin1String(name)).toString().trimmed().toInt(&ok);
    return ok && value >= 1 ? std::optional<int>(value) : std::nullopt;
}

// A text one catalogue column can hold.
bool usableText(const QString &text)
{
    return fitsCp1252(text) && !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\r'))
           && !text.contains(QLatin1Char('\n'));
}

// Names must not be empty; a description may be.
bool usableName(const QString &name)
{
    return !name.isEmpty() && usableText(name);
}

// The pitch along one direction: a single label's is its size; one under
// the size is the size, since the catalogue's cells do not overlap.
bool takePitch(std::optional<double> given, int labels, double size, double &pitch, LabelStockReport &report)
{
    // For a single label the pitch is not needed: a missing pitch, or one below the size, is
    // counted as mended, and a larger given pitch is kept. For several labels a missing or
    // non-positive pitch rejects the stock. For example, size 2.0 with dx 1.5 counts under
    // overlapPitch and becomes 2.0.
    if (labels == 1) {
        // A pitch short of the size by less than Rounding, such as 1.9999999999 for 2, counts as
        // equal and is not reported.
        if (!given || *given < size - Rounding)
            ++report.singlePitch;
        pitch = given && *given > size ? *given : size;
        return true;
    }
    if (!given || *given <= 0)
        return false;
    if (*given < size - Rounding)
        ++report.overlapPitch;
    pitch = std::max(*given, size);
    return true;
}

enum class Fit { Inside, Fitted, Past };

// One direction of the grid on its page. Up to PageTolerance past the page
// is a rounding: it comes off the margin as far as that goes, then off every
// label and its pitch alike.
Fit fitToPage(double &margin, double &pitch, double &size, int labels, double page)
{
    // A margin that is negative beyond Rounding puts labels before the page edge and is never
    // mended.
    if (margin < -Rounding)
        return Fit::Past;
    // `over` is how far the last label's far edge lies past the page. For example, margin 0.5, 3
    // labels of 2.0 at pitch 2.5 on a page of 8.0 give 0.5 + 5.0 + 2.0 - 8.0 = -0.5, which is
    // inside.
    double over = margin + (labels - 1) * pitch + size - page;
    if (over <= Rounding)
        return Fit::Inside;
    if (over > PageTolerance)
        return Fit::Past;
    // With margin 0.01, over 0.04 and 3 labels, the margin drops to 0 and the remaining 0.03 is
    // split three ways. Each label and pitch loses 0.01, which brings the last edge exactly onto
    // the page.
    const double fromMargin = std::min(over, std::max(margin, 0.0));
    margin -= fromMargin;
    over -= fromMargin;
    if (over > 0) {
        const double share = over / labels;
        size -= share;
        pitch -= share;
    }
    return Fit::Fitted;
}

// The stock of a template that is one grid of one label; nothing, and the
// reason counted, for any other.
std::optional<Stock> stockOf(const Template &t, const QHash<QString, Page> &papers, LabelStockReport &report)
{
    // A template with no label or layout, or with more than one, counts under severalLayouts.
    if (t.labels != 1 || t.layouts != 1) {
        ++report.severalLayouts;
        return std::nullopt;
    }
    Stock s;
    s.brand = t.brand.trimmed();
    s.part = t.part.trimmed();
    s.description = t.description.trimmed();
    if (!usableName(s.brand) || !usableName(s.part) || !usableText(s.description)) {
        ++report.badName;
        return std::nullopt;
    }

    // Counts a missing length, count or page size and gives no stock.
    const auto missing = [&report] {
        ++report.missingLength;
        return std::nullopt;
    };
    // "Other" takes the template's own page width and height. Any other size must be a known paper
    // id, or the template is left out.
    if (t.size == QLatin1String("Other")) {
        const std::optional<double> width = templateLengthInInches(t.pageWidth);
        const std::optional<double> height = templateLengthInInches(t.pageHeight);
        if (!width || !height)
            return missing();
        s.page = Page{*width, *height};
    } else if (papers.contains(t.size)) {
        s.page = papers.value(t.size);
    } else {
        return missing();
    }

    std::optional<double> width, height;
    // Rectangles and ellipses give their width and height directly. Round and cd labels give a
    // radius, which is doubled for both.
    if (t.labelKind == QLatin1String("rectangle") || t.labelKind == QLatin1String("ellipse")) {
        s.shape = t.labelKind == QLatin1String("ellipse") ? Ellipse : Rectangle;
        width = length(t.label, "width");
        height = length(t.label, "height");
    } else if (t.labelKind == QLatin1String("round") || t.labelKind == QLatin1String("cd")) {
        s.shape = t.labelKind == QLatin1String("cd") ? Disc : Round;
        const std::optional<double> radius = length(t.label, "radius");
        if (radius)
            width = height = 2 * *radius;
        // A disc clipped to a card's width or height is no wider than that.
        if (s.shape == Disc && width) {
            // For example, radius 2.3 with width 4.0 gives a cell 4.0 wide and 4.6 high.
            if (const std::optional<double> clip = length(t.label, "width"))
                width = std::min(*width, *clip);
            if (const std::optional<double> clip = length(t.label, "height"))
                height = std::min(*height, *clip);
        }
    } else {
        ++report.severalLayouts; // a kind of label that is no grid of cells
        return std::nullopt;
    }
    const std::optional<int> columns = count(t.layout, "nx");
    const std::optional<int> rows = count(t.layout, "ny");
    const std::optional<double> left = length(t.layout, "x0");
    const std::optional<double> top = length(t.layout, "y0");
    // Sizes must be positive. Margins are only required to be present here; fitToPage judges them
    // below.
    if (!width || !height || *width <= 0 || *height <= 0 || !columns || !rows || !left || !top)
        return missing();
    s.labelWidth = *width;
    s.labelHeight = *height;
    s.columns = *columns;
    s.rows = *rows;
    s.left = *left;
    s.top = *top;
    // Each direction reports its own pitch, so a one-by-one grid adds 2 to singlePitch.
    if (!takePitch(length(t.layout, "dx"), s.columns, s.labelWidth, s.horizontalPitch, report)
        || !takePitch(length(t.layout, "dy"), s.rows, s.labelHeight, s.verticalPitch, report))
        return missing();

    // Both directions are fitted before either is judged, and fittedToPage counts a template once
    // even when both directions were fitted.
    const Fit across = fitToPage(s.left, s.horizontalPitch, s.labelWidth, s.columns, s.page.width);
    const Fit down = fitToPage(s.top, s.verticalPitch, s.labelHeight, s.rows, s.page.height);
    if (across == Fit::Past || down == Fit::Past) {
        ++report.pastPage;
        return std::nullopt;
    }
    if (across == Fit::Fitted || down == Fit::Fitted)
        ++report.fittedToPage;
    return s;
}

QByteArray line(const Stock &s)
{
    // Twenty tab-separated columns in fixed order: the three names, "2" when the page is wider
    // than tall or else "1", "Sheet", the page size, the grid, the label size, the pitches, the
    // shape number and four zeros.
    const QList<QByteArray> columns = {
        toCp1252(s.brand),
        toCp1252(s.description),
        toCp1252(s.part),
        s.page.width > s.page.height ? "2" : "1",
        "Sheet",
        catalogueNumber(s.page.width),
        catalogueNumber(s.page.height),
        QByteArray::number(s.columns),
        QByteArray::number(s.rows),
        catalogueNumber(s.left),
        catalogueNumber(s.top),
        catalogueNumber(s.labelWidth),
        catalogueNumber(s.labelHeight),
        catalogueNumber(s.horizontalPitch),
        catalogueNumber(s.verticalPitch),
        QByteArray::number(int(s.shape)),
        "0",
        "0",
        "0",
        "0",
    };
    return columns.join('\t');
}

// Orders by brand and then by part, each compared first without regard to case and then with it.
// Two rows never compare equal, because no two rows share an exact brand and part, so the sorted
// order does not depend on input order.
bool byBrandAndPart(const Stock &a, const Stock &b)
{
    for (const auto &[x, y] : {std::pair(&a.brand, &b.brand), std::pair(&a.part, &b.part)}) {
        if (const int c = x->compare(*y, Qt::CaseInsensitive))
            return c < 0;
        if (const int c = x->compare(*y, Qt::CaseSensitive))
            return c < 0;
    }
    return false;
}

} // namespace

std::optional<double> templateLengthInInches(const QString &text)
{
    // Accepts an optional sign, a decimal number with an optional exponent, and an optional unit,
    // with spaces allowed around and between them.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == QLatin1String("in"))
        return value;
    if (unit == QLatin1String("mm"))
        return value / 25.4;
    if (unit == QLatin1String("cm"))
        return value / 2.54;
    if (unit == QLatin1String("pc"))
        return value / 6;
    // No unit means points, so "36" gives 0.5, the same as "12.7mm" or "3pc".
    return value / 72;
}

QByteArray catalogueNumber(double inches)
{
    // Rounding to nine decimals writes a value such as 0.4999999999999999 as 0.5. The shortest
    // digits that read back as that value are then printed.
    double rounded = std::round(inches * 1e9) / 1e9;
    if (rounded == 0)
        rounded = 0; // never "-0"
    return QByteArray::number(rounded, 'f', QLocale::FloatingPointShortest);
}

QString LabelStockReport::text() const
{
    return QStringLiteral(
               "%1 templates (%2 of a page size of their own) and %3 equivalent parts: %4 stocks.\n"
               "Left out: %5 not one grid of one label, %6 with a length missing or unreadable, "
               "%7 reaching past the page, %8 with an unusable name, %9 listed twice, "
               "%10 equivalents of a part left out or unknown.\n"
               "Mended: %11 pitches of a single row or column, %12 pitches under the label size, "
               "%13 grids fitted to the page.")
        .arg(templates)
        .arg(otherSize)
        .arg(equivalents)
        .arg(stocks)
        .arg(severalLayouts)
        .arg(missingLength)
        .arg(pastPage)
        .arg(badName)
        .arg(duplicate)
        .arg(equivalentOfNone)
        .arg(singlePitch)
        .arg(overlapPitch)
        .arg(fittedToPage);
}

// Fails with `error` set and `bytes` left empty when paper-sizes.xml or any template file cannot
// be read, or when no template is found.
LabelStockFile makeLabelStockFile(const QString &templateFolder)
{
    LabelStockFile result;
    const QDir folder(templateFolder);
    QHash<QString, Page> papers;
    if (!readPapers(folder.filePath(QStringLiteral("paper-sizes.xml")), papers, result.error))
        return result;
    QList<Template> templates;
    // Files are read in name order. When two templates share a trimmed brand and part, the later
    // one wins in byKey.
    const QStringList files = folder.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        if (!readTemplates(folder.filePath(name), templates, result.error))
            return result;
    }
    if (templates.isEmpty()) {
        result.error = QStringLiteral("%1: no label templates").arg(templateFolder);
        return result;
    }

    LabelStockReport &report = result.report;
    // The stocks of the templates first, so that equivalents can name them.
    QHash<QString, int> byKey; // brand and part to the template's position
    QHash<int, Stock> stocks;  // a template's position to its stock
    for (int i = 0; i < templates.size(); ++i) {
        const Template &t = templates.at(i);
        // This key keeps case, unlike the duplicate check below, so an equivalent must name its
        // part with the same case and brand.
        byKey.insert(t.brand.trimmed() + QLatin1Char('\t') + t.part.trimmed(), i);
        if (!t.equivalent.isEmpty()) {
            ++report.equivalents;
            continue;
        }
        ++report.templates;
        if (t.size == QLatin1String("Other"))
            ++report.otherSize;
        if (const std::optional<Stock> s = stockOf(t, papers, report))
            stocks.insert(i, *s);
    }

    QList<Stock> rows;
    // The built-in custom stock's key is listed first, so a template with that brand and part
    // counts as a duplicate and is not written a second time.
    QSet<QString> listed = {key(clsLabels::CustomStock, clsLabels::CustomStock)};
    for (int i = 0; i < templates.size(); ++i) {
        const Template &t = templates.at(i);
        Stock s;
        if (t.equivalent.isEmpty()) {
            if (!stocks.contains(i))
                continue;
            s = stocks.value(i);
        } else {
            // Follows equiv links within the same brand for up to EquivalentDepth steps. An
            // unknown part gives -1, and a chain still on an equivalent when the steps run out
            // ends on a template with no stock. Both cases count as equivalentOfNone.
            int named = i;
            for (int depth = 0;
                 named >= 0 && !templates.at(named).equivalent.isEmpty() && depth < EquivalentDepth; ++depth)
                named = byKey.value(templates.at(named).brand.trimmed() + QLatin1Char('\t')
                                        + templates.at(named).equivalent.trimmed(),
                                    -1);
            if (named < 0 || !stocks.contains(named)) {
                ++report.equivalentOfNone;
                continue;
            }
            // The equivalent takes every value of the named stock, brand and description included,
            // and keeps only its own part.
            s = stocks.value(named);
            s.part = t.part.trimmed();
            if (!usableName(s.part)) {
                ++report.badName;
                continue;
            }
        }
        const QString k = key(s.brand, s.part);
        // Of two rows whose brand and part match without regard to case, the first in template
        // order is kept.
        if (listed.contains(k)) {
            ++report.duplicate;
            continue;
        }
        listed.insert(k);
        rows.append(s);
    }
    std::sort(rows.begin(), rows.end(), byBrandAndPart);
    report.stocks = int(rows.size());

    // The built-in line comes first, and every line ends in CR LF.
    result.bytes = clsLabels::customStockLine() + "\r\n";
    for (const Stock &s : std::as_const(rows))
        result.bytes += line(s) + "\r\n";
    return result;
}

} // namespace vlm
