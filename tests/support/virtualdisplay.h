// An X server of its own (Xvfb) for tests and benchmarks that show the program on a real display. No window
// manager runs on it: a window gets the input focus only from the program itself, and the keys that xdotool
// sends go where the X server sends them. The server ends with the object.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvos::test {

class VirtualDisplay
{
public:
    // Starts Xvfb with one screen of 1280 x 1024 pixels on a display number that it finds free itself.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // ":N", or empty when the server could not be started; error() then says why.
    QString name() const { return m_name; }
    QString error() const { return m_error; }

    // `base` for a program shown on this display: DISPLAY names it; neither Wayland nor a Qt platform is chosen.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    // Runs an X client (xdotool, import ...) on this display: its standard output, trimmed; nothing when it is
    // missing, fails or has not ended within `timeoutMs`.
    std::optional<QString> run(const QString &program, const QStringList &arguments, int timeoutMs = 30000) const;

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};

} // namespace tarvos::test
