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

// A folder that moves keeps its names: its index goes only with the folder itself.
constexpr std::uint32_t WatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

// The name by which the folder open at `fd` is reached whatever its path: the kernel's link to it.
QByteArray descriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// File systems whose folders may change where this kernel does not see it (another machine, a user-space
// server): their folders are read on every question. `fd` is the folder, open.
bool changesUnseen(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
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

// The folder a question is about, as the caller reaches it: by its Linux path, whose stat() it took, or held open
// at a descriptor, whatever its path has become meanwhile.
class Asked
{
public:
    Asked(const QString &dir, const struct stat &dirStat)
        : st(dirStat), m_path(QFile::encodeName(dir)), m_pathHash(win::pathHash(m_path))
    {
    }
    Asked(int fd, const struct stat &dirStat) : st(dirStat), m_held(fd), m_path(descriptorPath(fd)) {}
    ~Asked()
    {
        if (m_opened >= 0)
            ::close(m_opened);
    }
    Asked(const Asked &) = delete;
    Asked &operator=(const Asked &) = delete;

    const struct stat &st;

    bool held() const { return m_held >= 0; }
    // A path that reaches it: its Linux path, or the name of the descriptor held. Unnamed files of the index may
    // lie there.
    const QByteArray &path() const { return m_path; }
    // The hash of its Linux path (asked by its path only).
    quint64 pathHash() const { return m_pathHash; }
    // Whether `name` is there as it is spelt.
    bool has(const QByteArray &name) const
    {
        struct stat entry;
        return held() ? ::fstatat(m_held, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                      : ::lstat((m_path + '/' + name).constData(), &entry) == 0;
    }
    // A descriptor to look up names in, of the folder whose stat() the caller took (not one that its path leads to
    // meanwhile); -1 where it cannot be had. This question's own: not to be closed.
    int lookups()
    {
        if (held())
            return m_held;
        if (m_opened < 0)
            m_opened = open(O_PATH, true);
        return m_opened;
    }
    // A new descriptor of it, opened with `flags` (to be closed by the caller); `confirmed`: only the folder whose
    // stat() the caller took. -1 with errno where it cannot be opened.
    int open(int flags = O_RDONLY, bool confirmed = false) const
    {
        flags |= O_DIRECTORY | O_CLOEXEC;
        const int fd = held() ? ::openat(m_held, ".", flags) : ::open(m_path.constData(), flags);
        struct stat opened;
        if (fd >= 0 && confirmed && !held() &&
            (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)) {
            ::close(fd);
            errno = ESTALE;
            return -1;
        }
        return fd;
    }

private:
    int m_held = -1;
    int m_opened = -1;
    QByteArray m_path;
    quint64 m_pathHash = 0;
};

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
    std::vector<quint64> paths; // the hashes of the paths that led to it when asked
    NameTable names;
    std::vector<quint64> movedAway; // the places of names reported moved away
    std::uint64_t liveBytes = 0;    // of the log: the names held, and those moved away
    std::size_t accounted = 0;      // what the budget counts of it
    UseLinks used;                  // among all folders
    UseLinks held;                  // among those whose table holds slots in memory

    // What the folder takes of memory: itself, its table, and its entries in the index's maps.
    std::size_t memoryBytes() const
    {
        constexpr std::size_t MapEntries = 128;
        return sizeof(Folder) + MapEntries + names.memoryBytes() +
               (movedAway.capacity() + paths.capacity()) * sizeof(quint64);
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
    // What is asked of a name.
    enum class Question {
        Spelling,     // its spelling: the name itself when it is there, else the first listed name equal to it
        OtherSpelling // a name equal to it that is spelt otherwise, when there is one
    };
    std::optional<QString> find(Asked &asked, const QString &name, Question question);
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
    // What the index of `folder` answers for `question` about `name`, in `found`.
    Answer answer(Folder &folder, const QString &name, Question question, std::optional<QString> &found);
    // The place of the name spelt `spelt` (of tag `tag`) in the log, when `folder` holds it; `lost` is set where the
    // log or the table does not give a name back.
    std::optional<quint64> placeOf(const Folder &folder, quint32 tag, QByteArrayView spelt, bool &lost) const;
    // `spelt` was made or moved in (kept at `place` in the log already, when given); false where it cannot be kept
    // or the log does not give a name back: the folder's index must go. Where the log may take no more memory,
    // m_memoryRefused says how much it asked for.
    bool takeIn(Folder &folder, QByteArrayView spelt, std::optional<quint64> place = std::nullopt);
    // `spelt` was deleted, or moved away (`movedAway`); false where the log does not give a name back.
    bool takeOut(Folder &folder, QByteArrayView spelt, bool movedAway);
    // Looks for the names moved away from `folder` in the folder `asked` (which it is): those there are taken in
    // again. False where the log does not give one back, or the disk does not tell.
    bool lookForMovedAway(Folder &folder, Asked &asked);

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
    // Keeps the index within its budget, with room for `more` bytes besides: the tables of the folders used longest
    // ago go to the slot file; where that is not enough, or no file takes them, the names gone leave the log, and
    // where they cannot, those folders are let go, the folder of the watch `keep` never. False where the index still
    // takes more, or the folder of `keep` went (every index went with the log).
    bool fitBudget(int keep, std::size_t more = 0);
    // Where the log holds more of names gone than of names held, those held move to a new log, and the old one
    // goes; where they cannot, every index goes. Not where the new log would go beyond the budget beside the old
    // one. Whether it did.
    bool compactLog();

    void drainNotices();
    void apply(const inotify_event &notice);
    // Notes which renames the notice shows reported by half: those whose name moved away has not arrived yet.
    void pairMoves(const inotify_event &notice);
    // Waits until no rename reported by half may still bring a name into the folder `asked`, of the watch `watch`:
    // false where it cannot tell (the folder cannot be read, or renames keep coming).
    bool settle(Asked &asked, int watch);
    // The folders that hold a file of the index are never reported deleted while the file is open: the index of
    // one that has been removed goes as the report would have taken it.
    void letGoOfRemovedHolders();
    // The index of the folder `asked`, when it has one. Notices queued are taken in first.
    Folder *known(Asked &asked);
    // The index of the path whose hash is `path`, when it has one that belongs to the folder `st`.
    Folder *indexed(quint64 path, const struct stat &st);
    // The path whose hash is `path` leads to `folder`.
    void leadsTo(Folder &folder, quint64 path);
    // Reads the folder `asked` into a new index; nullptr when it cannot be indexed.
    Folder *readFolder(Asked &asked);
    // Watches the folder open at `fd` once the notices queued before are taken in: its watch, or -1 where it cannot
    // be watched (a file system whose changes this kernel may not see, no watch left, notices lost).
    int watchFolder(int fd);
    // Forgets the folder of `watch` (and stops watching it when `unwatch`).
    void drop(int watch, bool unwatch);
    // Forgets everything; the notices of this process end with it.
    void dropAll();
    // A log and a slot file that hold nothing.
    void restartFiles();
    // Answers `question` about `name` in the folder `asked` without an index, from the disk: the name itself when it
    // is there, else the first name in a listing that equals it (spelt otherwise, for Question::OtherSpelling).
    std::optional<QString> listedOnce(Asked &asked, const QString &name, Question question);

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

    // A folder on the disk: its device and inode.
    struct FolderId
    {
        dev_t device;
        ino_t inode;
        bool operator==(const FolderId &) const = default;
    };
    struct FolderIdHash
    {
        std::size_t operator()(const FolderId &id) const { return qHashMulti(0, id.device, id.inode); }
    };
    static FolderId idOf(const struct stat &st) { return {st.st_dev, st.st_ino}; }

    std::mutex m_mutex;
    FolderIndexMemory m_limits;
    int m_notices = -1;
    SlotFile m_slots; // the tables' slots that memory does not take, of every folder
    std::unique_ptr<NameLog> m_log;
    std::unordered_map<int, std::unique_ptr<Folder>> m_folders;      // by watch
    std::unordered_map<quint64, int> m_watchOf;                      // by the hash of a path that leads to the folder
    std::unordered_map<FolderId, int, FolderIdHash> m_watchOfFolder; // by what the folder is
    UseOrder m_used{&Folder::used};
    UseOrder m_held{&Folder::held};
    std::size_t m_folderMemory = 0;
    std::uint64_t m_liveBytes = 0;   // of the log: the names that the folders hold, and those moved away
    std::size_t m_memoryRefused = 0; // what the log asked for and was not granted, by the last takeIn()
    QByteArray m_asking;             // the folder asked about: where files lie when none can among the temporary ones
    // The watch being added while the notices are taken in, and whether they told that it went.
    struct
    {
        int watch = -1;
        bool gone = false;
    } m_adding;
    std::vector<char> m_buffer;
    // A rename is reported in two halves, queued one after the other while it holds the folders it changes (so
    // that any later change reported in a folder it left comes after both): the name moved away, then the name
    // moved in, with the same cookie. The renames whose first half was taken in and not yet the second, one at
    // most for each folder left, and the last folder asked that it cannot bring a name into any more.
    struct Unpaired
    {
        std::uint32_t cookie;
        int watch;
        FolderId settled{0, 0};
    };
    std::vector<Unpaired> m_unpaired;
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

std::optional<QString> FolderIndex::find(Asked &asked, const QString &name, Question question)
{
    if (!S_ISDIR(asked.st.st_mode))
        return std::nullopt;
    std::unique_lock lock(m_mutex);
    Folder *folder = known(asked);
    if (!folder) {
        // A name that is there as asked needs no index; the other questions go on meanwhile.
        lock.unlock();
        if (question == Question::Spelling && asked.has(QFile::encodeName(name)))
            return name;
        lock.lock();
        if (std::find(m_refused.begin(), m_refused.end(), refusedAs(asked.st)) != m_refused.end())
            return std::nullopt;
        folder = known(asked); // indexed meanwhile by another question
        if (!folder)
            folder = readFolder(asked);
        if (!folder) // not to be indexed: one listing answers this question
            return listedOnce(asked, name, question);
    }
    // A name on its way into the folder is waited for; where that cannot be, a listing answers.
    const int watch = folder->watch;
    if (!settle(asked, watch))
        return listedOnce(asked, name, question);
    const auto settled = m_folders.find(watch);
    if (settled == m_folders.end())
        return listedOnce(asked, name, question); // notices were lost, or the folder went meanwhile
    folder = settled->second.get();
    // What the question takes in counts in the budget before it is answered. A folder whose names cannot be read
    // back, or take more than all folders' may, is read afresh at the next question.
    if ((!folder->movedAway.empty() && !lookForMovedAway(*folder, asked)) || !fitBudget(watch)) {
        drop(watch, /*unwatch=*/true);
        return listedOnce(asked, name, question);
    }
    std::optional<QString> found;
    switch (answer(*folder, name, question, found)) {
    case Answer::Found:
        return found;
    case Answer::Lost:
        drop(watch, /*unwatch=*/true);
        break;
    case Answer::Ambiguous:
        break;
    }
    return listedOnce(asked, name, question);
}

FolderIndex::Answer FolderIndex::answer(Folder &folder, const QString &name, Question question,
                                        std::optional<QString> &found)
{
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
            return question == Question::Spelling;
        }
        const QString real = QFile::decodeName(*spelt);
        if (nameKey(real) == wanted) {
            ++equal;
            found = real;
            return question == Question::OtherSpelling;
        }
        return false;
    });
    if (lost || !read)
        return Answer::Lost;
    if (question == Question::OtherSpelling)
        return Answer::Found;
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
    m_memoryRefused = 0;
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
            [this](std::size_t more) {
                if (memory() + more <= m_limits.budget)
                    return true;
                m_memoryRefused = more;
                return false;
            },
            error);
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

