// The test driver of `tarvos_driven`, a build of the program for the end-to-end tests and the demo's
// walk-through (the shipped `tarvos` has none): it lets a test drive the running program with real key and
// mouse events. The program reads commands, one a line, from standard input and reports on standard output:
//
//   reports   shown <name> <windowTitle>              a window was shown (its object name, else its class)
//             hidden <name> <windowTitle>             a window was hidden
//             message <group> <number> <text>         the message service asks its dialog
//             log <line>                              a line was added to the log of the transfer dialog
//             done <command>                          a command has been carried out
//             error <command>                         its target did not appear within 10 seconds
//   commands  click <name> [<x> <y>]                  mouse click in the middle of the visible widget (or at x, y);
//                                                     a widget without an object name is found by its class
//             key <Return|Escape|Tab|F2|Backspace|Down|Space>  key press at the focused widget of the active window
//             type <text>                             one key press per character
//             choose <linux path>                     the open folder dialog takes this folder and closes
//             shot <objectName> <linux path>          saves a picture of the window
//             move <name> <x> <y>                     moves the top-level window of that name to x, y, also a
//                                                     hidden one (as a window manager may move it late)
//
// Commands run one after the other; a command whose widget is not (yet) visible, enabled and within reach of
// the mouse (not scrolled away or covered) waits for it. A command that arrives while another runs a nested event
// loop (a modal dialog, the restore) runs from there, after those queued before it; commands that arrive together,
// with none after them, run each right after the one before has returned, with no event handled in between.
#pragma once

#include <QObject>
#include <QStringList>

class QSocketNotifier;
class MessagePresenter;

class TestDriver : public QObject
{
    Q_OBJECT
public:
    TestDriver();
    ~TestDriver() override;

    static void report(const QString &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readInput();
    void step();
    // Runs step() after `ms` (once, however often it is asked before that).
    void schedule(int ms);
    bool run(const QString &command);
    // Reports the lines of the transfer dialog's log as they are added.
    void followTransferLog(QWidget *window);

    QSocketNotifier *m_notifier;
    QByteArray m_buffer;
    QStringList m_queue;
    static constexpr int RetryMs = 20;
    int m_waitedMs = 0;
    bool m_scheduled = false;
    MessagePresenter *m_presenter;
    MessagePresenter *m_previous;
};
