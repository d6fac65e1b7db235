#pragma once
// What the barcode editor knows of typing a code, without its widgets: the
// fixed-input frame of each symbology (its boxes, their limits and
// explanations, from its row of the table of symbologies), the code the
// boxes make, a stored code split back into the boxes, and the checks
// before OK with their messages.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vlm {

// One symbology's fixed-input frame.
struct CodeFrameSpec {
    struct Box {
        int maxLength;
        QString caption; // under the box
    };
    int type;
    QString name;        // "UPCA": the frame is "fra" + name, its boxes "txt" + name + 1, 2, ...
    QString caption;     // "UPC-A"
    QString fixedPrefix; // "978" for ISBN and "977" for ISSN, in front of the boxes
    QList<Box> boxes;
    bool checkDisplay;        // a check digit box after the boxes
    int digitLimit;           // the most digits over all boxes together; 0 for none
    QString limitMessage;     // why a digit beyond the limit is refused
    int codeLimit;            // the longest code, without "-", that loads into the boxes
    QStringList explanations; // the parts, lettered A, B, ... in frame order
    bool alphanumeric;        // one box of the symbology's characters, else boxes of digits
    QString initialCheck;     // the check box's text before anything is typed
    bool padsBoxesWithZeros;  // a box left short is filled with zeros
};

// The frames of the symbologies, by BarcodeType, as the table of
// symbologies gives them; nullptr for any other type.
const CodeFrameSpec *codeFrameSpec(int type);

// The symbology list's entry text of a type ("UPC_A", ..., "SUPPLEMENT_2").
QString symbologyEntryText(int type);

// The code as the boxes give it: the boxes' texts joined by "-" (without the
// fixed prefix; a frame of one box its text); "" for any other type.
QString formattedInputCode(int type, const QStringList &boxes);

// The texts of a stored code for the boxes of the type's frame: for an
// alphanumeric symbology (Code 39) the code itself; for the others its parts between the "-" when each is
// digits that fit its box, else all its digits spread over the boxes in
// order, each filled to its length ("400638133393" gives "400" and
// "638133393"), so that no digit is lost; a code of the frame's digits and
// one more, without dashes, is the code and its check digit, and loads the
// code. "DATABASE" and "SERIAL" stand for the type's sample code. Nothing for an empty code, a code longer than the
// frame takes, or a type without a frame.
std::optional<QStringList> codePartsForBoxes(int type, const QString &formattedCode);

// The check display while typing: the check digit of the code in the type's
// symbology (for ISBN and ISSN of the fixed prefix and the code), or an
// alphanumeric symbology's check character (Code 39's).
QString checkDisplay(int type, const QString &code);

// The first failed check of a fixed input before OK, as its message: no
// code, fewer digits than the row's least (POSTNET's nine), an empty first
// box where the row needs one (ISBN's group); "" when every check passes.
QString fixedInputProblem(int type, const QStringList &boxes);

// The message when a width in pixels is below the type's minimum for the
// formatted code ("Minimum width to create a UPC-A barcode is 109 pixels.");
// "" when it is wide enough or the type has no minimum. Code 39 needs its
// characters without the hyphens and its check character, and at least
// the modules it draws; the add-ons need their modules, below which they
// cannot draw.
QString minimumWidthProblem(int type, const QString &formattedCode, int width);

// The message when the human-readable text leaves the bars of a box of that
// height fewer than a third of its pixels (a font so large that the bars
// would be lost under it); "" when they keep enough or no text is shown.
QString textBandProblem(int boxHeight, int barHeight, bool textShown);
// The message when a line of the human-readable text (an ISBN's top line)
// is wider than the barcode and would print cut; "" for no such line.
QString textWidthProblem(const QString &lineBeyondPicture);

// The narrowest module, in inches on paper, that general scanners read
// (7.5 mil).
constexpr double LeastModuleInches = 0.0075;

// The error before OK when the symbol draws another code than the boxes
// give: "The code 400-6381 is drawn as 4006381000009, it has 7 of the 12
// digits, the others are drawn as zeros. ..."; "" without a notice.
QString redrawnProblem(const QString &redrawnNotice);

// The warnings before OK, each a paragraph, that the user may go past: a
// stored code, loaded and left as it was, is drawn as another (its redrawn
// notice), the symbol runs past its document's edge (its cut notice), its
// modules are narrower than LeastModuleInches on paper at the document's
// resolution, its serial numbers outgrow it (the first copy that does not
// print its number, clsBarcode::outgrownNumber), it lies outside its
// symbology's rules (each of `flaws`: its quiet zones, its sizes). "" when
// there is none.
QString symbolWarnings(const QString &redrawnNotice, const QString &cutNotice, int moduleWidth,
                       int documentDpi, const QString &outgrownNumber = {}, const QStringList &flaws = {});

} // namespace vlm
