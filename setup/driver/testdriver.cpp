// The test driver hook.
#include "setup/driver/testdriver.h"

#include "general/foundation/messagepresenter.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Reports every message, then lets the program's own presenter show it.
class ReportingPresenter : public MessagePresenter
{
public:
    explicit ReportingPresenter(MessagePresenter *inner) : m_inner(inner) {}
    int showMessage(const MessageRequest &request) override
    {
        TestDriver::report(QStringLiteral("message %1 %2 %3")
                               .arg(request.group)
                               .arg(request.number)
                               .arg(QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return m_inner->showMessage(request);
    }
    void showPlainMessage(const QString &caption, const QString &text) override
    {
        TestDriver::report(QStringLiteral("plain %1").arg(caption));
        m_inner->showPlainMessage(caption, text);
    }

private:
    MessagePresenter *m_inner;
};

// A window's object name, or its class name when it has none.
QString windowName(const QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The visible widget of that name (one without a name also by its class name), the active window's first.
QWidget *findVisible(const QString &name)
{
    QWidgetList windows = QApplication::topLevelWidgets();
    std::stable_partition(windows.begin(), windows.end(), [](QWidget *w) { return w->isActiveWindow(); });
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        if (windowName(window) == name)
            return window;
        for (QWidget *child : window->findChildren<QWidget *>())
            if (child->isVisible() &&
                (child->objectName() == name ||
                 (child->objectName().isEmpty() && name == QLatin1String(child->metaObject()->className()))))
                return child;
    }
    return nullptr;
}

} // namespace

TestDriver::TestDriver()
    : m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)), m_presenter(nullptr),
      m_previous(nullptr)
{
    m_previous = &messagePresenter();
    m_presenter = new ReportingPresenter(m_previous);
    setMessagePresenter(m_presenter);
    qApp->installEventFilter(this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TestDriver::readInput);
}

TestDriver::~TestDriver()
{
    setMessagePresenter(m_previous);
    delete m_presenter;
}

void TestDriver::report(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

bool TestDriver::eventFilter(QObject *watched, QEvent *event)
{
    const bool shown = event->type() == QEvent::Show;
    if ((shown || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow()) {
            report(QStringLiteral("%1 %2 %3")
                       .arg(shown ? QStringLiteral("shown") : QStringLiteral("hidden"), windowName(widget),
                            widget->windowTitle()));
            if (shown && widget->objectName() == QLatin1String("frmTransfer"))
                followTransferLog(widget);
        }
    }
    return false;
}

void TestDriver::followTransferLog(QWidget *window)
{
    auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    if (!memo || memo->property("tarvosFollowed").toBool())
        return;
    memo->setProperty("tarvosFollowed", true);
    // Every line is appended whole: the lines not reported yet are complete.
    auto reported = std::make_shared<int>(0);
    const auto reportNew = [memo, reported] {
        const QTextDocument *document = memo->document();
        const int lines = document->isEmpty() ? 0 : document->blockCount();
        for (; *reported < lines; ++*reported)
            report(QStringLiteral("log ") + document->findBlockByNumber(*reported).text());
    };
    connect(memo, &QPlainTextEdit::textChanged, this, reportNew);
    reportNew();
}

void TestDriver::readInput()
{
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        m_notifier->setEnabled(false);
        return;
    }
    m_buffer.append(chunk, n);
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_buffer.left(end)).trimmed();
        m_buffer.remove(0, end + 1);
        if (!line.isEmpty())
            m_queue.append(line);
    }
    if (!m_queue.isEmpty())
        schedule(0);
}

void TestDriver::schedule(int ms)
{
    // Each pass has a timer of its own: a pass whose command runs a nested loop (a modal dialog, the restore)
    // still lets the next pass run from there, which a timer that is still delivering its own event would not.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(ms, this, [this] {
        m_scheduled = false;
        step();
    });
}

void TestDriver::step()
{
    // The commands after one that runs a nested loop run from there, so each is taken from the queue before it
    // runs.
    while (!m_queue.isEmpty()) {
        const QString command = m_queue.takeFirst();
        if (!run(command)) {
            m_waitedMs += RetryMs;
            if (m_waitedMs < 10000) {
                m_queue.prepend(command);
                schedule(RetryMs);
                return;
            }
            report(QStringLiteral("error ") + command);
        } else {
            report(QStringLiteral("done ") + command);
        }
        m_waitedMs = 0;
    }
}

bool TestDriver::run(const QString &command)
{
    const QString verb = command.section(QLatin1Char(' '), 0, 0);
    const QString rest = command.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("click")) {
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QWidget *target = findVisible(words.value(0));
        if (!target || !target->isEnabled())
            return false;
        const QPoint at = words.size() == 3 ? QPoint(words[1].toInt(), words[2].toInt()) : target->rect().center();
        // Only what the user could hit: a widget scrolled out of sight or covered does not count.
        QWidget *window = target->window();
        QWidget *hit = window->childAt(target->mapTo(window, at));
        if (hit != target && !target->isAncestorOf(hit) && !(hit == nullptr && target == window))
            return false;
        window->activateWindow();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    if (verb == QLatin1String("key") || verb == QLatin1String("type")) {
        // A window that has just been shown may not be active yet: the keys wait for it (a modal dialog
        // first), or they would reach the window below it.
        QWidget *window = QApplication::activeWindow();
        QWidget *target = QApplication::focusWidget();
        QWidget *modal = QApplication::activeModalWidget();
        if (!window || !target || target->window() != window || (modal && modal != window))
            return false;
        if (verb == QLatin1String("type")) {
            QTest::keyClicks(target, rest);
            return true;
        }
        static const QHash<QString, Qt::Key> keys = {
            {QStringLiteral("Return"), Qt::Key_Return},
            {QStringLiteral("Escape"), Qt::Key_Escape},
            {QStringLiteral("Tab"), Qt::Key_Tab},
            {QStringLiteral("F2"), Qt::Key_F2},
            {QStringLiteral("Backspace"), Qt::Key_Backspace},
            {QStringLiteral("Down"), Qt::Key_Down},
            {QStringLiteral("Space"), Qt::Key_Space},
        };
        QTest::keyClick(target, keys.value(rest, Qt::Key_unknown));
        return true;
    }
    if (verb == QLatin1String("choose")) {
        // The folder dialog lists folders in the background, so typing into it races with its completion
        // list: the folder is handed to it directly, as a click on it and on the choice button would.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return false;
        dialog->setDirectory(rest);
        static_cast<QDialog *>(dialog)->accept();
        return true;
    }
    if (verb == QLatin1String("shot")) {
        QWidget *target = findVisible(rest.section(QLatin1Char(' '), 0, 0));
        if (!target)
            return false;
        return target->window()->grab().save(rest.section(QLatin1Char(' '), 1));
    }
    if (verb == QLatin1String("move")) {
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto window = std::find_if(windows.begin(), windows.end(),
                                         [&](const QWidget *w) { return windowName(w) == words.value(0); });
        if (window == windows.end())
            return false;
        (*window)->move(words.value(1).toInt(), words.value(2).toInt());
        return true;
    }
    report(QStringLiteral("unknown ") + command);
    return true;
}
