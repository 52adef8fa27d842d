// Xvfb for the tests.
#include "tests/support/virtualdisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>

namespace tarvos::test {

VirtualDisplay::VirtualDisplay()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) {
        m_error = QStringLiteral("Xvfb is missing (Debian package xvfb)");
        return;
    }
    // The server writes the display number it found free to its standard output once it takes connections.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(server,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    // Reads until a whole line arrives or 30 s pass; the loop ends early once the server has
    // exited and nothing came within 100 ms.
    while (!number.contains('\n') && timer.elapsed() < 30000) {
        if (!m_server.waitForReadyRead(100) && m_server.state() == QProcess::NotRunning)
            break;
        number += m_server.readAllStandardOutput();
    }
    bool ok = false;
    // Example: output "99\n" gives display 99 and the name ":99"; empty output fails toInt.
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return;
    }
    m_name = QLatin1Char(':') + QString::number(display);
}

VirtualDisplay::~VirtualDisplay()
{
    // Nothing to end when the server never started or has already exited.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // Asks the server to end first; it is killed only after 10 s.
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

QProcessEnvironment VirtualDisplay::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed because the GUI test main sets it to offscreen, which the client would otherwise
    // inherit instead of using DISPLAY.
    base.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return base;
}

std::optional<QString> VirtualDisplay::run(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    QProcess client;
    // The environment is the system environment at the time of the call, pointed at this display.
    client.setProcessEnvironment(environment());
    client.setStandardErrorFile(QProcess::nullDevice());
    client.start(program, arguments);
    // A program that cannot start lands here too, because waitForFinished then returns false at
    // once.
    if (!client.waitForFinished(timeoutMs)) {
        client.kill();
        client.waitForFinished();
        return std::nullopt;
    }
    // A crash or a non-zero exit code yields no output.
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(client.readAllStandardOutput()).trimmed();
}

} // namespace tarvos::test
