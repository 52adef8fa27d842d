// The folders of a restore's run: those it makes, and those it makes files in.
//
// The rules, for every folder the run makes:
// 1. A folder is made inside its folder held open (mkdirat). A folder that was there before the run and that the
//    run may pass through and write into but not read (a drop folder) is held as a path only (holdFolder): that
//    serves for making, opening and confirming what is in it by name, not for listing it. What each folder of the
//    run's own is on the disk, its device and inode, is kept for the whole run, with the folder it was made in. A
//    folder the run made in a folder that was there before the run is kept with that folder (its anchor: its key,
//    its Windows-form path, its Linux path).
// 2. A folder the run made is reached again only as it was made: from its anchor, which is opened by its path (a
//    link on the way there was there before the run, the administrator's choice, and is followed; an anchor that
//    cannot be read is held as a path only), each folder the run made on the way opened by its spelling (the
//    name it got on the disk) without following a link and confirmed to be the one made (device and inode);
//    where its spelling is forgotten, by the name a listing of its folder finds. Below a folder the run made no
//    link is followed at all: nothing there was there before the run. Where a piece is a link, a file or another
//    folder, nothing is made there and the run fails, naming the folder replaced. A folder below one the run made
//    that the run did not make was put there by someone else: no folder is made in it.
// 3. Before the run reports success (when it makes the restore durable), every folder the run made and did not
//    take back is confirmed where it was made: its name in its folder is that folder, not a link, not another one
//    (asked by its spelling, or found in a listing of its folder). A folder taken back (an empty folder, after a
//    failed run) is removed from its folder reopened as made, after confirming it is the one made. So a folder
//    renamed away meanwhile, and something put in its place, fails the run, even where the run went on writing
//    into the folder it held open.
// 4. Names are kept only to save looks at the disk, within a budget (MaxNameBytes): the spelling each folder got
//    on the disk, and the names the run made in each folder of its own (the spellings give way first). A name the
//    run has not made in a folder of its own is not there: the folder was empty when the run made it, and while
//    the run lasts nobody but the run writes into the tree. So whether such a name is there is not asked of the
//    disk, and a file or folder of a new name is made at once, without a look for another spelling. Beyond the
//    budget the names are forgotten (and kept again from there on); a folder whose spelling is forgotten is found
//    on the disk in its folder, and confirmed by a listing of its folder, as everything else still is. Only the
//    spelling of a folder made in a folder that cannot be listed is never forgotten, as nothing else finds that
//    folder again; these spellings are kept out of memory, in an unnamed file of the process's own among the
//    temporary files, or where none can be written there, in the folder they were made in. Where neither can be
//    written, they are kept in memory within the budget, the other names giving way; beyond it the folder cannot
//    be made, and the run fails. One that cannot be read back fails the run as well: the folder is never taken
//    for one the run did not make, nor reached by its path. The names a folder holds are kept as hashes of the
//    folder and of the name's key (win::nameKey), with a seed drawn per process: a hash shared by chance costs a
//    look at the disk, never a wrong answer. Whatever is forgotten, rules 1 to 3 hold for the whole run.
//
// What else breaks when someone else writes into a folder of the run's own during the run: a name made there
// meanwhile is not seen, so that a file of the run of that name in another spelling appears beside it as a second
// spelling, and a folder of the run of that name fails with the disk's reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

// Whether a link in the last piece of a path is followed.
enum class LastLink { Followed, NotFollowed };

// A descriptor of the folder `path`, relative to the folder open at `at` (or to the current directory: AT_FDCWD),
// opened for reading; -1 with errno when it cannot be opened or is no folder (ENOTDIR, also for a link that is
// not followed).
int openFolder(int at, const QByteArray &path, LastLink last = LastLink::Followed);
// The same for a folder to make files and folders in, its links followed: where it may be passed through but not
// read, it is held as a path only (O_PATH), which serves as the folder of mkdirat, openat, fstatat and unlinkat
// but cannot be listed; `listable` says which.
int holdFolder(int at, const QByteArray &path, bool &listable);

// Why a file or folder cannot be made in `plainFolder` (a Windows-form path), which the run made or which lies below
// one it made, from the system's error number `error` on the way there: ENOTDIR or ELOOP (a piece that is no folder,
// such as a link or a file put in its place; or another folder than the run made) mean the folder was replaced.
QString madeFolderFailure(const QString &plainFolder, int error);

// A folder that files are created in: found on the disk once and held open while the restore writes there, so
// that each file costs only its own steps. What it holds does not change; the routines of FileCreator share it
// on the restore's workers.
struct CreationFolder
{
    QString key;   // of the full Windows-form path it was found for (win::nameKey of its plain path)
    QString plain; // that plain path
    QString linuxPath;
    int fd = -1;
    struct stat st = {};
    std::optional<mode_t> newFileMode; // of files made here, when known
    qint32 made = -1;                  // the run's own folder it is (RunFolders), -1: none
    bool belowMade = false;            // it lies below a folder the run made without being one
    bool listable = true;              // else it is held as a path only (holdFolder)

    CreationFolder() = default;
    CreationFolder(const CreationFolder &) = delete;
    CreationFolder &operator=(const CreationFolder &) = delete;
    ~CreationFolder();
};

class HashSet;
namespace win {
class NameLog;
}

// The folders a run made (see the rules above). Safe to use from any thread.
class RunFolders
{
public:
    // What the names of the run's folders may take: room for the names of an archive of as many files as the own
    // format holds (300,000: a table of 4 MB, and the table of 2 MB it grew from while it grows); the spellings
    // take what the names leave.
    static constexpr std::size_t MaxNameBytes = 6 * 1024 * 1024;

