// The field-properties dialog, opened from fields of a shown form: the choices it offers per kind, what
// confirming writes into the field's engine, what cancelling keeps, how the choices hold each other, and the
// information lines.
#include "general/screens/data/radiogroup.h"
#include "general/screens/maskkern/persed.h"
#include "general/screens/popups/frmfeldeigenschaften.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/popups_test_support.h"
#include "tests/support/testenv.h"

#include <QMenu>
#include <QRegularExpression>

using popups_test::PopupForm;

namespace {

constexpr int PropertiesItem = 25; // "Ei&genschaften" of the field's popup menu

// Fixture in which each test first gets its form shown, then adds its own fields. field() creates
// an edit, and open() enters it and runs the given steps inside the dialog. boxes(), group() and
// info() turn the dialog's state into strings, so a whole row of choices can be compared in one
// expectation.
class Properties : public PopupForm
{
protected:
    void SetUp() override
    {
        PopupForm::SetUp();
        // Only the form is shown here. Fields are created later by each test, on the already shown
        // form.
        showForm();
    }

    // Each field gets the same name "edtFeld" and the same rectangle. The loops below delete each
    // field before creating the next, so only one such field exists at a time.
    TQORStdEdit *field(TQORFeldTyp typ, int maxLength = 10, int decimals = 0)
    {
        TQORStdEdit *edit = PopupForm::field(QStringLiteral("edtFeld"), typ, maxLength, QRect(20, 20, 120, 21));
        // Decimals are set after the base helper has built the field. The default of 0 leaves
        // integer and text fields as they come.
        edit->SetmyNumNachkomma(decimals);
        return edit;
    }
    // The field's popup entry "Ei&genschaften"; `steps` run in the dialog. True when it was confirmed.
    void open(TQORStdEdit *edit, const std::function<void(TfrmFeldEigenschaften *)> &steps)
    {
        // The field is entered before its menu item runs, which is the state a user reaches by
        // clicking into it first.
        enter(edit);
        // This lambda captures `steps` by reference, so it is only usable while open() is still
        // running. The dialog therefore has to be shown from within PopupItemClick below.
        driver.steps = [&](vcl::Form *popup) {
            auto *dialog = qobject_cast<TfrmFeldEigenschaften *>(popup);
            // An ASSERT inside a lambda only leaves the lambda. A wrong popup type skips the
            // steps, but the test goes on.
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
        };
        // The menu entry is triggered directly on the field's engine, without showing the menu.
        // FromTheFieldsMenuAndScreenshot covers the real menu path.
        edit->kern().PopupItemClick(PropertiesItem);
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static void choose(TQORStdRadioGroup *group, int item) { click(group->button(item)); }
    static void confirm(TfrmFeldEigenschaften *dialog) { click(dialog->btnOK); }

    // The shown check boxes, "[x]" for a ticked one and "-" for a disabled one.
    static QStringList boxes(TfrmFeldEigenschaften *d)
    {
        QStringList shown;
        for (QCheckBox *box :
             {d->chkAutoComplete, d->chkFirstLetterCap, d->chkRechnerKalenderZulassen, d->chkKommaSpezialFunktion,
              d->chkNumPlusSpezialFunktion, d->chkNumMinusSpezialFunktion}) {
            if (box->isHidden())
                continue;
            // Builds the disabled prefix, then the tick mark, a space and the box text. A
            // disabled, unticked "Anfang_Groß" thus becomes "-[ ] Anfang_Groß".
            shown.append(QStringLiteral("%1%2 %3").arg(box->isEnabled() ? QString() : QStringLiteral("-"),
                                                       box->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]"),
                                                       box->text()));
        }
        return shown;
    }
    // The items of a group, "(o)" for the selected one; a "-" in front when the group is disabled.
    static QString group(TQORStdRadioGroup *g)
    {
        QStringList items;
        for (int i = 0; i < g->Items().size(); ++i)
            items.append((g->ItemIndex() == i ? QStringLiteral("(o) ") : QStringLiteral("( ) ")) + g->Items()[i]);
        return (g->isEnabled() ? QString() : QStringLiteral("-")) + items.join(QStringLiteral(", "));
    }
    // The lines of lsbInfo, in list order, as the dialog filled them.
    static QStringList info(TfrmFeldEigenschaften *d)
    {
        QStringList lines;
        for (int i = 0; i < d->lsbInfo->count(); ++i)
            lines.append(d->lsbInfo->item(i)->text());
        return lines;
    }
};

} // namespace

