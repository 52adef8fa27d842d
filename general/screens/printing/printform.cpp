// The hardcopy menu and the grabs.
#include "general/screens/printing/printform.h"

#include "general/foundation/qorinfo.h"
#include "general/screens/printing/chooseform.h"
#include "general/screens/printing/printpreview.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/actions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <memory>

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

namespace {

// Processes events for `ms` milliseconds, so that windows below a hidden one can repaint.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's own visible forms drawn into `area` (screen coordinates), the most recently activated on top:
// what the screen shows of this program where the system refuses to hand out its pixels.
QImage composeOwnWindows(const QRect &area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QList<vcl::Form *> forms = vcl::forms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        if ((*it)->isVisible())
            painter.drawPixmap((*it)->geometry().topLeft() - area.topLeft(), (*it)->grab());
    }
    return image;
}

QImage grabArea(QScreen *screen, const QRect &area)
{
    if (!screen || area.isEmpty())
        return QImage();
    const QRect local = area.translated(-screen->geometry().topLeft());
    QImage image = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
    if (image.isNull())
        image = composeOwnWindows(area);
    return image;
}

// The menu out of sight for a grab; it shows itself again whatever happens.
class MenuHidden
{
public:
    explicit MenuHidden(QWidget *menu) : m_menu(menu)
    {
        menu->hide();
        QCoreApplication::processEvents();
    }
    ~MenuHidden()
    {
        if (!m_menu)
            return;
        m_menu->show();
        bringToFront(m_menu);
    }
    MenuHidden(const MenuHidden &) = delete;
    MenuHidden &operator=(const MenuHidden &) = delete;

private:
    QPointer<QWidget> m_menu;
};

TQORStdPanel *menuPanel(QWidget *parent, const QString &name, const QRect &bounds)
{
    auto *p = new TQORStdPanel(parent);
    p->setObjectName(name);
    p->setSnapToQORRaster(false);
    p->setGeometry(bounds);
    return p;
}

} // namespace

TfrmPrintForm::TfrmPrintForm(QWidget *owner) : TQORForm(owner)
{
    setObjectName(QStringLiteral("frmPrintForm"));
    setWindowTitle(QStringLiteral("Maske drucken"));
    setBorderStyle(vcl::BorderStyle::Single);
    setBorderIcons(vcl::BorderIcon::SystemMenu);
    setFixedSize(344, 280);

    pnlTitle = menuPanel(this, QStringLiteral("pnlTitle"), QRect(4, 4, 336, 40));
    pnlTitle->setCaption(QStringLiteral("Maske drucken"));
    pnlTitle->Font().setSizeTyp(sfsLarge);
    pnlButtons = menuPanel(this, QStringLiteral("pnlButtons"), QRect(4, 48, 336, 184));
    pnlBottom = menuPanel(this, QStringLiteral("pnlBottom"), QRect(4, 236, 336, 40));

    auto *actions = new vcl::ActionList(this);
    int row = 0;
    auto addButton = [&](const QString &name, const QString &caption, int key, void (TfrmPrintForm::*handler)()) {
        auto *button = new TQORStdButton(pnlButtons);
        button->setObjectName(name);
        button->setCaption(caption);
        button->setGeometry(18, 8 + 35 * row++, 300, 30);
        vcl::Action *action = actions->addAction(vcl::shortCut(vcl::Vk::fKey(key)), caption);
        action->OnExecute = [this, handler](vcl::Action *) { (this->*handler)(); };
        button->OnClick = [action](QObject *) { action->execute(); };
        return button;
    };
    btnScreen =
        addButton(QStringLiteral("btnScreen"), QStringLiteral("Bildschirm - F2"), 2, &TfrmPrintForm::acScreenExecute);
    btnScreenSofort = addButton(QStringLiteral("btnScreenSofort"), QStringLiteral("Bildschirm sofort - F3"), 3,
                                &TfrmPrintForm::asScreenSofortExecute);
    btnCurrenForm = addButton(QStringLiteral("btnCurrenForm"), QStringLiteral("Akt. Fenster - F4"), 4,
                              &TfrmPrintForm::acCurrentFormExecute);
    btnCurrFormSofort = addButton(QStringLiteral("btnCurrFormSofort"), QStringLiteral("Akt. Fenster sofort - F5"), 5,
                                  &TfrmPrintForm::asCurrentFormSofortExecute);
    btnChooseForm = addButton(QStringLiteral("btnChooseForm"), QStringLiteral("Fenster wählen - F6"), 6,
                              &TfrmPrintForm::acChooseFormExecute);

    btnZurueck = new TQORStdButton(pnlBottom);
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    btnZurueck->setKind(bkZurueck);
    btnZurueck->setGeometry(196, 5, 130, 30);

    InitForm(objectName(), true);
    SetHardcopyButtonVisible(false);
}

