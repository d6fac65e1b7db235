/*
 * Builds and runs the Layers tool window. Its tab pages list the active document's layers, with an
 * opacity slider and box, and the current layer's objects; a third page holds an explanatory
 * example. GridModel is the read-only table model behind both lists, and each fill replaces all of
 * its rows. enableDisableControls is the refresh entry: it sets the toolbar buttons, then fills
 * the layer list, the layer properties, the object list and the active object's properties, in
 * that order. Clicks, keys and toolbar buttons act on whichever document window is active at the
 * time, mostly by triggering the main window's named actions. showLayers opens a new window only
 * when none is open.
 */
#include "shell/frmLayers.h"

#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/numbertext.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "editor/canvastools.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "editor/modLayerManagement.h"
#include "editor/modLayerMode.h"
#include "editor/modToolboxImageControl.h"
#include "editor/namedcursors.h"
#include "editor/objectcreators.h"
#include "editor/updatelock.h"
#include "platform/help.h"
#include "platform/picturebox.h"
#include "shell/actionregistry.h"
#include "shell/commandstates.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vlm {

GridModel::GridModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent)
    , headers_(std::move(headers))
{
}

void GridModel::setRows(std::vector<GridRow> rows)
{
    // Changes in the row count are announced before the rows are replaced. Going from 5 rows to 3
    // removes rows 3 to 4, and going from 2 to 6 inserts rows 2 to 5, so views never hold a count
    // the model lacks.
    const int before = int(rows_.size()), after = int(rows.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows_.resize(size_t(after));
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        rows_.resize(size_t(after));
        endInsertRows();
    }
    // The new rows replace all content, so every cell is reported changed even when the count
    // stayed the same; an empty list reports nothing.
    rows_ = std::move(rows);
    if (after > 0)
        emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(rows_.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const GridRow &row = rows_[size_t(index.row())];
    switch (role) {
    // value() gives an empty text or picture for a column that a row does not fill.
    case Qt::DisplayRole: return row.texts.value(index.column());
    case Qt::DecorationRole: {
        const QImage picture = row.pictures.value(index.column());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case Qt::ForegroundRole: {
        // Plain rows are black, unless black is the transparent key colour, in which case the
        // key's substitute colour takes its place; highlighted rows are blue.
        const Color black = modColor::transparentKeyColor() == Black ? modColor::keySubstituteColor() : Black;
        return QColor(row.highlighted ? QColor(0, 0, 255) : toQColor(black));
    }
    case Qt::FontRole: {
        QFont font;
        font.setBold(row.bold);
        return font;
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vlm

namespace {

QPointer<frmLayers> &openWindow()
{
    // This holds the one open window; QPointer turns null once the window is deleted after
    // closing.
    static QPointer<frmLayers> window;
    return window;
}

int twips(int value)
{
    return value / 15;
}

// Each button: its key, its tooltip and the name a screen reader hears,
// which says what the two pairs of order buttons move.
const char *const LayerButtons[][3] = {
    {"SEND TO BACK", "Send To Back", "Send Layer To Back"},
    {"BRING TO FRONT", "Bring To Front", "Bring Layer To Front"},
    {"RAISE LAYER", "Raise Layer", "Raise Layer"},
    {"LOWER LAYER", "Lower Layer", "Lower Layer"},
    {"DELETE", "Delete Layer", "Delete Layer"},
    {"ADD", "Add Layer", "Add Layer"},
    {"ADD PAINT", "Add Paint Layer", "Add Paint Layer"},
};
// The columns are as in LayerButtons: the key, which also names the action and picks its picture,
// then the tooltip, then the accessible name.
const char *const ObjectButtons[][3] = {
    {"EDIT", "Edit Properties", "Edit Properties"},
    {"SEND TO BACK", "Send To Back", "Send Object To Back"},
    {"BRING TO FRONT", "Bring To Front", "Bring Object To Front"},
    {"DELETE", "Delete", "Delete Object"},
};

// The unit word of a display unit.
QString unitWord(int32_t scaleMode)
{
    switch (scaleMode) {
    case modConversion::Inches: return QStringLiteral("inch");
    case modConversion::Centimetres: return QStringLiteral("cm");
    case modConversion::Millimetres: return QStringLiteral("mm");
    // Any other display unit is shown as pixels.
    default: return QStringLiteral("pixel");
    }
}

// The eye of a visible layer and the brush of a paint layer.
QImage visibilityPicture()
{
    QImage picture(16, 12, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(QRect(1, 2, 13, 8));
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(5, 3, 5, 5));
    return picture;
}

QImage brushPicture()
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(QColor(128, 64, 0), 2));
    p.drawLine(13, 2, 6, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(2, 9, 6, 6));
    return picture;
}

// The explanatory picture of the Example page: three layers stacked, the
// top one drawn through.
QImage examplePicture()
{
    QImage picture(220, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QString names[] = {QStringLiteral("Layer 3"), QStringLiteral("Layer 2"), QStringLiteral("Layer 1")};
    const QColor colours[] = {QColor(255, 220, 220), QColor(220, 255, 220), QColor(220, 220, 255)};
    // The sheets are drawn from index 2 down, so each later sheet covers the earlier ones: Layer 1
    // at (80,70) lies underneath and Layer 3 at (20,10) lies on top.
    for (int i = 2; i >= 0; --i) {
        const QRect sheet(20 + i * 30, 10 + i * 30, 120, 70);
        p.setPen(Qt::black);
        p.setBrush(colours[i]);
        p.drawRect(sheet);
        p.drawText(sheet.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, names[i]);
    }
    return picture;
}

// The picture of a toolbar button by its key: arrows to the top and the
// bottom and one place up and down, a cross for deleting, a plus for
// adding (with a brush for a paint layer), a pencil for editing and a
// framed picture for the layer preview.
QIcon buttonPicture(const QString &key)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Each arrow is a shaft from 4 to 16 with a head at 3 pointing up or at 17 pointing down;
    // moves to the end add a bar at 1 or 19.
    const auto arrow = [&p](bool up, bool toEnd) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(10, 4, 10, 16);
        const int tip = up ? 3 : 17, back = up ? 8 : 12;
        p.drawLine(10, tip, 5, back);
        p.drawLine(10, tip, 15, back);
        if (toEnd)
            p.drawLine(3, up ? 1 : 19, 17, up ? 1 : 19);
    };
    if (key == QLatin1String("SEND TO BACK"))
        arrow(false, true);
    else if (key == QLatin1String("BRING TO FRONT"))
        arrow(true, true);
    else if (key == QLatin1String("RAISE LAYER"))
        arrow(true, false);
    else if (key == QLatin1String("LOWER LAYER"))
        arrow(false, false);
    else if (key == QLatin1String("DELETE")) {
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(4, 4, 16, 16);
        p.drawLine(16, 4, 4, 16);
    } else if (key.startsWith(QLatin1String("ADD"))) {
        // This branch matches both ADD and ADD PAINT; the paint button gets the brush instead of
        // the blue sheet.
        p.setPen(QPen(QColor(0, 140, 0), 3));
        p.drawLine(7, 2, 7, 12);
        p.drawLine(2, 7, 12, 7);
        if (key == QLatin1String("ADD PAINT"))
            p.drawImage(QPoint(4, 4), brushPicture());
        else
            p.fillRect(QRect(9, 13, 10, 6), QColor(90, 90, 200));
    } else if (key == QLatin1String("EDIT")) {
        p.setPen(QPen(QColor(120, 80, 0), 3));
        p.drawLine(4, 16, 15, 5);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(2, 18, 4, 16);
    } else {
        // Any other key, such as LAYER PICTURE, gets the framed picture.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRect(2, 4, 15, 12));
        p.fillRect(QRect(5, 9, 6, 5), QColor(240, 180, 0));
    }
    return QIcon(picture);
}

void setCell(QTableWidget &grid, int row, int column, const QString &text, bool boldUnderlined = false)
{
    auto *item = new QTableWidgetItem(text);
    // The cell is only enabled, so it can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    if (boldUnderlined) {
        QFont font = item->font();
        font.setBold(true);
        font.setUnderline(true);
        item->setFont(font);
    }
    grid.setItem(row, column, item);
}

QTableView *listGrid(QWidget *parent, const char *name, vlm::GridModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(QLatin1String(name));
    grid->setModel(model);
    // Rows are selected whole, one at a time, and never edited; the objects grid turns selection
    // off afterwards.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->viewport()->setCursor(vlm::namedCursor(QStringLiteral("VL_Point")));
    return grid;
}

// A list grid's first column takes its share (a seventh, a quarter) of the
// grid's width, and never less than its header and its cells need.
void fitFirstColumn(QTableView &grid, int share)
{
    // Example: a grid 350 pixels wide with share 7 gives 50, but a header that needs 70 makes the
    // column 70.
    const int needed = std::max(grid.horizontalHeader()->sectionSizeHint(0),
                                static_cast<const QAbstractItemView &>(grid).sizeHintForColumn(0));
    grid.setColumnWidth(0, std::max(grid.width() / share, needed));
}

QTableWidget *propertyGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(QLatin1String(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The label column fits its contents and the value column takes the rest. With no sideways
    // scrolling, no selection and no focus, the grid only displays.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

QToolBar *toolbar(QWidget *parent, const char *name, const char *const (&buttons)[][3], size_t count,
                  const std::function<void(const QString &)> &clicked)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(20, 20));
    for (size_t i = 0; i < count; ++i) {
        const QString key = QString::fromLatin1(buttons[i][0]);
        QAction *button = bar->addAction(buttonPicture(key), QString::fromLatin1(buttons[i][1]));
        // The key becomes the action's object name, which layerButton and objectButton use to find
        // the action, and it is what the click passes on.
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(buttons[i][1]));
        QWidget *widget = bar->widgetForAction(button);
        widget->setAccessibleName(QString::fromLatin1(buttons[i][2]));
        // The buttons can be reached with Tab but do not take the focus when clicked.
        widget->setFocusPolicy(Qt::TabFocus);
        QObject::connect(button, &QAction::triggered, bar, [clicked, key] { clicked(key); });
    }
    return bar;
}

} // namespace

