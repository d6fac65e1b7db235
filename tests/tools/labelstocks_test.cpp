// The label-stock catalogue made from label-template XML: lengths in every
// unit, one line a stock that is one grid of one label, equivalents with the
// dimensions of the stock they name, the stocks that cannot be one line left
// out and counted, and the catalogue the build made from the installed
// package.

#include "tools/labelstocks.h"

#include "document/clsLabels.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Tests the tool that turns label-template XML into the tab-separated label-stock catalogue. First
// it checks how lengths are parsed into inches and written back with at most nine decimals. Then
// it builds templates in a temporary folder and checks the catalogue bytes and the report's counts
// of kept and left-out stocks. It also checks that any unreadable folder gives no bytes and an
// error. Last, it compares the catalogue installed beside the program with a fresh build from the
// same package and with known sheet measurements.
TEST(TemplateLengths, AreReadInEveryUnitAsInches)
{
    // A bare number is points, so 72 is one inch; pt divides by 72, mm by 25.4, cm by 2.54, and
    // 12pc gives 2 inches. Spaces around the value, a leading dot and an exponent are accepted.
    // Empty or blank text, an unknown unit, a unit without a number and a comma decimal give no
    // value.
    struct Case {
        const char *text;
        std::optional<double> inches;
    } cases[] = {
        {"72", 1},
        {"36pt", 0.5},
        {"2.625in", 2.625},
        {"25.4mm", 1},
        {"2.54cm", 1},
        {"12pc", 2},
        {" 0.5 in ", 0.5},
        {".5in", 0.5},
        {"1e1pt", 10.0 / 72},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"5px", std::nullopt},
        {"in", std::nullopt},
        {"1,5mm", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> inches = vlm::templateLengthInInches(QString::fromLatin1(c.text));
        // Presence is asserted first so the dereference below never touches an empty optional.
        ASSERT_EQ(inches.has_value(), c.inches.has_value());
        if (c.inches) {
            EXPECT_NEAR(*inches, *c.inches, 1e-12);
        }
    }
}

