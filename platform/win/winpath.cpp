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

std::optional<QString> driveRoot(QChar letter)
{
    const QChar l = letter.toLower();
    if (l < QLatin1Char('a') || l > QLatin1Char('z'))
        return std::nullopt;
    const QString table = driveTableDir();
    const QString entry = table + QLatin1Char('/') + l + QLatin1Char(':');
    const QByteArray encoded = QFile::encodeName(entry);
    struct stat leadsTo;
    if (::stat(encoded.constData(), &leadsTo) == 0) {
        if (!S_ISDIR(leadsTo.st_mode))
            return std::nullopt; // the drive's folder is a file: no drive to be had there
        return resolvedRoot(l, table, entry, leadsTo);
    }
    // An entry whose folder is missing is a drive that is not ready: nothing may go elsewhere in its place.
    struct stat declared;
    if (::lstat(encoded.constData(), &declared) == 0 || l != QLatin1Char('c'))
        return std::nullopt;
    // Drive c: always exists; its first use in a drive table without an entry for it creates it.
    const QString target = table + QStringLiteral("/drive_c");
    if (!QDir().mkpath(target))
        return std::nullopt;
    QFile::link(target, entry);
    return QFileInfo(target).canonicalFilePath();
}

QStringList mappedDrives()
{
    QStringList drives{QStringLiteral("c")};
    const QDir table(driveTableDir());
    const QStringList entries = table.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        if (e.size() == 2 && e[1] == QLatin1Char(':') && e[0].isLetter()) {
            const QString l = e.left(1).toLower();
            if (!drives.contains(l) && QFileInfo(table.filePath(e)).exists())
                drives.append(l);
        }
    }
    drives.sort();
    return drives;
}

std::optional<QString> existingName(const QString &linuxDir, const struct stat &dirStat, const QString &name)
{
    return entryName(linuxDir, dirStat, name);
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
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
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
    const bool unc = rest.size() >= 2 && isSeparator(rest[0]) && isSeparator(rest[1]);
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
