#include "tests/support/scripteddialogs.h"

#include "platform/error.h"

namespace vlm::test {

std::optional<Color> ScriptedColorChooser::chooseColor(QWidget *, Color initial)
{
    shown_.push_back(initial);
    if (answers_.empty())
        return std::nullopt;
    const std::optional<Color> colour = answers_.front();
    answers_.pop_front();
    return colour;
}

void ScriptedColorChooser::clear()
{
    answers_.clear();
    shown_.clear();
}

std::optional<QImage> ScriptedPictureChooser::choosePicture(QWidget *, bool changingPicture)
{
    shown_.push_back(changingPicture);
    if (answers_.empty())
        return std::nullopt;
    std::optional<QImage> picture = std::move(answers_.front());
    answers_.pop_front();
    return picture;
}

void ScriptedPictureChooser::clear()
{
    answers_.clear();
    shown_.clear();
}

std::optional<PrinterSetupChoice> ScriptedPrinterSetup::showPrinterSetup(QWidget *,
                                                                         const PrinterSetupRequest &request)
{
    shown_.push_back(request);
    if (answers_.empty())
        return std::nullopt;
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.fails)
        throw Error(ErrorNumber::PrinterDialogFailure);
    return answer.choice;
}

void ScriptedPrinterSetup::clear()
{
    answers_.clear();
    shown_.clear();
}

ScriptedColorChooser &colorChooser()
{
    static ScriptedColorChooser service;
    return service;
}

ScriptedPictureChooser &pictureChooser()
{
    static ScriptedPictureChooser service;
    return service;
}

ScriptedPrinterSetup &printerSetup()
{
    static ScriptedPrinterSetup service;
    return service;
}

ScriptedHelp &help()
{
    static ScriptedHelp service;
    return service;
}

} // namespace vlm::test