// For each kind of field, a row sets up the field, opens the dialog, compares every group and box
// with the row, and cancels. Because of the cancel, no row's choices reach the next field.
TEST_F(Properties, ChoicesPerKind)
{
    // One kind of field. boxes, history and hochRunter are the exact strings that boxes() and
    // group() must return for it.
    struct Row
    {
        const char *name;
        TQORFeldTyp typ;
        int decimals;
        bool password;
        TMyNumFlags designed; // added to the field's flags before it is first entered
        TOverwriteInsertToggle toggle;
        QStringList boxes;
        QString history;
        QString hochRunter;
        QString insertRule; // the selected item of cmbEingabemodus
    };
    // Shared expectations. normalCounting adds the third item that the date row expects; the
    // decimal rows show only the two items of `normal`.
    const QString normal = QStringLiteral("(o) *Normal, ( ) gemerkte Werte blättern");
    const QString normalCounting = normal + QStringLiteral(", ( ) hoch/runter zählen");
    const QString remembered = QStringLiteral("(o) *dauerhaft merken, ( ) vorübergehend merken, ( ) nicht merken");
    const Row rows[] = {
        {"text",
         QOR_Character,
         0,
         false,
         {mnfAutoComplete, mnfUpDownHistory},
         oitDefault,
         {"[x] *AutoComplete", "[ ] Anfang_Groß", "[ ] Num + als TAB", "[ ] Num - als Back-TAB"},
         remembered,
         "( ) Normal, (o) *gemerkte Werte blättern",
         "*umschaltbar (Einfg-Taste)"},
        {"date",
         QOR_Datum,
         0,
         false,
         {},
         oitAlwaysInsert,
         {"[ ] AutoComplete", "[ ] Anfang_Groß", "[x] *Kalender zulassen", "[ ] Num + als TAB",
          "[ ] Num - als Back-TAB"},
         remembered,
         normalCounting,
         "*immer einfügen"},
        {"decimal without decimals",
         QOR_Float,
         0,
         false,
         {mnfUpDownIncDec, mnfNoMiniRechner}, // counting is normalised away for decimals
         oitDefault,
         {"[ ] Mini-Rechner zulassen", "[ ] Num + als TAB", "[ ] Num - als Back-TAB"},
         remembered,
         "(o) Normal, ( ) gemerkte Werte blättern",
         "*umschaltbar (Einfg-Taste)"},
        {"decimal with two decimals",
         QOR_Float,
         2,
         false,
         {mnfFormatWhenKomma},
         oitDefault,
         {"[x] *Mini-Rechner zulassen", "[x] *Komma Sonderfunktion", "[ ] Num + als TAB", "[ ] Num - als Back-TAB"},
         remembered,
         normal,
         "*umschaltbar (Einfg-Taste)"},
        {"integer",
         QOR_Integer,
         0,
         false,
         {mnfUpDownIncDec, mnfNextWhenNumPlus, mnfNoPersistentHistory},
         oitOnEnterOverwrite,
         {"[x] *Mini-Rechner zulassen", "[x] *Num + als TAB", "[ ] Num - als Back-TAB"},
         "( ) dauerhaft merken, (o) *vorübergehend merken, ( ) nicht merken",
         "( ) Normal, ( ) gemerkte Werte blättern, (o) *hoch/runter zählen",
         "*anfangs überschreiben"},
        {"password",
         QOR_Character,
         0,
         true,
         {mnfAutoComplete, mnfMouseHistory},
         oitDefault,
         {"-[ ] *AutoComplete", "-[ ] Anfang_Groß", "-[ ] Num + als TAB", "-[ ] Num - als Back-TAB"},
         "-( ) *dauerhaft merken, ( ) vorübergehend merken, (o) nicht merken",
         "-" + normal,
         "*umschaltbar (Einfg-Taste)"},
    };
    // Each row gets a fresh field, which is deleted at the end of the loop body.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORStdEdit *edit = field(row.typ, 10, row.decimals);
        // A null QChar gives the field no password character. Only the password row sets '*'.
        edit->setPasswordChar(row.password ? u'*' : QChar());
        // The row's flags are added to the kind's own flags. This happens before open(), which is
        // the first time the field is entered.
        edit->SetmyNumFlags(edit->GetmyNumFlags() + row.designed);
        edit->SetMyOverwriteInsertToggle(row.toggle);
        open(edit, [&](TfrmFeldEigenschaften *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Feldeigenschaften bestimmen");
            EXPECT_EQ(boxes(dialog), row.boxes);
            EXPECT_EQ(group(dialog->rgrHistory), row.history);
            EXPECT_EQ(group(dialog->rgrHochRunter), row.hochRunter);
            // The mouse group must offer as many items as the up/down group for every kind. That
            // includes the third counting item where it is shown.
            EXPECT_EQ(dialog->rgrMausScrollVerhalten->Items().size(), dialog->rgrHochRunter->Items().size());
            // Only the password row disables the mouse group.
            EXPECT_EQ(dialog->rgrMausScrollVerhalten->isEnabled(), !row.password);
            EXPECT_EQ(dialog->cmbEingabemodus->text(), row.insertRule);
            // Every kind lists the same five insert rules. Only the selected one differs.
            EXPECT_EQ(dialog->cmbEingabemodus->Items().Strings().size(), 5);
            // Cancelling leaves the field as the row set it. The next expectations are still made
            // on a new field.
            click(dialog->btnAbbruch);
        });
        delete edit;
    }
}

