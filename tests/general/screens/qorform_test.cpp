// The base form: stored geometry against a fixed 800 x 800 screen (read back from the settings file on disk),
// keypad actions, hooks, the function popup and tear-down.
#include "general/foundation/qorinfo.h"
#include "general/screens/captionbutton.h"
#include "general/screens/qorform.h"
#include "platform/vcl/button.h"
#include "platform/vcl/control.h"
#include "platform/vcl/system.h"
#include "platform/win/profile.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>

#include <optional>

namespace {

const QString Settings = QStringLiteral("c:\\temlor.ini");

struct GeometryCase
{
    const char *name;
    QString key;
    vcl::BorderStyle border;
    QSize design;
    QList<QPair<QString, int>> stored; // suffix -> value in section "WINDOW" before the form opens
    QRect expected;
    Qt::WindowStates state;
    // What the closed form leaves in the file (suffix -> value, or nullopt for "not written").
    QList<QPair<QString, std::optional<int>>> saved;
};

int storedValue(const QString &key)
{
    return win::readProfileInt(Settings, QStringLiteral("WINDOW"), key, -424242);
}

} // namespace

TEST(TQORForm, GeometryIsLoadedClampedAndSaved)
{
    using B = vcl::BorderStyle;
    const auto none = std::nullopt;
    const GeometryCase cases[] = {
        {"NothingStoredOpensCentred",
         "FRM",
         B::Sizeable,
         {300, 200},
         {},
         {250, 300, 300, 200},
         {},
         {{"_Left", 250}, {"_Top", 300}, {"_Width", 300}, {"_Height", 200}, {"_Maximized", 0}}},
        {"TinyDesignGetsTheMinimumAfterCentring", "FRM", B::Sizeable, {10, 10}, {}, {395, 386, 40, 50}, {}, {}},
        {"StoredValuesWin",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Left", 10}, {"_Top", 20}, {"_Width", 500}, {"_Height", 400}},
         {10, 20, 500, 400},
         {},
         {}},
        {"Width9999IsIgnored",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Left", 10}, {"_Width", 9999}},
         {10, 300, 300, 200},
         {},
         {}},
        {"FarLeftIsPulledBackToHalfTheWidth",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Left", -5000}},
         {-150, 300, 300, 200},
         {},
         {{"_Left", -150}}},
        {"OffScreenRightAndBottomPulledBack",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Left", 790}, {"_Top", 790}},
         {650, 700, 300, 200},
         {},
         {}},
        {"NegativeTopBecomesZero", "FRM", B::Sizeable, {300, 200}, {{"_Top", -20}}, {250, 0, 300, 200}, {}, {}},
        {"TooLargeIsCutToTheScreen",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Width", 1200}, {"_Height", 1000}},
         {0, 0, 800, 800},
         {},
         {}},
        {"XyzTakesTheWholeScreen", "xyz", B::Sizeable, {300, 200}, {}, {0, 0, 800, 800}, {}, {}},
        {"XyzWithStoredHeightKeepsIt",
         "XYZ",
         B::Sizeable,
         {300, 200},
         {{"_Height", 100}},
         {250, 350, 300, 100},
         {},
         {}},
        {"DialogBorderStoresLeftAndTopOnly",
         "DLG",
         B::Dialog,
         {300, 200},
         {{"_Width", 500}, {"_Height", 400}},
         {250, 300, 300, 200},
         {},
         {{"_Left", 250}, {"_Top", 300}, {"_Width", 500}, {"_Height", 400}, {"_Maximized", 0}}},
        {"MaximizedNeedsAMaximizeButton",
         "DLG",
         B::Dialog,
         {300, 200},
         {{"_Maximized", 1}},
         {250, 300, 300, 200},
         {},
         {{"_Maximized", 0}}},
        {"MaximizedSizeableForm",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Maximized", 1}, {"_Left", 5}},
         {5, 300, 300, 200},
         Qt::WindowMaximized,
         {{"_Maximized", 1}, {"_Left", 5}, {"_Width", none}}},
        {"MinimizedSizeableForm",
         "FRM",
         B::Sizeable,
         {300, 200},
         {{"_Maximized", -1}},
         {250, 300, 300, 200},
         Qt::WindowMinimized,
         {{"_Maximized", -1}, {"_Left", none}}},
        {"NoWindowKeyUsesBareSuffixes",
         "",
         B::Sizeable,
         {300, 200},
         {{"_Left", 12}},
         {12, 300, 300, 200},
         {},
         {{"_Left", 12}, {"_Width", 300}}},
    };
    vcl::setScreenOverride(QSize(800, 800), 96);
    for (const GeometryCase &c : cases) {
        SCOPED_TRACE(c.name);
        (void)win::eraseProfileSection(Settings, QStringLiteral("WINDOW")); // absent on the first row
        for (const auto &[suffix, value] : c.stored)
            ASSERT_TRUE(win::writeProfileInt(Settings, QStringLiteral("WINDOW"), c.key + suffix, value));

        auto *form = new TQORForm;
        form->setBorderStyle(c.border);
        form->resize(c.design);
        form->InitForm(c.key, true);
        EXPECT_EQ(form->geometry(), c.expected);
        EXPECT_EQ(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), c.state);
        vcl::destroyForm(form);

        for (const auto &[suffix, value] : c.saved) {
            SCOPED_TRACE(suffix.toStdString());
            EXPECT_EQ(storedValue(c.key + suffix), value.value_or(-424242));
        }
    }
    vcl::setScreenOverride(std::nullopt);
}

