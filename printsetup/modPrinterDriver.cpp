#include "printsetup/modPrinterDriver.h"

#include "platform/papernumbers.h"
#include "platform/pdffileprinter.h"
#include "platform/services.h"
#include "platform/usersettings.h"

#include <QPageSize>

#include <algorithm>
#include <utility>

namespace modPrinterDriver {
namespace {

struct CurrentPrinter {
    vlm::PrinterDescription description;
    int16_t paper = vlm::NoPaperNumber;
    int16_t orientation = Portrait;
    int16_t scaleMode = ScaleTwips;
};

struct DriverState {
    int serial = -1;
    std::optional<vlm::PrinterDescription> chosenDefault; // the printer setup's choice
    QString gonePrinter;                                  // the choice that was found gone, until it is told
    QString keptDefaultName;
    std::optional<CurrentPrinter> current;
    // The current printer was chosen while the printing system left a
    // question unanswered: the printer of this name ("" the default
    // printer) is chosen again when the current printer is next needed.
    std::optional<QString> choiceToSettle;
    bool listsBuilt = false;
    QString listsPrinter; // the default printer whose papers the lists hold
    QStringList paperNumbers;
    QStringList paperNames;
};

vlm::PrinterSystem &system()
{
    return vlm::printerSystem();
}

DriverState &state();

// Whether the printing system answered every question asked through it.
class Answers {
public:
    template <typename Answer> Answer operator()(Answer answer)
    {
        all_ = all_ && system().answered();
        return answer;
    }
    bool all() const { return all_; }

private:
    bool all_ = true;
};

// Where the printer setup's choice is kept between runs of the program: the
// program's own settings, never the system's default printer.
const QString SettingsApplication = QStringLiteral("Vellumo");
const QString SettingsSection = QStringLiteral("Printer");
const QString SettingsPrinter = QStringLiteral("Name");
const QString SettingsFile = QStringLiteral("File");

std::optional<vlm::PrinterDescription> keptChoice()
{
    const vlm::UserSettings &settings = vlm::userSettings();
    const QString name = settings.value(SettingsApplication, SettingsSection, SettingsPrinter);
    if (name.isEmpty())
        return std::nullopt;
    if (vlm::isPdfFilePrinter(name))
        return vlm::pdfFilePrinter(settings.value(SettingsApplication, SettingsSection, SettingsFile));
    return vlm::PrinterDescription{name, {}, {}};
}

void keepChoice(const vlm::PrinterDescription &printer)
{
    vlm::UserSettings &settings = vlm::userSettings();
    settings.setValue(SettingsApplication, SettingsSection, SettingsPrinter, printer.deviceName);
    settings.setValue(SettingsApplication, SettingsSection, SettingsFile,
                      vlm::isPdfFilePrinter(printer.deviceName) ? printer.port : QString());
}

// The system's default printer; the PDF file printer, which is always
// installed, when the system says it has none; "" while it has never
// answered (a job must not go into a file because the system was slow).
QString systemDefaultName(Answers &answers)
{
    const QString name = answers(system().defaultPrinterName());
    return name.isEmpty() && system().answered() ? vlm::pdfFilePrinterName() : name;
}

bool isInstalled(const QString &deviceName, Answers &answers)
{
    for (const vlm::PrinterDescription &p : answers(system().printers()))
        if (p.deviceName == deviceName)
            return true;
    return false;
}

// The program's default printer: the printer setup's choice while it is
// installed, else the system's. A choice that the printing system no longer
// lists is left for the rest of the run (and told once); one that cannot be
// looked up, as the system does not answer, stays.
QString programDefaultName(Answers &answers)
{
    DriverState &s = state();
    if (s.chosenDefault && !vlm::isPdfFilePrinter(s.chosenDefault->deviceName)
        && !isInstalled(s.chosenDefault->deviceName, answers) && system().answered()) {
        s.gonePrinter = s.chosenDefault->deviceName;
        s.chosenDefault.reset();
    }
    return s.chosenDefault ? s.chosenDefault->deviceName : systemDefaultName(answers);
}

std::optional<CurrentPrinter> printerNamed(const QString &deviceName, Answers &answers)
{
    if (vlm::isPdfFilePrinter(deviceName)) {
        // Its file is the one the printer setup chose, if it chose it.
        const std::optional<vlm::PrinterDescription> &chosen = state().chosenDefault;
        CurrentPrinter printer;
        printer.description =
            chosen && chosen->deviceName == deviceName ? *chosen : vlm::pdfFilePrinter(QString());
        printer.paper = vlm::pdfFileDefaultPaper();
        return printer;
    }
    const std::optional<vlm::PrinterDescription> &chosen = state().chosenDefault;
    std::optional<CurrentPrinter> printer;
    for (const vlm::PrinterDescription &p : answers(system().printers()))
        if (p.deviceName == deviceName)
            printer = CurrentPrinter{p};
    // The choice kept, while the printing system does not answer.
    if (!printer && chosen && chosen->deviceName == deviceName && !system().answered())
        printer = CurrentPrinter{*chosen};
    if (printer)
        printer->paper = answers(system().defaultPaper(deviceName));
    return printer;
}

// The printer of the name, "" for the program's default printer, becomes
// the current printer (the default may be none); false, and no change, for
// another name that no printer has. A choice made without every answer is
// made again when the current printer is next needed.
bool choosePrinter(const QString &deviceName)
{
    Answers answers;
    const std::optional<CurrentPrinter> printer =
        printerNamed(deviceName.isEmpty() ? programDefaultName(answers) : deviceName, answers);
    if (!printer && !deviceName.isEmpty())
        return false;
    DriverState &s = state();
    s.current = printer;
    s.choiceToSettle = answers.all() ? std::nullopt : std::optional(deviceName);
    return true;
}

// The current printer, chosen again when it was chosen without every answer.
const std::optional<CurrentPrinter> &settledCurrent()
{
    DriverState &s = state();
    if (s.choiceToSettle)
        choosePrinter(*s.choiceToSettle);
    return s.current;
}

// The state of the installed system; a new system starts with the state of
// a program just started: nothing kept, the default printer current.
DriverState &state()
{
    static DriverState s;
    if (s.serial != vlm::services::printerSystem.serial()) {
        s = DriverState();
        s.serial = vlm::services::printerSystem.serial();
        s.chosenDefault = keptChoice();
        choosePrinter(QString());
    }
    return s;
}

std::optional<vlm::PaperMetrics> measureOnCurrent(int16_t paperNumber)
{
    const std::optional<CurrentPrinter> &current = settledCurrent();
    if (!current)
        return std::nullopt;
    if (vlm::isPdfFilePrinter(current->description.deviceName))
        return vlm::measurePdfFilePaper(paperNumber);
    return system().measurePaper(current->description.deviceName, paperNumber);
}

// A known paper at its own size in portrait, without a printer's borders;
// nothing for a number that names no size.
std::optional<vlm::PaperMetrics> ownSize(int16_t paperNumber)
{
    const QPageSize size = vlm::pageSizeOfPaperNumber(paperNumber);
    if (!size.isValid())
        return std::nullopt;
    const QSizeF inches = size.size(QPageSize::Inch);
    return vlm::PaperMetrics{
        std::min(inches.width(), inches.height()), std::max(inches.width(), inches.height()), 0, 0, 0, 0};
}

void rebuildPaperListsWhenNeeded()
{
    DriverState &s = state();
    const bool noNameKept = s.keptDefaultName.isEmpty();
    const bool changed = hasDefaultPrinterChanged();
    // A change that another caller took in first still leaves the lists of
    // the old printer: they follow the kept name.
    if (!noNameKept && !changed && s.listsBuilt && s.listsPrinter == s.keptDefaultName)
        return;
    s.listsBuilt = true;
    s.listsPrinter = s.keptDefaultName;
    s.paperNumbers.clear();
    s.paperNames.clear();
    if (s.keptDefaultName.isEmpty())
        return;
    const QList<vlm::PaperEntry> papers =
        vlm::isPdfFilePrinter(s.keptDefaultName) ? vlm::pdfFilePapers() : system().papers(s.keptDefaultName);
    if (papers.isEmpty()) {
        s.paperNumbers.append(QString::number(vlm::NoPaperNumber));
        s.paperNames.append(DefaultPaperName);
        return;
    }
    for (const vlm::PaperEntry &paper : papers) {
        s.paperNumbers.append(QString::number(paper.number));
        s.paperNames.append(paper.name.trimmed());
    }
}

} // namespace

QString getDefaultPrinterName()
{
    DriverState &s = state();
    Answers answers;
    s.keptDefaultName = programDefaultName(answers);
    return s.keptDefaultName;
}

QString takeGonePrinter()
{
    return std::exchange(state().gonePrinter, QString());
}

bool setDefaultPrinter(const vlm::PrinterDescription &printer)
{
    DriverState &s = state();
    Answers answers;
    if (!vlm::isPdfFilePrinter(printer.deviceName) && !isInstalled(printer.deviceName, answers))
        return false;
    s.chosenDefault = printer;
    keepChoice(printer);
    // The program's own choice is no change of the default to tell.
    s.keptDefaultName = printer.deviceName;
    return true;
}

bool hasDefaultPrinterChanged()
{
    const QString oldName = state().keptDefaultName;
    const QString newName = getDefaultPrinterName();
    if (oldName == newName)
        return false;
    // A printer that is current already keeps its paper and orientation.
    const std::optional<vlm::PrinterDescription> current = getCurrentPrinter();
    if (!current || current->deviceName != newName)
        selectPrinter(newName);
    return !oldName.isEmpty();
}

QStringList getPaperSizeNumbers()
{
    rebuildPaperListsWhenNeeded();
    return state().paperNumbers;
}

QStringList getPaperSizeNames()
{
    rebuildPaperListsWhenNeeded();
    return state().paperNames;
}

vlm::PaperMetrics getDefaultPaperMetrics()
{
    return vlm::PaperMetrics();
}

vlm::PaperMetrics getPaperMetrics(int16_t paperNumber)
{
    if (!hasPrinters() || !isPrinterReady())
        return getDefaultPaperMetrics();
    std::optional<vlm::PaperMetrics> metrics = measureOnCurrent(paperNumber);
    if (!metrics)
        metrics = ownSize(paperNumber);
    if (!metrics)
        metrics = measureOnCurrent(getPrinterPaperSize());
    if (!metrics || metrics->paperWidth <= 0 || metrics->paperHeight <= 0)
        return getDefaultPaperMetrics();
    return *metrics;
}

int16_t getPrinterPaperSize()
{
    const std::optional<CurrentPrinter> &current = settledCurrent();
    return current ? current->paper : vlm::NoPaperNumber;
}

void setPrinterPaperSize(int16_t paperNumber)
{
    if (paperNumber == getPrinterPaperSize())
        return;
    if (measureOnCurrent(paperNumber))
        state().current->paper = paperNumber;
}

int16_t getPrinterScaleMode()
{
    const std::optional<CurrentPrinter> &current = settledCurrent();
    return current ? current->scaleMode : ScaleTwips;
}

void setPrinterScaleMode(int16_t scaleMode)
{
    if (scaleMode == getPrinterScaleMode())
        return;
    // The units of the printer's drawing: 0 its own scale, 1 twips, 2
    // points, 3 pixels, 4 characters, 5 inches, 6 millimetres, 7 centimetres.
    DriverState &s = state();
    if (s.current && scaleMode >= 0 && scaleMode <= ScaleCentimeters)
        s.current->scaleMode = scaleMode;
}

int16_t getPrinterOrientation()
{
    const std::optional<CurrentPrinter> &current = settledCurrent();
    return current ? current->orientation : Portrait;
}

void setPrinterOrientation(int16_t orientation)
{
    if (orientation == getPrinterOrientation())
        return;
    DriverState &s = state();
    if (s.current && (orientation == Portrait || orientation == Landscape))
        s.current->orientation = orientation;
}

bool offersPaper(int16_t paperNumber)
{
    return measureOnCurrent(paperNumber).has_value();
}

QString lackedPaperNotice(int16_t paperNumber)
{
    const std::optional<vlm::PaperMetrics> own = ownSize(paperNumber);
    const std::optional<vlm::PrinterDescription> current = getCurrentPrinter();
    if (!own || !current || !hasPrinters() || !isPrinterReady() || offersPaper(paperNumber))
        return {};
    return QStringLiteral("The printer \"%1\" has no %2 paper (%3 x %4 in): the document is measured on "
                          "%2 as it is, without the printer's borders, and does not print on that printer. "
                          "Choose a printer that has it in Print Setup.")
        .arg(current->deviceName, vlm::pageSizeOfPaperNumber(paperNumber).name())
        .arg(own->paperWidth, 0, 'g', 4)
        .arg(own->paperHeight, 0, 'g', 4);
}

bool hasPrinters()
{
    return !getInstalledPrinters().isEmpty();
}

bool isPrinterReady()
{
    const std::optional<vlm::PaperMetrics> metrics = measureOnCurrent(getPrinterPaperSize());
    return metrics && metrics->paperWidth > 0;
}

std::optional<vlm::PrinterDescription> getCurrentPrinter()
{
    const std::optional<CurrentPrinter> &current = settledCurrent();
    if (!current)
        return std::nullopt;
    return current->description;
}

QList<vlm::PrinterDescription> getInstalledPrinters()
{
    QList<vlm::PrinterDescription> printers = system().printers();
    Answers answers;
    printers.append(printerNamed(vlm::pdfFilePrinterName(), answers)->description);
    return printers;
}

bool selectPrinter(const QString &deviceName)
{
    return !deviceName.isEmpty() && choosePrinter(deviceName);
}

int32_t getPlatformId()
{
    return 0;
}

bool isPlatform9x()
{
    return (getPlatformId() & 1) != 0;
}

bool isPlatformNT()
{
    return (getPlatformId() & 2) != 0;
}

QString getOperatingSystemName()
{
    if (isPlatform9x())
        return QStringLiteral("Win9X");
    if (isPlatformNT())
        return QStringLiteral("WinNT");
    return QStringLiteral("UNKNOWN");
}

} // namespace modPrinterDriver
