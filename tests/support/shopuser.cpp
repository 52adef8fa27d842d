#include "tests/support/shopuser.h"

#include "tests/support/testenv.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace testenv {

QStringList asShopUser(const std::function<QStringList()> &work)
{
    int out[2];
    if (::pipe(out) != 0)
        return {QStringLiteral("no pipe")};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {QStringLiteral("no child")};
    if (pid == 0) {
        ::close(out[0]);
        const gid_t groups[] = {ShopGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(ShopGroup) != 0 || ::setuid(ShopUser) != 0)
            ::_exit(2);
        const QByteArray lines = work().join(u'\n').toUtf8();
        ::_exit(::write(out[1], lines.constData(), size_t(lines.size())) == lines.size() ? 0 : 3);
    }
    ::close(out[1]);
    QByteArray lines;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            lines.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return {QStringLiteral("killed by signal %1").arg(WTERMSIG(status))};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {QStringLiteral("the child ended with status %1").arg(status)};
    return QString::fromUtf8(lines).split(u'\n');
}

bool letTheShopThrough()
{
    for (const QString &dir : {root(), root() + QStringLiteral("/drives"), driveC()}) {
        if (::chmod(QFile::encodeName(dir).constData(), 0711) != 0)
            return false;
    }
    return true;
}

bool shareWith(const QByteArray &path, const char *attribute, uid_t user, quint16 permissions)
{
    constexpr quint32 NoId = 0xFFFFFFFF; // an entry that names no user or group
    const struct
    {
        quint16 kind, permissions;
        quint32 id;
    } entries[] = {
        {0x01, permissions, NoId},          // the owner
        {0x02, permissions, quint32(user)}, // a named user
        {0x04, permissions, NoId},          // the owning group
        {0x10, permissions, NoId},          // the mask
        {0x20, 00, NoId},                   // others
    };
    QByteArray list;
    const auto append = [&list](auto value) {
        value = qToLittleEndian(value);
        list.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    append(quint32(2)); // the format's version
    for (const auto &entry : entries) {
        append(entry.kind);
        append(entry.permissions);
        append(entry.id);
    }
    return ::setxattr(path.constData(), attribute, list.constData(), size_t(list.size()), 0) == 0;
}

} // namespace testenv
