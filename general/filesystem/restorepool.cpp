// The restore engine's worker threads.
#include "general/filesystem/restorepool.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>

namespace {

// Sums the sizes of the chunks, 0 for an empty list. It gives a job's byte count, and the bytes
// handed back to m_bytes when unread input is dropped or retired.
std::size_t bytesOf(const QList<QByteArray> &chunks)
{
    std::size_t bytes = 0;
    for (const QByteArray &chunk : chunks)
        bytes += std::size_t(chunk.size());
    return bytes;
}

} // namespace

// A count of 0 or less still gives one worker.
RestorePool::RestorePool(int workers) : m_workerCount(std::max(1, workers)) {}

RestorePool::~RestorePool()
{
    // Gathered jobs never reached m_jobs, so no worker knows of them and they can go at once.
    m_batch.clear(); // never handed over
    {
        const std::lock_guard lock(m_mutex);
        if (!m_jobs.empty())
            stopAt(m_front, nullptr); // nothing more is finished
        m_shutdown = true;
    }
    // Idle workers wake and see m_shutdown. A worker returns only once no job is left to start, so
    // dropped jobs are still taken and retired before the join ends.
    m_jobWaiting.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

int RestorePool::defaultWorkers()
{
    cpu_set_t set;
    // If the affinity cannot be read, one worker is used; otherwise 12 usable cores give
    // MaxWorkers (8), and 0 gives 1.
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::clamp(CPU_COUNT(&set), 1, MaxWorkers);
}

bool RestorePool::Input::take(QByteArray &chunk)
{
    // The pool's lock is taken only when the chunks already taken are used up and the input has
    // not ended.
    if (m_taken.empty() && !m_ended) {
        RestorePool &pool = m_pool;
        std::unique_lock lock(pool.m_mutex);
        pool.m_inputWaiting.wait(lock,
                                 [&] { return !m_chunks.empty() || m_closed || m_abandoned || pool.dropped(m_index); });
        // This is checked before the chunks, so a dropped job raises Abandoned even with input
        // left.
        if (m_abandoned || pool.dropped(m_index))
            throw Abandoned();
        // Taken in one go up to TakeBytes: what a worker holds outside the pool's count stays small.
        std::size_t taken = 0;
        // A chunk is taken while the running total is below TakeBytes, so the last chunk may pass
        // it: 100 KiB chunks give 300 KiB.
        while (!m_chunks.empty() && taken < TakeBytes) {
            taken += std::size_t(m_chunks.front().size());
            m_taken.push_back(m_chunks.takeFirst());
        }
        // Taken bytes leave the pool's count, which frees room the engine may be waiting for.
        pool.m_bytes -= taken;
        // Once set, later calls serve m_taken and then return false without the lock.
        m_ended = m_closed && m_chunks.empty();
        if (taken > 0)
            pool.wakeEngine();
    }
    if (m_taken.empty())
        return false;
    chunk = m_taken.takeFirst();
    return true;
}

bool RestorePool::submit(Work work, Finish finish, QList<QByteArray> input, bool complete)
{
    // The flag is read without the lock. handOverBatch then drops the gathered batch under the
    // lock and returns false. This job is never counted.
    if (m_stoppedSeen.load(std::memory_order_acquire))
        return handOverBatch(); // drops the batch, and says so
    // The index is a placeholder; handOverBatch gives the real one.
    auto job = std::make_unique<Job>(*this, 0, std::move(work), std::move(finish));
    job->bytes = bytesOf(input);
    job->input.m_chunks = std::move(input);
    job->input.m_closed = complete;
    ++m_handedOver;
    // A job that is not whole goes after the batch ahead of it, so it is the newest in m_jobs, the
    // one feed(), close() and abandon() reach.
    if (!complete)
        return handOverBatch(std::move(job));
    m_batchBytes += job->bytes;
    m_batch.push_back(std::move(job));
    // The batch goes over at Batch (16) jobs or TakeBytes (256 KiB) of input, whichever comes
    // first.
    if (m_batch.size() >= Batch || m_batchBytes >= TakeBytes)
        return handOverBatch();
    return true;
}

bool RestorePool::handOverBatch(std::unique_ptr<Job> next)
{
    if (next)
        m_batch.push_back(std::move(next));
    std::unique_lock lock(m_mutex);
    // The threads start with the first hand-over.
    if (m_threads.empty()) {
        for (int i = 0; i < m_workerCount; ++i)
            m_threads.emplace_back([this] { run(); });
    }
    const std::size_t adding = m_batch.size();
    // There is room when the whole batch fits. With 120 jobs in flight and 16 added, the engine
    // waits until at most 112 remain.
    const std::function<bool()> ready = [&] {
        return m_stopped || (m_jobs.size() + adding <= MaxJobs && m_bytes < MaxBytes);
    };
    if (adding > 0)
        awaitRoom(lock, ready);
    if (m_stopped) {
        lock.unlock();
        // Dropped jobs are taken off the count again, so handedOver() stays the index the next job
        // gets.
        m_handedOver -= adding;
        m_batch.clear(); // what they hold goes without holding up the workers
        m_batchBytes = 0;
        return false;
    }
    for (std::unique_ptr<Job> &job : m_batch) {
        // A job's index is m_front plus its place in the deque, counting from the first job ever
        // handed over.
        job->input.m_index = m_front + m_jobs.size();
        m_bytes += job->bytes;
        m_jobs.push_back(std::move(job));
    }
    m_batch.clear();
    m_batchBytes = 0;
    const int idle = m_idle;
    lock.unlock();
    // Several idle workers and several new jobs wake all of them; otherwise one idle worker is
    // enough.
    if (idle > 1 && adding > 1)
        m_jobWaiting.notify_all();
    else if (idle > 0 && adding > 0)
        m_jobWaiting.notify_one();
    return true;
}

void RestorePool::awaitRoom(std::unique_lock<std::mutex> &lock, const std::function<bool()> &ready)
{
    if (ready())
        return;
    // What is handed over must run before the engine can go on.
    if (m_idle > 0 && m_nextToRun < m_front + m_jobs.size())
        m_jobWaiting.notify_all();
    // The predicate lives on the caller's stack, so workers may test it only while this wait
    // lasts.
    m_engineWaitsFor = &ready;
    m_room.wait(lock, ready);
    m_engineWaitsFor = nullptr;
}

void RestorePool::wakeEngine()
{
    // Called with the lock held; the engine is woken only when its own condition holds.
    if (m_engineWaitsFor && (*m_engineWaitsFor)())
        m_room.notify_one();
}

bool RestorePool::feed(QByteArray chunk)
{
    std::unique_lock lock(m_mutex);
    awaitRoom(lock, [this] { return m_stopped || m_bytes < MaxBytes; });
    // With no job to feed, the chunk is discarded.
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
    (void)handOverBatch();
    // Workers are woken even when no batch was gathered.
    m_jobWaiting.notify_all();
}

std::exception_ptr RestorePool::drain()
{
    (void)handOverBatch();
    std::unique_lock lock(m_mutex);
    // finishDue takes jobs off m_jobs before their finishes run, so m_finishing must also be
    // clear.
    awaitRoom(lock, [this] { return m_jobs.empty() && !m_finishing; });
    return m_failure;
}

std::optional<std::size_t> RestorePool::failedJob()
{
    const std::lock_guard lock(m_mutex);
    if (!m_failure)
        return std::nullopt;
    // A job given up without a failure gives nullopt.
    return m_stoppedAt;
}

void RestorePool::reset()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = false;
    m_stoppedSeen.store(false, std::memory_order_release);
    m_failure = nullptr;
    // Every job before m_front has finished, so counting goes on from there.
    m_succeeded.store(m_front, std::memory_order_release); // counted on from the jobs to come
}

