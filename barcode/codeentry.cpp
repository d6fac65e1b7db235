#include "barcode/codeentry.h"

#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modCode39.h"
#include "barcode/symbologies.h"

#include <array>

namespace vlm {
namespace {

const QString CheckDigit = QStringLiteral("Check Digit  (1 Digit)");
const QString NineDigitLimit =
    QStringLiteral("Combine number of digits for [Group], [Publisher] & [Title] should ")
    + QStringLiteral("not be greater than 9 digits.");

const std::array<CodeFrameSpec, modBarcode::SymbologyCount> &frames()
{
    static const std::array<CodeFrameSpec, modBarcode::SymbologyCount> specs = {{
        {BarcodeType::UpcA,
         QStringLiteral("UPCA"),
         QStringLiteral("UPC-A"),
         {},
         {{1, QStringLiteral("NS")}, {5, QStringLiteral("Mfr's")}, {5, QStringLiteral("Prod.")}},
         true,
         0,
         {},
         11,
         {QStringLiteral("Number System Character  (1 Digit)"),
          QStringLiteral("Manufacturer's Number (5 Digit)"),
          QStringLiteral("Item Number (Product Number) (5 Digit)"), CheckDigit}},
        {BarcodeType::Postnet,
         QStringLiteral("Postnet"),
         QStringLiteral("Postnet"),
         {},
         {{5, QStringLiteral("zip")}, {4, QStringLiteral("Mail stop")}},
         true,
         0,
         {},
         9,
         {QStringLiteral("Zip code ( 5 Digit)"), QStringLiteral("Mail stop code ( 4 Digit)"), CheckDigit}},
        {BarcodeType::Ean13,
         QStringLiteral("EAN13"),
         QStringLiteral("EAN-13"),
         {},
         {{3, QStringLiteral("CC")}, {10, {}}},
         true,
         12,
         QStringLiteral("Combine number of digits for [Country Code] & [Product Specific Code] should not be "
                        "greater than 12 digits."),
         12,
         {QStringLiteral("Country Code   (2 - 3 Digits.)"),
          QStringLiteral("Product Specific Code  (9 - 10 Digits.)"), CheckDigit}},
        {BarcodeType::Isbn,
         QStringLiteral("ISBN"),
         QStringLiteral("ISBN"),
         QStringLiteral("978"),
         {{5, QStringLiteral("Grp.")}, {7, QStringLiteral("Pub.")}, {6, QStringLiteral("Title")}},
         true,
         9,
         NineDigitLimit,
         9,
         {QStringLiteral("Prefix"), QStringLiteral("Group identifier (1 to 5 Digits)"),
          QStringLiteral("Publisher prefix (4 to 7 Digits)"),
          QStringLiteral("Title identifier ( upto 6 Digits)"), CheckDigit}},
        {BarcodeType::Issn,
         QStringLiteral("ISSN"),
         QStringLiteral("ISSN"),
         QStringLiteral("977"),
         {{4, QStringLiteral("Part I")}, {3, QStringLiteral("Part II")}, {2, QStringLiteral("IC")}},
         true,
         9,
         QStringLiteral(
             "Combine number of digits for [Part I], [Part II] & [Issue Code] should not be greater "
             "than 9 digits."),
         9,
         {QStringLiteral("Prefix"), QStringLiteral("Part I (4 Digits)"), QStringLiteral("Part II (3 Digits)"),
          QStringLiteral("Issue Code ( 2 Digits) [00 - for Normal Issues]"), CheckDigit}},
        {BarcodeType::Code39,
         QStringLiteral("Code39"),
         QStringLiteral("CODE-39"),
         {},
         {{255, {}}},
         false,
         0,
         {},
         255,
         {QStringLiteral("Code 39 "), QStringLiteral("Character set supported:"),
          QStringLiteral("Numbers: 0 to 9"), QStringLiteral("Alphabets: A to Z (all in upper case)."),
          QStringLiteral("Special characters: - . (SPACE) $ / + %")}},
        {BarcodeType::Supplement5,
         QStringLiteral("Sup5"),
         QStringLiteral("UPC SUP-5"),
         {},
         {{5, {}}},
         false,
         0,
         {},
         5,
         {QStringLiteral("Five Digit Supplementary Code ")}},
        {BarcodeType::Supplement2,
         QStringLiteral("Sup2"),
         QStringLiteral("UPC SUP-2"),
         {},
         {{2, {}}},
         false,
         0,
         {},
         2,
         {QStringLiteral("Two Digit Supplementary Code ")}},
    }};
    return specs;
}

QString digitsOf(const QString &text)
{
    return QString::fromStdString(modBarcode::keepDigits(text.toStdString()));
}

} // namespace

const CodeFrameSpec *codeFrameSpec(int type)
{
    return type >= 0 && type < int(frames().size()) ? &frames()[size_t(type)] : nullptr;
}

QString symbologyEntryText(int type)
{
    const modBarcode::Symbology *row = modBarcode::findSymbology(type);
    return row ? QString::fromLatin1(row->entryName) : QString();
}

QString formattedInputCode(int type, const QStringList &boxes)
{
    const CodeFrameSpec *spec = codeFrameSpec(type);
    if (!spec || boxes.size() != spec->boxes.size())
        return {};
    return boxes.join(QLatin1Char('-'));
}

std::optional<QStringList> codePartsForBoxes(int type, const QString &formattedCode)
{
    const CodeFrameSpec *spec = codeFrameSpec(type);
    if (!spec || formattedCode.isEmpty())
        return std::nullopt;
    QString code = formattedCode;
    if (code == QLatin1String("DATABASE") || code == QLatin1String("SERIAL"))
        code = QString::fromStdString(modBarcode::getSampleCode(type));
    if (QString(code).remove(QLatin1Char('-')).size() > spec->codeLimit)
        return std::nullopt;
    if (type == BarcodeType::Code39)
        return QStringList{code};

    // Parts between the "-" that fit their boxes go in as they are.
    QStringList parts = code.split(QLatin1Char('-'));
    bool fit = parts.size() <= spec->boxes.size();
    for (int i = 0; fit && i < parts.size(); ++i)
        fit = parts.at(i).size() <= spec->boxes.at(i).maxLength && digitsOf(parts.at(i)) == parts.at(i);
    if (fit) {
        while (parts.size() < spec->boxes.size())
            parts.append(QString());
        return parts;
    }
    // Any other form (digits without dashes, parts of other lengths) is
    // spread whole over the boxes, each filled to its length in turn.
    QString digits = digitsOf(code);
    parts.clear();
    for (const CodeFrameSpec::Box &box : spec->boxes) {
        parts.append(digits.left(box.maxLength));
        digits.remove(0, box.maxLength);
    }
    return parts;
}

QString checkDisplay(int type, const QString &code)
{
    const CodeFrameSpec *spec = codeFrameSpec(type);
    if (!spec)
        return {};
    const std::string text = (spec->fixedPrefix + code).toStdString();
    if (type == BarcodeType::Code39)
        return QString::fromStdString(modCode39::getCheckCharacter(text));
    return QString::number(modBarcode::getCheckDigitForType(text, type));
}

QString fixedInputProblem(int type, const QStringList &boxes)
{
    const QString missing = QStringLiteral("Missing Input code.");
    if (boxes.join(QString()).isEmpty())
        return codeFrameSpec(type) ? missing : QString();
    if (type == BarcodeType::Postnet && digitsOf(boxes.join(QString())).size() < 9)
        return QStringLiteral("Postnet barcode has 9 digits.");
    if (type == BarcodeType::Isbn && boxes.value(0).isEmpty())
        return QStringLiteral("Group Identifier must have atleast 1 digit.");
    return {};
}

QString minimumWidthProblem(int type, const QString &formattedCode, int width)
{
    const int least = modBarcode::getMinimumWidth(type, formattedCode.toStdString());
    if (least <= 0 || width >= least)
        return {};
    const modBarcode::Symbology *row = modBarcode::findSymbology(type);
    return QString::fromLatin1(row->widthMessage) + QString::number(least) + QStringLiteral(" pixels.");
}

QString textBandProblem(int boxHeight, int barHeight, bool textShown)
{
    if (!textShown || 3 * barHeight >= boxHeight)
        return {};
    return QStringLiteral("The text leaves the bars less than a third of the barcode's height: choose a "
                          "smaller font size or a taller barcode.");
}

QString redrawnProblem(const QString &redrawnNotice)
{
    if (redrawnNotice.isEmpty())
        return {};
    return QStringLiteral("The code ") + redrawnNotice
           + QStringLiteral(".\r\nType the code that the barcode is to carry.");
}

QString symbolWarnings(const QString &redrawnNotice, const QString &cutNotice, int moduleWidth,
                       int documentDpi)
{
    QStringList warnings;
    if (!redrawnNotice.isEmpty())
        warnings << QStringLiteral("The code ") + redrawnNotice + QLatin1Char('.');
    if (!cutNotice.isEmpty())
        warnings << QStringLiteral("The barcode ") + cutNotice
                        + QStringLiteral(
                            ": the part outside is not printed, and a cut symbol does not scan.");
    if (moduleWidth > 0 && documentDpi > 0 && double(moduleWidth) / documentDpi < LeastModuleInches)
        warnings << QStringLiteral("A module of this barcode is %1 in wide on paper (%2 at %3 dpi), "
                                   "narrower than the 0.0075 in (7.5 mil) that general scanners read: a "
                                   "wider barcode has wider modules.")
                        .arg(QString::number(double(moduleWidth) / documentDpi, 'f', 4),
                             moduleWidth == 1 ? QStringLiteral("1 dot")
                                              : QStringLiteral("%1 dots").arg(moduleWidth))
                        .arg(documentDpi);
    if (warnings.isEmpty())
        return {};
    return warnings.join(QStringLiteral("\r\n\r\n"))
           + QStringLiteral("\r\n\r\nOK keeps the barcode as it is; Cancel goes back to change it.");
}

} // namespace vlm
