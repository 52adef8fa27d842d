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
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, [] { runIdle(); });
        connected = true;
    }
}

static std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> installed;
    return installed;
}

void synchronize(const std::function<void()> &method)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        method();
        return;
    }
    // The main thread runs the method from its event queue while this thread waits. The hand-over goes through
    // a lock of our own both ways, which the thread sanitizer sees (Qt's queue it does not): what either thread
    // did before is in order for the other. The lock is not held while the method runs.
    static std::mutex handOver;
    static std::condition_variable handedBack;
    std::exception_ptr failure;
    bool done = false;
    {
        const std::lock_guard lock(handOver);
    }
    QMetaObject::invokeMethod(
        app,
        [&] {
            {
                const std::lock_guard lock(handOver);
            }
            try {
                method();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(handOver);
            done = true;
            handedBack.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handOver);
    handedBack.wait(lock, [&] { return done; });
    if (failure)
        std::rethrow_exception(failure);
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
