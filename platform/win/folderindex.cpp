// Case-insensitive lookup in folders through indexes kept current by inotify.
#include "platform/win/folderindex.h"

#include "platform/win/drivedeclaration.h"
#include "platform/win/namelog.h"
#include "platform/win/nametable.h"
#include "platform/win/winname.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace win {

namespace {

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

// One listing of the folder open at `fd` (which it closes), in listing order, each name as the disk spells it,
// until `take` returns false; false when it cannot be read to its end. readdir() ends a listing the same way at
// its end and at a read error: only errno tells them apart.
bool readEntries(int fd, const std::function<bool(const char *)> &take)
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
        if (!take(n))
            break;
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
        readEntries(fd, [&](const char *spelt) {
            const QString real = QFile::decodeName(spelt);
            if (sameName(real, name))
                found = real;
            return !found;
        });
    }
    return found;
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

// The hash of the key of `spelt`, a name as the disk spells it: keyHash(nameKey()) of the name, built without
// either where the name is ASCII, as most are.
quint64 spellingHash(QByteArrayView spelt)
{
    char16_t units[NAME_MAX];
    const qsizetype size = spelt.size();
    bool ascii = size <= NAME_MAX;
    for (qsizetype i = 0; ascii && i < size; ++i) {
        const auto c = quint8(spelt[i]);
        ascii = c < 0x80;
        units[i] = c >= 'a' && c <= 'z' ? char16_t(c - 0x20) : char16_t(c);
    }
    if (ascii)
        return qHash(QStringView(units, size), size_t(nameSeed()));
    return keyHash(nameKey(QFile::decodeName(spelt.toByteArray())));
}

// The hash of a folder's path, by which the index finds the folder it was read from. Two paths whose hashes meet
// cost a reading of the folder, never a wrong answer: the folder is known by its device and inode.
quint64 pathHash(const QByteArray &encoded)
{
    return qHash(encoded, size_t(nameSeed()));
}

// The names of a folder that were reported moved away and have not been looked for since (nobody asked about the
// folder), beyond which its index goes.
constexpr std::size_t MostMovedAway = 4096;

struct Folder;

// A folder's place in an order of use.
struct UseLinks
{
    Folder *before = nullptr;
    Folder *after = nullptr;
    bool listed = false;
};

// What is known of the names of one folder: each real name, as the disk spells it, in the index's log, and its
// place there by the hash of its key. A set: a name listed and also announced by a notice is held once, and a
// name announced gone is gone, whatever the order in which the listing and the notices saw them.
//
// A name reported moved away is taken out, and looked for on the disk at the next question about the folder:
// two names exchanged (renameat2 with RENAME_EXCHANGE) are each reported moved away and then moved in, the second
// report of one coming after the other's, so that one of them is reported away while it is there.
struct Folder
{
    explicit Folder(SlotFile &file) : names(file) {}

    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    quint64 path = 0;               // the hash of a path that leads to it
    std::vector<quint64> morePaths; // of other paths that lead to it
    NameTable names;
    std::vector<quint64> movedAway; // the places of names reported moved away
    std::uint64_t liveBytes = 0;    // of the log: the names held, and those moved away
    std::size_t accounted = 0;      // what the budget counts of it
    UseLinks used;                  // among all folders
    UseLinks held;                  // among those whose table holds slots in memory

    // What the folder takes of memory: itself, its table, and its entries in the index's maps.
    std::size_t memoryBytes() const
    {
        constexpr std::size_t MapEntries = 96;
        return sizeof(Folder) + MapEntries + names.memoryBytes() +
               (movedAway.capacity() + morePaths.capacity()) * sizeof(quint64);
    }
    static quint32 tagOf(QByteArrayView spelt) { return NameTable::tagOf(spellingHash(spelt)); }
    static std::int64_t costOf(QByteArrayView spelt) { return 1 + std::int64_t(spelt.size()); }
};

