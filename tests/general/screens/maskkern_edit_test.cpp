// Input-mask engine: caret and selection, typed characters in insert and overwrite mode, Delete, Backspace,
// Insert, arrows, Home and End, and the clipboard.
#include "tests/general/screens/maskkern_fakehost.h"

using namespace maskkern_test;
namespace Vk = vcl::Vk;

// Every test starts from the date mask holding "12/03/2024" with the caret at 0. The fake field
// records text, selection, clipboard and changes, and `sound` counts beeps and message boxes.
class MaskEditing : public MaskKernTest
{
protected:
    void SetUp() override
    {
        MaskKernTest::SetUp();
        formatSettings().DateSeparator = u'/';
        f.setUp("00/00/0000", "12/03/2024");
        f.select(0, 0);
    }
    FakeField f;
};

// Same rows as the host test, plus a beep count. A refused character leaves text and selection
// unchanged and beeps exactly once.
TEST_F(MaskEditing, TypedDigits)
{
    struct Row
    {
        const char *name;
        bool insert;
        int start, end; // selection before typing
        QChar ch;
        QString text;
        int selStart, selEnd;
        int beeps;
    };
    // "caret on a literal": position 2 holds '/', so the 5 is refused. "letter before the
    // separator": q fits neither the digit nor the separator.
    const Row rows[] = {
        {"overwrite first digit", false, 0, 1, u'9', "92/03/2024", 1, 2, 0},
        {"insert before first digit", true, 0, 0, u'9', "91/20/3202", 1, 1, 0},
        {"overwrite before a literal jumps it", false, 1, 2, u'7', "17/03/2024", 3, 4, 0},
        {"letter in a digit mask", true, 0, 0, u'x', "12/03/2024", 0, 0, 1},
        {"separator jumps the literal", true, 1, 1, u'/', "12/03/2024", 3, 3, 0},
        {"letter before the separator", true, 1, 1, u'q', "12/03/2024", 1, 1, 1},
        {"caret on a literal", true, 2, 2, u'5', "12/03/2024", 2, 2, 1},
        {"selection replaced", true, 0, 4, u'5', "53/20/24  ", 1, 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        f.text = "12/03/2024";
        f.kern->setInsertMode(row.insert);
        f.select(row.start, row.end);
        // Beeps are cleared per row so that each count belongs to one keystroke.
        sound.beeps = 0;
        f.type(QString(row.ch));
        EXPECT_EQ(f.text, row.text);
        EXPECT_EQ(f.selStart, row.selStart);
        EXPECT_EQ(f.selEnd, row.selEnd);
        EXPECT_EQ(sound.beeps, row.beeps);
    }
}

TEST_F(MaskEditing, DeleteAndBackspace)
{
    struct Row
    {
        const char *name;
        bool insert;
        int start, end;
        std::uint16_t key;
        QString text;
        int selStart;
        int beeps;
    };
    // "delete first digit" removes the 1 and pulls the later digits one input position left,
    // leaving a blank at the end. "backspace behind a literal" at 3 skips the '/' and deletes the
    // 2 at 1. "overwrite delete" removes the 3 at position 4.
    const Row rows[] = {
        {"delete first digit", true, 0, 0, Vk::Delete, "20/32/024 ", 0, 0},
        {"delete a range", true, 0, 4, Vk::Delete, "32/02/4   ", 0, 0},
        {"backspace at the start", true, 0, 0, Vk::Back, "12/03/2024", 0, 1},
        {"backspace behind a literal", true, 3, 3, Vk::Back, "10/32/024 ", 1, 0},
        {"overwrite delete", false, 4, 5, Vk::Delete, "12/02/024 ", 4, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        f.text = "12/03/2024";
        f.kern->setInsertMode(row.insert);
        f.select(row.start, row.end);
        sound.beeps = 0;
        f.press(row.key);
        EXPECT_EQ(f.text, row.text);
        EXPECT_EQ(f.selStart, row.selStart);
        EXPECT_EQ(sound.beeps, row.beeps);
    }
}

// Delete at position 10, past the last character, has nothing to remove: the text stays and one
// beep sounds.
TEST_F(MaskEditing, DeleteWithNothingToDeleteBeeps)
{
    f.kern->setInsertMode(false);
    f.select(10, 10);
    f.press(Vk::Delete);
    EXPECT_EQ(f.text, "12/03/2024");
    EXPECT_EQ(sound.beeps, 1);
}

// Insert switches to overwrite and marks the settings as dirty. Shift+Insert opens a blank at the
// selection and pushes the digits right, dropping the 4. Under oitAlwaysOverwrite, Insert keeps
// overwrite.
TEST_F(MaskEditing, InsertKeyTogglesModeAndShiftInsertOpensBlanks)
{
    f.select(0, 0);
    f.press(Vk::Insert);
    EXPECT_FALSE(f.kern->insertMode());
    EXPECT_TRUE(f.kern->settingsDirty());
    EXPECT_EQ(f.selEnd - f.selStart, 1); // overwrite mode shows the character selected

    f.select(0, 1);
    f.press(Vk::Insert, vcl::Shift::Shift);
    EXPECT_EQ(f.text, " 1/20/3202");

    f.kern->MyOverwriteInsertToggle = oitAlwaysOverwrite;
    f.press(Vk::Insert);
    EXPECT_FALSE(f.kern->insertMode());
}

TEST_F(MaskEditing, ReadOnlyFieldRefusesEditing)
{
    f.readOnly = true;
    f.type("9");
    f.press(Vk::Delete);
    EXPECT_EQ(f.text, "12/03/2024");
}

// In overwrite mode, Right from 1 jumps the literal at 2 and selects 3..4. In insert mode, Left
// from 3 lands on 1 with an empty selection.
TEST_F(MaskEditing, ArrowsSkipLiterals)
{
    f.kern->setInsertMode(false);
    f.kern->SetCursor(1);
    f.press(Vk::Right);
    EXPECT_EQ(f.selStart, 3);
    EXPECT_EQ(f.selEnd, 4);
    f.press(Vk::Left);
    EXPECT_EQ(f.selStart, 1);

    f.kern->setInsertMode(true);
    f.select(3, 3);
    f.press(Vk::Left);
    EXPECT_EQ(f.selStart, 1);
    EXPECT_EQ(f.selEnd, 1);
}

// Two Shift+Right presses grow 0..2 to the right and set the direction to 'R'. Shift+Left then
// moves the end back to 1.
TEST_F(MaskEditing, ShiftArrowsGrowBySelectionDirection)
{
    f.kern->setInsertMode(true);
    f.select(0, 0);
    f.press(Vk::Right, vcl::Shift::Shift);
    f.press(Vk::Right, vcl::Shift::Shift);
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 2);
    EXPECT_EQ(f.kern->selectionDirection(), u'R');
    f.press(Vk::Left, vcl::Shift::Shift);
    EXPECT_EQ(f.selEnd, 1);
}

// End and SelectAll stop at 8, the first blank input position of "12/03/20  ". The
// mnfSelectAllWithBlanks flag extends SelectAll to all 10.
TEST_F(MaskEditing, HomeEndAndSelectAll)
{
    f.text = "12/03/20  ";
    f.kern->setInsertMode(true);
    f.select(4, 4);
    f.press(Vk::Home);
    EXPECT_EQ(f.selStart, 0);
    f.press(Vk::End);
    EXPECT_EQ(f.selStart, 8); // the first blank input position
    f.kern->SelectAll();
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 8);
    f.kern->myNumFlags.include(mnfSelectAllWithBlanks);
    f.kern->SelectAll();
    EXPECT_EQ(f.selEnd, 10);
}

