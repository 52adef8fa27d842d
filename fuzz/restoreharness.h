// The restore engine as the fuzz targets of both archive formats run it: the archive's volumes come from the
// input's bytes, the files go to the standard file system "zub" at "c:\zub" on a temporary drive "c:", and
// after every run nothing may have appeared outside that file system's root.
#pragma once

#include "general/filesystem/filesystemfactory.h"
#include "general/filesystem/filesystemrestore.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace fuzzing {

class VolumeRestore : public TCustomFilesystemRestore
{
public:
    QList<QByteArray> volumes; // the archive's volumes in order
    QString kind;              // "SAR" or "ZIP"
    bool multi = false;        // a medium that changes volumes
    QString joinTarget, joinSource;
    std::function<void(int number)> onRequest; // what else happens when volume `number` is asked for

protected:
    void GetMediumNames(QString &target, QString &source) override;
    std::unique_ptr<QIODevice> OpenVolume(bool reportErrors) override;
    bool IsMultiVolume() override { return multi; }
    bool RequestVolume(int number) override;

private:
    int m_inserted = 1;
};

class RestoreDrive
{
public:
    // `alsoAllowed`: further Linux folders the run may write to (where a spanned archive is joined).
    explicit RestoreDrive(const QStringList &alsoAllowed = {});

    // Runs `engine` in modes 1 and 0: whatever the archive holds, both end (with success or an error of the
    // system); an archive that fails its test is not restored; nothing is written outside the root. The root
    // is emptied afterwards.
    void run(VolumeRestore &engine);

    QString root() const { return m_root; }

private:
    void checkOutside(const char *when);

    QString m_root;
    QStringList m_allowed;
    QStringList m_baseline;
    TFileSystemFactory m_factory;
};

} // namespace fuzzing