// Folders in the order of their last use, the one used longest ago first.
class UseOrder
{
public:
    explicit UseOrder(UseLinks Folder::*links) : m_links(links) {}

    Folder *first() const { return m_first; }
    bool holds(const Folder &folder) const { return (folder.*m_links).listed; }
    // `folder` is used now: it goes last.
    void touch(Folder &folder)
    {
        remove(folder);
        UseLinks &links = folder.*m_links;
        links = {m_last, nullptr, true};
        (m_last ? (m_last->*m_links).after : m_first) = &folder;
        m_last = &folder;
    }
    void remove(Folder &folder)
    {
        UseLinks &links = folder.*m_links;
        if (!links.listed)
            return;
        (links.before ? (links.before->*m_links).after : m_first) = links.after;
        (links.after ? (links.after->*m_links).before : m_last) = links.before;
        links = {};
    }
    void clear() { m_first = m_last = nullptr; }

private:
    UseLinks Folder::*m_links;
    Folder *m_first = nullptr;
    Folder *m_last = nullptr;
};

class FolderIndex
{
public:
    static FolderIndex &instance();
    std::optional<QString> find(const QString &dir, const struct stat &st, const QString &name);
    // Forgets every index; those made from now on follow `limits`.
    void restart(const FolderIndexMemory &limits);
    FolderIndexUse use();

private:
    FolderIndex();

    enum class Answer {
        Found,     // the name itself, the one real name equal to it, or none
        Ambiguous, // several real names equal it and none is spelt as asked: only a listing tells which comes first
        Lost       // the log or the table does not give a name back: the index cannot answer
    };
    // What the index of `folder` (at `encodedDir`, which leads to it) answers for `name`, in `found`.
    Answer answer(Folder &folder, const QByteArray &encodedDir, const QString &name, std::optional<QString> &found);
    // The place of the name spelt `spelt` (of tag `tag`) in the log, when `folder` holds it; `lost` is set where the
    // log or the table does not give a name back.
    std::optional<quint64> placeOf(const Folder &folder, quint32 tag, QByteArrayView spelt, bool &lost) const;
    // `spelt` was made or moved in (kept at `place` in the log already, when given); false where it cannot be kept
    // or the log does not give a name back: the folder's index must go.
    bool takeIn(Folder &folder, QByteArrayView spelt, std::optional<quint64> place = std::nullopt);
    // `spelt` was deleted, or moved away (`movedAway`); false where the log does not give a name back.
    bool takeOut(Folder &folder, QByteArrayView spelt, bool movedAway);
    // Looks for the names moved away from `folder` in `encodedDir` (which leads to it): those there are taken in
    // again. False where the log does not give one back, or the disk does not tell.
    bool lookForMovedAway(Folder &folder, const QByteArray &encodedDir);

    // What the index takes of memory: the folders with their tables, the names that no file takes, and what the
    // slot file keeps to use again.
    std::size_t memory() const { return m_folderMemory + m_log->memoryBytes() + m_slots.memoryBytes(); }
    // Brings what the budget counts of `folder` up to date.
    void account(Folder &folder);
    // `folder` is used now: it goes last in the orders of use that hold it.
    void touch(Folder &folder)
    {
        m_used.touch(folder);
        if (m_held.holds(folder))
            m_held.touch(folder);
    }
    // What the log holds of the names of `folder` grows by `bytes` (shrinks, where negative: they went).
    void countLive(Folder &folder, std::int64_t bytes)
    {
        folder.liveBytes += std::uint64_t(bytes);
        m_liveBytes += std::uint64_t(bytes);
    }
    // Keeps the index within its budget: the tables of the folders used longest ago go to the slot file, and where
    // that is not enough, or no file takes them, those folders are let go, `keep` never. False where the index
    // still takes more than its budget.
    bool fitBudget(Folder *keep);
    // Where the log holds more of names gone than of names held, those held move to a new log, and the old one
    // goes; where they cannot, every index goes.
    void compactLog();