TEST(TemplateLengths, AreWrittenWithTheDecimalsTheyNeedUpToNine)
{
    // Trailing zeros are dropped and the value is rounded to nine decimals. 210/25.4 =
    // 8.2677165354... becomes 8.267716535, and 7.0000000006 rounds up to 7.000000001. Values that
    // round to zero, including a tiny negative, are written 0 with no sign.
    struct Case {
        double inches;
        const char *text;
    } cases[] = {
        {3, "3"},
        {2.625, "2.625"},
        {0.15625, "0.15625"},
        {210 / 25.4, "8.267716535"},
        {1.0 / 3, "0.333333333"},
        {-1e-12, "0"},
        {1e-10, "0"},
        {1.4e-9, "0.000000001"},
        {7.0000000006, "7.000000001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vlm::catalogueNumber(c.inches), QByteArray(c.text)) << c.inches;
}

// Each test gets its own temporary folder, removed with the fixture.
class TemplateFolder : public ::testing::Test {
protected:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        // ASSERT in a void helper stops only the helper, so the calling test goes on with the file
        // missing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writePapers()
    {
        // Defines the A4 and US-Letter ids that the templates' size attributes refer to.
        write("paper-sizes.xml",
              "<?xml version=\"1.0\"?>\n<Glabels-paper-sizes>\n"
              "  <Paper-size id=\"A4\" _name=\"A4\" width=\"210mm\" height=\"297mm\"/>\n"
              "  <Paper-size id=\"US-Letter\" _name=\"US Letter\" width=\"8.5in\" height=\"11in\"/>\n"
              "</Glabels-paper-sizes>\n");
    }
    // A template of one label element and one layout.
    static QByteArray stock(const QByteArray &brand, const QByteArray &part, const QByteArray &page,
                            const QByteArray &label, const QByteArray &layout,
                            const QByteArray &description = "Labels")
    {
        // The closing tag reuses the first word of the label text, the element name, so attributes
        // never leak into it.
        return "  <Template brand=\"" + brand + "\" part=\"" + part + "\" " + page + " _description=\""
               + description + "\">\n    <Meta category=\"label\"/>\n    <" + label
               + ">\n      <Markup-margin size=\"5\"/>\n" + "      <Layout " + layout + "/>\n    </"
               + label.split(' ').first() + ">\n  </Template>\n";
    }
    // The root line can be swapped so a file can declare the templates' XML namespace.
    static QByteArray templates(const QByteArray &body, const QByteArray &root = "<Glabels-templates>")
    {
        return "<?xml version=\"1.0\"?>\n" + root + "\n" + body + "</Glabels-templates>\n";
    }

    QTemporaryDir dir;
};

TEST_F(TemplateFolder, EveryGridOfOneLabelIsALineAndTheRestIsCounted)
{
    writePapers();
    write("a-templates.xml",
          templates("  <Template brand=\"Zed\" part=\"E1\" equiv=\"R1\"/>\n"
                    + stock("Zed", "R1", "size=\"US-Letter\"",
                            "Label-rectangle id=\"0\" width=\"2.625in\" height=\"1in\"",
                            "nx=\"3\" ny=\"10\" x0=\"0.15625in\" y0=\"0.5in\" dx=\"2.78125in\" dy=\"1in\"",
                            "Address")
                    + stock("Able", "Round", "size=\"A4\"", "Label-round id=\"0\" radius=\"0.75in\"",
                            "nx=\"2\" ny=\"2\" x0=\"10mm\" y0=\"1cm\" dx=\"2in\" dy=\"12pc\"")
                    // A page of its own, wider than high; one row without a vertical pitch.
                    + stock("Able", "Oval", "size=\"Other\" width=\"6in\" height=\"4in\"",
                            "Label-ellipse id=\"0\" width=\"144\" height=\"72\"",
                            "nx=\"2\" ny=\"1\" x0=\"0.5in\" y0=\"1in\" dx=\"3in\"")
                    // A disc clipped to a card's width; one column with a pitch of 0.
                    + stock("Able", "Disc", "size=\"US-Letter\"",
                            "Label-cd id=\"0\" radius=\"1.5in\" width=\"2.5in\" hole=\"0.5in\"",
                            "nx=\"1\" ny=\"2\" x0=\"1in\" y0=\"1in\" dx=\"0\" dy=\"3.25in\"")
                    + "  <Template brand=\"Able\" part=\"Two\" size=\"A4\" _description=\"Two layouts\">\n"
                      "    <Label-rectangle id=\"0\" width=\"1in\" height=\"1in\">\n"
                      "      <Layout nx=\"2\" ny=\"2\" x0=\"0\" y0=\"0\" dx=\"72\" dy=\"72\"/>\n"
                      "      <Layout nx=\"2\" ny=\"2\" x0=\"0\" y0=\"200\" dx=\"72\" dy=\"72\"/>\n"
                      "    </Label-rectangle>\n  </Template>\n"
                      "  <Template brand=\"Able\" part=\"TwoToo\" equiv=\"Two\"/>\n"
                    + stock("Able", "NoX0", "size=\"A4\"",
                            "Label-rectangle id=\"0\" width=\"1in\" height=\"1in\"",
                            "nx=\"2\" ny=\"2\" x0=\"\" y0=\"0\" dx=\"1in\" dy=\"1in\"")
                    // A vertical pitch a rounding under the label's height.
                    + stock("Able", "Tight", "size=\"US-Letter\"",
                            "Label-rectangle id=\"0\" width=\"4in\" height=\"1in\"",
                            "nx=\"2\" ny=\"11\" x0=\"0.25in\" y0=\"0\" dx=\"4in\" dy=\"0.9995in\"")
                    // 0.03 inch past the page: 0.01 off the margin, 0.02 off the three labels.
                    + stock("Able", "Snug", "size=\"US-Letter\"",
                            "Label-rectangle id=\"0\" width=\"2.84in\" height=\"1in\"",
                            "nx=\"3\" ny=\"1\" x0=\"0.01in\" y0=\"0\" dx=\"2.84in\" dy=\"0\"")
                    // 0.07 inch past the page.
                    + stock("Able", "Wide", "size=\"US-Letter\"",
                            "Label-rectangle id=\"0\" width=\"2.85in\" height=\"1in\"",
                            "nx=\"3\" ny=\"1\" x0=\"0.02in\" y0=\"0\" dx=\"2.85in\" dy=\"0\"")));
    // A file in the templates' XML namespace, in any case a second file.
    write("b-templates.xml",
          templates(stock("Bee", "N1", "size=\"US-Letter\"",
                          "Label-rectangle id=\"0\" width=\"2in\" height=\"1in\"",
                          "nx=\"4\" ny=\"10\" x0=\"0.125in\" y0=\"0.5in\" dx=\"2.0625in\" dy=\"1in\"",
                          "\xC3\x89tiquettes")
                        + stock("zed", "r1", "size=\"US-Letter\"",
                                "Label-rectangle id=\"0\" width=\"1in\" height=\"1in\"",
                                "nx=\"2\" ny=\"2\" x0=\"0\" y0=\"0\" dx=\"1in\" dy=\"1in\"")
                        + stock("\xCE\xA9mega", "X", "size=\"US-Letter\"",
                                "Label-rectangle id=\"0\" width=\"1in\" height=\"1in\"",
                                "nx=\"2\" ny=\"2\" x0=\"0\" y0=\"0\" dx=\"1in\" dy=\"1in\""),
                    "<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">"));
    // A file with no templates; the counts below show it adds none.
    write("not-a-template.xml", "<unread/>");

    const vlm::LabelStockFile made = vlm::makeLabelStockFile(dir.path());

    ASSERT_TRUE(made.error.isEmpty()) << made.error.toStdString();
    // Lines are sorted by brand then part, after the built-in stock line. Columns run brand,
    // description, part, orientation, Sheet, page width and height, across, down, margins, label
    // size, pitch and shape. Round on A4: 210mm is 8.267716535, 297mm is 11.692913386, 10mm is
    // 0.393700787, a radius of 0.75 gives a 1.5 square, and 12pc gives a pitch of 2. Oval's 6 by 4
    // page gives orientation 2, and its missing vertical pitch becomes the label's height of 1.
    // Disc's pitch of 0 becomes its width of 2.5. Snug's 0.01 + 3 × 2.84 = 8.53 is fitted to a
    // margin of 0 and labels of 8.5/3. Tight's pitch of 0.9995 is written as the height of 1. E1
    // repeats R1's sheet and description. Bee's description is written as one Windows-1252 byte.
    const QList<QByteArray> expected = {
        clsLabels::customStockLine(),
        "Able\tLabels\tDisc\t1\tSheet\t8.5\t11\t1\t2\t1\t1\t2.5\t3\t2.5\t3.25\t3\t0\t0\t0\t0",
        "Able\tLabels\tOval\t2\tSheet\t6\t4\t2\t1\t0.5\t1\t2\t1\t3\t1\t2\t0\t0\t0\t0",
        "Able\tLabels\tRound\t1\tSheet\t8.267716535\t11.692913386\t2\t2\t0.393700787\t0.393700787\t1.5\t1."
        "5\t2\t2\t1"
        "\t0\t0\t0\t0",
        "Able\tLabels\tSnug\t1\tSheet\t8.5\t11\t3\t1\t0\t0\t2.833333333\t1\t2.833333333\t1\t0\t0\t0\t0\t0",
        "Able\tLabels\tTight\t1\tSheet\t8.5\t11\t2\t11\t0.25\t0\t4\t1\t4\t1\t0\t0\t0\t0\t0",
        "Bee\t\xC9tiquettes\tN1\t1\tSheet\t8.5\t11\t4\t10\t0.125\t0.5\t2\t1\t2.0625\t1\t0\t0\t0\t0\t0",
        "Zed\tAddress\tE1\t1\tSheet\t8.5\t11\t3\t10\t0.15625\t0.5\t2.625\t1\t2.78125\t1\t0\t0\t0\t0\t0",
        "Zed\tAddress\tR1\t1\tSheet\t8.5\t11\t3\t10\t0.15625\t0.5\t2.625\t1\t2.78125\t1\t0\t0\t0\t0\t0",
    };
    // Each line, the last included, ends with CRLF.
    EXPECT_EQ(made.bytes, expected.join("\r\n") + "\r\n");

    const vlm::LabelStockReport &r = made.report;
    // Fourteen templates minus the two equivalents E1 and TwoToo. Of the twelve, five are left out
    // (Two, NoX0, Wide, Omega, r1); the seven kept plus E1 give eight stocks.
    EXPECT_EQ(r.templates, 12);
    EXPECT_EQ(r.equivalents, 2);
    EXPECT_EQ(r.stocks, 8);
    EXPECT_EQ(r.otherSize, 1);
    EXPECT_EQ(r.severalLayouts, 1);   // Two
    EXPECT_EQ(r.missingLength, 1);    // NoX0
    EXPECT_EQ(r.pastPage, 1);         // Wide
    EXPECT_EQ(r.badName, 1);          // a brand outside Windows-1252
    EXPECT_EQ(r.duplicate, 1);        // zed r1 after Zed R1
    EXPECT_EQ(r.equivalentOfNone, 1); // TwoToo
    EXPECT_EQ(r.singlePitch, 4);      // Oval, Disc, Snug, Wide
    EXPECT_EQ(r.overlapPitch, 1);     // Tight
    EXPECT_EQ(r.fittedToPage, 1);     // Snug
}

TEST_F(TemplateFolder, AFolderThatCannotBeReadGivesNoCatalogue)
{
    struct Case {
        const char *name;
        bool papers;
        QByteArray templateFile;
        const char *error;
    } cases[] = {
        {"NoPaperSizes", false, "<Glabels-templates/>", "paper-sizes.xml"},
        {"NoTemplates", true, {}, "no label templates"},
        {"BrokenXml", true, "<Glabels-templates><Template brand=\"A\"", "x-templates.xml:1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied and recreated so each case starts with only the files it writes.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        if (c.papers)
            writePapers();
        // A default-constructed QByteArray is null, which marks the case with no template file at
        // all.
        if (!c.templateFile.isNull())
            write("x-templates.xml", c.templateFile);
        const vlm::LabelStockFile made = vlm::makeLabelStockFile(dir.path());
        // Every failure gives empty bytes, never a partial catalogue.
        EXPECT_TRUE(made.bytes.isEmpty());
        EXPECT_TRUE(made.error.contains(QLatin1String(c.error))) << made.error.toStdString();
    }
}

// ---- the catalogue the build made beside the program

QByteArray installedCatalogue()
{
    QFile file(vlm::Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb"));
    // EXPECT lets a missing file give empty bytes, so the checks that follow fail instead of the
    // run stopping here.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// The columns of the stock of that brand and part.
QList<QByteArray> row(const QByteArray &catalogue, const QByteArray &brand, const QByteArray &part)
{
    // Splitting on LF and trimming drops the CR; only lines of exactly 20 columns are matched, on
    // brand and part.
    for (const QByteArray &line : catalogue.split('\n')) {
        const QList<QByteArray> c = line.trimmed().split('\t');
        if (c.size() == 20 && c[0] == brand && c[2] == part)
            return c;
    }
    // An empty list is returned after the failure, so callers assert on size 20 before indexing.
    ADD_FAILURE() << brand.toStdString() << " " << part.toStdString() << " is not listed";
    return {};
}

TEST(InstalledStocks, AreTheTemplatesOfThePackageWithTheBuiltInStockFirstAndOnce)
{
    const QByteArray catalogue = installedCatalogue();
    // Rebuilt from the package path the build was configured with, so it must equal the installed
    // file byte for byte.
    const vlm::LabelStockFile again = vlm::makeLabelStockFile(QStringLiteral(VLM_LABEL_TEMPLATES));
    EXPECT_EQ(again.bytes, catalogue) << "the same package gives the same bytes";
    EXPECT_TRUE(catalogue.startsWith(clsLabels::customStockLine() + "\r\n"));
    int custom = 0;
    // The built-in line is counted without regard to case, so a template spelling the same name
    // would also show up here.
    for (const QByteArray &line : catalogue.split('\n'))
        custom += line.toLower().startsWith("<custom>\t") ? 1 : 0;
    EXPECT_EQ(custom, 1);
    // One CRLF per stock plus one for the built-in line.
    EXPECT_EQ(catalogue.count("\r\n"), again.report.stocks + 1);
    EXPECT_GT(again.report.stocks, 1000);
}

TEST(InstalledStocks, HoldTheMeasurementsOfRealSheets)
{
    const QByteArray catalogue = installedCatalogue();
    struct Case {
        const char *part;
        int orientation;
        double page[2];
        int grid[2];
        double margins[2];
        double label[2];
        double pitch[2];
    } cases[] = {
        // Address labels on US Letter.
        {"5160", 1, {8.5, 11}, {3, 10}, {0.15625, 0.5}, {2.625, 1}, {2.78125, 1}},
        // Mailing labels on A4: 280.9 x 108 points, 9.5 and 43 points in, 292 points apart.
        {"7163", 1, {8.2677, 11.6929}, {2, 7}, {0.1319, 0.5972}, {3.9014, 1.5}, {4.0556, 1.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.part);
        const QList<QByteArray> r = row(catalogue, "Avery", c.part);
        ASSERT_EQ(r.size(), 20);
        const auto at = [&r](int column) { return r[column].toDouble(); };
        EXPECT_EQ(r[3].toInt(), c.orientation);
        EXPECT_EQ(r[4], "Sheet");
        EXPECT_NEAR(at(5), c.page[0], 1e-4);
        EXPECT_NEAR(at(6), c.page[1], 1e-4);
        EXPECT_EQ(r[7].toInt(), c.grid[0]);
        EXPECT_EQ(r[8].toInt(), c.grid[1]);
        EXPECT_NEAR(at(9), c.margins[0], 1e-4);
        EXPECT_NEAR(at(10), c.margins[1], 1e-4);
        EXPECT_NEAR(at(11), c.label[0], 1e-4);
        EXPECT_NEAR(at(12), c.label[1], 1e-4);
        EXPECT_NEAR(at(13), c.pitch[0], 1e-4);
        EXPECT_NEAR(at(14), c.pitch[1], 1e-4);
        // Shape column 15 is 0 for rectangles.
        EXPECT_EQ(r[15], "0") << "rectangles";
    }
    // 5260 is an equivalent of 5160: its own line with 5160's sheet.
    const QList<QByteArray> stock = row(catalogue, "Avery", "5160");
    const QList<QByteArray> equivalent = row(catalogue, "Avery", "5260");
    ASSERT_EQ(equivalent.size(), 20);
    // From orientation onward the equivalent repeats the stock's columns, and it shares the
    // description; only the part differs.
    EXPECT_EQ(equivalent.mid(3), stock.mid(3));
    EXPECT_EQ(equivalent[1], stock[1]);
}

} // namespace
