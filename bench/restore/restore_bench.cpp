// Restore benchmark, two parts; each figure is the best of several runs (one at 100,000 files), the runs of one
// comparison taking turns so that load from other programs on the machine touches every side alike. Every ratio is
// measured side by side in one run.
//
// Every restore includes its durability step (the file system written to disk before success is reported),
// and every unzip is followed by writing its target to disk; the step's own time is shown beside. Before
// each run the previous output is removed and the disk written, so no run pays for another.
//
// Large files: about 100 MB in 50 mixed compressible files, written as an own-format archive and as a ZIP:
//   1. zlib inflating the archive's streams alone, on one thread, from memory, writing nothing, against the
//      engine restoring the own-format archive into a directory tree (goal: at most 0.8x);
//   2. `unzip -o -q` of the ZIP against the engine restoring it (goal: at most 0.5x).
// Small files: 100,000 files of 1-8 KB (--files N for another count), all in one folder and 100 per folder,
// restored from the own format and from a ZIP, against `unzip -o -q` of the same files zipped by Info-ZIP's zip and
// against plain writes of the same bytes (open, write, close per file, without writing the disk). A ZIP
// without ZIP64 holds at most 65,534 files: the ZIP set is then the first 65,534 files, compared with unzip of
// those. Prints the time per file of each (goal: own format and ZIP at most 0.8x unzip).
// Peak resident memory: each archive restored once more in a process of its own, which reports its peak
// (goal: at most 64 MB whatever the archive).
// Memory: the archives that cost the restore the most memory, each restored in a process of its own, beside the
// peak of a process that restores an archive of no files (what the engine adds to a program is the difference;
// the program's own floor is about 38 MB, which leaves the engine about 25 MB of the 64 MB goal):
//   - a ZIP of 65,534 members (the most without ZIP64) with names of 513 bytes (the longest the restore takes),
//     all in one folder, and each in a folder of its own;
//   - the own format with 300,000 files of 32-character names (the longest its name field holds) in one folder;
//   - a ZIP of 65,500 small files in one folder and 33 files of 3 MB.
//
// The engine uses as many workers as the process may use cores (`taskset -c 0,1 bench_restore` for two).
//
// Usage: bench_restore [large] [small] [memory] [--files N]   (default: all three parts, 100,000 small files)
//        bench_restore peak <archive>                (restores it once, prints "peak <KB>")
#include "bench/restore/benchfiles.h"
#include "general/filesystem/filesystemrestore.h"
#include "general/filesystem/restorepool.h"
#include "general/filesystem/stdfilesystem.h"

#include "tests/support/sarwriter.h"
#include "tests/support/testenv.h"
#include "tests/support/zipwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace benchfiles;

namespace {

// Reads one archive file as its only volume.
class FileRestore : public TCustomFilesystemRestore
{
public:
    QString path;

protected:
    void GetMediumNames(QString &, QString &) override {}
    std::unique_ptr<QIODevice> OpenVolume(bool) override
    {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        m_format = path.endsWith(QLatin1String(".ZIP")) ? QStringLiteral("ZIP") : QStringLiteral("SAR");
        return file;
    }
    bool IsMultiVolume() override { return false; }
    bool RequestVolume(int) override { return false; }
};

// The time the restore's durability step took in the last run (the file system "zub" measures it).
double durableSeconds = 0;

class TimedFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    bool MakeDurable(QString &reason) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool done = TStdFileSystem::MakeDurable(reason);
        durableSeconds += timer.nsecsElapsed() / 1e9;
        return done;
    }
};

// A work's best time, and the time of the durability step in that run.
struct Timing
{
    double seconds = 1e30;
    double durable = 0;
};

// The best time of each of several works, taking turns: every round runs `prepare` and then each work once.
std::vector<Timing> bestOf(int rounds, const std::function<void()> &prepare,
                           const std::vector<std::function<void()>> &works)
{
    std::vector<Timing> best(works.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t w = 0; w < works.size(); ++w) {
            prepare();
            durableSeconds = 0;
            QElapsedTimer timer;
            timer.start();
            works[w]();
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (seconds < best[w].seconds)
                best[w] = {seconds, durableSeconds};
        }
    }
    return best;
}

void runRestore(FileRestore &engine, const QString &archive)
{
    engine.path = archive;
    if (!engine.Execute(0))
        fail("the restore stopped:", archive);
}

// The peak resident memory, in MB, of a process of its own that restores `archive` once.
double peakOfRestore(const QString &archive)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("peak"), archive});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        fail("the restore in a process of its own failed:", QString::fromLocal8Bit(child.readAllStandardError()));
    const QList<QByteArray> words = child.readAllStandardOutput().split(' ');
    return words.value(1).trimmed().toDouble() / 1024.0;
}

// Where the benchmark writes: the engine's file system "zub" is drive c:'s folder "out".
struct Places
{
    QString work = testenv::root();
    QString out = testenv::driveC() + QStringLiteral("/out");
    QString unzipOut = work + QStringLiteral("/unzip");
    QString plainOut = work + QStringLiteral("/plain");

