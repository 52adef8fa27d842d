// The shop's user, who shares a station with others: a test run by root acts as him in a child process, lets
// him through the station's folders, and shares files with him by access lists.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace testenv {

// The user and group of the shop's staff, who share the station's folders and files.
constexpr uid_t ShopUser = 5555;
constexpr gid_t ShopGroup = 5555;

// Runs `work` in a child process that acts as ShopUser, a member of ShopGroup only; returns its lines, or one
// line that says why the child could not run it. Needs root.
QStringList asShopUser(const std::function<QStringList()> &work);

// Lets the shop's user through the station's folders to drive c: (to pass them, not to list them).
bool letTheShopThrough();

// Gives the file or folder `path` an access list in the attribute `attribute` ("system.posix_acl_access", or
// "system.posix_acl_default" that a folder gives its new files): `permissions` (06: read and write, 07: and run)
// for the owner, the user `user`, the owning group and the mask, nothing for others (mode 0660 or 0770).
// Returns whether it has it.
bool shareWith(const QByteArray &path, const char *attribute, uid_t user, quint16 permissions = 06);

} // namespace testenv
