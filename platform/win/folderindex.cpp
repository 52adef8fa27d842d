// Case-insensitive lookup in folders through indexes kept current by inotify.
#include "platform/win/folderindex.h"

#include "platform/win/drivedeclaration.h"
#include "platform/win/winname.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace win {

namespace {

// Folders indexed at a time; the one used longest ago makes room. Each holds one inotify watch.
constexpr std::size_t MaxFolders = 128;
constexpr std::uint32_t WatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems whose folders may change where this kernel does not see it (another machine, a user-space
// server): their folders are read on every question.
bool changesUnseen(const QByteArray &dir)
{
    struct statfs fs;
    if (::statfs(dir.constData(), &fs) != 0)
        return true;
    constexpr unsigned long Fuse = 0x65735546, Plan9 = 0x01021997, Ceph = 0x00C36400, Gfs2 = 0x01161970,
                            Ocfs2 = 0x7461636F;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return isNetworkFileSystem(type) || type == Fuse || type == Plan9 || type == Ceph || type == Gfs2 || type == Ocfs2;
}

// One listing of the folder open at `fd` (which it closes), in listing order; false when it cannot be read to
// its end. readdir() ends a listing the same way at its end and at a read error: only errno tells them apart.
bool readEntries(int fd, const std::function<void(const QString &)> &take)
{
    DIR *listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return false;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(listing);
        if (!entry) {
            error = errno;
            break;
        }
        const char *n = entry->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        take(QFile::decodeName(n));
    }
    ::closedir(listing);
    return error == 0;
}

// The first real name in a listing of the folder `dir` that equals `name` without regard to case; `refused`, when
// given, says whether the folder may not be read.
std::optional<QString> listedName(const QByteArray &dir, const QString &name, bool *refused = nullptr)
{
    std::optional<QString> found;
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (refused)
        *refused = fd < 0 && errno == EACCES;
    if (fd >= 0) {
        readEntries(fd, [&](const QString &real) {
            if (!found && sameName(real, name))
                found = real;
        });
    }
    return found;
}

// How the names under one key are spelt: a name that is all upper case (or all lower case) is found on the
// disk by spelling the name asked for so.
enum Spelling : quint8 { AllUpper = 1, AllLower = 2, MixedCase = 4 };

quint8 spellingOf(const QString &name)
{
    const bool upper = name == nameKey(name);
    const bool lower = name == lowerSpelling(name);
    return quint8((upper ? AllUpper : 0) | (lower ? AllLower : 0) | (upper || lower ? 0 : MixedCase));
}

// The hashes of the keys (nameKey) of the names of one folder, each with how many real names have it and how they are
// spelt, in one table of eight bytes a hash (open addressing, linear probing): 48 bits of the hash, 13 of the count and
// 3 of the spellings. A count that reaches its most stays there.
class NameHashes
{
public:
    struct Names
    {
        quint32 count = 0;
        quint8 spellings = 0;
    };

    void add(quint64 hash, quint8 spellings);
    void remove(quint64 hash);
    std::optional<Names> find(quint64 hash) const;

private:
    static constexpr int LowBits = 16;
    static constexpr quint64 HashMask = ~quint64(0) << LowBits;
    static constexpr quint64 MostCount = (1u << 13) - 1;

    // The part of `hash` that a slot holds; never 0, which marks an empty slot.
    static quint64 keyOf(quint64 hash) { return (hash & HashMask) ? hash & HashMask : quint64(1) << LowBits; }
    static quint64 countOf(quint64 slot) { return slot >> 3 & MostCount; }
    std::size_t home(quint64 key) const { return std::size_t(key >> LowBits) & (m_slots.size() - 1); }
    // The slot that holds `key`, or the empty one where it would go.
    std::size_t slotOf(quint64 key) const;
    void grow();

