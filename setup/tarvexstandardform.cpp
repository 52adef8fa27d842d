// The page base of the set-up wizard.
#include "setup/tarvexstandardform.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qorprogramm.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "setup/tarvexmain.h"
#include "transfer/anchors.h"

#include <QCloseEvent>
#include <QCoreApplication>

using namespace controls;

void endApplication()
{
    // exit, not quit: quit would first close every window, and closing a page presses its "Abbrechen".
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

static TQORStdPanel *panel(QWidget *parent, const QString &name, const QRect &bounds, int anchors)
{
    auto *p = new TQORStdPanel(parent);
    p->setObjectName(name);
    p->setSnapToQORRaster(false);
    p->setGeometry(bounds);
    setAnchors(p, anchors);
    return p;
}

static TQORStdButton *button(QWidget *parent, const QString &name, const QRect &bounds)
{
    auto *b = new TQORStdButton(parent);
    b->setObjectName(name);
    b->setGeometry(bounds);
    setAnchors(b, akTop | akRight);
    return b;
}

TTarvexStandardForm::TTarvexStandardForm(QWidget *owner, const QString &name) : TQORForm(owner)
{
    setObjectName(name);
    setBorderStyle(vcl::BorderStyle::Single);
    setBorderIcons(vcl::BorderIcon::SystemMenu | vcl::BorderIcon::Minimize);
    resize(486, 273);
    setMinimumSize(486, 273);

    const int all = akLeft | akTop | akRight | akBottom;
    pnlMain = panel(this, QStringLiteral("pnlMain"), QRect(4, 4, 480, 265), all);
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlHead = panel(pnlMain, QStringLiteral("pnlHead"), QRect(4, 4, 472, 68), akLeft | akTop | akRight);
    pnlHead->Font().setSizeTyp(sfsExtraLarge);
    pnlBody = panel(pnlMain, QStringLiteral("pnlBody"), QRect(4, 76, 472, 112), all);
    pnlFoot = panel(pnlMain, QStringLiteral("pnlFoot"), QRect(4, 192, 472, 68), akLeft | akRight | akBottom);

    sbtnNext = button(pnlFoot, QStringLiteral("sbtnNext"), QRect(320, 20, 140, 30));
    sbtnNext->setCaption(QStringLiteral("Weiter"));
    sbtnNext->setGlyph(BtnKindGlyph(bkWeiter));
    sbtnNext->setNumGlyphs(2);
    sbtnNext->setDefault(true);
    sbtnPrevious = button(pnlFoot, QStringLiteral("sbtnPrevious"), QRect(172, 20, 140, 30));
    sbtnPrevious->setCaption(QStringLiteral("Zurück"));
    sbtnPrevious->setGlyph(BtnKindGlyph(bkZurueck));
    sbtnPrevious->setNumGlyphs(2);
    sbtnPrevious->setCancel(true);
    sbtnCancel = button(pnlFoot, QStringLiteral("sbtnCancel"), QRect(12, 20, 140, 30));
    sbtnCancel->setKind(bkAbbrechen);
    sbtnCancel->setModalResult(0); // a page is no modal dialog: only its handler ends the run
    setTabOrder(sbtnNext, sbtnPrevious);
    setTabOrder(sbtnPrevious, sbtnCancel);

    sbtnNext->OnClick = [this](QObject *sender) { sbtnNextClick(sender); };
    sbtnPrevious->OnClick = [this](QObject *sender) { sbtnPreviousClick(sender); };
    sbtnCancel->OnClick = [this](QObject *sender) { sbtnCancelClick(sender); };
}

void TTarvexStandardForm::FormCreate()
{
    InitForm(objectName(), true);
}

void TTarvexStandardForm::sbtnNextClick(QObject *)
{
    if (!CanLeave())
        return;
    Leave();
    TTarvexStandardForm *next = NextPage();
    if (!next)
        return;
    next->Enter();
    FormNebenRect(next, this, true);
    hide();
    next->ShowPage();
    next->Activate();
}

void TTarvexStandardForm::sbtnPreviousClick(QObject *)
{
    TTarvexStandardForm *previous = PreviousPage();
    if (!previous)
        return;
    hide();
    previous->Enter();
    previous->ShowPage();
}

void TTarvexStandardForm::sbtnCancelClick(QObject *)
{
    if (QORProgramm)
        QORProgramm->ExitCode = ExitCancelled;
    endApplication();
}

void TTarvexStandardForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    sbtnCancel->Click();
}

void TTarvexStandardForm::Execute()
{
    Enter();
    ShowPage();
    Activate();
}

void TTarvexStandardForm::ShowPage()
{
    show();
    changeActiveControl(nullptr); // the control that had the focus when the page was left is left for good
    if (QWidget *first = findNextControl(nullptr, true))
        setActiveControl(first);
}
