#pragma once
// The grid of the Records tab: one page of records, the first column the
// record's place in the shown query, the headings the table's columns,
// every cell aligned left and centred vertically.

#include "datamerge/dialogs/databasemanager.h"

#include <QAbstractTableModel>

namespace vlm {

class RecordsPageModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The page of the view, drawn anew.
    void showPage(const QStringList &header, const QList<RecordRow> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList header_;
    QList<RecordRow> rows_;
};

} // namespace vlm
