/*
 * Hosts the database manager window as a passive view. Every widget signal is forwarded to a
 * DatabaseManager, and whenever the manager reports a change, showView repaints the four tabs,
 * menus and status panels from the manager's view snapshot. The manager opens the smaller dialogs
 * through the Dialogs adapter, which runs each one modally over this window. showView blocks
 * widget signals while it writes, and a showing_ flag drops nested calls, so repainting never
 * feeds back into the manager. Escape and the title-bar close are routed to the manager's ok(),
 * and the window closes only once a later view reports it invisible.
 */
#include "datamerge/dialogs/frmDatabase.h"

#include "common/dialogbutton.h"
#include "common/helpcontexts.h"
#include "common/ucHyperlink.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/dialogs/frmAddFields.h"
#include "datamerge/dialogs/frmRecord.h"
#include "datamerge/dialogs/frmSearch.h"
#include "datamerge/dialogs/frmTable.h"
#include "datamerge/dialogs/recordspagemodel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;

// The smaller dialogs, shown modally over the manager.
class frmDatabase::Dialogs final : public vlm::DatabaseManagerDialogs {
public:
    // owner_ is only the parent for the dialogs opened here; Dialogs does not own it.
    explicit Dialogs(QWidget *owner)
        : owner_(owner)
    {
    }

    void addTable(clsDatabase &source, vlm::DatabaseManagerRefresh &manager) override
    {
        // Each method builds its dialog on the stack and blocks in exec(), so the manager call
        // that led here resumes only after that dialog has closed.
        frmTable dialog(source, &manager, owner_);
        dialog.exec();
    }
    void addFields(clsDatabase &source, const QString &table, vlm::DatabaseManagerRefresh &manager) override
    {
        frmAddFields dialog(source, table, &manager, owner_);
        dialog.exec();
    }
    void addRecord(clsDatabase &source, const QString &table, vlm::DatabaseManagerRefresh &manager) override
    {
        frmRecord dialog(&manager, owner_);
        // A record dialog is set up for adding or for editing after it is built and before exec
        // runs.
        dialog.initializeAdd(source, table);
        dialog.exec();
    }
    void editRecord(clsDatabase &source, const QString &table, vlm::Recordset &records, int32_t position,
                    vlm::DatabaseManagerRefresh &manager) override
    {
        frmRecord dialog(&manager, owner_);
        // position is passed through unchanged, for the dialog to open on that row of records.
        dialog.initializeEdit(source, table, records, position);
        dialog.exec();
    }
    QString searchRecords(clsDatabase &source, const QString &table) override
    {
        frmSearch dialog(owner_);
        dialog.initializeSearch(source, table);
        dialog.exec();
        // The condition is read after exec returns, however the dialog was closed, and the manager
        // gets whatever getSearchCondition reports.
        return dialog.getSearchCondition();
    }

private:
    QWidget *owner_;
};

