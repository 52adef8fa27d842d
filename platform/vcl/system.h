// The program's contact with the desktop, replaceable as a whole: message boxes and the system beep go through
// one Presenter (tests install one that records texts and answers questions), and the screen size and the
// clock can be fixed. Also the synchronising call by which a worker thread runs code on the main thread.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vcl {

enum class BeepKind { Default, Error, Warning };

// Buttons and icon of a message box, with the platform's values (they combine with |).
namespace Mb {
constexpr int Ok = 0x0;
constexpr int OkCancel = 0x1;
constexpr int YesNoCancel = 0x3;
constexpr int YesNo = 0x4;
constexpr int IconError = 0x10;
constexpr int IconQuestion = 0x20;
constexpr int IconWarning = 0x30;
constexpr int IconInformation = 0x40;
} // namespace Mb
// Answers of a message box (the platform's values, the same as the modal results of buttons).
namespace Id {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace Id

// Two presenters, on purpose: this one is the platform's message box and beep (text, caption and the platform's
// flags) for the Qt layer and the screens: the system beep of refused input and the plain "Programmierfehler: "
// boxes of controls. The message service's dialog, with its message numbers, colours, anchors and button codes,
// goes through the foundation's MessagePresenter (general/foundation/messagepresenter.h), which this layer cannot
// see; the foundation does not depend on this layer, so neither can serve the other. A test that wants every box
// of a screen test installs both.
class Presenter
{
public:
    virtual ~Presenter() = default;
    // Shows a modal message box; returns one of Id.
    virtual int messageBox(QWidget *parent, const QString &text, const QString &caption, int flags);
    virtual void beep(BeepKind kind);
    // Asks for one line of text, preset with `value`; false when the user cancels (then `value` stays). A
    // secret is shown as stars.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value, bool secret);
};

// The presenter in use; setPresenter(nullptr) goes back to the built-in one (Qt message boxes, QApplication::beep).
// The caller keeps ownership of what it installs.
Presenter &presenter();
void setPresenter(Presenter *presenter);

inline void beep(BeepKind kind = BeepKind::Default)
{
    presenter().beep(kind);
}
int messageBox(const QString &text, const QString &caption, int flags = Mb::Ok);
bool inputQuery(const QString &caption, const QString &prompt, QString &value, bool secret = false);
// The plain box of programmer errors ("Programmierfehler: ..."): the program's title and an OK button.
void showMessage(const QString &text);

// Qt's own dialogs and texts (file and print dialogs, the buttons of standard message boxes) in German: installs
// Qt's German translations ("qtbase_de" from Qt's translation folder) into the application once. False when
// they are not installed on this machine; Qt's texts then stay English.
bool installQtTranslations();

// The screen the forms are placed on (the primary screen unless fixed), and its pixels per inch.
QSize screenSize();
int screenPixelsPerInch();
// Fixes both (tests); std::nullopt returns to the real screen.
void setScreenOverride(std::optional<QSize> size, int pixelsPerInch = 96);

// The application's idle handler: called each time the main event loop has nothing left to do and is about
// to wait. Empty by default; setIdleHandler({}) removes it.
using IdleHandler = std::function<void()>;
const IdleHandler &idleHandler();
void setIdleHandler(IdleHandler handler);
// Runs the idle handler once now (not re-entered while it runs).
void runIdle();

// The synchronising call: runs `method` on the main thread and waits for it. On the main thread (or before
// the application exists) it is a plain call. An exception that `method` throws comes back to the caller
// here instead of entering the main thread's event loop. A call that Qt discards before it runs (the
// application goes) returns without running `method`.
void synchronize(const std::function<void()> &method);

// The current time, replaceable (tests).
QDateTime now();
void setClock(std::function<QDateTime()> clock);

} // namespace vcl
