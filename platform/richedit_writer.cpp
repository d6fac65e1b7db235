// A QTextDocument as RTF in the rich-edit control's own style.

#include "platform/cp1252.h"
#include "platform/richedit_rtf.h"
#include "platform/rounding.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextList>

#include <algorithm>
#include <vector>

namespace vlm {
namespace {

enum class Align { Left, Right, Center };

struct Run {
    CharStyle style;
    QString text;
};

struct Paragraph {
    Align align = Align::Left;
    bool bullet = false;
    std::vector<Run> runs; // neighbouring fragments of equal style joined
    CharStyle markStyle;   // the style of an empty paragraph
};

// Right is tested before centre, and anything else falls through to Left, such as Qt::AlignJustify
// or AlignLeft.
Align alignOf(const QTextBlockFormat &f)
{
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight)
        return Align::Right;
    if (h & Qt::AlignHCenter)
        return Align::Center;
    return Align::Left;
}

// Reads each block into a Paragraph and joins a fragment to the previous run when charStyleOf
// gives an equal style. Because image fragments are skipped, equal runs on either side of an image
// also join into one.
std::vector<Paragraph> paragraphsOf(const QTextDocument &doc)
{
    std::vector<Paragraph> out;
    const QFont fallback = doc.defaultFont();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragraph p;
        p.align = alignOf(b.blockFormat());
        p.bullet = b.textList() != nullptr;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid() || frag.charFormat().isImageFormat())
                continue; // embedded objects are not kept
            const CharStyle style = charStyleOf(frag.charFormat(), fallback);
            if (!p.runs.empty() && p.runs.back().style == style)
                p.runs.back().text += frag.text();
            else
                p.runs.push_back(Run{style, frag.text()});
        }
        // A paragraph without text still needs a style for its mark. It is taken from the block's
        // character format so that write() can give the empty paragraph its font and size.
        if (p.runs.empty())
            p.markStyle = charStyleOf(b.charFormat(), fallback);
        out.push_back(std::move(p));
    }
    return out;
}

// RTF sizes are in half points, rounded half to even and never below 1: 10.5 pt gives 21, 10.25 pt
// gives 20 (20.5 rounds to even), and 0.2 pt gives 1 instead of 0.
int halfPointsOf(double points)
{
    return std::max(1, roundHalfEven(points * 2));
}

// The constructor fills the font and colour tables, and write() then emits the header and the
// body. The output's character state is tracked so that each run writes only the control words
// that differ from what came before.
class Writer {
public:
    explicit Writer(const QTextDocument &doc)
        : paragraphs_(paragraphsOf(doc))
    {
        collectTables();
    }

    QByteArray write()
    {
        header();
        bool first = true;
        Align align = Align::Left;
        bool bullet = false;
        for (const Paragraph &p : paragraphs_) {
            // Paragraph properties carry over from one \par to the next, so \pard is written only
            // for the first paragraph and when alignment or bullet state changes. \pard resets
            // everything, so the bullet and alignment words must follow it each time.
            if (first || p.align != align || p.bullet != bullet) {
                word("pard");
                if (p.bullet) {
                    raw("{\\pntext\\f" + QByteArray::number(symbolFont_)
                        + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + QByteArray::number(symbolFont_)
                        + "\\pnindent0{\\pntxtb\\'B7}}");
                    word("fi-200");
                    word("li200");
                }
                if (p.align == Align::Right)
                    word("qr");
                else if (p.align == Align::Center)
                    word("qc");
                first = false;
                align = p.align;
                bullet = p.bullet;
            } else if (p.bullet) {
                raw("{\\pntext\\f" + QByteArray::number(symbolFont_) + "\\'B7\\tab}");
            }
            for (const Run &r : p.runs) {
                style(r.style);
                text(escapeRtfText(r.text));
            }
            // No group encloses a run, so the character state carries into later paragraphs. An
            // empty paragraph sets its mark's style here.
            if (p.runs.empty())
                style(p.markStyle);
            word("par");
            raw("\r\n");
        }
        raw("}");
        return out_;
    }

private:
    // Font numbers are positions in fonts_, and colour numbers start at 1. Both are assigned in
    // order of first use across runs and empty paragraph marks.
    void collectTables()
    {
        bool bullets = false;
        // Each font and colour looked up, not searched for, however many
        // the text uses.
        auto addFont = [this](const QString &name) {
            if (!fontNumbers_.contains(name)) {
                fontNumbers_.insert(name, int(fonts_.size()));
                fonts_.append(name);
            }
        };
        auto addColor = [this](const std::optional<Color> &c) {
            if (c && !colorNumbers_.contains(*c)) {
                colors_.push_back(*c);
                // Entry 0 of the colour table is the automatic colour that header() writes as the
                // leading ";". After push_back the size is 1, so the first colour added gets
                // number 1.
                colorNumbers_.insert(*c, int(colors_.size())); // after the automatic colour
            }
        };
        for (const Paragraph &p : paragraphs_) {
            bullets = bullets || p.bullet;
            for (const Run &r : p.runs) {
                addFont(r.style.fontName);
                addColor(r.style.color);
            }
            if (p.runs.empty()) {
                addFont(p.markStyle.fontName);
                addColor(p.markStyle.color);
            }
        }
        // Symbol is added only when some paragraph has a bullet, and it keeps its existing number
        // when a run already uses that font.
        if (bullets) {
            addFont(QStringLiteral("Symbol"));
            symbolFont_ = fontNumbers_.value(QStringLiteral("Symbol"));
        }
    }