frmLayers *frmLayers::instance()
{
    return openWindow();
}

void frmLayers::showLayers(frmMain &owner)
{
    // A second call closes the open window, so the command toggles it.
    if (frmLayers *open = instance()) {
        open->close();
        return;
    }
    frmVLDoc *document = modDocumentManagement::activeDocumentWindow();
    if (!document)
        return;
    auto *window = new frmLayers(owner);
    openWindow() = window;
    // The window is filled before it is placed and shown.
    window->enableDisableControls(document);
    // The corner is the main window's bottom right, less the window's size (360 by 480 from the
    // constructor) and a further 6 by 53 pixels; a 1024 by 768 main window gives 658, 235.
    const QPoint corner = owner.mapToGlobal(
        QPoint(owner.width() - window->width() - twips(100), owner.height() - window->height() - twips(800)));
    window->move(corner);
    window->show();
    emit window->openChanged(true);
}

void frmLayers::closeLayers()
{
    if (frmLayers *open = instance())
        open->close();
}

frmLayers::frmLayers(frmMain &owner)
    : QWidget(&owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , owner_(owner)
{
    setObjectName(QStringLiteral("frmLayers"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window is at least 328 by 340 pixels and starts at 360 by 480.
    setMinimumSize(twips(4920), twips(5100));
    resize(twips(5400), twips(7200));
    auto *column = new QVBoxLayout(this);
    sstLayers_ = new QTabWidget(this);
    sstLayers_->setObjectName(QStringLiteral("sstLayers"));
    column->addWidget(sstLayers_);
    auto *layersPage = new QWidget;
    layersPage->setObjectName(QStringLiteral("fraLayers"));
    buildLayersPage(layersPage);
    sstLayers_->addTab(layersPage, QStringLiteral("Layers"));
    auto *objectsPage = new QWidget;
    objectsPage->setObjectName(QStringLiteral("fraObjects"));
    buildObjectsPage(objectsPage);
    sstLayers_->addTab(objectsPage, QStringLiteral("Objects"));
    auto *example = new QLabel;
    example->setObjectName(QStringLiteral("fraExample"));
    example->setAlignment(Qt::AlignCenter);
    example->setPixmap(QPixmap::fromImage(examplePicture()));
    example->setAccessibleName(QStringLiteral("Example"));
    sstLayers_->addTab(example, QStringLiteral("Example"));
}

void frmLayers::buildLayersPage(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    auto *opacity = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Opacity:"), page);
    opacity->addWidget(label);
    sldOpacity_ = new QSlider(Qt::Horizontal, page);
    sldOpacity_->setObjectName(QStringLiteral("sldOpacity"));
    sldOpacity_->setAccessibleName(QStringLiteral("Opacity"));
    sldOpacity_->setRange(0, 100);
    sldOpacity_->setValue(100);
    // The slider's keys and mouse releases go through eventFilter, which decides when the layer's
    // opacity changes.
    sldOpacity_->installEventFilter(this);
    opacity->addWidget(sldOpacity_, 1);
    txtOpacityVal_ = new QLineEdit(QStringLiteral("100"), page);
    txtOpacityVal_->setObjectName(QStringLiteral("txtOpacityVal"));
    txtOpacityVal_->setAccessibleName(QStringLiteral("Opacity value"));
    // Only digits, possibly none, are accepted, so no sign or fraction reaches applyOpacityText.
    txtOpacityVal_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    txtOpacityVal_->setMaximumWidth(txtOpacityVal_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    txtOpacityVal_->installEventFilter(this);
    label->setBuddy(txtOpacityVal_);
    opacity->addWidget(txtOpacityVal_);
    opacity->addWidget(new QLabel(QStringLiteral("%"), page));
    column->addLayout(opacity);
    // Return emits both signals; the second call finds the slider already at the value and changes
    // nothing.
    connect(txtOpacityVal_, &QLineEdit::returnPressed, this, [this] { applyOpacityText(); });
    connect(txtOpacityVal_, &QLineEdit::editingFinished, this, [this] { applyOpacityText(); });

    layerRows_ = new vlm::GridModel({QStringLiteral("Visiblity"), QStringLiteral("Layer Name")}, this);
    grdLayerList_ = listGrid(page, "grdLayerList", layerRows_);
    // The viewport's filter takes the mouse, and the grid's own filter takes the Delete key.
    grdLayerList_->viewport()->installEventFilter(this);
    grdLayerList_->installEventFilter(this);
    column->addWidget(grdLayerList_, 45);
    grdLayerUtility_ = propertyGrid(page, "grdLayerUtility");
    column->addWidget(grdLayerUtility_, 35);

    auto *row = new QHBoxLayout;
    tlbLayersList_ = toolbar(page, "tlbLayersList", LayerButtons, std::size(LayerButtons),
                             [this](const QString &key) { tlbLayersList_ButtonClick(key); });
    // The layer preview's own command: the entry's check shows here too.
    QAction *preview = owner_.actionRegistry().action(QStringLiteral("LayerPreview"));
    auto *previewButton = new QToolButton(tlbLayersList_);
    previewButton->setObjectName(QStringLiteral("LAYER PICTURE"));
    // The button shows the registry's LayerPreview action, so a click toggles the preview just as
    // the menu entry does.
    previewButton->setDefaultAction(preview);
    previewButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    previewButton->setIconSize(QSize(20, 20));
    previewButton->setAccessibleName(QStringLiteral("Layer Picture"));
    // tip runs now and after each change of the action, so the tooltip follows the check state and
    // the button keeps its own picture.
    const auto tip = [previewButton, preview] {
        previewButton->setToolTip(preview->isChecked() ? QStringLiteral("Hide Layer Picture")
                                                       : QStringLiteral("Show Layer picture"));
        previewButton->setIcon(buttonPicture(QStringLiteral("LAYER PICTURE")));
    };
    connect(preview, &QAction::changed, previewButton, tip);
    tip();
    tlbLayersList_->addWidget(previewButton);
    column->addWidget(tlbLayersList_);
    row->addStretch(1);
    auto *help = new QPushButton(QStringLiteral("&Help"), page);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAccessibleName(QStringLiteral("Help"));
    connect(help, &QPushButton::clicked, this, [] { vlm::showHelpContext(HelpContext::LayersWindow); });
    row->addWidget(help);
    column->addLayout(row);
}

void frmLayers::buildObjectsPage(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    auto *title = new QHBoxLayout;
    lblLayerNameTitle_ = new QLabel(QStringLiteral("Layer Name"), page);
    title->addWidget(lblLayerNameTitle_);
    lblLayerName_ = new QLabel(page);
    lblLayerName_->setObjectName(QStringLiteral("lblLayerName"));
    lblLayerName_->setForegroundRole(QPalette::Highlight);
    title->addWidget(lblLayerName_, 1);
    column->addLayout(title);
    // There are four columns: the thumbnail, the identifier, and two hidden ones for the object's
    // name and an empty text.
    objectRows_ = new vlm::GridModel(
        {QStringLiteral("Object"), QStringLiteral("Object Name"), QString(), QString()}, this);
    grdObjects_ = listGrid(page, "grdObjects", objectRows_);
    // With selection off, selected objects show as blue rows through the model instead.
    grdObjects_->setSelectionMode(QAbstractItemView::NoSelection);
    grdObjects_->setColumnHidden(2, true);
    grdObjects_->setColumnHidden(3, true);
    grdObjects_->horizontalHeader()->setStretchLastSection(false);
    grdObjects_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // This matches the 50 by 20 thumbnails that populateObjects makes.
    grdObjects_->setIconSize(QSize(50, 20));
    grdObjects_->viewport()->installEventFilter(this);
    grdObjects_->installEventFilter(this);
    // Pressing any header clears the document's selection.
    connect(grdObjects_->horizontalHeader(), &QHeaderView::sectionPressed, this, [this] { headerPressed(); });
    column->addWidget(grdObjects_, 45);
    grdObjectsUtility_ = propertyGrid(page, "grdObjectsUtility");
    column->addWidget(grdObjectsUtility_, 35);
    tlbObjects_ = toolbar(page, "tlbObjects", ObjectButtons, std::size(ObjectButtons),
                          [this](const QString &key) { tlbObjects_ButtonClick(key); });
    column->addWidget(tlbObjects_);
    lblObjectMessage_ = new QLabel(page);
    lblObjectMessage_->setObjectName(QStringLiteral("lblObjectMessage"));
    lblObjectMessage_->setAlignment(Qt::AlignCenter);
    lblObjectMessage_->setWordWrap(true);
    column->addWidget(lblObjectMessage_, 1);
}

frmVLDoc *frmLayers::document() const
{
    // This is always the active document window, which may differ from the one last filled in.
    return modDocumentManagement::activeDocumentWindow();
}

QAction *frmLayers::layerButton(const QString &key) const
{
    // The preview button has no action of its own in the toolbar, so its key maps to the
    // registry's action; an unknown key gives nullptr.
    if (key == QLatin1String("LAYER PICTURE"))
        return owner_.actionRegistry().action(QStringLiteral("LayerPreview"));
    for (QAction *button : tlbLayersList_->actions())
        if (button->objectName() == key)
            return button;
    return nullptr;
}

QAction *frmLayers::objectButton(const QString &key) const
{
    for (QAction *button : tlbObjects_->actions())
        if (button->objectName() == key)
            return button;
    return nullptr;
}

// ---- filling -------------------------------------------------------------------------

void frmLayers::enableDisableControls(frmVLDoc *destForm)
{
    // A null window changes nothing.
    if (!destForm)
        return;
    vlm::UpdateLock lock(this);
    vlm::reportingFailures(QStringLiteral("enableDisableControls"), [&] {
        setWindowTitle(QStringLiteral("Layers of ") + destForm->caption());
        const clsCollLayers &layers = destForm->getDocLayers();
        const int32_t count = layers.getNumberOfLayers(), current = layers.getCurrentLayerIndex();
        // Layer positions count from 1, and Delete needs at least two layers. The last position
        // cannot move back and position 1 cannot move forward: with 3 layers and the current one
        // at 1, Send To Back and Lower are on, while Bring To Front and Raise are off.
        layerButton(QStringLiteral("DELETE"))->setEnabled(count > 1);
        for (const char *key : {"SEND TO BACK", "LOWER LAYER"})
            layerButton(QLatin1String(key))->setEnabled(current < count);
        for (const char *key : {"BRING TO FRONT", "RAISE LAYER"})
            layerButton(QLatin1String(key))->setEnabled(current > 1);
        populateLayers(*destForm);
        setLayerProperties(*destForm);
        const modToolbarMenuEnableControl::CommandContext context = owner_.commandContext(destForm);
        // Edit needs exactly one selected object and Delete needs at least one; the order buttons
        // follow the main window's checks.
        objectButton(QStringLiteral("EDIT"))->setEnabled(context.selected == 1);
        objectButton(QStringLiteral("SEND TO BACK"))
            ->setEnabled(modToolbarMenuEnableControl::checkForSendToBack(context));
        objectButton(QStringLiteral("BRING TO FRONT"))
            ->setEnabled(modToolbarMenuEnableControl::checkForBringToFront(context));
        objectButton(QStringLiteral("DELETE"))->setEnabled(context.selected > 0);
        populateObjects(*destForm);
        setObjectProperties(*destForm);
    });
}

void frmLayers::populateLayers(frmVLDoc &window)
{
    vlm::reportingFailures(QStringLiteral("populateLayers"), [&] {
        const clsCollLayers &layers = window.getDocLayers();
        const clsCollLayers::Layer current = layers.getCurrentLayer();
        std::vector<vlm::GridRow> rows;
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i) {
            const clsCollLayers::Layer layer = layers.getLayerItem(i);
            vlm::GridRow row;
            // Column 0 holds the eye for a visible layer, and column 1 holds the name, with a
            // brush for a paint layer.
            row.texts = {QString(), layer->getLayerName()};
            row.pictures = {layer->isVisible() ? visibilityPicture() : QImage(),
                            layer->getDrawMode() == LayerDrawMode::Paint ? brushPicture() : QImage()};
            // Only the current layer's row is bold and blue.
            row.highlighted = row.bold = layer == current;
            rows.push_back(std::move(row));
        }
        // The first visible row is read before the rows are replaced and scrolled back to
        // afterwards, so refilling keeps the list's place.
        const int top = grdLayerList_->rowAt(0);
        layerRows_->setRows(std::move(rows));
        fitFirstColumn(*grdLayerList_, 7);
        for (int r = 0; r < layerRows_->rowCount(); ++r)
            grdLayerList_->setRowHeight(r, grdLayerList_->horizontalHeader()->height() * 2);
        // Row 0 needs no scrolling, and a row beyond the new count is not restored.
        if (top > 0 && top < layerRows_->rowCount())
            grdLayerList_->scrollTo(layerRows_->index(top, 0), QAbstractItemView::PositionAtTop);
        // The current layer's row and opacity.
        const int32_t position = layers.getCurrentLayerIndex();
        // The selected row is the one that DELETE later reads.
        if (position > 0)
            grdLayerList_->selectRow(position - 1);
        if (current) {
            // The slider is set from the layer with its signals blocked, and setText does not emit
            // editingFinished, so neither control applies the value back.
            const QSignalBlocker blocker(sldOpacity_);
            sldOpacity_->setValue(current->getOpacity());
            txtOpacityVal_->setText(QString::number(current->getOpacity()));
        }
    });
}

void frmLayers::populateObjects(frmVLDoc &window)
{
    vlm::reportingFailures(QStringLiteral("populateObjects"), [&] {
        const clsCollLayers::Layer layer = window.getDocLayers().getCurrentLayer();
        const int32_t count = layer ? layer->getObjects()->getNumberOfObjects() : 0;
        const bool paint = layer && layer->getDrawMode() == LayerDrawMode::Paint;
        // Objects are listed only for a non-paint layer that holds some; otherwise the list, its
        // properties, its toolbar and its title hide and the message shows.
        const bool listed = layer && !paint && count > 0;
        for (QWidget *control :
             {static_cast<QWidget *>(grdObjects_), static_cast<QWidget *>(grdObjectsUtility_),
              static_cast<QWidget *>(tlbObjects_), static_cast<QWidget *>(lblLayerName_),
              static_cast<QWidget *>(lblLayerNameTitle_)})
            control->setVisible(listed);
        lblObjectMessage_->setVisible(!listed);
        if (paint)
            lblObjectMessage_->setText(
                QStringLiteral("Editable objects are not available for a paint layer."));
        else if (layer && count == 0)
            lblObjectMessage_->setText(QStringLiteral("No objects present in layer \"")
                                       + layer->getLayerName() + QStringLiteral("\"."));
        std::vector<vlm::GridRow> rows;
        if (listed) {
            const clsCollObj &objects = *layer->getObjects();
            for (int32_t i = 1; i <= count; ++i) {
                const clsCollObj::Object object = objects.getObjectItem(i);
                vlm::PictureBox thumbnail;
                thumbnail.resize(50, 20);
                object->getThumbnailPicture(thumbnail, 50, 20);
                vlm::GridRow row;
                // Column 1 shows the identifier, and the name goes to hidden column 2.
                row.texts = {QString(), object->getObjectIdentifier(), object->getObjectName(), QString()};
                row.pictures = {thumbnail.image()};
                // Selected objects are blue, and every row is bold.
                row.highlighted = object->isSelected();
                row.bold = true;
                rows.push_back(std::move(row));
            }
            lblLayerName_->setText(QLatin1Char(' ') + layer->getLayerName() + QLatin1Char(' '));
        }
        // The rows are replaced even when none are listed, so an unlisted layer leaves the grid
        // empty.
        objectRows_->setRows(std::move(rows));
        fitFirstColumn(*grdObjects_, 4);
        for (int r = 0; r < objectRows_->rowCount(); ++r)
            grdObjects_->setRowHeight(r, grdObjects_->horizontalHeader()->height() * 3 / 2);
    });
}

void frmLayers::setLayerProperties(frmVLDoc &window)
{
    vlm::reportingFailures(QStringLiteral("setLayerProperties"), [&] {
        const clsPageSettings &settings = window.getPageSettings();
        const int32_t unit = settings.getDisplayScaleMode();
        // length formats dots in the display unit at the document's resolution and appends the
        // unit word.
        const auto length = [&](double dots) {
            return vlm::formatLength(unit, dots, settings.getDocumentDPI()) + QLatin1Char(' ')
                   + unitWord(unit);
        };
        // Row 0 is the bold, underlined title, followed by the document's caption, height and
        // width.
        grdLayerUtility_->setRowCount(4);
        setCell(*grdLayerUtility_, 0, 0, QStringLiteral("Utility"), true);
        setCell(*grdLayerUtility_, 1, 0, QStringLiteral("Name:"));
        setCell(*grdLayerUtility_, 1, 1, window.caption());
        setCell(*grdLayerUtility_, 2, 0, QStringLiteral("Height:"));
        setCell(*grdLayerUtility_, 2, 1, length(window.getDocHeight()));
        setCell(*grdLayerUtility_, 3, 0, QStringLiteral("Width:"));
        setCell(*grdLayerUtility_, 3, 1, length(window.getDocWidth()));
    });
}

void frmLayers::setObjectProperties(frmVLDoc &window)
{
    vlm::reportingFailures(QStringLiteral("setObjectProperties"), [&] {
        const clsCollLayers::Layer layer = window.getDocLayers().getCurrentLayer();
        // The layer's active object counts only while the document has a selection; otherwise
        // there is none.
        const clsCollObj::Object active = layer && window.getSelectedObjects()->getNumberOfObjects() > 0
                                              ? layer->getObjects()->getActiveObject()
                                              : nullptr;
        // An object whose data has ends is shown as a line by its two ends in pixels; any other
        // object is shown by its bounding box in the display unit.
        const std::optional<QLine> line =
            active && active->getObjectData() ? active->getObjectData()->getEnds() : std::nullopt;
        const QStringList labels = line ? QStringList{"X1:", "Y1:", "X2:", "Y2:"}
                                        : QStringList{"Left:", "Top:", "Width:", "Height:"};
        // With no active object, the four labels show with empty values.
        QStringList values(4);
        if (line) {
            const int32_t ends[] = {line->x1(), line->y1(), line->x2(), line->y2()};
            for (int i = 0; i < 4; ++i)
                values[i] = QString::number(ends[i]) + QStringLiteral(" pixel");
        } else if (const std::optional<clsBoundingBox> box =
                       active ? active->getBoundingBox() : std::nullopt) {
            const clsPageSettings &settings = window.getPageSettings();
            const int32_t unit = settings.getDisplayScaleMode();
            const double dots[] = {double(box->getXMin()), double(box->getYMin()), double(box->getWidth()),
                                   double(box->getHeight())};
            for (int i = 0; i < 4; ++i)
                values[i] = vlm::formatLength(unit, dots[i], settings.getDocumentDPI()) + QLatin1Char(' ')
                            + unitWord(unit);
        }
        grdObjectsUtility_->setRowCount(5);
        setCell(*grdObjectsUtility_, 0, 0, QStringLiteral("Object"), true);
        for (int i = 0; i < 4; ++i) {
            setCell(*grdObjectsUtility_, i + 1, 0, labels[i]);
            setCell(*grdObjectsUtility_, i + 1, 1, values[i]);
        }
    });
}

// ---- the grids ------------------------------------------------------------------------

void frmLayers::grdLayerList_MouseDown(Qt::MouseButton button, const QModelIndex &index,
                                       QPoint globalPosition)
{
    frmVLDoc *window = document();
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("grdLayerList_MouseDown"), [&] {
        if (button == Qt::RightButton) {
            // The Layers menu is found by name among the main window's children and opens at the
            // pointer; if it is not found, nothing opens.
            if (QMenu *layersMenu = owner_.findChild<QMenu *>(QStringLiteral("mnuLayerS")))
                layersMenu->popup(globalPosition);
            return;
        }
        // Only a left click on a cell goes further.
        if (button != Qt::LeftButton || !index.isValid())
            return;
        clsCollLayers &layers = window->getDocLayers();
        // Rows count from 0, while layer positions count from 1.
        const int32_t position = index.row() + 1;
        const clsCollLayers::Layer layer = layers.getLayerItem(position);
        if (!layer)
            return;
        // A click on the name makes that layer current: the selection is reset first, the draw
        // mode follows the new layer, and the document is rendered again.
        if (index.column() == 1) {
            if (position == layers.getCurrentLayerIndex())
                return;
            vlm::resetSelection(*window);
            layers.setCurrentLayerIndex(position);
            modLayerMode::setAppropriateDrawMode(window);
            modDocumentOperations::renderFormsDocument(window->picDoc()->box(), window,
                                                       ::RenderFlag::AsTheyAre, true);
            return;
        }
        // A click in the eye column toggles the layer's visibility.
        modLayerManagement::setLayerVisibility(window, position, !layer->isVisible());
        // Without a refresh of the commands the grid shows the change itself.
        if (position != layers.getCurrentLayerIndex())
            populateLayers(*window);
    });
}

void frmLayers::grdObjects_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                     const QModelIndex &index, QPoint globalPosition)
{
    frmVLDoc *window = document();
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("grdObjects_MouseDown"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // Nothing happens when there is no layer, when the layer is hidden or empty, or when the
        // click falls outside the rows.
        if (!layer || !layer->isVisible() || layer->getObjects()->getNumberOfObjects() == 0
            || !index.isValid())
            return;
        // The object selection tool is chosen for either button, before any change.
        modToolboxImageControl::selectTool(window, ToolNumber::ObjectSelection);
        const std::shared_ptr<clsCollObj> &objects = layer->getObjects();
        if (button == Qt::LeftButton) {
            const clsCollObj::Object clicked = objects->getObjectItem(index.row() + 1);
            // The selectors are unloaded before the selection changes and loaded again after it;
            // if either step returns false, the click ends there.
            if (!clicked || !objects->unloadSelectors())
                return;
            const bool shift = modifiers.testFlag(Qt::ShiftModifier),
                       ctrl = modifiers.testFlag(Qt::ControlModifier);
            // A plain click, a click with both Shift and Ctrl, or any click on a paint layer
            // selects the object alone and makes it active. If the object is already selected, a
            // multiple selection is kept.
            if (shift == ctrl || layer->getDrawMode() == LayerDrawMode::Paint) {
                if (!clicked->isSelected()) {
                    objects->clearSelection();
                    clicked->setSelected(true);
                }
                objects->setActiveObject(clicked);
            } else {
                // Shift or Ctrl alone toggles the object. Deselecting the active object passes
                // activity to the first object still selected, or to none.
                clicked->setSelected(!clicked->isSelected());
                if (clicked->isSelected()) {
                    objects->setActiveObject(clicked);
                } else if (objects->getActiveObject() == clicked) {
                    const std::shared_ptr<clsCollObj> selection = objects->getSelection();
                    objects->setActiveObject(selection->getNumberOfObjects() > 0 ? selection->getObjectItem(1)
                                                                                 : nullptr);
                }
            }
            if (!objects->loadSelectors(window->imgSelector(), true))
                return;
            objects->showSelectors(true, window->getDocumentData()->getScaleMethodAndRatio());
        }
        // This runs after a left click's change and for any other button, which changes no
        // selection; the right button then opens the Edit menu at the pointer.
        owner_.refreshControls(window);
        if (button == Qt::RightButton)
            owner_.mnuEdit()->popup(globalPosition);
    });
}

