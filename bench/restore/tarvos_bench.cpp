// The restore as the user waits for it: the real program (bin/tarvos beside this benchmark) in a window on a
// virtual display (Xvfb), driven with the keyboard alone (xdotool): the medium "Transferverzeichnis", the folder
// typed, Enter on "Weiter". Timed from that key to the program's end (archive verified and unpacked with the
// progress window showing, the disk written, SETUP.EXE started); every file is checked afterwards, and the
// program's peak resident memory is its own (wait4).
//
// Each comparison takes turns with its peer in the same run, best of --rounds (default 3):
//   small files: N files of 1-8 KB in one folder (--files N, default 20,000), as the own format (with an entry
//     for every folder, as an archive of the format made from a folder tree has) and as a ZIP made by Python's
//     zipfile (which has none), against `unzip -o -q` of the same files zipped by Info-ZIP's zip, followed by writing
//     the disk (goal: at most 0.8x);
//   folders: the same N files, each in a folder of its own (goal: at most 1.2x unzip);
//   update: files in capitals over the same names in mixed case on the disk, in one folder (10,000, 40,000,
//     80,000 and 160,000 of them; --files N: N), against unzip of the same files over the same names, followed by
//     writing the disk (goal: at most 1.5x, whatever the number); every file must keep its spelling on the disk,
//     none may appear twice. Beside it, the same archive into an empty folder;
//   turns: files in capitals over names in mixed case in many folders: 64 folders of 20,000 names (--folders K,
//     --names N), 300 files for each (--files F), the archive taking the folders in turn and once more in a
//     shuffled order, against unzip of the same files over the same names in a tree of the same size (goal: at
//     most 1.5x);
//   large files: 100 MiB in 50 files, the own format against zlib inflating its streams on one thread, followed
//     by writing the disk (goal: at most 0.8x), and the ZIP against `unzip -o -q` and writing the disk (goal: at
//     most 0.5x).
// memory: the program's peak resident memory on the archives that cost the restore the most memory (a ZIP of
//   65,534 members with names of 513 bytes, in one folder and each in a folder of its own; the own format with
//   300,000 files in one folder, with 300,000 folders of long names in one folder, and with 150,000 files each
//   in a folder of a folder of long names; a ZIP of 65,500 small and 33 large files; SETUP.EXE first, then as
//   many folders of long names right in the installation folder as each format holds, in the own format each an
//   entry of its path or of its name), beside its peak on an archive of SETUP.EXE alone (goal: at most 64 MB
//   whatever the archive); the small and large parts show their peaks too.
// Beside the small-file sets' ratios: the system calls per restored file, of the program and of unzip, each
// counted by `strace -f -c` in a run of its own, less the calls of a run on an archive of one file (the floor).
// Seconds vary from machine to machine; a count of calls does not.
// The restore uses as many workers as the process may use cores: `taskset -c 0,1 bench_tarvos` measures on two.
//
// --drop-folder: the installation folder is one that the user may write into and pass through but not read, as
//   root's folder of mode 0733 is for everyone else (run the benchmark as a user who is not root: the folder is
//   his own, of mode 0333; root may read any folder, and the benchmark refuses). The memory part then runs the
//   sets that make their folders right in the installation folder once more without a temporary folder.
//
// Needs Xvfb, xdotool and strace (Debian packages xvfb, xdotool and strace).
// index: the program's peak resident memory where the folder index holds the most: 1,000,000 and 2,000,000 files
//   into one empty folder, and one file in capitals for each of 2 and 4 folders of 1,000,000 names in mixed case
//   and of 16 folders of 100,000 (goal: at most 64 MB).
// Usage: bench_tarvos [small] [folders] [update] [turns] [large] [memory] [index] [--files N] [--rounds R]
//        [--folders K] [--names N] [--drop-folder] (default: small, folders, update, turns and large)
#include "bench/restore/benchfiles.h"

#include "tests/support/sarwriter.h"
#include "tests/support/testenv.h"
#include "tests/support/virtualdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace benchfiles;

namespace {

// SETUP.EXE of the benchmark's archives: the program starts it at its end; it does nothing.
const QByteArray SetupProgram = "#!/bin/sh\nexit 0\n";

QString tool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        fail("needs the program", QLatin1String(name) + QStringLiteral(" (apt-get install xvfb xdotool)"));
    return path;
}

// Runs xdotool with `arguments`; its output.
QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(tool("xdotool"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        fail("xdotool failed:", arguments.join(QLatin1Char(' ')));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The window whose title contains `title`, waited for; its id.
QString awaitWindow(const QString &title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), title})
        .section(QLatin1Char('\n'), 0, 0);
}

struct ProgramRun
{
    double seconds = 0; // from Enter on "Weiter" to the program's end
    double peakMB = 0;
};

