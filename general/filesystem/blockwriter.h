// Writes the restore engine's output blocks on a helper thread, so that the next block is inflated while the
// last one is written. One block is in flight at a time and blocks keep their order; the caller hands over a
// buffer and does not touch it again until the next submit() or drain() has returned.
#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

class QIODevice;

class BlockWriter
{
public:
    BlockWriter();
    ~BlockWriter();
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    // Waits until the block before is written, then starts writing this one. False when a block before came
    // short (nothing more is written until drain() has reported it).
    [[nodiscard]] bool submit(QIODevice *device, const char *data, qint64 size);
    // Waits until every block is written; false when one came short. Clears the failure.
    [[nodiscard]] bool drain();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QIODevice *m_device = nullptr;
    const char *m_data = nullptr;
    qint64 m_size = 0;
    bool m_pending = false;
    bool m_failed = false;
    bool m_stop = false;
    std::thread m_thread;
};