TfrmChooseForm *TfrmPrintForm::chooser() const
{
    return m_chooser;
}

TfrmPrintPreview *TfrmPrintForm::preview() const
{
    return m_preview;
}

QWidget *TfrmPrintForm::currentWindow() const
{
    return CallingForm ? CallingForm.data() : const_cast<TfrmPrintForm *>(this);
}

// --- grabs

QImage TfrmPrintForm::ScreenGrab()
{
    pause(500);
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? grabArea(screen, screen->geometry()) : QImage();
}

QImage TfrmPrintForm::WindowGrab(QWidget *window)
{
    if (!window)
        return QImage();
    return grabArea(window->screen(), window->frameGeometry());
}

// --- preview and immediate print

void TfrmPrintForm::runPreview(const QString &bottomLine, const QString &headLine, const QImage &bitmap, bool atOnce)
{
    std::unique_ptr<TfrmPrintPreview, vcl::FormDeleter> preview(new TfrmPrintPreview);
    m_preview = preview.get();
    preview->CallingFormName = CallingFormName;
    preview->SetBottomLine(bottomLine);
    preview->SetHeadLine(headLine);
    preview->HardcopyBitmap = bitmap;
    if (atOnce)
        preview->PrintImmediately();
    else
        preview->showModal();
}

void TfrmPrintForm::ShowPreview(const QString &bottomLine, const QString &headLine, const QImage &bitmap)
{
    withContext("TfrmPrintForm.ShowPreview", [&] { runPreview(bottomLine, headLine, bitmap, false); });
}

void TfrmPrintForm::PrintAtOnce(const QString &bottomLine, const QString &headLine, const QImage &bitmap)
{
    withContext("TfrmPrintForm.PrintAtOnce", [&] { runPreview(bottomLine, headLine, bitmap, true); });
}

// --- actions

// The menu's actions pass no bottom line.
void TfrmPrintForm::showOrPrint(const QString &headLine, const QImage &bitmap, bool atOnce)
{
    if (atOnce)
        PrintAtOnce(QString(), headLine, bitmap);
    else
        ShowPreview(QString(), headLine, bitmap);
}

void TfrmPrintForm::screenHardcopy(bool atOnce)
{
    const MenuHidden hidden(this);
    const QImage bitmap = ScreenGrab();
    showOrPrint(QStringLiteral("Bildschirm-Hardcopy"), bitmap, atOnce);
}

void TfrmPrintForm::currentFormHardcopy(bool atOnce)
{
    const MenuHidden hidden(this);
    QWidget *window = currentWindow();
    const QImage bitmap = WindowGrab(window);
    showOrPrint(window->windowTitle(), bitmap, atOnce);
}

void TfrmPrintForm::acScreenExecute()
{
    withContext("TfrmPrintForm.acScreenExecute", [&] { screenHardcopy(false); });
}

void TfrmPrintForm::asScreenSofortExecute()
{
    withContext("TfrmPrintForm.asScreenSofortExecute", [&] { screenHardcopy(true); });
}

void TfrmPrintForm::acCurrentFormExecute()
{
    withContext("TfrmPrintForm.acCurrentFormExecute", [&] { currentFormHardcopy(false); });
}

void TfrmPrintForm::asCurrentFormSofortExecute()
{
    withContext("TfrmPrintForm.asCurrentFormSofortExecute", [&] { currentFormHardcopy(true); });
}

void TfrmPrintForm::acChooseFormExecute()
{
    withContext("TfrmPrintForm.acChooseFormExecute", [&] {
        const MenuHidden hidden(this);
        QPointer<QWidget> chosen;
        {
            std::unique_ptr<TfrmChooseForm, vcl::FormDeleter> chooser(new TfrmChooseForm);
            m_chooser = chooser.get();
            chosen = chooser->Choose(this);
        }
        if (!chosen)
            return;
        bringToFront(chosen);
        QCoreApplication::processEvents();
        const QImage bitmap = WindowGrab(chosen);
        ShowPreview(QString(), chosen->windowTitle(), bitmap);
        bringToFront(currentWindow());
    });
}