// The station: drive c: with the settings file, the system's folders and the transfer folder that holds the
// archive. The program's file system "zub" is c:\TARVOS, the parent of the installation folder.
struct Station
{
    QString c = testenv::driveC();
    QString tarvos = c + QStringLiteral("/TARVOS");
    QString transfer = tarvos + QStringLiteral("/TRANSFER");
    bool dropFolder = false; // the installation folder may be written and passed, not read

    explicit Station(bool unreadableInstall) : dropFolder(unreadableInstall)
    {
        testenv::writeFile(c + QStringLiteral("/temlor.ini"),
                           "[dir]\r\nzubroot=c:\r\nINSTALL=c:\\TARVOS\\INSTALL\r\nSTATEMP=c:\\TARVOS\\STATEMP\r\n"
                           "TRANSFER=c:\\TARVOS\\TRANSFER\r\nFERTIG=c:\\TARVOS\\FERTIG\r\n"
                           "STADATA=c:\\TARVOS\\STADATA\r\n");
        QDir().mkpath(transfer);
        clean();
    }

    // Only this archive in the transfer folder: the program takes the newest.
    void offer(const QString &archive) const
    {
        QDir(transfer).removeRecursively();
        QDir().mkpath(transfer);
        const QString name = QStringLiteral("/INST001.") + QFileInfo(archive).suffix().toUpper();
        if (!QFile::copy(archive, transfer + name))
            fail("cannot place the archive", archive);
    }

    // What a run restored goes; the disk is written so that no run pays for another.
    void clean() const
    {
        QFile::setPermissions(tarvos + QStringLiteral("/INSTALL"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const QString &entry : QDir(tarvos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry != QLatin1String("TRANSFER"))
                QDir(tarvos + QLatin1Char('/') + entry).removeRecursively();
        }
        for (const char *folder : {"INSTALL", "STATEMP", "FERTIG", "STADATA"})
            QDir().mkpath(tarvos + QLatin1Char('/') + QLatin1String(folder));
        if (dropFolder)
            QFile::setPermissions(tarvos + QStringLiteral("/INSTALL"), QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        syncTarget(tarvos);
    }
};

// Started as "bench_tarvos --launch PROGRAM": starts PROGRAM, waits for it and prints "peak <KB>", its peak
// resident memory. The benchmark starts the program through this small process of its own: a program started
// straight from the benchmark would count the benchmark's memory, which it holds until its exec, as its own.
int launch(char **program)
{
    const pid_t pid = fork();
    if (pid < 0)
        return 126;
    if (pid == 0) {
        ::execv(program[0], program);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return 126;
    std::printf("peak %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The system calls that `strace -f -c` counted in one run: per call, and in all.
struct CallCount
{
    std::map<QString, double> calls;
    double total = 0;

    // The calls of this run beyond those of `floor`, per file of `files`.
    CallCount perFile(const CallCount &floor, int files) const
    {
        CallCount out;
        for (const auto &[name, n] : calls) {
            const double beyond = (n - (floor.calls.count(name) ? floor.calls.at(name) : 0)) / files;
            if (beyond >= 0.05)
                out.calls[name] = beyond;
        }
        out.total = (total - floor.total) / files;
        return out;
    }
    // The calls that matter most, as "name n.n", largest first.
    QString largest(int count) const
    {
        std::vector<std::pair<double, QString>> order;
        for (const auto &[name, n] : calls)
            order.emplace_back(n, name);
        std::sort(order.rbegin(), order.rend());
        QStringList out;
        for (int i = 0; i < count && i < int(order.size()); ++i)
            out << QStringLiteral("%1 %2")
                       .arg(order[std::size_t(i)].second)
                       .arg(order[std::size_t(i)].first, 0, 'f', 1);
        return out.join(QStringLiteral(", "));
    }
};

// `command` under `strace -f -c`, which writes its count into `countInto`.
QStringList counted(const QString &countInto, const QStringList &command)
{
    return QStringList{tool("strace"),       QStringLiteral("-f"), QStringLiteral("-qq"),
                       QStringLiteral("-c"), QStringLiteral("-o"), countInto} +
           command;
}

// The count strace wrote into `file` (removed afterwards): the lines of its table and its line "total".
CallCount readCallCount(const QString &file)
{
    CallCount count;
    const QList<QByteArray> lines = testenv::readFile(file).split('\n');
    QFile::remove(file);
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "% time, seconds, usecs/call, calls, [errors,] syscall"
        if (fields.size() < 5 || fields[0].startsWith('%') || fields[0].startsWith('-'))
            continue;
        const double calls = fields[3].toDouble();
        if (fields.last() == "total")
            count.total = calls;
        else
            count.calls[QString::fromLatin1(fields.last())] = calls;
    }
    if (count.total <= 0)
        fail("strace counted nothing in", file);
    return count;
}

// One run of the program on the station: started, walked through with the keyboard, waited for. With
// `countInto`, the program runs under `strace -f -c`, which writes its count of system calls there.
ProgramRun runProgram(const Station &station, const QString &countInto = QString())
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList command{QCoreApplication::applicationDirPath() + QStringLiteral("/tarvos")};
    if (!countInto.isEmpty())
        command = counted(countInto, command);
    program.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--launch")} + command);
    if (!program.waitForStarted())
        fail("the program could not be started");
    const QString medium = awaitWindow(QStringLiteral("Medium auswählen"));
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), medium, QStringLiteral("key"),
             QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    const QString parameters = awaitWindow(QStringLiteral("Verzeichnis auswählen"));
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), parameters, QStringLiteral("type"),
             QStringLiteral("--delay"), QStringLiteral("1"), QStringLiteral("c:\\TARVOS\\TRANSFER")});
    QElapsedTimer timer;
    timer.start();
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    if (!program.waitForFinished(-1))
        fail("the program could not be waited for");
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        fail("the program failed on", station.transfer);
    const QByteArray peak = program.readAllStandardOutput().trimmed().split(' ').value(1);
    return {seconds, peak.toDouble() / 1024.0};
}

