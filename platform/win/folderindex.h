// Finding a name in a folder without regard to case, at a cost that does not grow with the folder. Internal to
// the path mapping (winpath.cpp).
//
// Each folder asked about gets an index (folded name -> the real names, in the order the folder listed them),
// read once and then kept current by the kernel's change notices for that folder, so that what this process
// and every other process creates, renames or deletes there is seen before the next answer. Where no notices
// can be had (a network or user-space file system, whose changes on other machines the kernel never sees, or
// no watch left), the folder is read on every question.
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
// missing in it; an indexed folder answers both questions from its index.
std::optional<QString> entryName(const QString &dir, const struct stat &dirStat, const QString &name);

} // namespace win
