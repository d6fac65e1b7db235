/*
 * Runs the Page Settings dialog over copy_, a private copy of a page-settings object.
 * setPageSetting loads the copy, and setDisplay fits the tabs and pictures to documentType_; both
 * end in showSettings, which pushes copy_ into every control. Each control writes into copy_ as
 * the user changes it. showSizeAndMargins shows lengths, held in inches, in the chosen unit at the
 * document's dpi, and raises showing_ so its own writes are not read back. OK reads every control
 * into copy_ once more and hands it to the prepared document or the open window, depending on
 * caller_.
 */
#include "shell/print/frmPGSet.h"

#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modCommon.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "common/numbertext.h"
#include "common/ucTextbox.h"
#include "common/ucUpDownButton.h"
#include "document/clsDocument.h"
#include "editor/frmVLDoc.h"
#include "platform/messages.h"
#include "printsetup/modPrint.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/feedstyles.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Tab positions in the order the constructor adds them. setDisplay hides and shows tabs by these
// indices, so the two orders must stay the same.
enum Tab { PaperTab = 0, MarginsTab = 1, LayoutTab = 2, CropMarksTab = 3, FeedTab = 4 };

QRadioButton *option(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A ucTextbox for one length in the display unit; showSizeAndMargins fills it and lengthChanged
// reads it back.
ucTextbox *lengthBox(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *box = new ucTextbox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

// A named label, also used with empty text to hold a picture.
QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A sheet of paper, portrait or landscape, with a letter on it.
QPixmap orientationPicture(bool landscape)
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The same 36 by 52 sheet is turned on its side for landscape, roughly centred in the 64-pixel
    // square.
    const QRect sheet = landscape ? QRect(6, 16, 52, 36) : QRect(14, 6, 36, 52);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(sheet, Qt::AlignCenter, QStringLiteral("A"));
    return picture;
}

// The crop marks of a style on a card.
QIcon cropMarksIcon(int32_t style)
{
    QPixmap picture(28, 24);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QRect card(7, 6, 14, 12);
    painter.fillRect(card, QColor(200, 215, 240));
    // Dotted outlines the card with a dotted pen. Cross puts a 6-pixel cross on each corner.
    // PageMarks draws short ticks at the picture's edges in line with the card's sides. Any other
    // style leaves only the filled card.
    painter.setPen(QPen(Qt::black, 1, style == CropMarks::Dotted ? Qt::DotLine : Qt::SolidLine));
    if (style == CropMarks::Dotted)
        painter.drawRect(card);
    if (style == CropMarks::Cross) {
        for (const QPoint corner : {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()}) {
            painter.drawLine(corner - QPoint(3, 0), corner + QPoint(3, 0));
            painter.drawLine(corner - QPoint(0, 3), corner + QPoint(0, 3));
        }
    }
    if (style == CropMarks::PageMarks) {
        for (const int x : {card.left(), card.right()}) {
            painter.drawLine(x, 0, x, 2);
            painter.drawLine(x, 21, x, 23);
        }
        for (const int y : {card.top(), card.bottom()}) {
            painter.drawLine(0, y, 2, y);
            painter.drawLine(25, y, 27, y);
        }
    }
    return QIcon(picture);
}

// The diagram's sheet of several cards, or the envelope on its paper.
QPixmap diagramPicture(bool envelope)
{
    QPixmap picture(200, 150);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(10, 5, 180, 140);
    // The envelope is a rectangle whose two flap lines meet at its middle. The other picture is
    // three rows of two cards on the sheet.
    if (envelope) {
        painter.setBrush(QColor(255, 245, 210));
        painter.drawRect(40, 35, 120, 70);
        painter.drawLine(40, 35, 100, 75);
        painter.drawLine(160, 35, 100, 75);
        return picture;
    }
    painter.setBrush(QColor(210, 225, 245));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            painter.drawRect(30 + column * 75, 20 + row * 40, 65, 32);
    return picture;
}

QString layoutDescription(PageLayout layout)
{
    // Text for lblDesc_, set by enableForLayout; a value outside the four layouts gives an empty
    // string.
    switch (layout) {
    case PageLayout::Single: return QStringLiteral("Single Business Card/Label.");
    case PageLayout::AutoCalculate:
        return QStringLiteral("Automatically computes number of Rows and Columns for Business Cards/Labels.");
    case PageLayout::Custom:
        return QStringLiteral("Allows to customize Margins, number of Rows and Columns.");
    case PageLayout::LabelStock:
        return QStringLiteral("Reads number of Rows, Columns and Margins from a Database.");
    }
    return {};
}

} // namespace

