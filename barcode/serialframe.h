#pragma once
// The barcode editor's "Serialized" frame: start, increment and digit count
// of the numbers, a prefix and a suffix, and a preview of the first number.
//
// The boxes keep each other in bounds as they change: an empty start reads
// 0, an increment of 0 or none reads 1, the digit count stays within 1 to
// 128 and limits the start and increment boxes to that many characters.

#include <QGroupBox>
#include <QString>

class QLabel;
class QLineEdit;
class clsSerializedData;

namespace vlm {

// The first number as printed: the prefix, the start filled with "0" up to
// the digit count, the suffix.
QString serialPreview(const QString &prefix, const QString &start, int digits, const QString &suffix);

// The first failed check of the start and increment texts before OK, as
// its message; "" when both are in range.
QString serialProblem(const QString &start, const QString &increment);

class SerialFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SerialFrame(QWidget *parent = nullptr);

    // Fills the boxes from the settings: the digit count, start, increment,
    // prefix and suffix, each box keeping the others in bounds.
    void load(const clsSerializedData &settings);
    // Writes the start and increment (a box that holds no whole number
    // leaves its value), prefix and suffix into the settings.
    void readSerialValuesFromUI(clsSerializedData &settings) const;
    // As readSerialValuesFromUI, and the digit count.
    void store(clsSerializedData &settings) const;
    // The message of the first failed check; "" when the numbers are fine.
    QString problem() const;

private:
    void startChanged();
    void incrementChanged();
    void digitsChanged();
    // Cuts the changed box's last character when the sum of both numbers
    // has more digits than the count and the changed one alone too.
    void fit(QLineEdit *changed, const QLineEdit *other);
    int digits() const;
    void showPreview();
    // Runs a handler unless another one is running.
    template <typename Step> void updating(Step step);

    QLineEdit *txtMinimumValue_;
    QLineEdit *txtIncrement_;
    QLineEdit *txtMaxDigits_;
    QLineEdit *txtPrefix_;
    QLineEdit *txtSuffix_;
    QLabel *lblSerialPreview_;
    bool updating_ = false;
};

} // namespace vlm
