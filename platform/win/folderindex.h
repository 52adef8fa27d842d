// Finding a name in a folder without regard to case, at a cost that does not grow with the folder, nor with the
// number of folders. Internal to the path mapping (winpath.cpp).
//
// Each folder asked about gets an index, read once and then kept current by the kernel's change notices for that
// folder, so that what this process and every other process creates, renames or deletes there is seen before the next
// answer. The real names of all folders, as the disk spells them, go to one log (namelog.h: beyond a few kilobytes, an
// unnamed file among the temporary files, else in the folder asked about, which the kernel then never reports deleted:
// it is looked at before each question instead); each folder's table holds the place of each of its names there by a
// hash of the name's key (winname.h). A question costs a look at the table and a read of the names that have its hash,
// whatever the size of the folder, however many folders are indexed and in whatever order they are asked: a name whose
// hash the table does not hold is missing without a look at the disk. A name that a notice reports moved away may still
// be there (two names exchanged are each reported moved away): it is looked for on the disk at the next question about
// the folder. A rename is reported in two halves, the second queued just after the first: a question that has read a
// name moved away and not yet where it arrived waits for the renames under way in the folder asked (a listing waits for
// them) and reads the notices again, and where renames keep coming, a listing answers it. Where several real names
// equal the name asked and none is spelt as asked, and where no notices can be had (a network or user-space file
// system, whose changes on other machines the kernel never sees, or no watch left), the folder is read for the
// question. A folder is known by what it is (its device and inode), and asked either by its path or held open by the
// caller: a folder held open is asked about itself, however other processes rename it or its parents meanwhile, and a
// folder that moves keeps its index. (A folder is watched through the kernel's link to a descriptor of it, in /proc:
// where there is none, every question reads its folder.)
//
// Memory: the folders' records, their tables (11 to 22 bytes a name) and the names that no file takes count in
// one budget (8 MB). Beyond it, the tables of the folders used longest ago go to an unnamed file beside the
// log's, where a question reads the slots of its hash back (a read of a cached page), so that the index takes no
// more than its budget whatever the folders hold; where no file takes them, the folders used longest ago are let
// go, and read again when asked about. A folder whose names fit nowhere is read for every question. The log
// holds what a name took when it went; where it holds more of names gone than of names held, the names held move
// to a new one (where the log lies in memory, once there is room for both), and where no folder is indexed any
// more, the log starts afresh. What a question takes in (names moved away and there still) counts in the budget
// before it is answered.
//
// Invariants:
//  1. An answer is what a fresh listing of the folder would give at the moment of the question: `name` itself
//     where the folder holds it, else the first real name, in listing order, that equals it without regard to
//     case. Answers given without the index (a listing for the question) follow it as well.
//  2. An index belongs to the folder it was read from (device and inode), which is watched and read through one
//     descriptor of its own; a path that now leads elsewhere gets a new index. An index is kept only under a
//     watch that the kernel holds.
//  3. When notices are lost (their queue overflowed), every index is dropped; a process made by fork()
//     starts without any. An index whose log does not give a name back is dropped, and the folder read for
//     the question.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

#include <sys/stat.h>

namespace win {

// What `name` is called in the folder `dir` (a Linux path, whose stat() the caller holds as `dirStat`): the
// name itself when it exists, else the first real name that equals it without regard to case; nothing when
// neither exists (also when `dir` is no folder or cannot be read). A folder is indexed when a name is first
// missing in it; an indexed folder tells a missing name from its index alone.
std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name);
// The same in the folder held open at `dirFd` (opened for reading, or as a path only: O_PATH), whose fstat() the
// caller holds as `dirStat`: asked of the folder itself, whatever its path leads to by now.
std::optional<QString> entryNameAt(int dirFd, const struct stat &dirStat, const QString &name);
// A real name other than `spelt` (a name as the disk spells it) that equals it without regard to case, in the folder
// held open at `dirFd` (as entryNameAt() asks it); nothing when there is none, or the folder cannot be read.
std::optional<QString> otherEntryNameAt(int dirFd, const struct stat &dirStat, const QString &spelt);

// What the index may take of memory: the names gathered before they go to the log's file together (more than
// NAME_MAX + 1 bytes), and its budget, which they count in.
struct FolderIndexMemory
{
    std::size_t gathered = 16 * 1024;
    std::size_t budget = 8 * 1024 * 1024;
};
// For tests: every index is forgotten; the folders indexed from now on follow `limits`.
void limitFolderIndexMemory(const FolderIndexMemory &limits = {});
// For tests: what the index takes of memory now, as its budget counts it, and the bytes that its log holds.
struct FolderIndexUse
{
    std::size_t memory = 0;
    std::uint64_t logBytes = 0;
};
FolderIndexUse folderIndexUse();

} // namespace win
