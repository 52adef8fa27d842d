// The form layer: events of owned components, tab order, enter/exit with a refusable exit, the key router's
// order (shortcuts before the control, dialog keys) and the modal loop.
#include "platform/vcl/actions.h"
#include "platform/vcl/button.h"
#include "platform/vcl/control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace {

// A container or field that records its notifications into a shared log.
class Probe : public QWidget, public Control
{
public:
    Probe(const QString &name, QWidget *parent, QStringList *log, bool focusable) : QWidget(parent), m_log(log)
    {
        setObjectName(name);
        setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
    }
    void enter() override { m_log->append("enter " + objectName()); }
    void exit() override { m_log->append("exit " + objectName()); }
    bool canExit() override { return !refuseExit; }
    void keyDown(int &vk, ShiftState) override { m_log->append(QStringLiteral("down %1").arg(vk)); }
    void keyPress(QChar &ch) override { m_log->append(QStringLiteral("press %1").arg(ch)); }
    void loaded() override { m_log->append("loaded " + objectName()); }

    bool refuseExit = false;
    Event<void(QObject *)> OnChange{this};

private:
    QStringList *m_log;
};

struct FormDeleter
{
    void operator()(Form *form) const { destroyForm(form); }
};
using FormPtr = std::unique_ptr<Form, FormDeleter>;

// form
//   outer (container)
//     a, b
//     inner (container): c, d
//   e
struct NestedForm
{
    QStringList log;
    FormPtr form{new Form};
    Probe *outer, *a, *b, *inner, *c, *d, *e;

    NestedForm()
    {
        outer = new Probe("outer", form.get(), &log, false);
        a = new Probe("a", outer, &log, true);
        b = new Probe("b", outer, &log, true);
        inner = new Probe("inner", outer, &log, false);
        c = new Probe("c", inner, &log, true);
        d = new Probe("d", inner, &log, true);
        e = new Probe("e", form.get(), &log, true);
        form->resize(200, 200);
    }
    void show()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        log.clear();
    }
};

} // namespace

TEST(VclEvent, ClearOwnedEventsCutsComponentsButNotTheOwner)
{
    QStringList log;
    QWidget owner;
    Event<void()> ownEvent(&owner);
    ownEvent = [] {};
    auto *parent = new Probe("p", &owner, &log, false);
    auto *child = new Probe("c", parent, &log, false);
    parent->OnChange = [](QObject *) {};
    child->OnChange = [](QObject *) {};
    ASSERT_TRUE(child->OnChange.assigned());

    clearOwnedEvents(&owner);
    EXPECT_FALSE(parent->OnChange.assigned());
    EXPECT_FALSE(child->OnChange.assigned());
    EXPECT_TRUE(ownEvent.assigned());
}

TEST(VclTabOrder, ListIsDepthFirstAndFollowsExplicitOrder)
{
    NestedForm f;
    auto names = [&] {
        QStringList out;
        for (QWidget *w : tabOrderList(f.form.get()))
            out << w->objectName();
        return out.join(' ');
    };
    EXPECT_EQ(names(), "outer a b inner c d e");
    setTabOrder(f.e, 0);
    EXPECT_EQ(names(), "e outer a b inner c d");
    EXPECT_EQ(tabOrder(f.outer), 1);
    setTabOrder(f.d, 0);
    EXPECT_EQ(names(), "e outer a b inner d c");
}

TEST(VclTabOrder, TabSkipsDisabledAndHiddenAndWraps)
{
    NestedForm f;
    f.show();
    f.b->setEnabled(false);
    f.inner->hide(); // c and d with it
    ASSERT_TRUE(f.form->setActiveControl(f.a));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.form->activeControl(), f.e);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.form->activeControl(), f.a);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.form->activeControl(), f.e);
    EXPECT_EQ(QApplication::focusWidget(), f.e);
    setTabStop(f.a, false);
    EXPECT_EQ(f.form->findNextControl(f.e, true), f.e) << "only e qualifies: the search comes back to it";
    f.e->setEnabled(false);
    EXPECT_EQ(f.form->findNextControl(f.e, true), nullptr);
}

