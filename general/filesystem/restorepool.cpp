// The restore engine's worker threads.
#include "general/filesystem/restorepool.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>

RestorePool::RestorePool(int workers) : m_workerCount(std::max(1, workers)) {}

RestorePool::~RestorePool()
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_jobs.empty())
            stopAt(m_front, nullptr); // nothing more is finished
        m_shutdown = true;
    }
    m_jobWaiting.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

int RestorePool::defaultWorkers()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::clamp(CPU_COUNT(&set), 1, MaxWorkers);
}

bool RestorePool::Input::take(QByteArray &chunk)
{
    if (m_taken.empty() && !m_ended) {
        RestorePool &pool = m_pool;
        std::unique_lock lock(pool.m_mutex);
        pool.m_inputWaiting.wait(lock,
                                 [&] { return !m_chunks.empty() || m_closed || m_abandoned || pool.dropped(m_index); });
        if (m_abandoned || pool.dropped(m_index))
            throw Abandoned();
        // Taken in one go up to TakeBytes: what a worker holds outside the pool's count stays small.
        const bool wasFull = pool.m_bytes >= MaxBytes;
        std::size_t taken = 0;
        while (!m_chunks.empty() && taken < TakeBytes) {
            taken += std::size_t(m_chunks.front().size());
            m_taken.push_back(m_chunks.takeFirst());
        }
        pool.m_bytes -= taken;
        m_ended = m_closed && m_chunks.empty();
        if (wasFull && pool.m_bytes < MaxBytes)
            pool.m_room.notify_all();
    }
    if (m_taken.empty())
        return false;
    chunk = m_taken.takeFirst();
    return true;
}

bool RestorePool::submit(Work work, Finish finish, QList<QByteArray> input, bool complete)
{
    std::unique_lock lock(m_mutex);
    if (m_threads.empty()) {
        for (int i = 0; i < m_workerCount; ++i)
            m_threads.emplace_back([this] { run(); });
    }
    awaitRoom(lock, [this] { return m_stopped || (m_jobs.size() < MaxJobs && m_bytes < MaxBytes); });
    if (m_stopped)
        return false;
    m_jobs.push_back(std::make_unique<Job>(*this, m_front + m_jobs.size(), std::move(work), std::move(finish)));
    for (const QByteArray &chunk : input)
        m_bytes += std::size_t(chunk.size());
    newest().input.m_chunks = std::move(input);
    newest().input.m_closed = complete;
    // A sleeping worker is woken for a job whose data still comes, else once a batch waits: waking one costs
    // more than a small file's work.
    const bool wake = m_idle > 0 && (!complete || m_front + m_jobs.size() - m_nextToRun >= Batch);
    lock.unlock();
    if (wake)
        m_jobWaiting.notify_one();
    return true;
}

void RestorePool::awaitRoom(std::unique_lock<std::mutex> &lock, const std::function<bool()> &ready)
{
    if (ready())
        return;
    // What is handed over must run before the engine can go on: as many sleeping workers are woken as there
    // are jobs waiting (waking all for one job costs more than a small file's work).
    const std::size_t waiting = m_front + m_jobs.size() - m_nextToRun;
    if (m_idle > 0 && waiting == 1)
        m_jobWaiting.notify_one();
    else if (m_idle > 0 && waiting > 1)
        m_jobWaiting.notify_all();
    m_room.wait(lock, ready);
}

bool RestorePool::feed(QByteArray chunk)
{
    std::unique_lock lock(m_mutex);
    awaitRoom(lock, [this] { return m_stopped || m_bytes < MaxBytes; });
    if (m_stopped || m_jobs.empty())
        return false;
    m_bytes += std::size_t(chunk.size());
    newest().input.m_chunks.push_back(std::move(chunk));
    lock.unlock();
    m_inputWaiting.notify_all();
    return true;
}

void RestorePool::close()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_jobs.empty())
            return;
        newest().input.m_closed = true;
    }
    m_inputWaiting.notify_all();
}

void RestorePool::abandon()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_jobs.empty())
            return;
        newest().input.m_abandoned = true;
    }
    m_inputWaiting.notify_all();
}

void RestorePool::wake()
{
    m_jobWaiting.notify_all();
}

std::exception_ptr RestorePool::drain()
{
    std::unique_lock lock(m_mutex);
    awaitRoom(lock, [this] { return m_jobs.empty(); });
    return m_failure;
}

std::size_t RestorePool::handedOver()
{
    const std::lock_guard lock(m_mutex);
    return m_front + m_jobs.size();
}

std::size_t RestorePool::finished()
{
    const std::lock_guard lock(m_mutex);
    return m_front;
}

void RestorePool::reset()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = false;
    m_failure = nullptr;
}

void RestorePool::stopAt(std::size_t index, std::exception_ptr failure)
{
    if (m_stopped && m_stoppedAt <= index)
        return; // an earlier job stopped the pool already
    m_stopped = true;
    m_stoppedAt = index;
    m_failure = failure;
    // Input that the dropped jobs will never take is room again.
    for (std::size_t i = std::max(index, m_front) - m_front; i < m_jobs.size(); ++i) {
        QList<QByteArray> &chunks = m_jobs[i]->input.m_chunks;
        for (const QByteArray &chunk : chunks)
            m_bytes -= std::size_t(chunk.size());
        chunks.clear();
    }
    m_inputWaiting.notify_all();
    m_room.notify_all();
}

void RestorePool::run()
{
    ::pthread_setname_np(::pthread_self(), "restore worker");
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_jobWaiting.wait(lock, [this] { return m_shutdown || m_nextToRun < m_front + m_jobs.size(); });
        --m_idle;
        if (m_nextToRun >= m_front + m_jobs.size())
            return; // shut down
        const std::size_t index = m_nextToRun++;
        Job &job = *m_jobs[index - m_front];
        job.started = true;
        if (!dropped(index)) {
            lock.unlock();
            std::exception_ptr failure;
            bool abandoned = false;
            try {
                job.work(job.input);
            } catch (const Abandoned &) {
                abandoned = true;
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure || abandoned)
                stopAt(index, failure);
        }
        job.worked = true;
        finishDue(lock);
    }
}

void RestorePool::finishDue(std::unique_lock<std::mutex> &lock)
{
    if (m_finishing)
        return; // the worker that finishes takes this job's turn too
    m_finishing = true;
    while (!m_jobs.empty()) {
        Job &job = *m_jobs.front();
        const std::size_t index = m_front;
        // A dropped job that no worker has started is left out; any other waits for its work to end.
        if (!job.worked && !(dropped(index) && !job.started))
            break;
        if (!dropped(index)) {
            lock.unlock();
            std::exception_ptr failure;
            try {
                job.finish();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure)
                stopAt(index, failure);
        }
        retire(lock);
    }
    m_finishing = false;
}

void RestorePool::retire(std::unique_lock<std::mutex> &lock)
{
    std::unique_ptr<Job> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    ++m_front;
    m_nextToRun = std::max(m_nextToRun, m_front);
    for (const QByteArray &chunk : job->input.m_chunks)
        m_bytes -= std::size_t(chunk.size());
    m_room.notify_all();
    lock.unlock();
    job.reset(); // what the job owned goes without holding up the others
    lock.lock();
}
