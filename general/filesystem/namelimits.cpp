#include "general/filesystem/namelimits.h"

#include <QFile>
#include <QStringList>

#include <climits>

#include <sys/statfs.h>

bool NameLimit::holds(const QString &name) const
{
    const qsizetype length = unit == Utf16Units ? name.size() : QFile::encodeName(name).size();
    return length <= longest;
}

NameLimit nameLimitOf(unsigned long type, long nameMax)
{
    // statfs() types, as the kernel gives them.
    constexpr unsigned long Fat = 0x4D44, ExFat = 0x2011BAB0, Ntfs3 = 0x7366746E, Ntfs = 0x5346544E;
    constexpr qsizetype WindowsLongest = 255;
    switch (type) {
    case Fat:
    case ExFat:
    case Ntfs3:
    case Ntfs:
        return {NameLimit::Utf16Units, WindowsLongest};
    default:
        return {NameLimit::Bytes, nameMax > 0 ? qsizetype(nameMax) : qsizetype(NAME_MAX)};
    }
}

std::optional<NameLimit> diskNameLimit(const QString &linuxPath)
{
    struct statfs fs;
    if (::statfs(QFile::encodeName(linuxPath).constData(), &fs) != 0)
        return std::nullopt;
    return nameLimitOf(static_cast<unsigned long>(fs.f_type), long(fs.f_namelen));
}

FolderNameLimits::FolderNameLimits(NameLimit root, Lookup lookup) : m_root(root), m_lookup(std::move(lookup)) {}

bool FolderNameLimits::holds(const QString &path)
{
    const QStringList pieces = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    NameLimit limit = m_root;
    bool exists = true; // the folder that holds the next piece
    QString folder;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!limit.holds(pieces[i]))
            return false;
        // Below a folder that does not exist, every piece goes to the disk of the nearest one that does.
        if (!exists || i + 1 == pieces.size())
            continue;
        folder = folder.isEmpty() ? pieces[i] : folder + QLatin1Char('\\') + pieces[i];
        const Folder next = existingOrNew(folder, limit);
        limit = next.limit;
        exists = next.exists;
    }
    return true;
}

FolderNameLimits::Folder FolderNameLimits::existingOrNew(const QString &key, NameLimit parent)
{
    if (const auto known = m_folders.constFind(key); known != m_folders.cend())
        return *known;
    const std::optional<NameLimit> own = m_lookup(key);
    const Folder folder{own.value_or(parent), own.has_value()};
    // What a folder takes, roughly: its node in the table and its key.
    constexpr std::size_t NodeBytes = 64;
    m_bytes += NodeBytes + std::size_t(key.capacity()) * 2;
    if (m_bytes > MaxBytes) {
        m_folders.clear();
        m_bytes = 0;
    }
    m_folders.insert(key, folder);
    return folder;
}