    void header()
    {
        raw("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            // Symbol, in any letter case, is declared with charset 2, and every other font with
            // charset 0.
            const bool symbol = fonts_[i].compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
            QByteArray name = escapeRtfText(fonts_[i]);
            // A semicolon ends a font table entry, so a semicolon inside a name is written as a
            // hex escape.
            name.replace(';', "\\'3b");
            raw("{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (symbol ? "2 " : "0 ") + name + ";}");
        }
        raw("}\r\n{\\colortbl ;");
        for (Color c : colors_)
            raw("\\red" + QByteArray::number(redOf(c)) + "\\green" + QByteArray::number(greenOf(c)) + "\\blue"
                + QByteArray::number(blueOf(c)) + ";");
        raw("}\r\n");
        word("viewkind4");
        word("uc1");
    }

    // The control words that take the current character state to `s`.
    void style(const CharStyle &s)
    {
        // A style without a colour uses 0, the automatic colour.
        const int cf = s.color ? colorNumbers_.value(*s.color) : 0;
        if (cf != color_)
            word("cf" + QByteArray::number(color_ = cf));
        if (s.bold != bold_)
            word((bold_ = s.bold) ? "b" : "b0");
        if (s.italic != italic_)
            word((italic_ = s.italic) ? "i" : "i0");
        if (s.underline != underline_)
            word((underline_ = s.underline) ? "ul" : "ulnone");
        // font_ and halfPoints_ start at -1, which no table position or halfPointsOf result
        // equals, so the first styled run writes both.
        const int f = fontNumbers_.value(s.fontName, -1);
        if (f != font_)
            word("f" + QByteArray::number(font_ = f));
        const int hp = halfPointsOf(s.fontSize);
        if (hp != halfPoints_)
            word("fs" + QByteArray::number(halfPoints_ = hp));
    }

    // A control word must be ended before letters follow it, so delimit_ records that text() owes
    // a space.
    void word(const QByteArray &w)
    {
        out_ += '\\';
        out_ += w;
        delimit_ = true;
    }
    void raw(const QByteArray &bytes)
    {
        out_ += bytes;
        delimit_ = false;
    }
    // An empty string returns before touching delimit_, so the space is still written before the
    // next non-empty text.
    void text(const QByteArray &escaped)
    {
        if (escaped.isEmpty())
            return;
        if (delimit_)
            out_ += ' ';
        out_ += escaped;
        delimit_ = false;
    }

    std::vector<Paragraph> paragraphs_;
    QStringList fonts_;
    QHash<QString, int> fontNumbers_; // the place of each in fonts_
    std::vector<Color> colors_;
    QHash<Color, int> colorNumbers_; // the number of each in the colour table
    int symbolFont_ = -1;

    QByteArray out_;
    bool delimit_ = false; // the last output was a control word that text must not run into
    // The character state of the output so far; font and size start unknown
    // so that the first run names both.
    int color_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    int font_ = -1;
    int halfPoints_ = -1;
};

} // namespace

QByteArray escapeRtfText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'<' && text.sliced(i + 1).startsWith(u"##")) {
            out += "\\'3c"; // "<##" would end the record that stores the text
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u == u'\r' || u == u'\n' || u == 0x2029) {
            // A CR LF pair gives one \par, not two, while a lone CR, a lone LF or U+2029 each give
            // one.
            if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += "\\par ";
        } else if (u == 0) {
            continue;
        } else if (u < 0x20) {
            // A control character becomes a two-digit hex escape, so 0x1 gives \'01 and 0x1f gives
            // \'1f.
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        } else if (fitsCp1252(QStringView(&c, 1))) {
            out += toCp1252(QStringView(&c, 1));
        } else {
            out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
    return out;
}

QByteArray writeRtf(const QTextDocument &document)
{
    return Writer(document).write();
}

} // namespace vlm
