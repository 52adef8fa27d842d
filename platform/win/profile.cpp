#include "platform/win/profile.h"

#include "platform/win/codec.h"
#include "platform/win/fileerror.h"
#include "platform/win/pendingfile.h"
#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace win {

namespace {

struct ParsedFile
{
    QStringList lines; // without line ends
    QByteArray bytes;  // the file as it was read
    bool exists = false;
    int error = 0; // the system's error number when the file is there but could not be read whole
};

} // namespace

static std::optional<QString> linuxFile(const QString &file)
{
    return toLinuxPath(file);
}

// Reads all of the open file `fd` into `bytes`; 0, or the system's error number.
static int readAll(int fd, QByteArray *bytes)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n > 0)
            bytes->append(buffer, n);
        else if (errno != EINTR)
            return errno;
    }
}

// Reads the file whole. Only a file that is not there reads as an empty one; any other failure (no permission,
// a folder, anything else that is no regular file, a loop of links, a read error) is kept in `error`, and the
// lines are then no picture of the file.
static ParsedFile loadLines(const QString &file)
{
    ParsedFile parsed;
    const std::optional<QString> path = linuxFile(file);
    if (!path)
        return parsed;
    const int fd = openRegularFile(QFile::encodeName(*path), O_RDONLY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            parsed.error = errno;
        return parsed;
    }
    parsed.exists = true;
    parsed.error = readAll(fd, &parsed.bytes);
    ::close(fd);
    if (parsed.error)
        return parsed;
    parsed.lines = fromWin1252(parsed.bytes).split(QLatin1Char('\n'));
    for (QString &l : parsed.lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // Empty lines at the end are no lines of the file: a write killed before it cut the file to its length
    // leaves them (writeOver).
    while (!parsed.lines.isEmpty() && parsed.lines.last().isEmpty())
        parsed.lines.removeLast();
    return parsed;
}

// A failed write: `pattern` with the file's name for %1 and `detail`, when given, for %2.
static ProfileWrite failure(const QString &pattern, const QString &file, const QString &detail = QString())
{
    return {detail.isNull() ? pattern.arg(file) : pattern.arg(file, detail)};
}

static ProfileWrite unreachable(const QString &file)
{
    return failure(QStringLiteral("Die Einstellungsdatei %1 ist nicht erreichbar."), file);
}

// A file that is there but could not be read whole is never written: what it holds would be lost.
static ProfileWrite unreadable(const QString &file, int error)
{
    return failure(QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen und daher nicht geschrieben werden: %2"),
                   file, fileErrorReason(error));
}

// The file that a write replaces: a settings file reached through symbolic links is replaced where it lies,
// and the links stay.
static QString replacedFile(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Writes all of `bytes` to the open file `fd` from its start; 0, or the system's error number.
static int writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            return n == 0 ? ENOSPC : errno;
    }
    return 0;
}

// Writes `bytes` over the open file `fd` from its start, so that a process killed between two steps leaves
// what reads as the file before or as `bytes`: shorter contents are padded to the file's length with line
// ends (empty lines at the end, which no read sees and the next write drops) and put on the disk before the
// file is cut to their length. Returns 0, or the system's error number.
static int writeOver(int fd, const QByteArray &bytes)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return errno;
    if (st.st_size <= bytes.size())
        return writeAll(fd, bytes);
    if (const int error = writeAll(fd, bytes + QByteArray(qsizetype(st.st_size - bytes.size()), '\n')))
        return error;
    if (::fsync(fd) != 0)
        return errno;
    return ::ftruncate(fd, off_t(bytes.size())) == 0 ? 0 : errno;
}