frmPGSet::frmPGSet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPGSet"));
    setWindowTitle(QStringLiteral("Page Settings"));
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setAccessibleName(QStringLiteral("Page Settings"));
    SSTab1_->addTab(paperTab(), QStringLiteral("&Paper Size"));
    SSTab1_->addTab(marginsTab(), QStringLiteral("Page &Margins"));
    SSTab1_->addTab(layoutTab(), QStringLiteral("&Layout"));
    SSTab1_->addTab(cropMarksTab(), QStringLiteral("&Crop Marks"));
    // The tabs are added in the order of the Tab enum.
    SSTab1_->addTab(feedTab(), QStringLiteral("&Envelope Feed"));

    const vlm::ClosingButtons closing = vlm::closingButtons(
        *this, {QStringLiteral("cmdOk"), QStringLiteral("0K")},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, HelpContext::PageSettings);
    closing.ok->setAccessibleName(QStringLiteral("OK")); // read as the word, not as "zero K"
    // At the left of the row, and between Cancel and Help for Tab.
    QPushButton *defaults = vlm::dialogButton(this, QStringLiteral("cmdDefault"), QStringLiteral("&Default"));
    setTabOrder(closing.cancel, defaults);

    auto *column = new QVBoxLayout(this);
    // The diagram is built after the tabs because it ties focus tracking to the margin and spacing
    // boxes that marginsTab and layoutTab created.
    column->addWidget(diagram());
    column->addWidget(SSTab1_);
    column->addLayout(vlm::closingRow(closing, {defaults}));
    // SetFixedSize makes the dialog shrink or grow to fit its contents when setDisplay hides tabs
    // and pictures, and keeps the user from resizing it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(closing.ok, &QPushButton::clicked, this, &frmPGSet::cmdOk_Click);
    connect(defaults, &QPushButton::clicked, this, &frmPGSet::cmdDefault_Click);

    // The constructor's load stands for "Form_Load" in failure reports.
    vlm::reportingFailures(QStringLiteral("Form_Load"), [this] {
        if (modPrinterDriver::hasDefaultPrinterChanged())
            vlm::showMessageBox({QStringLiteral("Default Printer has been changed.")});
        // The paper choice made here is repeated by showSettings once page settings are loaded.
        fillPaperList();
    });
}