// Every file of `files` below `root` with its contents, and SETUP.EXE in the installation folder.
void check(const QString &root, const std::vector<SmallFile> &files)
{
    for (const SmallFile &f : files) {
        const QString path = root + QLatin1Char('/') + QString::fromLatin1(f.directory + '/' + f.name);
        if (testenv::readFile(path) != f.contents)
            fail("a file was not restored as it was archived:", path);
    }
    if (testenv::readFile(root + QStringLiteral("/INSTALL/SETUP.EXE")) != SetupProgram)
        fail("SETUP.EXE was not restored");
}

// The set's archives: the own format (written by the project's writer), the ZIP for the program (made by Python's
// zipfile, with the file-system code in each member's extra field) and the same files zipped by Info-ZIP's zip
// for unzip.
struct Archives
{
    QString sar, zip, infoZip;
};

// The entries of the own format for `files` as an archive made from their folder tree has them: each folder is
// walked as an entry without data for each of its sub-folders, its files, and then each sub-folder in turn.
void addTree(tarvos::test::SarWriter &sar, const std::vector<SmallFile> &files, int level)
{
    std::map<QByteArray, std::set<QByteArray>> subFolders; // by folder ("" the root)
    std::map<QByteArray, std::vector<const SmallFile *>> filesIn;
    for (const SmallFile &f : files) {
        filesIn[f.directory].push_back(&f);
        for (QByteArray folder = f.directory; !folder.isEmpty();) {
            const qsizetype cut = folder.lastIndexOf('/');
            const QByteArray parent = cut < 0 ? QByteArray() : folder.left(cut);
            subFolders[parent].insert(folder.mid(cut + 1));
            folder = parent;
        }
    }
    const std::function<void(const QByteArray &)> walk = [&](const QByteArray &folder) {
        const QByteArray directory = QByteArray(folder).replace('/', '\\');
        for (const QByteArray &sub : subFolders[folder])
            sar.addDirectory(directory, sub);
        for (const SmallFile *f : filesIn[folder])
            sar.addFile(directory, f->name, f->contents).level = level;
        for (const QByteArray &sub : subFolders[folder])
            walk(folder.isEmpty() ? sub : folder + '/' + sub);
    };
    walk(QByteArray());
}

Archives writeArchives(const std::vector<SmallFile> &files, const QString &work, int level)
{
    std::vector<SmallFile> withSetup = files;
    withSetup.push_back({"INSTALL", "SETUP.EXE", SetupProgram});
    tarvos::test::SarWriter sar;
    addTree(sar, withSetup, level);
    const Archives archives{work + QStringLiteral("/SET.SAR"), work + QStringLiteral("/SET.ZIP"),
                            work + QStringLiteral("/INFOZIP.ZIP")};
    testenv::writeFile(archives.sar, sar.build());
    pythonZip(withSetup, work, archives.zip, "zub", level);
    zipTool(withSetup, work, archives.infoZip, level);
    return archives;
}

struct Comparison
{
    const char *what;
    double program, peer, goal, peakMB;
};

// The rows of a comparison; a row without a goal (0) is shown beside the others.
void print(const char *title, const std::vector<Comparison> &rows, const char *peerName)
{
    std::printf("%s\n", title);
    std::printf("  %-26s %9s %9s %7s %6s %8s\n", "archive", "program", peerName, "ratio", "goal", "peak MB");
    for (const Comparison &r : rows) {
        char goal[16] = "-";
        if (r.goal > 0)
            std::snprintf(goal, sizeof goal, "%.2f", r.goal);
        std::printf("  %-26s %8.3fs %8.3fs %7.2f %6s %8.1f %s\n", r.what, r.program, r.peer, r.program / r.peer, goal,
                    r.peakMB, r.goal <= 0 || r.program / r.peer <= r.goal ? "" : "  (above the goal)");
    }
}

