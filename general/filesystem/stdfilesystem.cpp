/*
 * Implements a file system over the directory tree below a root, whose identifiers and current
 * directory are backslash paths relative to that root. joinPath normalises the paths that GetPath,
 * GetFileID, GetFileInfoByID and Enumerate build, so they carry no leading, trailing or doubled
 * backslash. pathOf reads the path of an identifier, which must be a TStdFileID. The split methods
 * rewrite the identifier passed in and return its other half as a new one. GetFullPath is the way
 * to the disk: it checks the relative part with requireInsideRoot before joining it to the root.
 */
#include "general/filesystem/stdfilesystem.h"

#include "general/filesystem/filedate.h"
#include "general/filesystem/zip.h"
#include "general/foundation/meldungdialog.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/winname.h"
#include "platform/win/winpath.h"

#include <QFileInfo>

QString normalizePath(const QString &path)
{
    // SkipEmptyParts removes the separators at both ends and the doubled ones; the pieces
    // themselves are kept as they are, "." and ".." included.
    const QString joined = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
    return joined.isEmpty() ? QStringLiteral("\\") : joined;
}

static QString joinPath(const QString &first, const QString &second)
{
    // The added backslash does no harm when either side is empty: joinPath("", "a") gives "\a" and
    // then "a", and two empty sides give the root "\".
    return normalizePath(first + QLatin1Char('\\') + second);
}

// ---- TStdFileID

TStdFileID::TStdFileID(TVirtualFileSystem *fileSystem, const QString &path) : TFileID(fileSystem), m_path(path) {}

void TStdFileID::Assign(const TFileID &source)
{
    if (const auto *other = dynamic_cast<const TStdFileID *>(&source))
        m_path = other->m_path;
}

TFileIDPtr TStdFileID::Clone() const
{
    Q_ASSERT_X(fileSystem(), "TStdFileID", "identifier used after its file system ended");
    return std::make_unique<TStdFileID>(fileSystem(), m_path);
}

static const QString &pathOf(const TFileID *id)
{
    // Callers must pass a TStdFileID; the type is checked only where Q_ASSERT is compiled in.
    Q_ASSERT_X(dynamic_cast<const TStdFileID *>(id), "TStdFileSystem", "identifier of another file system");
    return static_cast<const TStdFileID *>(id)->path();
}

// ---- TStdFileSystem

TStdFileSystem::TStdFileSystem(const QString &root) : TWinFileSystem(root), m_root(root)
{
    // The root is also the message's parameter, so that a text can name it (and with it the drive). A root on a
    // share ("\\srv\share\...") is none: full paths are normalised, which takes a path's leading "\\" away, so
    // that its files would land on drive c: while others look for them on the share.
    if (!m_root.isEmpty() && (win::isUncPath(m_root) || !win::directoryExists(m_root)))
        GlobalInfo->CheckRaiseParams(QStringLiteral("TStdFileSystem.Create"), {m_root}, nullptr, nullptr, 1000,
                                     QStringLiteral("STDFS"), m_root);
}

TFileIDPtr TStdFileSystem::GetRootID()
{
    // The root is the empty path; GetPath with the root anchor turns it into "\".
    return std::make_unique<TStdFileID>(this, QString());
}

TFileIDPtr TStdFileSystem::GetCurrentID()
{
    return std::make_unique<TStdFileID>(this, m_current);
}

void TStdFileSystem::SetCurrentID(const TFileID *id)
{
    m_current = pathOf(id);
}

QString TStdFileSystem::GetCurrentDir()
{
    return m_current;
}

void TStdFileSystem::SetCurrentDir(const QString &path)
{
    m_current = path;
}

QString TStdFileSystem::GetPath(const TFileID *id, IdAnchor anchor)
{
    // With the root anchor the current directory is ignored: current "a" and id "b" give "a\b" for
    // Current but "b" for Root.
    return joinPath(anchor == IdAnchor::Root ? QString() : m_current, pathOf(id));
}

TFileIDPtr TStdFileSystem::GetFileID(const QString &path, IdAnchor anchor)
{
    return std::make_unique<TStdFileID>(this, joinPath(anchor == IdAnchor::Root ? QString() : m_current, path));
}

bool TStdFileSystem::SameID(const TFileID *a, const TFileID *b, IdAnchor)
{
    return win::sameName(pathOf(a), pathOf(b));
}

QString TStdFileSystem::SplitFirst(QString &path)
{
    // Pieces are taken from the front, and the empty ones left by leading backslashes are skipped:
    // "\a\b\c" yields "a" and leaves "b\c" in path. When nothing follows the first piece ("a" or
    // "a\"), the result is empty and path is left unchanged.
    QString component;
    QString rest = path;
    while (component.isEmpty() && !rest.isEmpty()) {
        const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
        if (slash >= 0) {
            component = rest.left(slash);
            rest = rest.mid(slash + 1);
        } else {
            component = rest;
            rest.clear();
        }
    }
    if (rest.isEmpty())
        return QString();
    path = rest;
    return component;
}

