// What the drive table may declare about a drive that Linux cannot tell (or that a test wants to fix): a
// profile file "<letter>.drive" beside the drive's entry (the letter in either case, as winpath.h reads the
// table), with lines
//   Type=removable|fixed|remote|cdrom|ramdisk
//   Label=<volume label>
//   Device=<block device, for ejecting>
// Keys compare without regard to case; a missing or unknown Type leaves the type to the mount. Only a regular
// file declares anything (regularfile.h): anything else at the name is as none.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace win {

// The drive types in the system's numbering.
enum DriveType : int {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdrom = 5,
    DriveRamDisk = 6,
};

struct DriveDeclaration
{
    int type = DriveUnknown; // DriveUnknown when the file names none
    QString label;
    QString device;
};

// Whether the file system of statfs() type `type` is a network file system (its files live on another
// machine).
bool isNetworkFileSystem(unsigned long type);

// The Linux path of the declaration file that serves `letter`; where there is none, the path of one in lower
// case.
QString driveDeclarationPath(QChar letter);
// The declaration of `letter`, or nothing when the drive table holds no "<letter>.drive" (that is a regular
// file which can be read).
std::optional<DriveDeclaration> declaredDrive(QChar letter);

} // namespace win