// Writes `bytes` over the open file `fd` where it lies: for a file that this process may write but not
// replace (replaceFile). The room for the new length is taken first, so that a full disk refuses the write
// before the file changes; a write that fails part way puts `before`, the file as it was read, back as far
// as it can. A kill leaves the old contents or the new ones (writeOver); a power cut may leave a mix.
// Returns 0, or the system's error number.
static int overwriteFile(int fd, const QByteArray &bytes, const QByteArray &before)
{
    // A file system that cannot set room aside writes without it.
    if (!bytes.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return errno;
    int error = writeOver(fd, bytes);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (error && writeOver(fd, before) == 0)
        (void)::fsync(fd);
    return error;
}

// Reads into `bytes` what `get` (a system call that says the size it needs when given no buffer) gives, asking
// again when that grew in between (ERANGE). Returns 0, or the system's error number.
template <typename Get> static int readSized(QByteArray *bytes, Get get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return errno;
        bytes->resize(size);
        const ssize_t n = get(bytes->data(), size_t(bytes->size()));
        if (n >= 0) {
            bytes->resize(n);
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

// Reads every extended attribute of the open file `fd` (its access list among them) into `attributes`, by
// name; a file system without them gives none. Returns 0, or the system's error number.
static int readAttributes(int fd, QMap<QByteArray, QByteArray> *attributes)
{
    QByteArray names;
    if (const int error = readSized(&names, [fd](char *list, size_t size) { return ::flistxattr(fd, list, size); }))
        return error == ENOTSUP ? 0 : error;
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const auto get = [fd, &name](char *value, size_t size) {
            return ::fgetxattr(fd, name.constData(), value, size);
        };
        if (const int error = readSized(&(*attributes)[name], get))
            return error;
    }
    return 0;
}

// The result of carryIdentity() and replaceFile() when a new file would not be the same file to all who share
// the old one.
constexpr int CannotCarry = -1;

// Gives the new file `fd` the owner, group, permissions and every extended attribute (access lists among them)
// of the file it is to replace, open as `oldFd` with the status `old`, and takes from it the attributes that
// its folder gave it and the old file lacks (a default access list's). Root may give all of it; another
// writer keeps only an owner that is himself and a group he is a member of, and may be refused an attribute.
// Returns 0; CannotCarry when one of them cannot be given, so that the new file would not be the same file
// to the others who use it; else the system's error number.
static int carryIdentity(int oldFd, const struct stat &old, int fd)
{
    const auto refused = [](int error) {
        return error == EPERM || error == EACCES || error == ENOTSUP ? CannotCarry : error;
    };
    struct stat made = {};
    if (::fstat(fd, &made) != 0)
        return errno;
    // The owner first: a change of owner clears the set-id bits that the permissions then put back.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return refused(errno);
    QMap<QByteArray, QByteArray> oldAttributes, newAttributes;
    if (const int error = readAttributes(oldFd, &oldAttributes))
        return error;
    if (const int error = readAttributes(fd, &newAttributes))
        return error;
    for (auto it = newAttributes.cbegin(); it != newAttributes.cend(); ++it) {
        if (!oldAttributes.contains(it.key()) && ::fremovexattr(fd, it.key().constData()) != 0)
            return refused(errno);
    }
    for (auto it = oldAttributes.cbegin(); it != oldAttributes.cend(); ++it) {
        if (::fsetxattr(fd, it.key().constData(), it.value().constData(), size_t(it.value().size()), 0) != 0)
            return refused(errno);
    }
    // Last: an access list sets the permissions, and the permissions set the list's mask as it was.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return refused(errno);
    // The system drops a set-group-id bit that the writer may not give.
    if (::fstat(fd, &made) != 0)
        return errno;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid && (made.st_mode & 07777) == (old.st_mode & 07777)
               ? 0
               : CannotCarry;
}

// Replaces the file `target`, open as `existing` with the status `old` (-1 when there is none), by a new file
// of `bytes`: written unnamed beside it, given the old file's owner, group, permissions and extended
// attributes (a new file gets those of any new file), put on the disk, and only then given the name; then the
// folder goes to the disk, so that the new name holds after a power cut. Returns 0; CannotCarry, with nothing
// changed, when the new file would not be the same file to all who share the old one: one with another name
// (a hard link, which would keep the old contents), one whose owner, group or an attribute the writer may not
// give, and one in a folder that takes no new file. Else the system's error number of the step that failed;
// the file is then as it was, unless only the folder failed to reach the disk.
static int replaceFile(const QString &target, int existing, const struct stat &old, const QByteArray &bytes)
{
    const bool replacing = existing >= 0;
    if (replacing && old.st_nlink > 1)
        return CannotCarry;
    // The folder is held from the new file's making to its naming and its way to the disk.
    const QFileInfo info(target);
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errno;
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    PendingFile file(replacing);
    if (!file.create(folder, ".", QFile::encodeName(info.fileName()), replacing ? 0600 : 0666)) {
        const int error = file.systemError();
        return replacing && (error == EACCES || error == EPERM || error == EROFS) ? CannotCarry : error;
    }
    if (!file.write(bytes.constData(), bytes.size()))
        return file.systemError();
    // Only after the contents: a write would take away the capabilities that a program file carries.
    if (replacing) {
        if (const int error = carryIdentity(existing, old, file.handle()))
            return error;
    }
    if (::fsync(file.handle()) != 0)
        return errno;
    if (!file.commit())
        return file.systemError();
    const int dir = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    // EINVAL: a file system that has nothing to put on the disk for a folder.
    const int synced = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
    ::close(dir);
    return synced;
}

// Makes a file of `bytes` at the Linux path `path`, which held `before` when it was there. Only a file that
// this process may write is written: the kernel decides, by opening it for writing (permissions, access
// lists, a read-only mount, root). The file is replaced by a new one (replaceFile); one that a new file would
// not be to all who share it is written where it lies (overwriteFile). Returns 0, or the system's error number.
static int writeFile(const QString &path, const QByteArray &bytes, const QByteArray &before)
{
    const QString target = replacedFile(path);
    const int existing = openRegularFile(QFile::encodeName(target), O_WRONLY);
    if (existing < 0 && errno != ENOENT)
        return errno;
    const auto closeExisting = qScopeGuard([existing] {
        if (existing >= 0)
            ::close(existing);
    });
    struct stat old = {};
    if (existing >= 0 && ::fstat(existing, &old) != 0)
        return errno;
    const int replaced = replaceFile(target, existing, old, bytes);
    return replaced == CannotCarry ? overwriteFile(existing, bytes, before) : replaced;
}

// Writes the lines of `parsed`, a file read whole by loadLines and changed since.
static ProfileWrite storeLines(const QString &file, const ParsedFile &parsed)
{
    const std::optional<QString> path = linuxFile(file);
    if (!path)
        return unreachable(file);
    QString text;
    for (const QString &l : parsed.lines)
        text += l + QStringLiteral("\r\n");
    if (const qsizetype at = indexOfNonWin1252(text); at >= 0) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        return failure(QStringLiteral("Das Zeichen \u201E%2\u201C kann nicht in die Einstellungsdatei %1 "
                                      "geschrieben werden: Windows-1252 kennt es nicht."),
                       file, text.mid(at, length));
    }
    QDir().mkpath(QFileInfo(*path).absolutePath());
    if (const int error = writeFile(*path, toWin1252(text), parsed.bytes))
        return failure(QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden: %2"), file,
                       fileErrorReason(error));
    return {};
}

static QString trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t')))
        ++b;
    while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t')))
        --e;
    return s.mid(b, e - b).toString();
}