// The best of `rounds` of each work, taking turns; a program run reports its own time.
struct Best
{
    double seconds = 1e30;
    double peakMB = 0;
};

// The system calls of unzip on `zipPath`, into a folder of its own below `work`.
CallCount unzipCalls(const QString &zipPath, const QString &work)
{
    const QString into = work + QStringLiteral("/counted");
    const QString countFile = work + QStringLiteral("/unzip.calls");
    QDir(into).removeRecursively();
    QProcess unzip;
    const QStringList command = counted(countFile, {QStringLiteral("unzip"), QStringLiteral("-o"), QStringLiteral("-q"),
                                                    zipPath, QStringLiteral("-d"), into});
    unzip.start(command.first(), command.mid(1));
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
        fail("unzip failed under strace on", zipPath);
    QDir(into).removeRecursively();
    return readCallCount(countFile);
}

// The system calls of the program restoring `archive` (its files removed afterwards).
CallCount programCalls(const Station &station, const QString &archive)
{
    station.offer(archive);
    station.clean();
    const QString countFile = testenv::root() + QStringLiteral("/program.calls");
    runProgram(station, countFile);
    station.clean();
    return readCallCount(countFile);
}

// System calls per restored file of the program (both formats) and of unzip, beyond each one's floor: the same
// run on an archive of SETUP.EXE alone.
void printCalls(const Station &station, const Archives &archives, int count, const QString &work)
{
    const Archives floor = writeArchives({}, work + QStringLiteral("/floor"), 6);
    const CallCount sar = programCalls(station, archives.sar).perFile(programCalls(station, floor.sar), count);
    const CallCount zip = programCalls(station, archives.zip).perFile(programCalls(station, floor.zip), count);
    const CallCount unzip = unzipCalls(archives.infoZip, work).perFile(unzipCalls(floor.infoZip, work), count);
    std::printf("  system calls per file (strace -f -c, less the floor of one file):\n");
    for (const auto &[what, calls] : {std::pair{"own format", &sar}, {"ZIP", &zip}, {"unzip", &unzip}})
        std::printf("    %-10s %5.1f   %s\n", what, calls->total, qPrintable(calls->largest(8)));
    std::printf("    %s\n", sar.total <= unzip.total && zip.total <= unzip.total ? "(at most unzip's: goal met)"
                                                                                 : "(above unzip's: goal missed)");
}

// N small files, in one folder (`perFolder` 0) or `perFolder` to a folder: the program on both formats against
// unzip and writing the disk, with the system calls per file of each.
void smallFiles(const Station &station, int count, int perFolder, double goal, int rounds)
{
    const std::vector<SmallFile> files = makeSmallFiles(count, perFolder);
    const QString work = testenv::root() + QStringLiteral("/work");
    const QString unzipOut = work + QStringLiteral("/unzip");
    QDir().mkpath(work);
    const Archives archives = writeArchives(files, work, 6);
    Best sar, zip, unzip;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &archive : {archives.sar, archives.zip}) {
            station.offer(archive);
            station.clean();
            const ProgramRun run = runProgram(station);
            check(station.tarvos, files);
            Best &best = archive == archives.sar ? sar : zip;
            best.seconds = std::min(best.seconds, run.seconds);
            best.peakMB = std::max(best.peakMB, run.peakMB);
        }
        station.clean();
        QDir(unzipOut).removeRecursively();
        syncTarget(work);
        QElapsedTimer timer;
        timer.start();
        runUnzip(archives.infoZip, unzipOut);
        unzip.seconds = std::min(unzip.seconds, timer.nsecsElapsed() / 1e9);
        check(unzipOut, files);
        QDir(unzipOut).removeRecursively();
    }
    char title[160];
    std::snprintf(title, sizeof title, "small files: %d files of 1-8 KB %s, %d cores, best of %d", count,
                  perFolder == 0   ? "in one folder"
                  : perFolder == 1 ? "each in a folder of its own"
                                   : "in folders",
                  usableCores(), rounds);
    print(title,
          {{"own format", sar.seconds, unzip.seconds, goal, sar.peakMB},
           {"ZIP", zip.seconds, unzip.seconds, goal, zip.peakMB}},
          "unzip");
    printCalls(station, archives, count, work);
    QDir(work).removeRecursively();
}

