#pragma once
// "Preferences": every user preference on five tabs, edited on a
// preferences object of the dialog's own that it reads from the ini file.
// OK checks the input in a fixed order (the first failure says why and
// stays), writes the ini file, copies the preferences into the program's
// and applies them; Cancel and Escape drop them. The dialog is modal, so
// nothing else changes the preferences while it is open.

#include "common/clsPreferences.h"
#include "shell/stylepickers.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class ucLabel;
class ucSizes;

namespace vlm {
class ColorSwatch;
}

class frmPreferences : public QDialog, public vlm::StyleImages {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget *parent = nullptr);

    // The dialog's own preferences.
    clsPreferences &getObject() { return preferences_; }

    // The pictures of the drawing defaults on their buttons, which open
    // their pickers on the dialog's preferences.
    void setStyleImage(const QString &buttonKey, int32_t value) override;
    // The picker that a drawing-default button opened, while it is open.
    vlm::StylePicker *stylePicker() const { return stylePicker_; }

private:
    QWidget *generalTab();
    QWidget *gridTab();
    QWidget *documentTab();
    QWidget *drawTab();
    QWidget *fontTab();
    void load();
    void writeValuesToGeneralUI();
    void writeValuesToDocumentUI();
    // The size boxes of the document types, each with its type.
    std::array<std::pair<ucSizes *, clsPreferences::SizedType>, clsPreferences::SizedTypes> sizeBoxes() const;
    void stockChosen(ucSizes *sizes, int dpi, double width, double height, int scaleMode, bool barcode,
                     const QString &category, const QString &product);
    void browse();
    void restoreGridDefaults();
    void swapColours();
    void showStylePicker(const QString &buttonKey);
    void ok();
    bool inputAccepted();
    void readControls();

    clsPreferences preferences_;

    QTabWidget *tabs_;
    QLineEdit *txtPath_;
    QComboBox *cboPaperSizeNumber_;
    QComboBox *cboPaperScaleMode_;
    QCheckBox *chkShowToolTips_;
    QCheckBox *chkHintWindow_;
    QLineEdit *txtSizeOfGrid_;
    vlm::ColorSwatch *picGrdClr_;
    QCheckBox *chkShowGrid_;
    QToolBar *tlbGridStyle_;
    QListWidget *lstDocuments_;
    QStackedWidget *documentFrames_;
    ucSizes *ucszBusinessCard_;
    ucSizes *ucszEnvelope_;
    ucSizes *ucszLabel_;
    ucSizes *ucszBarcode_;
    QComboBox *cboNotes_;
    QComboBox *cboStamp_;
    QPlainTextEdit *txtSendersAdd_;
    QComboBox *cboFeedStyle_;
    ucLabel *ucLabelDB_;
    ucLabel *ucBarcodeLabelDB_;
    QComboBox *cboBarcodeType_;
    QToolBar *tlbToolBoxProperties_;
    QToolBar *tlbShapeTypes_;
    vlm::ColorSwatch *picForegroundColor_;
    vlm::ColorSwatch *picBackgroundColor_;
    QComboBox *cboFontNames_;
    int loadedFontEntry_ = -1; // the font list's entry once the dialog was loaded
    QComboBox *cboFontSizes_;
    vlm::ColorSwatch *picFontColor_;
    QLabel *lblfontPreview_;
    QPointer<vlm::StylePicker> stylePicker_;
};
