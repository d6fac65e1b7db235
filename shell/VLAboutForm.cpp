#include "shell/VLAboutForm.h"

#include "common/webaddresses.h"
#include "platform/webaddress.h"
#include "shell/maker.h"

#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace {

// A label whose link is ready for Enter as soon as the Tab key reaches it.
class LinkLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLabel::focusInEvent(event);
        // Focus that arrives by Tab or Backtab is moved one step further in the same direction,
        // and QLabel moves that step onto its keyboard-accessible link, so Enter activates the
        // link without a second Tab.
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
};

// Label picks the class to create, with LinkLabel used for links; the caption also becomes the
// accessible name, and link replaces that name because its own caption is markup.
template <typename Label = QLabel> QLabel *text(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new Label(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(caption);
    label->setWordWrap(true);
    return label;
}

// A link that opens its address, clicked or, reached with Tab, with Enter;
// a failure to open it is ignored.
QLabel *link(QWidget *parent, const char *name, const QString &caption, const QString &address)
{
    // Only the caption is HTML-escaped; the address goes into the href exactly as given.
    QLabel *label = text<LinkLabel>(
        parent, name, QStringLiteral("<a href=\"%1\">%2</a>").arg(address, caption.toHtmlEscaped()));
    label->setAccessibleName(caption);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The address is also kept as a dynamic property named address, apart from the markup.
    label->setProperty("address", address);
    // The label is the context object, so the connection ends when the label is destroyed; the
    // slot receives the href target, which is the address passed in.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &target) { vlm::openWebAddress(target); });
    return label;
}

} // namespace

VLAboutForm::VLAboutForm(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Registers the shell resources so that the :/shell/ picture path below can be found.
    Q_INIT_RESOURCE(shell);
    setObjectName(QStringLiteral("VLAboutForm"));
    setWindowTitle(QStringLiteral(" About Vellumo"));
    setAccessibleName(QStringLiteral("About Vellumo"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setAccessibleName(QStringLiteral("Vellumo"));
    // Scaled to fit within 160 by 100 pixels while keeping the picture's aspect ratio.
    picture->setPixmap(QPixmap(QStringLiteral(":/shell/Picture1.png"))
                           .scaled(160, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignTop);

    QLabel *title = text(this, "lblTitle", QStringLiteral("Vellumo"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2);
    title->setFont(big);
    const QString home = vlm::homePageAddress();
    const QString mail = vlm::supportMailAddress();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setHorizontalSpacing(14);
    // The picture spans rows 0 to 5 of column 0, so it sits beside all six labels of column 1.
    layout->addWidget(picture, 0, 0, 6, 1);
    layout->addWidget(title, 0, 1);
    layout->addWidget(text(this, "lblVersion", QStringLiteral("Version 1.0 Beta v99-2")), 1, 1);
    layout->addWidget(text(this, "lblMaker", QStringLiteral("Made by %1").arg(QLatin1String(maker::Name))), 2,
                      1);
    layout->addWidget(link(this, "lblHomePage", home, home), 3, 1);
    // Only the href gets the mailto: prefix; the visible caption is the bare address.
    layout->addWidget(link(this, "lblSupportMail", mail, QStringLiteral("mailto:") + mail), 4, 1);
    QLabel *warning =
        text(this, "lblDisclaimer",
             QStringLiteral("Warning: this program is protected by copyright law and "
                            "international treaties. Unauthorised copying or distribution of "
                            "this program, or of any part of it, may result in severe civil and "
                            "criminal penalties."));
    // The minimum width sets how wide the wrapped warning lays out, which the fixed-size layout
    // then adopts.
    warning->setMinimumWidth(300);
    layout->addWidget(warning, 5, 1);
    // The dialog is held at the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void VLAboutForm::keyPressEvent(QKeyEvent *event)
{
    // Every key that reaches the dialog, Escape or not, is accepted and rejects it, so the event
    // goes no further to the parent.
    event->accept();
    reject();
}