// Ctrl+arrows jump between the starts of the digit groups, at 3 and 6.
TEST_F(MaskEditing, WordJumps)
{
    f.text = "12/03/2024";
    f.select(0, 0);
    f.press(Vk::Right, vcl::Shift::Ctrl);
    EXPECT_EQ(f.selStart, 3);
    f.press(Vk::Right, vcl::Shift::Ctrl);
    EXPECT_EQ(f.selStart, 6);
    f.press(Vk::Left, vcl::Shift::Ctrl);
    EXPECT_EQ(f.selStart, 3);
}

// Copying 0..5 yields only the digits, "1203". Cutting closes them up to give "20/24/    " with
// one change. Pasting at 0 restores the text and selects up to 6, the position of input index 4.
TEST_F(MaskEditing, CutCopyAndPaste)
{
    f.select(0, 5);
    EXPECT_TRUE(f.kern->CutCopy(false));
    EXPECT_EQ(f.clipboard, "1203");
    EXPECT_EQ(f.text, "12/03/2024");

    EXPECT_TRUE(f.kern->CutCopy(true));
    EXPECT_EQ(f.text, "20/24/    ");
    EXPECT_EQ(f.changes, 1);

    f.select(0, 0);
    f.kern->Paste();
    EXPECT_EQ(f.text, "12/03/2024");
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 6); // up to the position of the input index behind the pasted text
}

// A read-only field still copies, but the cut returns false and leaves clipboard and text
// untouched.
TEST_F(MaskEditing, ReadOnlyFieldCopiesButDoesNotCut)
{
    f.readOnly = true;
    f.select(0, 2);
    EXPECT_TRUE(f.kern->CutCopy(false));
    EXPECT_EQ(f.clipboard, "12");
    f.clipboard.reset();
    EXPECT_FALSE(f.kern->CutCopy(true));
    EXPECT_FALSE(f.clipboard);
    EXPECT_EQ(f.text, "12/03/2024");
}