// Each row makes its choices and confirms. The field's flags must then equal the flags read before
// opening, plus `on` and minus `off`.
TEST_F(Properties, ConfirmedChoicesBecomeTheFieldsFlags)
{
    struct Row
    {
        const char *name;
        TQORFeldTyp typ;
        int decimals;
        std::function<void(TfrmFeldEigenschaften *)> choose;
        TMyNumFlags on;
        TMyNumFlags off;
    };
    // Example: for "remember for the session", choosing item 1 of the history group must add
    // mnfNoPersistentHistory and take away mnfNoHistory, leaving every other flag as it was.
    const Row rows[] = {
        {"remember for the session",
         QOR_Character,
         0,
         [](TfrmFeldEigenschaften *d) { choose(d->rgrHistory, 1); },
         {mnfNoPersistentHistory},
         {mnfNoHistory}},
        {"auto completion and capital first letter",
         QOR_Character,
         0,
         [](TfrmFeldEigenschaften *d) {
             click(d->chkAutoComplete);
             click(d->chkFirstLetterCap);
         },
         {mnfAutoComplete, mnfFirstLetterCap},
         {}},
        {"no calendar",
         QOR_Datum,
         0,
         [](TfrmFeldEigenschaften *d) { click(d->chkRechnerKalenderZulassen); },
         {mnfNoCalendar},
         {}},
        {"no calculator",
         QOR_Integer,
         0,
         [](TfrmFeldEigenschaften *d) { click(d->chkRechnerKalenderZulassen); },
         {mnfNoMiniRechner},
         {}},
        {"comma function",
         QOR_Float,
         2,
         [](TfrmFeldEigenschaften *d) { click(d->chkKommaSpezialFunktion); },
         {mnfFormatWhenKomma},
         {}},
        {"keypad plus and minus",
         QOR_Character,
         0,
         [](TfrmFeldEigenschaften *d) {
             click(d->chkNumPlusSpezialFunktion);
             click(d->chkNumMinusSpezialFunktion);
         },
         {mnfNextWhenNumPlus, mnfPrevWhenNumMinus},
         {}},
        {"arrows count, mouse browses",
         QOR_Integer,
         0,
         [](TfrmFeldEigenschaften *d) {
             choose(d->rgrHochRunter, 2);
             choose(d->rgrMausScrollVerhalten, 1);
         },
         {mnfUpDownIncDec, mnfMouseHistory},
         {mnfUpDownHistory, mnfMouseIncDec}},
        {"nothing remembered",
         QOR_Character,
         0,
         [](TfrmFeldEigenschaften *d) { choose(d->rgrHistory, 2); },
         {mnfNoHistory, mnfNoPersistentHistory},
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORStdEdit *edit = field(row.typ, 10, row.decimals);
        // Read before the dialog opens. The expectation is relative to it, so the defaults of each
        // kind need not be listed.
        const TMyNumFlags before = edit->GetmyNumFlags();
        open(edit, [&](TfrmFeldEigenschaften *dialog) {
            row.choose(dialog);
            confirm(dialog);
        });
        // The whole flag set is compared, so a choice that also changed an unrelated flag fails
        // here.
        EXPECT_EQ(edit->GetmyNumFlags(), before + row.on - row.off);
        delete edit;
    }
}

// "immer einfügen" switches the field to insert mode as soon as it is confirmed. "anfangs
// einfügen" only does so when the field is next entered.
TEST_F(Properties, InsertRuleTakesEffectAtOnceOrOnEntering)
{
    TQORStdEdit *edit = field(QOR_Character);
    // A second field, used only to leave the first one and come back to it.
    TQORStdEdit *other = PopupForm::field(QStringLiteral("edtAnders"), QOR_Character, 10, QRect(20, 60, 120, 21));
    // Overwrite mode first, so that a switch to insert mode can be seen.
    edit->kern().setInsertMode(false);
    open(edit, [&](TfrmFeldEigenschaften *dialog) {
        // Keys only reach the combo once it is the dialog's active control.
        ASSERT_TRUE(dialog->setActiveControl(dialog->cmbEingabemodus));
        // The combo drops its list on the first key; Return takes the item.
        for (Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return})
            QTest::keyClick(dialog->cmbEingabemodus, key);
        // End reaches the last rule and two Ups go two above it. The second part shows the last
        // rule is "anfangs einfügen".
        EXPECT_EQ(dialog->cmbEingabemodus->text(), "immer einfügen");
        confirm(dialog);
    });
    EXPECT_EQ(edit->GetMyOverwriteInsertToggle(), oitAlwaysInsert);
    EXPECT_TRUE(edit->kern().insertMode()) << "switched at once";

    // Back to overwrite mode, so the second rule starts from the same state.
    edit->kern().setInsertMode(false);
    open(edit, [&](TfrmFeldEigenschaften *dialog) {
        ASSERT_TRUE(dialog->setActiveControl(dialog->cmbEingabemodus));
        QTest::keyClick(dialog->cmbEingabemodus, Qt::Key_End);
        QTest::keyClick(dialog->cmbEingabemodus, Qt::Key_Return);
        // End alone, then Return, takes the last of the five rules.
        EXPECT_EQ(dialog->cmbEingabemodus->text(), "anfangs einfügen");
        confirm(dialog);
    });
    EXPECT_EQ(edit->GetMyOverwriteInsertToggle(), oitOnEnterInsert);
    // Confirming alone leaves overwrite mode untouched.
    EXPECT_FALSE(edit->kern().insertMode()) << "not before the field is entered";
    // Leaving for the other field and entering again applies the rule.
    enter(other);
    enter(edit);
    EXPECT_TRUE(edit->kern().insertMode());
}