void frmLayers::headerPressed()
{
    if (frmVLDoc *window = document()) {
        vlm::resetSelection(*window);
        // The commands are refreshed after the reset, so the buttons follow the emptied selection.
        owner_.refreshControls(window);
    }
}

void frmLayers::tlbLayersList_ButtonClick(const QString &key)
{
    frmVLDoc *window = document();
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("tlbLayersList_ButtonClick"), [&] {
        if (key == QLatin1String("DELETE")) {
            // The deleted layer is the selected row's, which populateLayers keeps on the current
            // layer.
            const QModelIndexList rows = grdLayerList_->selectionModel()->selectedRows();
            if (layerRows_->rowCount() > 0 && !rows.isEmpty())
                modLayerManagement::deleteLayer(window, rows.first().row() + 1);
            return;
        }
        static const std::pair<const char *, const char *> commands[] = {
            {"SEND TO BACK", "LayerSB"},       {"BRING TO FRONT", "LayerBF"},
            {"RAISE LAYER", "LayerMoveOneUp"}, {"LOWER LAYER", "LayerMoveOneDown"},
            {"ADD", "LayersAddLayer"},         {"ADD PAINT", "LayersAddPaintLayer"}};
        // Other keys trigger the main window's layer actions by name, so they behave as the menu
        // entries do; an unknown key does nothing.
        for (const auto &[button, command] : commands)
            if (key == QLatin1String(button))
                owner_.actionRegistry().action(QLatin1String(command))->trigger();
    });
}

