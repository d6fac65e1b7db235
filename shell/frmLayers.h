#pragma once
// The layers window ("Show &Layers Dialog"): a floating tool window of the
// main window that lists the active document's layers and the objects of
// its current layer. From it the user makes a layer current, shows and
// hides layers, renames them (a double click on the name), sets the
// current layer's opacity, selects objects and runs the layer and object
// commands of its two toolbars. It holds no document state: every command
// refresh of the main window fills it again from the active document
// window (enableDisableControls). One instance exists while it is open.
//
// Keys: Escape closes it; the opacity box and slider keep their keys;
// Delete in a grid deletes the row's layer or the selected objects; any
// other key without Shift, Ctrl or Alt goes on to the main window.

#include <QAbstractTableModel>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolBar;
class frmMain;
class frmVLDoc;

namespace vlm {

// One row of a grid: the cells' texts and pictures, whether the row shows
// in blue, bold.
struct GridRow {
    QStringList texts;
    QList<QImage> pictures;
    bool highlighted = false;
    bool bold = false;
};

// A grid's rows, updated in place so that a row stays the same row across
// a refresh (a double click whose first press refreshed the grid still
// lands on its row).
class GridModel final : public QAbstractTableModel {
public:
    GridModel(QStringList headers, QObject *parent);
    void setRows(std::vector<GridRow> rows);
    const std::vector<GridRow> &rows() const { return rows_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headers_;
    std::vector<GridRow> rows_;
};

} // namespace vlm

class frmLayers : public QWidget {
    Q_OBJECT
public:
    // The open window; nullptr when it is closed.
    static frmLayers *instance();
    // "Show &Layers Dialog": nothing without a document window; closes the
    // open window; otherwise opens it at the main window's lower right.
    static void showLayers(frmMain &owner);
    static void closeLayers();

    // Fills everything again for the document window; nothing for none.
    void enableDisableControls(frmVLDoc *destForm);

    // The toolbars' buttons by key.
    QAction *layerButton(const QString &key) const;
    QAction *objectButton(const QString &key) const;

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmLayers(frmMain &owner);
    void buildLayersPage(QWidget *page);
    void buildObjectsPage(QWidget *page);
    frmVLDoc *document() const;

    void populateLayers(frmVLDoc &window);
    void populateObjects(frmVLDoc &window);
    void setLayerProperties(frmVLDoc &window);
    void setObjectProperties(frmVLDoc &window);

    void grdLayerList_MouseDown(Qt::MouseButton button, const QModelIndex &index, QPoint globalPosition);
    void grdObjects_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                              const QModelIndex &index, QPoint globalPosition);
    void headerPressed();
    void tlbLayersList_ButtonClick(const QString &key);
    void tlbObjects_ButtonClick(const QString &key);
    // The opacity typed in the box (also when it loses the focus).
    void applyOpacityText();
    void applyOpacity(int32_t value);
    bool sliderKey(QKeyEvent &event);

    frmMain &owner_;
    QTabWidget *sstLayers_ = nullptr;
    QSlider *sldOpacity_ = nullptr;
    QLineEdit *txtOpacityVal_ = nullptr;
    QTableView *grdLayerList_ = nullptr;
    QTableView *grdObjects_ = nullptr;
    QTableWidget *grdLayerUtility_ = nullptr;
    QTableWidget *grdObjectsUtility_ = nullptr;
    QToolBar *tlbLayersList_ = nullptr;
    QToolBar *tlbObjects_ = nullptr;
    QLabel *lblLayerName_ = nullptr;
    QLabel *lblLayerNameTitle_ = nullptr;
    QLabel *lblObjectMessage_ = nullptr;
    vlm::GridModel *layerRows_ = nullptr;
    vlm::GridModel *objectRows_ = nullptr;
};
