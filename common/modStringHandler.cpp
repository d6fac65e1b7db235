/*
 * Text helpers for stored records and user strings: reading a field between delimiters or after a
 * tag, wildcard replacement, counting and code-page conversion. Both getTextBetween overloads
 * share betweenLength, which finds the two delimiters through the matching find overload and hands
 * back where the field begins. The byte find ignores case through indexOfIgnoringCase.
 * replaceWildcard keeps its text as a list of runs so that replacements already inserted stay out
 * of later searches.
 */
#include "common/modStringHandler.h"

#include "platform/error.h"
#include "platform/cp1252.h"

#include <cstring>
#include <vector>

namespace modStringHandler {
namespace {

// Only A to Z are folded; every other byte, non-ASCII ones included, is compared as it stands.
inline char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// A start past the end gives -1 before any search; binary mode uses the view's own search, any
// other mode the ASCII case-blind search.
qsizetype find(QByteArrayView hay, QByteArrayView needle, qsizetype from, int mode)
{
    if (from > hay.size())
        return -1;
    if (mode == BinaryCompare)
        return hay.indexOf(needle, from);
    return indexOfIgnoringCase(hay, needle, from);
}

qsizetype find(QStringView hay, QStringView needle, qsizetype from, int mode)
{
    if (from > hay.size())
        return -1;
    // An empty needle is found right at the start offset.
    if (needle.isEmpty())
        return from;
    return hay.indexOf(needle, from, mode == BinaryCompare ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

template <typename View>
qsizetype betweenLength(View text, View opening, View closing, qsizetype startOffset, int mode,
                        qsizetype &begin)
{
    // Modes other than 0 and 1 give -2, which both callers turn into an empty result, as they do
    // for a missing delimiter.
    if (mode != BinaryCompare && mode != TextCompare)
        return -2;
    // A negative offset counts as 0.
    if (startOffset < 0)
        startOffset = 0;
    // Both delimiters are searched from the start offset, not the closing one after the opening
    // one: in "a]b[c]" with "[" and "]" the opening is at 3 and the closing at 1, so begin is 4,
    // the length is -3 and the call throws.
    const qsizetype open = find(text, opening, startOffset, mode);
    const qsizetype close = find(text, closing, startOffset, mode);
    if (open < 0 || close < 0)
        return -2;
    // Example: "x[ab]" with "[" and "]" gives open 1, begin 2, close 4, length 2, the field "ab".
    // One delimiter for both, as "|ab|" with "|", is found at 0 twice, giving length -1 and the
    // throw.
    begin = open + opening.size();
    const qsizetype length = close - begin;
    if (length < 0)
        throw vlm::Error(vlm::ErrorNumber::InvalidArgument);
    return length;
}

} // namespace

qsizetype indexOfIgnoringCase(QByteArrayView hay, QByteArrayView needle, qsizetype from)
{
    // A negative start counts as 0; an empty needle is found at the start only while the start is
    // not past the end.
    if (from < 0)
        from = 0;
    const qsizetype n = needle.size();
    if (n == 0)
        return from <= hay.size() ? from : -1;
    // The first character is checked in both cases before the rest is compared, so most positions
    // are passed over on one test.
    const char first = lowerAscii(needle[0]);
    const char firstUpper = (first >= 'a' && first <= 'z') ? char(first - 32) : first;
    const char *data = hay.data();
    // The last position where the whole needle still fits; for a needle longer than the text it is
    // negative, the loop never runs and the result is -1.
    const qsizetype last = hay.size() - n;
    for (qsizetype i = from; i <= last; ++i) {
        const char c = data[i];
        if (c != first && c != firstUpper)
            continue;
        qsizetype k = 1;
        while (k < n && lowerAscii(data[i + k]) == lowerAscii(needle[k]))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

QByteArray getTextBetween(QByteArrayView text, QByteArrayView opening, QByteArrayView closing,
                          qsizetype startOffset, int compareMode)
{
    qsizetype begin = 0;
    const qsizetype length = betweenLength(text, opening, closing, startOffset, compareMode, begin);
    // Both -2 (no field) and 0 give an empty result.
    if (length <= 0)
        return {};
    return text.sliced(begin, length).toByteArray();
}

QString getTextBetween(QStringView text, QStringView opening, QStringView closing, qsizetype startOffset,
                       int compareMode)
{
    qsizetype begin = 0;
    const qsizetype length = betweenLength(text, opening, closing, startOffset, compareMode, begin);
    if (length <= 0)
        return {};
    return text.mid(begin, length).toString();
}

QByteArray getTextAfterTag(QByteArrayView text, QByteArrayView tag)
{
    // The tag is matched case-sensitively; an empty tag throws even though it would be found at 0.
    const qsizetype at = text.indexOf(tag);
    if (at < 0 || tag.isEmpty())
        throw vlm::Error(vlm::ErrorNumber::InvalidArgument);
    // The "<" search starts one past the tag's start so that a tag opening with "<" is not its own
    // end; a "<" still inside the tag throws. Example: "<n>Bob<" with tag "<n>" gives at 0, begin
    // 3, "<" at 6, and "Bob".
    const qsizetype lt = text.indexOf('<', at + 1);
    const qsizetype begin = at + tag.size();
    if (lt < 0 || lt < begin)
        throw vlm::Error(vlm::ErrorNumber::InvalidArgument);
    return text.sliced(begin, lt - begin).toByteArray();
}

QString replaceWildcard(const QString &text, const QString &pattern, const QString &replacement)
{
    // Without "*" the whole pattern is the prefix and matches literally; with one, the prefix and
    // suffix are the parts before and after it.
    const qsizetype star = pattern.indexOf(QLatin1Char('*'));
    const QString prefix = star < 0 ? pattern : pattern.left(star);
    const QString suffix = star < 0 ? QString() : pattern.mid(star + 1);

    // The text as runs: the parts of the original still to be searched, and
    // the replacements already inserted, which are never searched again.
    struct Run {
        QString text;
        bool inserted;
    };
    std::vector<Run> runs{{text, false}};

    auto firstMatch = [&](size_t &runIndex, qsizetype &begin, qsizetype &end) {
        for (size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].inserted)
                continue;
            const QString &s = runs[r].text;
            // An empty prefix matches at 0 of any run; empty runs are skipped so that a lone "*"
            // cannot keep matching nothing.
            const qsizetype p = prefix.isEmpty() ? 0 : s.indexOf(prefix, 0, Qt::CaseInsensitive);
            if (p < 0 || (prefix.isEmpty() && s.isEmpty()))
                continue;
            runIndex = r;
            begin = p;
            // Without a star the match is the prefix; a star at the end takes the rest of the run;
            // otherwise the match ends at the first suffix after the prefix, -1 when none follows.
            if (star < 0) {
                end = p + prefix.size();
            } else if (suffix.isEmpty()) {
                end = s.size();
            } else {
                const qsizetype q = s.indexOf(suffix, p + prefix.size(), Qt::CaseInsensitive);
                end = q < 0 ? -1 : q + suffix.size();
            }
            return true;
        }
        return false;
    };

    // Example: "a[x]b[y]" with "[*]" and "Z": the first match is "[x]", leaving runs "a", "Z",
    // "b[y]"; the next search skips "Z" and matches "[y]", giving "aZbZ".
    for (;;) {
        size_t r = 0;
        qsizetype begin = 0, end = 0;
        if (!firstMatch(r, begin, end))
            break;
        if (end < 0) {
            // A prefix with no suffix after it: drop every copy of the prefix.
            for (Run &run : runs)
                if (!run.inserted)
                    run.text.remove(prefix, Qt::CaseSensitive);
            break;
        }
        const QString match = runs[r].text.mid(begin, end - begin);
        // An empty match, as from an empty pattern without "*", ends the pass, since replacing it
        // would never shorten the searched text.
        if (match.isEmpty())
            break;
        // Replace every copy of the matched text in the runs still searched.
        std::vector<Run> next;
        for (Run &run : runs) {
            if (run.inserted) {
                next.push_back(std::move(run));
                continue;
            }
            qsizetype from = 0;
            for (;;) {
                const qsizetype at = run.text.indexOf(match, from, Qt::CaseInsensitive);
                if (at < 0)
                    break;
                if (at > from)
                    next.push_back({run.text.mid(from, at - from), false});
                // The inserted run is marked so that no later match looks inside a replacement,
                // even one that holds the pattern again.
                next.push_back({replacement, true});
                from = at + match.size();
            }
            if (from < run.text.size())
                next.push_back({run.text.mid(from), false});
        }
        runs = std::move(next);
    }

    QString out;
    for (const Run &run : runs)
        out += run.text;
    return out;
}

int16_t countOccurrences(const QString &text, const QString &search)
{
    if (search.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        ++count;
        // Moving past the whole match counts non-overlapping copies: "aa" in "aaaa" counts 2, not
        // 3.
        from = at + search.size();
    }
    // Counts above the 16-bit range are held at 32767.
    return static_cast<int16_t>(count > 32767 ? 32767 : count);
}

QByteArray stringToByteArray(const QString &text)
{
    // An empty text becomes a single zero byte, not an empty array.
    if (text.isEmpty())
        return QByteArray(1, '\0');
    return vlm::toCp1252(text);
}

QString byteArrayToString(const QByteArray &bytes)
{
    return vlm::fromCp1252(bytes);
}

} // namespace modStringHandler
