/*
 * Drives the new-document dialog through its tabs, then the add-ons box and the database fields
 * checklist, and hands each shown widget to the caller's save callback with a file path in the
 * output folder. One frmNewWindow is reused for all of its pictures. Each step changes its focus,
 * typed text, radio choice, current tab or wizard page before the next picture, so the order of
 * the steps decides what each picture shows. An optional template file is copied into the business
 * card template folder before the dialog is built and removed after its picture. The result is
 * true only if every save call returned true.
 */
#include "tools/newdocumentshots.h"

#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/frmWizardFields.h"
#include "shell/newdoc/frmMoreTemplates.h"
#include "shell/newdoc/frmNewWindow.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace vlm::tools {

namespace {

// Keys as the user types them, each to the widget that has the focus.
void typeAtFocus(const QString &keys)
{
    // Each character becomes one KeyPress event and no release is sent. A tab goes as Qt::Key_Tab
    // with no text, so the focused widget moves the focus on. Any other character goes as
    // Key_unknown with the character as its text, which is what text fields insert.
    for (const QChar key : keys) {
        // The focus is looked up again for each key because a tab moves it. If no widget has the
        // focus, the rest of the keys are dropped.
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return;
        QKeyEvent press(QEvent::KeyPress, key == QLatin1Char('\t') ? Qt::Key_Tab : Qt::Key_unknown,
                        Qt::NoModifier, key == QLatin1Char('\t') ? QString() : QString(key));
        // sendEvent delivers the event at once instead of queuing it, so each key is handled
        // before the next one is looked at.
        QApplication::sendEvent(focus, &press);
    }
}

} // namespace

bool saveNewDocumentDialogs(const QDir &out, const QString &templateFile,
                            const std::function<bool(QWidget &, const QString &)> &save)
{
    bool saved = true;
    // save is called before the && so that a failed picture does not skip the later ones; once any
    // save fails, saved stays false.
    const auto shot = [&](QWidget &window, const char *name) {
        saved = save(window, out.filePath(QLatin1String(name))) && saved;
    };
    // The card folder holds the one template while the dialog is up.
    const QString shownTemplate = Paths::templatesFolder() + QStringLiteral("/Business Card/Sample card.vlm");
    // The copy happens only when a template is given. If the folder cannot be made or the copy
    // fails, withTemplate is false and the chosen-template picture is skipped. QFile::copy does
    // not overwrite a file that is already there, so an existing file also counts as a failure.
    const bool withTemplate = !templateFile.isEmpty() && QDir().mkpath(QFileInfo(shownTemplate).path())
                              && QFile::copy(templateFile, shownTemplate);
    frmNewWindow dialog;
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("sstDocuments"));
    shot(dialog, "newdocument-card.png");
    // Width tabbed through, and 0.45 typed as the height.
    dialog.activateWindow();
    auto *sizes = dialog.findChild<QWidget *>(QStringLiteral("ucszBusinessCard"));
    // Focus starts at the width field, so the two tab keys move on from it as a user tabbing
    // would; the height field is then focused directly before 0.45 is typed.
    sizes->findChild<QWidget *>(QStringLiteral("txtWidth"))->setFocus(Qt::TabFocusReason);
    typeAtFocus(QStringLiteral("\t\t"));
    sizes->findChild<QWidget *>(QStringLiteral("txtHeight"))->setFocus(Qt::TabFocusReason);
    typeAtFocus(QStringLiteral("0.45"));
    shot(dialog, "newdocument-card-typed.png");
    dialog.findChild<QRadioButton *>(QStringLiteral("optCardTemplate"))->setChecked(true);
    shot(dialog, "newdocument-card-template.png");
    if (withTemplate) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("filBusinessCard"));
        list->setFocus(Qt::TabFocusReason);
        list->item(0)->setSelected(true); // as a click on the current first row does
        shot(dialog, "newdocument-card-template-chosen.png");
        // The copy is removed right after its picture so it does not stay in the templates folder.
        QFile::remove(shownTemplate);
    }

    // The tab indices follow the picture names: 1 is the envelope with its wizard, 2 the label and
    // 3 the barcode label.
    tabs->setCurrentIndex(1);
    auto *wizard = dialog.findChild<QTabWidget *>(QStringLiteral("sstEnvelope"));
    // A receiver address is filled in so the address page of the wizard has text to show.
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("txt_receiver_add"))
        ->setPlainText(QStringLiteral("Ann Smith\n1 Main Street\nSpringfield"));
    const char *pages[] = {"newdocument-wizard-preferences.png", "newdocument-wizard-address.png",
                           "newdocument-wizard-feed.png"};
    // The bound of 3 matches the three names in pages.
    for (int page = 0; page < 3; ++page) {
        wizard->setCurrentIndex(page);
        shot(dialog, pages[page]);
    }
    dialog.findChild<QRadioButton *>(QStringLiteral("optEnvelopeScratch"))->setChecked(true);
    shot(dialog, "newdocument-envelope-scratch.png");
    tabs->setCurrentIndex(2);
    shot(dialog, "newdocument-label.png");
    tabs->setCurrentIndex(3);
    shot(dialog, "newdocument-barcode.png");
    // Each dialog is hidden after its last picture, before the next one is built.
    dialog.hide();

    frmMoreTemplates addOns;
    shot(addOns, "addons.png");
    addOns.hide();

    // The checklist is given a shared clsDatabase on the sample database so that it has fields to
    // list.
    auto source = std::make_shared<clsDatabase>();
    source->associateSampleDatabase();
    frmWizardFields fields;
    fields.initializeFieldsDisplay(source);
    shot(fields, "wizardfields.png");
    fields.hide();
    return saved;
}

} // namespace vlm::tools
