// vlmdialogs OUT_FOLDER [DOCUMENTS_FOLDER]
//
// Pictures of the program's dialogs for a person to look at (tools/screenshot
// --dialogs runs it on a virtual X display): the Barcode dialog on each of
// its tabs and with its "Serialized" and "From Database" frames, the
// editor's size tab as the new-document dialog shows it, and the
// label-stock picker beside the sheet picture it announces, the property
// dialogs of the drawing objects (tools/propertydialogshots.h), the
// database dialogs (tools/databasedialogshots.h), the print dialogs
// (tools/printdialogshots.h), the new-document dialogs
// (tools/newdocumentshots.h), the boxes that tell of a barcode drawn as
// another code, cut or too narrow (tools/barcodemessageshots.h), the grid and ruler dialogs, the Text Properties
// dialog on a new text in the preferred font, the preferences
// on each tab, the nine style pickers, the tip of the day, the shortcut list, the about box, the
// help viewer and, with a folder of documents, the open dialog previewing
// one of them and the data-source prompts (tools/filedialogshots.h). The label
// stocks are those of the catalogue beside the tool. A wrong command line ends with status 2, a
// picture that cannot be written with status 1.

#include "barcode/clsBarcode.h"
#include "barcode/frmBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "barcode/ucBarcodeInterface.h"
#include "common/labelstockcatalogue.h"
#include "common/modColor.h"
#include "common/screenfonts.h"
#include "common/services.h"
#include "common/ucLabel.h"
#include "document/clsDocument.h"
#include "document/clsLabels.h"
#include "common/clsPreferences.h"
#include "editor/frmFontOptions.h"
#include "editor/frmGridProperties.h"
#include "editor/frmRulers.h"
#include "platform/paths.h"
#include "shell/VLAboutForm.h"
#include "shell/frmPreferences.h"
#include "shell/frmShortcuts.h"
#include "shell/frmTooltip.h"
#include "shell/modHelp.h"
#include "shell/stylepickers.h"
#include "tools/barcodemessageshots.h"
#include "tools/mergemessageshots.h"
#include "tools/databasedialogshots.h"
#include "tools/filedialogshots.h"
#include "tools/newdocumentshots.h"
#include "tools/printdialogshots.h"
#include "tools/propertydialogshots.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdio>
#include <utility>

namespace {

bool save(QWidget &window, const QString &path)
{
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const qsizetype argumentCount = application.arguments().size();
    if (argumentCount != 2 && argumentCount != 3) {
        std::fprintf(stderr, "usage: vlmdialogs OUT_FOLDER [DOCUMENTS_FOLDER]\n");
        return 2;
    }
    const QDir out(application.arguments().at(1));
    QDir().mkpath(out.path());
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();
    vlm::services::screenFontProvider.install([] { return QFontDatabase::families(); });
    clsLabels labels;
    labels.setFileName(vlm::Paths::templatesFolder() + QStringLiteral("/vlml.vdb"));
    labels.openFile();
    vlm::services::labelStockCatalogue.install(&labels);
    bool saved = true;

    // The Barcode dialog on a UPC-A barcode of a label document.
    clsDocument document;
    document.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
    clsBarcode barcode;
    barcode.initializeObject();
    barcode.setCodeType(0);
    barcode.setRawCode(QStringLiteral("0-36000-29145"));
    frmBarcode dialog;
    dialog.setDocumentData(&document);
    dialog.setObject(&barcode);
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("sstBarcode"));
    const char *names[] = {"barcode-code.png", "barcode-font.png", "barcode-size.png"};
    for (int tab = 0; tab < 3; ++tab) {
        tabs->setCurrentIndex(tab);
        saved = save(dialog, out.filePath(QString::fromLatin1(names[tab]))) && saved;
    }
    tabs->setCurrentIndex(0);
    dialog.findChild<QRadioButton *>(QStringLiteral("optSerialized"))->setChecked(true);
    saved = save(dialog, out.filePath(QStringLiteral("barcode-serialized.png"))) && saved;
    dialog.findChild<QRadioButton *>(QStringLiteral("optFromDatabase"))->setChecked(true);
    saved = save(dialog, out.filePath(QStringLiteral("barcode-database.png"))) && saved;
    dialog.hide();

    // EAN-13 codes stored without their dash, spread over the two boxes,
    // and with their check digit, which the check box shows.
    for (const auto &[code, name] : {std::pair{"400638133393", "barcode-ean13-undashed.png"},
                                     std::pair{"4006381333931", "barcode-ean13-checked.png"}}) {
        clsBarcode stored;
        stored.initializeObject();
        stored.setCodeType(2);
        stored.setRawCode(QString::fromLatin1(code));
        frmBarcode ean;
        ean.setDocumentData(&document);
        ean.setObject(&stored);
        saved = save(ean, out.filePath(QString::fromLatin1(name))) && saved;
        ean.hide();
    }