QString TStdFileSystem::SplitLast(QString &path)
{
    // Mirror of SplitFirst from the back: "a\b\c\" yields "c" and leaves "a\b"; a path of one
    // piece yields empty and stays as it is.
    QString component;
    QString rest = path;
    while (component.isEmpty() && !rest.isEmpty()) {
        const qsizetype slash = rest.lastIndexOf(QLatin1Char('\\'));
        if (slash >= 0) {
            component = rest.mid(slash + 1);
            rest = rest.left(slash);
        } else {
            component = rest;
            rest.clear();
        }
    }
    if (rest.isEmpty())
        return QString();
    path = rest;
    return component;
}

TFileIDPtr TStdFileSystem::SplitFirstID(TFileID *id)
{
    auto *stdId = static_cast<TStdFileID *>(id);
    QString rest = pathOf(id);
    const QString first = SplitFirst(rest);
    // SplitFirst leaves rest as it was when it cannot split, so this is reached only for an empty
    // path.
    if (rest.isEmpty())
        return nullptr;
    stdId->setPath(rest);
    return std::make_unique<TStdFileID>(this, first);
}

TFileIDPtr TStdFileSystem::SplitParentID(TFileID *id)
{
    auto *stdId = static_cast<TStdFileID *>(id);
    QString parent = pathOf(id);
    const QString last = SplitLast(parent);
    // A single piece or an empty path has no parent: nothing is returned and the identifier keeps
    // its path.
    if (last.isEmpty())
        return nullptr;
    // For example, with "a\b\c" this identifier becomes "c" and the returned one holds "a\b".
    stdId->setPath(last);
    return std::make_unique<TStdFileID>(this, parent);
}

TFileIDPtr TStdFileSystem::ChangeDirID(const TFileID *id)
{
    ChangeDir(pathOf(id));
    return GetCurrentID();
}

QString TStdFileSystem::ChangeDir(const QString &path)
{
    // No separator is inserted: current "a" and path "\b" give "a\b". An empty current normalises
    // to "\", and the path is appended to that.
    m_current = normalizePath(m_current) + path;
    return m_current;
}

std::unique_ptr<QIODevice> TStdFileSystem::OpenByID(const TFileID *, TFileMode, IdAnchor, quint8)
{
    return nullptr;
}

TFileInfo TStdFileSystem::GetFileInfoByID(const TFileID *id, DiskAnchor anchor)
{
    TFileInfo info;
    // A path that linuxPath cannot resolve is treated like a missing file: attributes, size and
    // time keep their defaults.
    const std::optional<QString> target = linuxPath(pathOf(id), anchor);
    const QFileInfo entry(target.value_or(QString()));
    if (target && entry.exists()) {
        info.Attr = fileAttributes(*target);
        info.Size = entry.isDir() ? 0 : entry.size();
        // A modification time that cannot be converted is stored as 0.
        info.Time = fileDateToDateTime(packedTime(entry.lastModified())).value_or(0);
    }
    // Name is the identifier's whole path, not only its last piece; Path resolves it against the
    // current directory.
    info.Name = pathOf(id);
    info.AltName = info.Name;
    info.Path = GetPath(id, IdAnchor::Current);
    info.ID = std::make_unique<TStdFileID>(this, info.Name);
    info.PathID = std::make_unique<TStdFileID>(this, info.Path);
    return info;
}

void TStdFileSystem::Enumerate(const TEnumerateCallback &callback)
{
    // All entries are collected first, so the callback runs over a fixed list.
    const QList<FoundFile> found = findFiles(GetFullPath(QStringLiteral("*.*"), DiskAnchor::Current), 0);
    for (const FoundFile &entry : found) {
        TFileInfo info;
        info.Attr = entry.attr;
        info.Size = entry.size;
        info.Time = fileDateToDateTime(entry.time).value_or(0);
        info.Name = entry.name;
        info.AltName = entry.name;
        info.Path = joinPath(m_current, entry.name);
        info.ID = std::make_unique<TStdFileID>(this, info.Name);
        info.PathID = std::make_unique<TStdFileID>(this, info.Path);
        bool stop = false;
        callback(info, stop);
        // The callback sets stop to end the walk; the entries after it are not reported.
        if (stop)
            break;
    }
}

QString TStdFileSystem::GetFullPath(const QString &path, DiskAnchor anchor)
{
    // Only the relative part is checked, before the root is put in front, so the root is not
    // subject to the check. For example, root "C:\data", current "x" and path "y.txt" give
    // "x\y.txt" and then "C:\data\x\y.txt".
    const QString relative = anchor == DiskAnchor::Current ? m_current + QLatin1Char('\\') + path : path;
    requireInsideRoot(relative);
    return joinPath(m_root, relative);
}

void StdFileSysInitialize()
{
    SetMessageBoxCallback([](const QString &text, const QString &caption, int flags) {
        // The buttons of the message-box flags (their low four bits) are the dialog's button code of the same
        // number, so that a disk prompt offers "Abbrechen" and Escape gives up.
        constexpr int ButtonsMask = 0x0F;
        return MeldungsDialog(text, caption, flags & ButtonsMask,
                              look::fromQColor(MeldungsTypFarbe(MeldungsTypHinweis)), nullptr, nullptr);
    });
}
