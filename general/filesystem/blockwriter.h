// Does the restore engine's output work on a helper thread while the engine reads on: the blocks of the file
// being inflated (so that the next block is inflated while the last one is written), and whole files to
// finish (their last output, date and attributes, their name; small ones inflated and checked there too), so
// that the next file is read meanwhile.
//
// Work runs in the order it was handed over. One block is in flight at a time: the caller hands over a
// buffer and does not touch it again until the next queued block or drain() has returned. The first piece
// of work that fails (by raising) stops the writer: what was queued after it is dropped unrun (a dropped
// file never takes its name), and nothing more is taken until reset().
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class BlockWriter
{
public:
    // Work that owns what it works on; it raises when it fails.
    using Job = std::function<void()>;

    BlockWriter();
    ~BlockWriter();
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    // Queues `job`. A `block` waits until the block before is done; other work waits while MaxQueued pieces
    // wait. False when earlier work failed (the job is dropped unrun).
    [[nodiscard]] bool queue(Job job, bool block = false);
    // Waits until everything handed over has run (or was dropped); the failure, if any.
    [[nodiscard]] std::exception_ptr drain();
    // Forgets a failure: the writer takes work again.
    void reset();
    // How much work waits (a moment's view).
    std::size_t backlog() const { return m_backlog.load(std::memory_order_relaxed); }

    static constexpr std::size_t MaxQueued = 32;
    // Whole files are handed to a sleeping writer in batches of this many: waking it costs more than a
    // small file's work.
    static constexpr std::size_t Batch = 8;

private:
    struct Work
    {
        Job job;
        bool block = false;
    };

    void run();
    // Waits on the caller's side until `ready`, the writer being awake.
    void await(std::unique_lock<std::mutex> &lock, const std::function<bool()> &ready);

    std::mutex m_mutex;
    std::condition_variable m_work; // the writer waits for work
    std::condition_variable m_done; // the caller waits for the writer
    std::deque<Work> m_queue;
    std::atomic<std::size_t> m_backlog{0}; // the size of the queue, for backlog()
    bool m_asleep = false;                 // the writer waits for work
    bool m_running = false;                // the writer works on what it took off the queue
    int m_blocksQueued = 0;
    std::exception_ptr m_failure;
    bool m_stop = false;
    std::thread m_thread;
};
