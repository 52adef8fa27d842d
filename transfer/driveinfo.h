// What the media ask of the drives behind the drive table: the logical drives, a drive's type and volume
// label, and the free space of a path. A drive's declaration in the drive table wins; otherwise the mount that
// holds the drive's folder decides (optical file systems are CD-ROMs, removable block devices removable,
// network file systems and shares of the table remote, everything else fixed).
#pragma once

#include "platform/win/drivedeclaration.h"

#include <QString>

#include <cstdint>

namespace drives {

// Bit n set for every drive letter 'a' + n of the drive table (an entry whose folder is missing, as for a drive
// without a disk, counts; so does a drive that is only declared).
std::uint32_t logicalDrives();
// The type (win::DriveType) of the drive of `root` ("d:\"): DriveNoRootDir for a letter the table does not know.
int driveType(const QString &root);
// The declared volume label of the drive of `root`, else the name of the folder that serves as the drive.
QString volumeLabel(const QString &root);
// The bytes free for the caller on the file system that holds the Windows-form `path`; false when the path
// cannot be reached (no such drive, no medium).
bool diskFreeSpace(const QString &path, qint64 &freeBytes);

} // namespace drives
