// Case-insensitive lookup in folders through indexes kept current by inotify.
#include "platform/win/folderindex.h"

#include "platform/win/drivedeclaration.h"
#include "platform/win/namelog.h"
#include "platform/win/winname.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <atomic>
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

// Folders indexed at a time; the one used longest ago makes room. Each holds one inotify watch.
constexpr std::size_t MaxFolders = 128;
// Folders whose names are kept in a file at a time, each holding it open; the one used longest ago makes room.
constexpr std::size_t MaxFolderFiles = 16;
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

// One listing of the folder open at `fd` (which it closes), in listing order, each name as the disk spells it;
// false when it cannot be read to its end. readdir() ends a listing the same way at its end and at a read error:
// only errno tells them apart.
bool readEntries(int fd, const std::function<void(const char *)> &take)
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
        take(n);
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
            if (found)
                return;
            const QString real = QFile::decodeName(spelt);
            if (sameName(real, name))
                found = real;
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

// The places of a folder's names in its log (NameLog) by the hashes of their keys (nameKey): open addressing with
// linear probing, in 64 parts chosen by the hash, each of which grows on its own, so that the table never takes
// twice its size while it grows. A slot of eight bytes holds the top 26 bits of the hash (its tag) and the
// place + 1 (0 marks an empty slot); a tag shared by chance costs a look at the log, never a wrong answer.
class NameTable
{
public:
    static constexpr int TagBits = 26;
    static constexpr int PlaceBits = 64 - TagBits;
    // Where the places of a folder's log end.
    static constexpr quint64 Places = (quint64(1) << PlaceBits) - 1;

    static quint32 tagOf(quint64 hash) { return quint32(hash >> PlaceBits); }

    // Calls `take(place)` for each place of a name whose hash has `tag`, until it returns true.
    template <typename Take> void forEach(quint32 tag, Take &&take) const
    {
        const Part &part = partOf(tag);
        if (part.slots.empty())
            return;
        const std::size_t mask = part.slots.size() - 1;
        for (std::size_t at = tag & mask; part.slots[at] != 0; at = (at + 1) & mask) {
            if (quint32(part.slots[at] >> PlaceBits) == tag && take((part.slots[at] & Places) - 1))
                return;
        }
    }
    // False where the part of `tag` is full: a folder of tens of millions of names.
    bool insert(quint32 tag, quint64 place);
    void erase(quint32 tag, quint64 place);

private:
    static constexpr int PartBits = 6;
    // A slot's home in its part is the tag's low bits: a part has at most as many slots as they tell apart.
    static constexpr std::size_t MostSlots = std::size_t(1) << (TagBits - PartBits);

    struct Part
    {
        std::vector<quint64> slots; // a power of two, at most three quarters used
        std::size_t used = 0;
    };
    const Part &partOf(quint32 tag) const { return m_parts[tag >> (TagBits - PartBits)]; }
    Part &partOf(quint32 tag) { return m_parts[tag >> (TagBits - PartBits)]; }
    static void put(Part &part, quint64 slot);

    std::array<Part, std::size_t(1) << PartBits> m_parts;
};

void NameTable::put(Part &part, quint64 slot)
{
    const std::size_t mask = part.slots.size() - 1;
    std::size_t at = (slot >> PlaceBits) & mask;
    while (part.slots[at] != 0)
        at = (at + 1) & mask;
    part.slots[at] = slot;
}

bool NameTable::insert(quint32 tag, quint64 place)
{
    Part &part = partOf(tag);
    if ((part.used + 1) * 4 > part.slots.size() * 3) {
        if (part.slots.size() == MostSlots)
            return false;
        std::vector<quint64> old(std::max<std::size_t>(8, part.slots.size() * 2));
        old.swap(part.slots);
        for (const quint64 slot : old) {
            if (slot != 0)
                put(part, slot);
        }
    }
    put(part, quint64(tag) << PlaceBits | (place + 1));
    ++part.used;
    return true;
}