void RestorePool::stopAt(std::size_t index, std::exception_ptr failure)
{
    // An earlier index replaces a later one: job 7 failing after job 9 stopped the pool moves the
    // stop to 7.
    if (m_stopped && m_stoppedAt <= index)
        return; // an earlier job stopped the pool already
    m_stopped = true;
    m_stoppedSeen.store(true, std::memory_order_release);
    m_stoppedAt = index;
    m_failure = failure;
    // Input that the dropped jobs will never take is room again.
    for (std::size_t i = std::max(index, m_front) - m_front; i < m_jobs.size(); ++i) {
        QList<QByteArray> &chunks = m_jobs[i]->input.m_chunks;
        m_bytes -= bytesOf(chunks);
        chunks.clear();
    }
    m_inputWaiting.notify_all();
    wakeEngine();
}

std::vector<RestorePool::Job *> RestorePool::takeJobs()
{
    // A share of what waits, so that the other workers get theirs; a job that is not whole goes alone, and
    // whole ones only as long as their input stays within TakeBytes.
    const std::size_t waiting = m_front + m_jobs.size() - m_nextToRun;
    // 40 waiting jobs and 4 workers give 10 each; 200 are capped at Batch (16); 2 give 1.
    const std::size_t share = std::clamp<std::size_t>(waiting / std::size_t(m_workerCount), 1, Batch);
    std::vector<Job *> taken;
    std::size_t bytes = 0;
    while (m_nextToRun < m_front + m_jobs.size() && taken.size() < share) {
        Job &job = *m_jobs[m_nextToRun - m_front];
        Input &input = job.input;
        const std::size_t inputBytes = bytesOf(input.m_chunks);
        const bool whole = input.m_closed && !input.m_abandoned && bytes + inputBytes <= TakeBytes;
        // A job that is not whole ends a run, or is taken alone when it comes first.
        if (!taken.empty() && !whole)
            break;
        ++m_nextToRun;
        job.started = true;
        taken.push_back(&job);
        if (!whole)
            break;
        // Its whole input is taken now: its work reads it without the lock.
        bytes += inputBytes;
        m_bytes -= inputBytes;
        // The work then reads everything from m_taken without ever taking the lock.
        input.m_taken = std::move(input.m_chunks);
        input.m_chunks.clear();
        input.m_ended = true;
    }
    if (bytes > 0)
        wakeEngine();
    return taken;
}