    // Removes what the works wrote and writes the disk, so that no work pays for what came before it.
    void clean() const
    {
        for (const QString &dir : {out, unzipOut, plainOut})
            QDir(dir).removeRecursively();
        QDir().mkpath(out);
        syncTarget(out);
    }
};

void largeFiles(const Places &places, FileRestore &engine)
{
    const int fileCount = 50;
    const int fileSize = 2 * 1024 * 1024;

    tarvos::test::SarWriter sar;
    tarvos::test::ZipWriter zip;
    std::vector<QByteArray> streams;
    qint64 total = 0;
    for (int i = 0; i < fileCount; ++i) {
        const QByteArray data = mixedFile(fileSize, quint32(i * 7919 + 1));
        const QByteArray name = "FILE" + QByteArray::number(i) + ".DAT";
        sar.addFile("DATEN", name, data).level = 6;
        zip.add("DATEN/" + name, data).extra = tarvos::test::restoreExtra("zub", "");
        streams.push_back(tarvos::test::zlibCompress(data, 6));
        total += data.size();
    }
    const QString sarPath = places.work + QStringLiteral("/INST001.SAR");
    const QString zipPath = places.work + QStringLiteral("/INST001.ZIP");
    testenv::writeFile(sarPath, sar.build());
    testenv::writeFile(zipPath, zip.build());

    std::vector<char> buffer(65536);
    const auto inflateAlone = [&] {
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
    };
    const std::vector<Timing> t =
        bestOf(5, [&] { places.clean(); },
               {inflateAlone, [&] { runRestore(engine, sarPath); }, [&] { runUnzip(zipPath, places.unzipOut); },
                [&] { runRestore(engine, zipPath); }});
    const double inflateTime = t[0].seconds, unzipTime = t[2].seconds;
    const Timing restoreSar = t[1], restoreZip = t[3];

    std::printf("large files: %d files, %.1f MB; own format %.1f MB, ZIP %.1f MB; %d workers\n", fileCount,
                total / 1048576.0, QFileInfo(sarPath).size() / 1048576.0, QFileInfo(zipPath).size() / 1048576.0,
                RestorePool::defaultWorkers());
    std::printf("zlib inflate alone, one thread  %7.3f s\n", inflateTime);
    std::printf("restore own format              %7.3f s   ratio %.2f (goal <= 0.80), durability step %.3f s\n",
                restoreSar.seconds, restoreSar.seconds / inflateTime, restoreSar.durable);
    std::printf("unzip -o -q, then sync          %7.3f s\n", unzipTime);
    std::printf("restore ZIP                     %7.3f s   ratio %.2f (goal <= 0.50), durability step %.3f s\n",
                restoreZip.seconds, restoreZip.seconds / unzipTime, restoreZip.durable);
    places.clean();
    std::printf("peak resident memory of a restore: own format %.1f MB, ZIP %.1f MB (goal <= 64)\n",
                peakOfRestore(sarPath), peakOfRestore(zipPath));
    places.clean();
    QFile::remove(sarPath);
    QFile::remove(zipPath);
}

struct SmallResult
{
    int count = 0;
    int zipCount = 0; // the files of the ZIP set
    int perFolder = 0;
    double plain = 0, unzip = 0, sar = 0, durable = 0; // the own format's set
    double unzipOfZipSet = 0, zip = 0;                 // the ZIP set
    double peakSar = 0, peakZip = 0;                   // MB
};

SmallResult smallSet(const Places &places, FileRestore &engine, int count, int perFolder)
{
    const std::vector<SmallFile> files = makeSmallFiles(count, perFolder);
    const int zipCount = qMin(count, ZipLimit);
    const QString sarPath = places.work + QStringLiteral("/SMALL001.SAR");
    const QString zipPath = places.work + QStringLiteral("/SMALL001.ZIP");
    const QString unzipPath = places.work + QStringLiteral("/INFOZIP.ZIP");
    const QString unzipZipSetPath = places.work + QStringLiteral("/INFOZIP2.ZIP");
    {
        tarvos::test::SarWriter sar;
        for (const SmallFile &f : files)
            sar.addFile(QByteArray(f.directory).replace('/', '\\'), f.name, f.contents);
        testenv::writeFile(sarPath, sar.build());
        tarvos::test::ZipWriter zip;
        for (int i = 0; i < zipCount; ++i)
            zip.add(files[i].directory + '/' + files[i].name, files[i].contents).extra =
                tarvos::test::restoreExtra("zub", "");
        testenv::writeFile(zipPath, zip.build());
    }
    zipTool(files, places.work, unzipPath);
    const bool zipSetOfItsOwn = zipCount < count;
    if (zipSetOfItsOwn)
        zipTool({files.begin(), files.begin() + zipCount}, places.work, unzipZipSetPath);
    std::vector<std::function<void()>> works{
        [&] { plainWrites(files, places.plainOut); }, [&] { runUnzip(unzipPath, places.unzipOut); },
        [&] { runRestore(engine, sarPath); }, [&] { runRestore(engine, zipPath); }};
    if (zipSetOfItsOwn)
        works.push_back([&] { runUnzip(unzipZipSetPath, places.unzipOut); });
    const std::vector<Timing> t = bestOf(
        count >= 100000  ? 1
        : count >= 10000 ? 2
                         : 5,
        [&] { places.clean(); }, works);
    SmallResult r{count, zipCount, perFolder, t[0].seconds, t[1].seconds, t[2].seconds, t[2].durable};
    r.zip = t[3].seconds;
    r.unzipOfZipSet = zipSetOfItsOwn ? t[4].seconds : t[1].seconds;
    places.clean();
    r.peakSar = peakOfRestore(sarPath);
    places.clean();
    r.peakZip = peakOfRestore(zipPath);
    places.clean();
    for (const QString &archive : {sarPath, zipPath, unzipPath, unzipZipSetPath})
        QFile::remove(archive);
    return r;
}

