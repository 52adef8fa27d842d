// Writes the restore engine's output on a helper thread while the engine reads and inflates on: the blocks of
// the file being inflated (so that the next block is inflated while the last one is written), and whole files
// to finish (their last bytes, date and attributes, their name), so that the next file is read meanwhile.
//
// Work runs in the order it was handed over. One block is in flight at a time: the caller hands over a
// buffer and does not touch it again until the next submit() or drain() has returned. The first piece of work
// that fails stops the writer: what was queued after it is dropped unrun (a dropped file never takes its
// name), and nothing more is taken until reset().
#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class QIODevice;

class BlockWriter
{
public:
    // Work that owns what it works on; false when it failed.
    using Job = std::function<bool()>;

    BlockWriter();
    ~BlockWriter();
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    // Waits until the block before is written, then starts writing this one to `device`. `name` names the
    // file it belongs to. False when earlier work failed (nothing is written then).
    [[nodiscard]] bool submit(QIODevice *device, const char *data, qint64 size, const QString &name);
    // Queues `job`, named `name`; waits while MaxQueued pieces of work wait. False when earlier work failed
    // (the job is dropped unrun).
    [[nodiscard]] bool queue(Job job, const QString &name);
    // Waits until everything handed over has run (or was dropped); the name of what failed, if anything did.
    [[nodiscard]] std::optional<QString> drain();
    // Forgets a failure: the writer takes work again.
    void reset();

    static constexpr std::size_t MaxQueued = 32;
    // Whole files are handed to a sleeping writer in batches of this many: waking it costs more than a
    // small file's work.
    static constexpr std::size_t Batch = 8;

private:
    struct Work
    {
        Job job;
        QString name;
        bool block = false;
    };

    void run();
    // Waits for `ready`, then queues `work` unless earlier work failed; wakes the writer when it is asleep
    // and the work is `urgent` or a batch is full.
    bool put(Work work, bool urgent, const std::function<bool()> &ready);
    // Waits on the caller's side until `ready`, the writer being awake.
    void await(std::unique_lock<std::mutex> &lock, const std::function<bool()> &ready);

    std::mutex m_mutex;
    std::condition_variable m_work; // the writer waits for work
    std::condition_variable m_done; // the caller waits for the writer
    std::deque<Work> m_queue;
    bool m_asleep = false;  // the writer waits for work
    bool m_running = false; // the writer works on what it took off the queue
    int m_blocksQueued = 0;
    std::optional<QString> m_failure;
    bool m_stop = false;
    std::thread m_thread;
};
