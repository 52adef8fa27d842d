// Profile (INI) files with the semantics of the Windows profile functions, addressed by Windows-form path.
//
//  - Section and key names compare without regard to case; the first matching section and key win.
//  - Values are trimmed of blanks and tabs and then of one pair of enclosing quotes ("..." or '...').
//  - Lines whose first non-blank character is ";" are comments; a ";" later in a line is part of the value.
//  - "K=" gives "" (not the default); a missing key, section or file gives the default.
//  - Values longer than 2047 characters are cut to 2047.
//  - Integers are decimal (with an optional sign) or hexadecimal with "0x" or "$"; anything else gives the
//    default.
//  - Only a file that is not there (or cannot be, on a drive that is not mapped or not ready) reads as an empty
//    one. A file that is there but cannot be read whole (no permission, a folder, a pipe or a device or
//    anything else that is no regular file after its links, a loop of links, a read error) gives every read
//    its default too, but says why in profileReadError(), and every write to it is refused: it would lose what
//    the file holds, or replace what is no settings file. Nothing blocks a read (regularfile.h).
//  - Files are read and written in Windows-1252, the code page every program of the system reads them in. One
//    byte is one character, so every line that a write does not change keeps its bytes, whatever wrote them.
//  - Writing creates the file (and its folder) and a missing section at the end, replaces a value in place
//    or appends the key at the end of its section, and keeps every other line, comment and the order (but
//    not empty lines at the end of the file). Lines end in CRLF. A write is visible to the next read (nothing
//    is cached).
//  - Only a file that the process may write is written, as the system decides for the file itself. A write
//    replaces the file by a new one: the file is either as it was or wholly the new one, with the owner,
//    group, permissions and extended attributes (access lists among them) of the old one, and a symbolic link
//    to it stays a link. The write returns when the new file and its name are on the disk. A section, key or
//    value holding CR or LF, or a character that Windows-1252 cannot hold, is refused and the file is left as
//    it was; so is every write that fails, except one whose folder cannot be put on the disk once the new
//    file took the name: that one is reported failed with the new file in place (after a power cut the old
//    one may be back).
//  - The new file has no name until it takes the file's: a process killed while it writes leaves nothing
//    beside the file, except when killed as the new file takes the name, or on a disk without unnamed files:
//    then a hidden temporary file (".~" and eight hexadecimal digits) may stay.
//  - A file that a new one would not be to all who share it is written where it lies, and stays the same
//    file: one with more than one name (hard links), one whose owner, group or an attribute the writer may
//    not give (only root gives a file to another user; a user gives only groups he is a member of), and one
//    in a folder that takes no new file. A process killed while it writes leaves what reads as the old file
//    or as the new one; a power cut may leave a mix. A disk without room refuses the write before the file
//    changes, and a write that fails part way puts the old contents back as far as it can.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace win {

constexpr int MaxProfileValueLength = 2047;

QString readProfileString(const QString &file, const QString &section, const QString &key, const QString &def);
int readProfileInt(const QString &file, const QString &section, const QString &key, int def);
// Why the file cannot be read, in words the user can be shown (a sentence that names the file); empty when it
// can be read or is not there.
QString profileReadError(const QString &file);
// Parses an integer as the profile functions do; false when the text is not one.
bool parseProfileInt(const QString &text, int *value);

// The outcome of a write: true when the file was written; else the file is as it was and `error` says why, in
// words the user can be shown.
struct [[nodiscard]] ProfileWrite
{
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

ProfileWrite writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value);
ProfileWrite writeProfileInt(const QString &file, const QString &section, const QString &key, int value);
// A key or section that is not there is no error; a file that is not there is.
ProfileWrite deleteProfileKey(const QString &file, const QString &section, const QString &key);
ProfileWrite eraseProfileSection(const QString &file, const QString &section);

// The key names of a section in file order (first occurrence of each), and the pairs key=value.
QStringList readProfileSectionKeys(const QString &file, const QString &section);
QList<QPair<QString, QString>> readProfileSection(const QString &file, const QString &section);
QStringList readProfileSectionNames(const QString &file);
bool profileSectionExists(const QString &file, const QString &section);

} // namespace win
