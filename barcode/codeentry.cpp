/*
 * Turns each row of the symbology table into a CodeFrameSpec once, on first use, and answers the
 * editor's questions about a typed code. These cover the code the boxes make, how a stored code
 * splits back into the boxes, the check display, and the messages shown before OK. codeFrameSpec
 * indexes the cached array that most functions start from, while symbologyEntryText,
 * fixedInputProblem and minimumWidthProblem read the table row directly. Every problem function
 * returns an empty QString when nothing is wrong, so callers test isEmpty.
 */
#include "barcode/codeentry.h"

#include "barcode/modBarcode.h"
#include "barcode/symbologies.h"

#include <array>

namespace vlm {
namespace {

QString textOf(std::string_view text)
{
    // The size is passed explicitly, so the view needs no terminating null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The frame of a row, in the widgets' texts.
CodeFrameSpec frameOf(const modBarcode::Symbology &row)
{
    const modBarcode::CodeEntry &entry = row.entry;
    // The initializer follows CodeFrameSpec's field order; the boxes slot starts empty and is
    // filled below, and explanations become one entry per line of the table's text.
    CodeFrameSpec spec{row.type,
                       textOf(entry.name),
                       textOf(entry.caption),
                       textOf(entry.fixedPrefix),
                       {},
                       entry.checkDisplay,
                       entry.digitLimit,
                       textOf(entry.limitMessage),
                       entry.codeLimit,
                       textOf(entry.explanations).split(QLatin1Char('\n')),
                       row.alphanumeric(),
                       textOf(entry.initialCheck),
                       entry.padsBoxesWithZeros};
    // Only boxes with a positive maxLength are kept, so the spec's box count, which
    // formattedInputCode and codePartsForBoxes compare against, counts real boxes only.
    for (const modBarcode::EntryBox &box : entry.boxes)
        if (box.maxLength > 0)
            spec.boxes.append({box.maxLength, textOf(box.caption)});
    return spec;
}

const std::array<CodeFrameSpec, modBarcode::SymbologyCount> &frames()
{
    // Built once, on the first call, as the language guarantees for a function-local static; each
    // row lands at the slot of its type, and a slot no row names keeps a default spec.
    static const std::array<CodeFrameSpec, modBarcode::SymbologyCount> specs = [] {
        std::array<CodeFrameSpec, modBarcode::SymbologyCount> made;
        for (const modBarcode::Symbology &row : modBarcode::symbologies)
            made[size_t(row.type)] = frameOf(row);
        return made;
    }();
    return specs;
}

QString digitsOf(const QString &text)
{
    // Goes through std::string because keepDigits works on it.
    return QString::fromStdString(modBarcode::keepDigits(text.toStdString()));
}

} // namespace

const CodeFrameSpec *codeFrameSpec(int type)
{
    // Out-of-range types give nullptr, so every caller checks the spec before using it.
    return type >= 0 && type < int(frames().size()) ? &frames()[size_t(type)] : nullptr;
}

QString symbologyEntryText(int type)
{
    const modBarcode::Symbology *row = modBarcode::findSymbology(type);
    return row ? textOf(row->entryName) : QString();
}

QString formattedInputCode(int type, const QStringList &boxes)
{
    const CodeFrameSpec *spec = codeFrameSpec(type);
    // The caller must pass one text per box; empty boxes still take their place, so "" and "5"
    // join as "-5".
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
    // These placeholder texts load the type's sample code in their place.
    if (code == QLatin1String("DATABASE") || code == QLatin1String("SERIAL"))
        code = QString::fromStdString(modBarcode::getSampleCode(type));
    // A stored code of the data digits and its check digit loads its data
    // digits: the check box shows the check digit again.
    if (spec->checkDisplay && !code.contains(QLatin1Char('-')) && digitsOf(code) == code
        && code.size() == spec->codeLimit + 1)
        code.chop(1);
    // Dashes are not counted: with a codeLimit of 11, "12345-678901" holds 11 characters and
    // passes.
    if (QString(code).remove(QLatin1Char('-')).size() > spec->codeLimit)
        return std::nullopt;
    if (spec->alphanumeric)
        return QStringList{code};

    // Parts between the "-" that fit their boxes go in as they are.
    QStringList parts = code.split(QLatin1Char('-'));
    // Fewer parts than boxes still fit; the missing boxes are padded with empty texts below.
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
    // Non-digits are dropped and the digits poured box by box: boxes of 5 and 5 with "1234567"
    // give "12345" and "67"; once the digits run out, the boxes get empty texts.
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
    // The fixed prefix goes in front so the check digit covers the whole number, not only the
    // boxes.
    const int value = modBarcode::getCheckDigitForType((spec->fixedPrefix + code).toStdString(), type);
    // The character of its value in the symbology's set: a digit, or an
    // alphanumeric symbology's check character.
    const std::string_view characters = modBarcode::findSymbology(type)->characters;
    // The value indexes the row's character set; a value outside it shows as its number, such as
    // "-1".
    return value >= 0 && size_t(value) < characters.size() ? QString(QLatin1Char(characters[size_t(value)]))
                                                           : QString::number(value);
}

QString fixedInputProblem(int type, const QStringList &boxes)
{
    const modBarcode::Symbology *row = modBarcode::findSymbology(type);
    if (!row)
        return {};
    // Checks run in order and the first failure wins, so an empty input gets "Missing Input code."
    // rather than the least-digits message.
    if (boxes.join(QString()).isEmpty())
        return QStringLiteral("Missing Input code.");
    const modBarcode::CodeEntry &entry = row->entry;
    if (digitsOf(boxes.join(QString())).size() < entry.leastDigits)
        return textOf(entry.leastDigitsMessage);
    // An empty firstBoxMessage means the row needs nothing in the first box.
    if (!entry.firstBoxMessage.empty() && boxes.value(0).isEmpty())
        return textOf(entry.firstBoxMessage);
    return {};
}

QString minimumWidthProblem(int type, const QString &formattedCode, int width)
{
    const int least = modBarcode::getMinimumWidth(type, formattedCode.toStdString());
    // A least of zero or below means the type has no minimum; with least 109 and width 100 the
    // message ends "109 pixels.".
    if (least <= 0 || width >= least)
        return {};
    return textOf(modBarcode::findSymbology(type)->widthMessage) + QString::number(least)
           + QStringLiteral(" pixels.");
}

QString textBandProblem(int boxHeight, int barHeight, bool textShown)
{
    // Multiplying avoids division: a box of 90 with bars of 29 gives 87 < 90 and a message, bars
    // of 30 give none.
    if (!textShown || 3 * barHeight >= boxHeight)
        return {};
    return QStringLiteral("The text leaves the bars less than a third of the barcode's height: choose a "
                          "smaller font size or a taller barcode.");
}

QString textWidthProblem(const QString &lineBeyondPicture)
{
    if (lineBeyondPicture.isEmpty())
        return {};
    return QStringLiteral("The line \"%1\" is wider than the barcode and would print cut: choose a smaller "
                          "font size or a wider barcode.")
        .arg(lineBeyondPicture);
}

QString redrawnProblem(const QString &redrawnNotice)
{
    if (redrawnNotice.isEmpty())
        return {};
    return QStringLiteral("The code ") + redrawnNotice
           + QStringLiteral(".\r\nType the code that the barcode is to carry.");
}

QString symbolWarnings(const QString &redrawnNotice, const QString &cutNotice, int moduleWidth,
                       int documentDpi, const QString &outgrownNumber, const QStringList &flaws)
{
    QStringList warnings;
    // Paragraph order: outgrown serials, redrawn code, cut symbol, narrow modules, then each flaw.
    if (!outgrownNumber.isEmpty())
        warnings << QStringLiteral("The serial numbers do not all print as numbered, from ") + outgrownNumber
                        + QLatin1Char('.');
    if (!redrawnNotice.isEmpty())
        warnings << QStringLiteral("The code ") + redrawnNotice + QLatin1Char('.');
    if (!cutNotice.isEmpty())
        warnings << QStringLiteral("The barcode ") + cutNotice
                        + QStringLiteral(
                            ": the part outside is not printed, and a cut symbol does not scan.");
    // A zero width or resolution skips the check. For example, 2 dots at 300 dpi is 0.0067 in and
    // warns, while 3 dots is 0.01 in and does not.
    if (moduleWidth > 0 && documentDpi > 0 && double(moduleWidth) / documentDpi < LeastModuleInches)
        warnings << QStringLiteral("A module of this barcode is %1 in wide on paper (%2 at %3 dpi), "
                                   "narrower than the 0.0075 in (7.5 mil) that general scanners read: a "
                                   "wider barcode has wider modules.")
                        .arg(QString::number(double(moduleWidth) / documentDpi, 'f', 4),
                             moduleWidth == 1 ? QStringLiteral("1 dot")
                                              : QStringLiteral("%1 dots").arg(moduleWidth))
                        .arg(documentDpi);
    for (const QString &flaw : flaws)
        warnings << QStringLiteral("The barcode ") + flaw
                        + QStringLiteral(": outside its symbology's rules, it may not scan.");
    if (warnings.isEmpty())
        return {};
    // The OK/Cancel line is added once, after all paragraphs.
    return warnings.join(QStringLiteral("\r\n\r\n"))
           + QStringLiteral("\r\n\r\nOK keeps the barcode as it is; Cancel goes back to change it.");
}

} // namespace vlm