TEST(TQORForm, StoreModeFollowsTheBorderUntilSet)
{
    FormPtr<> form(new TQORForm);
    EXPECT_EQ(form->QORFormPosStoreMode(), CQORFormPosStore_LTWH);
    form->setBorderStyle(vcl::BorderStyle::Single);
    EXPECT_EQ(form->QORFormPosStoreMode(), CQORFormPosStore_LT);
    form->setQORFormPosStoreMode(CQORFormPosStore_No);
    form->setBorderStyle(vcl::BorderStyle::Sizeable);
    EXPECT_EQ(form->QORFormPosStoreMode(), CQORFormPosStore_No);
    form->InitForm("NOSTORE", true);
    form.reset();
    EXPECT_EQ(storedValue("NOSTORE_Maximized"), 0);
    EXPECT_EQ(storedValue("NOSTORE_Left"), -424242);
}

// Saved before it closes, a form writes at its close only what changed since, and nothing once it has left the
// settings file to another program.
TEST(TQORForm, AtItsCloseAFormWritesOnlyAGeometryItHasNotSavedAsItIs)
{
    struct Case
    {
        const char *name;
        bool moved;
        bool left;
    };
    for (const Case &row : {Case{"as saved", false, false}, Case{"moved after the save", true, false},
                            Case{"moved after it left the file", true, true}}) {
        SCOPED_TRACE(row.name);
        (void)win::eraseProfileSection(Settings, QStringLiteral("WINDOW"));
        auto *form = new TQORForm;
        form->InitForm(QStringLiteral("SAVED"), true);
        form->setGeometry(100, 120, 300, 200);
        form->SaveFormGeometry();
        EXPECT_EQ(storedValue(QStringLiteral("SAVED_Left")), 100);
        if (row.left)
            form->LeaveSettingsFile();
        // Someone else writes the file now.
        ASSERT_TRUE(win::writeProfileInt(Settings, QStringLiteral("WINDOW"), QStringLiteral("SAVED_Left"), 7));
        const QByteArray written = testenv::readFile(testenv::driveC() + QStringLiteral("/temlor.ini"));
        if (row.moved)
            form->move(140, 120);
        vcl::destroyForm(form);
        if (row.moved && !row.left) {
            EXPECT_EQ(storedValue(QStringLiteral("SAVED_Left")), 140);
        } else {
            EXPECT_EQ(testenv::readFile(testenv::driveC() + QStringLiteral("/temlor.ini")), written);
        }
    }
}

TEST(TQORForm, AGeometryTheSettingsFileRefusesIsShownOnceAndTheFormStillCloses)
{
    startMessageService();
    const auto stop = qScopeGuard([] {
        GlobalInfo->Clear();
        stopMessageService();
    });
    tarvos::test::ScriptedPresenter presenter;
    // Windows-1252 has no "Ł": the settings file refuses every value of this form.
    const QString key = QStringLiteral("ŁÓDŹ");
    auto *form = new TQORForm;
    form->InitForm(key, true);
    vcl::destroyForm(form);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].group, QStringLiteral("QORALLG"));
    EXPECT_EQ(presenter.shown[0].number, 105);
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    EXPECT_FALSE(QFileInfo::exists(testenv::driveC() + QStringLiteral("/temlor.ini")));

    // A message already on its way to the user stays for its own report.
    GlobalInfo->AddContext(QStringLiteral("Test"), 1, QStringLiteral("TEST"));
    form = new TQORForm;
    form->InitForm(key, true);
    vcl::destroyForm(form);
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("TEST"));
}

namespace {

// Three edits in a form; the form already initialised and active, the last edit focused.
struct FieldForm
{
    FormPtr<> form{new TQORForm};
    QLineEdit *first, *second, *last;

    FieldForm()
    {
        first = new QLineEdit(form.get());
        second = new QLineEdit(form.get());
        last = new QLineEdit(form.get());
        second->move(0, 30);
        last->move(0, 60);
        form->InitForm("FIELDS", true);
        showActive(form.get());
    }
};

} // namespace