TEST_F(MaskEditing, PasswordFieldNeitherCutsNorCopies)
{
    f.password = true;
    f.select(0, 2);
    EXPECT_FALSE(f.kern->CutCopy(false));
    EXPECT_FALSE(f.kern->CutCopy(true));
    EXPECT_FALSE(f.clipboard);
}

// A digit field refuses "ab" because it has no digit, while "a1" goes in unchecked. A text field
// takes letters but refuses a text of blanks only.
TEST_F(MaskEditing, PasteNeedsADigitExceptInTextFields)
{
    FakeField g;
    g.kern->myFeldTyp = QOR_Ziffern;
    g.setUp("cccc;0", "    ");
    g.clipboard = "ab";
    EXPECT_FALSE(g.kern->CanPasteText());
    g.kern->Paste();
    EXPECT_EQ(g.text, "    ");
    g.clipboard = "a1";
    g.kern->Paste();
    EXPECT_EQ(g.text, "a1  "); // pasted characters are not checked against the mask
    g.kern->myFeldTyp = QOR_Character;
    EXPECT_TRUE(g.kern->CanPasteText(QStringLiteral("ab")));
    EXPECT_FALSE(g.kern->CanPasteText(QStringLiteral("   ")));
}

// Positions become pixels at 8 each plus 2, so a press lands inside the character. The press
// happens at time 1000 and the release `duration` later.
class MaskMouse : public MaskEditing
{
protected:
    using M = MaskField::MouseMessage;
    // A press at position `from` and a release at `to` (8 pixels per position).
    void drag(int from, int to, std::uint32_t duration = 50)
    {
        // Position 4, for example, gives x = 34, the same x the double-click test sends.
        f.kern->HandleMessage(M::LeftDown, from * 8 + 2, 5, 1000);
        f.kern->HandleMessage(M::LeftUp, to * 8 + 2, 5, 1000 + duration);
    }
};

// A click in overwrite mode selects the single character under it, with direction '?'.
TEST_F(MaskMouse, ClickInOverwriteModeSelectsTheCharacter)
{
    f.kern->setInsertMode(false);
    drag(4, 4);
    EXPECT_EQ(f.selStart, 4);
    EXPECT_EQ(f.selEnd, 5);
    EXPECT_EQ(f.kern->selectionDirection(), u'?');
}

// A drag from 0 to 9 over "12/03/    " is cut back to the filled 0..5. Dragging from 4 back to 0
// gives 0..4, flagged backward with direction 'L'.
TEST_F(MaskMouse, DragIsReducedToFilledPositions)
{
    f.text = "12/03/    ";
    drag(0, 9);
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 5);
    EXPECT_EQ(f.kern->selectionDirection(), u'R');
    drag(4, 0);
    EXPECT_TRUE(f.backward);
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 4);
    EXPECT_EQ(f.kern->selectionDirection(), u'L');
}

// A double click at x 34, position 4, selects the digit group "03" at 3..5.
TEST_F(MaskMouse, DoubleClickSelectsTheWord)
{
    drag(4, 4);
    f.kern->HandleMessage(M::LeftDoubleClick, 34, 5, 1100);
    f.kern->HandleMessage(M::LeftUp, 34, 5, 1150);
    EXPECT_EQ(f.selStart, 3);
    EXPECT_EQ(f.selEnd, 5);
    EXPECT_EQ(f.kern->selectionDirection(), u'R');
}

// The first short click after entering selects 0..10. When the host does not select all on
// entering, the stored start 3 and length 2 give 3..5.
TEST_F(MaskMouse, FirstShortClickAfterEnteringSelectsAll)
{
    f.kern->DoEnterField();
    drag(4, 4);
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 10);

    f.selectsAllOnEnter = false;
    f.kern->DoEnterField();
    f.kern->OnEnterSelStart = 3;
    f.kern->OnEnterSelLength = 2;
    drag(8, 8);
    EXPECT_EQ(f.selStart, 3);
    EXPECT_EQ(f.selEnd, 5);
}

// A click on a read-only field writes its text back right-trimmed.
TEST_F(MaskMouse, ReadOnlyFieldShowsItsTextRightTrimmed)
{
    f.readOnly = true;
    f.text = "12/03/    ";
    drag(1, 1);
    EXPECT_EQ(f.text, "12/03/");
}

// An unknown message shows a programming-error box. The Copy message copies the current selection.
TEST_F(MaskMouse, UnexpectedMessageIsAProgrammingError)
{
    f.kern->HandleMessage(M::Other, 0, 0, 0);
    EXPECT_EQ(sound.boxes, QStringList({"Programmierfehler: Diese Message darf hier nicht ankommen"}));
    f.select(0, 2);
    f.kern->HandleMessage(M::Copy, 0, 0, 0);
    EXPECT_EQ(f.clipboard, "12");
}