    void drainNotices();
    void apply(const inotify_event &notice);
    // The index of the path whose hash is `path`, when it has one that belongs to the folder `st`.
    Folder *indexed(quint64 path, const struct stat &st);
    // Reads `encoded` (whose hash is `path`) into a new index; nullptr when it cannot be indexed.
    Folder *readFolder(quint64 path, const QByteArray &encoded, const struct stat &st);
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
    FolderIndexMemory m_limits;
    int m_notices = -1;
    SlotFile m_slots; // the tables' slots that memory does not take, of every folder
    std::unique_ptr<NameLog> m_log;
    std::unordered_map<int, std::unique_ptr<Folder>> m_folders; // by watch
    std::unordered_map<quint64, int> m_watchOf;                 // by the hash of a path that leads to the folder
    UseOrder m_used{&Folder::used};
    UseOrder m_held{&Folder::held};
    std::size_t m_folderMemory = 0;
    std::uint64_t m_liveBytes = 0; // of the log: the names that the folders hold, and those moved away
    QByteArray m_asking;           // the folder asked about: where files lie when none can among the temporary ones
    std::vector<char> m_buffer;
};

FolderIndex &FolderIndex::instance()
{
    static FolderIndex *index = new FolderIndex; // lives as long as the process: paths are mapped at its end
    return *index;
}

FolderIndex::FolderIndex() : m_log(std::make_unique<NameLog>(m_limits.gathered, NameTable::Places)), m_buffer(64 * 1024)
{
    // A child made by fork() shares the parent's notice queue: it lets go of its copy and starts afresh.
    ::pthread_atfork([] { instance().m_mutex.lock(); }, [] { instance().m_mutex.unlock(); },
                     [] {
                         FolderIndex &index = instance();
                         index.dropAll();
                         index.m_mutex.unlock();
                     });
}

void FolderIndex::restart(const FolderIndexMemory &limits)
{
    const std::lock_guard lock(m_mutex);
    m_limits = limits;
    dropAll();
}

FolderIndexUse FolderIndex::use()
{
    const std::lock_guard lock(m_mutex);
    return {memory(), m_log->end()};
}

std::optional<QString> FolderIndex::find(const QString &dir, const struct stat &st, const QString &name)
{
    if (!S_ISDIR(st.st_mode))
        return std::nullopt;
    const QByteArray encoded = QFile::encodeName(dir);
    const quint64 path = pathHash(encoded);
    std::unique_lock lock(m_mutex);
    const auto known = [&]() -> Folder * {
        if (m_watchOf.count(path) == 0)
            return nullptr;
        m_asking = encoded;
        drainNotices();
        compactLog();
        return indexed(path, st);
    };
    Folder *folder = known();
    if (!folder) {
        // A name that is there as asked needs no index; the other questions go on meanwhile.
        lock.unlock();
        struct stat entry;
        if (::lstat((encoded + '/' + QFile::encodeName(name)).constData(), &entry) == 0)
            return name;
        lock.lock();
        if (std::find(m_refused.begin(), m_refused.end(), refusedAs(st)) != m_refused.end())
            return std::nullopt;
        folder = known(); // indexed meanwhile by another question
        m_asking = encoded;
        if (!folder)
            folder = readFolder(path, encoded, st);
        if (!folder) // not to be indexed: one listing answers this question
            return listedOnce(encoded, st, name);
    }
    if (!fitBudget(folder)) {
        drop(folder->watch, /*unwatch=*/true); // its names take more than all folders' may
        return listedOnce(encoded, st, name);
    }
    std::optional<QString> found;
    switch (answer(*folder, encoded, name, found)) {
    case Answer::Found:
        return found;
    case Answer::Lost:
        drop(folder->watch, /*unwatch=*/true); // read afresh at the next question
        break;
    case Answer::Ambiguous:
        break;
    }
    return listedOnce(encoded, st, name);
}

