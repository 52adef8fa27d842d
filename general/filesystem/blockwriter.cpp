// The restore engine's helper thread for writing output.
#include "general/filesystem/blockwriter.h"

#include <QIODevice>

BlockWriter::BlockWriter() : m_thread([this] { run(); }) {}

BlockWriter::~BlockWriter()
{
    {
        std::unique_lock lock(m_mutex);
        await(lock, [this] { return m_queue.empty() && !m_running; });
        m_stop = true;
    }
    m_work.notify_one();
    m_thread.join();
}

void BlockWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_queue.empty()) {
            m_done.notify_all(); // whoever waits for the writer to be idle
            m_asleep = true;
            m_work.wait(lock, [this] { return !m_queue.empty() || m_stop; });
            m_asleep = false;
        }
        if (m_queue.empty())
            return; // stopped
        m_running = true;
        bool done = false;
        QString name;
        bool block = false;
        {
            Work work = std::move(m_queue.front());
            m_queue.pop_front();
            name = work.name;
            block = work.block;
            lock.unlock();
            try {
                done = work.job();
            } catch (...) {
                done = false;
            }
        } // what the work owned goes before the lock is taken again
        lock.lock();
        if (block)
            --m_blocksQueued;
        if (!done && !m_failure) {
            m_failure = name;
            std::deque<Work> dropped;
            dropped.swap(m_queue);
            m_blocksQueued = 0;
            lock.unlock();
            dropped.clear(); // files dropped unrun are discarded before anyone hears of the failure
            lock.lock();
        }
        m_running = false;
        if (block || m_failure || m_queue.size() + 1 == MaxQueued)
            m_done.notify_all(); // room for the next block or file, or the failure to report
    }
}

void BlockWriter::await(std::unique_lock<std::mutex> &lock, const std::function<bool()> &ready)
{
    if (ready())
        return;
    if (m_asleep)
        m_work.notify_one(); // what is queued must run before the caller can go on
    m_done.wait(lock, ready);
}

bool BlockWriter::put(Work work, bool urgent, const std::function<bool()> &ready)
{
    bool wake = false;
    {
        std::unique_lock lock(m_mutex);
        await(lock, [&] { return m_failure || ready(); });
        if (m_failure)
            return false;
        if (work.block)
            ++m_blocksQueued;
        m_queue.push_back(std::move(work));
        wake = m_asleep && (urgent || m_queue.size() >= Batch);
    }
    if (wake)
        m_work.notify_one();
    return true;
}

bool BlockWriter::submit(QIODevice *device, const char *data, qint64 size, const QString &name)
{
    const Job write = [device, data, size] { return device->write(data, size) == size; };
    return put({write, name, /*block=*/true}, /*urgent=*/true, [this] { return m_blocksQueued == 0; });
}

bool BlockWriter::queue(Job job, const QString &name)
{
    return put({std::move(job), name, /*block=*/false}, /*urgent=*/false,
               [this] { return m_queue.size() < MaxQueued; });
}

std::optional<QString> BlockWriter::drain()
{
    std::unique_lock lock(m_mutex);
    await(lock, [this] { return m_queue.empty() && !m_running; });
    return m_failure;
}

void BlockWriter::reset()
{
    const std::lock_guard lock(m_mutex);
    m_failure.reset();
}