void NameTable::erase(quint32 tag, quint64 place)
{
    Part &part = partOf(tag);
    if (part.slots.empty())
        return;
    const quint64 slot = quint64(tag) << PlaceBits | (place + 1);
    const std::size_t mask = part.slots.size() - 1;
    std::size_t at = tag & mask;
    while (part.slots[at] != slot) {
        if (part.slots[at] == 0)
            return;
        at = (at + 1) & mask;
    }
    // The slot empties: the slots after it that could not have their home slot move back, so that no search
    // stops short at the gap.
    for (std::size_t next = (at + 1) & mask;; next = (next + 1) & mask) {
        part.slots[at] = 0;
        for (;; next = (next + 1) & mask) {
            if (part.slots[next] == 0) {
                --part.used;
                return;
            }
            const std::size_t wanted = (part.slots[next] >> PlaceBits) & mask;
            const bool staysAfterGap = at <= next ? at < wanted && wanted <= next : at < wanted || wanted <= next;
            if (!staysAfterGap)
                break;
        }
        part.slots[at] = part.slots[next];
        at = next;
    }
}

// The bytes of a folder's names gathered in memory before they go to a file, and the memory that all folders'
// names may take where no file takes them (limitFolderIndexMemory).
std::atomic<std::size_t> gatheredNames = FolderIndexMemory().gathered;
std::atomic<std::size_t> namesWithoutFile = FolderIndexMemory().withoutFile;

// The names of a folder that were reported moved away and have not been looked for since (nobody asked about the
// folder), beyond which its index goes.
constexpr std::size_t MostMovedAway = 4096;

// What is known of the names of one folder: each real name, as the disk spells it, in the folder's log, and its
// place there by the hash of its key. A set: a name listed and also announced by a notice is held once, and a
// name announced gone is gone, whatever the order in which the listing and the notices saw them.
//
// A name reported moved away is taken out, and looked for on the disk at the next question about the folder:
// two names exchanged (renameat2 with RENAME_EXCHANGE) are each reported moved away and then moved in, the second
// report of one coming after the other's, so that one of them is reported away while it is there.
struct Folder
{
    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray path; // the folder it was read from, where the log's file lies when none can among the temporary files
    NameTable names;
    NameLog log{gatheredNames, NameTable::Places};
    std::vector<quint64> movedAway; // the places of names reported moved away
    std::uint64_t liveBytes = 0;    // of the log: the names held, and those moved away
    std::uint64_t lastUse = 0;
    bool holdsFile = false; // its log has a file of its own

    static quint32 tagOf(const QByteArray &spelt)
    {
        return NameTable::tagOf(keyHash(nameKey(QFile::decodeName(spelt))));
    }
    static std::uint64_t costOf(const QByteArray &spelt) { return 1 + std::uint64_t(spelt.size()); }
};

class FolderIndex
{
public:
    static FolderIndex &instance();
    std::optional<QString> find(const QString &dir, const struct stat &st, const QString &name);

private:
    FolderIndex();

