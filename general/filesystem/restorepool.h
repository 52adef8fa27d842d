// Runs the restore engine's work per file on worker threads while the engine reads the archive on, and
// finishes the files in the order the engine handed them over.
//
// A job has two parts. Its work runs on the first free worker and reads the job's input, which the engine
// feeds while it reads the archive (the work waits for what has not come yet). Its finish (a file taking its
// name) runs after its own work and after the finish of every job handed over before it.
//
// Jobs handed over whole (a small file) travel in batches: the engine gathers them and hands a batch over in
// one go, a worker takes a run of them in one go, and the finishes that are due run in one go, so that a small
// file costs no wait or wake-up of a thread of its own.
//
// Invariants:
//  1. Finishes run one at a time, in hand-over order, each after its own work succeeded.
//  2. The first failure in hand-over order (of a work or a finish) stops the pool: no later finish runs, and
//     the later jobs are dropped (a work that runs already ends at its next wait for input). Whatever a
//     dropped job made goes with it; nothing more is taken until reset().
//  3. Input fed and not yet taken is at most MaxBytes (and a file's first part), a gathered batch at most
//     Batch jobs and about TakeBytes, a worker holds at most TakeBytes taken and not yet worked (a run of
//     whole jobs: about TakeBytes), and at most MaxJobs jobs are in flight (handed over and not yet finished
//     or dropped): memory stays bounded whatever the archive.
//  4. Workers take jobs in hand-over order and only the newest job can wait for input (it never travels in a
//     batch), so the engine's waits for room always end.
#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class RestorePool
{
public:
    // What a job's work reads: the chunks fed to it, in order.
    class Input
    {
    public:
        // The next chunk; false at the end of the input. Raises Abandoned when the job was dropped or its
        // input was given up. What has come is taken in one go, up to TakeBytes.
        [[nodiscard]] bool take(QByteArray &chunk);

    private:
        friend class RestorePool;
        Input(RestorePool &pool, std::size_t index) : m_pool(pool), m_index(index) {}
        RestorePool &m_pool;
        std::size_t m_index;        // the job's place in hand-over order
        QList<QByteArray> m_chunks; // fed, not yet taken (the pool's lock)
        bool m_closed = false;
        bool m_abandoned = false;
        QList<QByteArray> m_taken; // taken, not yet handed to the work (the work's own)
        bool m_ended = false;      // the input ends with m_taken
    };
    // What take() raises for a job that ends unfinished without a failure of its own.
    struct Abandoned
    {
    };

    using Work = std::function<void(Input &input)>;
    using Finish = std::function<void()>;

    // `workers` threads (at least one), started with the first job.
    explicit RestorePool(int workers);
    ~RestorePool();
    RestorePool(const RestorePool &) = delete;
    RestorePool &operator=(const RestorePool &) = delete;

    // The number of workers for this machine: the cores this process may run on, at most MaxWorkers.
    static int defaultWorkers();

    // Hands over a job with the first part of its input (all of it when `complete`); the rest follows through
    // feed() and close(). A whole job joins the batch being gathered, which goes to the workers when it is
    // full, when a job that is not whole follows, and before anything that waits for the workers. Waits while
    // MaxJobs are in flight or MaxBytes wait to be taken. False (the job dropped) when the pool has stopped.
    [[nodiscard]] bool submit(Work work, Finish finish, QList<QByteArray> input = {}, bool complete = false);
    // Feeds the newest job; waits while MaxBytes wait to be taken. False when the pool has stopped.
    [[nodiscard]] bool feed(QByteArray chunk);
    // Ends the newest job's input.
    void close();
    // Gives the newest job's input up: its work ends with Abandoned, which counts as no failure, and the job
    // is dropped with everything handed over after it.
    void abandon();
    // Starts the work of every job handed over, as before the engine waits for something else.
    void wake();
    // Waits until every job handed over has finished or was dropped; the failure that stopped the pool, if any.
    [[nodiscard]] std::exception_ptr drain();
    // The number of jobs handed over so far (the index the next one gets), and of those whose finish has run.
    // Finishes run in hand-over order and none runs after a failure, so the jobs that succeeded are the first
    // succeeded() handed over; a failed or dropped job is never among them. Neither waits for the workers.
    [[nodiscard]] std::size_t handedOver() const { return m_handedOver; }
    [[nodiscard]] std::size_t succeeded() const { return m_succeeded.load(std::memory_order_acquire); }
    // The job whose failure stopped the pool, if one did.
    [[nodiscard]] std::optional<std::size_t> failedJob();
    // Forgets a failure: the pool takes jobs again (nothing may be in flight).
    void reset();

    // What the engine reads ahead of the workers: enough to keep eight of them busy with large files. More
    // would only cost memory: on one core the engine, reading faster than its worker inflates, fills it.
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr std::size_t TakeBytes = 256 * 1024;
    // Whole jobs gathered before they go to the workers, and the most a worker takes in one go.
    static constexpr std::size_t Batch = 16;
    static constexpr std::size_t MaxJobs = 128;
    static constexpr int MaxWorkers = 8;

private:
    struct Job
    {
        Job(RestorePool &pool, std::size_t index, Work w, Finish f)
            : work(std::move(w)), finish(std::move(f)), input(pool, index)
        {
        }
        Work work;
        Finish finish;
        Input input;
        std::size_t bytes = 0; // of the input given with the job
        bool started = false;
        bool worked = false; // the work has ended (or was left out: the job is dropped)
    };

    void run();
    // Whether the job at `index` (in hand-over order) is dropped.
    bool dropped(std::size_t index) const { return m_stopped && index >= m_stoppedAt; }
    // Records that the job at `index` failed with `failure` (none: given up); the pool stops there.
    void stopAt(std::size_t index, std::exception_ptr failure);
    // Hands the gathered batch over, and `next` (a job that is not whole) after it. False when the pool has
    // stopped: they are dropped then.
    bool handOverBatch(std::unique_ptr<Job> next = nullptr);
    // The jobs a worker takes next: a run of whole ones, or one that is not.
    std::vector<Job *> takeJobs();
    // Runs the finishes that are due, in order, and retires finished and dropped jobs from the front.
    void finishDue(std::unique_lock<std::mutex> &lock);
    // Waits on the engine's side until `ready`, the workers being awake.
    void awaitRoom(std::unique_lock<std::mutex> &lock, const std::function<bool()> &ready);
    // Wakes the engine when what it waits for has come.
    void wakeEngine();
    Job &newest() { return *m_jobs.back(); }

    const int m_workerCount;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_jobWaiting;    // idle workers wait for a job
    std::condition_variable m_inputWaiting;  // a work waits for its input
    std::condition_variable m_room;          // the engine waits for room or for the pool to be idle
    std::deque<std::unique_ptr<Job>> m_jobs; // in hand-over order; the front is the next to finish
    std::size_t m_front = 0;                 // the hand-over index of m_jobs.front()
    std::size_t m_nextToRun = 0;             // the hand-over index of the next job to start
    std::size_t m_bytes = 0;                 // fed and not yet taken
    bool m_finishing = false;                // a worker runs finishes (of jobs taken off m_jobs already)
    int m_idle = 0;                          // workers that wait for a job
    bool m_stopped = false;
    std::size_t m_stoppedAt = 0; // the first job that failed or was given up
    std::exception_ptr m_failure;
    bool m_shutdown = false;
    const std::function<bool()> *m_engineWaitsFor = nullptr; // what the engine waits for, while it waits

    // The engine's own (no lock): the batch being gathered and its bytes, and the jobs handed over with it.
    std::vector<std::unique_ptr<Job>> m_batch;
    std::size_t m_batchBytes = 0;
    std::size_t m_handedOver = 0;
    std::atomic<bool> m_stoppedSeen{false};  // m_stopped, for the engine's look without the lock
    std::atomic<std::size_t> m_succeeded{0}; // the jobs before m_front and before m_stoppedAt, for the engine
};