    std::vector<quint64> m_slots = std::vector<quint64>(16); // a power of two, at most three quarters used
    std::size_t m_used = 0;
};

std::size_t NameHashes::slotOf(quint64 key) const
{
    std::size_t at = home(key);
    while (m_slots[at] != 0 && (m_slots[at] & HashMask) != key)
        at = (at + 1) & (m_slots.size() - 1);
    return at;
}

void NameHashes::add(quint64 hash, quint8 spellings)
{
    const quint64 key = keyOf(hash);
    quint64 &slot = m_slots[slotOf(key)];
    if (slot == 0) {
        slot = key | quint64(1) << 3 | spellings;
        if (++m_used * 4 > m_slots.size() * 3)
            grow();
        return;
    }
    if (countOf(slot) < MostCount)
        slot += quint64(1) << 3;
    slot |= spellings;
}

void NameHashes::remove(quint64 hash)
{
    std::size_t at = slotOf(keyOf(hash));
    quint64 &slot = m_slots[at];
    if (slot == 0 || countOf(slot) == MostCount)
        return;
    if (countOf(slot) > 1) {
        slot -= quint64(1) << 3;
        return;
    }
    // The slot empties: the slots after it that could not have their home slot move back, so that no search
    // stops short at the gap.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (at + 1) & mask;; next = (next + 1) & mask) {
        m_slots[at] = 0;
        for (;; next = (next + 1) & mask) {
            if (m_slots[next] == 0) {
                --m_used;
                return;
            }
            const std::size_t wanted = home(m_slots[next] & HashMask);
            const bool staysAfterGap = at <= next ? at < wanted && wanted <= next : at < wanted || wanted <= next;
            if (!staysAfterGap)
                break;
        }
        m_slots[at] = m_slots[next];
        at = next;
    }
}

std::optional<NameHashes::Names> NameHashes::find(quint64 hash) const
{
    const quint64 slot = m_slots[slotOf(keyOf(hash))];
    if (slot == 0)
        return std::nullopt;
    return Names{quint32(countOf(slot)), quint8(slot & 7)};
}

void NameHashes::grow()
{
    std::vector<quint64> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (const quint64 slot : old) {
        if (slot != 0)
            m_slots[slotOf(slot & HashMask)] = slot;
    }
}

// The seed of the hashes of name keys: drawn once per process, so that no archive can choose names whose
// hashes meet.
quint64 nameSeed()
{
    static const quint64 seed = QRandomGenerator::system()->generate64();
    return seed;
}

quint64 keyHash(const QString &key)
{
    return qHash(key, size_t(nameSeed()));
}

// The real names of one folder, as the last listing found them and its notices changed them since: a set, so
// that a name listed and also announced by a notice is held once, and a name announced gone is gone, whatever
// the order in which the listing and the notices saw them. A folder whose names are asked in other spellings
// than the disk's (an update in capitals over names in mixed case) is answered from it without a listing per
// name. Each name is held as the disk spells it, by the hash of its key.
//
// A name reported moved away is kept, marked to be confirmed: two names exchanged (renameat2 with
// RENAME_EXCHANGE) are each reported moved away and then moved in, the second report of one coming after the
// other's, so that one of them is reported away while it is there. A question that comes upon a marked name
// looks for it on the disk; a later notice that makes it or moves it in confirms it, a deletion removes it.
class ListedNames
{
public:
    // Whether a real name is in the folder now.
    using Present = std::function<bool(const QString &)>;