    enum class Answer {
        Found,     // the name itself, the one real name equal to it, or none
        Ambiguous, // several real names equal it and none is spelt as asked: only a listing tells which comes first
        Lost       // the log does not give a name back: the index cannot answer
    };
    // What the index of `folder` (at `encodedDir`, which leads to it) answers for `name`, in `found`.
    Answer answer(Folder &folder, const QByteArray &encodedDir, const QString &name, std::optional<QString> &found);
    // The place of the name spelt `spelt` (of tag `tag`) in the log of `folder`, when the folder holds it; `lost`
    // is set where the log does not give a name back.
    std::optional<quint64> placeOf(const Folder &folder, quint32 tag, const QByteArray &spelt, bool &lost) const;
    // `spelt` was made or moved in (kept at `place` in the log already, when given); false where it cannot be kept
    // or the log does not give a name back: the folder's index must go.
    bool takeIn(Folder &folder, const QByteArray &spelt, std::optional<quint64> place = std::nullopt);
    // `spelt` was deleted, or moved away (`movedAway`); false where the log does not give a name back.
    bool takeOut(Folder &folder, const QByteArray &spelt, bool movedAway);
    // Looks for the names moved away from `folder` in `encodedDir` (which leads to it): those there are taken in
    // again. False where the log does not give one back, or the disk does not tell.
    bool lookForMovedAway(Folder &folder, const QByteArray &encodedDir);
    // Whether the names of all folders may take `more` bytes of memory.
    bool memoryFits(std::size_t more) const;
    // `folder`'s log has made a file: the folders used longest ago let go of theirs, so that few are held open.
    void keepFilesFew(Folder &folder);
    void drainNotices();
    void apply(const inotify_event &notice);
    // The index of `dir`, whose folder is `st`, when it has one.
    Folder *indexed(const QString &dir, const struct stat &st);
    // Reads `dir` into a new index; nullptr when it cannot be indexed.
    Folder *readFolder(const QString &dir, const QByteArray &encoded, const struct stat &st);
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
    std::unordered_map<int, std::unique_ptr<Folder>> m_folders; // by watch
    QHash<QString, int> m_watchOf;                              // folder path -> watch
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
    const std::lock_guard lock(m_mutex);
    Folder *folder = nullptr;
    if (m_watchOf.contains(dir)) {
        drainNotices();
        folder = indexed(dir, st);
    }
    if (!folder) {
        struct stat entry;
        if (::lstat((encoded + '/' + QFile::encodeName(name)).constData(), &entry) == 0)
            return name;
        if (std::find(m_refused.begin(), m_refused.end(), refusedAs(st)) != m_refused.end())
            return std::nullopt;
        folder = readFolder(dir, encoded, st);
        if (!folder) // not to be indexed: one listing answers this question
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
    folder.names.forEach(NameTable::tagOf(keyHash(wanted)), [&](quint64 place) {
        int error = 0;
        const std::optional<QByteArray> spelt = folder.log.at(place, error);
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
    if (lost)
        return Answer::Lost;
    if (asAsked)
        found = name;
    else if (equal > 1)
        return Answer::Ambiguous;
    return Answer::Found;
}

std::optional<quint64> FolderIndex::placeOf(const Folder &folder, quint32 tag, const QByteArray &spelt,
                                            bool &lost) const
{
    std::optional<quint64> found;
    folder.names.forEach(tag, [&](quint64 place) {
        int error = 0;
        const std::optional<QByteArray> held = folder.log.at(place, error);
        lost = !held;
        if (held && *held == spelt)
            found = place;
        return lost || found;
    });
    return found;
}

bool FolderIndex::takeIn(Folder &folder, const QByteArray &spelt, std::optional<quint64> place)
{
    const quint32 tag = Folder::tagOf(spelt);
    bool lost = false;
    if (placeOf(folder, tag, spelt, lost)) {
        if (place) // moved away and made again meanwhile: the place moved away is spent
            folder.liveBytes -= Folder::costOf(spelt);
        return true;
    }
    if (lost)
        return false;
    if (!place) {
        int error = 0;
        place = folder.log.add(
            spelt, AT_FDCWD, folder.path.constData(), [this](std::size_t more) { return memoryFits(more); }, error);
        if (!place)
            return false;
        folder.liveBytes += Folder::costOf(spelt);
        if (!folder.holdsFile && folder.log.holdsFile())
            keepFilesFew(folder);
    }
    return folder.names.insert(tag, *place);
}

bool FolderIndex::takeOut(Folder &folder, const QByteArray &spelt, bool movedAway)
{
    const quint32 tag = Folder::tagOf(spelt);
    bool lost = false;
    const std::optional<quint64> place = placeOf(folder, tag, spelt, lost);
    if (!place) // never held (it went while the folder was read), or lost
        return !lost;
    folder.names.erase(tag, *place);
    if (movedAway)
        folder.movedAway.push_back(*place);
    else
        folder.liveBytes -= Folder::costOf(spelt);
    return true;
}

bool FolderIndex::lookForMovedAway(Folder &folder, const QByteArray &encodedDir)
{
    std::vector<quint64> places;
    places.swap(folder.movedAway);
    for (const quint64 place : places) {
        int error = 0;
        const std::optional<QByteArray> spelt = folder.log.at(place, error);
        if (!spelt)
            return false;
        struct stat st;
        if (::lstat((encodedDir + '/' + *spelt).constData(), &st) == 0) {
            if (!takeIn(folder, *spelt, place))
                return false;
        } else if (errno == ENOENT) {
            folder.liveBytes -= Folder::costOf(*spelt);
        } else {
            return false;
        }
    }
    return true;
}

bool FolderIndex::memoryFits(std::size_t more) const
{
    std::size_t bytes = more;
    for (const auto &[watch, folder] : m_folders)
        bytes += folder->log.memoryBytes();
    return bytes <= namesWithoutFile;
}

void FolderIndex::keepFilesFew(Folder &folder)
{
    folder.holdsFile = true;
    for (;;) {
        std::size_t files = 0;
        const Folder *oldest = nullptr;
        for (const auto &[watch, other] : m_folders) {
            if (other.get() == &folder || !other->holdsFile)
                continue;
            ++files;
            if (!oldest || other->lastUse < oldest->lastUse)
                oldest = other.get();
        }
        if (files < MaxFolderFiles)
            return;
        drop(oldest->watch, /*unwatch=*/true);
    }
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
    const QByteArray spelt(notice.name);
    bool kept = true;
    if (notice.mask & (IN_CREATE | IN_MOVED_TO))
        kept = takeIn(folder, spelt);
    else if (notice.mask & (IN_DELETE | IN_MOVED_FROM))
        kept = takeOut(folder, spelt, notice.mask & IN_MOVED_FROM);
    // A folder whose names cannot be kept or read back, from which many names moved away that nobody has looked
    // for, or whose log holds more of names gone than of names held, is read afresh at the next question.
    if (!kept || folder.movedAway.size() > MostMovedAway ||
        folder.log.end() - folder.liveBytes > folder.liveBytes + gatheredNames)
        drop(notice.wd, /*unwatch=*/true);
}

Folder *FolderIndex::indexed(const QString &dir, const struct stat &st)
{
    const auto known = m_watchOf.constFind(dir);
    if (known == m_watchOf.cend())
        return nullptr;
    const int watch = *known;
    Folder &folder = *m_folders.at(watch);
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
        it->second->lastUse = ++m_clock;
        return it->second.get();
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
    Folder &folder = *(m_folders[watch] = std::make_unique<Folder>());
    folder.watch = watch;
    folder.device = st.st_dev;
    folder.inode = st.st_ino;
    folder.path = encoded;
    folder.lastUse = ++m_clock;
    bool kept = true;
    const bool read = readEntries(fd, [&](const char *real) { kept = kept && takeIn(folder, QByteArray(real)); });
    if (!read || !kept) {
        drop(watch, /*unwatch=*/true);
        return nullptr;
    }
    m_watchOf.insert(dir, watch);
    // What changed while the folder was read may or may not be in the listing; its notices come now, and a name
    // is held or not as the last of them says.
    drainNotices();
    const auto added = m_folders.find(watch);
    if (added == m_folders.end())
        return nullptr; // notices were lost, or the folder went
    return added->second.get();
}

void FolderIndex::makeRoom()
{
    const auto oldest = std::min_element(m_folders.begin(), m_folders.end(), [](const auto &a, const auto &b) {
        return a.second->lastUse < b.second->lastUse;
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

void limitFolderIndexMemory(const FolderIndexMemory &limits)
{
    gatheredNames = limits.gathered;
    namesWithoutFile = limits.withoutFile;
}

} // namespace win
