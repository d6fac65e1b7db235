#pragma once
// A CUPS scheduler of the test's own: cupsd started from a temporary folder
// that holds its configuration, spool, cache, state and logs, listening on a
// unix socket of that folder only (no network port, no browsing), with file
// devices only, so that each queue prints into a file of the folder. The
// program's CUPS client is pointed at it before Qt's print support loads:
// CUPS_SERVER names the socket, CUPS_SERVERROOT and HOME folders of the test,
// so that neither the machine's client settings nor the user's default
// printer (lpoptions) are read or written. cupsd is stopped by its own PID.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace cupstest {

// The output of a command of the CUPS client, and whether it succeeded.
struct CommandResult {
    bool ok = false;
    QString output;
};

class PrivateCups {
public:
    PrivateCups()
    {
        if (!root_.isValid())
            return;
        // Filters run as the scheduler's user "lp" when it runs as root: the
        // folders they read and the files they write must be open to it.
        ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
        for (const char *folder : {"etc/ppd", "spool", "cache", "state", "log", "out", "client", "home"})
            QDir(root_.path()).mkpath(QString::fromLatin1(folder));
        ::chmod(QFile::encodeName(path("out")).constData(), 0777);
        writeConfiguration();
        qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(path("client")));
        qputenv("HOME", QFile::encodeName(path("home")));
    }
    ~PrivateCups() { stop(); }
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Why no private scheduler can run here ("" when one can).
    static QString whyNot()
    {
        for (const char *name : {"cupsd", "lpadmin", "lpstat", "cupsreject", "cupsaccept", "cupsdisable",
                                 "cupsenable", "cancel", "gs"})
            if (tool(QString::fromLatin1(name)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(name));
        return {};
    }

    // Starts the scheduler and waits until it answers; false (with the
    // reason in lastError) when it does not.
    bool start()
    {
        stop();
        if (!root_.isValid()) {
            lastError_ = QStringLiteral("no temporary folder");
            return false;
        }
        QFile::remove(socketPath());
        scheduler_.setProgram(tool(QStringLiteral("cupsd")));
        scheduler_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), path("etc/cupsd.conf"),
                                 QStringLiteral("-s"), path("etc/cups-files.conf")});
        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        scheduler_.start();
        if (!scheduler_.waitForStarted(10000)) {
            lastError_ = scheduler_.errorString();
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000) {
            if (scheduler_.state() != QProcess::Running) {
                lastError_ = QString::fromLocal8Bit(scheduler_.readAll()) + errorLog();
                return false;
            }
            if (QFileInfo::exists(socketPath())
                && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).output.trimmed()
                       == QLatin1String("scheduler is running"))
                return true;
            QThread::msleep(50);
        }
        lastError_ = QStringLiteral("cupsd did not answer: ") + errorLog();
        stop();
        return false;
    }

    // Ends the scheduler by its PID.
    void stop()
    {
        if (scheduler_.state() == QProcess::NotRunning)
            return;
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(10000)) {
            scheduler_.kill();
            scheduler_.waitForFinished(5000);
        }
    }
    bool isRunning() const { return scheduler_.state() == QProcess::Running; }
    // Holds the scheduler where it is (SIGSTOP), so that it takes
    // connections and answers nothing, and lets it go on (SIGCONT).
    bool pause() { return signal(SIGSTOP); }
    bool resume() { return signal(SIGCONT); }

    // A queue that prints into out/NAME.ps through the PPD file, or the
    // driver of the model ("drv:///…"); options as lpadmin's -o.
    CommandResult addQueue(const QString &name, const QString &ppdOrModel, const QStringList &options = {})
    {
        QStringList arguments = {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                 QStringLiteral("file://") + outputOf(name)};
        arguments << (ppdOrModel.startsWith(QLatin1String("drv:")) ? QStringLiteral("-m")
                                                                   : QStringLiteral("-P"))
                  << ppdOrModel;
        for (const QString &option : options)
            arguments << QStringLiteral("-o") << option;
        return run(QStringLiteral("lpadmin"), arguments);
    }
    // The scheduler's default queue (lpadmin -d).
    CommandResult setServerDefault(const QString &name)
    {
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
    }
    CommandResult removeQueue(const QString &name)
    {
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }
    CommandResult reject(const QString &name) { return run(QStringLiteral("cupsreject"), {name}); }
    CommandResult accept(const QString &name) { return run(QStringLiteral("cupsaccept"), {name}); }
    // A paused queue takes jobs and holds them (cupsdisable); enabling it
    // prints them.
    CommandResult disable(const QString &name) { return run(QStringLiteral("cupsdisable"), {name}); }
    CommandResult enable(const QString &name) { return run(QStringLiteral("cupsenable"), {name}); }
    // Cancels every job of the scheduler.
    CommandResult cancelJobs() { return run(QStringLiteral("cancel"), {QStringLiteral("-a")}); }
    // The default destination as the client sees it (lpstat -d), the
    // user's lpoptions included.
    QString clientDefault()
    {
        const QString line = run(QStringLiteral("lpstat"), {QStringLiteral("-d")}).output.trimmed();
        const int colon = line.lastIndexOf(QLatin1Char(':'));
        return colon >= 0 && line.startsWith(QLatin1String("system default destination"))
                   ? line.mid(colon + 1).trimmed()
                   : QString();
    }

    // Removes the user's default printer (the destinations files that
    // lpoptions -d writes, the system-wide one for root).
    void forgetUserDefault() const
    {
        QFile::remove(path(QStringLiteral("client/lpoptions")));
        QFile::remove(path(QStringLiteral("home/.cups/lpoptions")));
    }

    // The file a queue prints into.
    QString outputOf(const QString &name) const { return path(QStringLiteral("out/") + name + ".ps"); }
    // Waits until no job is left in the scheduler and the queue's file is
    // written; the file's path, or "" when none came.
    QString waitForOutput(const QString &name, int milliseconds = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < milliseconds) {
            const CommandResult jobs = run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
            if (jobs.ok && jobs.output.trimmed().isEmpty() && QFileInfo(outputOf(name)).size() > 0)
                return outputOf(name);
            QThread::msleep(100);
        }
        return {};
    }
    // Every job the scheduler has taken, finished ones included.
    QStringList jobs()
    {
        const CommandResult listed = run(QStringLiteral("lpstat"),
                                         {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
        return listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString path(const QString &relative) const { return root_.filePath(relative); }
    QString socketPath() const { return path(QStringLiteral("cups.sock")); }
    QString lastError() const { return lastError_; }
    void setLastError(const QString &error) { lastError_ = error; }
    QString errorLog() const
    {
        QFile log(path(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
    }

    // A command of the CUPS client on this scheduler.
    CommandResult run(const QString &program, const QStringList &arguments)
    {
        QProcess command;
        command.setProcessChannelMode(QProcess::MergedChannels);
        command.start(tool(program), QStringList{QStringLiteral("-h"), socketPath()} + arguments);
        CommandResult result;
        result.ok = command.waitForFinished(30000) && command.exitStatus() == QProcess::NormalExit
                    && command.exitCode() == 0;
        result.output = QString::fromLocal8Bit(command.readAll());
        return result;
    }

private:
    bool signal(int number)
    {
        const qint64 pid = scheduler_.processId();
        return pid > 0 && ::kill(pid_t(pid), number) == 0;
    }

    // A program of CUPS, also where a user's search path leaves out the
    // administration tools.
    static QString tool(const QString &name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(
                   name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }

    void writeText(const QString &relative, const QString &text) const
    {
        QFile file(path(relative));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }

    void writeConfiguration() const
    {
        writeText(QStringLiteral("etc/cupsd.conf"),
                  QStringLiteral("Listen %1\n"
                                 "Browsing No\n"
                                 "BrowseLocalProtocols none\n"
                                 "WebInterface No\n"
                                 "DefaultAuthType None\n"
                                 "LogLevel warn\n"
                                 "MaxJobs 0\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                 "  </Limit>\n</Policy>\n")
                      .arg(socketPath()));
        QString files = QStringLiteral("FileDevice Yes\n"
                                       "ServerRoot %1\n"
                                       "RequestRoot %2\n"
                                       "CacheDir %3\n"
                                       "StateDir %4\n"
                                       "AccessLog %5/access_log\n"
                                       "ErrorLog %5/error_log\n"
                                       "PageLog %5/page_log\n")
                            .arg(path("etc"), path("spool"), path("cache"), path("state"), path("log"));
        // The filters' temporary files go to the spool's own folder, which
        // the scheduler makes with the rights they need.
        // As root the scheduler keeps its own group for administration; as
        // another user it runs everything as that user.
        if (::getuid() == 0)
            files += QStringLiteral("SystemGroup root\n");
        writeText(QStringLiteral("etc/cups-files.conf"), files);
    }

    QTemporaryDir root_;
    QProcess scheduler_;
    QString lastError_;
};

// A PostScript printer's PPD whose papers (Letter and A4) have no
// unprintable borders.
inline QByteArray edgeToEdgePpd()
{
    return QByteArrayLiteral(
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"EDGE.PPD\"\n"
        "*Manufacturer: \"Test\"\n*Product: \"(Edge to edge)\"\n*ModelName: \"Edge to edge\"\n"
        "*ShortNickName: \"Edge to edge\"\n*NickName: \"Edge to edge\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
        "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
        "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
        "*DefaultPageSize: Letter\n"
        "*PageSize Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
        "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
        "*CloseUI: *PageSize\n"
        "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
        "*DefaultPageRegion: Letter\n"
        "*PageRegion Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
        "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
        "*CloseUI: *PageRegion\n"
        "*DefaultImageableArea: Letter\n*ImageableArea Letter/US Letter: \"0 0 612 792\"\n"
        "*ImageableArea A4/A4: \"0 0 595 842\"\n"
        "*DefaultPaperDimension: Letter\n*PaperDimension Letter/US Letter: \"612 792\"\n"
        "*PaperDimension A4/A4: \"595 842\"\n");
}

// The Generic PDF printer of cups-filters, as shipped: Letter, 18 points
// unprintable left and right and 36 points top and bottom.
inline QString unevenPpd()
{
    return QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
}

// The first page of a PostScript or PDF file rasterised by ghostscript in
// grey at the resolution; a null picture when it cannot be.
inline QImage rasterise(const QString &file, int dotsPerInch)
{
    const QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("page.pgm"));
    QProcess gs;
    gs.start(QStringLiteral("gs"),
             {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
              QStringLiteral("-dNOPAUSE"), QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=1"),
              QStringLiteral("-sDEVICE=pgmraw"), QStringLiteral("-r%1").arg(dotsPerInch),
              QStringLiteral("-sOutputFile=") + page, file});
    if (!gs.waitForFinished(60000) || gs.exitCode() != 0)
        return {};
    return QImage(page).convertToFormat(QImage::Format_Grayscale8);
}

// The boxes of the dark areas of a picture (each its pixels that touch
// side by side), from the top and then from the left.
inline QList<QRect> darkAreas(const QImage &picture)
{
    const int width = picture.width();
    QList<QRect> areas;
    std::vector<bool> seen(size_t(width) * size_t(picture.height()), false);
    const auto dark = [&](int x, int y) { return picture.constScanLine(y)[x] < 128; };
    std::vector<QPoint> todo;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            if (seen[size_t(y) * width + x] || !dark(x, y))
                continue;
            QRect area;
            todo.assign(1, QPoint(x, y));
            seen[size_t(y) * width + x] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                area |= QRect(p, QSize(1, 1));
                for (const QPoint next :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                    if (picture.rect().contains(next) && !seen[size_t(next.y()) * width + next.x()]
                        && dark(next.x(), next.y())) {
                        seen[size_t(next.y()) * width + next.x()] = true;
                        todo.push_back(next);
                    }
            }
            areas.append(area);
        }
    return areas;
}

// The box of the dark pixels inside the area of a picture.
inline QRect darkBox(const QImage &picture, const QRect &area)
{
    QRect box;
    const QRect within = area.intersected(picture.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = within.left(); x <= within.right(); ++x)
            if (row[x] < 128)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

} // namespace cupstest