    explicit RunFolders(std::size_t maxNameBytes = MaxNameBytes);
    ~RunFolders();
    RunFolders(const RunFolders &) = delete;
    RunFolders &operator=(const RunFolders &) = delete;

    // What is known of a name in a folder.
    enum class Name {
        NotOwn,    // the folder is none of the run's own, or its names are forgotten: only the disk can tell
        New,       // the run has not made it there: it is not there
        MadeBefore // the run made a name of its hash there: the disk tells in which spelling
    };

    // The way to the folder of a key through the folders the run made: from the anchor, the longest folder on the
    // key's way that was there before the run and holds one the run made, down through those the run made.
    struct Route
    {
        struct Step
        {
            qint32 folder;       // the folder the run made
            ino_t inode;         // what it is on the disk (on the anchor's device)
            qsizetype keyEnd;    // where its piece ends in the key
            QByteArray spelling; // its name on the disk; empty when forgotten
            bool modeKnown;      // whether the mode of new files there is known
        };
        QString anchorLinuxPath;
        dev_t device = 0;        // the anchor's, and every folder's the run made below it
        qsizetype anchorEnd = 0; // where the anchor's key ends in the key
        std::vector<Step> steps; // outermost first; empty: the run made nothing on the key's way from there

        // Whether the folder of the key is one the run made.
        bool reachesKey(QStringView key) const { return !steps.empty() && steps.back().keyEnd == key.size(); }
        // Where the pieces that the run made end in the key: after the last step, or after the anchor.
        qsizetype madeEnd() const { return steps.empty() ? anchorEnd : steps.back().keyEnd; }
    };
    // The route to `key`; nothing when no folder on its way holds a folder the run made. Where the spelling of a
    // folder on the way is never forgotten and cannot be read back, EFileSysError with the system's reason.
    std::optional<Route> route(QStringView key) const;

    // What is known of `name` in the folder the run made numbered `folder` (-1: none), without taking it in.
    Name find(qint32 folder, const QString &name) const;
    // The same, and a name the run makes there now is one of the folder's own from now on.
    Name take(qint32 folder, const QString &name);

    // The run made `spelt` (its name on the disk) in `parent`, which is `st` on the disk; its number. `parent` is a
    // folder the run made, or one that was there before the run (not one below a folder the run made); where it
    // cannot be listed, the spelling is never forgotten, and where it cannot be kept, -1 with the reason: the
    // folder is none of the run's then.
    qint32 add(const CreationFolder &parent, const QByteArray &spelt, const struct stat &st, bool modeKnown,
               QString &reason);
    // The run took back the folder numbered `folder`: no longer one of its own.
    void remove(qint32 folder);

    // Confirms every folder the run made and did not take back where it was made (rule 3); the reason, naming the
    // first that is not, when one is not. The names made in the folders are forgotten (rule 4). Where a spelling
    // that is never forgotten cannot be read back, EFileSysError with the system's reason.
    std::optional<QString> confirm();

    // Forgets the folders and the names; the next run starts anew.
    void forgetAll();

private:
    struct Folder;
    struct Anchor;
    struct Listing;

    static quint64 pieceHash(QStringView keyPiece);
    static quint64 nameHash(const QString &name);
    // The folder the run made in `parent` (a number, or -(anchor + 1)) whose name hashes to `name` and that
    // `match` (number, folder) takes; -1 when none.
    template <typename Match> qint32 childLocked(qint32 parent, quint64 name, Match &&match) const;
    // The folder the run made in `parent` whose name's key is `keyPiece`; -1 when none.
    qint32 childLocked(qint32 parent, QStringView keyPiece) const;
    qint32 anchorLocked(QStringView key) const;
    qint32 anchorForLocked(const CreationFolder &parent);
    void indexLocked(qint32 folder);
    // The spelling of `folder`; empty when forgotten. One that is never forgotten and cannot be read back raises
    // EFileSysError with the system's reason.
    QByteArray spellingLocked(const Folder &folder) const;
    // Keeps the spelling of `folder` within the budget; false when there is no room.
    bool keepSpellingLocked(Folder &folder, const QByteArray &spelt);
    // Makes room for `more` bytes of spellings that are never forgotten and that no file takes; false when even
    // then they would go beyond the budget.
    bool memoryForKeptLocked(std::size_t more);
    void forgetSpellingsLocked();
    void forgetNamesLocked();
    bool nameFitsLocked(std::size_t more) const;
    // Confirms the folders made in the folder `code` open at `fd` (`plain` on `device`), and those below them;
    // `unlisted`: why that folder cannot be listed (an error number), 0 when it can.
    std::optional<QString> confirmIn(int fd, int unlisted, qint32 code, const QString &plain, dev_t device,
                                     const Listing &listing) const;

    const std::size_t m_maxNameBytes;
    mutable std::mutex m_mutex;
    std::deque<Folder> m_folders;
    std::vector<Anchor> m_anchors;
    std::unordered_multimap<quint64, qint32> m_anchorsByKey; // by the hash of their keys
    std::vector<quint32> m_slots;                            // folders by their folder and name: number + 1, 0 free
    std::size_t m_indexed = 0;
    std::vector<std::unique_ptr<char[]>> m_spellings; // blocks of spellings, each a 16-bit size and the bytes
    std::size_t m_spellingBytes = 0;                  // used in the last block
    std::size_t m_spellingsFrom = 0; // the folders before this number keep no spelling in memory (the kept ones aside)
    std::size_t m_namesFrom = 0;     // the names made in the folders before this number are forgotten
    std::unique_ptr<win::NameLog> m_kept; // the spellings that are never forgotten
    std::unique_ptr<HashSet> m_names;
};
