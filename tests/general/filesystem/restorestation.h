// Test harness of the restore engine: volumes from a folder (or from drive "a:" with a scripted disk change),
// a real standard file system "zub" below drive c:, a progress front that records what it shows, and a
// watchdog that ends the process when a run does not finish in time.
#pragma once

#include "general/filesystem/filesystemrestore.h"
#include "general/filesystem/stdfilesystem.h"

#include "tests/support/testenv.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace station {

class RecordingProgress : public RestoreProgress
{
public:
    QStringList calls;
    QStringList counters; // every CounterFile text that was not empty
    QStringList captions;
    bool visible = false;

    void setCaption(const QString &caption) override;
    void addCounterIfMissing(const QString &itemName, const QString &caption) override;
    void addBarIfMissing(const QString &itemName, const QString &caption) override;
    void setBarCaption(const QString &itemName, const QString &caption) override;
    void setBarRatio(const QString &itemName, qint64 total, qint64 value) override;
    void resetBar(const QString &itemName) override;
    void setCounter(const QString &itemName, const QString &text) override;
    void show() override;
    void hide() override;
};

// Volumes named `volumes` in folder `dir`; volume n is "inserted" by RequestVolume.
class TestRestore : public TCustomFilesystemRestore
{
public:
    QString dir; // Linux folder of the volumes
    QStringList volumes;
    bool multi = false;
    int inserted = 1;
    QList<int> insertScript; // per request: the volume that gets inserted, 0 refuses; empty: the one asked
    QStringList log;
    QString joinTarget, joinSource;

protected:
    void GetMediumNames(QString &target, QString &source) override;
    std::unique_ptr<QIODevice> OpenVolume(bool reportErrors) override;
    void CloseVolume(std::unique_ptr<QIODevice> stream, bool &ok) override;
    bool IsMultiVolume() override { return multi; }
    bool RequestVolume(int number) override;
};

struct Station
{
    Station();
    QString root;    // Linux folder of file system "zub" ("c:\zub")
    QString volumes; // Linux folder of the volumes
    TFileSystemFactory factory;
    RecordingProgress progress;
    TestRestore engine;

    void putVolumes(const QList<QByteArray> &contents, const QString &extension = QStringLiteral("SAR"));
    // Every file below the root with its size, sorted ("INSTALL/SETUP.EXE 5").
    QStringList tree() const;
    // Files anywhere in the test's private folder outside the root and the volumes.
    QStringList strayFiles() const;
};

// A standard file system whose run keeps the names of its folders in 4 KB: no spelling at all, and the names
// made in its folders only for the first few hundred.
class ForgetfulFileSystem : public TStdFileSystem
{
public:
    explicit ForgetfulFileSystem(const QString &parameter) : TStdFileSystem(parameter) { limitNamesKept(4096); }
};

// Registers "zub" at "c:\zub" as a forgetful file system for the engine of `s`.
struct Forgetful
{
    explicit Forgetful(Station &s)
    {
        factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                                   fileSystemClass<ForgetfulFileSystem>);
        s.engine.setFactory(&factory);
    }
    TFileSystemFactory factory;
};

using Watchdog = testenv::Watchdog;

// What another process does on the disk just before the program's next mkdirat() (the test program wraps it:
// dropfolder_test.cpp), once.
extern std::function<void()> beforeNextMkdirat;

} // namespace station
