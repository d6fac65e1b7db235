#pragma once
// Scripted forms of the dialog services for tests: the colour dialog, the
// file dialogs, the picture chooser, the printer setup and the help. Each
// records what it was asked and answers from its script; the test main
// installs them for every test and empties them before each.

#include "platform/colorchooser.h"
#include "platform/filedialogs.h"
#include "platform/help.h"
#include "platform/picturechooser.h"
#include "platform/printersetup.h"

#include <deque>
#include <optional>
#include <vector>

namespace vlm::test {

class ScriptedColorChooser final : public ColorChooser {
public:
    // Without an answer left, the dialog counts as cancelled. A chosen
    // colour leaves the custom colours as they were offered.
    std::optional<Color> chooseColor(QWidget *owner, Color initial, CustomColors &customColors) override;
    void answer(std::optional<Color> colour) { answers_.push_back(colour); }
    // The starting colour of every dialog shown.
    const std::vector<Color> &shown() const { return shown_; }
    // The custom colours that each dialog offered.
    const std::vector<CustomColors> &customColorsShown() const { return customShown_; }
    void clear();

private:
    std::deque<std::optional<Color>> answers_;
    std::vector<Color> shown_;
    std::vector<CustomColors> customShown_;
};

// The save and open dialogs. Each dialog records its request and takes the next answer of its own kind; without one it counts
// as cancelled.
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::optional<FileChoice> saveFile(const FileDialogRequest &request) override;
    std::optional<FileChoice> openFile(const FileDialogRequest &request) override;
    std::optional<QStringList> openFiles(const FileDialogRequest &request) override;

    // The next save or open dialog answers the path with the type (from 1);
    // nothing cancels it.
    void answerSave(std::optional<FileChoice> choice) { saves_.push_back(std::move(choice)); }
    void answerOpen(std::optional<FileChoice> choice) { opens_.push_back(std::move(choice)); }
    // The next dialog choosing many files answers the paths; nothing
    // cancels it. Its requests join opensShown().
    void answerOpenFiles(std::optional<QStringList> paths) { manyOpens_.push_back(std::move(paths)); }

    // What each dialog was asked, in order.
    const std::vector<FileDialogRequest> &savesShown() const { return savesShown_; }
    const std::vector<FileDialogRequest> &opensShown() const { return opensShown_; }
    void clear();

private:
    std::deque<std::optional<FileChoice>> saves_;
    std::deque<std::optional<FileChoice>> opens_;
    std::deque<std::optional<QStringList>> manyOpens_;
    std::vector<FileDialogRequest> savesShown_;
    std::vector<FileDialogRequest> opensShown_;
};

class ScriptedPictureChooser final : public PictureChooser {
public:
    // Without an answer left, the chooser counts as cancelled.
    std::optional<QImage> choosePicture(QWidget *owner, bool changingPicture) override;
    void answer(std::optional<QImage> picture) { answers_.push_back(std::move(picture)); }
    // The changing-picture flag of every chooser shown.
    const std::vector<bool> &shown() const { return shown_; }
    void clear();

private:
    std::deque<std::optional<QImage>> answers_;
    std::vector<bool> shown_;
};

class ScriptedPrinterSetup final : public PrinterSetupDialog {
public:
    // Without an answer left, the dialog counts as cancelled; a failing
    // answer throws vlm::Error 32757.
    std::optional<PrinterSetupChoice> showPrinterSetup(QWidget *owner,
                                                       const PrinterSetupRequest &request) override;
    void answer(std::optional<PrinterSetupChoice> choice) { answers_.push_back({choice, false}); }
    void fail() { answers_.push_back({std::nullopt, true}); }
    // Every request shown, in order.
    const std::vector<PrinterSetupRequest> &shown() const { return shown_; }
    void clear();

private:
    struct Answer {
        std::optional<PrinterSetupChoice> choice;
        bool fails = false;
    };
    std::deque<Answer> answers_;
    std::vector<PrinterSetupRequest> shown_;
};

class ScriptedHelp final : public HelpService {
public:
    void showHelpContext(int32_t context) override { contexts_.push_back(context); }
    // Every context asked for, in order.
    const std::vector<int32_t> &contexts() const { return contexts_; }
    void clear() { contexts_.clear(); }

private:
    std::vector<int32_t> contexts_;
};

ScriptedColorChooser &colorChooser();
ScriptedFileDialogs &fileDialogs();
ScriptedPictureChooser &pictureChooser();
ScriptedPrinterSetup &printerSetup();
ScriptedHelp &help();

} // namespace vlm::test
