#pragma once
// Names for new drawing objects: the object's identifier, a blank and one
// more than the highest number that the names beginning so (any case)
// carry ("rectangle 6" beside "Rectangle 5"). The namer counts an
// identifier's highest number once over the names it knows and keeps it up
// to date with every name it learns or gives afterwards, so that naming
// every object of a file costs one pass per identifier.

#include <QHash>
#include <QString>
#include <QStringList>

namespace vlm {

class ObjectNamer {
public:
    // A name in use.
    void addName(const QString &name);
    // The next name for the identifier; it is in use from then on.
    QString nextName(const QString &identifier);

private:
    // The whole number after the prefix that starts the lower-case name; 0
    // for a name that does not start so.
    static double numberAfter(const QString &name, const QString &lowerName, const QString &lowerPrefix);

    QStringList names_;
    QHash<QString, double> highest_; // by lower-case prefix
};

} // namespace vlm
