// The presenter of the foundation's dialogs and its minimal default on standard message boxes.
#include "general/foundation/messagepresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// Holds the installed presenter and is returned by reference so setMessagePresenter can overwrite
// it; it starts as nullptr, which messagePresenter reads as "use the default".
MessagePresenter *&currentPresenter()
{
    static MessagePresenter *presenter = nullptr;
    return presenter;
}

DefaultMessagePresenter &defaultPresenter()
{
    static DefaultMessagePresenter presenter;
    return presenter;
}

// Standard boxes need a QApplication; under a plain QCoreApplication this is false, and both
// default methods then show nothing.
bool haveWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

struct ButtonSpec
{
    const char16_t *caption;
    int answer;
};

// Gives the buttons of a code from left to right, each with its answer; every code, unknown ones
// included, yields at least one button, so callers may take front().
std::vector<ButtonSpec> buttonsOfCode(int code)
{
    switch (code) {
    case 1:
        return {{u"OK", mrOk}, {u"Abbrechen", mrCancel}};
    case 2:
        return {{u"Abbrechen", mrCancel}, {u"&Wiederholen", mrRetry}, {u"&Ignorieren", mrIgnore}};
    case 3:
        return {{u"&Ja", mrYes}, {u"&Nein", mrNo}, {u"Abbrechen", mrCancel}};
    case 4:
        return {{u"&Ja", mrYes}, {u"&Nein", mrNo}};
    case 5:
        return {{u"&Wiederholen", mrRetry}, {u"Abbrechen", mrCancel}};
    case 32:
        return {{u"OK", mrOk}, {u"zu QOR", mrZuQor}};
    default:
        return {{u"OK", mrOk}};
    }
}

} // namespace

MessagePresenter &messagePresenter()
{
    MessagePresenter *p = currentPresenter();
    return p ? *p : defaultPresenter();
}

MessagePresenter *setMessagePresenter(MessagePresenter *presenter)
{
    MessagePresenter *previous = currentPresenter();
    currentPresenter() = presenter;
    return previous;
}

int firstAnswerOfCode(int code)
{
    return buttonsOfCode(code).front().answer;
}

int DefaultMessagePresenter::showMessage(const MessageRequest &request)
{
    const std::vector<ButtonSpec> buttons = buttonsOfCode(request.code);
    if (!haveWidgets())
        return buttons.front().answer;
    // The anchor form wins as parent; a QPointer whose widget is gone yields nullptr, and the box
    // then has no parent.
    QWidget *parent = request.anchorForm ? request.anchorForm.data() : request.anchorControl.data();
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (request.colour.isValid()) {
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, request.colour);
        box.setPalette(pal);
        box.setAutoFillBackground(true);
    }
    std::vector<std::pair<QAbstractButton *, int>> answers;
    for (const ButtonSpec &b : buttons)
        answers.emplace_back(box.addButton(QString::fromUtf16(b.caption), QMessageBox::AcceptRole), b.answer);
    box.exec();
    for (const auto &[button, answer] : answers) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when the clicked button matches none of the recorded ones, for example when the box
    // is closed without pressing a button.
    return mrCancel;
}

void DefaultMessagePresenter::showPlainMessage(const QString &caption, const QString &text)
{
    if (!haveWidgets())
        return;
    QMessageBox box;
    box.setWindowTitle(caption.isEmpty() ? QCoreApplication::applicationName() : caption);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.addButton(QMessageBox::Ok);
    box.exec();
}
