/*
 * Builds the save-changes prompt on ButtonDialog. A word-wrapped note and a question go into the
 * text area, separated by 8 pixels. Three buttons follow, each paired with the SaveChoiceCode it
 * stands for.
 */
#include "datamerge/dialogs/frmQuitDatabase.h"

#include <QBoxLayout>
#include <QLabel>

frmQuitDatabase::frmQuitDatabase(QWidget *parent)
    : vlm::ButtonDialog(parent)
{
    setObjectName(QStringLiteral("frmQuitDatabase"));
    setWindowTitle(QStringLiteral("Save database changes"));
    auto *note =
        new QLabel(QStringLiteral("Changes made to the to the working copy of the database have not been "
                                  "saved back in to the original (master) database."),
                   this);
    note->setObjectName(QStringLiteral("lblNote"));
    // Word wrap lets the long note break across lines.
    note->setWordWrap(true);
    auto *question = new QLabel(QStringLiteral("Do you want to save database changes?"), this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    textArea().addWidget(note);
    textArea().addSpacing(8);
    textArea().addWidget(question);
    // The buttons are added in the order Save, Discard Changes, Cancel, each with its code.
    addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), SaveChoiceCode::Save);
    addButton(QStringLiteral("cmdDiscard"), QStringLiteral("&Discard Changes"),
              SaveChoiceCode::DiscardChanges);
    addButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), SaveChoiceCode::Cancel);
    setMinimumWidth(420);
}
