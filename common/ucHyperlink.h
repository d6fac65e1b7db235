#pragma once
// A label that looks like a link and opens the help at its help context
// when clicked. The control takes the label's size whenever the caption
// changes. Its enabled state is the widget's.

#include <QWidget>

#include <cstdint>

class QLabel;

class ucHyperlink : public QWidget {
    Q_OBJECT
public:
    explicit ucHyperlink(QWidget *parent = nullptr);
    // A link with its caption and help context, as the windows place them.
    ucHyperlink(const QString &caption, int32_t contextId, QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    // 0 transparent, 1 opaque; values above 1 are stored as 1.
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t backStyle);
    // The label's font; the setter takes the font without its underline.
    QFont Font() const;
    void setLinkFont(const QFont &font);
    int32_t ContextID() const { return contextId_; }
    void setContextID(int32_t contextId) { contextId_ = contextId; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToLabel();

    QLabel *lblMessage_;
    bool autoSize_ = true;
    int16_t backStyle_ = 1;
    int32_t contextId_ = 0;
};