    // The answer for `name` (its key: `wanted`): the name itself when it is there, else the one real name equal
    // to it without regard to case; nothing when there is none. `ambiguous` is set when several real names
    // equal it and none is spelt as asked: only a listing tells which comes first then. The marked names
    // among them are confirmed by `present` first.
    std::optional<QString> find(const QString &name, const QString &wanted, const Present &present, bool &ambiguous)
    {
        ambiguous = false;
        const QByteArray exact = QFile::encodeName(name);
        std::optional<QString> found;
        auto [it, to] = m_names.equal_range(keyHash(wanted));
        while (it != to) {
            Name &entry = it->second;
            const QString real = QFile::decodeName(entry.spelt);
            if (entry.spelt != exact && nameKey(real) != wanted) {
                ++it;
                continue;
            }
            if (entry.toConfirm) {
                if (!present(real)) {
                    it = erase(it);
                    continue;
                }
                setToConfirm(entry, false);
            }
            if (entry.spelt == exact)
                return name;
            ambiguous = ambiguous || found.has_value();
            found = real;
            ++it;
        }
        if (ambiguous)
            return std::nullopt;
        return found;
    }
    // `real` was made or moved in.
    void add(const QString &real)
    {
        const quint64 key = keyHash(nameKey(real));
        const QByteArray encoded = QFile::encodeName(real);
        if (const auto it = entryOf(key, encoded); it != m_names.end()) {
            setToConfirm(it->second, false);
            return;
        }
        m_bytes += costOf(encoded);
        m_names.emplace(key, Name{encoded});
    }
    // `real` was deleted (`movedAway`: reported moved away, and kept to be confirmed).
    void remove(const QString &real, bool movedAway)
    {
        const auto it = entryOf(keyHash(nameKey(real)), QFile::encodeName(real));
        if (it == m_names.end())
            return;
        if (movedAway)
            setToConfirm(it->second, true);
        else
            erase(it);
    }
    // What the names cost, roughly: the entry, its node and the name's bytes; the marked ones too.
    std::size_t bytes() const { return m_bytes; }
    std::size_t toConfirm() const { return m_toConfirm; }
    // The marked names outnumber the others.
    bool mostlyToConfirm() const { return 2 * m_toConfirm > m_names.size(); }

private:
    struct Name
    {
        QByteArray spelt;
        bool toConfirm = false;
    };
    using Names = std::unordered_multimap<quint64, Name>;

    static std::size_t costOf(const QByteArray &name) { return 96 + std::size_t(name.size()); }

    Names::iterator entryOf(quint64 key, const QByteArray &encoded)
    {
        const auto [from, to] = m_names.equal_range(key);
        const auto it = std::find_if(from, to, [&](const auto &entry) { return entry.second.spelt == encoded; });
        return it == to ? m_names.end() : it;
    }
    void setToConfirm(Name &entry, bool toConfirm)
    {
        if (entry.toConfirm != toConfirm)
            toConfirm ? ++m_toConfirm : --m_toConfirm;
        entry.toConfirm = toConfirm;
    }
    Names::iterator erase(Names::iterator it)
    {
        setToConfirm(it->second, false);
        m_bytes -= costOf(it->second.spelt);
        return m_names.erase(it);
    }

    Names m_names;
    std::size_t m_bytes = 0;
    std::size_t m_toConfirm = 0;
};

// What is known of the names of one folder: a hash of each name's key, with how many real names have it and
// how they are spelt. The names themselves are kept only once a question needed a listing (`listed`), and
// only while all such folders together stay within ListedNamesBudget, so that a folder of 300,000 files costs
// a few megabytes; a name whose hash is known is otherwise looked for on the disk (FolderIndex::find).
//
// A count is never below the number of real names of its hash: a name that may have been taken in twice (it
// was made while the folder was read, or moved onto a name that existed) counts twice, and a name that may
// never have been counted (it went while the folder was read) is not taken off. A count above that only costs
// a look at the disk.
struct Folder
{
    dev_t device = 0;
    ino_t inode = 0;
    NameHashes names;
    std::unique_ptr<ListedNames> listed;
    bool listedRefused = false; // its names alone would go beyond the budget
    std::uint64_t lastUse = 0;
    bool settling = false; // the notices of the time it was read in are being taken: none takes a name off

    static quint64 hashOf(const QString &name) { return keyHash(nameKey(name)); }
    void add(const QString &real)
    {
        names.add(hashOf(real), spellingOf(real));
        if (listed)
            listed->add(real);
    }
    // `real` was deleted, or moved away (`movedAway`).
    void remove(const QString &real, bool movedAway)
    {
        if (!settling)
            names.remove(hashOf(real));
        if (listed)
            listed->remove(real, movedAway);
    }
};

// All folders' kept names together stay below this; the ones used longest ago make room.
constexpr std::size_t ListedNamesBudget = 8 * 1024 * 1024;