void smallFiles(const Places &places, FileRestore &engine, int count)
{
    std::printf("small files of 1-8 KB, %d workers: time per file in microseconds (unzip followed by sync; the\n"
                "restores with their durability step, shown again under 'durable'); peak resident memory in MB\n",
                RestorePool::defaultWorkers());
    std::printf("%7s %-14s %6s %6s %6s %7s %6s %6s %9s %9s %5s %5s\n", "files", "layout", "plain", "unzip", "own",
                "durable", "ZIP", "unzip", "own/unzip", "ZIP/unzip", "peak", "peak");
    std::printf("%7s %-14s %6s %6s %6s %7s %6s %6s %9s %9s %5s %5s\n", "", "", "", "", "", "", "", "(ZIP)", "goal<=0.8",
                "goal<=0.8", "own", "ZIP");
    for (const int perFolder : {0, 100}) {
        const SmallResult r = smallSet(places, engine, count, perFolder);
        const double n = r.count / 1e6, nz = r.zipCount / 1e6;
        std::printf("%7d %-14s %6.1f %6.1f %6.1f %7.1f %6.1f %6.1f %9.2f %9.2f %5.1f %5.1f\n", r.count,
                    r.perFolder ? "100 per folder" : "one folder", r.plain / n, r.unzip / n, r.sar / n, r.durable / n,
                    r.zip / nz, r.unzipOfZipSet / nz, r.sar / r.unzip, r.zip / r.unzipOfZipSet, r.peakSar, r.peakZip);
    }
    std::printf("(the ZIP set: the first %d files)\n", qMin(count, ZipLimit));
}

void memorySets(const Places &places)
{
    const std::vector<MemorySet> sets = benchfiles::memorySets();
    std::printf("peak resident memory of a restore in a process of its own, %d workers, in MB; the restore's share\n"
                "is what it adds to the restore of no files (goal: at most 25 MB, the program's floor being 38 MB)\n",
                RestorePool::defaultWorkers());
    double floor = 0;
    for (const MemorySet &set : sets) {
        const QString path = places.work + QLatin1Char('/') + set.file;
        testenv::writeFile(path, set.build({}));
        places.clean();
        const double peak = peakOfRestore(path);
        if (floor == 0)
            floor = peak;
        std::printf("%-54s %6.1f   restore's share %5.1f\n", set.name, peak, peak - floor);
        places.clean();
        QFile::remove(path);
    }
}

// A restore of `archive` on its own, for its peak resident memory.
int peakOnly(const QString &archive)
{
    QDir().mkpath(testenv::driveC() + QStringLiteral("/out"));
    TFileSystemFactory factory;
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\out"),
                               fileSystemClass<TStdFileSystem>);
    FileRestore engine;
    engine.setFactory(&factory);
    runRestore(engine, archive);
    // The high-water mark of this program's own memory: getrusage() would count what the process held before
    // it became this program.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail("no /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            std::printf("peak %s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    testenv::isolate();
    QCoreApplication app(argc, argv);
    QStringList parts = app.arguments().mid(1);
    if (parts.value(0) == QLatin1String("peak"))
        return peakOnly(parts.value(1));
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it comes: a whole run takes minutes
    int files = 100000;
    const qsizetype given = parts.indexOf(QStringLiteral("--files"));
    if (given >= 0) {
        files = qMax(1, parts.value(given + 1).toInt());
        parts.remove(given, 2);
    }
    if (parts.isEmpty())
        parts = {QStringLiteral("large"), QStringLiteral("small"), QStringLiteral("memory")};

    const Places places;
    TFileSystemFactory factory;
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\out"),
                               fileSystemClass<TimedFileSystem>);
    places.clean();
    FileRestore engine;
    engine.setFactory(&factory);
    if (parts.contains(QStringLiteral("large")))
        largeFiles(places, engine);
    if (parts.contains(QStringLiteral("small")))
        smallFiles(places, engine, files);
    if (parts.contains(QStringLiteral("memory")))
        memorySets(places);
    return 0;
}