TEST(VclFocus, EnterAndExitRunOverTheContainerChains)
{
    NestedForm f;
    f.show();
    ASSERT_TRUE(f.form->setActiveControl(f.a));
    f.log.clear();
    ASSERT_TRUE(f.form->setActiveControl(f.c));
    EXPECT_EQ(f.log.join(", "), "exit a, enter inner, enter c");
    f.log.clear();
    ASSERT_TRUE(f.form->setActiveControl(f.e));
    EXPECT_EQ(f.log.join(", "), "exit c, exit inner, exit outer, enter e");
}

TEST(VclFocus, RefusedExitKeepsTheFocus)
{
    NestedForm f;
    f.show();
    ASSERT_TRUE(f.form->setActiveControl(f.c));
    f.c->refuseExit = true;
    f.log.clear();

    EXPECT_FALSE(f.form->setActiveControl(f.e));
    QTest::keyClick(f.c, Qt::Key_Tab);
    QTest::mouseClick(f.a, Qt::LeftButton);
    f.e->setFocus(); // a focus move that does not ask first is taken back
    EXPECT_EQ(f.form->activeControl(), f.c);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    EXPECT_TRUE(f.log.filter("enter").isEmpty()) << f.log.join(", ").toStdString();
    EXPECT_TRUE(f.log.filter("exit").isEmpty()) << f.log.join(", ").toStdString();

    f.c->refuseExit = false;
    QTest::keyClick(f.c, Qt::Key_Tab);
    EXPECT_EQ(f.form->activeControl(), f.d);
}

TEST(VclKeyRouter, FormActionsComeBeforeTheFocusedEdit)
{
    FormPtr form(new Form);
    auto *edit = new QLineEdit(form.get());
    auto *list = new ActionList(form.get());
    int plus = 0;
    list->addAction(shortCut(Vk::Add))->OnExecute = [&](Action *) { ++plus; };
    Action *disabled = list->addAction(shortCut('S', Shift::Ctrl));
    disabled->setEnabled(false);
    int saves = 0;
    disabled->OnExecute = [&](Action *) { ++saves; };
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Plus);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(plus, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("+")) << "only the main keyboard's plus is typed";
}

TEST(VclKeyRouter, ControlGetsKeyDownAndCharacter)
{
    NestedForm f;
    f.show();
    ASSERT_TRUE(f.form->setActiveControl(f.a));
    f.log.clear();
    QTest::keyClick(f.a, Qt::Key_X);
    QTest::keyClick(f.a, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(f.log.join(", "), QStringLiteral("down 88, press x, down 17, down 80, press \x10"));
}

TEST(VclKeyRouter, EnterClicksDefaultEscapeClicksCancel)
{
    FormPtr form(new Form);
    auto *edit = new QLineEdit(form.get());
    auto *hiddenCancel = new PushButton(form.get());
    hiddenCancel->setCancel(true);
    hiddenCancel->hide();
    auto *ok = new PushButton(form.get());
    ok->setDefault(true);
    auto *cancel = new PushButton(form.get());
    cancel->setCancel(true);
    QStringList clicks;
    ok->OnClick = [&](QObject *) { clicks << "ok"; };
    cancel->OnClick = [&](QObject *) { clicks << "cancel"; };
    hiddenCancel->OnClick = [&](QObject *) { clicks << "hidden"; };
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->setActiveControl(edit));

    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(form->setActiveControl(cancel));
    QTest::keyClick(cancel, Qt::Key_Return); // the focused button, not the default one
    EXPECT_EQ(clicks.join(' '), "ok cancel cancel");
    EXPECT_TRUE(form->isVisible()) << "Escape never closes a form by itself";
}