class FolderIndex
{
public:
    static FolderIndex &instance();
    std::optional<QString> find(const QString &dir, const struct stat &st, const QString &name);

private:
    FolderIndex();
    void drainNotices();
    void apply(const inotify_event &notice);
    // The index of `dir`, whose folder is `st`, when it has one.
    Folder *indexed(const QString &dir, const struct stat &st);
    // Reads `dir` into a new index; nullptr when it cannot be indexed.
    Folder *readFolder(const QString &dir, const QByteArray &encoded, const struct stat &st);
    // Answers `name` by a listing of the indexed folder of `watch` (at `encoded`), and keeps what the listing
    // found beside the folder's index where the budget allows.
    std::optional<QString> listAndKeep(int watch, const QByteArray &encoded, const QString &name);
    // Drops kept names of folders other than `keep`, used longest ago first, until all fit the budget.
    void keepWithinBudget(const Folder *keep);
    std::size_t listedBytes() const;
    void makeRoom();
    // Forgets the folder of `watch` (and stops watching it when `unwatch`).
    void drop(int watch, bool unwatch);
    // Forgets everything; the notices of this process end with it.
    void dropAll();
    // Answers `name` by a listing of `dir` (at `encoded`, its stat() `st`), without an index.
    std::optional<QString> listedOnce(const QByteArray &encoded, const struct stat &st, const QString &name);

    // A folder that this process may pass through but not read (a drop folder), as it was when it refused: a name
    // that is not there as asked is missing there without a look at the disk, until the folder's mode or owners
    // change. A few are kept, the latest refusal last.
    struct Refused
    {
        dev_t device;
        ino_t inode;
        mode_t mode;
        uid_t owner;
        gid_t group;
        bool operator==(const Refused &) const = default;
    };
    static Refused refusedAs(const struct stat &st) { return {st.st_dev, st.st_ino, st.st_mode, st.st_uid, st.st_gid}; }
    static constexpr std::size_t MostRefused = 16;
    std::vector<Refused> m_refused;

    std::mutex m_mutex;
    int m_notices = -1;
    std::unordered_map<int, Folder> m_folders; // by watch
    QHash<QString, int> m_watchOf;             // folder path -> watch
    std::uint64_t m_clock = 0;
    std::vector<char> m_buffer;
};

FolderIndex &FolderIndex::instance()
{
    static FolderIndex *index = new FolderIndex; // lives as long as the process: paths are mapped at its end
    return *index;
}

FolderIndex::FolderIndex() : m_buffer(64 * 1024)
{
    // A child made by fork() shares the parent's notice queue: it lets go of its copy and starts afresh.
    ::pthread_atfork([] { instance().m_mutex.lock(); }, [] { instance().m_mutex.unlock(); },
                     [] {
                         FolderIndex &index = instance();
                         index.dropAll();
                         index.m_mutex.unlock();
                     });
}

std::optional<QString> FolderIndex::find(const QString &dir, const struct stat &st, const QString &name)
{
    if (!S_ISDIR(st.st_mode))
        return std::nullopt;
    const QByteArray encoded = QFile::encodeName(dir);
    const auto exists = [&](const QString &real) {
        struct stat entry;
        return ::lstat(QFile::encodeName(dir + QLatin1Char('/') + real).constData(), &entry) == 0;
    };
    const std::lock_guard lock(m_mutex);
    Folder *folder = nullptr;
    if (m_watchOf.contains(dir)) {
        drainNotices();
        folder = indexed(dir, st);
    }
    if (!folder) {
        if (exists(name))
            return name;
        if (std::find(m_refused.begin(), m_refused.end(), refusedAs(st)) != m_refused.end())
            return std::nullopt;
        folder = readFolder(dir, encoded, st);
        if (!folder) // not to be indexed: one listing answers this question
            return listedOnce(encoded, st, name);
    }
    const QString wanted = nameKey(name);
    // Names kept from a listing answer without the disk: they are as current as the notices.
    if (folder->listed) {
        bool ambiguous = false;
        const std::optional<QString> answer = folder->listed->find(name, wanted, exists, ambiguous);
        if (!ambiguous)
            return answer;
        return listedOnce(encoded, st, name);
    }
    // No name of its hash: the name is missing, and the disk need not be asked.
    const std::optional<NameHashes::Names> known = folder->names.find(Folder::hashOf(name));
    if (!known)
        return std::nullopt;
    if (exists(name))
        return name;
    // The one name of the hash spelt all upper or all lower case is found by spelling the name so; any other
    // (mixed case, one of several, a name of another key with the same hash) by a listing.
    if (known->count == 1 && !(known->spellings & MixedCase)) {
        for (const QString &spelt : {known->spellings & AllUpper ? nameKey(name) : QString(),
                                     known->spellings & AllLower ? lowerSpelling(name) : QString()}) {
            if (!spelt.isEmpty() && spelt != name && nameKey(spelt) == wanted && exists(spelt))
                return spelt;
        }
    }
    return listAndKeep(m_watchOf.value(dir), encoded, name);
}

