// The calendar of date fields, opened with F2 on a shown form: where it opens, on which date, what a taken
// date writes into the field, and that every way out but "&Übernehmen" leaves the field alone.
#include "general/foundation/qorallg.h"
#include "general/screens/popups/tmpdatumseingabeform.h"
#include "general/screens/stdbutton.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/popups_test_support.h"
#include "tests/support/testenv.h"

#include <QCalendarWidget>

using popups_test::PopupForm;

namespace {

// Fixture with two date fields on a shown form: date10 takes a four-digit year ("01.02.2024") and
// date8 a two-digit one ("01.02.24"). PopupForm::SetUp runs first, then the fields are added, then
// showForm, so both fields are on the form when it is shown.
class Calendar : public PopupForm
{
protected:
    void SetUp() override
    {
        PopupForm::SetUp();
        date10 = field(QStringLiteral("edtDatum"), QOR_Datum, 10, QRect(20, 20, 100, 21));
        date8 = field(QStringLiteral("edtKurz"), QOR_Datum, 8, QRect(20, 60, 80, 21));
        showForm();
    }

    // F2 in `edit`; `steps` run in the calendar.
    void pressF2(TQORStdEdit *edit, const std::function<void(TTmpDatumsEingabeForm *)> &steps)
    {
        enter(edit);
        // The lambda captures `steps` by reference, so driver.steps must run before pressF2
        // returns. Every test reads its results right after pressF2 and depends on this.
        driver.steps = [&](vcl::Form *popup) {
            auto *calendar = qobject_cast<TTmpDatumsEingabeForm *>(popup);
            // An ASSERT inside the lambda only leaves the lambda, so `steps` is skipped when the
            // popup is not a calendar.
            ASSERT_NE(calendar, nullptr);
            steps(calendar);
        };
        QTest::keyClick(edit, Qt::Key_F2);
    }
    // A key in the calendar, where the focus is.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // The clock stands at 12 Dec 2026 plus 0.4 of a day. StartDates expects an empty or unreadable
    // field to open on this date.
    tarvos::test::FixedClock clock{EncodeDate(2026, 12, 12) + 0.4};
    TQORStdEdit *date10 = nullptr;
    TQORStdEdit *date8 = nullptr;
};

} // namespace

TEST_F(Calendar, F2OpensBesideTheFieldAndTakesThePickedDay)
{
    date10->SetText(QStringLiteral("01.02.2024"));
    QPoint placed;
    pressF2(date10, [&](TTmpDatumsEingabeForm *calendar) {
        EXPECT_EQ(calendar->windowTitle(), "Datum ermitteln");
        EXPECT_EQ(calendar->calKalender->selectedDate(), QDate(2024, 2, 1));
        EXPECT_EQ(calendar->calKalender->firstDayOfWeek(), Qt::Monday);
        // Upper left of the form: below the field, left edges 4 apart.
        const QPoint fieldOnScreen = date10->mapToGlobal(QPoint(0, 0));
        // Example: with the field's corner at screen (x, y) and its height 21 from the QRect in
        // SetUp, the calendar opens at (x-4, y+25).
        EXPECT_EQ(calendar->pos(), fieldOnScreen + QPoint(-4, date10->height() + 4));
        // The spot is recorded before the key and the click, so it can be compared with what was
        // stored on closing.
        placed = calendar->geometry().topLeft();
        key(Qt::Key_Right);
        EXPECT_EQ(calendar->calKalender->selectedDate(), QDate(2024, 2, 2));
        QTest::mouseClick(calendar->btnUebernehmen, Qt::LeftButton);
    });
    EXPECT_EQ(driver.shown, 1);
    // Right moved 1 Feb to 2 Feb. The accepted day is written in the field's ten-character format
    // and left selected.
    EXPECT_EQ(date10->GetText(), "02.02.2024");
    EXPECT_EQ(date10->selectedText(), "02.02.2024");

    // The position is kept under its window key.
    EXPECT_EQ(StdIniReadInteger("WINDOW", "TMP_DATUMSEINGABE_Left", -1), placed.x());
    EXPECT_EQ(StdIniReadInteger("WINDOW", "TMP_DATUMSEINGABE_Top", -1), placed.y());
}