// A window that goes while it has the keyboard hands it back to the window that had it before (nobody else does
// without a window manager), and only then: a window that goes in the background leaves the keyboard where it is.
TEST(VclKeyRouter, AWindowThatGoesHandsTheKeyboardBack)
{
    FormPtr page(new Form);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    FormPtr dialog(new Form);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->hide();
    EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));

    FormPtr background(new Form);
    background->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(background.get()));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    page->hide();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), dialog.get());
}

TEST(VclModal, ButtonWithModalResultEndsTheLoop)
{
    FormPtr form(new Form);
    auto *ok = new PushButton(form.get());
    ok->setModalResult(1);
    auto *plain = new PushButton(form.get());
    int hides = 0;
    setModalDriver([&](Form *shown) {
        ASSERT_EQ(shown, form.get());
        QTimer::singleShot(0, [&] {
            plain->click(); // no result: the loop goes on
            form->hide();   // and survives the form hiding and showing again
            ++hides;
            form->show();
            QTimer::singleShot(0, [&] { QTest::keyClick(ok, Qt::Key_Space); });
        });
    });
    EXPECT_EQ(form->showModal(), 1);
    setModalDriver({});
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(form->isVisible());

    ok->click(); // a form that is not modal stays open
    form->show();
    ok->click();
    EXPECT_TRUE(form->isVisible());
}

TEST(VclModal, ClosingTheWindowGivesCancel)
{
    FormPtr form(new Form);
    setModalDriver([](Form *shown) { QTimer::singleShot(0, shown, [shown] { shown->close(); }); });
    EXPECT_EQ(form->showModal(), 2);
    setModalDriver({});
}

TEST(VclLoading, LoadedRunsWhenTheScopeEnds)
{
    NestedForm f;
    {
        LoadingScope loading(f.form.get());
        EXPECT_TRUE(isLoading(f.c));
        EXPECT_TRUE(f.log.isEmpty());
    }
    EXPECT_FALSE(isLoading(f.c));
    EXPECT_EQ(f.log.join(' '), "loaded a loaded b loaded c loaded d loaded inner loaded outer loaded e");
}

TEST(VclSystem, IdleHandlerRunsWhenTheLoopWaits)
{
    int calls = 0;
    QEventLoop loop;
    setIdleHandler([&] {
        ++calls;
        loop.quit();
    });
    QTimer::singleShot(0, [] {});
    QTimer fallback; // a handler that never runs fails instead of waiting for ever
    QObject::connect(&fallback, &QTimer::timeout, &loop, &QEventLoop::quit);
    fallback.start(10000);
    loop.exec();
    EXPECT_GT(calls, 0);
    setIdleHandler({});
    const int before = calls;
    runIdle();
    EXPECT_EQ(calls, before);
}

TEST(VclSystem, ReplaceablePresenterClockAndScreen)
{
    struct Recorder : Presenter
    {
        int messageBox(QWidget *, const QString &text, const QString &caption, int flags) override
        {
            texts << caption + ": " + text;
            return (flags & 0xF) == Mb::YesNo ? Id::No : Id::Ok;
        }
        void beep(BeepKind kind) override { beeps << int(kind); }
        QStringList texts;
        QList<int> beeps;
    } recorder;
    setPresenter(&recorder);
    EXPECT_EQ(vcl::messageBox("Weiter?", "Frage", Mb::YesNo | Mb::IconQuestion), Id::No);
    beep(BeepKind::Error);
    setPresenter(nullptr);
    EXPECT_EQ(recorder.texts, QStringList{"Frage: Weiter?"});
    EXPECT_EQ(recorder.beeps, QList<int>{int(BeepKind::Error)});

    const QDateTime fixed(QDate(2024, 2, 29), QTime(12, 0));
    setClock([&] { return fixed; });
    EXPECT_EQ(now(), fixed);
    setClock({});
    setScreenOverride(QSize(1024, 768), 120);
    EXPECT_EQ(screenSize(), QSize(1024, 768));
    EXPECT_EQ(screenPixelsPerInch(), 120);
    setScreenOverride(std::nullopt);
}
