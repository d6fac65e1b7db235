/*
 * Hands out names made of an identifier, a blank and one more than the highest number found after
 * that prefix in the names it knows, compared without case. nextName scans names_ once for a
 * prefix it has not seen and caches the result in highest_ under the lower-case prefix. addName
 * records every name, whether added or handed out, and raises any cached highest that the new name
 * passes, so later calls skip the scan.
 */
#include "document/layers/objectnamer.h"

#include "common/numbertext.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace vlm {

namespace {

// Kept within the whole numbers that a double holds exactly, so that the
// next number is always one more.
constexpr double Largest = 9007199254740991.0;

} // namespace

double ObjectNamer::numberAfter(const QString &name, const QString &lowerName, const QString &lowerPrefix)
{
    if (!lowerName.startsWith(lowerPrefix))
        return 0;
    // The number is read from the original name, past as many characters as the prefix has, then
    // rounded to a whole number.
    const double number = std::nearbyint(leadingNumber(QStringView(name).mid(lowerPrefix.size())));
    // Capped one below Largest so that adding one still gives an exact whole number; negative
    // numbers count as 0.
    return std::clamp(number, 0.0, Largest - 1);
}

void ObjectNamer::addName(const QString &name)
{
    names_.append(name);
    // With no prefix cached there is nothing to update: the first nextName for a prefix scans
    // names_, which now holds this name.
    if (highest_.isEmpty())
        return;
    const QString lowerName = name.toLower();
    for (auto it = highest_.begin(); it != highest_.end(); ++it)
        it.value() = std::max(it.value(), numberAfter(name, lowerName, it.key()));
}

QString ObjectNamer::nextName(const QString &identifier)
{
    const QString prefix = identifier + QLatin1Char(' ');
    const QString lowerPrefix = prefix.toLower();
    auto it = highest_.find(lowerPrefix);
    if (it == highest_.end()) {
        double highest = 0;
        for (const QString &name : std::as_const(names_))
            highest = std::max(highest, numberAfter(name, name.toLower(), lowerPrefix));
        it = highest_.insert(lowerPrefix, highest);
    }
    // Example: known "Rectangle 5" and identifier "rectangle" give prefix "rectangle ", highest 5,
    // and the name "rectangle 6".
    const QString name = prefix + QString::number(static_cast<qint64>(it.value()) + 1);
    addName(name);
    return name;
}

} // namespace vlm
