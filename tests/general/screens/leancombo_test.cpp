// The lean combo box on a shown form with real key and mouse events: incremental search with the 900 ms rule,
// keys with the list closed and open, the one shared list and where it opens.
#include "general/screens/inputs/leancombo.h"
#include "platform/vcl/system.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QWindow>

namespace {

// A clock that only moves when the test says so.
struct FixedClock
{
    QDateTime time = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    FixedClock()
    {
        vcl::setClock([this] { return time; });
    }
    ~FixedClock() { vcl::setClock({}); }
    void advance(int ms) { time = time.addMSecs(ms); }
};

struct ComboForm
{
    FormPtr<> form{new TQORForm};
    TCustomLeanCombo *combo = nullptr;
    TCustomLeanCombo *other = nullptr;

    ComboForm(const QStringList &items, TComboBoxStyle style = csDropDownList)
    {
        form->resize(400, 300);
        combo = new TCustomLeanCombo(form.get());
        combo->setGeometry(20, 20, 150, 21);
        combo->setItems(items);
        combo->setStyle(style);
        other = new TCustomLeanCombo(form.get());
        other->setGeometry(20, 60, 150, 21);
        other->setItems({"eins", "zwei"});
        form->InitForm("LEANCOMBO", false);
        showActive(form.get());
        form->setActiveControl(combo);
    }
};

const QStringList names = {"Anton", "Berta", "Bruno", "Cäsar", "Dora"};

// Moves the shown `form` to `pos` and waits until its window stands there.
void moveTo(QWidget *form, QPoint pos)
{
    form->move(pos);
    ASSERT_TRUE(
        testenv::waitUntil([&] { return form->pos() == pos && form->windowHandle()->framePosition() == pos; }, 5000));
}

} // namespace

