// The restore engine on a ZIP archive: one archive, or the disks of a spanned set that the engine joins on the
// fixed drive before it reads the whole. The input's first byte gives the number of disks (1 to 4), two bytes
// each the size of every disk but the last, which takes the rest.
//
// The disks lie in turn in drive "a:", a removable drive whose label names the disk inserted ("PKBACK# 002");
// whoever is asked for a disk inserts the one asked for, and gives up when the set has no such disk or after
// a few prompts. Both runs (test and restore) begin with the first disk.
#include "fuzz/fuzzing.h"
#include "fuzz/restoreharness.h"
#include "general/filesystem/zip.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QRegularExpression>

namespace {

QString disksDir()
{
    return fuzzing::root() + QStringLiteral("/disks");
}
QString workDir()
{
    return testenv::driveC() + QStringLiteral("/work");
}

struct DiskDrive
{
    QList<QByteArray> disks;
    int inserted = 0; // 1-based; 0: none
    int prompts = 0;

    void insert(int number)
    {
        inserted = number;
        testenv::writeFile(disksDir() + QStringLiteral("/INST001.ZIP"), disks.value(number - 1));
    }

    int answer(const QString &text)
    {
        if (++prompts > 8 * disks.size()) // both runs together
            return 2;
        if (text.contains(QLatin1String("letzte Disk"))) {
            insert(disks.size());
            return 1;
        }
        static const QRegularExpression medium(QStringLiteral("\\[ Medium (\\d+) \\]"));
        const int number = medium.match(text).captured(1).toInt();
        if (number < 1 || number > disks.size())
            return 2;
        insert(number);
        return 1;
    }
};

DiskDrive drive;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    QDir().mkpath(disksDir());
    QDir().mkpath(workDir());
    testenv::mapDrive(QLatin1Char('a'), disksDir());
    SetZipDriveProbe(
        {[](const QString &path) { return path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive) ? 2 : 3; },
         [](const QString &path) -> std::optional<QString> {
             if (!path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive))
                 return QString();
             return QStringLiteral("PKBACK# %1").arg(drive.inserted, 3, 10, QLatin1Char('0'));
         }});
    SetMessageBoxCallback([](const QString &text, const QString &, int) { return drive.answer(text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static fuzzing::RestoreDrive restoreDrive({disksDir(), workDir()});
    fuzzing::Reader in(data, size);
    const int count = 1 + in.u8() % 4;
    QList<std::size_t> sizes;
    for (int i = 1; i < count; ++i)
        sizes.append(in.u16());
    QList<QByteArray> disks;
    for (const std::size_t n : sizes)
        disks.append(in.bytes(n));
    disks.append(in.rest());

    fuzzing::VolumeRestore engine;
    engine.kind = QStringLiteral("ZIP");
    engine.volumes = disks;
    if (count > 1) {
        engine.multi = true;
        engine.joinTarget = QStringLiteral("c:\\work\\INST001.ZIP");
        engine.joinSource = QStringLiteral("a:\\INST001.ZIP");
        drive.disks = disks;
        drive.prompts = 0;
        drive.inserted = 0;
        engine.onRequest = [](int number) { drive.insert(number); };
    }
    restoreDrive.run(engine);
    QDir(workDir()).removeRecursively();
    QDir().mkpath(workDir());
    return 0;
}