// The spelling on the disk of a name of the update ("DATEI000001.DAT"): five spellings in turn, as files written
// by hand over the years have them ("Datei000001.Dat", "datei000002.dat", "DATEI000003.dat", "Datei000004.DAT",
// "dAtEi000005.dAt").
QByteArray spelledOnDisk(const QByteArray &name)
{
    const QByteArray number = name.mid(5, name.size() - 9); // between "DATEI" and ".DAT"
    const QByteArray variants[] = {"Datei" + number + ".Dat", "datei" + number + ".dat", "DATEI" + number + ".dat",
                                   "Datei" + number + ".DAT", "dAtEi" + number + ".dAt"};
    return variants[number.toInt() % 5];
}

// Every file of the update under its spelling on the disk, with its contents, and nothing else in its folder.
void checkSpelling(const QString &root, const std::vector<SmallFile> &files)
{
    for (const SmallFile &f : files) {
        const QString path = root + QLatin1Char('/') + QString::fromLatin1(f.directory + '/' + spelledOnDisk(f.name));
        if (testenv::readFile(path) != f.contents)
            fail("a file was not restored under its spelling on the disk:", path);
    }
    const QString folder = root + QLatin1Char('/') + QString::fromLatin1(files.front().directory);
    if (QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != qsizetype(files.size()))
        fail("a second spelling of a file appeared in", folder);
}

// An update: `count` files whose names the archive gives in capitals ("INSTALL\DATEN\DATEI000001.DAT"), as
// archives made on DOS write them, over the same files on the disk in mixed case (spelledOnDisk), against unzip of
// the same files over the same names; beside them, the program into an empty folder.
void update(const Station &station, int count, int rounds)
{
    std::vector<SmallFile> files = makeSmallFiles(count, 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].directory = "INSTALL/DATEN";
        files[i].name = "DATEI" + QByteArray::number(qulonglong(i + 1)).rightJustified(6, '0') + ".DAT";
    }
    const QString work = testenv::root() + QStringLiteral("/work");
    QDir().mkpath(work);
    const Archives archives = writeArchives(files, work, 6);
    std::vector<SmallFile> old = files;
    for (SmallFile &f : old) {
        f.name = spelledOnDisk(f.name);
        f.contents = "old";
    }
    station.offer(archives.sar);
    const QString unzipOut = work + QStringLiteral("/unzip");
    Best over, empty, unzipOver;
    for (int round = 0; round < rounds; ++round) {
        station.clean();
        plainWrites(old, station.tarvos);
        syncTarget(station.tarvos);
        const ProgramRun run = runProgram(station);
        over.seconds = std::min(over.seconds, run.seconds);
        over.peakMB = std::max(over.peakMB, run.peakMB);
        checkSpelling(station.tarvos, files);
        station.clean();
        const ProgramRun fresh = runProgram(station);
        empty.seconds = std::min(empty.seconds, fresh.seconds);
        empty.peakMB = std::max(empty.peakMB, fresh.peakMB);
        check(station.tarvos, files);
        // unzip over the same names: into an empty folder first, then timed over what it wrote.
        station.clean();
        QDir(unzipOut).removeRecursively();
        runUnzip(archives.infoZip, unzipOut);
        QElapsedTimer timer;
        timer.start();
        runUnzip(archives.infoZip, unzipOut);
        unzipOver.seconds = std::min(unzipOver.seconds, timer.nsecsElapsed() / 1e9);
        QDir(unzipOut).removeRecursively();
    }
    station.clean();
    char title[160];
    std::snprintf(title, sizeof title,
                  "update: %d files in capitals over the same names in mixed case, own format, %d cores, best of %d",
                  count, usableCores(), rounds);
    print(title,
          {{"over mixed case / unzip -o", over.seconds, unzipOver.seconds, 1.5, over.peakMB},
           {"into an empty folder", empty.seconds, unzipOver.seconds, 0, empty.peakMB}},
          "unzip -o");
    QDir(work).removeRecursively();
}

// The folders of `turns`: "INSTALL/ORDNER00" and on.
QByteArray turnFolder(int index)
{
    return "INSTALL/ORDNER" + QByteArray::number(index).rightJustified(2, '0');
}

// The name numbered `index` of a folder of `turns`, in capitals ("DATEI0000000.DAT").
QByteArray turnName(int index)
{
    return "DATEI" + QByteArray::number(index).rightJustified(7, '0') + ".DAT";
}

// `folders` folders below `root`, each of `names` files named by `spelt`: the first `replaced` of them (those
// that the archive brings) hold "old", the others nothing. Made as fast as the disk takes them; names that are
// there already are written over, so that every run replaces files of the same size.
void nameTree(const QString &root, int folders, int names, int replaced, const std::function<QByteArray(int)> &spelt)
{
    for (int k = 0; k < folders; ++k) {
        const QString dir = root + QLatin1Char('/') + QString::fromLatin1(turnFolder(k));
        QDir().mkpath(dir);
        const int at = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (at < 0)
            fail("cannot open", dir);
        for (int i = 0; i < names; ++i) {
            const int fd = ::openat(at, spelt(i).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0 || (i < replaced && ::write(fd, "old", 3) != 3) || ::close(fd) != 0)
                fail("cannot make a name in", dir);
        }
        ::close(at);
    }
    syncTarget(root);
}

