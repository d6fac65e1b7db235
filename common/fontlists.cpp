#include "common/fontlists.h"

#include <QComboBox>
#include <QFont>
#include <QFontInfo>

namespace vlm {
namespace {

// An entry's family without its foundry.
QString familyOf(const QString &entry)
{
    const qsizetype foundry = entry.lastIndexOf(QLatin1String(" ["));
    return foundry > 0 && entry.endsWith(u']') ? entry.left(foundry) : entry;
}

int entryOfFamily(const QComboBox &list, const QString &family)
{
    for (int i = 0; i < list.count(); ++i)
        if (familyOf(list.itemText(i)).compare(family, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

int fontEntry(const QComboBox &list, const QString &name)
{
    if (name.isEmpty())
        return -1;
    const int own = list.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (own >= 0)
        return own;
    // The name is listed under a foundry, or not installed at all: the family
    // the text is drawn in.
    if (const int listed = entryOfFamily(list, name); listed >= 0)
        return listed;
    return entryOfFamily(list, QFontInfo(QFont(name)).family());
}

int selectFontEntry(QComboBox &list, const QString &name)
{
    const int entry = fontEntry(list, name);
    if (entry >= 0)
        list.setCurrentIndex(entry);
    return entry;
}

void addFontSizes(QComboBox &list)
{
    for (int size = LeastFontSize; size <= MostFontSize; ++size)
        list.addItem(QString::number(size));
}

} // namespace vlm
