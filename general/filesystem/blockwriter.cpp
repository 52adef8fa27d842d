// The restore engine's helper thread for writing output blocks.
#include "general/filesystem/blockwriter.h"

#include <QIODevice>

BlockWriter::BlockWriter() : m_thread([this] { run(); }) {}

BlockWriter::~BlockWriter()
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pending; });
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BlockWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pending || m_stop; });
        if (m_stop)
            return;
        QIODevice *device = m_device;
        const char *data = m_data;
        const qint64 size = m_size;
        lock.unlock();
        const bool whole = device->write(data, size) == size;
        lock.lock();
        if (!whole)
            m_failed = true;
        m_pending = false;
        m_changed.notify_all();
    }
}

bool BlockWriter::submit(QIODevice *device, const char *data, qint64 size)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pending; });
        if (m_failed)
            return false;
        m_device = device;
        m_data = data;
        m_size = size;
        m_pending = true;
    }
    m_changed.notify_all();
    return true;
}

bool BlockWriter::drain()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending; });
    const bool sound = !m_failed;
    m_failed = false;
    return sound;
}
