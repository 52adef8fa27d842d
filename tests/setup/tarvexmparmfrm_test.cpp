// The wizard pages: the chain of pages, the buttons and keys, and growing the parameter page to fit.
#include "tests/setup/setupstation.h"

#include "general/foundation/qorprogramm.h"
#include "general/screens/buttons/buttonmenu.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "tests/transfer/fakeconnection.h"
#include "transfer/anchors.h"
#include "transfer/connectmedium.h"

#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

// The connection class is the test's FakeConnection, so configuration calls land in its calls list
// rather than on a real line.
class FakeConnectMedium : public TConnectMedium
{
public:
    explicit FakeConnectMedium(const QString &parameter)
        : TConnectMedium(parameter, connectionClass<tarvos::test::FakeConnection>())
    {
    }
};

// Each test starts with the wizard already shown and the scripted TEST medium as the only medium,
// so the first page has exactly one button.
class WizardPages : public SetupStation
{
protected:
    void SetUp() override
    {
        SetupStation::SetUp();
        makeProgram();
        // The factory is cleared before the test medium is registered, so the media the data
        // module registered do not show up as buttons.
        main->MFactory->Clear();
        main->MFactory->RegisterMedium(QStringLiteral("TEST"), QStringLiteral("Testmedium"), QString(),
                                       mediumClass<ScriptedMedium>);
        main->Execute();
    }
    // Chooses the test medium on the first page.
    void choose()
    {
        ASSERT_EQ(mediumPage->ButtonMenu->Buttons().Count(), 1);
        // Index 0 with code "TEST" acts as a press of the only button. The parameter page must
        // then be visible, and ScriptedMedium::last shows that the medium was created.
        mediumPage->ButtonMenuClick(mediumPage->ButtonMenu, 0, QStringLiteral("TEST"));
        ASSERT_TRUE(parameterPage->isVisible());
        ASSERT_TRUE(ScriptedMedium::last);
    }
};

// Next and Previous are hidden on the first page. The press stores the code in MediumCode, titles
// the parameter page with the medium's caption, and ConfigStart is the only call the medium has
// received.
TEST_F(WizardPages, AMediumButtonLeadsToTheParameterPageOfThatMedium)
{
    EXPECT_TRUE(mediumPage->isVisible());
    EXPECT_FALSE(mediumPage->sbtnNext->isVisible());
    EXPECT_FALSE(mediumPage->sbtnPrevious->isVisible());
    EXPECT_EQ(mediumPage->windowTitle(), QStringLiteral("Einrichten - Medium auswählen"));
    choose();
    EXPECT_FALSE(mediumPage->isVisible());
    EXPECT_EQ(main->MediumCode, QStringLiteral("TEST"));
    EXPECT_EQ(parameterPage->windowTitle(), QStringLiteral("Einrichten - Testmedium"));
    EXPECT_EQ(parameterPage->pnlHead->Caption(), QStringLiteral("Testmedium"));
    EXPECT_EQ(ScriptedMedium::last->calls, QStringList{QStringLiteral("start")});
    EXPECT_EQ(ScriptedMedium::last->Mode, 0);
}

// Before each case the page is reset so its body is 472 by 112. Growth follows how far the edit
// reaches the body's right and bottom edges, plus 4. For example, width 472 at x 0 grows by 4, and
// 500 by 150 passes the body by 28 and 38 and grows by 32 and 42. Height 20 stays inside the body,
// so the height does not change.
TEST_F(WizardPages, GrowsOnlyWhenTheMediumsControlsReachTheBodysEdge)
{
    struct Case
    {
        QRect bounds;
        int dw, dh;
        bool onPage = false; // in the medium's settings container, which fills the body
    };
    const Case cases[] = {
        {QRect(8, 8, 100, 20), 0, 0},          // inside the body
        {QRect(0, 0, 472, 20), 4, 0},          // right edge on the body's width
        {QRect(0, 0, 500, 150), 32, 42},       // beyond both edges
        {QRect(8, 8, 100, 20), 0, 0, true},    // the container itself does not count
        {QRect(0, 0, 500, 150), 32, 42, true}, // its controls do
    };
    parameterPage->show(); // its caption button takes a band above the page's panels
    parameterPage->hide();
    for (const Case &c : cases) {
        ScriptedMedium::Bounds = c.bounds;
        ScriptedMedium::OnPage = c.onPage;
        // captionBand() is added to the height so the body comes out at 112 rows whatever height
        // the caption band takes.
        parameterPage->resize(486, 273 + parameterPage->captionBand());
        // Anchors are applied after the resize so the body follows the new page size before it is
        // measured.
        controls::applyAnchors(parameterPage);
        const QSize before = parameterPage->size();
        const QSize body = parameterPage->pnlBody->size();
        ASSERT_EQ(body, QSize(472, 112));
        choose();
        EXPECT_EQ(parameterPage->size(), before + QSize(c.dw, c.dh)) << c.bounds.width();
        // Going back to the medium page lets the next case press the button again and start a
        // fresh configuration with its own bounds.
        parameterPage->sbtnPrevious->Click(); // back to the medium page for the next case
        ASSERT_TRUE(mediumPage->isVisible());
    }
}

