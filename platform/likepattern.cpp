/*
 * Compiles a like pattern once and matches texts against it: a pattern with stars only at its ends
 * keeps just its literal and uses case-blind search, start, end or whole comparisons, while any
 * other becomes a list of steps walked with one star's worth of backtracking. matchesUtf8 tries
 * the bytes first and decodes to a QString only when the bytes cannot settle the answer.
 */
#include "platform/likepattern.h"

#include <QChar>

#include <algorithm>
#include <iterator>
#include <utility>

namespace vlm {

namespace {

char32_t folded(char32_t c)
{
    return QChar::toCaseFolded(c);
}

unsigned char asciiFolded(unsigned char c)
{
    // Folds only A to Z; every other byte stays as it is.
    return c >= 'A' && c <= 'Z' ? c | 0x20 : c;
}

bool isAscii(const unsigned char *t, qsizetype n)
{
    // Any byte of 0x80 or more sets the top bit of the OR.
    unsigned char any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= t[i];
    return any < 0x80;
}

// m folded bytes of the literal against m bytes of the text.
bool sameFolded(const unsigned char *t, const char *literal, qsizetype m)
{
    // The literal is already lower case; only the text's bytes are folded.
    for (qsizetype i = 0; i < m; ++i) {
        if (asciiFolded(t[i]) != static_cast<unsigned char>(literal[i]))
            return false;
    }
    return true;
}

bool containsFolded(const unsigned char *t, qsizetype n, const QByteArray &literal)
{
    const qsizetype m = literal.size();
    if (m == 0)
        return true;
    const auto first = static_cast<unsigned char>(literal.front());
    // The first character is compared in both cases before the rest is folded: a literal starting
    // with k also stops at K.
    const unsigned char other = first >= 'a' && first <= 'z' ? first & ~0x20 : first;
    for (qsizetype i = 0; i + m <= n; ++i) {
        if ((t[i] == first || t[i] == other) && sameFolded(t + i + 1, literal.constData() + 1, m - 1))
            return true;
    }
    return false;
}

} // namespace

LikePattern::LikePattern(const QString &pattern)
{
    // Example: "**ab*" leaves the literal "ab" with a star at both ends.
    qsizetype from = 0, to = pattern.size();
    while (from < to && pattern.at(from) == QLatin1Char('*'))
        ++from;
    while (to > from && pattern.at(to - 1) == QLatin1Char('*'))
        --to;
    literal_ = pattern.mid(from, to - from);
    // Any wildcard left inside, even an unclosed [, sends the pattern to the steps.
    plain_ = std::none_of(literal_.cbegin(), literal_.cend(), [](QChar c) {
        return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#')
               || c == QLatin1Char('[');
    });
    anyStart_ = from > 0;
    anyEnd_ = to < pattern.size();
    if (plain_) {
        if (std::all_of(literal_.cbegin(), literal_.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            asciiLiteral_ = literal_.toLatin1().toLower();
        return;
    }
    // The steps come from the whole pattern, end stars included, as code points so that a
    // character outside the basic plane is one.
    const QList<uint> p = pattern.toUcs4();
    // The first ] after a position: the positions asked for only grow, so
    // the pattern is searched once however many [ stand unclosed.
    qsizetype nextClose = 0;
    const auto closeAfter = [&p, &nextClose](qsizetype from) {
        // A nextClose of -1 means no ] is left, so later calls return at once: "[[[[" is scanned
        // only once.
        if (nextClose >= 0 && nextClose < from) {
            nextClose = from;
            while (nextClose < p.size() && p[nextClose] != U']')
                ++nextClose;
            if (nextClose == p.size())
                nextClose = -1;
        }
        return nextClose;
    };
    steps_.reserve(p.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            // A run of stars becomes one step.
            if (steps_.isEmpty() || steps_.constLast().kind != Step::Kind::Star)
                steps_.append({Step::Kind::Star});
        } else if (c == U'?') {
            steps_.append({Step::Kind::Any});
        } else if (c == U'#') {
            steps_.append({Step::Kind::Digit});
        } else if (const qsizetype close = c == U'[' ? closeAfter(i + 1) : -1; close > i) {
            QList<uint> list = p.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" matches the empty text
            Step step{Step::Kind::Class};
            // "[!]" is not negated: it matches an exclamation mark.
            step.negated = list.front() == U'!' && list.size() > 1;
            if (step.negated)
                list.removeFirst();
            for (qsizetype k = 0; k < list.size(); ++k) {
                // A reversed range such as z-a is taken as the three characters z, - and a.
                if (k + 2 < list.size() && list[k + 1] == U'-' && list[k] <= list[k + 2]) {
                    step.ranges.append({list[k], list[k + 2]});
                    k += 2;
                } else {
                    step.ranges.append({list[k], list[k]});
                }
            }
            // In order and without overlaps, so that a character is looked
            // up rather than compared with every range.
            std::sort(step.ranges.begin(), step.ranges.end(),
                      [](const Range &a, const Range &b) { return a.first < b.first; });
            QList<Range> merged;
            for (const Range &range : std::as_const(step.ranges)) {
                // Touching ranges merge too: a-c and d-f become a-f, since d follows c.
                if (!merged.isEmpty() && range.first <= merged.constLast().last + 1)
                    merged.last().last = std::max(merged.constLast().last, range.last);
                else
                    merged.append(range);
            }
            step.ranges = std::move(merged);
            steps_.append(step);
        } else {
            Step step{Step::Kind::Character};
            step.character = folded(c);
            steps_.append(step);
        }
    }
}

bool LikePattern::fits(const Step &step, char32_t c)
{
    switch (step.kind) {
    case Step::Kind::Any: return true;
    case Step::Kind::Digit: return c >= U'0' && c <= U'9';
    case Step::Kind::Character: return folded(c) == step.character;
    case Step::Kind::Class: {
        // Without regard to case: the character in any of its cases.
        const char32_t cases[] = {c, QChar::toLower(c), QChar::toUpper(c), folded(c)};
        const auto inside = [&step](char32_t variant) {
            // The last range that starts at or before the character.
            const auto after = std::upper_bound(step.ranges.cbegin(), step.ranges.cend(), variant,
                                                [](char32_t v, const Range &r) { return v < r.first; });
            // upper_bound finds the first range starting after the character; only the range
            // before it can hold it.
            return after != step.ranges.cbegin() && variant <= std::prev(after)->last;
        };
        return std::any_of(std::begin(cases), std::end(cases), inside) != step.negated;
    }
    case Step::Kind::Star: break;
    }
    return false;
}

template <typename Character> bool LikePattern::matchesSteps(const Character *t, qsizetype n) const
{
    const qsizetype stepCount = steps_.size();
    qsizetype p = 0, i = 0;
    // The step after the last star and the text position it was tried at.
    qsizetype afterStar = -1, starText = 0;
    // Example: steps *, a, b against "aab": after the star, a fits and the second a fails b, so
    // the star takes one character and a and b then fit from position 1.
    while (i < n) {
        if (p < stepCount && steps_[p].kind == Step::Kind::Star) {
            afterStar = ++p;
            starText = i;
        } else if (p < stepCount && fits(steps_[p], char32_t(t[i]))) {
            ++p;
            ++i;
        } else if (afterStar >= 0) {
            // The star takes one more character, and the steps after it
            // start again there.
            p = afterStar;
            i = ++starText;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest.
    while (p < stepCount && steps_[p].kind == Step::Kind::Star)
        ++p;
    return p == stepCount;
}

bool LikePattern::matches(QStringView text) const
{
    if (!plain_) {
        // Code points, so the steps see a surrogate pair as one character.
        const QList<uint> t = text.toUcs4();
        return matchesSteps(t.constData(), t.size());
    }
    if (literal_.isEmpty()) // stars alone match any text, nothing only the empty one
        return anyStart_ || anyEnd_ || text.isEmpty();
    if (anyStart_ && anyEnd_)
        return text.contains(literal_, Qt::CaseInsensitive);
    if (anyEnd_)
        return text.startsWith(literal_, Qt::CaseInsensitive);
    if (anyStart_)
        return text.endsWith(literal_, Qt::CaseInsensitive);
    return text.compare(literal_, Qt::CaseInsensitive) == 0;
}

bool LikePattern::plainMatchesBytes(const unsigned char *t, qsizetype n) const
{
    // Reached only when the literal is ASCII, as matchesUtf8 checks.
    const QByteArray &literal = *asciiLiteral_;
    const qsizetype m = literal.size();
    if (anyStart_ && anyEnd_)
        return containsFolded(t, n, literal);
    if (anyEnd_)
        return m <= n && sameFolded(t, literal.constData(), m);
    if (anyStart_)
        return m <= n && sameFolded(t + n - m, literal.constData(), m);
    return m == n && sameFolded(t, literal.constData(), m);
}

bool LikePattern::matchesUtf8(QByteArrayView text) const
{
    const auto *t = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    // A byte match is final; a miss is final only for an all-ASCII text, because other characters
    // may fold to the literal's letters.
    if (plain_ && asciiLiteral_) {
        // ASCII bytes never stand inside another character's bytes, so the
        // literal found in the bytes is found in the text.
        if (plainMatchesBytes(t, n))
            return true;
        if (isAscii(t, n))
            return false;
    } else if (!plain_ && isAscii(t, n)) {
        // A pattern with wildcards walks the bytes directly when they are all ASCII, each byte
        // being one character.
        return matchesSteps(t, n);
    }
    return matches(QString::fromUtf8(text));
}

} // namespace vlm