    // The editor's size tab as the new-document dialog shows it, with the
    // label-stock picker.
    clsDocument labelDocument;
    labelDocument.getPageSettings().setDocumentType(DocumentType::BarcodeLabel);
    labelDocument.getPageSettings().setDocumentDimensions(1, 3.5, 2, 300);
    clsBarcode labelBarcode;
    labelBarcode.initializeObject();
    ucBarcodeInterface editor;
    editor.setDocumentData(&labelDocument);
    editor.setBarcodeSettings(&labelBarcode);
    editor.showLabelsCombo(true);
    editor.setLabelValues(QStringLiteral("Avery"), QStringLiteral("5160"));
    editor.findChild<QTabWidget *>(QStringLiteral("sstBarcode"))->setCurrentIndex(2);
    saved = save(editor, out.filePath(QStringLiteral("barcode-size-newdocument.png"))) && saved;
    editor.hide();

    // The label-stock picker with the sheet picture of its stock.
    QWidget host;
    host.setWindowTitle(QStringLiteral("Label stock"));
    auto *picker = new ucLabel(&host);
    auto *sheet = new QLabel(&host);
    sheet->setFixedSize(360, 360);
    sheet->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(&host);
    layout->addWidget(picker, 0, Qt::AlignTop);
    layout->addWidget(sheet);
    QObject::connect(picker, &ucLabel::selectionChanged, sheet,
                     [sheet](const QString &, const QString &, int16_t, double, double, int, const QString &,
                             bool, const QImage &preview) { sheet->setPixmap(QPixmap::fromImage(preview)); });
    picker->setLabelPreview(true);
    picker->showValues();
    picker->setComboValues(QStringLiteral("Avery"), QStringLiteral("5160"));
    saved = save(host, out.filePath(QStringLiteral("labelpicker.png"))) && saved;
    host.hide();

    saved = vlm::tools::savePropertyDialogs(out, save) && saved;
    saved = vlm::tools::saveDatabaseDialogs(out, save) && saved;
    saved = vlm::tools::savePrintDialogs(out, save) && saved;
    saved =
        vlm::tools::saveNewDocumentDialogs(
            out, argumentCount == 3 ? application.arguments().at(2) + QStringLiteral("/card.vlm") : QString(),
            save)
        && saved;
    saved = vlm::tools::saveBarcodeMessages(out, save) && saved;
    saved = vlm::tools::saveMergeMessages(out, save) && saved;

    // The grid and ruler dialogs, and the preferences on each tab.
    frmGridProperties grid;
    grid.setObject(&getApplicationPreferences());
    saved = save(grid, out.filePath(QStringLiteral("gridproperties.png"))) && saved;
    grid.hide();
    frmRulers rulers;
    saved = save(rulers, out.filePath(QStringLiteral("rulerproperties.png"))) && saved;
    rulers.hide();
    // A new text in the preferred font (the preferences' own "Arial", which a
    // Debian machine lacks: the lists show the family drawn instead).
    {
        frmFontOptions text;
        text.setObject(nullptr);
        text.show();
        text.findChild<QTextEdit *>(QStringLiteral("rtfFont"))
            ->insertPlainText(QStringLiteral("Text in ") + getApplicationPreferences().getFontName());
        saved = save(text, out.filePath(QStringLiteral("text-preferred-font.png"))) && saved;
    }
    frmPreferences preferences;
    auto *preferenceTabs = preferences.findChild<QTabWidget *>(QStringLiteral("SSTabPerference"));
    for (int tab = 0; tab < preferenceTabs->count(); ++tab) {
        preferenceTabs->setCurrentIndex(tab);
        saved = save(preferences, out.filePath(QStringLiteral("preferences-%1.png").arg(tab))) && saved;
    }
    preferences.hide();

    // The nine style pickers on the preferences' present values.
    for (int kind = int(vlm::PickerKind::FillStyle); kind <= int(vlm::PickerKind::BrushSize); ++kind) {
        vlm::StylePicker picker{vlm::PickerKind(kind)};
        picker.setAttribute(Qt::WA_DeleteOnClose, false);
        picker.setObject(getApplicationPreferences());
        saved = save(picker, out.filePath(QStringLiteral("picker-%1.png").arg(picker.objectName()))) && saved;
        picker.hide();
    }

    // The Help menu's windows and the help viewer at its default page.
    frmTooltip tips;
    saved = save(tips, out.filePath(QStringLiteral("tipoftheday.png"))) && saved;
    tips.hide();
    frmShortcuts shortcuts;
    saved = save(shortcuts, out.filePath(QStringLiteral("shortcuts.png"))) && saved;
    shortcuts.hide();
    VLAboutForm about;
    saved = save(about, out.filePath(QStringLiteral("about.png"))) && saved;
    about.hide();
    QWidget owner;
    modHelp::HelpViewer help(&owner);
    help.showHelpContext(0);
    saved = help.window() && save(*help.window(), out.filePath(QStringLiteral("helpviewer.png"))) && saved;
    help.closeAllHelp();
    if (argumentCount == 3)
        saved = vlm::tools::saveFileDialogs(out, application.arguments().at(2), save) && saved;
    vlm::services::labelStockCatalogue.install(nullptr);
    return saved ? 0 : 1;
}
