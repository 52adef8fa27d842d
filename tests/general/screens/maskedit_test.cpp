// The mask edit and mask combo on a shown form with real key events: typing reaches the engine through the
// key router and gives the engine's texts and carets; a failing field keeps the focus on Tab; the support
// answers that differ between the edit and the combo.
#include "general/foundation/format.h"
#include "general/screens/inputs/qormaskedit.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/general/screens/screens_test_support.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

class MaskHosts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = formatSettings();
        // The date separator is a process-wide setting, so the fixture saves it first and TearDown
        // puts it back. The texts in these tests use '/', which matches the mask literals.
        formatSettings().DateSeparator = u'/';
        form.reset(new TQORForm);
        form->resize(300, 200);
        edit = new TQORMaskEdit(form.get());
        edit->setObjectName("edtDatum");
        edit->setGeometry(20, 20, 120, 21);
        // Ten positions: digits at 0-1, 3-4 and 6-9, with literals at 2 and 5. The rows below rely
        // on this layout.
        edit->SetEditMask("00/00/0000");
        next = new TQORMaskEdit(form.get());
        next->setObjectName("edtNext");
        next->setGeometry(20, 60, 120, 21);
        // InitForm runs after both edits exist, and showActive follows it, so the key events below
        // go to a shown, active window.
        form->InitForm("MASKHOSTS", false);
        showActive(form.get());
    }
    void TearDown() override
    {
        // The form and its fields are destroyed before the saved settings come back. No field
        // outlives the separator these tests chose.
        form.reset();
        formatSettings() = m_saved;
    }
    // Turns GetSel's two output arguments into one pair so that a single EXPECT_EQ can compare
    // start and stop.
    QPair<int, int> selection(MaskField *field)
    {
        std::int32_t start = 0, stop = 0;
        field->GetSel(start, stop);
        return {start, stop};
    }

    // Records each message the code under test shows. TabOutOfAFailingFieldKeepsTheFocus reads
    // `shown` to check that exactly one message came up.
    tarvos::test::ScriptedPresenter presenter;
    FormPtr<> form;
    TQORMaskEdit *edit = nullptr;
    TQORMaskEdit *next = nullptr;

private:
    FormatSettings m_saved;
};

} // namespace

// Each row starts from "12/03/2024" with its own mode and selection, then sends one real key
// through the edit rather than calling the engine directly.
TEST_F(MaskHosts, TypedKeysGiveTheEnginesTextsAndCarets)
{
    struct Row
    {
        const char *name;
        bool insert;
        int start, end; // selection before typing
        Qt::Key key;
        QString text;
        int selStart, selEnd;
    };
    // For "insert before first digit", the 9 pushes every digit one input position to the right
    // across both literals: 9,1 / 2,0 / 3,2,0,2, and the last 4 falls off. For "selection
    // replaced", 0..4 covers "12/0". The 5 takes its place and the remaining digits 3,2,0,2,4
    // close up behind it, which leaves two trailing blanks.
    const Row rows[] = {
        {"overwrite first digit", false, 0, 1, Qt::Key_9, "92/03/2024", 1, 2},
        {"insert before first digit", true, 0, 0, Qt::Key_9, "91/20/3202", 1, 1},
        {"overwrite before a literal jumps it", false, 1, 2, Qt::Key_7, "17/03/2024", 3, 4},
        {"letter in a digit mask", true, 0, 0, Qt::Key_X, "12/03/2024", 0, 0},
        {"separator jumps the literal", true, 1, 1, Qt::Key_Slash, "12/03/2024", 3, 3},
        {"selection replaced", true, 0, 4, Qt::Key_5, "53/20/24  ", 1, 1},
        {"delete first digit", true, 0, 0, Qt::Key_Delete, "20/32/024 ", 0, 0},
        {"backspace behind a literal", true, 3, 3, Qt::Key_Backspace, "10/32/024 ", 1, 1},
    };
    ASSERT_TRUE(form->setActiveControl(edit));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The text is reset on every row so that no row depends on the edit left by the one
        // before.
        edit->setText("12/03/2024");
        edit->kern().setInsertMode(row.insert);
        edit->SetSel(row.start, row.end);
        QTest::keyClick(edit, row.key);
        EXPECT_EQ(edit->text(), row.text);
        EXPECT_EQ(selection(edit), qMakePair(row.selStart, row.selEnd));
    }

    // A whole date typed into an empty field, digit by digit across the literals.
    edit->setText("  /  /    ");
    edit->kern().setInsertMode(false);
    edit->SetSel(0, 1);
    QTest::keyClicks(edit, "24122026");
    EXPECT_EQ(edit->text(), "24/12/2026");
    EXPECT_EQ(edit->GetText(), "24/12/2026");
}