// On a password field, the dialog drops the history-based choices and forces the "No" flags even
// when it is cancelled. A field that needs no such change keeps everything on cancel.
TEST_F(Properties, CancellingKeepsOnlyTheNormalisation)
{
    TQORStdEdit *secret = field(QOR_Character);
    secret->setPasswordChar(u'*');
    const TMyNumFlags before = secret->GetmyNumFlags();
    // Worked case: before + {mnfAutoComplete, mnfUpDownHistory, mnfFirstLetterCap} goes in, and
    // before + {mnfNoHistory, mnfNoPersistentHistory, mnfNoCalendar, mnfNoMiniRechner} must come
    // out.
    const TMyNumFlags cleared{mnfAutoComplete, mnfUpDownHistory, mnfFirstLetterCap};
    const TMyNumFlags forced{mnfNoHistory, mnfNoPersistentHistory, mnfNoCalendar, mnfNoMiniRechner};
    secret->SetmyNumFlags(before + cleared);
    // Escape is sent to the OK button, yet it cancels the dialog.
    open(secret, [&](TfrmFeldEigenschaften *dialog) { QTest::keyClick(dialog->btnOK, Qt::Key_Escape); });
    EXPECT_EQ(secret->GetmyNumFlags(), before + forced);

    // A field whose flags need no normalisation keeps everything, also its remembered entries.
    TQORStdEdit *edit = PopupForm::field(QStringLiteral("edtText"), QOR_Character, 10, QRect(20, 60, 120, 21));
    // Typing "abc" and storing it gives the field one remembered entry, so cancelling can be seen
    // to keep it.
    enter(edit);
    QTest::keyClicks(edit, "abc");
    ASSERT_TRUE(edit->kern().StoreInHistory(false));
    const TMyNumFlags flags = edit->GetmyNumFlags();
    // "nicht merken" and Num+ are chosen, then cancelled. Neither may reach the flags or the
    // entries.
    open(edit, [&](TfrmFeldEigenschaften *dialog) {
        choose(dialog->rgrHistory, 2);
        click(dialog->chkNumPlusSpezialFunktion);
        click(dialog->btnAbbruch);
    });
    EXPECT_EQ(edit->GetmyNumFlags(), flags);
    EXPECT_EQ(edit->kern().history(), QStringList{"abc"});

    // Confirming "nicht merken" forgets them.
    open(edit, [&](TfrmFeldEigenschaften *dialog) {
        choose(dialog->rgrHistory, 2);
        confirm(dialog);
    });
    EXPECT_TRUE(edit->kern().history().isEmpty());
}