bool FolderIndex::lookForMovedAway(Folder &folder, Asked &asked)
{
    // In the folder itself, not in what its path may lead to by now.
    const int at = asked.lookups();
    if (at < 0)
        return false;
    std::vector<quint64> places;
    places.swap(folder.movedAway);
    for (const quint64 place : places) {
        int error = 0;
        const std::optional<QByteArray> spelt = m_log->at(place, error);
        if (!spelt)
            return false;
        struct stat st;
        if (::fstatat(at, spelt->constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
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

bool FolderIndex::fitBudget(int keep, std::size_t more)
{
    while (memory() + more > m_limits.budget) {
        if (Folder *held = m_held.first()) {
            m_held.remove(*held);
            const bool spilled = held->names.spill(m_asking.constData());
            account(*held);
            if (spilled)
                continue;
            // No file takes the tables: the names gone leave the log, or folders are let go.
        }
        if (compactLog()) {
            if (m_folders.count(keep) == 0)
                return false; // the log could not be read: every index went
            continue;
        }
        Folder *oldest = m_used.first();
        if (!oldest || oldest->watch == keep)
            return false; // `keep` is the one used last: the only one left
        drop(oldest->watch, /*unwatch=*/true);
    }
    return m_folders.count(keep) > 0;
}

bool FolderIndex::compactLog()
{
    if (m_log->end() - m_liveBytes <= m_liveBytes + m_limits.gathered)
        return false;
    if (!m_log->writesToFile() && memory() + NameLog::memoryFor(m_liveBytes, m_limits.gathered) > m_limits.budget)
        return false; // no room for the names held beside those gone: the folders used longest ago go first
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
            return true;
        }
        for (quint64 &place : folder->movedAway) {
            const std::optional<quint64> to = moved(place);
            if (!to) {
                dropAll();
                return true;
            }
            place = *to;
        }
    }
    m_log = std::move(fresh);
    return true;
}

std::optional<QString> FolderIndex::listedOnce(Asked &asked, const QString &name, Question question)
{
    if (question == Question::Spelling && asked.has(QFile::encodeName(name)))
        return name;
    const int fd = asked.open();
    if (fd < 0) {
        if (errno == EACCES) {
            if (m_refused.size() == MostRefused)
                m_refused.erase(m_refused.begin());
            m_refused.push_back(refusedAs(asked.st));
        }
        return std::nullopt;
    }
    std::optional<QString> found;
    readEntries(fd, [&](const char *spelt) {
        const QString real = QFile::decodeName(spelt);
        if (sameName(real, name) && (question == Question::Spelling || real != name))
            found = real;
        return !found;
    });
    return found;
}

void FolderIndex::drainNotices()
{
    if (m_notices < 0)
        return;
    letGoOfRemovedHolders();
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
    pairMoves(notice);
    constexpr std::uint32_t Gone = IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT;
    if (notice.wd == m_adding.watch && (notice.mask & Gone))
        m_adding.gone = true;
    const auto it = m_folders.find(notice.wd);
    if (it == m_folders.end())
        return;
    if (notice.mask & Gone) {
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

void FolderIndex::pairMoves(const inotify_event &notice)
{
    // Every change of names in a folder waits for a rename that changes it to end: a change reported there comes
    // after both halves of a rename that left it.
    constexpr std::uint32_t Changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF;
    if (!(notice.mask & Changes))
        return;
    std::erase_if(m_unpaired, [&](const Unpaired &move) {
        return move.watch == notice.wd || ((notice.mask & IN_MOVED_TO) && move.cookie == notice.cookie);
    });
    if (notice.mask & IN_MOVED_FROM)
        m_unpaired.push_back({notice.cookie, notice.wd});
}

bool FolderIndex::settle(Asked &asked, int watch)
{
    // A rename holds the folders it changes until both of its halves are queued, and a listing of a folder waits
    // for that: once one read of the folder's entries is through, the renames reported by half before either
    // brought their names in with the notices queued by then, or went elsewhere. Those reported meanwhile are
    // waited for in turn, a few times.
    constexpr int MostWaits = 3;
    const FolderId id = idOf(asked.st);
    for (int wait = 0;; ++wait) {
        const bool pending =
            std::any_of(m_unpaired.begin(), m_unpaired.end(), [&](const Unpaired &move) { return move.settled != id; });
        if (!pending)
            return true;
        if (wait == MostWaits)
            return false;
        for (Unpaired &move : m_unpaired)
            move.settled = id;
        const int fd = asked.open(O_RDONLY, /*confirmed=*/true);
        if (fd < 0)
            return false;
        char entries[1024];
        const bool read = ::getdents64(fd, entries, sizeof entries) >= 0;
        ::close(fd);
        if (!read)
            return false;
        drainNotices();
        // What left this folder and has not arrived by now went where no watch sees it.
        std::erase_if(m_unpaired, [&](const Unpaired &move) { return move.watch == watch && move.settled == id; });
    }
}

void FolderIndex::letGoOfRemovedHolders()
{
    for (const int holder : {m_log->folderHeld(), m_slots.folderHeld()}) {
        struct stat st;
        if (holder < 0 || ::fstat(holder, &st) != 0 || st.st_nlink > 0)
            continue;
        const auto it = m_watchOfFolder.find(idOf(st));
        if (it == m_watchOfFolder.end())
            continue;
        drop(it->second, /*unwatch=*/true);
        if (m_folders.empty())
            return; // the files went with the last index
    }
}

Folder *FolderIndex::known(Asked &asked)
{
    m_asking = asked.path();
    const bool byPath = !asked.held() && m_watchOf.count(asked.pathHash()) > 0;
    if (!byPath && m_watchOfFolder.count(idOf(asked.st)) == 0)
        return nullptr;
    drainNotices();
    compactLog();
    if (Folder *folder = asked.held() ? nullptr : indexed(asked.pathHash(), asked.st))
        return folder;
    // Indexed under another path, or held: what the folder is finds it.
    const auto it = m_watchOfFolder.find(idOf(asked.st));
    if (it == m_watchOfFolder.end())
        return nullptr;
    Folder &folder = *m_folders.at(it->second);
    if (!asked.held())
        leadsTo(folder, asked.pathHash());
    touch(folder);
    return &folder;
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
        std::erase(folder.paths, path);
        if (folder.paths.empty())
            drop(watch, /*unwatch=*/true);
        return nullptr;
    }
    touch(folder);
    return &folder;
}

void FolderIndex::leadsTo(Folder &folder, quint64 path)
{
    const auto [it, added] = m_watchOf.try_emplace(path, folder.watch);
    if (!added) {
        if (it->second == folder.watch)
            return;
        std::erase(m_folders.at(it->second)->paths, path);
        it->second = folder.watch;
    }
    folder.paths.push_back(path);
    account(folder);
}

Folder *FolderIndex::readFolder(Asked &asked)
{
    // Opened first, then watched and read through that descriptor: the watch, the listing and the index are of the
    // folder asked about, wherever its path leads meanwhile.
    const int fd = asked.open(O_RDONLY, /*confirmed=*/true);
    if (fd < 0)
        return nullptr;
    const int watch = watchFolder(fd);
    if (watch < 0) {
        ::close(fd);
        return nullptr;
    }
    if (const auto it = m_folders.find(watch); it != m_folders.end()) {
        // The same folder, indexed already (asked by another path, or held open): its index is current.
        ::close(fd);
        Folder &folder = *it->second;
        if (!asked.held())
            leadsTo(folder, asked.pathHash());
        touch(folder);
        return &folder;
    }
    Folder &folder = *(m_folders[watch] = std::make_unique<Folder>(m_slots));
    folder.watch = watch;
    folder.device = asked.st.st_dev;
    folder.inode = asked.st.st_ino;
    m_watchOfFolder[idOf(asked.st)] = watch;
    if (!asked.held())
        leadsTo(folder, asked.pathHash());
    m_held.touch(folder); // its table begins in memory
    touch(folder);
    account(folder);
    // The listing waits for the renames reported by half by now (see settle()).
    for (Unpaired &move : m_unpaired)
        move.settled = idOf(asked.st);
    bool kept = true;
    const bool read = readEntries(fd, [&](const char *real) {
        kept = takeIn(folder, QByteArrayView(real));
        // Where the log may take no more memory, room is made (names gone leave it, folders used longest ago are
        // let go), and the name is taken in once more.
        if (!kept && m_memoryRefused > 0)
            kept = fitBudget(watch, m_memoryRefused) && takeIn(folder, QByteArrayView(real));
        if (!kept)
            return false;
        account(folder);
        if (memory() > m_limits.budget)
            kept = fitBudget(watch);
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

int FolderIndex::watchFolder(int fd)
{
    if (changesUnseen(fd))
        return -1;
    if (m_notices < 0) {
        m_notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_notices < 0)
            return -1;
    }
    const QByteArray folder = descriptorPath(fd);
    // The kernel hands back the watch of a folder watched already, which the notices taken in now may let go with
    // its index (its names could not be kept, say) or with the folder: then it is watched anew.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int watch = ::inotify_add_watch(m_notices, folder.constData(), WatchMask);
        if (watch < 0 && errno == ENOSPC && m_used.first()) {
            drop(m_used.first()->watch, /*unwatch=*/true); // the watches of this user are used up: give one back
            watch = ::inotify_add_watch(m_notices, folder.constData(), WatchMask);
        }
        if (watch < 0)
            return -1;
        const bool indexed = m_folders.count(watch) > 0;
        m_adding = {watch, false};
        drainNotices(); // what is known of other folders is brought up to date, this one among them
        const bool gone = m_adding.gone;
        m_adding = {};
        if (m_notices < 0)
            return -1; // notices were lost: every index went, the watch with them
        if (m_folders.count(watch) > 0 || (!indexed && !gone))
            return watch;
    }
    return -1;
}

void FolderIndex::drop(int watch, bool unwatch)
{
    const auto it = m_folders.find(watch);
    if (it == m_folders.end())
        return;
    Folder &folder = *it->second;
    if (unwatch)
        ::inotify_rm_watch(m_notices, watch);
    for (const quint64 path : folder.paths)
        m_watchOf.erase(path);
    m_watchOfFolder.erase(FolderId{folder.device, folder.inode});
    m_used.remove(folder);
    m_held.remove(folder);
    m_folderMemory -= folder.accounted;
    m_liveBytes -= folder.liveBytes; // what the log holds of its names is left behind
    m_folders.erase(it);
    if (m_folders.empty()) {
        restartFiles();     // all that the log holds is gone
        m_unpaired.clear(); // a folder indexed from now on is read after the renames under way
    }
}

void FolderIndex::dropAll()
{
    if (m_notices >= 0)
        ::close(m_notices); // ends every watch of this queue
    m_notices = -1;
    m_folders.clear();
    m_watchOf.clear();
    m_watchOfFolder.clear();
    m_used.clear();
    m_held.clear();
    m_folderMemory = 0;
    m_unpaired.clear();
    restartFiles();
}

void FolderIndex::restartFiles()
{
    m_liveBytes = 0;
    m_log = std::make_unique<NameLog>(m_limits.gathered, NameTable::Places);
    m_slots.clear();
}

} // namespace

std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name)
{
    Asked asked(dir, dirStat);
    return FolderIndex::instance().find(asked, name, FolderIndex::Question::Spelling);
}

std::optional<QString> entryNameAt(int dirFd, const struct stat &dirStat, const QString &name)
{
    Asked asked(dirFd, dirStat);
    return FolderIndex::instance().find(asked, name, FolderIndex::Question::Spelling);
}

std::optional<QString> otherEntryNameAt(int dirFd, const struct stat &dirStat, const QString &spelt)
{
    Asked asked(dirFd, dirStat);
    return FolderIndex::instance().find(asked, spelt, FolderIndex::Question::OtherSpelling);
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
