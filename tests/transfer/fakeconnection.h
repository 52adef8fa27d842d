// A connection for the tests of the connection base, the transfer dialog and the connection medium: its
// transfer runs a script on a worker thread (the way a connection's own threads raise their events), and it
// records what its settings operations were asked.
#pragma once

#include "transfer/qorconnection.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace tarvos::test {

class FakeConnection : public TQORConnection
{
public:
    static QString GetConnectionType() { return QStringLiteral("FAKE"); }
    static bool ShowAllGroups() { return false; }

    ~FakeConnection() override { join(); }

    // Run by Transfer on a worker thread.
    std::function<void(FakeConnection &)> script;
    // Set by Abort: a script that waits should stop.
    std::atomic<bool> aborted{false};
    QStringList calls; // the settings operations, with their arguments
    int parameterChanges = 0;

    void Transfer() override
    {
        join();
        aborted = false;
        m_finished = false;
        m_worker = std::thread([this] {
            if (script)
                script(*this);
            m_finished = true;
        });
    }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void Abort() override
    {
        aborted = true;
        TQORConnection::Abort();
    }
    bool Test() override { return true; }
    void ConfigStart(QWidget *, int options) override { calls.append(QStringLiteral("ConfigStart %1").arg(options)); }
    void ConfigChangeStart(int options) override { calls.append(QStringLiteral("ConfigChangeStart %1").arg(options)); }
    void ConfigChangeEnd(bool discard) override
    {
        calls.append(QStringLiteral("ConfigChangeEnd %1").arg(discard ? "discard" : "keep"));
    }
    bool ConfigValidate(bool silent) override
    {
        calls.append(QStringLiteral("ConfigValidate %1").arg(silent ? "silent" : "report"));
        return true;
    }
    void ConfigEnd() override { calls.append(QStringLiteral("ConfigEnd")); }
    QString GetDisplayName() override { return QStringLiteral("Fake"); }
    void ParameterChanged() override { ++parameterChanges; }

    // Waits for the worker; meanwhile runs what it hands to the main thread, so it can finish.
    void join()
    {
        if (!m_worker.joinable())
            return;
        while (!m_finished) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_worker.join();
    }

private:
    std::thread m_worker;
    std::atomic<bool> m_finished{true};
};

// The same connection, offering every option group.
class FakeConnectionAllGroups : public FakeConnection
{
public:
    static bool ShowAllGroups() { return true; }
};

} // namespace tarvos::test
