// What a process writes in a folder after a program has started, as the kernel sees it (fanotify), whichever
// process is faster. The start of a program from the watched program folder waits until every event before it
// has been taken from the kernel's queue: the kernel merges a write into an earlier one of the same process to
// the same file while that is still queued, so that a write after the start could otherwise hide in one before
// it. Watching so needs the right to administer the system (CAP_SYS_ADMIN).
#pragma once

#include <QString>
#include <QStringList>

#include <thread>
#include <vector>

#include <sys/types.h>

namespace tarvos::test {

class StartWatch
{
public:
    // Watches from now on: the start of a program that lies in `programFolder`, and the writes to the files in
    // `folder` (unnamed files made there included); in both, only what lies directly in the folder.
    StartWatch(const QString &programFolder, const QString &folder);
    ~StartWatch();
    StartWatch(const StartWatch &) = delete;
    StartWatch &operator=(const StartWatch &) = delete;

    // Why the kernel watches nothing for this process (it lacks the right), or empty.
    QString refused() const { return m_refused; }

    struct Writes
    {
        bool started = false; // a program from the program folder was started
        QStringList files;    // what the writer wrote after the first start, in the order of its first writes
        QString failure;      // why the watch cannot tell (a folder it could not watch, events lost), or empty
    };
    // Ends the watch, once `writer` has ended: what it wrote after the first start.
    Writes writesAfterStart(pid_t writer);

private:
    struct Write
    {
        pid_t pid;
        QString file; // the Linux path, as the kernel names it when it is read
        dev_t device;
        ino_t inode;
    };
    void watch();
    void readQueue();
    void stop();

    int m_fanotify = -1;
    int m_stop = -1; // an eventfd that ends the watch
    std::thread m_thread;
    QString m_folder;
    QString m_refused;
    // Kept by the watching thread until it has ended.
    bool m_started = false;
    std::vector<Write> m_written; // after the start
    QString m_failure;
};

} // namespace tarvos::test