QWidget *frmPGSet::paperTab()
{
    auto *tab = new QWidget(this);
    cboPaperSizes_ = new QComboBox(tab);
    cboPaperSizes_->setObjectName(QStringLiteral("cboPaperSizes"));
    cboPaperSizes_->setAccessibleName(QStringLiteral("Paper Size"));
    cboPaperSizes_->setMinimumContentsLength(24);
    cboPaperScaleMode_ = new QComboBox(tab);
    cboPaperScaleMode_->setObjectName(QStringLiteral("cboPaperScaleMode"));
    cboPaperScaleMode_->setAccessibleName(QStringLiteral("Unit"));
    // Each unit row carries its scale-mode code as item data, and showSettings finds the row by
    // that data.
    cboPaperScaleMode_->addItem(QStringLiteral("inches"), modConversion::Inches);
    cboPaperScaleMode_->addItem(QStringLiteral("centimeters"), modConversion::Centimetres);
    cboPaperScaleMode_->addItem(QStringLiteral("milimeters"), modConversion::Millimetres);
    lblPgSizeWidth_ = caption(QStringLiteral("lblPgSizeWidth"), QString(), tab);
    lblPgSizeHeight_ = caption(QStringLiteral("lblPgSizeHeight"), QString(), tab);

    auto *orientation = new QGroupBox(QStringLiteral("Orientation"), tab);
    fraOrientation_ = orientation;
    optPortrait_ = option(QStringLiteral("optPortrait"), QStringLiteral("Portrait"), orientation);
    optLandscape_ = option(QStringLiteral("optLandscape"), QStringLiteral("Landscape"), orientation);
    imgOrientation_ = caption(QStringLiteral("imgOrientation"), QString(), orientation);
    imgOrientation_->setPixmap(orientationPicture(false));
    auto *orientationGrid = new QGridLayout(orientation);
    orientationGrid->addWidget(imgOrientation_, 0, 0, 2, 1);
    orientationGrid->addWidget(optPortrait_, 0, 1);
    orientationGrid->addWidget(optLandscape_, 1, 1);

    auto *grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Paper"), tab), 0, 0);
    grid->addWidget(cboPaperSizes_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Unit"), tab), 1, 0);
    grid->addWidget(cboPaperScaleMode_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width"), tab), 2, 0);
    grid->addWidget(lblPgSizeWidth_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height"), tab), 3, 0);
    grid->addWidget(lblPgSizeHeight_, 3, 1);
    grid->addWidget(orientation, 1, 2, 3, 1);

    // currentIndexChanged fires for changes made in code as well, and showSettings relies on that
    // to redraw lengths. activated fires only on a user's pick, so filling or selecting the paper
    // list in code never runs paperChosen.
    connect(cboPaperScaleMode_, &QComboBox::currentIndexChanged, this, &frmPGSet::unitChosen);
    connect(cboPaperSizes_, &QComboBox::activated, this, &frmPGSet::paperChosen);
    connect(optPortrait_, &QRadioButton::clicked, this, [this] { orientationChosen(false); });
    connect(optLandscape_, &QRadioButton::clicked, this, [this] { orientationChosen(true); });
    return tab;
}

QWidget *frmPGSet::marginsTab()
{
    auto *tab = new QWidget(this);
    txt_topmargin_ = lengthBox(QStringLiteral("txt_topmargin"), QStringLiteral("Top Margin"), tab);
    txt_bottomMargin_ = lengthBox(QStringLiteral("txt_bottomMargin"), QStringLiteral("Bottom Margin"), tab);
    txt_leftmargin_ = lengthBox(QStringLiteral("txt_leftmargin"), QStringLiteral("Left Margin"), tab);
    txt_rightMargin_ = lengthBox(QStringLiteral("txt_rightMargin"), QStringLiteral("Right Margin"), tab);
    auto *grid = new QGridLayout(tab);
    const std::pair<const char *, ucTextbox *> rows[] = {{"Top", txt_topmargin_},
                                                         {"Bottom", txt_bottomMargin_},
                                                         {"Left", txt_leftmargin_},
                                                         {"Right", txt_rightMargin_}};
    int row = 0;
    for (const auto &[name, box] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(name), tab), row, 0);
        grid->addWidget(box, row, 1);
        // Every margin row gets a unit caption. unitCaptions_ also collects the two spacing
        // captions from layoutTab, and showSizeAndMargins sets all six to the unit's name.
        unitCaptions_.append(new QLabel(tab));
        grid->addWidget(unitCaptions_.last(), row++, 2);
    }
    auto *note =
        new QLabel(QStringLiteral("Note: Margins can only be modified for single or custom layout."), tab);
    note->setWordWrap(true);
    grid->addWidget(note, row, 0, 1, 3);
    // Stretching the empty column 3 keeps columns 0 to 2 at their natural width.
    grid->setColumnStretch(3, 1);
    return tab;
}

QWidget *frmPGSet::layoutTab()
{
    auto *tab = new QWidget(this);
    auto *perPage = new QGroupBox(QStringLiteral("Printing per page"), tab);
    optSingle_ = option(QStringLiteral("optSingle"), QStringLiteral("&Single"), perPage);
    optMax_ = option(QStringLiteral("optMax"), QStringLiteral("&Auto Calculate"), perPage);
    optCustom_ = option(QStringLiteral("optCustom"), QStringLiteral("Custo&m"), perPage);
    optDefult_label_ = option(QStringLiteral("optDefult_label"), QStringLiteral("D&efault"), perPage);
    lblDesc_ = caption(QStringLiteral("lblDesc"), QString(), perPage);
    lblDesc_->setWordWrap(true);
    lblDesc_->setMinimumHeight(lblDesc_->fontMetrics().height() * 3);
    lblDesc_->setMinimumWidth(180);
    auto *perPageGrid = new QGridLayout(perPage);
    perPageGrid->addWidget(optSingle_, 0, 0);
    perPageGrid->addWidget(optMax_, 1, 0);
    perPageGrid->addWidget(optCustom_, 2, 0);
    perPageGrid->addWidget(optDefult_label_, 3, 0);
    perPageGrid->addWidget(lblDesc_, 0, 1, 4, 1);

    auto *spacing = new QGroupBox(QStringLiteral("Inter-cell spacing"), tab);
    txt_rowSeperation_ = lengthBox(QStringLiteral("txt_rowSeperation"), QStringLiteral("Row"), spacing);
    txt_colSeperation_ = lengthBox(QStringLiteral("txt_colSeperation"), QStringLiteral("Column"), spacing);
    auto *spacingGrid = new QGridLayout(spacing);
    spacingGrid->addWidget(new QLabel(QStringLiteral("Row"), spacing), 0, 0);
    spacingGrid->addWidget(txt_rowSeperation_, 0, 1);
    spacingGrid->addWidget(new QLabel(QStringLiteral("Column"), spacing), 1, 0);
    spacingGrid->addWidget(txt_colSeperation_, 1, 1);
    for (int row = 0; row < 2; ++row) {
        unitCaptions_.append(new QLabel(spacing));
        spacingGrid->addWidget(unitCaptions_.last(), row, 2);
    }

    auto *count = new QGroupBox(QStringLiteral("Number of"), tab);
    txtNoRows_ = new QLineEdit(count);
    txtNoRows_->setObjectName(QStringLiteral("txtNoRows"));
    txtNoRows_->setAccessibleName(QStringLiteral("Rows"));
    txtNoCol_ = new QLineEdit(count);
    txtNoCol_->setObjectName(QStringLiteral("txtNoCol"));
    txtNoCol_->setAccessibleName(QStringLiteral("Columns"));
    auto *countGrid = new QGridLayout(count);
    auto *rowsSpin = new ucUpDownButton(count);
    rowsSpin->setObjectName(QStringLiteral("jspRows"));
    auto *colsSpin = new ucUpDownButton(count);
    colsSpin->setObjectName(QStringLiteral("jspCols"));
    jspRows_ = rowsSpin;
    jspCols_ = colsSpin;
    // The rows and columns boxes accept at most three digits, which matches spin's cap of 999.
    // Each box is made wide enough for five zeros plus padding.
    int row = 0;
    for (const auto &[name, box, spinner] :
         {std::tuple{"Rows", txtNoRows_, rowsSpin}, std::tuple{"Columns", txtNoCol_, colsSpin}}) {
        box->setMaxLength(3);
        modNumericHandler::setNumericOnly(box);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
        countGrid->addWidget(new QLabel(QString::fromLatin1(name), count), row, 0);
        countGrid->addWidget(box, row, 1);
        countGrid->addWidget(spinner, row++, 2);
        // The box is copied into each lambda, because the loop's tuple is gone when a spinner
        // fires.
        connect(spinner, &ucUpDownButton::SpinUp, this, [this, box = box] { spin(box, 1); });
        connect(spinner, &ucUpDownButton::SpinDown, this, [this, box = box] { spin(box, -1); });
    }

    auto *grid = new QGridLayout(tab);
    grid->addWidget(perPage, 0, 0, 2, 1);
    grid->addWidget(spacing, 0, 1);
    grid->addWidget(count, 1, 1);

    const std::pair<QRadioButton *, PageLayout> layouts[] = {{optSingle_, PageLayout::Single},
                                                             {optMax_, PageLayout::AutoCalculate},
                                                             {optCustom_, PageLayout::Custom},
                                                             {optDefult_label_, PageLayout::LabelStock}};
    // Each layout radio passes its layout code to layoutChosen, copied into the lambda.
    for (const auto &[button, layout] : layouts)
        connect(button, &QRadioButton::clicked, this, [this, layout = layout] { layoutChosen(layout); });
    // Every length box writes into copy_ as its value changes. lengthChanged ignores changes made
    // while showSizeAndMargins is filling the boxes.
    for (ucTextbox *box : {txt_topmargin_, txt_bottomMargin_, txt_leftmargin_, txt_rightMargin_,
                           txt_rowSeperation_, txt_colSeperation_})
        connect(box, &ucTextbox::valueChanged, this, [this, box] { lengthChanged(box); });
    return tab;
}

QWidget *frmPGSet::cropMarksTab()
{
    auto *tab = new QWidget(this);
    tlbBorders_ = new QToolBar(tab);
    tlbBorders_->setObjectName(QStringLiteral("tlbBorders"));
    tlbBorders_->setIconSize(QSize(28, 24));
    // The action group makes the four checkable actions exclusive. Each action's data holds its
    // style number, 0 to 3, which showSettings compares with the copy's crop marks and OK reads
    // back.
    borders_ = new QActionGroup(tab);
    const char *names[] = {"No Marks", "Dotted Marks", "Cross Marks", "Page Marks"};
    for (int32_t style = 0; style < 4; ++style) {
        QAction *action = tlbBorders_->addAction(cropMarksIcon(style), QString::fromLatin1(names[style]));
        action->setCheckable(true);
        action->setData(style);
        borders_->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] { cropMarksChosen(style); });
    }
    auto *column = new QVBoxLayout(tab);
    column->addWidget(tlbBorders_);
    column->addStretch();
    return tab;
}

