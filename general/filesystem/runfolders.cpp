#include "general/filesystem/runfolders.h"

#include "general/filesystem/virtualfilesystem.h"
#include "platform/win/fileerror.h"
#include "platform/win/namelog.h"
#include "platform/win/winname.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

int openFolder(int at, const QByteArray &path, LastLink last)
{
    return ::openat(at, path.constData(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last == LastLink::NotFollowed ? O_NOFOLLOW : 0));
}

int holdFolder(int at, const QByteArray &path, bool &listable)
{
    int fd = openFolder(at, path);
    listable = fd >= 0 || errno != EACCES;
    if (!listable)
        fd = ::openat(at, path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

QString madeFolderFailure(const QString &plainFolder, int error)
{
    if (error == ENOTDIR || error == ELOOP)
        return QStringLiteral("der Ordner %1 wurde inzwischen ersetzt").arg(plainFolder);
    return win::fileErrorReason(error);
}

CreationFolder::~CreationFolder()
{
    if (fd >= 0)
        ::close(fd);
}

// A set of 64-bit hashes (never 0) in one table of eight bytes a hash: open addressing, linear probing.
class HashSet
{
public:
    bool contains(quint64 hash) const
    {
        for (std::size_t at = hash & mask(); m_slots[at] != 0; at = (at + 1) & mask()) {
            if (m_slots[at] == hash)
                return true;
        }
        return false;
    }
    // False when the hash was there already.
    bool insert(quint64 hash)
    {
        if (needsGrowth())
            grow();
        std::size_t at = hash & mask();
        for (; m_slots[at] != 0; at = (at + 1) & mask()) {
            if (m_slots[at] == hash)
                return false;
        }
        m_slots[at] = hash;
        ++m_used;
        return true;
    }
    // The bytes the table takes, and what it takes while one more hash goes in: when the table grows, the old one
    // beside the new one of twice its size.
    std::size_t bytes() const { return m_slots.size() * sizeof(quint64); }
    std::size_t bytesToInsert() const { return needsGrowth() ? bytes() * 3 : bytes(); }
    void clear()
    {
        std::vector<quint64>(InitialSlots).swap(m_slots);
        m_used = 0;
    }

private:
    static constexpr std::size_t InitialSlots = 64; // a power of two, at most three quarters used
    std::size_t mask() const { return m_slots.size() - 1; }
    bool needsGrowth() const { return (m_used + 1) * 4 > m_slots.size() * 3; }
    void grow()
    {
        std::vector<quint64> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const quint64 hash : old) {
            if (hash == 0)
                continue;
            std::size_t at = hash & mask();
            while (m_slots[at] != 0)
                at = (at + 1) & mask();
            m_slots[at] = hash;
        }
    }

    std::vector<quint64> m_slots = std::vector<quint64>(InitialSlots);
    std::size_t m_used = 0;
};

// A folder the run made, in 24 bytes: it is kept for the whole run, however many there are.
struct RunFolders::Folder
{
    quint64 name;          // pieceHash() of its name's key
    quint64 inode;         // what it is on the disk, on its anchor's device
    qint32 parent;         // the folder it was made in: its number, or -(anchor + 1)
    quint32 spelling : 27; // where its spelling is kept, when `spelt`: in the blocks, or among the kept ones
    quint32 spelt : 1;
    quint32 kept : 1;       // its spelling is never forgotten (m_kept)
    quint32 gone : 1;       // taken back
    quint32 modeKnown : 1;  // the mode of new files there is known
    quint32 namesKnown : 1; // the names made in it are among m_names
};
static_assert(sizeof(ino_t) <= sizeof(quint64));

// A folder that was there before the run, and holds folders the run made.
struct RunFolders::Anchor
{
    QString key;
    QString plain; // its Windows-form path
    QString linuxPath;
    dev_t device;
};

namespace {

// The spellings are kept in blocks of this size, each a 16-bit size followed by the bytes.
constexpr std::size_t SpellingBlock = 16 * 1024;
constexpr std::size_t SpellingPlaces = std::size_t(1) << 27;
constexpr std::size_t InitialSlots = 64; // of the folders' index: a power of two, at most three quarters used
// The folders made in one folder that are confirmed by their names rather than by a listing of that folder.
constexpr std::ptrdiff_t ByNameAtMost = 16;

std::size_t seed()
{
    static const std::size_t seed = std::size_t(QRandomGenerator::system()->generate64());
    return seed;
}

// The place in the index of a folder by the folder it was made in and its name.
std::size_t slotHash(qint32 parent, quint64 name)
{
    return std::size_t(qHashMulti(0, parent, name));
}

QString folderIn(const QString &plain, const QByteArray &name)
{
    return plain + QLatin1Char('\\') + QFile::decodeName(name);
}

} // namespace

RunFolders::RunFolders(std::size_t maxNameBytes)
    : m_maxNameBytes(maxNameBytes), m_kept(std::make_unique<win::NameLog>(0, SpellingPlaces)),
      m_names(std::make_unique<HashSet>())
{
    static_assert(sizeof(Folder) == 24);
    Q_ASSERT(maxNameBytes < SpellingPlaces);
}

RunFolders::~RunFolders() = default;

quint64 RunFolders::pieceHash(QStringView keyPiece)
{
    return qHash(keyPiece, seed());
}

quint64 RunFolders::nameHash(const QString &name)
{
    return pieceHash(win::nameKey(name));
}

QByteArray RunFolders::spellingLocked(const Folder &folder) const
{
    if (!folder.spelt)
        return QByteArray();
    if (folder.kept) {
        // Nothing else finds the folder again: where its spelling is lost, the run cannot go on.
        int error = 0;
        if (std::optional<QByteArray> spelling = m_kept->at(folder.spelling, error))
            return *std::move(spelling);
        const QString plain = folder.parent < 0 ? m_anchors[std::size_t(-folder.parent - 1)].plain : QString();
        throw EFileSysError(QStringLiteral("Die Namen der in %1 angelegten Ordner können nicht gelesen werden: %2")
                                .arg(plain, win::fileErrorReason(error)));
    }
    const char *at = m_spellings[folder.spelling / SpellingBlock].get() + folder.spelling % SpellingBlock;
    quint16 size;
    std::memcpy(&size, at, sizeof size);
    return QByteArray(at + sizeof size, size);
}

bool RunFolders::nameFitsLocked(std::size_t more) const
{
    return m_spellings.size() * SpellingBlock + m_names->bytes() + m_kept->memoryBytes() + more <= m_maxNameBytes;
}

bool RunFolders::memoryForKeptLocked(std::size_t more)
{
    // The spellings and the names that only save looks at the disk give way.
    if (!nameFitsLocked(more))
        forgetSpellingsLocked();
    if (!nameFitsLocked(more))
        forgetNamesLocked();
    return nameFitsLocked(more);
}

bool RunFolders::keepSpellingLocked(Folder &folder, const QByteArray &spelt)
{
    const std::size_t size = sizeof(quint16) + std::size_t(spelt.size());
    if (size > SpellingBlock)
        return false;
    if (m_spellings.empty() || m_spellingBytes + size > SpellingBlock) {
        if (!nameFitsLocked(SpellingBlock))
            forgetSpellingsLocked();
        if (!nameFitsLocked(SpellingBlock))
            return false;
        m_spellings.push_back(std::make_unique<char[]>(SpellingBlock));
        m_spellingBytes = 0;
    }
    char *at = m_spellings.back().get() + m_spellingBytes;
    const quint16 length = quint16(spelt.size());
    std::memcpy(at, &length, sizeof length);
    std::memcpy(at + sizeof length, spelt.constData(), std::size_t(spelt.size()));
    folder.spelling = quint32((m_spellings.size() - 1) * SpellingBlock + m_spellingBytes);
    folder.spelt = 1;
    m_spellingBytes += size;
    return true;
}

void RunFolders::forgetSpellingsLocked()
{
    std::vector<std::unique_ptr<char[]>>().swap(m_spellings);
    m_spellingBytes = 0;
    // Only the folders made since the last time can have a spelling in memory: each folder is walked once.
    for (std::size_t number = m_spellingsFrom; number < m_folders.size(); ++number)
        m_folders[number].spelt = m_folders[number].kept;
    m_spellingsFrom = m_folders.size();
}

void RunFolders::forgetNamesLocked()
{
    m_names->clear();
    for (std::size_t number = m_namesFrom; number < m_folders.size(); ++number)
        m_folders[number].namesKnown = 0;
    m_namesFrom = m_folders.size();
}

void RunFolders::indexLocked(qint32 folder)
{
    if ((m_indexed + 1) * 4 > m_slots.size() * 3) {
        std::vector<quint32> old(std::max(InitialSlots, m_slots.size() * 2));
        old.swap(m_slots);
        for (const quint32 entry : old) {
            if (entry == 0)
                continue;
            const Folder &f = m_folders[entry - 1];
            std::size_t at = slotHash(f.parent, f.name) & (m_slots.size() - 1);
            while (m_slots[at] != 0)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = entry;
        }
    }
    const Folder &f = m_folders[std::size_t(folder)];
    std::size_t at = slotHash(f.parent, f.name) & (m_slots.size() - 1);
    while (m_slots[at] != 0)
        at = (at + 1) & (m_slots.size() - 1);
    m_slots[at] = quint32(folder) + 1;
    ++m_indexed;
}

template <typename Match> qint32 RunFolders::childLocked(qint32 parent, quint64 name, Match &&match) const
{
    if (m_slots.empty())
        return -1;
    for (std::size_t at = slotHash(parent, name) & (m_slots.size() - 1); m_slots[at] != 0;
         at = (at + 1) & (m_slots.size() - 1)) {
        const qint32 number = qint32(m_slots[at] - 1);
        const Folder &f = m_folders[std::size_t(number)];
        if (f.parent == parent && f.name == name && !f.gone && match(number, f))
            return number;
    }
    return -1;
}

qint32 RunFolders::childLocked(qint32 parent, QStringView keyPiece) const
{
    // Where the spelling is kept, the name is compared; else the hash stands for it.
    return childLocked(parent, pieceHash(keyPiece), [&](qint32, const Folder &f) {
        return !f.spelt || win::nameKey(QFile::decodeName(spellingLocked(f))) == keyPiece;
    });
}

qint32 RunFolders::anchorLocked(QStringView key) const
{
    const auto [from, to] = m_anchorsByKey.equal_range(qHash(key, seed()));
    for (auto it = from; it != to; ++it) {
        if (m_anchors[std::size_t(it->second)].key == key)
            return it->second;
    }
    return -1;
}

qint32 RunFolders::anchorForLocked(const CreationFolder &parent)
{
    const qint32 known = anchorLocked(parent.key);
    if (known >= 0)
        return known;
    m_anchors.push_back({parent.key, parent.plain, parent.linuxPath, parent.st.st_dev});
    m_anchorsByKey.emplace(qHash(QStringView(parent.key), seed()), qint32(m_anchors.size() - 1));
    return qint32(m_anchors.size() - 1);
}

std::optional<RunFolders::Route> RunFolders::route(QStringView key) const
{
    const std::lock_guard lock(m_mutex);
    if (m_anchors.empty())
        return std::nullopt;
    // No anchor lies below a folder the run made, so the longest anchor on the way is where the way begins.
    qsizetype end = key.size();
    qint32 anchor = -1;
    for (; end > 0; end = key.left(end).lastIndexOf(QLatin1Char('\\'))) {
        anchor = anchorLocked(key.left(end));
        if (anchor >= 0)
            break;
    }
    if (anchor < 0)
        return std::nullopt;
    Route route;
    route.anchorLinuxPath = m_anchors[std::size_t(anchor)].linuxPath;
    route.device = m_anchors[std::size_t(anchor)].device;
    route.anchorEnd = end;
    qint32 parent = -(anchor + 1);
    while (end < key.size()) {
        qsizetype next = key.indexOf(QLatin1Char('\\'), end + 1);
        if (next < 0)
            next = key.size();
        const qint32 folder = childLocked(parent, key.mid(end + 1, next - end - 1));
        if (folder < 0)
            break;
        const Folder &f = m_folders[std::size_t(folder)];
        route.steps.push_back({folder, ino_t(f.inode), next, spellingLocked(f), bool(f.modeKnown)});
        parent = folder;
        end = next;
    }
    return route;
}

RunFolders::Name RunFolders::find(qint32 folder, const QString &name) const
{
    if (folder < 0)
        return Name::NotOwn;
    const quint64 hash = qHashMulti(seed(), folder, nameHash(name)) | 1; // 0 marks an empty slot
    const std::lock_guard lock(m_mutex);
    if (!m_folders[std::size_t(folder)].namesKnown)
        return Name::NotOwn;
    return m_names->contains(hash) ? Name::MadeBefore : Name::New;
}

RunFolders::Name RunFolders::take(qint32 folder, const QString &name)
{
    if (folder < 0)
        return Name::NotOwn;
    const quint64 hash = qHashMulti(seed(), folder, nameHash(name)) | 1;
    const std::lock_guard lock(m_mutex);
    if (!m_folders[std::size_t(folder)].namesKnown)
        return Name::NotOwn;
    if (m_names->contains(hash))
        return Name::MadeBefore;
    // The spellings give way first: the names save more looks at the disk.
    const std::size_t more = m_names->bytesToInsert() - m_names->bytes();
    if (!nameFitsLocked(more))
        forgetSpellingsLocked();
    if (nameFitsLocked(more))
        m_names->insert(hash);
    else
        forgetNamesLocked(); // it is new all the same
    return Name::New;
}

qint32 RunFolders::add(const CreationFolder &parent, const QByteArray &spelt, const struct stat &st, bool modeKnown,
                       QString &reason)
{
    const std::lock_guard lock(m_mutex);
    Folder folder{};
    folder.name = nameHash(QFile::decodeName(spelt));
    folder.inode = quint64(st.st_ino);
    folder.parent = parent.made >= 0 ? parent.made : -(anchorForLocked(parent) + 1);
    folder.modeKnown = modeKnown;
    folder.namesKnown = 1;
    if (parent.listable) {
        (void)keepSpellingLocked(folder, spelt);
    } else {
        // Never forgotten: where no file takes the spelling, memory does, within the budget of names, and beyond
        // it the folder cannot be the run's.
        int error = 0;
        const std::optional<std::uint64_t> place = m_kept->add(
            spelt, parent.fd, ".", [this](std::size_t more) { return memoryForKeptLocked(more); }, error);
        if (!place) {
            reason = QStringLiteral("die Namen der in %1 angelegten Ordner passen weder in eine Datei (%2) noch in den "
                                    "Speicher")
                         .arg(parent.plain, win::fileErrorReason(error));
            return -1;
        }
        folder.spelling = quint32(*place);
        folder.spelt = 1;
        folder.kept = 1;
    }
    m_folders.push_back(folder);
    const qint32 number = qint32(m_folders.size() - 1);
    indexLocked(number);
    return number;
}

void RunFolders::remove(qint32 folder)
{
    const std::lock_guard lock(m_mutex);
    m_folders[std::size_t(folder)].gone = 1;
}

void RunFolders::forgetAll()
{
    const std::lock_guard lock(m_mutex);
    std::deque<Folder>().swap(m_folders);
    std::vector<Anchor>().swap(m_anchors);
    std::unordered_multimap<quint64, qint32>().swap(m_anchorsByKey);
    std::vector<quint32>().swap(m_slots);
    m_indexed = 0;
    std::vector<std::unique_ptr<char[]>>().swap(m_spellings);
    m_spellingBytes = 0;
    m_spellingsFrom = 0;
    m_namesFrom = 0;
    m_kept->clear();
    m_names->clear();
}

// The folders the run made, by the folder each was made in (anchors first, then the folders by their numbers).
struct RunFolders::Listing
{
    std::size_t anchors;
    std::vector<quint32> first; // of each folder's children in `children`, and where they end
    std::vector<qint32> children;
    mutable std::vector<bool> confirmed; // by number: found in a listing of its folder

    std::size_t code(qint32 parent) const
    {
        return parent < 0 ? std::size_t(-parent - 1) : anchors + std::size_t(parent);
    }
    std::pair<const qint32 *, const qint32 *> of(qint32 parent) const
    {
        const std::size_t at = code(parent);
        return {children.data() + first[at], children.data() + first[at + 1]};
    }
    bool holdsAny(qint32 parent) const
    {
        const auto [from, to] = of(parent);
        return from != to;
    }
};

namespace {

// A descriptor closed where it goes out of scope, also when a spelling that cannot be read back ends the
// confirmation.
struct HeldFd
{
    int fd;
    ~HeldFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The entries of the folder open at `fd`, read from its start a block at a time. A listing holds one block while
// the folders below the entry it stands at are confirmed: a folder of folders costs no more than one of files.
class FolderEntries
{
public:
    explicit FolderEntries(int fd) : m_fd(fd) {}

    // The next entry; nothing at the end, and on a read error (error()).
    const struct dirent64 *next()
    {
        if (m_at == m_size) {
            const ssize_t read = ::getdents64(m_fd, m_block.get(), BlockSize);
            if (read <= 0) {
                m_error = read < 0 ? errno : 0;
                return nullptr;
            }
            m_size = std::size_t(read);
            m_at = 0;
        }
        const auto *entry = reinterpret_cast<const struct dirent64 *>(m_block.get() + m_at);
        m_at += entry->d_reclen;
        return entry;
    }
    int error() const { return m_error; }

private:
    static constexpr std::size_t BlockSize = 8192; // room for 29 entries of the longest names
    const int m_fd;
    const std::unique_ptr<char[]> m_block = std::make_unique<char[]>(BlockSize);
    std::size_t m_size = 0;
    std::size_t m_at = 0;
    int m_error = 0;
};

} // namespace

// Why the folders the run made in the folder `plain` are not confirmed: the first of them is named where its
// spelling is kept.
static QString notConfirmed(const QString &plain, const QByteArray &spelling)
{
    if (spelling.isEmpty())
        return QStringLiteral("ein Ordner in %1 wurde inzwischen ersetzt").arg(plain);
    return madeFolderFailure(folderIn(plain, spelling), ENOTDIR);
}

std::optional<QString> RunFolders::confirm()
{
    const std::lock_guard lock(m_mutex);
    // The run is at its end: the names it made would save no more looks at the disk. They make room for the
    // folders' children.
    forgetNamesLocked();
    // The children of each folder, in its slice of `children`: the slices' ends counted, then each child put
    // at the end of its slice, which moves back to the slice's start.
    Listing listing{m_anchors.size(),
                    std::vector<quint32>(m_anchors.size() + m_folders.size() + 1),
                    {},
                    std::vector<bool>(m_folders.size())};
    for (const Folder &f : m_folders) {
        if (!f.gone)
            ++listing.first[listing.code(f.parent) + 1];
    }
    for (std::size_t at = 1; at < listing.first.size(); ++at)
        listing.first[at] += listing.first[at - 1];
    listing.children.resize(listing.first.back());
    for (std::size_t number = m_folders.size(); number-- > 0;) {
        if (!m_folders[number].gone)
            listing.children[--listing.first[listing.code(m_folders[number].parent) + 1]] = qint32(number);
    }
    std::rotate(listing.first.begin(), listing.first.begin() + 1, listing.first.end());
    listing.first.back() = quint32(listing.children.size());

    for (std::size_t at = 0; at < m_anchors.size(); ++at) {
        const qint32 code = -qint32(at) - 1;
        if (!listing.holdsAny(code))
            continue;
        const Anchor &anchor = m_anchors[at];
        // An anchor the run may make folders in but not list is asked of by name.
        bool listable = true;
        const HeldFd held{holdFolder(AT_FDCWD, QFile::encodeName(anchor.linuxPath), listable)};
        const int unlisted = listable ? 0 : EACCES;
        struct stat st;
        std::optional<QString> failure;
        if (held.fd < 0 || ::fstat(held.fd, &st) != 0 || st.st_dev != anchor.device)
            failure = notConfirmed(anchor.plain, spellingLocked(m_folders[std::size_t(*listing.of(code).first)]));
        else
            failure = confirmIn(held.fd, unlisted, code, anchor.plain, anchor.device, listing);
        if (failure)
            return failure;
    }
    return std::nullopt;
}

std::optional<QString> RunFolders::confirmIn(int fd, int unlisted, qint32 code, const QString &plain, dev_t device,
                                             const Listing &listing) const
{
    // A folder made here that holds others is confirmed below as soon as it is confirmed here, through the name
    // it was found by: no name waits for its turn.
    const auto confirmBelow = [&](qint32 number, const QByteArray &name) -> std::optional<QString> {
        if (!listing.holdsAny(number))
            return std::nullopt;
        const Folder &f = m_folders[std::size_t(number)];
        const HeldFd below{openFolder(fd, name, LastLink::NotFollowed)};
        struct stat st;
        if (below.fd < 0 || ::fstat(below.fd, &st) != 0 || st.st_dev != device || quint64(st.st_ino) != f.inode) {
            const int error = below.fd < 0 ? errno : ENOTDIR;
            return madeFolderFailure(folderIn(plain, name), error == ENOENT || error == ELOOP ? ENOTDIR : error);
        }
        return confirmIn(below.fd, 0, number, folderIn(plain, name), device, listing);
    };
    const auto [from, to] = listing.of(code);
    // A few folders whose spellings are kept, and those of a folder that cannot be listed, are asked of by name;
    // any other, found in a listing of their folder by the hash of their names (and their spellings, where kept)
    // and their inodes.
    const bool byName = (unlisted || to - from <= ByNameAtMost) &&
                        std::all_of(from, to, [&](qint32 number) { return m_folders[std::size_t(number)].spelt; });
    if (byName) {
        for (const qint32 *it = from; it != to; ++it) {
            const Folder &f = m_folders[std::size_t(*it)];
            const QByteArray spelling = spellingLocked(f);
            struct stat st;
            if (::fstatat(fd, spelling.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_dev != device || quint64(st.st_ino) != f.inode)
                return notConfirmed(plain, spelling);
            if (std::optional<QString> failure = confirmBelow(*it, spelling))
                return failure;
        }
        return std::nullopt;
    }
    if (unlisted)
        return QStringLiteral("%1: %2").arg(plain, win::fileErrorReason(unlisted));
    FolderEntries entries(fd);
    while (const struct dirent64 *entry = entries.next()) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == ".." || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN))
            continue;
        // The listing's inode is the folder's on the disks the run writes to; where it is not (overlays), or
        // the listing does not tell what the entry is, the disk is asked.
        std::optional<struct stat> asked;
        const auto isFolder = [&](quint64 inode) {
            if (entry->d_type == DT_DIR && quint64(entry->d_ino) == inode)
                return true;
            if (!asked) {
                asked.emplace();
                if (::fstatat(fd, name.constData(), &*asked, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(asked->st_mode) ||
                    asked->st_dev != device)
                    asked->st_ino = 0;
            }
            return asked->st_ino != 0 && quint64(asked->st_ino) == inode;
        };
        const qint32 number =
            childLocked(code, nameHash(QFile::decodeName(name)), [&](qint32 candidate, const Folder &f) {
                return !listing.confirmed[std::size_t(candidate)] && (!f.spelt || spellingLocked(f) == name) &&
                       isFolder(f.inode);
            });
        if (number < 0)
            continue;
        listing.confirmed[std::size_t(number)] = true;
        if (std::optional<QString> failure = confirmBelow(number, name))
            return failure;
    }
    if (entries.error())
        return QStringLiteral("%1: %2").arg(plain, win::fileErrorReason(entries.error()));
    for (const qint32 *it = from; it != to; ++it) {
        if (!listing.confirmed[std::size_t(*it)])
            return notConfirmed(plain, spellingLocked(m_folders[std::size_t(*it)]));
    }
    return std::nullopt;
}