void frmLayers::tlbObjects_ButtonClick(const QString &key)
{
    vlm::reportingFailures(QStringLiteral("tlbObjects_ButtonClick"), [&] {
        // There is no document check here, because the Edit actions themselves act only on an
        // active document window.
        static const std::pair<const char *, const char *> commands[] = {{"EDIT", "EditProperties"},
                                                                         {"SEND TO BACK", "EditSB"},
                                                                         {"BRING TO FRONT", "EditBF"},
                                                                         {"DELETE", "EditDelete"}};
        for (const auto &[button, command] : commands)
            if (key == QLatin1String(button))
                owner_.actionRegistry().action(QLatin1String(command))->trigger();
    });
}

// ---- opacity -------------------------------------------------------------------------------

void frmLayers::applyOpacityText()
{
    if (!document())
        return;
    // applyOpacityText stands for "txtOpacityVal_LostFocus" in failure reports.
    vlm::reportingFailures(QStringLiteral("txtOpacityVal_LostFocus"), [&] {
        bool number = false;
        // Example: "250" is cut to 100, and "07" gives 7.
        int value = txtOpacityVal_->text().toInt(&number);
        // An empty box changes nothing.
        if (!number) {
            txtOpacityVal_->setText(QString::number(sldOpacity_->value()));
            return;
        }
        if (value > 100) {
            value = 100;
            txtOpacityVal_->setText(QStringLiteral("100"));
        }
        if (value == sldOpacity_->value())
            return;
        applyOpacity(value);
    });
}

