/*
 * Builds error-box texts and shows them through vlm::showMessageBox. reportError is the path for
 * failures: it drops number 0 and defers itself on threads that hold their boxes. It then runs the
 * installed beforeErrorReport hook and shows the box that errorText composes. showMessage maps a
 * kind code to an icon for plain boxes.
 */
#include "common/modError.h"

#include "common/services.h"
#include "platform/messages.h"

namespace modError {
QString errorText(const QString &procedure, int number, const QString &description)
{
    // An empty description falls back to the standard text for the number.
    const QString desc = description.isEmpty() ? vlm::standardErrorDescription(number) : description;
    // The resource error ignores the procedure and the description and shows a fixed hint about
    // lowering the dpi.
    if (number == vlm::ErrorNumber::NoResources)
        return QStringLiteral("Your system is unable to provide required resources for the selected "
                              "document. Please try a smaller print resolution (dpi).");
    // Numbers in the printer range get a shorter box that omits the procedure: "Printer Error: "
    // and the number, then the description on the next line.
    if (number >= vlm::ErrorNumber::PrinterError && number <= vlm::ErrorNumber::PrinterInformation)
        return QStringLiteral("Printer Error: ") + QString::number(number) + QStringLiteral("\r\n") + desc;
    return QStringLiteral("Error in : ") + procedure + QStringLiteral("\r\nNumber : ")
           + QString::number(number) + QStringLiteral("\r\nDescription : ") + desc;
}

void reportError(const QString &procedure, int number, const QString &description)
{
    // This check runs before the deferral, so a zero number is never queued either.
    if (number == 0)
        return;
    // A thread that holds its boxes reports on the program's thread later,
    // where the hook runs.
    if (vlm::HeldMessages::hold([=] { reportError(procedure, number, description); }))
        return;
    // The hook runs only when one is installed and always before the box, while the mouse may
    // still be captured.
    if (const vlm::BeforeErrorReport &before = vlm::services::beforeErrorReport.current())
        before();
    vlm::MessageRequest box;
    box.text = errorText(procedure, number, description);
    box.icon = vlm::MessageIcon::Error;
    vlm::showMessageBox(box);
}

void reportError(const QString &procedure, const vlm::Error &error)
{
    reportError(procedure, error.number(), error.description());
}

void showMessage(int kind, const QString &text)
{
    vlm::MessageRequest box;
    box.text = text;
    switch (kind) {
    case Warning: box.icon = vlm::MessageIcon::Warning; break;
    case ErrorKind: box.icon = vlm::MessageIcon::Error; break;
    case Information: box.icon = vlm::MessageIcon::Information; break;
    // Unknown kinds return before any box is built or shown.
    default: return;
    }
    vlm::showMessageBox(box);
}

} // namespace modError