QWidget *frmPGSet::feedTab()
{
    auto *tab = new QWidget(this);
    tlbDocumentFeed_ = new QToolBar(tab);
    tlbDocumentFeed_->setObjectName(QStringLiteral("tlbDocumentFeed"));
    tlbDocumentFeed_->setIconSize(QSize(34, 34));
    feeds_ = new QActionGroup(tab);
    // Twelve exclusive, checkable feed styles, each with its number as data; the tooltip doubles
    // as the action's text.
    for (int32_t feed = 0; feed < 12; ++feed) {
        const QString tip = vlm::feedToolTip(feed);
        QAction *action = tlbDocumentFeed_->addAction(vlm::feedIcon(feed), tip);
        action->setToolTip(tip);
        action->setCheckable(true);
        action->setData(feed);
        feeds_->addAction(action);
        connect(action, &QAction::triggered, this, [this, feed] { feedChosen(feed); });
    }
    auto *note = caption(QStringLiteral("lblNote"), QString(), tab);
    note->setWordWrap(true);
    // lblNote starts empty and keeps room for two lines of feed notes.
    note->setMinimumHeight(note->fontMetrics().height() * 2);
    auto *column = new QVBoxLayout(tab);
    column->addWidget(new QLabel(QStringLiteral("Select a suitable feed style for your printer."), tab));
    column->addWidget(tlbDocumentFeed_);
    column->addWidget(note);
    column->addStretch();
    return tab;
}

