/*
 * Stands in for the program's dialogs with scripted answers. Each call records what it was shown,
 * then takes the next queued answer; an empty queue, or an empty entry in it, acts as a cancel.
 * Each service is one static instance reached through its accessor, so a script and its record
 * last until clear() empties both.
 */
#include "tests/support/scripteddialogs.h"

#include "platform/error.h"

namespace vlm::test {

namespace {

// The next answer of a script, or nothing (a cancel) when none is left.
template <typename T> std::optional<T> next(std::deque<std::optional<T>> &answers)
{
    if (answers.empty())
        return std::nullopt;
    // Swapping takes the answer out of the queue's front before that slot is dropped.
    std::optional<T> answer;
    answer.swap(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<Color> ScriptedColorChooser::chooseColor(QWidget *, Color initial, CustomColors &customColors)
{
    shown_.push_back(initial);
    customShown_.push_back(customColors);
    return next(answers_);
}

void ScriptedColorChooser::clear()
{
    answers_.clear();
    shown_.clear();
    customShown_.clear();
}

std::optional<FileChoice> ScriptedFileDialogs::saveFile(const FileDialogRequest &request)
{
    savesShown_.push_back(request);
    return next(saves_);
}

std::optional<FileChoice> ScriptedFileDialogs::openFile(const FileDialogRequest &request)
{
    opensShown_.push_back(request);
    return next(opens_);
}

std::optional<QStringList> ScriptedFileDialogs::openFiles(const FileDialogRequest &request)
{
    // Multiple-file opens are recorded in the same list as single opens, in call order, but are
    // answered from their own queue.
    opensShown_.push_back(request);
    return next(manyOpens_);
}

void ScriptedFileDialogs::clear()
{
    saves_.clear();
    opens_.clear();
    manyOpens_.clear();
    savesShown_.clear();
    opensShown_.clear();
}

std::optional<QImage> ScriptedPictureChooser::choosePicture(QWidget *, bool changingPicture)
{
    shown_.push_back(changingPicture);
    return next(answers_);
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
    // The answer is taken off the queue before a failing one throws, so the next call gets the
    // next answer rather than the same failure.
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

ScriptedFileDialogs &fileDialogs()
{
    static ScriptedFileDialogs service;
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
