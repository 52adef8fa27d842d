// The demo on an X server without a window manager (as in a kiosk or a remote session), driven by the keyboard
// alone: nothing is clicked and no window is given the input focus from outside, so the keys reach only the
// window that the program itself gave the focus. With each medium the keys go through the pages, the dialogs
// on the way and the transfer to the restore and the start of SETUP.EXE. A picture of the screen is taken
// whenever a window has taken the keyboard (keyboard-<medium>-<step>.png among the artefacts).
#include "tests/support/testenv.h"
#include "tests/support/virtualdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using tarvos::test::VirtualDisplay;

// What the user does and sees, step by step: a window (by a pattern of its title) that takes the keyboard,
// keys pressed (xdotool's names) or text typed.
struct UserStep
{
    enum Kind { Window, Keys, Text } kind;
    const char *what;
};

struct KeyboardWalk
{
    const char *medium;
    std::vector<UserStep> steps;
};

void PrintTo(const KeyboardWalk &walk, std::ostream *out)
{
    *out << walk.medium;
}

constexpr UserStep MediumPage{UserStep::Window, "^Einrichten - Medium ausw"};

std::vector<KeyboardWalk> keyboardWalks()
{
    return {
        {"Wechselmedium",
         {MediumPage,
          {UserStep::Keys, "Return"},
          {UserStep::Window, "^Einrichten - Laufwerk ausw"},
          {UserStep::Keys, "Return"}}},
        {"Netz",
         {MediumPage,
          {UserStep::Keys, "Down Return"},
          {UserStep::Window, "^Einrichten - Verzeichisprofil ausw"},
          {UserStep::Keys, "Return"}}},
        // The folder dialog takes the keyboard, and the page takes it back when the dialog goes; so does the page
        // under the message about a folder that is not there.
        {"Transferverzeichnis",
         {MediumPage,
          {UserStep::Keys, "Down Down Return"},
          {UserStep::Window, "^Einrichten - Verzeichnis ausw"},
          {UserStep::Keys, "F2"},
          {UserStep::Window, "^Transferverzeichnis"},
          {UserStep::Keys, "Escape"},
          {UserStep::Window, "^Einrichten - Verzeichnis ausw"},
          {UserStep::Text, "c:\\TARVOS\\FEHLT"},
          {UserStep::Keys, "Return"},
          {UserStep::Window, "^Fehler$"},
          {UserStep::Keys, "Return"},
          {UserStep::Window, "^Einrichten - Verzeichnis ausw"},
          {UserStep::Keys, "BackSpace BackSpace BackSpace BackSpace BackSpace"},
          {UserStep::Text, "TRANSFER"},
          {UserStep::Keys, "Return"}}},
        // The transfer window waits for the central computer's call; the message of its end takes the keyboard.
        {"ISDN",
         {MediumPage,
          {UserStep::Keys, "Down Down Down Return"},
          {UserStep::Window, "Einstellungen$"},
          {UserStep::Keys, "Return"},
          {UserStep::Window, "^Hinweis$"},
          {UserStep::Keys, "Return"}}},
    };
}

class KeyboardOnly : public ::testing::TestWithParam<KeyboardWalk>
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "xdotool", "import"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                << tool << " is missing (Debian packages xvfb, xdotool and imagemagick)";
        display = std::make_unique<VirtualDisplay>();
        ASSERT_FALSE(display->name().isEmpty()) << display->error().toStdString();
        // The pointer stays off every window: an X server whose focus is on no window sends the keys to the
        // window under the pointer.
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}));
    }

    void TearDown() override
    {
        // A walk that stopped half-way: the program ends with its display, and the demo then removes its station.
        display.reset();
        demo.waitForFinished(30000);
    }

    std::optional<QString> xdotool(const QStringList &arguments) const
    {
        return display->run(QStringLiteral("xdotool"), arguments);
    }

    // Waits until a visible window whose title matches `title` has the input focus; false after 30 seconds.
    bool awaitKeyboard(const QString &title) const
    {
        QElapsedTimer timer;
        timer.start();
        do {
            const std::optional<QString> windows =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
            const std::optional<QString> focus = xdotool({QStringLiteral("getwindowfocus")});
            if (windows && focus && windows->split(QLatin1Char('\n')).contains(*focus))
                return true;
            QThread::msleep(50);
        } while (timer.elapsed() < 30000);
        return false;
    }

    // A picture of the whole screen among the artefacts.
    void shoot(const QString &name) const
    {
        QDir().mkpath(testenv::artifactDir());
        const QString file = testenv::artifactDir() + QStringLiteral("/keyboard-%1.png").arg(name);
        EXPECT_TRUE(display->run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
            << file.toStdString();
    }

    // The title of the window that has the input focus, for messages.
    std::string focused() const
    {
        const QString title =
            xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}).value_or(QString());
        return title.isEmpty() ? "no window" : title.toStdString();
    }

    QProcess demo;
    std::unique_ptr<VirtualDisplay> display;
};

TEST_P(KeyboardOnly, TheKeysAloneGoThroughTheDemo)
{
    const KeyboardWalk &walk = GetParam();
    QProcessEnvironment env = display->environment();
    for (const char *name : {"TARVOS_TEST_DRIVER", "QORBATCHMODE"})
        env.remove(QString::fromLatin1(name));
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral("bash"),
               {QStringLiteral(TARVOS_SOURCE_DIR "/demo/run-demo.sh"), QStringLiteral(TARVOS_BUILD_DIR)});
    ASSERT_TRUE(demo.waitForStarted());

    int step = 0;
    for (const UserStep &s : walk.steps) {
        ++step;
        const QString what = QString::fromUtf8(s.what);
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(step).arg(what).toStdString());
        switch (s.kind) {
        case UserStep::Window:
            if (!awaitKeyboard(what)) {
                shoot(QStringLiteral("%1-%2-failed").arg(QLatin1String(walk.medium)).arg(step));
                FAIL() << "the window does not take the keyboard; the focus is on: " << focused();
            }
            shoot(QStringLiteral("%1-%2").arg(QLatin1String(walk.medium)).arg(step));
            break;
        case UserStep::Keys:
            ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key")} + what.split(QLatin1Char(' '))));
            break;
        case UserStep::Text:
            ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), what}));
            break;
        }
    }

    ASSERT_TRUE(demo.waitForFinished(120000)) << "the focus is on: " << focused();
    const QString out = QString::fromUtf8(demo.readAllStandardOutput());
    EXPECT_EQ(demo.exitCode(), 0) << out.toStdString() << demo.readAllStandardError().toStdString();
    // The demo's SETUP.EXE, restored from the archive, says so when it starts.
    EXPECT_TRUE(out.contains(QStringLiteral("Tarvos-Demo: Die Einrichtung wurde gestartet."))) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMedium, KeyboardOnly, ::testing::ValuesIn(keyboardWalks()),
                         [](const ::testing::TestParamInfo<KeyboardWalk> &row) {
                             return std::string(row.param.medium);
                         });

} // namespace