QWidget *frmPGSet::diagram()
{
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("picDiagram"));
    imgMultipleCards_ = caption(QStringLiteral("imgMultipleCards"), QString(), frame);
    imgMultipleCards_->setPixmap(diagramPicture(false));
    imgEnvelope_ = caption(QStringLiteral("imgEnvelope"), QString(), frame);
    imgEnvelope_->setPixmap(diagramPicture(true));
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto place = [&](const char *name, const char *text, int row, int column, Qt::Alignment alignment) {
        QLabel *label = caption(QString::fromLatin1(name), QString::fromLatin1(text), frame);
        grid->addWidget(label, row, column, alignment);
        return label;
    };
    QLabel *top = place("lblTopMargin", "Top Margin", 0, 1, Qt::AlignHCenter);
    QLabel *width = place("lblPageWidth", "Page Width", 0, 2, Qt::AlignRight);
    QLabel *left = place("lblLeftMargin", "Left Margin", 1, 0, Qt::AlignRight);
    QLabel *right = place("lblRightMargin", "Right Margin", 1, 2, Qt::AlignLeft);
    QLabel *bottom = place("lblBottomMargin", "Bottom Margin", 2, 1, Qt::AlignHCenter);
    QLabel *height = place("lblPageHeight", "Page Height", 2, 2, Qt::AlignRight);
    QLabel *rows = place("lblRowSeparation", "Separation between rows", 3, 0, Qt::AlignLeft);
    QLabel *columns = place("lblColSeparation", "Separation between columns", 3, 2, Qt::AlignRight);
    Q_UNUSED(width);
    Q_UNUSED(height);
    // Both pictures share the centre cell, and setDisplay hides both before showing the one for
    // the document type.
    grid->addWidget(imgMultipleCards_, 1, 1, Qt::AlignCenter);
    grid->addWidget(imgEnvelope_, 1, 1, Qt::AlignCenter);
    // The two separation captions are hidden for envelopes by setDisplay.
    separationCaptions_ = {rows, columns};
    const std::pair<ucTextbox *, QLabel *> captions[] = {
        {txt_topmargin_, top},     {txt_bottomMargin_, bottom}, {txt_leftmargin_, left},
        {txt_rightMargin_, right}, {txt_rowSeperation_, rows},  {txt_colSeperation_, columns}};
    for (const auto &[box, label] : captions) {
        // A ucTextbox is made of child widgets, so focus arrives at its inner line edits. Each
        // inner edit is watched and paired with the diagram caption to make bold.
        for (QLineEdit *part : box->findChildren<QLineEdit *>()) {
            part->installEventFilter(this);
            captionOf_.append({part, label});
        }
    }
    return frame;
}

