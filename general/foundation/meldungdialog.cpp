#include "general/foundation/meldungdialog.h"

#include "general/foundation/font.h"
#include "general/foundation/looksettings.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/screen_p.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QStyle>

namespace {

enum class ButtonKind { Ok, Cancel, Yes, No, Retry, Ignore, ZuQOR };

struct ButtonLook
{
    const char *caption;
    int result;
    QStyle::StandardPixmap icon;
};

ButtonLook lookOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Ok:
        return {"OK", mrOk, QStyle::SP_DialogOkButton};
    case ButtonKind::Cancel:
        return {"Abbrechen", mrCancel, QStyle::SP_DialogCancelButton};
    case ButtonKind::Yes:
        return {"&Ja", mrYes, QStyle::SP_DialogYesButton};
    case ButtonKind::No:
        return {"&Nein", mrNo, QStyle::SP_DialogNoButton};
    case ButtonKind::Retry:
        return {"&Wiederholen", mrRetry, QStyle::SP_DialogRetryButton};
    case ButtonKind::Ignore:
        return {"&Ignorieren", mrIgnore, QStyle::SP_DialogIgnoreButton};
    case ButtonKind::ZuQOR: // a retry-style button with its own caption and answer
        return {"zu QOR", mrZuQor, QStyle::SP_DialogRetryButton};
    }
    return {"OK", mrOk, QStyle::SP_DialogOkButton};
}

std::vector<ButtonKind> buttonsOf(int code)
{
    using K = ButtonKind;
    switch (code) {
    case 1:
        return {K::Ok, K::Cancel};
    case 2:
        return {K::Cancel, K::Retry, K::Ignore};
    case 3:
        return {K::Yes, K::No, K::Cancel};
    case 4:
        return {K::Yes, K::No};
    case 5:
        return {K::Retry, K::Cancel};
    case 32:
        return {K::Ok, K::ZuQOR};
    default:
        return {K::Ok};
    }
}

const char ResultProperty[] = "modalResult";

} // namespace

TfrmQORMeldung::TfrmQORMeldung(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(DesignedClientWidth, DesignedClientHeight);
    resize(DesignedClientWidth, DesignedClientHeight);
    look::setWidgetColor(this, clRed); // always replaced when the dialog is filled
    TFont formFont;
    setFont(formFont.toQFont());

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setTextFormat(Qt::PlainText);
    lblText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblText->move(8, 8);
    QPushButton **buttons[] = {&btnAnswer1, &btnAnswer2, &btnAnswer3};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("btnAnswer%1").arg(i + 1));
        button->setAutoDefault(false);
        button->setGeometry(8 + i * (ButtonWidth + 8), 88, ButtonWidth, ButtonHeight);
        connect(button, &QPushButton::clicked, this,
                [this, button] { answer(button->property(ResultProperty).toInt()); });
        *buttons[i] = button;
    }
    FormCreate();
}

void TfrmQORMeldung::FormCreate()
{
    TFont font;
    font.Name = GetQorFontName(sfnDefaultProp);
    font.Color = GetQorColor(sctMeldungenV);
    font.setSize(GetQorFontSize(sfsLarge));
    look::setWidgetFont(lblText, font);
}

void TfrmQORMeldung::FormActivate()
{
    QApplication::beep();
    raise();
    activateWindow();
}

void TfrmQORMeldung::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmQORMeldung::Fill(const QString &text, const QString &caption, int code, TColor color)
{
    look::setWidgetColor(this, color);
    setWindowTitle(caption);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lblText->setText(shown);
    lblText->adjustSize();

    const int clientW = qMax(lblText->width() + 16, DesignedClientWidth);
    const int clientH = qMax(lblText->y() + lblText->height() + ButtonHeight + 16, DesignedClientHeight);
    resize(clientW, clientH);
    // The label spans the dialog so that its centred text sits in the middle.
    lblText->resize(clientW - 16, lblText->height());

    const std::vector<ButtonKind> kinds = buttonsOf(code);
    m_buttonCount = static_cast<int>(kinds.size());
    const int gap = (clientW - m_buttonCount * ButtonWidth) / (m_buttonCount + 1);
    QPushButton *buttons[] = {btnAnswer1, btnAnswer2, btnAnswer3};
    for (int i = 0; i < 3; ++i) {
        QPushButton *button = buttons[i];
        const bool used = i < m_buttonCount;
        button->setVisible(used);
        button->setEnabled(used);
        button->setDefault(false);
        button->move((i + 1) * gap + i * ButtonWidth, clientH - ButtonHeight - 8);
        if (!used)
            continue;
        const ButtonLook look = lookOf(kinds[i]);
        button->setText(QString::fromUtf8(look.caption));
        button->setIcon(style()->standardIcon(look.icon));
        button->setProperty(ResultProperty, look.result);
        // Enter answers with OK or Yes, as on the platform's standard buttons.
        button->setDefault(look.result == mrOk || look.result == mrYes);
    }
}

