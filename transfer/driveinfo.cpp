// Drive types, labels and free space over the drive table.
#include "transfer/driveinfo.h"

#include "general/filesystem/stdfilesystem.h"
#include "platform/win/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace drives {

static QChar letterOf(const QString &root)
{
    // Only the first two characters count; for example "d:\" becomes "d:".
    return win::driveLetterOf(QStringView(root).left(2), QLatin1String(":"));
}

std::uint32_t logicalDrives()
{
    std::uint32_t mask = 0;
    const QDir table(win::driveTableDir());
    // A table entry counts whether it is named "d:" or "d.drive". The letter sets bit letter -
    // 'a'; for example 'd' sets bit 3 (value 8).
    for (const QString &entry : table.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        QChar letter = win::driveLetterOf(entry, QLatin1String(":"));
        if (letter.isNull())
            letter = win::driveLetterOf(entry, QLatin1String(".drive"));
        if (!letter.isNull())
            mask |= 1u << (letter.unicode() - 'a');
    }
    // Bit 2 is drive c:, which is reported even when the table has no entry for it.
    return mask | 1u << 2; // c: always exists
}

int driveType(const QString &root)
{
    const QChar letter = letterOf(root);
    if (letter.isNull())
        return win::DriveNoRootDir;
    const std::optional<win::DriveDeclaration> declared = win::declaredDrive(letter);
    // A declared type wins before the drive table or any file system is consulted.
    if (declared && declared->type != win::DriveUnknown)
        return declared->type;
    if (!(logicalDrives() & (1u << (letter.unicode() - 'a'))))
        return win::DriveNoRootDir;
    const QString drive = QString(letter) + QStringLiteral(":\\");
    const std::optional<QString> target = win::toLinuxPath(drive);
    if (!target || !QFileInfo(*target).isDir())
        return win::DriveNoRootDir; // nothing tells the type of an undeclared drive without its folder
    struct statfs info;
    // These are compared with statfs's f_type. When statfs fails, the checks below decide instead.
    constexpr unsigned long Iso9660 = 0x9660, Udf = 0x15013346, Ramfs = 0x858458F6;
    if (::statfs(QFile::encodeName(*target).constData(), &info) == 0) {
        const unsigned long type = static_cast<unsigned long>(info.f_type);
        if (type == Iso9660 || type == Udf)
            return win::DriveCdrom;
        if (type == Ramfs)
            return win::DriveRamDisk;
    }
    TStdFileSystem fs(drive);
    // The network test comes first, so a network drive reports as remote even if it would also
    // pass the removable test.
    if (fs.IsNetwork(QStringLiteral("x"), DiskAnchor::Root))
        return win::DriveRemote;
    return fs.IsRemovable(QStringLiteral("x"), DiskAnchor::Root) ? win::DriveRemovable : win::DriveFixed;
}

QString volumeLabel(const QString &root)
{
    const QChar letter = letterOf(root);
    if (letter.isNull())
        return QString();
    const std::optional<win::DriveDeclaration> declared = win::declaredDrive(letter);
    if (declared && !declared->label.isEmpty())
        return declared->label;
    const std::optional<QString> target = win::driveRoot(letter);
    // Without a declared label, the drive folder's own name serves as the label.
    return target ? QFileInfo(*target).fileName() : QString();
}

bool diskFreeSpace(const QString &path, qint64 &freeBytes)
{
    const std::optional<QString> target = win::toLinuxPath(path);
    struct statvfs info;
    if (!target || !QFileInfo(*target).isDir() || ::statvfs(QFile::encodeName(*target).constData(), &info) != 0)
        return false;
    // Free blocks available to unprivileged users times the fragment size; for example 1000 × 4096
    // = 4,096,000 bytes.
    freeBytes = qint64(info.f_bavail) * qint64(info.f_frsize);
    return true;
}

} // namespace drives
