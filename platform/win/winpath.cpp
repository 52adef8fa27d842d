#include "platform/win/winpath.h"

#include "platform/win/folderindex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <mutex>

#include <sys/stat.h>

namespace win {

QString driveTableDir()
{
    QString dir = qEnvironmentVariable("TEMLOR_DRIVES");
    if (!dir.isEmpty())
        return QDir::cleanPath(dir);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/temlor/drives"));
}

void anchorEnvironmentPaths()
{
    for (const char *name : {"TEMLOR_DRIVES", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QDir::isRelativePath(value))
            qputenv(name, QFile::encodeName(QDir::current().absoluteFilePath(value)));
    }
}

namespace {

// The folder a drive's entry led to when it was last resolved. It stands while the entry still leads to that
// folder and the path found then still names it; anything else resolves the drive again.
struct ResolvedDrive
{
    QString table;
    QString root; // canonical
    dev_t device = 0;
    ino_t inode = 0;
};

struct ResolvedDrives
{
    std::mutex mutex;
    std::array<ResolvedDrive, 26> drives;
};

ResolvedDrives &resolvedDrives()
{
    static auto *resolved = new ResolvedDrives; // paths are mapped until the process ends
    return *resolved;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The canonical folder of `entry`, which leads to `target`.
QString resolvedRoot(QChar letter, const QString &table, const QString &entry, const struct stat &target)
{
    // The disk is asked without the lock: every thread that maps a path passes here.
    ResolvedDrives &resolved = resolvedDrives();
    const std::size_t slot = std::size_t(letter.unicode() - 'a');
    ResolvedDrive known;
    {
        const std::lock_guard lock(resolved.mutex);
        known = resolved.drives[slot];
    }
    struct stat st;
    if (!known.root.isEmpty() && known.table == table && known.device == target.st_dev &&
        known.inode == target.st_ino && ::stat(QFile::encodeName(known.root).constData(), &st) == 0 &&
        sameFile(st, target))
        return known.root;
    const QString root = QFileInfo(entry).canonicalFilePath();
    // Kept only when nothing changed while it was resolved.
    if (!root.isEmpty() && ::stat(QFile::encodeName(root).constData(), &st) == 0 && sameFile(st, target)) {
        const std::lock_guard lock(resolved.mutex);
        resolved.drives[slot] = {table, root, target.st_dev, target.st_ino};
    }
    return root;
}

} // namespace

// `c` as a drive letter, in lower case, when it is one of "a" to "z" in either case; a null QChar otherwise.
static QChar asDriveLetter(QChar c)
{
    const char16_t u = c.unicode();
    const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    return letter ? QChar(u | 0x20) : QChar();
}

QChar driveLetterOf(QStringView name, QLatin1String suffix)
{
    if (name.size() != 1 + suffix.size() || !name.endsWith(suffix))
        return QChar();
    return asDriveLetter(name[0]);
}

// The entry of `table` that serves `letter` (lower case) with `suffix`: the lower-case name when the table
// holds it, else the upper-case one when it holds that.
static std::optional<QString> servingEntry(const QString &table, QChar letter, QLatin1String suffix)
{
    for (const QChar l : {letter, letter.toUpper()}) {
        const QString entry = table + QLatin1Char('/') + l + suffix;
        struct stat st;
        if (::lstat(QFile::encodeName(entry).constData(), &st) == 0)
            return entry;
    }
    return std::nullopt;
}

std::optional<QString> driveTableEntry(QChar letter, QLatin1String suffix)
{
    const QChar l = asDriveLetter(letter);
    if (l.isNull())
        return std::nullopt;
    return servingEntry(driveTableDir(), l, suffix);
}

std::optional<QString> driveRoot(QChar letter)
{
    const QChar l = asDriveLetter(letter);
    if (l.isNull())
        return std::nullopt;
    const QString table = driveTableDir();
    // The entry in lower case serves whenever it is there, and one look finds the drive of the usual table.
    QString entry = table + QLatin1Char('/') + l + QLatin1Char(':');
    struct stat leadsTo;
    if (::stat(QFile::encodeName(entry).constData(), &leadsTo) != 0) {
        const std::optional<QString> serving = servingEntry(table, l, QLatin1String(":"));
        if (!serving && l == QLatin1Char('c')) {
            // Drive c: always exists; its first use in a drive table without an entry for it creates it.
            const QString target = table + QStringLiteral("/drive_c");
            if (!QDir().mkpath(target))
                return std::nullopt;
            QFile::link(target, entry);
            return QFileInfo(target).canonicalFilePath();
        }
        // An entry whose folder is missing is a drive that is not ready: nothing may go elsewhere in its place.
        if (!serving || ::stat(QFile::encodeName(*serving).constData(), &leadsTo) != 0)
            return std::nullopt;
        entry = *serving;
    }
    if (!S_ISDIR(leadsTo.st_mode))
        return std::nullopt; // the drive's folder is a file: no drive to be had there
    return resolvedRoot(l, table, entry, leadsTo);
}

QStringList mappedDrives()
{
    QStringList drives{QStringLiteral("c")};
    const QString table = driveTableDir();
    const QStringList entries = QDir(table).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        const QChar l = driveLetterOf(e, QLatin1String(":"));
        if (l.isNull() || drives.contains(QString(l)))
            continue;
        const std::optional<QString> entry = servingEntry(table, l, QLatin1String(":"));
        if (entry && QFileInfo(*entry).exists())
            drives.append(QString(l));
    }
    drives.sort();
    return drives;
}

std::optional<QString> existingName(int dirFd, const struct stat &dirStat, const QString &name)
{
    return entryNameAt(dirFd, dirStat, name);
}

std::optional<QString> otherSpelling(int dirFd, const struct stat &dirStat, const QString &spelt)
{
    return otherEntryNameAt(dirFd, dirStat, spelt);
}

// `name` in the folder `dir`, whose stat() is `st`: the exact name when it exists, else the first entry that
// matches without regard to case, else the name as given.
static QString entryIn(const QString &dir, const struct stat &st, const QString &name)
{
    const std::optional<QString> real = entryName(dir, st, name);
    return dir + QLatin1Char('/') + (real ? *real : name);
}

// `name` in `dir` as entryIn() finds it; below a folder that does not exist, the name as given.
static QString matchComponent(const QString &dir, const QString &name)
{
    struct stat st;
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
        return dir + QLatin1Char('/') + name;
    return entryIn(dir, st, name);
}

// `base` followed by `components`, each found as matchComponent() finds it. When the folder of the path as
// given exists, every component on the way to it exists as given: only the last one needs looking for.
static QString resolveBelow(const QString &base, const QStringList &components)
{
    if (components.isEmpty())
        return base;
    QString folder = base;
    for (qsizetype i = 0; i + 1 < components.size(); ++i)
        folder += QLatin1Char('/') + components[i];
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0)
        return entryIn(folder, st, components.last());
    QString result = base;
    for (const QString &c : components)
        result = matchComponent(result, c);
    return result;
}

static bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool isUncPath(QStringView path)
{
    return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

// Takes the next non-empty piece off the front of `rest`.
static QStringView takePiece(QStringView &rest)
{
    qsizetype b = 0;
    while (b < rest.size() && isSeparator(rest[b]))
        ++b;
    qsizetype e = b;
    while (e < rest.size() && !isSeparator(rest[e]))
        ++e;
    const QStringView piece = rest.mid(b, e - b);
    rest = rest.mid(e);
    return piece;
}

// Splits at "\" and "/", dropping empty pieces and resolving "." and ".." (never above the root).
static QStringList lexicalComponents(QStringView rest)
{
    QStringList out;
    for (QStringView piece = takePiece(rest); !piece.isEmpty(); piece = takePiece(rest)) {
        if (piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(piece.toString());
    }
    return out;
}

std::optional<QString> toLinuxPath(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("???") || path.contains(QChar(0)))
        return std::nullopt;

    QStringView rest;
    if (isUncPath(path)) {
        // UNC: \\server\share\rest; server and share are the root that ".." in the rest never leaves.
        rest = QStringView(path).mid(2);
        QString result = driveTableDir() + QStringLiteral("/unc");
        for (int i = 0; i < 2; ++i) {
            const QStringView piece = takePiece(rest);
            if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
                return std::nullopt;
            result = matchComponent(result, piece.toString());
            if (!QFileInfo(result).isDir())
                return std::nullopt;
        }
        return resolveBelow(result, lexicalComponents(rest));
    }
    QChar drive = QLatin1Char('c');
    rest = QStringView(path);
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
        drive = path[0];
        rest = rest.mid(2);
    }
    const std::optional<QString> driveDir = driveRoot(drive);
    if (!driveDir)
        return std::nullopt;
    return resolveBelow(*driveDir, lexicalComponents(rest));
}

