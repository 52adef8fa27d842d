// Finding a name in a folder without regard to case, at a cost that does not grow with the folder.
// Internal to the path mapping (winpath.cpp).
//
// Each folder asked about gets an index, read once and then kept current by the kernel's change notices for that
// folder, so that what this process and every other process creates, renames or deletes there is seen before the
// next answer. The index holds each real name of the folder as the disk spells it, in a log of its own (namelog.h:
// a folder's names beyond a few kilobytes go to an unnamed file, so that a folder of a million names costs the
// process's memory no more than eight bytes a name), and its place in the log by a hash of the name's key
// (winname.h). A question costs a look at the hash and a read of the names that have its hash, whatever the size
// of the folder and however the name is spelt: a name whose hash the index does not hold is missing without a
// look at the disk. A name that a notice reports moved away may still be there (two names exchanged are each
// reported moved away): it is looked for on the disk at the next question about the folder. Where several real
// names equal the name asked and none is spelt as asked, and where no notices can be had (a network or user-space
// file system, whose changes on other machines the kernel never sees, or no watch left), the folder is read for
// the question; so it is where its names fit neither a file (no temporary folder, and the folder itself not
// writable) nor the few megabytes of memory that all folders' names may take then.
//
// Invariants:
//  1. An answer is what a fresh listing of the folder would give at the moment of the question: the first
//     real name, in listing order, that equals `name` without regard to case.
//  2. An index belongs to the folder it was read from (device and inode); a path that now leads elsewhere
//     gets a new index.
//  3. When notices are lost (their queue overflowed), every index is dropped; a process made by fork()
//     starts without any. An index whose log does not give a name back is dropped, and the folder read for
//     the question.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>

#include <sys/stat.h>

namespace win {

// What `name` is called in the folder `dir` (a Linux path, whose stat() the caller holds as `dirStat`): the
// name itself when it exists, else the first real name that equals it without regard to case; nothing when
// neither exists (also when `dir` is no folder or cannot be read). A folder is indexed when a name is first
// missing in it; an indexed folder tells a missing name from its index alone.
std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name);

// What the indexes' names may take of memory: a folder's names gathered before they go to a file together (more
// than NAME_MAX + 1 bytes), and all folders' names where no file takes them.
struct FolderIndexMemory
{
    std::size_t gathered = 16 * 1024;
    std::size_t withoutFile = 8 * 1024 * 1024;
};
// For tests: folders indexed from now on follow `limits`.
void limitFolderIndexMemory(const FolderIndexMemory &limits = {});

} // namespace win