void TfrmQORMeldung::PlaceDialog(QWidget *anchorForm, QWidget *anchorControl)
{
    const QSize screen = foundation_p::screenSize();
    const QMargins frame = foundation_p::frameMargins(this);
    const int w = width() + frame.left() + frame.right();
    const int h = height() + frame.top() + frame.bottom();
    int left = 0;
    int top = 0;
    if (anchorControl) {
        const QPoint corner = anchorControl->mapToGlobal(QPoint(0, anchorControl->height()));
        left = corner.x();
        if (left + w > screen.width())
            left = screen.width() - w;
        left = qMax(0, left);
        top = corner.y();
        if (top + h > screen.height()) {
            // No room below: above the control.
            top = corner.y() - anchorControl->height() - h;
            if (top + h > screen.height())
                top = screen.height() - h;
        }
        top = qMax(0, top);
    } else if (anchorForm) {
        const QRect form = anchorForm->frameGeometry();
        left = form.left() + (form.width() - w) / 2;
        top = form.top() + (form.height() - h) / 2;
        left = qMax(0, qMin(left, screen.width() - w));
        top = qMax(0, qMin(top, screen.height() - h));
    } else {
        left = (screen.width() - w) / 2;
        top = (screen.height() - h) / 2;
    }
    move(left, top);
}

int TfrmQORMeldung::FillAndShow(const QString &text, const QString &caption, int code, TColor color,
                                QWidget *anchorForm, QWidget *anchorControl)
{
    Fill(text, caption, code, color);
    PlaceDialog(anchorForm, anchorControl);
    m_answered = false;
    const int result = exec();
    if (m_answered)
        return result;
    // The event loop refused to run without an answer: the application is ending. The message is still
    // shown and waits for its answer in the dialog's own loop.
    return ModalLoop();
}

int TfrmQORMeldung::ModalLoop()
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    setWindowModality(Qt::ApplicationModal);
    m_modalResult = mrNone;
    m_inModalLoop = true;
    show();
    QEventLoop loop;
    while (m_modalResult == mrNone && isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    hide();
    m_inModalLoop = false;
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void TfrmQORMeldung::answer(int result)
{
    m_answered = true;
    if (m_inModalLoop)
        m_modalResult = result;
    else
        done(result);
}

void TfrmQORMeldung::closeEvent(QCloseEvent *event)
{
    // Closing the window answers "Abbrechen", as on the platform.
    event->ignore();
    answer(mrCancel);
}

void TfrmQORMeldung::reject()
{
    // Escape presses "Abbrechen", else "Nein", else the button of a box with one answer; a box with several
    // answers and none of them a cancel waits for one of them.
    for (const int cancel : {int(mrCancel), int(mrNo)}) {
        for (QPushButton *button : {btnAnswer1, btnAnswer2, btnAnswer3}) {
            if (button->isVisible() && button->property(ResultProperty).toInt() == cancel) {
                button->click();
                return;
            }
        }
    }
    if (m_buttonCount == 1)
        btnAnswer1->click();
}

int MeldungDialogPresenter::showMessage(const MessageRequest &request)
{
    TfrmQORMeldung dialog;
    const TColor color = request.colour.isValid() ? look::fromQColor(request.colour) : clBtnFace;
    return dialog.FillAndShow(request.text, request.caption, request.code, color, request.anchorForm,
                              request.anchorControl);
}

void installMeldungDialog()
{
    static MeldungDialogPresenter presenter;
    setMessagePresenter(&presenter);
}

int MeldungsDialog(const QString &text, const QString &caption, int code, TColor color, QWidget *anchorForm,
                   QWidget *anchorControl)
{
    MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.code = code;
    request.colour = look::toQColor(color);
    request.anchorForm = anchorForm;
    request.anchorControl = anchorControl;
    return messagePresenter().showMessage(request);
}

static int typDialog(quint8 typ, int code, const QString &text, const QString &caption, QWidget *anchorForm,
                     QWidget *anchorControl)
{
    return MeldungsDialog(text, caption.isEmpty() ? MeldungsTypName(typ) : caption, code,
                          look::fromQColor(MeldungsTypFarbe(typ)), anchorForm, anchorControl);
}

int HinweisDialog(const QString &text, const QString &caption, QWidget *anchorForm, QWidget *anchorControl)
{
    return typDialog(MeldungsTypHinweis, 0, text, caption, anchorForm, anchorControl);
}

int FehlerDialog(const QString &text, const QString &caption, QWidget *anchorForm, QWidget *anchorControl)
{
    return typDialog(MeldungsTypFehler, 0, text, caption, anchorForm, anchorControl);
}

int FrageDialog(const QString &text, const QString &caption, QWidget *anchorForm, QWidget *anchorControl)
{
    return typDialog(MeldungsTypFrage, 4, text, caption, anchorForm, anchorControl);
}
