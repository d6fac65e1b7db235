/*
 * A flat table model over one page that showPage replaces whole. The reset makes views reload both
 * the rows and the headings. Column 0 is the record's position and column n shows cell n - 1, so
 * the header list includes a heading for the position column. A valid parent has no rows or
 * columns.
 */
#include "datamerge/dialogs/recordspagemodel.h"

namespace vlm {

void RecordsPageModel::showPage(const QStringList &header, const QList<RecordRow> &rows)
{
    beginResetModel();
    header_ = header;
    rows_ = rows;
    endResetModel();
}

int RecordsPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordsPageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(header_.size());
}

QVariant RecordsPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const RecordRow &row = rows_.at(index.row());
    // A row with fewer cells than headings shows empty text in the missing columns, because
    // value() gives a default for an index out of range.
    return index.column() == 0 ? QString::number(row.position) : row.cells.value(index.column() - 1);
}

QVariant RecordsPageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return header_.value(section);
}

} // namespace vlm