namespace {

// Brings a combo in line with a choice list without calling back into the manager: every signal is
// blocked while it is refilled and reselected.
void showChoices(QComboBox *list, const vlm::ChoiceList &choice)
{
    const QSignalBlocker blocker(list);
    QStringList present;
    for (int i = 0; i < list->count(); ++i)
        present.append(list->itemText(i));
    // The combo is rebuilt only when its items differ. With [A, B] shown and a choice of [A, B]
    // with chosen 1, the clear is skipped and only the current item moves to B.
    if (present != choice.items) {
        list->clear();
        list->addItems(choice.items);
    }
    // A chosen of -1 leaves the combo with no current item.
    list->setCurrentIndex(choice.chosen);
}

void showChoices(QListWidget *list, const vlm::ChoiceList &choice)
{
    // Blocking matters here because currentRowChanged on the list widgets is wired to the manager;
    // without it every refill would choose a row.
    const QSignalBlocker blocker(list);
    QStringList present;
    for (int i = 0; i < list->count(); ++i)
        present.append(list->item(i)->text());
    if (present != choice.items) {
        list->clear();
        list->addItems(choice.items);
    }
    // A chosen of -1 leaves the list with no current row.
    list->setCurrentRow(choice.chosen);
}

void showText(QLineEdit *box, const QString &text)
{
    // Writing only when the text differs leaves the cursor and undo history of a box being typed
    // in untouched, since setText resets both.
    if (box->text() != text) {
        const QSignalBlocker blocker(box);
        box->setText(text);
    }
}

// Builds a sunken status-bar panel that starts with its design text; showView later rewrites the
// first two panels, and the third keeps this text.
QLabel *panel(QWidget *parent, const QString &name, const QString &designText)
{
    auto *label = new QLabel(designText, parent);
    label->setObjectName(name);
    label->setAccessibleName(designText);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

frmDatabase::frmDatabase(QWidget *parent)
    : QDialog(parent)
    , dialogs_(std::make_unique<Dialogs>(this))
    , manager_(std::make_unique<vlm::DatabaseManager>(*dialogs_))
{
    setObjectName(QStringLiteral("frmDatabase"));
    sstOptions_ = new QTabWidget(this);
    sstOptions_->setObjectName(QStringLiteral("sstOptions"));
    sstOptions_->setAccessibleName(QStringLiteral("Database options"));
    // Tab order fixes the indexes that onTab, showView and the menu handlers use: 0 Association, 1
    // Tables, 2 Fields, 3 Records.
    sstOptions_->addTab(buildAssociationTab(), QStringLiteral("Association"));
    sstOptions_->addTab(buildTablesTab(), QStringLiteral("Tables"));
    sstOptions_->addTab(buildFieldsTab(), QStringLiteral("Fields"));
    sstOptions_->addTab(buildRecordsTab(), QStringLiteral("Records"));

    cmdSave_ = vlm::dialogButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"),
                                 QStringLiteral("Save (CTRL + S)"));
    cmdSave_->setDefault(true);
    QPushButton *ok =
        vlm::dialogButton(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), QStringLiteral("Ok"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(ok);
    buttons->addWidget(helpButton(this, HelpContext::DatabaseManager));

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbrDatabase"));
    status->setSizeGripEnabled(false);
    const char *names[] = {"pnlMessage", "pnlSortColumn", "pnlSortOn"};
    const char *designTexts[] = {"Message", "SortColumn", "Sort On"};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = panel(status, QString::fromLatin1(names[i]), QString::fromLatin1(designTexts[i]));
        // The last panel gets no stretch and keeps its natural width, while the first two share
        // the rest of the bar.
        status->addWidget(panels_[i], i == 2 ? 0 : 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sstOptions_);
    layout->addLayout(buttons);
    layout->addWidget(status);
    // buildMenus attaches the bar through layout(), so the layout must already be set.
    buildMenus();
    // Runs after the layout exists, so that its fixed-size constraint applies.
    makeFixedDialog(*this, QStringLiteral("frmDatabase"), QStringLiteral("Database"));

    // Every tab switch, including the user's clicks, is reported to the manager; showView blocks
    // this signal when it sets the tab itself.
    connect(sstOptions_, &QTabWidget::currentChanged, this, [this](int tab) { manager_->selectTab(tab); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { manager_->saveButton(); });
    connect(ok, &QPushButton::clicked, this, [this] { manager_->ok(); });
    // From here on any change the manager reports is repainted, and the explicit call paints the
    // starting state.
    manager_->setChangedListener([this] { showView(); });
    showView();
}

frmDatabase::~frmDatabase() = default;

void frmDatabase::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuDatabaseBar"));
    // setMenuBar places the bar above the tabs without taking a slot in the layout.
    layout()->setMenuBar(bar);
    // Adds a captioned action with an object name, gives it an icon text with the mnemonic
    // ampersand removed, and connects its handler with the dialog as context, so the connection
    // ends with the dialog.
    const auto entry = [this](QMenu *menu, const QString &name, const QString &caption, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        action->setIconText(QString(caption).remove(QLatin1Char('&')));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *database = bar->addMenu(QStringLiteral("Data&base"));
    database->setObjectName(QStringLiteral("mnuDatabase"));
    QAction *save =
        entry(database, QStringLiteral("mnuSave"), QStringLiteral("&Save"), [this] { manager_->save(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::WindowShortcut);
    // A menu is a separate popup window, so a window-wide shortcut held only by the menu would
    // work only while the menu is open; adding the action to the dialog makes Ctrl+S work across
    // the dialog.
    addAction(save);
    QAction *saveAs = entry(database, QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As"),
                            [this] { manager_->saveAs(); });
    // Kept so that showView can enable Save and Save As together with the Save button.
    saveActions_ = {save, saveAs};
    database->addSeparator();
    entry(database, QStringLiteral("mnuClose"), QStringLiteral("&Close"), [this] { manager_->close(); });

    using M = vlm::DatabaseManager;
    tableMenu_ = bar->addMenu(QStringLiteral("&Table"));
    tableMenu_->setObjectName(QStringLiteral("mnuTable"));
    // Table, Field and Record items first switch the manager to the matching tab through onTab,
    // then run the command.
    entry(tableMenu_, QStringLiteral("mnuTableNew"), QStringLiteral("&New"),
          [this] { onTab(1, &M::addTable); });
    entry(tableMenu_, QStringLiteral("mnuTableRename"), QStringLiteral("&Rename"),
          [this] { onTab(1, &M::renameTable); });
    entry(tableMenu_, QStringLiteral("mnuTableDelete"), QStringLiteral("&Delete"),
          [this] { onTab(1, &M::deleteTable); });

    fieldMenu_ = bar->addMenu(QStringLiteral("&Field"));
    fieldMenu_->setObjectName(QStringLiteral("mnuField"));
    entry(fieldMenu_, QStringLiteral("mnuFieldAdd"), QStringLiteral("&Add"),
          [this] { onTab(2, &M::addField); });
    entry(fieldMenu_, QStringLiteral("mnuFieldEdit"), QStringLiteral("&Edit"),
          [this] { onTab(2, &M::renameField); });
    entry(fieldMenu_, QStringLiteral("mnuFieldDelete"), QStringLiteral("&Delete"),
          [this] { onTab(2, &M::deleteField); });

    recordMenu_ = bar->addMenu(QStringLiteral("&Record"));
    recordMenu_->setObjectName(QStringLiteral("mnuRecord"));
    entry(recordMenu_, QStringLiteral("mnuRecordAdd"), QStringLiteral("&Add"),
          [this] { onTab(3, &M::addRecord); });
    entry(recordMenu_, QStringLiteral("mnuRecordEdit"), QStringLiteral("&Edit"),
          [this] { onTab(3, &M::editRecord); });
    entry(recordMenu_, QStringLiteral("mnuRecordDelete"), QStringLiteral("&Delete"),
          [this] { onTab(3, &M::deleteRecord); });
    recordMenu_->addSeparator();
    // Kept so that showView can enable Find only while the Records tab is the one shown.
    findAction_ = entry(recordMenu_, QStringLiteral("mnuRecordFind"), QStringLiteral("&Find"),
                        [this] { manager_->find(); });
    recordMenu_->addSeparator();
    QMenu *sort = recordMenu_->addMenu(QStringLiteral("&Sort"));
    sort->setObjectName(QStringLiteral("mnuRecordSort"));
    // onTab only takes commands without arguments, so the sort items switch to the Records tab
    // themselves before setting the order.
    entry(sort, QStringLiteral("mnuSortAscending"), QStringLiteral("&Ascending"), [this] {
        manager_->selectTab(3);
        manager_->setAscending(true);
    });
    entry(sort, QStringLiteral("mnuSortDescending"), QStringLiteral("&Descending"), [this] {
        manager_->selectTab(3);
        manager_->setAscending(false);
    });
}

QWidget *frmDatabase::buildAssociationTab()
{
    auto *tab = new QWidget;
    txtDatabaseName_ = textBox(tab, QStringLiteral("txtDatabaseName"), QStringLiteral("Database"));
    // The path is shown but not typed; it changes only through the change button and the manager.
    txtDatabaseName_->setReadOnly(true);
    txtDatabaseName_->setMinimumWidth(360);
    cmdChangePath_ = vlm::dialogButton(tab, QStringLiteral("cmdChangePath"), QStringLiteral("chan&ge.."),
                                       QStringLiteral("Change Database"));
    cboAssociatedTable_ = new QComboBox(tab);
    cboAssociatedTable_->setObjectName(QStringLiteral("cboAssociatedTable"));
    cboAssociatedTable_->setAccessibleName(QStringLiteral("Associated Table"));
    auto *link = new ucHyperlink(QStringLiteral("Associated Table"), HelpContext::AssociatedTable, tab);
    link->setObjectName(QStringLiteral("lnkAssociatedTable"));
    auto *note = new QGroupBox(QStringLiteral("*Associated Database/Table:"), tab);
    auto *noteText = new QLabel(
        QStringLiteral(
            "Vellumo allows one to insert database fields from an Associated Table of an Associated "
            "Database into the document. At print time, Vellumo automatically replaces fields with the "
            "corresponding record values."),
        note);
    noteText->setWordWrap(true);
    (new QVBoxLayout(note))->addWidget(noteText);

    auto *grid = new QGridLayout(tab);
    grid->addWidget(label(tab, QStringLiteral("Database*:"), txtDatabaseName_), 0, 0);
    grid->addWidget(txtDatabaseName_, 0, 1);
    grid->addWidget(cmdChangePath_, 0, 2);
    grid->addWidget(link, 1, 0, 1, 3);
    grid->addWidget(cboAssociatedTable_, 2, 0, 1, 2);
    grid->addWidget(note, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);

    connect(cmdChangePath_, &QPushButton::clicked, this, [this] { manager_->changeDatabase(); });
    // activated fires only for the user's picks, not for showView's setCurrentIndex, so repainting
    // does not choose a table again.
    connect(cboAssociatedTable_, &QComboBox::activated, this,
            [this](int index) { manager_->chooseAssociatedTable(index); });
    return tab;
}

QWidget *frmDatabase::buildTablesTab()
{
    auto *tab = new QWidget;
    lstTables_ = new QListWidget(tab);
    lstTables_->setObjectName(QStringLiteral("lstTables"));
    lstTables_->setAccessibleName(QStringLiteral("Tables"));
    txtTableName_ = textBox(tab, QStringLiteral("txtTableName"), QStringLiteral("Table Name"));
    QPushButton *update = vlm::dialogButton(tab, QStringLiteral("cmdEditTable"), QStringLiteral("U&pdate"),
                                            QStringLiteral("Update Table Name"));
    QPushButton *add = vlm::dialogButton(tab, QStringLiteral("cmdAddTable"), QStringLiteral("&Add Table"));
    cmdDeleteTable_ =
        vlm::dialogButton(tab, QStringLiteral("cmdDeleteTable"), QStringLiteral("&Delete Table"));

    lstTables_->setFixedWidth(300);
    auto *name = new QHBoxLayout;
    name->addWidget(txtTableName_, 1);
    name->addWidget(update);
    auto *commands = new QHBoxLayout;
    commands->addWidget(add);
    commands->addWidget(cmdDeleteTable_);
    commands->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(name);
    right->addLayout(commands);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(lstTables_);
    layout->addLayout(right, 1);

    // currentRowChanged also fires with -1 when the list is cleared or left without a current row;
    // that case is ignored.
    connect(lstTables_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            manager_->chooseTable(row);
    });
    // A double-click on a table runs the same rename as the Update button.
    connect(lstTables_, &QListWidget::itemDoubleClicked, this, [this] { manager_->renameTable(); });
    // textEdited, unlike textChanged, fires only for the user's typing, so showText writing this
    // box never echoes back to the manager.
    connect(txtTableName_, &QLineEdit::textEdited, this,
            [this](const QString &text) { manager_->setTableNameText(text); });
    connect(update, &QPushButton::clicked, this, [this] { manager_->renameTable(); });
    connect(add, &QPushButton::clicked, this, [this] { manager_->addTable(); });
    connect(cmdDeleteTable_, &QPushButton::clicked, this, [this] { manager_->deleteTable(); });
    return tab;
}

QWidget *frmDatabase::buildFieldsTab()
{
    auto *tab = new QWidget;
    cboTablesInFieldsTab_ = new QComboBox(tab);
    cboTablesInFieldsTab_->setObjectName(QStringLiteral("cboTablesInFieldsTab"));
    cboTablesInFieldsTab_->setAccessibleName(QStringLiteral("Table"));
    lstFields_ = new QListWidget(tab);
    lstFields_->setObjectName(QStringLiteral("lstFields"));
    lstFields_->setAccessibleName(QStringLiteral("Fields"));
    txtFieldName_ = textBox(tab, QStringLiteral("txtFieldName"), QStringLiteral("Field Name"));
    QPushButton *update = vlm::dialogButton(tab, QStringLiteral("cmdEditField"), QStringLiteral("&Update"),
                                            QStringLiteral("Update Field Name"));
    lblFieldType_ = new QLabel(tab);
    lblFieldType_->setObjectName(QStringLiteral("lblFieldType"));
    lblFieldSize_ = new QLabel(tab);
    lblFieldSize_->setObjectName(QStringLiteral("lblFieldSize"));
    QPushButton *add = vlm::dialogButton(tab, QStringLiteral("cmdAddField"), QStringLiteral("Add Field"));
    cmdDeleteField_ =
        vlm::dialogButton(tab, QStringLiteral("cmdDeleteField"), QStringLiteral("Delete Field"));

    lstFields_->setFixedWidth(300);
    auto *table = new QHBoxLayout;
    table->addWidget(label(tab, QStringLiteral("Table:"), cboTablesInFieldsTab_));
    table->addWidget(cboTablesInFieldsTab_, 1);
    auto *name = new QHBoxLayout;
    name->addWidget(txtFieldName_, 1);
    name->addWidget(update);
    auto *properties = new QFormLayout;
    // Type and size are plain labels filled from the view; only the name is edited on this tab.
    properties->addRow(label(tab, QStringLiteral("Field Type:")), lblFieldType_);
    properties->addRow(label(tab, QStringLiteral("Field Size:")), lblFieldSize_);
    auto *commands = new QHBoxLayout;
    commands->addWidget(add);
    commands->addWidget(cmdDeleteField_);
    commands->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(name);
    right->addLayout(properties);
    right->addLayout(commands);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(lstFields_);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(table);
    layout->addLayout(columns, 1);

    // As on the association tab, activated keeps programmatic refills by showView from reaching
    // the manager.
    connect(cboTablesInFieldsTab_, &QComboBox::activated, this,
            [this](int index) { manager_->chooseFieldsTable(index); });
    // A row of -1 from a cleared list is ignored here too.
    connect(lstFields_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            manager_->chooseField(row);
    });
    connect(txtFieldName_, &QLineEdit::textEdited, this,
            [this](const QString &text) { manager_->setFieldNameText(text); });
    connect(update, &QPushButton::clicked, this, [this] { manager_->renameField(); });
    connect(add, &QPushButton::clicked, this, [this] { manager_->addField(); });
    connect(cmdDeleteField_, &QPushButton::clicked, this, [this] { manager_->deleteField(); });
    return tab;
}

QWidget *frmDatabase::buildRecordsTab()
{
    auto *tab = new QWidget;
    cboTablesInRecordsTab_ = new QComboBox(tab);
    cboTablesInRecordsTab_->setObjectName(QStringLiteral("cboTablesInRecordsTab"));
    cboTablesInRecordsTab_->setAccessibleName(QStringLiteral("Table"));
    QPushButton *find = vlm::dialogButton(tab, QStringLiteral("cmdFind"), QStringLiteral("F&ind"),
                                          QStringLiteral("find records for a given match expression"));
    cboSort_ = new QComboBox(tab);
    cboSort_->setObjectName(QStringLiteral("cboSort"));
    cboSort_->setToolTip(QStringLiteral("Sortable Fields"));
    cboSort_->setAccessibleName(QStringLiteral("Sort On"));
    optAscending_ = new QRadioButton(QStringLiteral("ascending"), tab);
    optAscending_->setObjectName(QStringLiteral("optAscending"));
    optAscending_->setAccessibleName(QStringLiteral("ascending"));
    optDescending_ = new QRadioButton(QStringLiteral("descending"), tab);
    optDescending_->setObjectName(QStringLiteral("optDescending"));
    optDescending_->setAccessibleName(QStringLiteral("descending"));
    // The grid model is parented to the dialog rather than to the tab, and showView replaces its
    // contents a page at a time.
    records_ = new vlm::RecordsPageModel(this);
    msgRecords_ = new QTableView(tab);
    msgRecords_->setObjectName(QStringLiteral("msgRecords"));
    msgRecords_->setAccessibleName(QStringLiteral("Records"));
    msgRecords_->setModel(records_);
    // One whole row is selected at a time and cells cannot be edited in the grid; records change
    // only through the record dialogs.
    msgRecords_->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgRecords_->setSelectionMode(QAbstractItemView::SingleSelection);
    msgRecords_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgRecords_->verticalHeader()->hide();
    msgRecords_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msgRecords_->horizontalHeader()->setStretchLastSection(true);
    msgRecords_->setMinimumSize(760, 300);
    // Row height is the font height plus 8 pixels of padding: a 16-pixel font gives 24-pixel rows.
    msgRecords_->verticalHeader()->setDefaultSectionSize(msgRecords_->fontMetrics().height() + 8);
    QPushButton *add = vlm::dialogButton(tab, QStringLiteral("cmdAddRecord"), QStringLiteral("Add Record"));
    QPushButton *edit =
        vlm::dialogButton(tab, QStringLiteral("cmdEditRecord"), QStringLiteral("Edit Record"));
    cmdDeleteRecord_ =
        vlm::dialogButton(tab, QStringLiteral("cmdDeleteRecord"), QStringLiteral("Delete Record"));
    QPushButton *refresh = vlm::dialogButton(tab, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"));
    txtRecordsPerPage_ =
        textBox(tab, QStringLiteral("txtRecordsPerPage"), QStringLiteral("Records Shown Per Page"));
    txtRecordsPerPage_->setToolTip(
        QStringLiteral("Changes to this field would get reflected only for a new query"));
    txtRecordsPerPage_->setMaximumWidth(60);
    cmdPrevious_ = vlm::dialogButton(tab, QStringLiteral("cmdPrevious"), QStringLiteral("<<"),
                                     QStringLiteral("previous page of records"));
    cmdPrevious_->setAccessibleName(QStringLiteral("previous page of records"));
    txtRecordPosition_ = textBox(tab, QStringLiteral("txtRecordPosition"), QStringLiteral("Record Position"));
    // The position box is only written by showView from the view.
    txtRecordPosition_->setReadOnly(true);
    txtRecordPosition_->setMaximumWidth(110);
    cmdNext_ = vlm::dialogButton(tab, QStringLiteral("cmdNext"), QStringLiteral(">>"),
                                 QStringLiteral("next page of records"));
    cmdNext_->setAccessibleName(QStringLiteral("next page of records"));

    auto *top = new QHBoxLayout;
    top->addWidget(label(tab, QStringLiteral("Table"), cboTablesInRecordsTab_));
    top->addWidget(cboTablesInRecordsTab_, 1);
    top->addWidget(find);
    top->addSpacing(12);
    top->addWidget(label(tab, QStringLiteral("Sort On:"), cboSort_));
    top->addWidget(cboSort_, 1);
    top->addWidget(optAscending_);
    top->addWidget(optDescending_);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {add, edit, cmdDeleteRecord_, refresh})
        side->addWidget(b);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(msgRecords_, 1);
    middle->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(label(tab, QStringLiteral("Records Shown Per Page"), txtRecordsPerPage_));
    bottom->addWidget(txtRecordsPerPage_);
    bottom->addStretch();
    bottom->addWidget(cmdPrevious_);
    bottom->addWidget(txtRecordPosition_);
    bottom->addWidget(cmdNext_);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);

    connect(cboTablesInRecordsTab_, &QComboBox::activated, this,
            [this](int index) { manager_->chooseRecordsTable(index); });
    connect(find, &QPushButton::clicked, this, [this] { manager_->find(); });
    connect(cboSort_, &QComboBox::activated, this, [this](int index) { manager_->chooseSortColumn(index); });
    connect(optAscending_, &QRadioButton::clicked, this, [this] { manager_->setAscending(true); });
    connect(optDescending_, &QRadioButton::clicked, this, [this] { manager_->setAscending(false); });
    // Row moves by mouse or keyboard go to the manager; showView blocks the selection model while
    // it repaints, so its own selectRow is not reported.
    connect(msgRecords_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { manager_->chooseRow(current.row()); });
    // A double-click on a row opens the same edit as the Edit Record button.
    connect(msgRecords_, &QTableView::doubleClicked, this, [this] { manager_->editRecord(); });
    connect(add, &QPushButton::clicked, this, [this] { manager_->addRecord(); });
    connect(edit, &QPushButton::clicked, this, [this] { manager_->editRecord(); });
    connect(cmdDeleteRecord_, &QPushButton::clicked, this, [this] { manager_->deleteRecord(); });
    connect(refresh, &QPushButton::clicked, this, [this] { manager_->refresh(); });
    // The typed text goes to the manager as raw text, and the manager decides what a valid count
    // is.
    connect(txtRecordsPerPage_, &QLineEdit::textEdited, this,
            [this](const QString &text) { manager_->setRecordsPerPageText(text); });
    connect(cmdPrevious_, &QPushButton::clicked, this, [this] { manager_->previousPage(); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { manager_->nextPage(); });
    return tab;
}

// Switches the manager to a tab, then runs a command taking no arguments; onTab(3,
// &DatabaseManager::deleteRecord) selects Records, then deletes.
void frmDatabase::onTab(int tab, void (vlm::DatabaseManager::*command)())
{
    manager_->selectTab(tab);
    ((*manager_).*command)();
}

void frmDatabase::initializeDatabaseContext(clsDocument &documentData, vlm::DatabaseManagerCaller &caller)
{
    // showDatabaseManager calls this before exec, so the context is in place before showEvent
    // activates the manager.
    manager_->initializeDatabaseContext(documentData, caller);
}

void frmDatabase::showView()
{
    // A change reported while the view is being painted is dropped, not painted on top of a
    // half-written view.
    if (showing_)
        return;
    showing_ = true;
    const vlm::DatabaseManagerView &view = manager_->view();
    // Tables, Fields and Records (1 to 3) enable and disable together; Association (0) is never
    // touched here.
    for (int tab = 1; tab <= 3; ++tab)
        sstOptions_->setTabEnabled(tab, view.tabsEnabled);
    {
        const QSignalBlocker blocker(sstOptions_);
        // While the other tabs are disabled the view falls back to Association, whatever tab the
        // manager holds; the blocker keeps this switch from being reported back.
        sstOptions_->setCurrentIndex(view.tabsEnabled ? view.tab : 0);
    }
    cmdSave_->setEnabled(view.saveEnabled);
    for (QAction *action : saveActions_)
        action->setEnabled(view.saveEnabled);
    tableMenu_->setEnabled(view.tableMenuEnabled);
    fieldMenu_->setEnabled(view.fieldMenuEnabled);
    recordMenu_->setEnabled(view.recordMenuEnabled);
    // The bar draws each title from the menu's own action, so that action is disabled too, or the
    // title would stay active.
    tableMenu_->menuAction()->setEnabled(view.tableMenuEnabled);
    fieldMenu_->menuAction()->setEnabled(view.fieldMenuEnabled);
    recordMenu_->menuAction()->setEnabled(view.recordMenuEnabled);
    // Find follows the tab actually shown, which is Association whenever the other tabs are
    // disabled.
    findAction_->setEnabled(sstOptions_->currentIndex() == 3);
    // Only the message and sort-column panels are written; the third keeps its design text.
    panels_[0]->setText(view.panel1);
    panels_[1]->setText(view.panel2);

    showText(txtDatabaseName_, view.databaseName);
    cmdChangePath_->setEnabled(view.changeEnabled);
    showChoices(cboAssociatedTable_, view.associatedTables);

    showChoices(lstTables_, view.tables);
    showText(txtTableName_, view.tableName);
    cmdDeleteTable_->setEnabled(view.deleteTableEnabled);

    showChoices(cboTablesInFieldsTab_, view.fieldsTables);
    showChoices(lstFields_, view.fields);
    showText(txtFieldName_, view.fieldName);
    lblFieldType_->setText(view.fieldType);
    lblFieldSize_->setText(view.fieldSize);
    cmdDeleteField_->setEnabled(view.deleteFieldEnabled);

    showChoices(cboTablesInRecordsTab_, view.recordsTables);
    showChoices(cboSort_, view.sortColumns);
    {
        // Both buttons are blocked while one is checked and the other is unchecked by exclusivity,
        // so neither change is signalled.
        const QSignalBlocker ascending(optAscending_), descending(optDescending_);
        (view.ascending ? optAscending_ : optDescending_)->setChecked(true);
    }
    {
        // The selection model is blocked while the page is replaced and reselected, so the manager
        // does not hear its own selected row as a user choice.
        const QSignalBlocker blocker(msgRecords_->selectionModel());
        records_->showPage(view.gridHeader, view.gridRows);
        msgRecords_->resizeColumnsToContents();
        // A selectedRow of -1 leaves the new page without a selected row.
        if (view.selectedRow >= 0)
            msgRecords_->selectRow(view.selectedRow);
    }
    cmdDeleteRecord_->setEnabled(view.deleteRecordEnabled);
    showText(txtRecordsPerPage_, view.recordsPerPage);
    showText(txtRecordPosition_, view.recordPosition);
    cmdPrevious_->setEnabled(view.previousEnabled);
    cmdNext_->setEnabled(view.nextEnabled);

    // The manager closes the window by clearing visible; exitStatus then picks accept or the base
    // reject, which skips this class's reject that would only ask the manager again.
    if (!view.visible && isVisible()) {
        if (view.exitStatus)
            accept();
        else
            QDialog::reject();
    }
    showing_ = false;
}

void frmDatabase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The manager is activated each time the window is shown, after the base class has handled the
    // show.
    manager_->activate();
}

void frmDatabase::reject()
{
    // Escape and any other reject go to the manager as Ok instead of closing; the window closes
    // only when showView sees the manager hide it.
    manager_->ok();
}

void frmDatabase::closeEvent(QCloseEvent *event)
{
    // Once the manager has cleared visible, the close goes ahead as normal.
    if (!manager_->view().visible) {
        QDialog::closeEvent(event);
        return;
    }
    // Otherwise the close is refused and handed to the manager as Ok, the same as the Ok button.
    event->ignore();
    manager_->ok();
}

namespace vlm {

// Builds the window, gives it the document and the caller, blocks until it closes and returns its
// exit status.
bool showDatabaseManager(clsDocument &document, DatabaseManagerCaller &caller, QWidget *parent)
{
    frmDatabase dialog(parent);
    dialog.initializeDatabaseContext(document, caller);
    dialog.exec();
    return dialog.getExitStatus();
}

} // namespace vlm
