#pragma once
// The label-stock catalogue made from a folder of label-template XML (the
// files that Debian's glabels-data package installs): paper-sizes.xml for
// the named papers and every *-templates.xml for the stocks. Each template
// that is one regular grid of one label becomes one catalogue line, and so
// does each equivalent part, with the dimensions of the stock it names.
//
// The catalogue is the program's built-in "<Custom>" line, then the stocks
// sorted by brand and part, every line ending in CR LF, in Windows-1252:
// the same folder always gives the same bytes.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vlm {

struct LabelStockReport {
    int templates = 0;   // templates read, equivalents apart
    int equivalents = 0; // equivalent parts read
    int stocks = 0;      // catalogue lines written, the built-in one apart
    int otherSize = 0;   // templates with a page size of their own ("Other")

    // Left out of the catalogue:
    int severalLayouts = 0;   // not one grid of one label
    int missingLength = 0;    // a length, count or page size that is missing or unreadable
    int pastPage = 0;         // labels reaching more than a rounding past the page
    int badName = 0;          // an empty brand or part, or a name with a tab or line break or
                              // outside Windows-1252
    int duplicate = 0;        // a brand and part already listed (without regard to case)
    int equivalentOfNone = 0; // an equivalent of a part that is left out or unknown

    // Mended on the way:
    int singlePitch = 0;  // a single row or column: its pitch taken as the label size
    int overlapPitch = 0; // a pitch under the label size taken as the label size
    int fittedToPage = 0; // a grid up to a rounding past the page moved and shrunk onto it

    QString text() const; // the report as the build shows it
};

struct LabelStockFile {
    QByteArray bytes; // empty when the folder could not be read
    LabelStockReport report;
    QString error; // why the folder could not be read
};

// Makes the catalogue of the template folder.
LabelStockFile makeLabelStockFile(const QString &templateFolder);

// A length of the templates in inches: a number followed by a unit ("pt",
// "in", "mm", "cm", "pc"; points when none is given). Nothing for an empty
// or unreadable text.
std::optional<double> templateLengthInInches(const QString &text);

// A length in inches as the catalogue writes it: a point as decimal
// separator and as many decimals as the value needs, up to nine.
QByteArray catalogueNumber(double inches);

} // namespace vlm