TEST(TQORForm, KeypadPlusAndMinusMoveAlongTheTabOrderAndTypeNothing)
{
    FieldForm f;
    ASSERT_TRUE(f.form->setActiveControl(f.last));
    QTest::keyClick(f.last, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(f.form->activeControl(), f.first);
    EXPECT_EQ(QApplication::focusWidget(), f.first);
    QTest::keyClick(f.first, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(f.form->activeControl(), f.last);
    EXPECT_EQ(f.first->text() + f.last->text(), QString()) << "no field received the keypad character";

    f.form->setKeypadPlus(false); // without the action the key is the field's again
    QTest::keyClick(f.last, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(f.last->text(), QStringLiteral("+"));
    EXPECT_EQ(f.form->activeControl(), f.last);
}

TEST(TQORForm, CtrlShiftKeysReachTheirHooks)
{
    QStringList calls;
    FormHooks.CtrlShiftInsert = [&](TQORForm *) { calls << "insert"; };
    FormHooks.CtrlShiftEnter = [&](TQORForm *) { calls << "enter"; };
    FormHooks.FormDestroyed = [&](TQORForm *) { calls << "destroyed"; };
    {
        FieldForm f;
        f.form->setActiveControl(f.second);
        QTest::keyClick(f.second, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(f.second, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(f.second, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier); // empty hook: taken
        EXPECT_EQ(f.form->activeControl(), f.second);
    }
    FormHooks = TFormHooks();
    EXPECT_EQ(calls.join(' '), "insert enter destroyed");
}

TEST(TQORForm, FunctionPopupMirrorsFunktionen)
{
    FormPtr<> form(new TQORForm);
    QMenu *popup = form->functionPopup();
    EXPECT_EQ(popup->objectName(), QStringLiteral("FKPOPUP"));
    EXPECT_EQ(form->popupMenu(), popup);

    auto *bar = new QMenuBar(form.get());
    form->setMainMenu(bar);
    bar->addMenu("&Datei")->addAction("Schließen");
    form->MirrorFunktionenMenu();
    EXPECT_TRUE(popup->actions().isEmpty());

    QMenu *functions = bar->addMenu("F&unktionen");
    QAction *search = functions->addAction("Suchen");
    search->setShortcut(QKeySequence(Qt::Key_F2));
    int searches = 0;
    QObject::connect(search, &QAction::triggered, [&] { ++searches; });
    functions->addSeparator();
    functions->addMenu("Mehr")->addAction("Drucken");
    form->MirrorFunktionenMenu();
    ASSERT_EQ(popup->actions().size(), 3);
    EXPECT_EQ(popup->actions()[0]->text(), "Suchen");
    EXPECT_EQ(popup->actions()[0]->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(popup->actions()[1]->isSeparator());
    ASSERT_TRUE(popup->actions()[2]->menu());
    EXPECT_EQ(popup->actions()[2]->menu()->actions()[0]->text(), "Drucken");
    popup->actions()[0]->trigger();
    EXPECT_EQ(searches, 1);

    form->MirrorFunktionenMenu(); // again: no duplicates, and no sub-menu left over from the last time
    EXPECT_EQ(popup->actions().size(), 3);
    EXPECT_EQ(popup->findChildren<QMenu *>().size(), 1);

    bar->removeAction(functions->menuAction());
    form->MirrorFunktionenMenu();
    EXPECT_TRUE(popup->actions().isEmpty());
    EXPECT_TRUE(popup->findChildren<QMenu *>().isEmpty());
}

namespace {

class FinalField : public QLineEdit, public vcl::Control
{
public:
    using QLineEdit::QLineEdit;
    void finalExit() override { (*log) << "final"; }
    QStringList *log = nullptr;
};

} // namespace

TEST(TQORForm, TearDownCutsEventsAndGivesTheActiveFieldItsFinalExit)
{
    QStringList log;
    auto *form = new TQORForm;
    auto *field = new FinalField(form);
    field->log = &log;
    auto *button = new vcl::PushButton(form);
    button->OnClick = [&](QObject *) { log << "click"; };
    form->InitForm("TEARDOWN", true);
    showActive(form);
    ASSERT_TRUE(form->setActiveControl(field));
    QObject::connect(button, &QObject::destroyed, [&] { log << "button gone"; });
    QObject::connect(field, &QObject::destroyed, [&] {
        log << "field gone";
        button->click(); // anything that fires an event now finds it cut
    });
    vcl::destroyForm(form);
    EXPECT_EQ(log.join(", "), "final, field gone, button gone");
    EXPECT_EQ(storedValue("TEARDOWN_Maximized"), 0);
}

TEST(TCaptionButton, SitsTopRightAndClicksOnlyWhenReleasedOverIt)
{
    FormPtr<> form(new TQORForm);
    form->resize(300, 200);
    form->InitForm("CAPTION", true);
    showActive(form.get());
    TCaptionButton *button = form->captionButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry().right(), 300 - 1 - button->ButtonRightMargin());
    EXPECT_EQ(button->y(), 2);
    form->resize(400, 200);
    EXPECT_EQ(button->geometry().right(), 400 - 1 - button->ButtonRightMargin());

    int clicks = 0;
    button->OnClick = [&](QObject *) { ++clicks; };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    QMouseEvent moveOut(QEvent::MouseMove, QPointF(-20, 40), button->mapToGlobal(QPointF(-20, 40)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &moveOut);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, 40));
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks, 1);

    form->SetHardcopyButtonVisible(false);
    EXPECT_FALSE(button->isVisible());
    auto *late = new QWidget(form.get()); // created later, still below the button
    late->setGeometry(0, 0, 400, 200);
    late->show();
    form->SetHardcopyButtonVisible(true);
    EXPECT_EQ(form->childAt(button->geometry().center()), button);
}
