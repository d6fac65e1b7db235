#include "tools/newdocumentshots.h"

#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/frmWizardFields.h"
#include "shell/newdoc/frmMoreTemplates.h"
#include "shell/newdoc/frmNewWindow.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace vlm::tools {

bool saveNewDocumentDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    bool saved = true;
    const auto shot = [&](QWidget &window, const char *name) {
        saved = save(window, out.filePath(QLatin1String(name))) && saved;
    };
    frmNewWindow dialog;
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("sstDocuments"));
    shot(dialog, "newdocument-card.png");
    dialog.findChild<QRadioButton *>(QStringLiteral("optCardTemplate"))->setChecked(true);
    shot(dialog, "newdocument-card-template.png");

    tabs->setCurrentIndex(1);
    auto *wizard = dialog.findChild<QTabWidget *>(QStringLiteral("sstEnvelope"));
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("txt_receiver_add"))
        ->setPlainText(QStringLiteral("Ann Smith\n1 Main Street\nSpringfield"));
    const char *pages[] = {"newdocument-wizard-preferences.png", "newdocument-wizard-address.png",
                           "newdocument-wizard-feed.png"};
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
    dialog.hide();

    frmMoreTemplates addOns;
    shot(addOns, "addons.png");
    addOns.hide();

    auto source = std::make_shared<clsDatabase>();
    source->associateSampleDatabase();
    frmWizardFields fields;
    fields.initializeFieldsDisplay(source);
    shot(fields, "wizardfields.png");
    fields.hide();
    return saved;
}

} // namespace vlm::tools
