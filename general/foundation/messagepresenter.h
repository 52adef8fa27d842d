// The one place where the foundation puts a dialog on the screen. The message service and the plain
// programmer-error boxes call the current presenter; the message dialog of the screens replaces the
// minimal default, tests install a scripted presenter, and nothing here ever blocks a test.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the message service asks the dialog to show. `group`, `number` and `typ` name the message for
// presenters that answer by message (tests); direct boxes leave them empty.
struct MessageRequest
{
    QString text;
    QString caption;
    int code = 0; // button code: 0 OK, 1 OK/Cancel, 2 Cancel/Retry/Ignore, 3 Yes/No/Cancel,
                  // 4 Yes/No, 5 Retry/Cancel, 32 OK/"zu QOR", others OK
    QColor colour;
    QPointer<QWidget> anchorForm;
    QPointer<QWidget> anchorControl;
    QString group;
    qint32 number = 0;
    quint8 typ = 0;
};

// Modal results of the message dialog.
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrZuQor = 16000,
};

// The message boxes and the beep of the Qt layer and the screens' controls go through vcl::Presenter
// (platform/vcl/system.h) instead; see there.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    // Shows the message dialog and returns its modal result.
    virtual int showMessage(const MessageRequest &request) = 0;
    // A plain box with an OK button; an empty caption means the program's title.
    virtual void showPlainMessage(const QString &caption, const QString &text) = 0;
};

// The current presenter (the default one until another is installed).
MessagePresenter &messagePresenter();
// Installs `presenter` (not owned); nullptr restores the default. Returns the previous one.
MessagePresenter *setMessagePresenter(MessagePresenter *presenter);

// The default: standard message boxes. Without a widget application it shows nothing and answers
// with the first button of the code.
class DefaultMessagePresenter : public MessagePresenter
{
public:
    int showMessage(const MessageRequest &request) override;
    void showPlainMessage(const QString &caption, const QString &text) override;
};

// The answer of the first (leftmost) button of a button code, as the dialog lays them out.
int firstAnswerOfCode(int code);