// A field that starts with nothing remembered. Choosing a browsing item moves the history group
// back to "dauerhaft merken". Choosing "nicht merken" sets both browsing groups to their first
// item, except counting.
TEST_F(Properties, ChoicesThatNeedRememberedEntries)
{
    // Auto completion, capital first letter and browsing need remembered entries; "nicht merken" turns them off.
    TQORStdEdit *edit = field(QOR_Integer);
    // Both "No" flags together show as "nicht merken", item 2 of the history group.
    edit->SetmyNumFlags(edit->GetmyNumFlags() + TMyNumFlags{mnfNoHistory, mnfNoPersistentHistory});
    open(edit, [&](TfrmFeldEigenschaften *d) {
        choose(d->rgrMausScrollVerhalten, 1);
        EXPECT_EQ(d->rgrHistory->ItemIndex(), 0) << "browsing brings the entries back";
        // Browsing with the arrows, then "nicht merken", must reset both the arrow group and the
        // mouse group to item 0.
        choose(d->rgrHochRunter, 1);
        choose(d->rgrHistory, 2);
        EXPECT_EQ(d->rgrHochRunter->ItemIndex(), 0);
        EXPECT_EQ(d->rgrMausScrollVerhalten->ItemIndex(), 0);
        // Counting is item 2. It survives the switch to session and then to "nicht merken".
        choose(d->rgrHochRunter, 2);
        choose(d->rgrHistory, 1);
        choose(d->rgrHistory, 2);
        EXPECT_EQ(d->rgrHochRunter->ItemIndex(), 2) << "counting needs no entries";
        click(d->btnAbbruch);
    });

    // The same rule for the two text boxes, on a second field.
    TQORStdEdit *text = PopupForm::field(QStringLiteral("edtText"), QOR_Character, 10, QRect(20, 60, 120, 21));
    text->SetmyNumFlags(text->GetmyNumFlags() + TMyNumFlags{mnfNoHistory, mnfNoPersistentHistory});
    open(text, [&](TfrmFeldEigenschaften *d) {
        // Ticking the capital first letter alone brings the history group back to item 0.
        click(d->chkFirstLetterCap);
        EXPECT_EQ(d->rgrHistory->ItemIndex(), 0);
        click(d->chkAutoComplete);
        choose(d->rgrHistory, 2);
        // After "nicht merken", both boxes are unticked again.
        EXPECT_EQ(boxes(d).mid(0, 2), QStringList({"[ ] AutoComplete", "[ ] Anfang_Groß"}));
        click(d->btnAbbruch);
    });
}

// pucBit(pucHistoryBehavior) locks the history group. Every choice that would change it is undone
// in the dialog, while choices independent of it still apply on confirm.
TEST_F(Properties, ALockedChoiceTakesTheChangeBack)
{
    // The remembered entries are locked off: ticking auto completion is taken back, other choices still work.
    TQORStdEdit *edit = field(QOR_Character);
    edit->SetmyNumFlags(edit->GetmyNumFlags() + TMyNumFlags{mnfNoHistory, mnfNoPersistentHistory});
    edit->setMyProhibitUserChangeFlags(pucBit(pucHistoryBehavior));
    open(edit, [&](TfrmFeldEigenschaften *d) {
        EXPECT_FALSE(d->rgrHistory->isEnabled());
        // Auto completion would need remembered entries, so the tick is taken back at once.
        click(d->chkAutoComplete);
        EXPECT_FALSE(d->chkAutoComplete->isChecked());
        // Browsing with the arrows would need them too. The group returns to Normal and history
        // stays on item 2.
        choose(d->rgrHochRunter, 1);
        EXPECT_EQ(d->rgrHochRunter->ItemIndex(), 0);
        EXPECT_EQ(d->rgrHistory->ItemIndex(), 2);
        click(d->chkNumPlusSpezialFunktion);
        confirm(d);
    });
    // After confirming, "nicht merken" and Num+ are in the flags, but auto completion is not.
    EXPECT_TRUE(edit->GetmyNumFlags().contains(mnfNoHistory));
    EXPECT_FALSE(edit->GetmyNumFlags().contains(mnfAutoComplete));
    EXPECT_TRUE(edit->GetmyNumFlags().contains(mnfNextWhenNumPlus));

    // Browsing is locked on: "nicht merken" is taken back.
    TQORStdEdit *browsing = PopupForm::field(QStringLiteral("edtBlaettern"), QOR_Character, 10, QRect(20, 60, 120, 21));
    // Arrow browsing is designed in and then locked with pucBit(pucUpDownBehavior).
    browsing->SetmyNumFlags(browsing->GetmyNumFlags() + TMyNumFlags{mnfUpDownHistory});
    browsing->setMyProhibitUserChangeFlags(pucBit(pucUpDownBehavior));
    open(browsing, [&](TfrmFeldEigenschaften *d) {
        // Session memory is accepted. "nicht merken" would end the locked browsing, so history
        // stays on item 1 and the arrow group stays on browsing.
        choose(d->rgrHistory, 1);
        choose(d->rgrHistory, 2);
        EXPECT_EQ(d->rgrHistory->ItemIndex(), 1);
        EXPECT_EQ(d->rgrHochRunter->ItemIndex(), 1);
        click(d->btnAbbruch);
    });
}