bool frmPGSet::eventFilter(QObject *watched, QEvent *event)
{
    // FocusIn bolds the caption paired with the inner edit, and FocusOut returns it to normal
    // weight. The event always goes on to QDialog's filter.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (const auto &[part, label] : captionOf_) {
            if (part != watched)
                continue;
            QFont font = label->font();
            font.setBold(event->type() == QEvent::FocusIn);
            label->setFont(font);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPGSet::fillPaperList()
{
    cboPaperSizes_->clear();
    const QStringList names = modPrinterDriver::getPaperSizeNames();
    const QStringList numbers = modPrinterDriver::getPaperSizeNumbers();
    // Names and numbers from the driver are paired by position, and entries beyond the shorter
    // list are dropped. The paper size number becomes the item data.
    for (qsizetype i = 0; i < names.size() && i < numbers.size(); ++i)
        cboPaperSizes_->addItem(names[i], numbers[i].toInt());
    const int index = cboPaperSizes_->findData(int(copy_.getPaperSizeNumber()));
    // A paper number missing from the list selects the first paper.
    cboPaperSizes_->setCurrentIndex(index >= 0 ? index : 0);
}

int32_t frmPGSet::unit() const
{
    // Both the unit and the dpi come from copy_, so every conversion follows the settings being
    // edited.
    return copy_.getPaperDisplayScaleMode();
}

int32_t frmPGSet::dpi() const
{
    return copy_.getDocumentDPI();
}

void frmPGSet::setPageSetting(const clsPageSettings &pageSettings)
{
    // From here on, edits go only to copy_; the given settings object is not touched.
    copy_.assignObject(pageSettings);
    showSettings();
}

void frmPGSet::setDisplay(frmVLDoc *window)
{
    // For caller "vl", a null window leaves the dialog as it was, and window_ keeps its previous
    // value.
    if (caller_ == QLatin1String("vl") && !window)
        return;
    window_ = window;
    vlm::reportingFailures(QStringLiteral("setDisplay"), [this] {
        // Everything that depends on the type is hidden first and the right parts are shown again,
        // so a repeated call leaves no stale picture or option.
        imgMultipleCards_->hide();
        imgEnvelope_->hide();
        optDefult_label_->hide();
        const bool envelope = documentType_ == DocumentType::Envelope;
        // Envelopes see only Paper Size and Envelope Feed. Every other type sees all tabs except
        // Envelope Feed.
        SSTab1_->setTabVisible(MarginsTab, !envelope);
        SSTab1_->setTabVisible(LayoutTab, !envelope);
        SSTab1_->setTabVisible(CropMarksTab, !envelope);
        SSTab1_->setTabVisible(FeedTab, envelope);
        if (envelope) {
            imgEnvelope_->show();
            modCommon::setFeedStyleNote(this, copy_.getDocumentFeed());
            fraOrientation_->hide();
        } else {
            imgMultipleCards_->show();
            // The label-stock option is offered only for labels and barcode labels.
            optDefult_label_->setVisible(documentType_ == DocumentType::Label
                                         || documentType_ == DocumentType::BarcodeLabel);
        }
        for (QLabel *label : separationCaptions_)
            label->setVisible(!envelope);
        showSettings();
    });
}

void frmPGSet::showSettings()
{
    // setChecked on a radio raises no clicked signal, so the orientation and layout handlers are
    // called directly below.
    txtNoRows_->setText(QString::number(copy_.getNumOfRows()));
    txtNoCol_->setText(QString::number(copy_.getNumOfCols()));
    for (QAction *action : borders_->actions())
        action->setChecked(action->data().toInt() == copy_.getCropMarks());
    const bool landscape = copy_.getPrintOrientation() != modPrinterDriver::Portrait;
    (landscape ? optLandscape_ : optPortrait_)->setChecked(true);
    // This also redraws the orientation picture. At this point optMax_ still holds the earlier
    // layout choice, since the layout radios are set further down.
    orientationChosen(landscape);
    for (QAction *action : feeds_->actions())
        action->setChecked(action->data().toInt() == copy_.getDocumentFeed());
    switch (copy_.getPageLayout()) {
    case PageLayout::Custom: optCustom_->setChecked(true); break;
    case PageLayout::LabelStock: optDefult_label_->setChecked(true); break;
    case PageLayout::AutoCalculate: optMax_->setChecked(true); break;
    case PageLayout::Single: optSingle_->setChecked(true); break;
    }
    // A layout other than Custom goes through layoutChosen, which stores it and reloads the row
    // and column counts from copy_. Custom only sets enabling and the description, and keeps the
    // counts just shown.
    if (copy_.getPageLayout() != PageLayout::Custom)
        layoutChosen(copy_.getPageLayout());
    else
        enableForLayout(PageLayout::Custom);
    // The paper of the settings shown, so that OK keeps it.
    const int paper = cboPaperSizes_->findData(int(copy_.getPaperSizeNumber()));
    if (cboPaperSizes_->count() > 0)
        cboPaperSizes_->setCurrentIndex(paper >= 0 ? paper : 0);
    // A stored unit of zero or less is taken as inches.
    if (copy_.getPaperDisplayScaleMode() <= 0)
        copy_.setPaperDisplayScaleMode(modConversion::Inches);
    const int unitIndex = cboPaperScaleMode_->findData(int(copy_.getPaperDisplayScaleMode()));
    // Changing the unit row fires currentIndexChanged, and unitChosen then redraws the lengths.
    // The redraw is called here only when the row stays the same, so it runs once either way.
    if (unitIndex >= 0 && unitIndex != cboPaperScaleMode_->currentIndex())
        cboPaperScaleMode_->setCurrentIndex(unitIndex);
    else
        showSizeAndMargins();
}

void frmPGSet::showSizeAndMargins()
{
    // showing_ stays raised while the boxes are filled, so the valueChanged of each setTextValue
    // is not converted back into copy_ by lengthChanged.
    showing_ = true;
    vlm::skippingFailures([this] {
        const QString unitName = modConversion::getUnitAbbreviation(unit());
        // Millimetres show one decimal, and inches and centimetres show two.
        const int decimals = unit() == modConversion::Millimetres ? 1 : 2;
        const auto shown = [&](double inches) {
            return vlm::formatFixedDecimals(modConversion::convertInchesToUnit(unit(), inches, dpi()),
                                            decimals)
                   + QLatin1Char(' ') + unitName;
        };
        lblPgSizeWidth_->setText(shown(copy_.getPrintoutWidth()));
        lblPgSizeHeight_->setText(shown(copy_.getPrintoutHeight()));
        const std::pair<ucTextbox *, double> lengths[] = {
            {txt_topmargin_, copy_.getTopMargin()},         {txt_bottomMargin_, copy_.getBottomMargin()},
            {txt_leftmargin_, copy_.getLeftMargin()},       {txt_rightMargin_, copy_.getRightMargin()},
            {txt_rowSeperation_, copy_.getRowSeparation()}, {txt_colSeperation_, copy_.getColSeparation()}};
        for (const auto &[box, inches] : lengths)
            box->setTextValue(modConversion::convertInchesToUnit(unit(), inches, dpi()));
        for (QLabel *label : unitCaptions_)
            label->setText(unitName);
    });
    showing_ = false;
}

void frmPGSet::unitChosen()
{
    const int index = cboPaperScaleMode_->currentIndex();
    // The index is -1 only when the list is empty. Otherwise the row's position plus one is stored
    // as the display scale mode before the redraw.
    if (index < 0)
        return;
    copy_.setPaperDisplayScaleMode(int16_t(index + 1));
    showSizeAndMargins();
}

void frmPGSet::paperChosen()
{
    // paperChosen stands for "cboPaperSizes_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("cboPaperSizes_Click"), [this] {
        // If the default printer changed, the list is refilled from the driver and the user's pick
        // is dropped instead of stored.
        if (modPrinterDriver::hasDefaultPrinterChanged()) {
            vlm::showMessageBox(
                {QStringLiteral("Printer settings has changed."), vlm::MessageIcon::Information});
            fillPaperList();
            return;
        }
        copy_.setPaperSizeNumber(int16_t(cboPaperSizes_->currentData().toInt()));
        // Under auto-calculate, layoutChosen recomputes rows and columns for the new paper before
        // the sizes are redrawn.
        if (optMax_->isChecked())
            layoutChosen(PageLayout::AutoCalculate);
        showSizeAndMargins();
    });
}