FolderIndex::Answer FolderIndex::answer(Folder &folder, const QByteArray &encodedDir, const QString &name,
                                        std::optional<QString> &found)
{
    if (!folder.movedAway.empty() && !lookForMovedAway(folder, encodedDir))
        return Answer::Lost;
    const QString wanted = nameKey(name);
    const QByteArray exact = QFile::encodeName(name);
    bool lost = false;
    bool asAsked = false;
    int equal = 0;
    found.reset();
    const bool read = folder.names.forEach(NameTable::tagOf(keyHash(wanted)), [&](quint64 place) {
        int error = 0;
        const std::optional<QByteArray> spelt = m_log->at(place, error);
        if (!spelt) {
            lost = true;
            return true;
        }
        if (*spelt == exact) {
            asAsked = true;
            return true;
        }
        const QString real = QFile::decodeName(*spelt);
        if (nameKey(real) == wanted) {
            ++equal;
            found = real;
        }
        return false;
    });
    if (lost || !read)
        return Answer::Lost;
    if (asAsked)
        found = name;
    else if (equal > 1)
        return Answer::Ambiguous;
    return Answer::Found;
}

std::optional<quint64> FolderIndex::placeOf(const Folder &folder, quint32 tag, QByteArrayView spelt, bool &lost) const
{
    std::optional<quint64> found;
    lost = !folder.names.forEach(tag, [&](quint64 place) {
        int error = 0;
        const std::optional<QByteArray> held = m_log->at(place, error);
        lost = !held;
        if (held && *held == spelt)
            found = place;
        return lost || found;
    }) || lost;
    return found;
}

bool FolderIndex::takeIn(Folder &folder, QByteArrayView spelt, std::optional<quint64> place)
{
    const quint32 tag = Folder::tagOf(spelt);
    bool lost = false;
    if (placeOf(folder, tag, spelt, lost)) {
        if (place) // moved away and made again meanwhile: the place moved away is spent
            countLive(folder, -Folder::costOf(spelt));
        return true;
    }
    if (lost)
        return false;
    if (!place) {
        int error = 0;
        place = m_log->add(
            spelt, AT_FDCWD, m_asking.constData(),
            [this](std::size_t more) { return memory() + more <= m_limits.budget; }, error);
        if (!place)
            return false;
        countLive(folder, Folder::costOf(spelt));
    }
    return folder.names.insert(tag, *place, m_asking.constData());
}

bool FolderIndex::takeOut(Folder &folder, QByteArrayView spelt, bool movedAway)
{
    const quint32 tag = Folder::tagOf(spelt);
    bool lost = false;
    const std::optional<quint64> place = placeOf(folder, tag, spelt, lost);
    if (!place) // never held (it went while the folder was read), or lost
        return !lost;
    if (!folder.names.erase(tag, *place))
        return false;
    if (movedAway) {
        folder.movedAway.push_back(*place);
    } else {
        countLive(folder, -Folder::costOf(spelt));
    }
    return true;
}

bool FolderIndex::lookForMovedAway(Folder &folder, const QByteArray &encodedDir)
{
    std::vector<quint64> places;
    places.swap(folder.movedAway);
    for (const quint64 place : places) {
        int error = 0;
        const std::optional<QByteArray> spelt = m_log->at(place, error);
        if (!spelt)
            return false;
        struct stat st;
        if (::lstat((encodedDir + '/' + *spelt).constData(), &st) == 0) {
            if (!takeIn(folder, *spelt, place))
                return false;
        } else if (errno == ENOENT) {
            countLive(folder, -Folder::costOf(*spelt));
        } else {
            return false;
        }
    }
    account(folder);
    return true;
}

void FolderIndex::account(Folder &folder)
{
    const std::size_t now = folder.memoryBytes();
    m_folderMemory = m_folderMemory - folder.accounted + now;
    folder.accounted = now;
}

