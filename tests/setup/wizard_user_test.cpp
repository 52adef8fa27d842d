// The wizard as a user meets it, on the pages with the program's four media: real key events, sent where the
// user's keys go (the focused control of the active page), a medium menu that shows every medium, and pages
// whose controls all fit.
#include "tests/setup/setupstation.h"

#include "general/foundation/qorallg.h"
#include "general/screens/buttons/buttonmenu.h"
#include "general/screens/buttons/pnlbtn.h"
#include "general/screens/focusbevel.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/system.h"
#include "tests/general/screens/layoutcheck.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

class Wizard : public SetupStation
{
protected:
    void SetUp() override
    {
        SetupStation::SetUp();
        testenv::station().declareDrive(QLatin1Char('a'), QStringLiteral("DISKETTE"), "removable");
        makeProgram();
        main->Execute();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mediumPage));
    }

    // A key pressed by the user: it goes to the focused control of the active window.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the focus";
        QTest::keyClick(target, key, modifiers);
    }
    // The page that is shown, once it is active.
    static void waitActive(QWidget *page) { ASSERT_TRUE(QTest::qWaitForWindowActive(page)); }

    // The name of the focused control and whether the focus frame stands around it.
    static QString focused()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("(none)");
        // A panel button draws its own frame; other controls have the form's focus frame around them.
        auto *panelButton = qobject_cast<TCustomPnlBtn *>(focus);
        bool framed = panelButton && panelButton->FocusFrame();
        for (TQORFocusBevel *bevel : focus->window()->findChildren<TQORFocusBevel *>())
            framed |=
                bevel->isVisible() && bevel->framedControl() == focus && bevel->geometry().contains(focus->geometry());
        return focus->objectName() + (framed ? QString() : QStringLiteral(" (no frame)"));
    }
    QString menuButton(int index) const { return mediumPage->ButtonMenu->ButtonControls().at(index)->objectName(); }
};

TEST_F(Wizard, APageOpensWithTheFocusOnItsFirstControlNotOnOneKeptFromBefore)
{
    press(Qt::Key_Return); // "Wechselmedium"
    waitActive(parameterPage);
    EXPECT_EQ(main->MediumCode, QStringLiteral("WMEDIUM"));
    EXPECT_EQ(focused(), QStringLiteral("DriveComboBox"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("sbtnCancel"));
    press(Qt::Key_Escape); // "Zurück"
    waitActive(mediumPage);
    EXPECT_EQ(focused(), menuButton(0));
    EXPECT_EQ(mediumPage->ButtonMenu->EnteredIndex(), 0) << "entered again: it shows its highlight";
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), menuButton(1));
    press(Qt::Key_Return); // "Netz": its page has no settings control
    waitActive(parameterPage);
    EXPECT_EQ(main->MediumCode, QStringLiteral("NMEDIUM"));
    EXPECT_EQ(focused(), QStringLiteral("sbtnNext")) << "Enter presses Weiter, not the Abbrechen of before";
}

TEST_F(Wizard, TabAndShiftTabWalkEveryControlOnceInTheOrderOfThePage)
{
    press(Qt::Key_Return);
    waitActive(parameterPage);
    const QStringList order{"DriveComboBox", "sbtnNext", "sbtnPrevious", "sbtnCancel", "DriveComboBox"};
    QStringList forward{focused()}, backward{focused()};
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focused();
    }
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        backward << focused();
    }
    QStringList reversed(order.rbegin(), order.rend());
    EXPECT_EQ(forward, order);
    EXPECT_EQ(backward, reversed);
}

TEST_F(Wizard, UpAndDownMoveThroughTheMediumMenu)
{
    EXPECT_EQ(focused(), menuButton(0));
    struct Step
    {
        Qt::Key key;
        int button;
    };
    const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2},  {Qt::Key_Down, 3}, {Qt::Key_Down, 0},
                          {Qt::Key_Up, 3},   {Qt::Key_Right, 0}, {Qt::Key_Left, 3}, {Qt::Key_Up, 2}};
    for (const Step &step : steps) {
        SCOPED_TRACE(&step - steps);
        press(step.key);
        EXPECT_EQ(focused(), menuButton(step.button));
        EXPECT_EQ(mediumPage->ButtonMenu->EnteredIndex(), step.button);
    }
    press(Qt::Key_Return); // the button the arrows reached
    waitActive(parameterPage);
    EXPECT_EQ(main->MediumCode, QStringLiteral("TRANSFER"));
}

TEST_F(Wizard, TheMediumMenuShowsEveryMediumAlsoInTheSmallestWindow)
{
    TQORStdButtonMenu *menu = mediumPage->ButtonMenu;
    ASSERT_EQ(menu->ContentHeight(), 4 * 25);
    for (const QSize size : {mediumPage->size(), mediumPage->minimumSize()}) {
        mediumPage->resize(size);
        EXPECT_GE(menu->height(), menu->ContentHeight()) << size.height();
        EXPECT_EQ(menu->VertRange(), 0) << "no medium waits below a scroll bar";
    }
    // On a screen too low for all of them the page takes the screen's height and the menu scrolls.
    vcl::setScreenOverride(QSize(640, 300));
    mediumPage->Enter();
    EXPECT_LE(mediumPage->frameGeometry().height(), 300);
    EXPECT_GT(menu->VertRange(), 0);
}

// Each start places the pages where the last one left them: the medium page, which grows to show its whole menu,
// does not grow again from a height it has stored.
TEST_F(Wizard, EveryStartPlacesThePagesWhereTheLastOneLeftThem)
{
    const auto stored = [] {
        QStringList values;
        for (const char *page : {"frmTarvexMedium", "frmTarvexMParm"}) {
            for (const char *edge : {"_Left", "_Top", "_Width", "_Height"})
                values << QString::number(
                    StdIniReadInteger(QStringLiteral("WINDOW"), QLatin1String(page) + QLatin1String(edge), -1));
        }
        return values.join(QLatin1Char(' '));
    };
    QStringList starts;
    for (int start = 0; start < 3; ++start) {
        delete parameterPage; // the pages store their places as they go
        delete mediumPage;
        delete main;
        starts << stored();
        makeProgram();
        main->Execute();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mediumPage));
    }
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_EQ(starts[2], starts[0]);
}

TEST_F(Wizard, EveryPageShowsItsControlsWhole)
{
    testenv::station().dataDir(); // the connection settings file of the ISDN page
    QDir().mkpath(testenv::artifactDir());
    const auto check = [](TTarvexStandardForm *page, const QString &name) {
        SCOPED_TRACE(name.toStdString());
        waitActive(page);
        EXPECT_EQ(layoutcheck::problems(page), "");
        EXPECT_TRUE(page->grab().save(testenv::artifactDir() + QStringLiteral("/wizard-%1.png").arg(name)));
    };
    check(mediumPage, QStringLiteral("medium"));
    for (int i = 0; i < mediumPage->ButtonMenu->Buttons().Count(); ++i) {
        const QString code = mediumPage->ButtonMenu->Buttons().Items(i)->ButtonName();
        mediumPage->ButtonMenuClick(mediumPage->ButtonMenu, i, code);
        check(parameterPage, code);
        parameterPage->sbtnPrevious->Click();
        waitActive(mediumPage);
    }
}

} // namespace