void frmPGSet::orientationChosen(bool landscape)
{
    copy_.setPrintOrientation(landscape ? modPrinterDriver::Landscape : modPrinterDriver::Portrait);
    imgOrientation_->setPixmap(orientationPicture(landscape));
    // A turned page changes the auto-calculated grid, so the layout is recomputed before the
    // redraw.
    if (optMax_->isChecked())
        layoutChosen(PageLayout::AutoCalculate);
    showSizeAndMargins();
}

void frmPGSet::enableForLayout(PageLayout layout)
{
    // Rows, columns, spinners and spacing are editable only for Custom, and margins only for
    // Single and Custom. AutoCalculate and LabelStock leave them all disabled.
    const bool grid = layout == PageLayout::Custom;
    const bool margins = layout == PageLayout::Single || layout == PageLayout::Custom;
    for (QWidget *control : std::initializer_list<QWidget *>{txtNoRows_, txtNoCol_, jspRows_, jspCols_,
                                                             txt_rowSeperation_, txt_colSeperation_})
        control->setEnabled(grid);
    for (ucTextbox *box : {txt_topmargin_, txt_bottomMargin_, txt_leftmargin_, txt_rightMargin_})
        box->setEnabled(margins);
    lblDesc_->setText(layoutDescription(layout));
}

void frmPGSet::layoutChosen(PageLayout layout)
{
    // layoutChosen stands for "optLayout_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("optLayout_Click"), [&] {
        copy_.setPageLayout(layout);
        enableForLayout(layout);
        // For Custom, the counts already in the boxes are left for the user. Other layouts show
        // the counts copy_ now holds and redraw sizes and margins from it.
        if (layout == PageLayout::Custom)
            return;
        txtNoRows_->setText(QString::number(copy_.getNumOfRows()));
        txtNoCol_->setText(QString::number(copy_.getNumOfCols()));
        showSizeAndMargins();
    });
}