void RestorePool::run()
{
    ::pthread_setname_np(::pthread_self(), "restore worker");
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_jobWaiting.wait(lock, [this] { return m_shutdown || m_nextToRun < m_front + m_jobs.size(); });
        --m_idle;
        // Reached only on shutdown with nothing left to start.
        if (m_nextToRun >= m_front + m_jobs.size())
            return; // shut down
        const std::vector<Job *> jobs = takeJobs();
        struct Outcome
        {
            bool run;
            bool abandoned = false;
            std::exception_ptr failure;
        };
        std::vector<Outcome> outcomes;
        outcomes.reserve(jobs.size());
        for (const Job *job : jobs)
            outcomes.push_back({!dropped(job->input.m_index), false, nullptr});
        lock.unlock();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (!outcomes[i].run)
                continue;
            try {
                jobs[i]->work(jobs[i]->input);
            } catch (const Abandoned &) {
                outcomes[i].abandoned = true;
            } catch (...) {
                outcomes[i].failure = std::current_exception();
            }
        }
        lock.lock();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // Abandoned stops the pool with no failure; later jobs are dropped all the same.
            if (outcomes[i].failure || outcomes[i].abandoned)
                stopAt(jobs[i]->input.m_index, outcomes[i].failure);
            jobs[i]->worked = true;
        }
        finishDue(lock);
    }
}

void RestorePool::finishDue(std::unique_lock<std::mutex> &lock)
{
    // One worker finishes at a time. Others only mark their jobs worked, and that worker's next
    // pass retires them.
    if (m_finishing)
        return; // the worker that finishes takes these jobs' turn too
    m_finishing = true;
    for (;;) {
        // The jobs at the front whose turn has come: worked ones, and dropped ones that no worker started.
        std::vector<std::unique_ptr<Job>> due;
        std::vector<bool> finish;
        while (!m_jobs.empty()) {
            Job &job = *m_jobs.front();
            // A dropped job a worker started waits for that worker to mark it worked.
            if (!job.worked && !(dropped(m_front) && !job.started))
                break;
            // Dropped jobs are retired without their finish.
            finish.push_back(!dropped(m_front));
            m_bytes -= bytesOf(job.input.m_chunks);
            due.push_back(std::move(m_jobs.front()));
            m_jobs.pop_front();
            ++m_front;
        }
        if (due.empty())
            break;
        // Unstarted dropped jobs retired here must not be taken by a worker later.
        m_nextToRun = std::max(m_nextToRun, m_front);
        const std::size_t first = m_front - due.size();
        lock.unlock();
        std::size_t failedAt = 0;
        std::exception_ptr failure;
        // Finishes stop at the first failure. stopAt then drops the rest of `due`, since their
        // indices follow failedAt.
        for (std::size_t i = 0; i < due.size() && !failure; ++i) {
            if (!finish[i])
                continue;
            try {
                due[i]->finish();
            } catch (...) {
                failure = std::current_exception();
                failedAt = first + i;
            }
        }
        due.clear(); // what the jobs owned goes without holding up the others
        lock.lock();
        if (failure)
            stopAt(failedAt, failure);
        // Stopped with m_front 10 and m_stoppedAt 7, seven jobs count as succeeded.
        m_succeeded.store(m_stopped ? std::min(m_front, m_stoppedAt) : m_front, std::memory_order_release);
    }
    m_finishing = false;
    // drain() may wait for exactly this: no jobs and no finishing.
    wakeEngine();
}
