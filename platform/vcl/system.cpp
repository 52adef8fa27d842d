// The built-in presenter and the environment seams.
#include "platform/vcl/system.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTranslator>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace vcl {

int Presenter::messageBox(QWidget *parent, const QString &text, const QString &caption, int flags)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (flags & 0xF0) {
    case Mb::IconError:
        box.setIcon(QMessageBox::Critical);
        break;
    case Mb::IconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case Mb::IconWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Mb::IconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (flags & 0xF) {
    case Mb::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Mb::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Mb::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Id::Cancel;
    case QMessageBox::Yes:
        return Id::Yes;
    case QMessageBox::No:
        return Id::No;
    default:
        return Id::Ok;
    }
}

void Presenter::beep(BeepKind)
{
    QApplication::beep();
}

static Presenter *&installedPresenter()
{
    static Presenter *installed = nullptr;
    return installed;
}

Presenter &presenter()
{
    static Presenter builtIn;
    Presenter *installed = installedPresenter();
    return installed ? *installed : builtIn;
}

void setPresenter(Presenter *replacement)
{
    installedPresenter() = replacement;
}

bool Presenter::inputQuery(const QString &caption, const QString &prompt, QString &value, bool secret)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                 secret ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

bool inputQuery(const QString &caption, const QString &prompt, QString &value, bool secret)
{
    return presenter().inputQuery(caption, prompt, value, secret);
}

int messageBox(const QString &text, const QString &caption, int flags)
{
    return presenter().messageBox(QApplication::activeWindow(), text, caption, flags);
}

void showMessage(const QString &text)
{
    messageBox(text, QApplication::applicationDisplayName());
}

bool installQtTranslations()
{
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>(qApp);
    if (!qApp || !translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    return QCoreApplication::installTranslator(installed);
}

struct ScreenOverride
{
    std::optional<QSize> size;
    int pixelsPerInch = 96;
};

static ScreenOverride &screenOverride()
{
    static ScreenOverride fixed;
    return fixed;
}

QSize screenSize()
{
    if (screenOverride().size)
        return *screenOverride().size;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(800, 600);
}

int screenPixelsPerInch()
{
    if (screenOverride().size)
        return screenOverride().pixelsPerInch;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInch());
    return 96;
}

void setScreenOverride(std::optional<QSize> size, int pixelsPerInch)
{
    screenOverride() = ScreenOverride{size, pixelsPerInch};
}

static IdleHandler &installedIdleHandler()
{
    static IdleHandler handler;
    return handler;
}

const IdleHandler &idleHandler()
{
    return installedIdleHandler();
}

void runIdle()
{
    static bool running = false;
    if (running || !installedIdleHandler())
        return;
    running = true;
    const IdleHandler handler = installedIdleHandler(); // the handler may replace itself
    handler();
    running = false;
}

void setIdleHandler(IdleHandler handler)
{
    installedIdleHandler() = std::move(handler);
    static bool connected = false;
    if (connected || !QCoreApplication::instance())
        return;
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, QCoreApplication::instance(),
                         [] { runIdle(); });
        connected = true;
    }
}

static std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> installed;
    return installed;
}

namespace {

// The hand-over of the synchronising calls, both ways: a lock of our own, which the thread sanitizer sees (Qt's
// queue it does not), so that what either thread did before is in order for the other. It is not held while a
// method runs, and it stays until the process ends: a caller may still wait while the program ends.
struct HandOverLock
{
    std::mutex mutex;
    std::condition_variable back;
};

HandOverLock &handOverLock()
{
    static auto *instance = new HandOverLock;
    return *instance;
}

// What a synchronising call hands back to its caller (under the hand-over lock).
struct HandOver
{
    bool gone = false;
    std::exception_ptr failure;
};

// Held by the queued call: tells the caller once the call has gone, after it ran or when Qt discarded it unrun
// (its receiver, the application, went, or its events were removed).
class HandBack
{
public:
    explicit HandBack(std::shared_ptr<HandOver> to) : m_to(std::move(to)) {}
    HandBack(HandBack &&) noexcept = default;
    HandBack(const HandBack &) = delete;
    HandBack &operator=(const HandBack &) = delete;
    HandBack &operator=(HandBack &&) = delete;
    ~HandBack()
    {
        if (!m_to)
            return;
        const std::lock_guard lock(handOverLock().mutex);
        m_to->gone = true;
        handOverLock().back.notify_all();
    }

    HandOver &to() const { return *m_to; }

private:
    std::shared_ptr<HandOver> m_to;
};

} // namespace

void synchronize(const std::function<void()> &method)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        method();
        return;
    }
    // The main thread runs the method from its event queue while this thread waits.
    const auto handOver = std::make_shared<HandOver>();
    {
        const std::lock_guard lock(handOverLock().mutex);
    }
    QMetaObject::invokeMethod(
        app,
        [&method, handBack = HandBack(handOver)] {
            {
                const std::lock_guard lock(handOverLock().mutex);
            }
            std::exception_ptr failure;
            try {
                method();
            } catch (...) {
                failure = std::current_exception();
            }
            // Under the lock, so that what the method did is in order for the caller whichever thread lets the
            // call go: Qt's count of the call's references, which decides that, is not seen by the sanitizer.
            const std::lock_guard lock(handOverLock().mutex);
            handBack.to().failure = std::move(failure);
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handOverLock().mutex);
    handOverLock().back.wait(lock, [&] { return handOver->gone; });
    // The exception leaves the hand-over here, under the lock: the main thread, which drops the hand-over later,
    // must not be the one that frees it while this thread still reads it (its count is not seen by the sanitizer).
    if (std::exception_ptr failure = std::exchange(handOver->failure, nullptr))
        std::rethrow_exception(std::move(failure));
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> replacement)
{
    clock() = std::move(replacement);
}

} // namespace vcl