void frmPGSet::lengthChanged(ucTextbox *box)
{
    if (showing_)
        return;
    vlm::skippingFailures([&] {
        // Converts the box's value from the display unit to inches at the document's dpi and
        // stores it in the field that matches the box.
        const double inches = modConversion::convertUnitToInches(unit(), box->getValue(), dpi());
        if (box == txt_topmargin_)
            copy_.setTopMargin(inches);
        else if (box == txt_bottomMargin_)
            copy_.setBottomMargin(inches);
        else if (box == txt_leftmargin_)
            copy_.setLeftMargin(inches);
        else if (box == txt_rightMargin_)
            copy_.setRightMargin(inches);
        else if (box == txt_rowSeperation_)
            copy_.setRowSeparation(inches);
        else if (box == txt_colSeperation_)
            copy_.setColSeparation(inches);
    });
}

void frmPGSet::cropMarksChosen(int32_t style)
{
    // Stores the style, then reloads every control from copy_, which checks the matching action
    // again.
    copy_.setCropMarks(style);
    showSettings();
}

void frmPGSet::feedChosen(int32_t feed)
{
    copy_.setDocumentFeed(feed);
    showSettings();
    // The note is set after showSettings, so it describes the feed just chosen.
    modCommon::setFeedStyleNote(this, feed);
}

void frmPGSet::spin(QLineEdit *box, int step)
{
    const int value = box->text().toInt();
    // Up adds one, up to 999. Down subtracts one only while the value is above 0, so the box never
    // goes below 0. Text that is not a number counts as 0: up then gives 1 and down does nothing.
    if (step > 0 || value > 0)
        box->setText(QString::number(std::min(value + step, 999)));
}

void frmPGSet::cmdOk_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdOk_Click"), [this] {
        if (caller_ == QLatin1String("vl") && !window_)
            return;
        // Every layout except Single needs at least one row and one column. Empty boxes read as 0
        // and stop OK as well.
        if (!optSingle_->isChecked() && (txtNoRows_->text().toInt() == 0 || txtNoCol_->text().toInt() == 0)) {
            modError::showMessage(modError::ErrorKind,
                                  QStringLiteral("Number of Rows or Columns cannot be 0"));
            return;
        }
        // Most controls already wrote into copy_ as they changed. Reading them all back here makes
        // the stored settings match the screen, each field through its own skippingFailures call.
        const auto step = [](auto action) { vlm::skippingFailures(action); };
        step([this] {
            if (cboPaperSizes_->count() > 0)
                copy_.setPaperSizeNumber(int16_t(cboPaperSizes_->currentData().toInt()));
        });
        step([this] {
            copy_.setPrintOrientation(optLandscape_->isChecked() ? modPrinterDriver::Landscape
                                                                 : modPrinterDriver::Portrait);
        });
        const auto inches = [this](const ucTextbox *box) {
            return modConversion::convertUnitToInches(unit(), box->getValue(), dpi());
        };
        step([&] { copy_.setTopMargin(inches(txt_topmargin_)); });
        step([&] { copy_.setBottomMargin(inches(txt_bottomMargin_)); });
        step([&] { copy_.setLeftMargin(inches(txt_leftmargin_)); });
        step([&] { copy_.setRightMargin(inches(txt_rightMargin_)); });
        step([&] { copy_.setRowSeparation(inches(txt_rowSeperation_)); });
        step([&] { copy_.setColSeparation(inches(txt_colSeperation_)); });
        step([this] {
            PageLayout layout = PageLayout::Single;
            if (optMax_->isChecked())
                layout = PageLayout::AutoCalculate;
            else if (optCustom_->isChecked())
                layout = PageLayout::Custom;
            else if (optDefult_label_->isChecked())
                layout = PageLayout::LabelStock;
            copy_.setPageLayout(layout);
        });
        step([this] { copy_.setNumOfRows(txtNoRows_->text().toInt()); });
        step([this] { copy_.setNumOfCols(txtNoCol_->text().toInt()); });
        step([this] {
            const QAction *pressed = borders_->checkedAction();
            // With no action checked, crop marks store as 0.
            copy_.setCropMarks(pressed ? pressed->data().toInt() : 0);
        });
        step([this] {
            const QAction *pressed = feeds_->checkedAction();
            copy_.setDocumentFeed(pressed ? pressed->data().toInt() : 0);
        });
        // For "new" the settings go to prepared_ when it is set, and for "vl" to window_, which
        // setDisplay set. Any other caller leaves them in copy_.
        if (caller_ == QLatin1String("new") && prepared_)
            prepared_->assignPageSettings(&copy_);
        else if (caller_ == QLatin1String("vl"))
            window_->assignPageSettings(&copy_);
        // cancelled_ is cleared before accept, so the caller sees it as soon as exec returns.
        cancelled_ = false;
        accept();
    });
}

void frmPGSet::cmdDefault_Click()
{
    // Resets copy_ and redraws every control; nothing reaches a document until OK.
    copy_.resetDefaults();
    showSettings();
}