TEST_F(Calendar, AShortFieldGetsATwoDigitYearByEnter)
{
    date8->SetText(QStringLiteral("01.02.24"));
    pressF2(date8, [&](TTmpDatumsEingabeForm *calendar) {
        key(Qt::Key_Down); // a week later
        EXPECT_EQ(calendar->calKalender->selectedDate(), QDate(2024, 2, 8));
        // Return accepts like the button, and the short field gets the year in two digits.
        key(Qt::Key_Return);
    });
    EXPECT_EQ(date8->GetText(), "08.02.24");
    EXPECT_EQ(date8->selectedText(), "08.02.24");
}

TEST_F(Calendar, StartDates)
{
    struct Row
    {
        const char *text;
        QDate start;
    };
    // Two-digit years resolve against the clock's year 2026: 24 gives 2024, 26 gives 2026, 75
    // gives 1975. Empty and unreadable text open on the clock's date.
    const Row rows[] = {
        {"", QDate(2026, 12, 12)},       {"01.02.24", QDate(2024, 2, 1)}, {"01.02.26", QDate(2026, 2, 1)},
        {"01.02.75", QDate(1975, 2, 1)}, {"xx", QDate(2026, 12, 12)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        date8->writeWindowText(QString::fromUtf8(row.text));
        QDate opened;
        pressF2(date8, [&](TTmpDatumsEingabeForm *calendar) {
            opened = calendar->calKalender->selectedDate();
            // Escape closes each calendar, so the next row's F2 opens a new one.
            key(Qt::Key_Escape);
        });
        EXPECT_EQ(opened, row.start);
    }
}

TEST_F(Calendar, EveryOtherWayOutLeavesTheField)
{
    const std::pair<const char *, std::function<void(TTmpDatumsEingabeForm *)>> closers[] = {
        {"Abbrechen", [](TTmpDatumsEingabeForm *c) { QTest::mouseClick(c->btnAbbrechen, Qt::LeftButton); }},
        {"Escape", [](TTmpDatumsEingabeForm *) { key(Qt::Key_Escape); }},
        {"close box", [](TTmpDatumsEingabeForm *c) { c->close(); }},
    };
    for (const auto &[name, closer] : closers) {
        SCOPED_TRACE(name);
        const auto &close = closer; // a lambda cannot capture a structured binding everywhere yet
        date10->SetText(QStringLiteral("01.02.2024"));
        pressF2(date10, [&](TTmpDatumsEingabeForm *calendar) {
            // Right changes the selection first, so a field that still shows 01.02.2024 proves the
            // change was discarded.
            key(Qt::Key_Right);
            close(calendar);
        });
        EXPECT_EQ(date10->GetText(), "01.02.2024");
    }
    // One opening for each of the three closers.
    EXPECT_EQ(driver.shown, 3);
}

TEST_F(Calendar, AShortFieldRefusesADateOfAnotherCentury)
{
    date8->SetText(QStringLiteral("01.01.50"));
    pressF2(date8, [&](TTmpDatumsEingabeForm *calendar) {
        // Left goes from 1 Jan 1950 to 31 Dec 1949, a year the two-digit field cannot hold.
        // Accepting it leaves the text as it was and plays one error sound.
        key(Qt::Key_Left);
        EXPECT_EQ(calendar->calKalender->selectedDate(), QDate(1949, 12, 31));
        QTest::mouseClick(calendar->btnUebernehmen, Qt::LeftButton);
    });
    EXPECT_EQ(date8->GetText(), "01.01.50");
    EXPECT_EQ(sound.errorSounds, 1);
}

TEST_F(Calendar, NoCalendarSilencesF2)
{
    TMyNumFlags flags = date10->GetmyNumFlags();
    // With mnfNoCalendar set, F2 opens no popup and leaves the text unchanged.
    flags.include(mnfNoCalendar);
    date10->SetmyNumFlags(flags);
    date10->SetText(QStringLiteral("01.02.2024"));
    enter(date10);
    QTest::keyClick(date10, Qt::Key_F2);
    EXPECT_EQ(driver.shown, 0);
    EXPECT_EQ(date10->GetText(), "01.02.2024");
}

TEST_F(Calendar, Screenshot)
{
    date10->SetText(QStringLiteral("24.12.2026"));
    pressF2(date10, [&](TTmpDatumsEingabeForm *calendar) {
        // The calendar marks its focus by the chosen day, not by a frame.
        EXPECT_EQ(layoutcheck::report(layoutcheck::cutTexts(calendar) + layoutcheck::overlaps(calendar)), "");
        EXPECT_TRUE(calendar->grab().save(testenv::artifactDir() + QStringLiteral("/popup_calendar.png")));
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(driver.shown, 1);
}