// Many folders in turn: `folders` folders of `names` names in mixed case (spelledOnDisk); the archive brings
// SETUP.EXE, then `perFolder` files for each folder under the same names in capitals, taking the folders in turn
// (the first file of each folder, then the second ...), and once more in a shuffled order; against unzip of the
// same files over the same names, each folder holding its `names` names too.
void turns(const Station &station, int folders, int names, int perFolder, int rounds)
{
    std::vector<SmallFile> files; // in turn
    QRandomGenerator random(quint32(folders * 7 + perFolder));
    for (int i = 0; i < perFolder; ++i) {
        for (int k = 0; k < folders; ++k)
            files.push_back({turnFolder(k), turnName(i),
                             mixedFile(1024 + int(random.bounded(7 * 1024 + 1)), quint32(k * perFolder + i + 1))});
    }
    std::vector<SmallFile> shuffled = files;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(quint32(folders)));
    const QString work = testenv::root() + QStringLiteral("/work");
    QDir().mkpath(work);
    const auto archiveOf = [&](const std::vector<SmallFile> &order, const QString &path) {
        tarvos::test::SarWriter sar;
        sar.addFile("INSTALL", "SETUP.EXE", SetupProgram);
        for (const SmallFile &f : order)
            sar.addFile(QByteArray(f.directory).replace('/', '\\'), f.name, f.contents);
        testenv::writeFile(path, sar.build());
        return path;
    };
    const QString inTurn = archiveOf(files, work + QStringLiteral("/TURN.SAR"));
    const QString inShuffle = archiveOf(shuffled, work + QStringLiteral("/SHUFFLE.SAR"));
    const QString infoZip = work + QStringLiteral("/INFOZIP.ZIP");
    zipTool(files, work, infoZip, 6);
    // The trees: the program's in mixed case, unzip's in capitals, so that each writes over names that are there;
    // before each run, the files it replaces are as they were before the first.
    station.clean();
    const QString unzipOut = work + QStringLiteral("/unzip");
    const auto programTree = [&](int first) {
        nameTree(station.tarvos, folders, first, perFolder, [](int i) { return spelledOnDisk(turnName(i)); });
    };
    const auto unzipTree = [&](int first) { nameTree(unzipOut, folders, first, perFolder, turnName); };
    programTree(names);
    unzipTree(names);
    Best program[2], unzip;
    for (int round = 0; round < rounds; ++round) {
        for (int order = 0; order < 2; ++order) {
            programTree(perFolder);
            station.offer(order == 0 ? inTurn : inShuffle);
            const ProgramRun run = runProgram(station);
            program[order].seconds = std::min(program[order].seconds, run.seconds);
            program[order].peakMB = std::max(program[order].peakMB, run.peakMB);
            for (const SmallFile &f : files) {
                const QString path =
                    station.tarvos + QLatin1Char('/') + QString::fromLatin1(f.directory + '/' + spelledOnDisk(f.name));
                if (testenv::readFile(path) != f.contents)
                    fail("a file was not restored under its spelling on the disk:", path);
            }
            for (int k = 0; k < folders; ++k) {
                const QString dir = station.tarvos + QLatin1Char('/') + QString::fromLatin1(turnFolder(k));
                if (QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != names)
                    fail("a second spelling of a file appeared in", dir);
            }
        }
        unzipTree(perFolder);
        QElapsedTimer timer;
        timer.start();
        runUnzip(infoZip, unzipOut);
        unzip.seconds = std::min(unzip.seconds, timer.nsecsElapsed() / 1e9);
    }
    station.clean();
    QDir(work).removeRecursively();
    char title[200];
    std::snprintf(title, sizeof title,
                  "turns: %d folders of %d names in mixed case, %d files in capitals for each, own format, %d "
                  "cores, best of %d",
                  folders, names, perFolder, usableCores(), rounds);
    print(title,
          {{"folders in turn / unzip -o", program[0].seconds, unzip.seconds, 1.5, program[0].peakMB},
           {"shuffled / unzip -o", program[1].seconds, unzip.seconds, 1.5, program[1].peakMB}},
          "unzip -o");
}

// zlib inflating the streams of the own-format archive alone, on one thread, writing nothing.
void inflateAlone(const std::vector<QByteArray> &streams)
{
    std::vector<char> buffer(65536);
    for (const QByteArray &stream : streams) {
        z_stream z{};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
        z.avail_in = uInt(stream.size());
        int result = Z_OK;
        while (result == Z_OK) {
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            result = inflate(&z, Z_NO_FLUSH);
        }
        inflateEnd(&z);
    }
}