// On a read-only date field the insert rule, the three groups and every box but the two keypad
// ones are disabled. The info lines also stop naming special keys.
TEST_F(Properties, ReadOnlyFieldsOfferOnlyTheKeypadFunctions)
{
    TQORStdEdit *edit = field(QOR_Datum);
    edit->setReadOnly(true);
    open(edit, [&](TfrmFeldEigenschaften *d) {
        EXPECT_FALSE(d->cmbEingabemodus->isEnabled());
        // The calendar box keeps its tick while disabled, so the field's setting still shows.
        EXPECT_EQ(boxes(d), QStringList({"-[ ] AutoComplete", "-[ ] Anfang_Groß", "-[x] *Kalender zulassen",
                                         "[ ] Num + als TAB", "[ ] Num - als Back-TAB"}));
        for (TQORStdRadioGroup *g : {d->rgrHistory, d->rgrHochRunter, d->rgrMausScrollVerhalten})
            EXPECT_FALSE(g->isEnabled());
        EXPECT_EQ(info(d).first(), "Feldtyp: Datumsfeld TT.MM.JJJJ");
        EXPECT_EQ(info(d)[1], "beliebige Werte zulässig") << "no special keys for a field that cannot change";
        click(d->btnAbbruch);
    });
}

// Checks every information line for a masked text field, including the upper-cased support names.
TEST_F(Properties, InformationLines)
{
    // Sets the persed program name for this test only. The destructor clears it at scope end, even
    // when an assertion leaves the test early.
    struct ProgramName
    {
        ProgramName() { SetPersedProgramName(QStringLiteral("Prog.exe")); }
        ~ProgramName() { SetPersedProgramName(QString()); }
    } programName;
    TQORStdEdit *edit = field(QOR_Character, 7);
    // Worked numbers: the field holds 7 characters, and "0000-aa" has 6 input places plus the
    // fixed "-". So the lines read 6 input characters and 1 fill character.
    edit->SetEditMask(QStringLiteral("0000-aa;0"));
    edit->setObjectName(QStringLiteral("edtNummer"));
    open(edit, [&](TfrmFeldEigenschaften *d) {
        EXPECT_EQ(info(d), QStringList({
                               "Feldtyp: Zeichenkette",
                               "Anzahl Eingabezeichen: 6",
                               "Zzgl. 1 feste Füllzeichen",
                               "Spezielles Eingabeformat:",
                               "|0000-aa|",
                               "Hierbei steht:",
                               "  0 für eine Ziffer 0 bis 9",
                               "  a für einen beliebgen Buchst./Ziffer oder leer",
                               "Ges. Feldinhalt beim Betreten (Tab/Maus) selekt.",
                               "Volles Feld autom. verlassen (kein TAB o.ä. nötig)",
                               "Support-Hinweise: Name = EDTNUMMER",
                               "                  Form = FRMPOPUPS",
                               "                  Prog = PROG.EXE",
                           }));
        click(d->btnAbbruch);
    });
}