TEST(TCustomLeanCombo, TypedPrefixSearchFollowsThe900msRule)
{
    FixedClock clock;
    ComboForm f(names);
    QTest::keyClick(f.combo, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(f.combo->ItemIndex(), 1);
    EXPECT_EQ(f.combo->text(), "Berta");
    clock.advance(300);
    QTest::keyClick(f.combo, Qt::Key_B); // "BB" matches nothing: the next item beginning with "B"
    EXPECT_EQ(f.combo->ItemIndex(), 2);
    clock.advance(300);
    QTest::keyClick(f.combo, Qt::Key_B); // wraps round to the first "B" item
    EXPECT_EQ(f.combo->ItemIndex(), 1);

    clock.advance(300);
    QTest::keyClick(f.combo, Qt::Key_R); // "BR" within 900 ms
    EXPECT_EQ(f.combo->text(), "Bruno");
    clock.advance(900);
    QTest::keyClick(f.combo, Qt::Key_D); // after the pause the search starts afresh with "D"
    EXPECT_EQ(f.combo->text(), "Dora");
    clock.advance(899);
    QTest::keyClick(f.combo, Qt::Key_A); // "DA" fails, "D" again: Dora is the only one
    EXPECT_EQ(f.combo->text(), "Dora");
    clock.advance(2000);
    QTest::keyClick(f.combo, Qt::Key_A);
    EXPECT_EQ(f.combo->text(), "Anton");
}

TEST(TCustomLeanCombo, KeysWithTheListClosed)
{
    ComboForm f(names);
    QTest::keyClick(f.combo, Qt::Key_Down);
    EXPECT_EQ(f.combo->ItemIndex(), 0);
    QTest::keyClick(f.combo, Qt::Key_End);
    EXPECT_EQ(f.combo->ItemIndex(), 4);
    QTest::keyClick(f.combo, Qt::Key_Down);
    EXPECT_EQ(f.combo->ItemIndex(), 4) << "stays on the last item";
    f.combo->setDropDownCount(2);
    QTest::keyClick(f.combo, Qt::Key_PageUp);
    EXPECT_EQ(f.combo->ItemIndex(), 2);
    QTest::keyClick(f.combo, Qt::Key_PageUp);
    EXPECT_EQ(f.combo->ItemIndex(), 0);
    QTest::keyClick(f.combo, Qt::Key_PageDown);
    EXPECT_EQ(f.combo->ItemIndex(), 2);
    EXPECT_FALSE(f.combo->DroppedDown());

    // With AutoDropDown and the restriction rule, Down opens the list instead of moving.
    f.combo->setAutoDropDown(true);
    QTest::keyClick(f.combo, Qt::Key_Down);
    EXPECT_TRUE(f.combo->DroppedDown());
    EXPECT_EQ(f.combo->ItemIndex(), 2);
}

TEST(TCustomLeanCombo, KeysWithTheListOpen)
{
    FixedClock clock;
    ComboForm f(names);
    f.combo->setItemIndex(1);
    f.combo->DropDown();
    ASSERT_TRUE(f.combo->DroppedDown());
    EXPECT_EQ(TCustomLeanCombo::PopupList()->currentRow(), 1);
    QTest::keyClick(f.combo, Qt::Key_Down);
    EXPECT_EQ(f.combo->ItemIndex(), 2);
    QTest::keyClick(f.combo, Qt::Key_D);
    EXPECT_EQ(f.combo->ItemIndex(), 4);
    EXPECT_EQ(TCustomLeanCombo::PopupList()->currentRow(), 4);
    QTest::keyClick(f.combo, Qt::Key_Escape);
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_TRUE(f.form->isVisible()) << "Escape closed the list, not the form";

    f.combo->DropDown();
    TCustomLeanCombo::PopupList()->setCurrentRow(0);
    QTest::keyClick(f.combo, Qt::Key_Return);
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_EQ(f.combo->text(), "Anton");
}

TEST(TCustomLeanCombo, DropDownRowsAndOneSharedList)
{
    ComboForm f({});
    QListWidget *list = TCustomLeanCombo::PopupList();
    ASSERT_NE(list, nullptr);
    const int row = f.combo->MinimumHeight() - 8;

    f.combo->DropDown(); // no items: one empty row
    EXPECT_EQ(list->height(), row);
    EXPECT_EQ(TCustomLeanCombo::PopupForm()->height(), row + 2);

    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QString("Eintrag %1").arg(i);
    f.combo->setItems(twenty);
    f.combo->DropDown();
    EXPECT_EQ(list->height(), 8 * row) << "DropDownCount 8";
    EXPECT_EQ(list->count(), 20);
    f.combo->setDropDownCount(0);
    f.combo->DropDown();
    EXPECT_EQ(list->height(), row) << "DropDownCount 0 still shows one row";
    EXPECT_EQ(TCustomLeanCombo::PopupForm()->width(), f.combo->width());
    f.combo->setPopupListWidth(300);
    f.combo->DropDown();
    EXPECT_EQ(TCustomLeanCombo::PopupForm()->width(), 300);

    // The second combo fills the same list and the first one's list closes.
    int closed = 0;
    f.combo->OnCloseUp = [&](QObject *) { ++closed; };
    f.other->DropDown();
    EXPECT_EQ(TCustomLeanCombo::PopupList(), list);
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_TRUE(f.other->DroppedDown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(TCustomLeanCombo::ListOwner(), f.other);

    f.other->setEnabled(false); // disabling closes
    EXPECT_FALSE(f.other->DroppedDown());
}

TEST(TCustomLeanCombo, ListPlacedBelowRightAlignedOrAbove)
{
    vcl::setScreenOverride(QSize(800, 600));
    ComboForm f(names);
    f.combo->DropDown();
    const QPoint below = f.combo->mapToGlobal(QPoint(0, f.combo->height()));
    EXPECT_EQ(TCustomLeanCombo::PopupForm()->pos(), below);

    // Near the bottom edge of the screen the list opens above the combo.
    moveTo(f.form.get(), QPoint(f.form->x(), 600 - 60));
    f.combo->DropDown();
    const QPoint corner = f.combo->mapToGlobal(QPoint(0, f.combo->height()));
    const QWidget *popup = TCustomLeanCombo::PopupForm();
    EXPECT_EQ(popup->y(), corner.y() - f.combo->height() - popup->height());
    EXPECT_LT(popup->geometry().bottom(), f.combo->mapToGlobal(QPoint(0, 0)).y());

    // Near the right edge it is right-aligned with the combo.
    f.combo->setPopupListWidth(300);
    moveTo(f.form.get(), QPoint(800 - 250, 20));
    f.combo->DropDown();
    const QPoint left = f.combo->mapToGlobal(QPoint(0, f.combo->height()));
    EXPECT_EQ(popup->x(), left.x() + f.combo->width() - 300);
    vcl::setScreenOverride(std::nullopt);
}

TEST(TCustomLeanCombo, MouseOpensAndTakesARow)
{
    ComboForm f(names);
    QTest::mouseClick(f.combo, Qt::LeftButton, {}, f.combo->ButtonRect().center());
    ASSERT_TRUE(f.combo->DroppedDown());
    QListWidget *list = TCustomLeanCombo::PopupList();
    const QRect third = list->visualItemRect(list->item(2));
    QMouseEvent move(QEvent::MouseMove, third.center(), list->viewport()->mapToGlobal(third.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->currentRow(), 2);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_EQ(f.combo->text(), "Bruno");
}

TEST(TCustomLeanCombo, TextAndIndexFollowTheRestrictionRule)
{
    ComboForm f(names, csDropDown);
    int changes = 0;
    f.combo->OnChange = [&](QObject *) { ++changes; };
    f.combo->setItemIndex(0);
    EXPECT_EQ(f.combo->selectedText(), "Anton") << "a chosen item is selected as a whole";
    QTest::keyClicks(f.combo, "X"); // free text in plain drop-down style
    EXPECT_EQ(f.combo->text(), "X");
    EXPECT_EQ(f.combo->ItemIndex(), -1);
    f.combo->setItemIndex(0);
    f.combo->setText("berta"); // equal to another item in any case
    EXPECT_EQ(f.combo->ItemIndex(), 1);
    f.combo->setItemIndex(-1);
    EXPECT_EQ(f.combo->text(), "berta") << "drop-down style keeps the text";

    f.combo->setStyle(csDropDownList);
    f.combo->setItemIndex(2);
    f.combo->setText("Zeppelin"); // under the restriction rule the text returns to the item
    EXPECT_EQ(f.combo->text(), "Bruno");
    f.combo->setItemIndex(-1);
    EXPECT_EQ(f.combo->text(), "");

    // A change while the list is open is delivered once, when it closes.
    f.combo->DropDown();
    changes = 0;
    int clicks = 0;
    f.combo->OnClick = [&](QObject *) { ++clicks; };
    f.combo->setItemIndex(3);
    f.combo->setItemIndex(4);
    EXPECT_EQ(changes, 0);
    f.combo->CloseUp();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(TCustomLeanCombo, AutoCompleteAndBackspace)
{
    FixedClock clock;
    ComboForm f(names, csDropDown);
    f.combo->setAutoComplete(true);
    QTest::keyClick(f.combo, Qt::Key_B);
    EXPECT_EQ(f.combo->text(), "Berta");
    EXPECT_EQ(f.combo->selectedText(), "erta") << "the completed remainder is selected";
    QTest::keyClick(f.combo, Qt::Key_R);
    EXPECT_EQ(f.combo->text(), "Bruno");
    QTest::keyClick(f.combo, Qt::Key_Backspace);
    EXPECT_EQ(f.combo->text(), "Berta") << "\"b\" again: the next item after Bruno beginning with B";
    QTest::keyClick(f.combo, Qt::Key_Backspace);
    EXPECT_EQ(f.combo->ItemIndex(), 0) << "an empty search text selects the first item";
}

TEST(TCustomLeanCombo, UnsupportedStyleAndItemChanges)
{
    MessageRecorder messages;
    ComboForm f(names);
    f.combo->setStyle(csSimple);
    EXPECT_EQ(messages.texts, QStringList{"Choosen style not supported!"});
    EXPECT_EQ(f.combo->Style(), csDropDownList);

    f.combo->setItemIndex(2);
    f.combo->Items().Insert(0, "Aaron"); // the selected text moves with its item
    EXPECT_EQ(f.combo->ItemIndex(), 3);
    EXPECT_EQ(f.combo->text(), "Bruno");
    f.combo->Items().Delete(3);
    EXPECT_EQ(f.combo->ItemIndex(), -1);
    EXPECT_EQ(f.combo->text(), "");
}

TEST(TCustomLeanCombo, DestroyedOwnerIsForgottenByTheSharedList)
{
    ComboForm f(names);
    auto *third = new TCustomLeanCombo(f.form.get());
    third->setItems({"x"});
    third->DropDown();
    ASSERT_EQ(TCustomLeanCombo::ListOwner(), third);
    delete third;
    EXPECT_EQ(TCustomLeanCombo::ListOwner(), nullptr);
    EXPECT_FALSE(TCustomLeanCombo::PopupForm()->isVisible());
    f.combo->DropDown(); // the list still works for the others
    EXPECT_TRUE(f.combo->DroppedDown());
}
