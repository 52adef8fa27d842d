// Finding a name in a folder without regard to case, at a cost that does not grow with the folder.
// Internal to the path mapping (winpath.cpp).
//
// Each folder asked about gets an index (a hash of each name's key (winname.h), with how many real names have it and
// how they are spelt), read once and then kept current by the kernel's change notices for that folder, so that what
// this process and every other process creates, renames or deletes there is seen before the next answer. A name whose
// hash the index does not hold is missing without a look at the disk; one whose hash it holds is looked for on the
// disk: as asked, as spelt by the index (all upper or all lower case), else in a listing. What that listing found is
// kept beside the index, kept current by the same notices, and answers every later question about the folder without
// the disk (while all folders' kept names fit a few megabytes): a run of names asked in other spellings than the disk's
// costs one listing, not one each. A name that a notice reports moved away may still be there (two names exchanged are
// each reported moved away): it is looked for on the disk before it is answered as missing. Where no notices can be had
// (a network or user-space file system, whose changes on other machines the kernel never sees, or no watch left), the
// folder is read on every question.
//
// Invariants:
//  1. An answer is what a fresh listing of the folder would give at the moment of the question: the first
//     real name, in listing order, that equals `name` without regard to case.
//  2. An index belongs to the folder it was read from (device and inode); a path that now leads elsewhere
//     gets a new index.
//  3. When notices are lost (their queue overflowed), every index is dropped; a process made by fork()
//     starts without any.
#pragma once

#include <QString>

#include <optional>

#include <sys/stat.h>

namespace win {

// What `name` is called in the folder `dir` (a Linux path, whose stat() the caller holds as `dirStat`): the
// name itself when it exists, else the first real name that equals it without regard to case; nothing when
// neither exists (also when `dir` is no folder or cannot be read). A folder is indexed when a name is first
// missing in it; an indexed folder tells a missing name from its index alone.
std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name);

} // namespace win