// Each row's mask and alphabet 1 must give exactly the lines between the input count and the
// selection line.
TEST_F(Properties, AllowedCharactersOfMasks)
{
    // lines is the slice of info lines, which may be empty. For "0000;0" the mask has no 1, so
    // alphabet "abc" is never mentioned, only the digits sentence.
    struct Row
    {
        const char *mask;
        const char *alphabet1;
        QStringList lines; // after "Anzahl Eingabezeichen"
    };
    const QString forty = QString(40, u'x');
    // In "AA-12;0" on a 5-character field, A, A, 1 and 2 are input places and "-" is the one fixed
    // character. Only the 1 uses alphabet "abc".
    const Row rows[] = {
        {"111;0", "<ZI>", {"Zulässige Eingabezeichen: ", "|0123456789|"}},
        {"0000;0", "abc", {"Zulässig sind Ziffern 0 bis 9"}},
        {"LLL;0", "", {"Zulässig sind beliebge Buchstaben außer leer"}},
        {"AA-12;0",
         "abc",
         {"Zzgl. 1 feste Füllzeichen", "Spezielles Eingabeformat:", "|AA-12|",
          "Hierbei steht:", "  A für einen beliebgen Buchst./Ziffer außer leer", "  1 für |abc|"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mask);
        TQORStdEdit *edit = field(QOR_Character, 5);
        edit->SetEditMask(QString::fromUtf8(row.mask));
        edit->SetEditMask_Alphabet1(QString::fromUtf8(row.alphabet1));
        // Auto exit is turned off. The "Volles Feld autom. verlassen" line lies after the slice
        // anyway.
        edit->setMyAutoExit(false);
        open(edit, [&](TfrmFeldEigenschaften *d) {
            const QStringList lines = info(d);
            // The slice starts after the count line and ends before the selection line. Neither
            // bound line is compared.
            const qsizetype from = lines.indexOf(QRegularExpression("Anzahl Eingabezeichen.*")) + 1;
            const qsizetype to = lines.indexOf(QRegularExpression("Ges. Feldinhalt.*"));
            EXPECT_EQ(lines.mid(from, to - from), row.lines);
            click(d->btnAbbruch);
        });
        delete edit;
    }

    // A long alphabet is cut into lines of 40 characters.
    TQORStdEdit *edit = field(QOR_Character, 3);
    edit->SetEditMask(QStringLiteral("0-2;0"));
    // 45 characters: 40 fit on the first line and the remaining 5 go on a continuation line. It is
    // indented by 8 spaces, so its "|" stands under the "|" of "  2 für |".
    edit->SetEditMask_Alphabet2(QString(45, u'x'));
    open(edit, [&](TfrmFeldEigenschaften *d) {
        EXPECT_TRUE(info(d).contains("  2 für |" + forty + "|"));
        EXPECT_TRUE(info(d).contains("        |xxxxx|"));
        click(d->btnAbbruch);
    });
}

// Fields whose names end in "__" and a number are siblings. The count line depends on which
// siblings match, and a name without that suffix gets no sibling line at all.
TEST_F(Properties, SiblingFields)
{
    auto sibling = [this](const char *name, TQORFeldTyp typ, int maxLength, int top) {
        return PopupForm::field(QString::fromUtf8(name), typ, maxLength, QRect(200, top, 120, 21));
    };
    TQORStdEdit *betrag1 = sibling("Betrag__1", QOR_Float, 10, 20);
    sibling("Betrag__2", QOR_Float, 10, 50);
    // With length 12 against 10, Betrag__1 still expects a total of 2.
    sibling("Betrag__3", QOR_Float, 12, 80); // another length
    // Menge__1 is the only Menge field, so it has no current siblings.
    TQORStdEdit *menge = sibling("Menge__1", QOR_Integer, 10, 110);
    TQORStdEdit *plain = sibling("Preis", QOR_Float, 10, 140);
    const std::pair<TQORStdEdit *, const char *> rows[] = {
        {betrag1, "Feld gehört zu insgesamt 2 Geschwistern"},
        {menge, "Geschwisterfeld ohne aktuelle Geschwister"},
        {plain, nullptr},
    };
    for (const auto &[edit, wanted] : rows) {
        SCOPED_TRACE(edit->objectName().toStdString());
        const char *line = wanted; // a lambda cannot capture a structured binding everywhere yet
        open(edit, [&](TfrmFeldEigenschaften *d) {
            const QStringList lines = info(d);
            // Either form of sibling line counts, so the plain field fails if it shows any of
            // them.
            const bool any = lines.contains("Geschwisterfeld ohne aktuelle Geschwister") ||
                             !lines.filter(QRegularExpression("^Feld gehört zu insgesamt")).isEmpty();
            if (line)
                EXPECT_TRUE(lines.contains(QString::fromUtf8(line)));
            else
                EXPECT_FALSE(any);
            click(d->btnAbbruch);
        });
    }
}

// Neither a right click nor Ctrl+P in the dialog's insert-rule combo may open the field menu.
TEST_F(Properties, TheDialogsComboOpensNoFieldMenu)
{
    TQORStdEdit *edit = field(QOR_Character);
    bool menuOpened = false;
    // A menu that opens would wait for a choice: it is closed and recorded.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            menuOpened = true;
            menu->close();
        }
    });
    // Started before the dialog opens, so it is already running while the dialog runs.
    watch.start(10);
    open(edit, [&](TfrmFeldEigenschaften *d) {
        ASSERT_TRUE(d->setActiveControl(d->cmbEingabemodus));
        QTest::mouseClick(d->cmbEingabemodus, Qt::RightButton);
        QTest::keyClick(d->cmbEingabemodus, Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::processEvents(); // a menu on its way opens now
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        click(d->btnAbbruch);
    });
    // Also catches a menu that appeared and was closed by the timer before the check above.
    EXPECT_FALSE(menuOpened);
}

