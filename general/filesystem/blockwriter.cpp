// The restore engine's helper thread for output.
#include "general/filesystem/blockwriter.h"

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
        std::exception_ptr failure;
        bool block = false;
        {
            Work work = std::move(m_queue.front());
            m_queue.pop_front();
            m_backlog = m_queue.size();
            block = work.block;
            lock.unlock();
            try {
                work.job();
            } catch (...) {
                failure = std::current_exception();
            }
        } // what the work owned goes before the lock is taken again
        lock.lock();
        if (block)
            --m_blocksQueued;
        if (failure && !m_failure) {
            m_failure = failure;
            std::deque<Work> dropped;
            dropped.swap(m_queue);
            m_backlog = 0;
            m_blocksQueued = 0;
            lock.unlock();
            dropped.clear(); // files dropped unrun are discarded before anyone hears of the failure
            lock.lock();
        }
        m_running = false;
        if (block || m_failure || m_queue.size() + 1 == MaxQueued / 2)
            m_done.notify_all(); // room for the next block or files, or the failure to report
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

bool BlockWriter::queue(Job job, bool block)
{
    bool wake = false;
    {
        std::unique_lock lock(m_mutex);
        // A full queue is let run half empty before more is added: the caller then sleeps once for many.
        const std::size_t room = m_queue.size() < MaxQueued ? MaxQueued : MaxQueued / 2;
        await(lock, [&] { return m_failure || (block ? m_blocksQueued == 0 : m_queue.size() < room); });
        if (m_failure)
            return false;
        if (block)
            ++m_blocksQueued;
        m_queue.push_back({std::move(job), block});
        m_backlog = m_queue.size();
        wake = m_asleep && (block || m_queue.size() >= Batch);
    }
    if (wake)
        m_work.notify_one();
    return true;
}

std::exception_ptr BlockWriter::drain()
{
    std::unique_lock lock(m_mutex);
    await(lock, [this] { return m_queue.empty() && !m_running; });
    return m_failure;
}

void BlockWriter::reset()
{
    const std::lock_guard lock(m_mutex);
    m_failure = nullptr;
}
