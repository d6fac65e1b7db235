#pragma once
// The editor of a numbering sequence's settings, which the auto-number
// dialog and the barcode editor's "Serialized" frame share: in a frame
// "serial data" the start (txtMinimumValue), increment (txtIncrement) and
// digit count boxes, each under its help link; prefix (txtPrefix) and
// suffix (txtSuffix) under theirs; where the host lets the padding be
// chosen, the options "prepend zeros", "prepend spaces" and "compact"; and
// a frame "preview" with the first number as it prints.
//
// The boxes keep each other in bounds as they change: an empty start reads
// 0, an increment of 0 or none reads 1, the digit count stays within 1 to
// 128. The digit count cuts neither number: a start or an increment of more
// digits stays as typed, and problem() names it for the host to refuse at
// OK. Where the host keeps the sum within the digits, start + increment
// never needs more digits than the count while both fit it: the other box
// is lowered to fit.

#include "datamerge/clsSerializedData.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vlm {

class NumberSettingsEditor : public QWidget {
    Q_OBJECT
public:
    // What differs between the editor's hosts.
    struct Host {
        QString digitsName;  // the control names of the digit count box
        QString previewName; // and of the preview
        bool keepsSumWithinDigits = false;
        bool choosesPadding = false;
        // The largest start the host takes, and what it says of a start
        // beyond it and of an increment above 32767.
        int32_t largestStart = 0;
        QString startRangeMessage;
        QString incrementRangeMessage;
    };

    explicit NumberSettingsEditor(Host host, QWidget *parent = nullptr);

    // Fills the boxes from the settings: the digit count, increment and
    // start (each box keeping the others in bounds), prefix, suffix and,
    // where it is chosen here, the padding (a code of none checks none).
    void load(const clsSerializedData &settings);
    // Writes the start and increment (a box that holds no whole number
    // leaves its value), prefix and suffix into the settings.
    void readSerialValuesFromUI(clsSerializedData &settings) const;
    // As readSerialValuesFromUI, and the digit count and the padding where
    // it is chosen here.
    void store(clsSerializedData &settings) const;
    // The message of the first failed check before OK; "" when the numbers
    // are fine.
    QString problem() const;

private:
    QWidget *serialDataFrame();
    QWidget *paddingOptions();
    void startChanged();
    void incrementChanged();
    void digitsChanged();
    // start + increment within the digit count while both fit it: the
    // other box becomes the largest number of that many digits less the
    // changed one (which, at that largest number, is lowered by one first).
    void fit(QLineEdit *changed, QLineEdit *other);
    int32_t digits() const;
    int32_t paddingOption() const;
    void showPreview();
    // Runs a change handler unless another one is running, then the preview.
    template <typename Step> void updating(Step step);

    Host host_;
    QLineEdit *txtMinimumValue_;
    QLineEdit *txtIncrement_;
    QLineEdit *txtDigits_;
    QLineEdit *txtPrefix_;
    QLineEdit *txtSuffix_;
    QRadioButton *optZeros_ = nullptr;
    QRadioButton *optSpaces_ = nullptr;
    QRadioButton *optCompact_ = nullptr;
    QLabel *lblPreview_;
    bool updating_ = false;
};

} // namespace vlm