// The section name of a "[name]" line, or nothing.
static std::optional<QString> sectionOf(const QString &line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimBlanks(QStringView(t).mid(1, close - 1));
}

static bool isComment(const QString &line)
{
    const QString t = trimBlanks(line);
    return t.startsWith(QLatin1Char(';'));
}

// Key and raw value of a "key=value" line, or nothing.
static std::optional<QPair<QString, QString>> entryOf(const QString &line)
{
    if (isComment(line) || sectionOf(line))
        return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString key = trimBlanks(QStringView(line).left(eq));
    if (key.isEmpty())
        return std::nullopt;
    return qMakePair(key, line.mid(eq + 1));
}

static QString cleanValue(const QString &raw)
{
    QString v = trimBlanks(raw);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    if (v.size() > MaxProfileValueLength)
        v.truncate(MaxProfileValueLength);
    return v;
}

// Line range [begin, end) of the first section named `section` (begin is the header line), or nothing.
static std::optional<QPair<int, int>> findSection(const QStringList &lines, const QString &section)
{
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionOf(lines[i]);
        if (!name || name->compare(section, Qt::CaseInsensitive) != 0)
            continue;
        int end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end]))
            ++end;
        return qMakePair(i, end);
    }
    return std::nullopt;
}

static int findKey(const QStringList &lines, QPair<int, int> range, const QString &key)
{
    for (int i = range.first + 1; i < range.second; ++i) {
        const auto entry = entryOf(lines[i]);
        if (entry && entry->first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString readProfileString(const QString &file, const QString &section, const QString &key, const QString &def)
{
    const ParsedFile parsed = loadLines(file);
    const auto range = findSection(parsed.lines, section);
    if (!range)
        return def;
    const int line = findKey(parsed.lines, *range, key);
    if (line < 0)
        return def;
    return cleanValue(entryOf(parsed.lines[line])->second);
}

bool parseProfileInt(const QString &text, int *value)
{
    const QString t = text.trimmed();
    QStringView digits = t;
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = digits.mid(2);
        base = 16;
    } else if (t.startsWith(QLatin1Char('$'))) {
        digits = digits.mid(1);
        base = 16;
    } else if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        digits = digits.mid(1); // a sign only in front of decimal digits
    }
    // Nothing but digits of the base: no second prefix, no sign after a prefix, no blanks inside.
    if (digits.isEmpty() || digits.size() > 16)
        return false;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        const bool decimal = u >= u'0' && u <= u'9';
        const bool hex = (u | 0x20) >= u'a' && (u | 0x20) <= u'f';
        if (!decimal && !(base == 16 && hex))
            return false;
    }
    qlonglong v = digits.toLongLong(nullptr, base);
    if (t.startsWith(QLatin1Char('-')))
        v = -v;
    // Hexadecimal values fill the 32 bits as the Windows functions do ("0xFFFFFFFF" is -1).
    if (v > 0xFFFFFFFFLL || v < INT_MIN)
        return false;
    *value = static_cast<int>(static_cast<quint32>(v));
    return true;
}

