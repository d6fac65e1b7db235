#pragma once
// A line of the label-stock catalogue for the catalogue and picker tests.

#include <QByteArray>

namespace labeltest {

// A line of twenty columns: category, description, product, then the
// numeric columns as given (orientation, sheet kind, page width and
// height, columns, rows, left and top margin, label width and height,
// horizontal and vertical pitch, shape), the rest reserved.
inline QByteArray
stock(const QByteArray &category, const QByteArray &product,
      const QByteArray &numbers = "1\tSheet\t8.5\t11\t2\t3\t0.25\t0.5\t4\t3\t4.125\t3.25\t0")
{
    return category + "\tabout " + product + "\t" + product + "\t" + numbers + "\t0\t0\t0\t0";
}

} // namespace labeltest