void largeFiles(const Station &station, int rounds)
{
    const int fileCount = 50;
    const int fileSize = 2 * 1024 * 1024;
    std::vector<SmallFile> files;
    std::vector<QByteArray> streams;
    for (int i = 0; i < fileCount; ++i) {
        SmallFile f{"DATEN", "FILE" + QByteArray::number(i) + ".DAT", mixedFile(fileSize, quint32(i * 7919 + 1))};
        streams.push_back(tarvos::test::zlibCompress(f.contents, 6));
        files.push_back(std::move(f));
    }
    const QString work = testenv::root() + QStringLiteral("/work");
    const QString unzipOut = work + QStringLiteral("/unzip");
    QDir().mkpath(work);
    const Archives archives = writeArchives(files, work, 6);
    Best sar, zip, inflate, unzip;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &archive : {archives.sar, archives.zip}) {
            station.offer(archive);
            station.clean();
            const ProgramRun run = runProgram(station);
            check(station.tarvos, files);
            Best &best = archive == archives.sar ? sar : zip;
            best.seconds = std::min(best.seconds, run.seconds);
            best.peakMB = std::max(best.peakMB, run.peakMB);
        }
        station.clean();
        QElapsedTimer timer;
        timer.start();
        inflateAlone(streams);
        syncTarget(work);
        inflate.seconds = std::min(inflate.seconds, timer.nsecsElapsed() / 1e9);
        QDir(unzipOut).removeRecursively();
        syncTarget(work);
        timer.start();
        runUnzip(archives.infoZip, unzipOut);
        unzip.seconds = std::min(unzip.seconds, timer.nsecsElapsed() / 1e9);
        check(unzipOut, files);
        QDir(unzipOut).removeRecursively();
    }
    char title[160];
    std::snprintf(title, sizeof title, "large files: 100 MiB in %d files, %d cores, best of %d", fileCount,
                  usableCores(), rounds);
    print(title, {{"own format / zlib inflate", sar.seconds, inflate.seconds, 0.8, sar.peakMB}}, "peer");
    print("", {{"ZIP / unzip", zip.seconds, unzip.seconds, 0.5, zip.peakMB}}, "peer");
    QDir(work).removeRecursively();
}

// The program's peak where the folder index holds the most: many files of 16 bytes into one empty folder, and one
// file in capitals for each of a few folders of very many names in mixed case.
void indexMemory(const Station &station)
{
    const struct
    {
        const char *name;
        int folders, names, files; // names on the disk and files in the archive, per folder
    } rows[] = {
        {"1,000,000 files of 16 bytes into one empty folder", 1, 0, 1000000},
        {"2,000,000 files of 16 bytes into one empty folder", 1, 0, 2000000},
        {"1 file in capitals for each of 2 folders of 1,000,000 names", 2, 1000000, 1},
        {"1 file in capitals for each of 4 folders of 1,000,000 names", 4, 1000000, 1},
        {"1 file in capitals for each of 16 folders of 100,000 names", 16, 100000, 1},
    };
    std::printf("peak resident memory of the program where the folder index holds the most, %d cores, in MB (goal: "
                "at most 64)\n",
                usableCores());
    const QString work = testenv::root() + QStringLiteral("/work");
    QDir().mkpath(work);
    const auto contents = [](int k, int i) { return QByteArray::number(k * 10000000 + i).rightJustified(16, '.'); };
    for (const auto &row : rows) {
        {
            tarvos::test::SarWriter sar;
            sar.addFile("INSTALL", "SETUP.EXE", SetupProgram);
            for (int i = 0; i < row.files; ++i) {
                for (int k = 0; k < row.folders; ++k)
                    sar.addFile(turnFolder(k).replace('/', '\\'), turnName(i), contents(k, i));
            }
            const QString archive = work + QStringLiteral("/TREE.SAR");
            testenv::writeFile(archive, sar.build());
            station.offer(archive);
            QFile::remove(archive);
        }
        station.clean();
        const auto spelt = [&](int i) { return row.names > 0 ? spelledOnDisk(turnName(i)) : turnName(i); };
        nameTree(station.tarvos, row.folders, row.names, row.files, spelt);
        const ProgramRun run = runProgram(station);
        // A sample of the files, and no second spelling.
        for (int k = 0; k < row.folders; ++k) {
            const QString dir = station.tarvos + QLatin1Char('/') + QString::fromLatin1(turnFolder(k));
            for (int i = 0; i < row.files; i += 997) {
                if (testenv::readFile(dir + QLatin1Char('/') + QString::fromLatin1(spelt(i))) != contents(k, i))
                    fail("a file was not restored under its spelling on the disk in", dir);
            }
            if (QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != std::max(row.names, row.files))
                fail("a second spelling of a file appeared in", dir);
        }
        std::printf("  %-62s %6.1f %7.1fs%s\n", row.name, run.peakMB, run.seconds,
                    run.peakMB <= 64 ? "" : "  (above the goal)");
    }
    station.clean();
    QDir(work).removeRecursively();
}