TEST_F(Properties, OnlyInputFieldsHaveProperties)
{
    // Parented to the form, so the form deletes it.
    auto *box = new QCheckBox(form.get());
    // A check box is neither kind of input field. The call refuses it with a message box, and the
    // driver counts no shown dialog.
    EXPECT_FALSE(ShowFieldProperties(form.get(), box));
    EXPECT_EQ(sound.boxes, QStringList{"Das ist weder QORMaskEdit noch QORMaskCombo"});
    EXPECT_EQ(driver.shown, 0);
}

// The real path: a right click opens the field menu and G picks "Ei&genschaften". The dialog is
// checked for layout problems, saved as a picture, and then a choice is confirmed.
TEST_F(Properties, FromTheFieldsMenuAndScreenshot)
{
    TQORStdEdit *edit = field(QOR_Float, 10, 2);
    edit->setObjectName(QStringLiteral("edtPreis__1"));
    enter(edit);
    // The field's menu opens on the right button; "Ei&genschaften" is chosen by its accelerator.
    QTimer::singleShot(0, [] {
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_G);
    });
    driver.steps = [&](vcl::Form *popup) {
        EXPECT_EQ(layoutcheck::problems(popup), "");
        EXPECT_TRUE(popup->grab().save(testenv::artifactDir() + QStringLiteral("/popup_fieldproperties.png")));
        auto *d = qobject_cast<TfrmFeldEigenschaften *>(popup);
        ASSERT_NE(d, nullptr);
        // Shown because the field has 2 decimals, as in the "decimal with two decimals" row.
        click(d->chkKommaSpezialFunktion);
        confirm(d);
    };
    QTest::mouseClick(edit, Qt::RightButton);
    // Exactly one dialog was shown, so the menu led to it once.
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(edit->GetmyNumFlags().contains(mnfFormatWhenKomma));
}

// The six boxes stand 18 pixels apart from y 161 on, and Tab walks the upper panel in the listed
// order.
TEST_F(Properties, BoxesStandOneUnderTheOtherInTabOrder)
{
    TQORStdEdit *edit = field(QOR_Datum);
    open(edit, [&](TfrmFeldEigenschaften *d) {
        const QList<QCheckBox *> boxes = {
            d->chkAutoComplete,         d->chkFirstLetterCap,         d->chkRechnerKalenderZulassen,
            d->chkKommaSpezialFunktion, d->chkNumPlusSpezialFunktion, d->chkNumMinusSpezialFunktion};
        // The list includes the comma box that a date field hides, so the positions hold whether
        // or not a box is shown. The last box is at 161 + 18 * 5 = 251.
        for (int i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i]->y(), 161 + 18 * i) << boxes[i]->objectName().toStdString();
        // The controls of the upper panel that Tab reaches, in order.
        QStringList order;
        for (QWidget *w : vcl::tabOrderList(d->pnlOben)) {
            if (!vcl::tabStop(w))
                continue;
            // Climbs from, for example, a radio button to its group, the direct child of pnlOben,
            // so the group's name is recorded.
            while (w->parentWidget() != d->pnlOben)
                w = w->parentWidget();
            // Consecutive widgets of the same group collapse into one entry, so a group of several
            // buttons appears once.
            if (order.isEmpty() || order.back() != w->objectName())
                order.append(w->objectName());
        }
        EXPECT_EQ(order,
                  QStringList({"rgrHistory", "cmbEingabemodus", "chkAutoComplete", "chkFirstLetterCap",
                               "chkRechnerKalenderZulassen", "chkKommaSpezialFunktion", "chkNumPlusSpezialFunktion",
                               "chkNumMinusSpezialFunktion", "rgrHochRunter", "rgrMausScrollVerhalten", "lsbInfo"}));
        click(d->btnAbbruch);
    });
}