void frmLayers::applyOpacity(int32_t value)
{
    {
        const QSignalBlocker blocker(sldOpacity_);
        // The slider is set without signals and the text is rewritten from the number; only then
        // is the active document's layer opacity changed.
        sldOpacity_->setValue(value);
    }
    txtOpacityVal_->setText(QString::number(value));
    modLayerManagement::setLayerOpacity(document(), value);
}

bool frmLayers::sliderKey(QKeyEvent &event)
{
    // Left and Right step by one; every other key gives 0.
    const int step = event.key() == Qt::Key_Left ? -1 : event.key() == Qt::Key_Right ? 1 : 0;
    if (event.type() == QEvent::KeyPress) {
        // A press only moves the slider and the text, with setValue keeping the value within 0 to
        // 100; the layer changes on release. Every press is consumed, so the slider's own keys,
        // such as Up or Page Up, do nothing.
        if (step != 0) {
            const QSignalBlocker blocker(sldOpacity_);
            sldOpacity_->setValue(sldOpacity_->value() + step);
            txtOpacityVal_->setText(QString::number(sldOpacity_->value()));
        }
        return true;
    }
    // sliderKey stands for "sldOpacity_KeyUp" in failure reports.
    vlm::reportingFailures(QStringLiteral("sldOpacity_KeyUp"), [&] {
        // On release, an arrow applies the slider's value, and any other key that is not
        // auto-repeated applies the typed text.
        if (step != 0)
            modLayerManagement::setLayerOpacity(document(), sldOpacity_->value());
        else if (!event.isAutoRepeat())
            applyOpacityText();
    });
    // Releases are consumed too.
    return true;
}