std::optional<QString> FolderIndex::listedOnce(const QByteArray &encoded, const struct stat &st, const QString &name)
{
    bool refused = false;
    std::optional<QString> found = listedName(encoded, name, &refused);
    if (refused) {
        if (m_refused.size() == MostRefused)
            m_refused.erase(m_refused.begin());
        m_refused.push_back(refusedAs(st));
    }
    return found;
}

std::optional<QString> FolderIndex::listAndKeep(int watch, const QByteArray &encoded, const QString &name)
{
    Folder &folder = m_folders.at(watch);
    if (folder.listedRefused)
        return listedName(encoded, name);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat opened;
    // The path must still lead to the folder that is indexed.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || opened.st_dev != folder.device || opened.st_ino != folder.inode) {
        if (fd >= 0)
            ::close(fd);
        return listedName(encoded, name);
    }
    auto listed = std::make_unique<ListedNames>();
    std::optional<QString> found;
    bool tooMany = false;
    const bool read = readEntries(fd, [&](const QString &real) {
        if (!found && sameName(real, name))
            found = real;
        if (!tooMany)
            listed->add(real);
        tooMany = listed->bytes() > ListedNamesBudget;
    });
    if (!read || tooMany) {
        folder.listedRefused = tooMany;
        return found;
    }
    // What changed while the folder was read comes as notices, which the kept names now take too: a name is
    // in the set or not, whichever saw it first.
    folder.listed = std::move(listed);
    keepWithinBudget(&folder);
    drainNotices();
    return found;
}

std::size_t FolderIndex::listedBytes() const
{
    std::size_t bytes = 0;
    for (const auto &[watch, folder] : m_folders)
        bytes += folder.listed ? folder.listed->bytes() : 0;
    return bytes;
}

void FolderIndex::keepWithinBudget(const Folder *keep)
{
    std::size_t bytes = listedBytes();
    while (bytes > ListedNamesBudget) {
        Folder *oldest = nullptr;
        for (auto &[watch, folder] : m_folders) {
            if (folder.listed && &folder != keep && (!oldest || folder.lastUse < oldest->lastUse))
                oldest = &folder;
        }
        if (!oldest)
            return;
        bytes -= oldest->listed->bytes();
        oldest->listed.reset();
    }
}

void FolderIndex::drainNotices()
{
    if (m_notices < 0)
        return;
    for (;;) {
        const ssize_t got = ::read(m_notices, m_buffer.data(), m_buffer.size());
        if (got <= 0)
            return; // EAGAIN: nothing more has happened
        for (ssize_t at = 0; at < got;) {
            const auto *notice = reinterpret_cast<const inotify_event *>(m_buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + notice->len);
            apply(*notice);
            if (m_notices < 0)
                return; // the queue overflowed: everything was dropped
        }
        if (std::size_t(got) + sizeof(inotify_event) + NAME_MAX + 1 <= m_buffer.size())
            return; // the queue held less than the buffer takes: it was read empty
    }
}

void FolderIndex::apply(const inotify_event &notice)
{
    if (notice.mask & IN_Q_OVERFLOW) {
        dropAll();
        return;
    }
    const auto it = m_folders.find(notice.wd);
    if (it == m_folders.end())
        return;
    if (notice.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        drop(notice.wd, !(notice.mask & IN_IGNORED));
        return;
    }
    if (notice.len == 0)
        return;
    const QString name = QFile::decodeName(notice.name);
    Folder &folder = it->second;
    if (notice.mask & (IN_CREATE | IN_MOVED_TO))
        folder.add(name);
    else if (notice.mask & (IN_DELETE | IN_MOVED_FROM))
        folder.remove(name, notice.mask & IN_MOVED_FROM);
    // Kept names that go beyond the budget, or of which names moved away make up the most, are let go: the
    // next question that needs a listing reads the folder afresh, without the names that have gone. A folder
    // whose real names alone go beyond the budget is not listed again.
    if (folder.listed && (folder.listed->bytes() > ListedNamesBudget || folder.listed->mostlyToConfirm())) {
        folder.listedRefused = folder.listed->bytes() > ListedNamesBudget && folder.listed->toConfirm() == 0;
        folder.listed.reset();
    }
}

