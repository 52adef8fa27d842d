// Files from outside that the system opens where they lie: to read them (archives and their volumes, settings
// files, drive declarations, files sent to a partner), or to write them without creating them (a settings file
// with a second name, a file opened for writing). Only a regular file is opened, after its symbolic links
// (which are followed); a pipe, a device or a socket at the name is refused before it is opened, so that
// nothing blocks the open (a pipe waits for its other end) and no device acts on being opened; a folder is
// refused as well. What a file is, is found without opening it; the file found is then opened, whatever has
// its name by then.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace win {

// Whether a symbolic link at the file's own name is followed, or makes it no regular file.
enum class LinkAtName { Followed, Refused };

// Opens the regular file at the Linux path `path` for `access` (O_RDONLY, O_WRONLY or O_RDWR; it is never
// created): its descriptor (close-on-exec), or -1 with errno set: EISDIR for a folder, NotRegularFile
// (fileerror.h) for anything else that is no regular file, else as open() sets it (ENOENT, EACCES ...).
int openRegularFile(const QByteArray &path, int access, LinkAtName link = LinkAtName::Followed);

// The same as a file stream named `path`, open for `mode` (ReadOnly, WriteOnly or ReadWrite; it is never
// created or truncated): none when it cannot be opened, the error number (as above) then in `error` when
// that is given.
std::unique_ptr<QFile> openRegularFile(const QString &path, QIODevice::OpenMode mode, int *error = nullptr);

} // namespace win