// ---- events --------------------------------------------------------------------------------

bool frmLayers::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!grdLayerList_ || !grdObjects_) // still being built
        return QWidget::eventFilter(watched, event);
    if (watched == sldOpacity_) {
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            return sliderKey(static_cast<QKeyEvent &>(*event));
        // Dragging moves only the slider; on release, the layer and the text follow when the text
        // differs. Returning false lets the slider handle the mouse itself.
        if (type == QEvent::MouseButtonRelease && document())
            // The slider's mouse release stands for "sldOpacity_MouseUp" in failure reports.
            vlm::reportingFailures(QStringLiteral("sldOpacity_MouseUp"), [&] {
                if (QString::number(sldOpacity_->value()) != txtOpacityVal_->text())
                    applyOpacity(sldOpacity_->value());
            });
        return false;
    }
    const bool layerGrid = watched == grdLayerList_->viewport(),
               objectGrid = watched == grdObjects_->viewport();
    if ((layerGrid || objectGrid)
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        const auto &mouse = static_cast<QMouseEvent &>(*event);
        QTableView *grid = layerGrid ? grdLayerList_ : grdObjects_;
        const QModelIndex index = grid->indexAt(mouse.position().toPoint());
        // A double click comes after a press, which has already made the clicked layer current or
        // selected the clicked object.
        if (type == QEvent::MouseButtonDblClick) {
            if (layerGrid && index.isValid() && index.column() == 1)
                modLayerManagement::renameLayer(document());
            else if (objectGrid && index.isValid())
                if (frmVLDoc *window = document())
                    vlm::ToolCreators(*window).editObjectProperties();
            return true;
        }
        if (layerGrid)
            grdLayerList_MouseDown(mouse.button(), index, mouse.globalPosition().toPoint());
        else
            grdObjects_MouseDown(mouse.button(), mouse.modifiers(), index, mouse.globalPosition().toPoint());
        // Presses are consumed, so the views' own selection handling never runs; populateLayers
        // selects rows instead.
        return true;
    }
    if ((watched == grdLayerList_ || watched == grdObjects_) && type == QEvent::KeyPress
        && static_cast<QKeyEvent &>(*event).key() == Qt::Key_Delete) {
        // Deleting is this window's: the key goes no further.
        if (frmVLDoc *window = document()) {
            // On the objects grid, Delete runs the Edit menu's delete; on the layer grid, it
            // deletes the selected row's layer. The key is consumed even when there is no
            // document.
            if (watched == grdObjects_) {
                owner_.actionRegistry().action(QStringLiteral("EditDelete"))->trigger();
            } else {
                const QModelIndexList rows = grdLayerList_->selectionModel()->selectedRows();
                if (!rows.isEmpty())
                    modLayerManagement::deleteLayer(window, rows.first().row() + 1);
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmLayers::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    // Keys typed into the opacity controls stay with them.
    if (focus == txtOpacityVal_ || focus == sldOpacity_)
        return;
    vlm::skippingFailures([&] {
        // Other keys without Shift, Ctrl or Alt go on to the main window, which is not activated
        // here.
        if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            owner_.keyFromToolWindow(*event);
    });
}

void frmLayers::closeEvent(QCloseEvent *event)
{
    // The pointer is cleared at once, so instance() reports the window closed while it is still
    // being deleted.
    openWindow() = nullptr;
    emit openChanged(false);
    owner_.activateWindow();
    QWidget::closeEvent(event);
}