// Escape on Next returns to the medium page and ends the configuration with discard, which deletes
// the edit. Choosing the medium again must leave one edit in the body, not the old one plus a new
// one.
TEST_F(WizardPages, EscapeGoesBackAndEndsTheConfiguration)
{
    choose();
    ScriptedMedium *medium = ScriptedMedium::last;
    parameterPage->activateWindow();
    // The test waits until the window is active before sending keys to the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(parameterPage));
    parameterPage->setActiveControl(parameterPage->sbtnNext);
    QTest::keyClick(parameterPage->sbtnNext, Qt::Key_Escape);
    EXPECT_TRUE(mediumPage->isVisible());
    EXPECT_FALSE(parameterPage->isVisible());
    EXPECT_EQ(medium->calls.last(), QStringLiteral("end discard"));
    EXPECT_EQ(medium->label, nullptr);
    choose(); // entered again: one set of controls
    EXPECT_EQ(parameterPage->pnlBody->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size(), 1);
}

// With Valid false, Return presses Weiter, which runs a non-silent validation. When validation
// fails, the configuration is neither ended nor discarded, so the page and the edit both stay.
TEST_F(WizardPages, AFailedValidationKeepsThePageOpen)
{
    choose();
    ScriptedMedium::Valid = false;
    parameterPage->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(parameterPage));
    ASSERT_TRUE(parameterPage->setActiveControl(ScriptedMedium::last->label));
    QTest::keyClick(ScriptedMedium::last->label, Qt::Key_Return); // Enter presses "Weiter", the default button
    EXPECT_TRUE(parameterPage->isVisible());
    EXPECT_EQ(ScriptedMedium::last->calls, (QStringList{QStringLiteral("start"), QStringLiteral("validate")}));
    EXPECT_TRUE(ScriptedMedium::last->label);
}

TEST_F(WizardPages, AConnectionMediumWaitsForTheCallOfComputer1)
{
    testenv::station().dataDir();
    main->MFactory->RegisterMedium(QStringLiteral("FAKE"), QStringLiteral("Leitung"), QString(),
                                   mediumClass<FakeConnectMedium>);
    // Enter builds the buttons from the factory again, so FAKE, registered after Execute, gets the
    // second button.
    mediumPage->Enter();
    mediumPage->ButtonMenuClick(mediumPage->ButtonMenu, 1, QStringLiteral("FAKE"));
    auto *medium = dynamic_cast<TConnectMedium *>(main->MFactory->GetMedium(QStringLiteral("FAKE")));
    ASSERT_NE(medium, nullptr);
    // Choosing the connection medium sets its Partner and the connection's CallDirection. The page
    // title reads "DFÜ - Einstellungen" instead of the medium's caption, and the fake connection
    // records ConfigStart and ConfigChangeStart, both called with 4.
    EXPECT_EQ(medium->Partner, 1);
    EXPECT_EQ(medium->Connection()->CallDirection, 2);
    EXPECT_EQ(parameterPage->windowTitle(), QStringLiteral("Einrichten - DFÜ - Einstellungen"));
    EXPECT_EQ(static_cast<tarvos::test::FakeConnection *>(medium->Connection())->calls,
              QStringList({QStringLiteral("ConfigStart 4"), QStringLiteral("ConfigChangeStart 4")}));
}

// With AbortOnOpen set, CreateStream throws EAbort when Next starts the restore. The run must end
// the event loop by itself before the fallback exits with 99, and leave no pending message,
// nothing shown, ExitCode set to ExitFailed and the page hidden.
TEST_F(WizardPages, AnInstallationGivenUpSilentlyEndsTheRunWithoutAFurtherMessage)
{
    // A failed transfer has shown its message and ends the restore with a silent abort.
    ScriptedMedium::AbortOnOpen = true;
    choose();
    parameterPage->sbtnNextClick(parameterPage->sbtnNext);
    // The timer is local to this test, so if the loop ends by itself, no pending exit is left
    // behind for later loops.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    fallback.start(200);
    EXPECT_NE(QCoreApplication::exec(), 99); // the run ended by itself
    EXPECT_TRUE(GlobalInfo->IsEmpty());      // with nothing left to report
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_EQ(QORProgramm->ExitCode, ExitFailed);
    EXPECT_FALSE(parameterPage->isVisible());
}

// With the factory emptied, Enter builds no medium buttons, yet Abbrechen stays visible and
// enabled so the wizard can still be left.
TEST_F(WizardPages, WithoutMediaOnlyAbbrechenRemains)
{
    main->MFactory->Clear();
    mediumPage->Enter();
    EXPECT_EQ(mediumPage->ButtonMenu->Buttons().Count(), 0);
    EXPECT_TRUE(mediumPage->sbtnCancel->isVisible());
    EXPECT_TRUE(mediumPage->sbtnCancel->isEnabled());
}

} // namespace