// Day 32 makes the date invalid. Tab must then leave the focus on the field, show one message and
// never fire OnEnter of the next field. A valid date afterwards lets Tab move on.
TEST_F(MaskHosts, TabOutOfAFailingFieldKeepsTheFocus)
{
    // This overrides the fixture's '/' so that the date texts below can use dots.
    formatSettings().DateSeparator = u'.';
    edit->SetmyFeldTyp(QOR_Datum);
    edit->setMaxLengthProperty(10);
    edit->setMyInstantValidateTyp(SimpleInstantValidate);
    int entered = 0;
    next->OnEnter = [&](QObject *) { ++entered; };
    ASSERT_TRUE(form->setActiveControl(edit));
    edit->setText("32.01.2024");

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(form->activeControl(), edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(entered, 0) << "the next field is not entered";
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown.front().text, "Datum falsch gefüllt");

    edit->setText("01.02.2024");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(form->activeControl(), next);
    EXPECT_EQ(entered, 1);
}

// A maximum length of 0 reports 0 and leaves a 40-character text as it is. A later 5 shows up in
// both getters.
TEST_F(MaskHosts, MaxLengthZeroMeansNoLimit)
{
    auto *free = new TQORMaskEdit(form.get());
    free->InheritedSetText(QString(40, u'x'));
    free->SetMaxLength(0);
    EXPECT_EQ(free->GetMaxLength(), 0);
    EXPECT_EQ(free->text().size(), 40) << "the text is not cut";
    free->SetMaxLength(5);
    EXPECT_EQ(free->GetMaxLength(), 5);
    EXPECT_EQ(free->maxLength(), 5);
}

// Setting the field type to float after the length derives nothing: the decimal places and the
// minimum stay 0.
TEST_F(MaskHosts, RunTimeSettersOnlyStore)
{
    edit->SetmyNumLaenge(4);
    edit->SetmyFeldTyp(QOR_Float);
    EXPECT_EQ(edit->GetmyNumLaenge(), 4);
    EXPECT_EQ(edit->GetmyNumNachkomma(), 0);
    EXPECT_EQ(edit->GetmyMin(), 0);
    edit->setFocusHighLight(false);
    EXPECT_TRUE(edit->myAutoExit());
    EXPECT_FALSE(edit->myPflichtfeld());
}

// A list-style combo refuses modification and reports an empty selection. The drop-down style
// allows editing.
TEST_F(MaskHosts, ComboSelectionAndModifiability)
{
    auto *combo = new TQORMaskCombo(form.get());
    combo->setItems({"Ja", "Nein"});
    combo->setStyle(csDropDownList);
    combo->setItemIndex(1);
    EXPECT_EQ(selection(combo), qMakePair(0, 0));
    EXPECT_FALSE(combo->CanModify());

    combo->setStyle(csDropDown);
    EXPECT_TRUE(combo->CanModify());
    combo->setText("abcdefghij");
    // The combo reads the second argument as a length: start 5, length |2-5| = 3, giving 5..8. The
    // edit instead keeps both positions as a backward selection, 2..5, with the caret at 2.
    combo->SetSel(5, 2); // start 5, length |2 - 5|
    EXPECT_EQ(selection(combo), qMakePair(5, 8));
    edit->setText("12/03/2024");
    edit->SetSel(5, 2); // both positions unchanged: a backward selection
    EXPECT_EQ(selection(edit), qMakePair(2, 5));
    EXPECT_EQ(edit->cursorPosition(), 2);
}

// SetEditText finds the item by comparing trimmed texts, so "Nein" picks the item "Nein  ".
TEST_F(MaskHosts, ListStyleComboWritesTheMatchingItem)
{
    auto *combo = new TQORMaskCombo(form.get());
    combo->setItems({"Ja", "Nein  "});
    combo->setStyle(csDropDownList);
    combo->SetEditText("Nein");
    EXPECT_EQ(combo->ItemIndex(), 1) << "equal after trimming both";
    combo->SetEditText("Ja");
    EXPECT_EQ(combo->ItemIndex(), 0);
}

