// The calculator, opened with F2 from number fields of a shown form and typed into with real keys: results
// per line, the iteration through "Erg. nach A", what accepting writes into the field, and the results it
// refuses; also stand-alone.
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/popups/frmminirechner.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/popups_test_support.h"
#include "tests/support/testenv.h"

using popups_test::PopupForm;

namespace {

// Fixture holding an integer field of width 10 on a shown form. pressF2 enters a field and runs
// steps inside the calculator, and type, result and message read and write its lines.
class Calculator : public PopupForm
{
protected:
    void SetUp() override
    {
        PopupForm::SetUp();
        // Created before the form is shown, unlike the fields that single tests add later.
        betrag = field(QStringLiteral("edtBetrag"), QOR_Integer, 10, QRect(220, 200, 100, 21));
        showForm();
    }

    // F2 in `edit`; `steps` run in the calculator.
    void pressF2(TQORStdEdit *edit, const std::function<void(TfrmMiniRechner *)> &steps)
    {
        // The field is entered before F2, so the key reaches it.
        enter(edit);
        // As with open() in the properties tests, the lambda captures `steps` by reference, so the
        // calculator must be shown before pressF2 returns.
        driver.steps = [&](vcl::Form *popup) {
            auto *calculator = qobject_cast<TfrmMiniRechner *>(popup);
            ASSERT_NE(calculator, nullptr);
            steps(calculator);
        };
        QTest::keyClick(edit, Qt::Key_F2);
    }
    // Replaces the text of a line by typing.
    static void type(TfrmMiniRechner *calculator, int line, const QString &text)
    {
        TQORStdEdit *edit = calculator->edtFeld[std::size_t(line - 1)];
        ASSERT_TRUE(calculator->setActiveControl(edit));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static QString result(TfrmMiniRechner *calculator, int line)
    {
        // Trimmed because the labels are padded, as with "   FEHLER".
        return calculator->lblErg[std::size_t(line - 1)]->text().trimmed();
    }
    // A single space when there is nothing to report.
    static QString message(TfrmMiniRechner *calculator) { return calculator->pnlMeldung->Caption(); }

    TQORStdEdit *betrag = nullptr;
};

} // namespace

TEST_F(Calculator, F2TypesAndAcceptsIntoAnIntegerField)
{
    betrag->SetText(QStringLiteral("100"));
    pressF2(betrag, [&](TfrmMiniRechner *calculator) {
        EXPECT_EQ(calculator->windowTitle(), "QOR Mini-Rechner");
        EXPECT_EQ(calculator->btnOK->Caption(), "&Übernehmen");
        EXPECT_TRUE(calculator->btnAbbruch->isVisible());
        EXPECT_EQ(calculator->edtFeld[0]->GetText().trimmed(), "100");
        EXPECT_EQ(calculator->edtFeld[3]->GetText().trimmed(), "A") << "line 4 shows the newest result";
        EXPECT_EQ(result(calculator, 4), "100");
        type(calculator, 4, QStringLiteral("a x 1,5"));
        EXPECT_EQ(calculator->edtFeld[3]->GetText().trimmed(), "a * 1,5") << "x types *";
        EXPECT_EQ(result(calculator, 4), "150");
        QTest::mouseClick(calculator->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(driver.shown, 1);
    // Written right-aligned over the field's 10 places: 7 spaces and "150".
    EXPECT_EQ(betrag->text(), "       150");
    // The whole accepted text is selected.
    EXPECT_EQ(betrag->selectedText(), "       150");
}

TEST_F(Calculator, AResultPerLine)
{
    pressF2(betrag, [&](TfrmMiniRechner *calculator) {
        type(calculator, 1, QStringLiteral("1  +   99"));
        type(calculator, 2, QStringLiteral("a*2"));
        type(calculator, 3, QStringLiteral("b-a"));
        type(calculator, 4, QStringLiteral("c%"));
        EXPECT_EQ(calculator->edtFeld[0]->GetText().trimmed(), "1 + 99") << "left in display form";
        EXPECT_EQ(result(calculator, 1), "100");
        EXPECT_EQ(result(calculator, 2), "200");
        EXPECT_EQ(result(calculator, 3), "100");
        EXPECT_EQ(result(calculator, 4), "1");
        EXPECT_EQ(message(calculator), " ");

        // Line 2 takes no B: its alphabet refuses it.
        type(calculator, 2, QStringLiteral("b"));
        EXPECT_EQ(calculator->edtFeld[1]->GetText().trimmed(), "");
        EXPECT_EQ(sound.beeps, 1);
        // An error shows in its line and, for the line being typed, in the message line; lines using it fail.
        type(calculator, 3, QStringLiteral("b-"));
        EXPECT_EQ(calculator->lblErg[2]->text(), "   FEHLER");
        EXPECT_EQ(message(calculator), "Abschluß muß Zahl (bzw. Variable A,B,C), Klammerausdruck, Prozent oder = sein");
        EXPECT_EQ(calculator->lblErg[3]->text(), "   FEHLER");
        type(calculator, 1, QStringLiteral("1/0"));
        EXPECT_EQ(message(calculator), "Division durch Null ist nicht möglich");
        // Closing without accepting writes nothing into the field.
        calculator->close();
    });
    EXPECT_EQ(betrag->GetText().trimmed(), "");
}

TEST_F(Calculator, ErgNachAIterates)
{
    pressF2(betrag, [&](TfrmMiniRechner *calculator) {
        type(calculator, 1, QStringLiteral("100"));
        type(calculator, 4, QStringLiteral("a*1,1"));
        QTest::mouseClick(calculator->btnErgNachA, Qt::LeftButton);
        EXPECT_EQ(calculator->edtFeld[0]->GetText().trimmed(), "110");
        EXPECT_EQ(result(calculator, 4), "121");
        EXPECT_EQ(message(calculator), "Durchlauf 2 für Startwert 100");
        QTest::mouseClick(calculator->btnErgNachA, Qt::LeftButton);
        EXPECT_EQ(result(calculator, 4), "133,1");
        EXPECT_EQ(message(calculator), "Durchlauf 3 für Startwert 100");

        // Nothing to feed back.
        type(calculator, 4, QStringLiteral("a*"));
        QTest::mouseClick(calculator->btnErgNachA, Qt::LeftButton);
        EXPECT_EQ(message(calculator), "Üngültiges Ergebnis kann nicht nach A übernommen werden");
        type(calculator, 4, QString());
        QTest::mouseClick(calculator->btnErgNachA, Qt::LeftButton);
        EXPECT_EQ(message(calculator), "Ergebniszeile (Zeile 4) nicht gefüllt - übernahme nach A sinnlos");
        calculator->close();
    });
    // Only the two refused copies beep. The three computations before them do not.
    EXPECT_EQ(sound.beeps, 2);
}

// Every refused result reports its reason, beeps once and leaves modalResult at 0, so the
// calculator stays open for the next row.
TEST_F(Calculator, RefusedResultsKeepTheCalculatorOpen)
{
    struct Row
    {
        const char *line4;
        const char *message;
    };
    const Row rows[] = {
        {"", "Eingabezeile (Zeile 4) nicht gefüllt"},
        {"5*", "Üngültiges Ergebnis kann nicht übernommen werden"},
        {"-2000000000", "Ergebnis zu klein - keine Übernahme"},
        {"2000000000", "Ergebnis zu groß - keine Übernahme"},
    };
    betrag->SetText(QStringLiteral("7"));
    pressF2(betrag, [&](TfrmMiniRechner *calculator) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.line4);
            const int beepsBefore = sound.beeps;
            type(calculator, 4, QString::fromUtf8(row.line4));
            QTest::mouseClick(calculator->btnOK, Qt::LeftButton);
            EXPECT_EQ(message(calculator), QString::fromUtf8(row.message));
            EXPECT_EQ(sound.beeps, beepsBefore + 1);
            EXPECT_EQ(calculator->modalResult(), 0);
        }
        // Escape on the focused control closes without accepting, so the field keeps 7.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(betrag->GetText().trimmed(), "7");
}

// 12 * 10000 = 120000 has 6 digits, more than the field's 4 places. Accepting leaves the field
// unchanged and makes one error sound.
TEST_F(Calculator, AResultTooWideForTheFieldLeavesIt)
{
    TQORStdEdit *klein = field(QStringLiteral("edtKlein"), QOR_Integer, 4, QRect(20, 20, 50, 21));
    klein->SetText(QStringLiteral("12"));
    pressF2(klein, [&](TfrmMiniRechner *calculator) {
        type(calculator, 4, QStringLiteral("a*10000"));
        EXPECT_EQ(result(calculator, 4), "120000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the default button
    });
    EXPECT_EQ(klein->GetText().trimmed(), "12");
    EXPECT_EQ(sound.errorSounds, 1);
}

// With 2 decimals, 19,99 * 3 = 59,97 is written right-aligned over 10 places: 5 spaces and 5
// characters.
TEST_F(Calculator, DecimalFieldGetsItsFormat)
{
    TQORStdEdit *preis = field(QStringLiteral("edtPreis"), QOR_Float, 10, QRect(20, 20, 100, 21));
    preis->SetmyNumNachkomma(2);
    preis->SetText(QStringLiteral("19,99"));
    pressF2(preis, [&](TfrmMiniRechner *calculator) {
        EXPECT_EQ(calculator->edtFeld[0]->GetText().trimmed(), "19,99");
        type(calculator, 4, QStringLiteral("a*3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(preis->text(), "     59,97");
}

TEST_F(Calculator, StandAloneOnlyComputes)
{
    bool accepted = false;
    driver.steps = [&](vcl::Form *popup) {
        auto *calculator = qobject_cast<TfrmMiniRechner *>(popup);
        ASSERT_NE(calculator, nullptr);
        EXPECT_TRUE(calculator->standAlone());
        EXPECT_FALSE(calculator->btnAbbruch->isVisible());
        EXPECT_EQ(calculator->btnOK->Caption(), "&Beenden");
        type(calculator, 4, QStringLiteral("5*"));
        QTest::mouseClick(calculator->btnOK, Qt::LeftButton);
    };
    EXPECT_EQ(double(MiniRechner(QStringLiteral("3"), nullptr, nullptr, accepted)), 0.0);
    EXPECT_TRUE(accepted) << "closed with Beenden whatever line 4 holds";
    EXPECT_EQ(driver.shown, 1);
}

TEST_F(Calculator, Screenshot)
{
    betrag->SetText(QStringLiteral("250"));
    pressF2(betrag, [&](TfrmMiniRechner *calculator) {
        type(calculator, 2, QStringLiteral("a * 19 %"));
        type(calculator, 3, QStringLiteral("a + b"));
        type(calculator, 4, QStringLiteral("c / 3"));
        EXPECT_EQ(layoutcheck::problems(calculator), "");
        EXPECT_TRUE(calculator->grab().save(testenv::artifactDir() + QStringLiteral("/popup_calculator.png")));
        calculator->close();
    });
    EXPECT_EQ(driver.shown, 1);
}