std::optional<QString> toWindowsPath(const QString &linuxPath)
{
    const QString canonical = QFileInfo(linuxPath).absoluteFilePath();
    QString best;
    QChar bestDrive;
    for (const QString &d : mappedDrives()) {
        const std::optional<QString> rootDir = driveRoot(d[0]);
        if (!rootDir)
            continue;
        const QString prefix = *rootDir;
        if ((canonical == prefix || canonical.startsWith(prefix + QLatin1Char('/'))) && prefix.size() > best.size()) {
            best = prefix;
            bestDrive = d[0];
        }
    }
    if (best.isEmpty()) {
        // The path may be below a symlinked folder: try its canonical form once.
        const QString real = QFileInfo(linuxPath).canonicalFilePath();
        if (!real.isEmpty() && real != canonical)
            return toWindowsPath(real);
        return std::nullopt;
    }
    QString rest = canonical.mid(best.size());
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (rest.isEmpty())
        rest = QStringLiteral("\\");
    return QString(bestDrive) + QLatin1Char(':') + rest;
}

bool fileExists(const QString &windowsPath)
{
    const std::optional<QString> p = toLinuxPath(windowsPath);
    return p && QFileInfo(*p).isFile();
}

bool directoryExists(const QString &windowsPath)
{
    const std::optional<QString> p = toLinuxPath(windowsPath);
    return p && QFileInfo(*p).isDir();
}

bool createDirectories(const QString &windowsPath)
{
    const std::optional<QString> p = toLinuxPath(windowsPath);
    return p && QDir().mkpath(*p);
}

static qsizetype lastDelimiter(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/') || path[i] == QLatin1Char(':'))
            return i;
    }
    return -1;
}

QString extractFilePath(const QString &windowsPath)
{
    return windowsPath.left(lastDelimiter(windowsPath) + 1);
}

QString extractFileName(const QString &windowsPath)
{
    return windowsPath.mid(lastDelimiter(windowsPath) + 1);
}

QString extractFileExt(const QString &windowsPath)
{
    const QString name = extractFileName(windowsPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString includeTrailingBackslash(const QString &path)
{
    if (path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('\\');
}

QString excludeTrailingBackslash(const QString &path)
{
    QString p = path;
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

QString plainPath(const QString &windowsPath)
{
    QStringView rest(windowsPath);
    QString path;
    const bool unc = isUncPath(rest);
    if (unc) {
        rest = rest.mid(2);
        path = QStringLiteral("\\\\") + takePiece(rest).toString();
        path += QLatin1Char('\\') + takePiece(rest).toString();
    } else if (rest.size() >= 2 && rest[1] == QLatin1Char(':')) {
        path = rest.left(2).toString();
        rest = rest.mid(2);
    }
    const bool fromRoot = unc || (!rest.isEmpty() && isSeparator(rest[0]));
    const QString pieces = lexicalComponents(rest).join(QLatin1Char('\\'));
    return fromRoot ? path + QLatin1Char('\\') + pieces : path + pieces;
}

} // namespace win