void memorySets(const Station &station)
{
    const QString work = testenv::root() + QStringLiteral("/work");
    QDir().mkpath(work);
    std::printf("peak resident memory of the program, %d cores, in MB (goal: at most 64)%s\n", usableCores(),
                station.dropFolder ? ", INSTALL a drop folder" : "");
    // Into a drop folder, the sets that make their folders right there run once more without a temporary
    // folder: TMPDIR names one that is not there.
    std::vector<std::pair<MemorySet, bool>> runs;
    for (const MemorySet &set : benchfiles::memorySets())
        runs.emplace_back(set, false);
    for (const MemorySet &set : benchfiles::memorySets()) {
        if (station.dropFolder && set.inInstall)
            runs.emplace_back(set, true);
    }
    const QByteArray temporary = qgetenv("TMPDIR");
    for (const auto &[set, noTemporaryFolder] : runs) {
        const QString archive = work + QLatin1Char('/') + set.file;
        testenv::writeFile(archive, set.build({{"INSTALL", "SETUP.EXE", SetupProgram}}));
        station.offer(archive);
        QFile::remove(archive);
        station.clean();
        if (noTemporaryFolder)
            qputenv("TMPDIR", QFile::encodeName(work + QStringLiteral("/keiner")));
        const ProgramRun run = runProgram(station);
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
        check(station.tarvos, {});
        const QString name = QString::fromLatin1(set.name) + (noTemporaryFolder ? ", no TMPDIR" : "");
        std::printf("  %-62s %6.1f %7.1fs%s\n", qPrintable(name), run.peakMB, run.seconds,
                    run.peakMB <= 64 ? "" : "  (above the goal)");
    }
    station.clean();
    QDir(work).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--launch") == 0)
        return launch(argv + 2);
    testenv::isolate();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList parts = app.arguments().mid(1);
    const bool dropFolder = parts.removeAll(QStringLiteral("--drop-folder")) > 0;
    if (dropFolder && ::geteuid() == 0)
        fail("--drop-folder: root may read any folder, so none can be made that root may not read; run the "
             "benchmark as a user who is not root");
    int files = 0; // the part's own default
    int rounds = 3;
    int folders = 64;
    int names = 20000;
    for (const auto &[option, value] : {std::pair{QStringLiteral("--files"), &files},
                                        {QStringLiteral("--rounds"), &rounds},
                                        {QStringLiteral("--folders"), &folders},
                                        {QStringLiteral("--names"), &names}}) {
        const qsizetype given = parts.indexOf(option);
        if (given >= 0) {
            *value = qMax(1, parts.value(given + 1).toInt());
            parts.remove(given, 2);
        }
    }
    const std::vector<int> updateSizes =
        files > 0 ? std::vector<int>{files} : std::vector<int>{10000, 40000, 80000, 160000};
    if (parts.isEmpty())
        parts = {QStringLiteral("small"), QStringLiteral("folders"), QStringLiteral("update"), QStringLiteral("turns"),
                 QStringLiteral("large")};
    // The program reports errors to standard error instead of waiting in a dialog that nobody answers.
    qputenv("QORBATCHMODE", "1");
    const QString runtime = testenv::root() + QStringLiteral("/runtime"); // Qt wants one, private to the user
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // A virtual display of its own for the whole run; the program and xdotool find it in the environment.
    const tarvos::test::VirtualDisplay display;
    if (display.name().isEmpty())
        fail("no virtual display could be started:", display.error());
    qputenv("DISPLAY", display.name().toLatin1());
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    const Station station(dropFolder);
    if (parts.contains(QStringLiteral("small")))
        smallFiles(station, files > 0 ? files : 20000, 0, 0.8, rounds);
    if (parts.contains(QStringLiteral("folders")))
        smallFiles(station, files > 0 ? files : 20000, 1, 1.2, rounds);
    if (parts.contains(QStringLiteral("update"))) {
        for (const int count : updateSizes)
            update(station, count, rounds);
    }
    if (parts.contains(QStringLiteral("turns")))
        turns(station, folders, names, files > 0 ? files : 300, rounds);
    if (parts.contains(QStringLiteral("large")))
        largeFiles(station, rounds);
    if (parts.contains(QStringLiteral("memory")))
        memorySets(station);
    if (parts.contains(QStringLiteral("index")))
        indexMemory(station);
    return 0;
}