// Keys pass through the engine first. N finds "Nein", Down falls through to the lean combo's own
// handling, and with AutoDropDown on, J opens the list while Return takes the row.
TEST_F(MaskHosts, ListStyleComboSearchesThroughTheEngine)
{
    auto *combo = new TQORMaskCombo(form.get());
    combo->setGeometry(160, 20, 120, 21);
    combo->setItems({"Ja", "Nein", "Vielleicht"});
    combo->setStyle(csDropDownList);
    combo->show();
    ASSERT_TRUE(form->setActiveControl(combo));
    QTest::keyClick(combo, Qt::Key_N);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->text(), "Nein");
    QTest::keyClick(combo, Qt::Key_Down); // the lean combo's own key handling behind the engine
    EXPECT_EQ(combo->text(), "Vielleicht");
    combo->setAutoDropDown(true);
    QTest::keyClick(combo, Qt::Key_J);
    EXPECT_TRUE(combo->DroppedDown());
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->text(), "Ja");
}

// On entering, the maximum length becomes the length of the longest item: "Hallo Welt" is 10
// characters.
TEST_F(MaskHosts, DropDownComboTypesThroughTheEngine)
{
    auto *combo = new TQORMaskCombo(form.get());
    combo->setGeometry(160, 20, 120, 21);
    combo->setItems({"Hallo Welt", "Moin"});
    combo->show();
    ASSERT_TRUE(form->setActiveControl(combo));
    EXPECT_EQ(combo->GetMaxLength(), 10) << "fitted to the longest item on entering";
    combo->setMaxLengthProperty(20); // the mask of a text field comes with its length
    QTest::keyClicks(combo, "Hallo");
    EXPECT_EQ(combo->text().trimmed(), "Hallo");
    EXPECT_EQ(combo->GetText().trimmed(), "Hallo");
}

// Without a maximum length, text typed after "Hallo" is appended and the caret ends at 5 + 5 = 10.
// An empty combo takes typed text in order.
TEST_F(MaskHosts, FieldsWithoutMaxLengthTakeFreeText)
{
    auto *free = new TQORMaskEdit(form.get());
    free->setGeometry(160, 60, 120, 21);
    free->SetText("Hallo");
    free->show();
    ASSERT_TRUE(form->setActiveControl(free));
    EXPECT_EQ(free->text(), "Hallo") << "entering keeps the text";
    free->SetSel(5, 5);
    QTest::keyClicks(free, " Welt");
    EXPECT_EQ(free->text(), "Hallo Welt");
    EXPECT_EQ(free->cursorPosition(), 10);

    auto *combo = new TQORMaskCombo(form.get());
    combo->setGeometry(160, 100, 120, 21);
    combo->show();
    ASSERT_TRUE(form->setActiveControl(combo));
    QTest::keyClicks(combo, "Moin");
    EXPECT_EQ(combo->text(), "Moin") << "typed forwards";
    EXPECT_EQ(combo->cursorPosition(), 4);
    EXPECT_EQ(combo->GetText(), "Moin");
}

// Leaving the field removes the focus frame, releases the engine's popup items and appends the
// text to the engine's history.
TEST_F(MaskHosts, LeavingAFieldEndsItsFocusState)
{
    edit->SetEditMask("");
    edit->setMaxLengthProperty(10);
    ASSERT_TRUE(form->setActiveControl(edit));
    EXPECT_TRUE(edit->kern().popupItemsCreated());
    ASSERT_NE(edit->focusBevel(), nullptr);
    QTest::keyClicks(edit, "Moin");
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_EQ(form->activeControl(), next);
    EXPECT_EQ(edit->focusBevel(), nullptr) << "the focus frame goes with the focus";
    EXPECT_FALSE(edit->kern().popupItemsCreated());
    ASSERT_FALSE(edit->kern().history().isEmpty());
    EXPECT_EQ(edit->kern().history().back(), "Moin");
    EXPECT_EQ(edit->GetText().trimmed(), "Moin");
}

// The right click opens the engine's menu, where the own menu appears only as an entry and is not
// shown itself.
TEST_F(MaskHosts, RightClickOpensTheEnginesMenuWithTheOwnMenuAsAnEntry)
{
    QMenu own;
    own.addAction("Eigene Aktion");
    edit->setOwnPopupMenu(&own);
    ASSERT_TRUE(form->setActiveControl(edit));
    QStringList captions;
    // Scheduled before the click so that it runs while the popup is open. It records the captions
    // and closes the menu so the test can go on.
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                captions << action->text();
            menu->close();
        }
    });
    QTest::mouseClick(edit, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(captions.contains("&Zusatzmenü")) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("Ei&genschaften"));
    EXPECT_FALSE(own.isVisible());
}
