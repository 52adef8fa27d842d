// Windows-form paths ("c:\temlor.ini", "\STADATA", "\\srv\share\x") and the drive table that gives them a
// place on Linux. Inside the system every path keeps its Windows form; it becomes a Linux path only here.
//
// The drive table is a folder ($TEMLOR_DRIVES, default ${XDG_DATA_HOME:-~/.local/share}/temlor/drives) with
// one symlink per drive, named "c:", "d:" ..., pointing at the folder that serves as that drive. A drive whose
// entry leads to no folder is not ready. Only a table without any entry "c:" gets one on first use, pointing at
// the sibling folder "drive_c". UNC paths live below the entry "unc" ("unc/<server>/<share>/..."); a share
// exists only when its folder does.
//
// A drive letter is one letter in either case: the entries "c:" and "C:" both name drive c:, as "c.drive" and
// "C.drive" both name its declaration (drivedeclaration.h). Where the table holds a name in both cases, the
// lower-case one serves and the other is ignored.
//
// Mapping rules:
//  0. Every piece keeps every character it has: nothing is trimmed, no blank of any kind at either end (Windows
//     keeps a no-break space as part of a name), so that the name that is checked is the name the disk gets.
//  1. "\" and "/" both separate; runs of separators count as one.
//  2. "." and ".." are resolved lexically; ".." never climbs above the drive's (or share's) root.
//  3. A path without a drive ("\x", "x\y") lies on drive "c:".
//  4. An existing component is matched without regard to case (as Windows compares names: winname.h) when the
//     exact name is missing; components that do not exist keep the case given. Folders where names were missing are
//     indexed (folderindex.h), so that a lookup costs the same in a folder of any size.
//  5. An unmapped drive, a drive that is not ready, an unmapped share and the literal "???" do not exist: the
//     result is empty and nothing is ever created for them.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <sys/stat.h>

namespace win {

// The drive table folder (not created).
QString driveTableDir();

// Makes the folders that the environment names by a relative path ($TEMLOR_DRIVES, $XDG_DATA_HOME,
// $XDG_CONFIG_HOME, $HOME) absolute against the current directory, in the environment itself: a later change
// of the current directory moves no drive, no registry and no home, and a started program finds the same
// folders. The program calls it first thing, before any thread runs.
void anchorEnvironmentPaths();

// Whether `path` is a UNC path: it begins with two separators ("\\srv\share", "//srv/share").
bool isUncPath(QStringView path);

// The Linux path of a Windows-form path, or nothing when it cannot exist (rule 5).
std::optional<QString> toLinuxPath(const QString &windowsPath);

// The Windows form of a Linux path that lies below a mapped drive, or nothing.
std::optional<QString> toWindowsPath(const QString &linuxPath);

// The letter ("a" to "z", lower case) that the drive table's entry `name` is the entry of, when it is that
// letter in either case followed by `suffix` (":" or ".drive"); a null QChar otherwise.
QChar driveLetterOf(QStringView name, QLatin1String suffix);
// The path of the drive table's entry that serves `letter` with `suffix`, whether it leads anywhere or not;
// nothing when the table has no entry of that name in either case.
std::optional<QString> driveTableEntry(QChar letter, QLatin1String suffix);

// The drive letters of the table, lower case ("c", "d" ...), sorted; "c" is always among them.
QStringList mappedDrives();

// The Linux folder that serves as drive `letter` (created for "c" on first use), or nothing when the drive is
// unmapped or not ready. It is resolved again only when the drive's entry leads to another folder or the path
// found before no longer leads there.
std::optional<QString> driveRoot(QChar letter);

// The name that `name` has in the folder the caller holds open at `dirFd` (for reading, or as a path only), whose
// fstat() it holds: the name itself when it exists, else the first real name that equals it without regard to
// case (rule 4); nothing when none exists. Asked of that folder, whatever its path leads to by now.
std::optional<QString> existingName(int dirFd, const struct stat &dirStat, const QString &name);
// A name in that folder other than `spelt` (a name as the disk spells it) that equals it without regard to case;
// nothing when there is none, or the folder cannot be read.
std::optional<QString> otherSpelling(int dirFd, const struct stat &dirStat, const QString &spelt);

// Convenience wrappers over toLinuxPath (false / failure when the path cannot exist).
bool fileExists(const QString &windowsPath);
bool directoryExists(const QString &windowsPath);
bool createDirectories(const QString &windowsPath);

// Pure string helpers on the Windows form.
QString extractFilePath(const QString &windowsPath); // "c:\a\b.txt" -> "c:\a\"
QString extractFileName(const QString &windowsPath); // "c:\a\b.txt" -> "b.txt"
QString extractFileExt(const QString &windowsPath);  // "c:\a\b.txt" -> ".txt"
QString includeTrailingBackslash(const QString &path);
QString excludeTrailingBackslash(const QString &path);
// The path with "." and ".." resolved lexically (rule 2), as the user would write it: "c:\a\..\b\x.txt" ->
// "c:\b\x.txt". Separators become "\"; a UNC path keeps its server and share.
QString plainPath(const QString &windowsPath);

} // namespace win