bool FolderIndex::fitBudget(Folder *keep)
{
    while (memory() > m_limits.budget) {
        if (Folder *held = m_held.first()) {
            m_held.remove(*held);
            const bool spilled = held->names.spill(m_asking.constData());
            account(*held);
            if (spilled)
                continue;
            // No file takes the tables: folders are let go instead.
        }
        Folder *oldest = m_used.first();
        if (!oldest || oldest == keep)
            return false; // `keep` is the one used last: the only one left
        drop(oldest->watch, /*unwatch=*/true);
    }
    return true;
}

void FolderIndex::compactLog()
{
    if (m_log->end() - m_liveBytes <= m_liveBytes + m_limits.gathered)
        return;
    auto fresh = std::make_unique<NameLog>(m_limits.gathered, NameTable::Places);
    const auto moved = [&](quint64 place) -> std::optional<quint64> {
        int error = 0;
        const std::optional<QByteArray> spelt = m_log->at(place, error);
        if (!spelt)
            return std::nullopt;
        return fresh->add(
            *spelt, AT_FDCWD, m_asking.constData(),
            [&](std::size_t more) { return memory() + fresh->memoryBytes() + more <= m_limits.budget; }, error);
    };
    for (const auto &[watch, folder] : m_folders) {
        if (!folder->names.movePlaces(moved)) {
            dropAll();
            return;
        }
        for (quint64 &place : folder->movedAway) {
            const std::optional<quint64> to = moved(place);
            if (!to) {
                dropAll();
                return;
            }
            place = *to;
        }
    }
    m_log = std::move(fresh);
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

void FolderIndex::drainNotices()
{
    if (m_notices < 0)
        return;
    // What happened before the question is all it needs: the notices queued now are taken in, and those that come
    // meanwhile are left to the next question, so that a folder that another process changes without pause does
    // not keep the question from its answer.
    int queued = 0;
    if (::ioctl(m_notices, FIONREAD, &queued) != 0)
        queued = int(m_buffer.size());
    while (queued > 0) {
        const ssize_t got = ::read(m_notices, m_buffer.data(), m_buffer.size());
        if (got <= 0)
            return; // EAGAIN: nothing more has happened
        queued -= int(got);
        for (ssize_t at = 0; at < got;) {
            const auto *notice = reinterpret_cast<const inotify_event *>(m_buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + notice->len);
            apply(*notice);
            if (m_notices < 0)
                return; // the queue overflowed: everything was dropped
        }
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
    Folder &folder = *it->second;
    const QByteArrayView spelt(static_cast<const char *>(notice.name));
    bool kept = true;
    if (notice.mask & (IN_CREATE | IN_MOVED_TO))
        kept = takeIn(folder, spelt);
    else if (notice.mask & (IN_DELETE | IN_MOVED_FROM))
        kept = takeOut(folder, spelt, notice.mask & IN_MOVED_FROM);
    account(folder);
    // A folder whose names cannot be kept or read back, or from which many names moved away that nobody has
    // looked for, is read afresh at the next question.
    if (!kept || folder.movedAway.size() > MostMovedAway)
        drop(notice.wd, /*unwatch=*/true);
}

Folder *FolderIndex::indexed(quint64 path, const struct stat &st)
{
    const auto known = m_watchOf.find(path);
    if (known == m_watchOf.end())
        return nullptr;
    const int watch = known->second;
    Folder &folder = *m_folders.at(watch);
    if (folder.device != st.st_dev || folder.inode != st.st_ino) {
        // The path leads to another folder now. The old one is let go, watch and all, unless another path
        // still leads to it.
        m_watchOf.erase(known);
        if (folder.path != path) {
            folder.morePaths.erase(std::find(folder.morePaths.begin(), folder.morePaths.end(), path));
        } else if (folder.morePaths.empty()) {
            drop(watch, /*unwatch=*/true);
        } else {
            folder.path = folder.morePaths.back();
            folder.morePaths.pop_back();
        }
        return nullptr;
    }
    touch(folder);
    return &folder;
}

Folder *FolderIndex::readFolder(quint64 path, const QByteArray &encoded, const struct stat &st)
{
    if (changesUnseen(encoded))
        return nullptr;
    if (m_notices < 0) {
        m_notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_notices < 0)
            return nullptr;
    }
    // Watched before it is read: whatever changes while it is read arrives as a notice afterwards.
    int watch = ::inotify_add_watch(m_notices, encoded.constData(), WatchMask);
    if (watch < 0 && errno == ENOSPC && m_used.first()) {
        drop(m_used.first()->watch, /*unwatch=*/true); // the watches of this user are used up: give one back
        watch = ::inotify_add_watch(m_notices, encoded.constData(), WatchMask);
    }
    if (watch < 0)
        return nullptr;
    drainNotices(); // what is known of other folders is brought up to date, this one among them
    if (m_notices < 0)
        return nullptr; // notices were lost: every index went, the new watch with them
    if (const auto it = m_folders.find(watch); it != m_folders.end()) {
        // The same folder under another path: its index is current already.
        Folder &folder = *it->second;
        folder.morePaths.push_back(path);
        m_watchOf[path] = watch;
        account(folder);
        touch(folder);
        return &folder;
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
    Folder &folder = *(m_folders[watch] = std::make_unique<Folder>(m_slots));
    folder.watch = watch;
    folder.device = st.st_dev;
    folder.inode = st.st_ino;
    folder.path = path;
    m_watchOf[path] = watch;
    m_held.touch(folder); // its table begins in memory
    touch(folder);
    account(folder);
    bool kept = true;
    const bool read = readEntries(fd, [&](const char *real) {
        kept = takeIn(folder, QByteArrayView(real));
        account(folder);
        if (kept && memory() > m_limits.budget)
            kept = fitBudget(&folder);
        return kept;
    });
    if (!read || !kept) {
        drop(watch, /*unwatch=*/true);
        return nullptr;
    }
    // What changed while the folder was read may or may not be in the listing; its notices come now, and a name
    // is held or not as the last of them says.
    drainNotices();
    const auto added = m_folders.find(watch);
    if (added == m_folders.end())
        return nullptr; // notices were lost, or the folder went
    return added->second.get();
}

void FolderIndex::drop(int watch, bool unwatch)
{
    const auto it = m_folders.find(watch);
    if (it == m_folders.end())
        return;
    Folder &folder = *it->second;
    if (unwatch)
        ::inotify_rm_watch(m_notices, watch);
    for (const quint64 path : folder.morePaths)
        m_watchOf.erase(path);
    if (const auto known = m_watchOf.find(folder.path); known != m_watchOf.end() && known->second == watch)
        m_watchOf.erase(known);
    m_used.remove(folder);
    m_held.remove(folder);
    m_folderMemory -= folder.accounted;
    m_liveBytes -= folder.liveBytes; // what the log holds of its names is left behind
    m_folders.erase(it);
}

void FolderIndex::dropAll()
{
    if (m_notices >= 0)
        ::close(m_notices); // ends every watch of this queue
    m_notices = -1;
    m_folders.clear();
    m_watchOf.clear();
    m_used.clear();
    m_held.clear();
    m_folderMemory = 0;
    m_liveBytes = 0;
    m_log = std::make_unique<NameLog>(m_limits.gathered, NameTable::Places);
    m_slots.clear();
}

} // namespace

std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name)
{
    return FolderIndex::instance().find(dir, dirStat, name);
}

void limitFolderIndexMemory(const FolderIndexMemory &limits)
{
    FolderIndex::instance().restart(limits);
}

FolderIndexUse folderIndexUse()
{
    return FolderIndex::instance().use();
}

} // namespace win