Folder *FolderIndex::indexed(const QString &dir, const struct stat &st)
{
    const auto known = m_watchOf.constFind(dir);
    if (known == m_watchOf.cend())
        return nullptr;
    const int watch = *known;
    Folder &folder = m_folders.at(watch);
    if (folder.device != st.st_dev || folder.inode != st.st_ino) {
        // The path leads to another folder now. The old one is let go, watch and all, unless another path
        // still leads to it.
        m_watchOf.erase(known);
        if (std::find(m_watchOf.cbegin(), m_watchOf.cend(), watch) == m_watchOf.cend())
            drop(watch, /*unwatch=*/true);
        return nullptr;
    }
    folder.lastUse = ++m_clock;
    return &folder;
}

Folder *FolderIndex::readFolder(const QString &dir, const QByteArray &encoded, const struct stat &st)
{
    if (changesUnseen(encoded))
        return nullptr;
    if (m_notices < 0) {
        m_notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_notices < 0)
            return nullptr;
    }
    if (m_folders.size() >= MaxFolders)
        makeRoom();
    // Watched before it is read: whatever changes while it is read arrives as a notice afterwards.
    int watch = ::inotify_add_watch(m_notices, encoded.constData(), WatchMask);
    if (watch < 0 && errno == ENOSPC && !m_folders.empty()) {
        makeRoom(); // the watches of this user are used up: give one back
        watch = ::inotify_add_watch(m_notices, encoded.constData(), WatchMask);
    }
    if (watch < 0)
        return nullptr;
    drainNotices(); // what is known of other folders is brought up to date, this one among them
    if (m_notices < 0)
        return nullptr; // notices were lost: every index went, the new watch with them
    if (const auto it = m_folders.find(watch); it != m_folders.end()) {
        // The same folder under another path: its index is current already.
        m_watchOf.insert(dir, watch);
        it->second.lastUse = ++m_clock;
        return &it->second;
    }
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat opened;
    // The path must still lead to the folder that is watched.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        if (fd >= 0)
            ::close(fd);
        ::inotify_rm_watch(m_notices, watch);
        return nullptr;
    }
    Folder folder;
    folder.device = st.st_dev;
    folder.inode = st.st_ino;
    const bool read = readEntries(fd, [&](const QString &real) { folder.add(real); });
    if (!read) {
        ::inotify_rm_watch(m_notices, watch);
        return nullptr;
    }
    folder.lastUse = ++m_clock;
    folder.settling = true;
    m_watchOf.insert(dir, watch);
    m_folders[watch] = std::move(folder);
    // What changed while the folder was read may or may not be in the listing: a name made then counts once
    // more, a name that went then stays counted.
    drainNotices();
    const auto added = m_folders.find(watch);
    if (added == m_folders.end())
        return nullptr; // notices were lost, or the folder went
    added->second.settling = false;
    return &added->second;
}

void FolderIndex::makeRoom()
{
    const auto oldest = std::min_element(m_folders.begin(), m_folders.end(), [](const auto &a, const auto &b) {
        return a.second.lastUse < b.second.lastUse;
    });
    if (oldest != m_folders.end())
        drop(oldest->first, /*unwatch=*/true);
}

void FolderIndex::drop(int watch, bool unwatch)
{
    if (unwatch)
        ::inotify_rm_watch(m_notices, watch);
    m_folders.erase(watch);
    for (auto it = m_watchOf.begin(); it != m_watchOf.end();)
        it = *it == watch ? m_watchOf.erase(it) : std::next(it);
}

void FolderIndex::dropAll()
{
    if (m_notices >= 0)
        ::close(m_notices); // ends every watch of this queue
    m_notices = -1;
    m_folders.clear();
    m_watchOf.clear();
}

} // namespace

std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name)
{
    return FolderIndex::instance().find(dir, dirStat, name);
}

} // namespace win
