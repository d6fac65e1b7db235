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

} // namespace

LikePattern::LikePattern(const QString &pattern)
{
    qsizetype from = 0, to = pattern.size();
    while (from < to && pattern.at(from) == QLatin1Char('*'))
        ++from;
    while (to > from && pattern.at(to - 1) == QLatin1Char('*'))
        --to;
    literal_ = pattern.mid(from, to - from);
    plain_ = std::none_of(literal_.cbegin(), literal_.cend(), [](QChar c) {
        return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#')
               || c == QLatin1Char('[');
    });
    anyStart_ = from > 0;
    anyEnd_ = to < pattern.size();
    if (plain_)
        return;
    const QList<uint> p = pattern.toUcs4();
    // The first ] after a position: the positions asked for only grow, so
    // the pattern is searched once however many [ stand unclosed.
    qsizetype nextClose = 0;
    const auto closeAfter = [&p, &nextClose](qsizetype from) {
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
            step.negated = list.front() == U'!' && list.size() > 1;
            if (step.negated)
                list.removeFirst();
            for (qsizetype k = 0; k < list.size(); ++k) {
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
            return after != step.ranges.cbegin() && variant <= std::prev(after)->last;
        };
        return std::any_of(std::begin(cases), std::end(cases), inside) != step.negated;
    }
    case Step::Kind::Star: break;
    }
    return false;
}

bool LikePattern::matches(QStringView text) const
{
    if (!plain_)
        return matchesSteps(text);
    if (anyStart_ && anyEnd_)
        return text.contains(literal_, Qt::CaseInsensitive);
    if (anyEnd_)
        return text.startsWith(literal_, Qt::CaseInsensitive);
    if (anyStart_)
        return text.endsWith(literal_, Qt::CaseInsensitive);
    return text.compare(literal_, Qt::CaseInsensitive) == 0;
}

bool LikePattern::matchesSteps(QStringView text) const
{
    const QList<uint> t = text.toUcs4();
    const qsizetype stepCount = steps_.size();
    qsizetype p = 0, i = 0;
    // The step after the last star and the text position it was tried at.
    qsizetype afterStar = -1, starText = 0;
    while (i < t.size()) {
        if (p < stepCount && steps_[p].kind == Step::Kind::Star) {
            afterStar = ++p;
            starText = i;
        } else if (p < stepCount && fits(steps_[p], t[i])) {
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
    while (p < stepCount && steps_[p].kind == Step::Kind::Star)
        ++p;
    return p == stepCount;
}

} // namespace vlm