int readProfileInt(const QString &file, const QString &section, const QString &key, int def)
{
    int value = 0;
    if (!parseProfileInt(readProfileString(file, section, key, QString()), &value))
        return def;
    return value;
}

QString profileReadError(const QString &file)
{
    const int error = loadLines(file).error;
    if (!error)
        return QString();
    return QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden: %2").arg(file, fileErrorReason(error));
}

static bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

ProfileWrite writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    // Written raw, a line break would start a line of its own: another key, or another section.
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value))
        return failure(QStringLiteral("Ein Zeilenumbruch kann nicht in die Einstellungsdatei %1 geschrieben werden."),
                       file);
    if (!linuxFile(file))
        return unreachable(file);
    ParsedFile parsed = loadLines(file);
    if (parsed.error)
        return unreadable(file, parsed.error);
    QStringList &lines = parsed.lines;
    const QString newLine = key + QLatin1Char('=') + value;
    const auto range = findSection(lines, section);
    if (!range) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(newLine);
        return storeLines(file, parsed);
    }
    const int line = findKey(lines, *range, key);
    if (line >= 0) {
        // A key that already says this is left as it is: the program stores every form's place as it closes,
        // mostly unchanged, and each rewrite waits for the disk twice.
        const QString rewritten = entryOf(lines[line])->first + QLatin1Char('=') + value;
        if (rewritten == lines[line])
            return {};
        lines[line] = rewritten;
        return storeLines(file, parsed);
    }
    // Append after the last non-blank line of the section, so blank separators stay between sections.
    int insertAt = range->second;
    while (insertAt > range->first + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, newLine);
    return storeLines(file, parsed);
}

ProfileWrite writeProfileInt(const QString &file, const QString &section, const QString &key, int value)
{
    return writeProfileString(file, section, key, QString::number(value));
}

static ProfileWrite missing(const QString &file)
{
    return failure(QStringLiteral("Die Einstellungsdatei %1 gibt es nicht."), file);
}

ProfileWrite deleteProfileKey(const QString &file, const QString &section, const QString &key)
{
    ParsedFile parsed = loadLines(file);
    if (parsed.error)
        return unreadable(file, parsed.error);
    if (!parsed.exists)
        return missing(file);
    const auto range = findSection(parsed.lines, section);
    if (!range)
        return {};
    const int line = findKey(parsed.lines, *range, key);
    if (line < 0)
        return {};
    parsed.lines.removeAt(line);
    return storeLines(file, parsed);
}

ProfileWrite eraseProfileSection(const QString &file, const QString &section)
{
    ParsedFile parsed = loadLines(file);
    if (parsed.error)
        return unreadable(file, parsed.error);
    if (!parsed.exists)
        return missing(file);
    const auto range = findSection(parsed.lines, section);
    if (!range)
        return {};
    parsed.lines.erase(parsed.lines.begin() + range->first, parsed.lines.begin() + range->second);
    return storeLines(file, parsed);
}

QList<QPair<QString, QString>> readProfileSection(const QString &file, const QString &section)
{
    QList<QPair<QString, QString>> out;
    const ParsedFile parsed = loadLines(file);
    const auto range = findSection(parsed.lines, section);
    if (!range)
        return out;
    QStringList seen;
    for (int i = range->first + 1; i < range->second; ++i) {
        const auto entry = entryOf(parsed.lines[i]);
        if (!entry || seen.contains(entry->first, Qt::CaseInsensitive))
            continue;
        seen.append(entry->first);
        out.append(qMakePair(entry->first, cleanValue(entry->second)));
    }
    return out;
}

QStringList readProfileSectionKeys(const QString &file, const QString &section)
{
    QStringList keys;
    for (const auto &entry : readProfileSection(file, section))
        keys.append(entry.first);
    return keys;
}

QStringList readProfileSectionNames(const QString &file)
{
    QStringList names;
    for (const QString &l : loadLines(file).lines) {
        const std::optional<QString> name = sectionOf(l);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names.append(*name);
    }
    return names;
}

bool profileSectionExists(const QString &file, const QString &section)
{
    return findSection(loadLines(file).lines, section).has_value();
}

} // namespace win
