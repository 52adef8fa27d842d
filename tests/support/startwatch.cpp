// The start and the writes after it, watched with fanotify.
#include "tests/support/startwatch.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvos::test {

static QString systemError(const char *call)
{
    return QString::fromLatin1(call) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

StartWatch::StartWatch(const QString &programFolder, const QString &folder) : m_folder(folder)
{
    // The class of permission events: the start waits for the watch's answer.
    m_fanotify = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_CLOEXEC);
    if (m_fanotify < 0) {
        const bool notPermitted = errno == EPERM;
        m_refused = systemError("fanotify_init");
        if (notPermitted)
            m_refused += QStringLiteral(" (watching needs CAP_SYS_ADMIN)");
        return;
    }
    if (::fanotify_mark(m_fanotify, FAN_MARK_ADD, FAN_MODIFY | FAN_CLOSE_WRITE | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        QFile::encodeName(folder).constData()) != 0 ||
        ::fanotify_mark(m_fanotify, FAN_MARK_ADD, FAN_OPEN_EXEC_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        QFile::encodeName(programFolder).constData()) != 0) {
        m_failure = systemError("fanotify_mark");
        return;
    }
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    if (m_stop < 0) {
        m_failure = systemError("eventfd");
        return;
    }
    m_thread = std::thread([this] { watch(); });
}

StartWatch::~StartWatch()
{
    stop();
}

void StartWatch::stop()
{
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        if (::write(m_stop, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
            std::abort(); // the thread would not end
        m_thread.join();
    }
    // Closing the group lets a start that still waits for an answer go on.
    for (int *fd : {&m_fanotify, &m_stop}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void StartWatch::watch()
{
    for (;;) {
        pollfd fds[2] = {{m_fanotify, POLLIN, 0}, {m_stop, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            m_failure = systemError("poll");
            return;
        }
        // What was queued before the stop is read before the watch ends.
        readQueue();
        if (fds[1].revents != 0)
            return;
    }
}

void StartWatch::readQueue()
{
    alignas(fanotify_event_metadata) char buffer[4096];
    for (;;) {
        ssize_t length = ::read(m_fanotify, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0) {
            if (errno != EAGAIN)
                m_failure = systemError("read of the fanotify queue");
            return;
        }
        for (auto *event = reinterpret_cast<const fanotify_event_metadata *>(buffer); FAN_EVENT_OK(event, length);
             event = FAN_EVENT_NEXT(event, length)) {
            if (event->mask & FAN_Q_OVERFLOW)
                m_failure = QStringLiteral("the kernel's queue overflowed: events were lost");
            if (event->fd < 0)
                continue;
            if (event->mask & FAN_OPEN_EXEC_PERM) {
                // Every event before the start has been read now: a write after it can merge into none of them.
                const fanotify_response answer{event->fd, FAN_ALLOW};
                if (::write(m_fanotify, &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer))
                    m_failure = systemError("answer to the start");
                m_started = true;
            } else if (m_started) {
                char path[PATH_MAX];
                const ssize_t size =
                    ::readlink(("/proc/self/fd/" + std::to_string(event->fd)).c_str(), path, sizeof path);
                struct stat st = {};
                (void)::fstat(event->fd, &st);
                m_written.push_back(
                    {event->pid, QFile::decodeName(QByteArray(path, size < 0 ? 0 : size)), st.st_dev, st.st_ino});
            }
            ::close(event->fd);
        }
    }
}

StartWatch::Writes StartWatch::writesAfterStart(pid_t writer)
{
    stop();
    Writes writes{m_started, {}, m_failure};
    for (const Write &write : m_written) {
        if (write.pid != writer)
            continue;
        QString file = write.file;
        // An unnamed file ("#<inode> (deleted)") is named by the name it took since, if it still has one.
        if (file.endsWith(QStringLiteral(" (deleted)"))) {
            const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo &entry : entries) {
                struct stat st;
                if (::lstat(QFile::encodeName(entry.filePath()).constData(), &st) == 0 && st.st_dev == write.device &&
                    st.st_ino == write.inode)
                    file += QStringLiteral(", now ") + entry.filePath();
            }
        }
        if (!writes.files.contains(file))
            writes.files.append(file);
    }
    return writes;
}

} // namespace tarvos::test
