// Panel and CCG buttons: the pressed/raised/flat state machine under the mouse and the space key, toggling,
// painted bevels, contents layout, shortcut texts and form-wide shortcuts.
#include "general/screens/buttons/pnlbtn.h"
#include "tests/general/screens/screens_test_support.h"

#include <QLineEdit>

namespace {

QRgb rgbOf(TColor color)
{
    return look::toQColor(color).rgb() & 0xFFFFFF;
}

QRgb pixel(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixel(x, y) & 0xFFFFFF;
}

// A shown, active form with one CCG button (and an edit that has the focus).
struct ButtonForm
{
    FormPtr<> form{new TQORForm};
    QLineEdit *edit = new QLineEdit(form.get());
    TCCGBtn *button = new TCCGBtn(form.get());
    int clicks = 0;

    ButtonForm()
    {
        form->resize(300, 120);
        edit->setGeometry(10, 10, 100, 22);
        button->setGeometry(10, 50, 200, 30);
        button->OnClick = [this](QObject *) { ++clicks; };
    }
    void show()
    {
        showActive(form.get());
        form->setActiveControl(edit);
    }
};

// Moves the pointer onto `widget` from outside its window, so that the widget sees it enter.
void hover(QWidget *widget, QPoint pos)
{
    QWidget *window = widget->window();
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    QTest::mouseMove(widget, pos);
}

} // namespace

TEST(TCustomPnlBtn, PressLeaveAndReleaseOutsideGivesNoClick)
{
    ButtonForm f;
    f.show();
    TCCGBtn *b = f.button;
    EXPECT_EQ(b->PaintedState(), psUp);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_TRUE(b->Pressing());
    EXPECT_EQ(b->PaintedState(), psDown);
    EXPECT_TRUE(b->hasFocus());
    QTest::mouseMove(b, QPoint(250, 15));
    EXPECT_EQ(b->PaintedState(), psUp);
    QTest::mouseMove(b, QPoint(30, 10));
    EXPECT_EQ(b->PaintedState(), psDown);
    QTest::mouseMove(b, QPoint(-5, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-5, 10));
    EXPECT_EQ(f.clicks, 0);
    EXPECT_FALSE(b->Pressing());
    EXPECT_EQ(b->PaintedState(), psUp);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 15));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(21, 16));
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(b->PaintedState(), psUp);

    // The right button does not press it.
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(20, 15));
    EXPECT_EQ(f.clicks, 1);
}

TEST(TCustomPnlBtn, SpaceOnTheFocusedButtonPressesAndClicksOnRelease)
{
    ButtonForm f;
    f.show();
    f.form->setActiveControl(f.button);
    QTest::keyPress(f.button, Qt::Key_Space);
    EXPECT_EQ(f.button->PaintedState(), psDown);
    EXPECT_TRUE(f.button->SpacePressing());
    EXPECT_EQ(f.clicks, 0);
    QTest::keyRelease(f.button, Qt::Key_Space);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.button->PaintedState(), psUp);
}

TEST(TCustomPnlBtn, FlipTogglesUpOnEachClick)
{
    ButtonForm f;
    f.show();
    TCCGBtn *b = f.button;
    b->setFlip(true);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_FALSE(b->Up());
    EXPECT_EQ(b->PaintedState(), psDown);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_TRUE(b->Up());
    EXPECT_EQ(b->PaintedState(), psUp);
    EXPECT_EQ(f.clicks, 2);

    // A click that comes from neither the mouse nor the space key toggles too (Enter on the focused button).
    b->click();
    EXPECT_FALSE(b->Up());
    EXPECT_EQ(b->PaintedState(), psDown);

    // Switching Flip off raises it; Up false by property switches Flip on.
    b->setFlip(false);
    EXPECT_TRUE(b->Up());
    EXPECT_EQ(b->PaintedState(), psUp);
    b->setUp(false);
    EXPECT_TRUE(b->Flip());
    EXPECT_EQ(b->PaintedState(), psDown);
}

TEST(TCustomPnlBtn, FlatButtonIsRaisedWhileHovered)
{
    ButtonForm f;
    f.show();
    TCCGBtn *b = f.button;
    b->setLeftCaption("Netz");
    b->setFlat(true);
    EXPECT_EQ(b->PaintedState(), psFlat);

    hover(b->leftLabel(), QPoint(2, 2)); // over the label counts as over the button
    EXPECT_TRUE(b->MouseInside());
    EXPECT_EQ(b->PaintedState(), psUp);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(b->PaintedState(), psDown);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(b->PaintedState(), psUp);
    EXPECT_EQ(f.clicks, 1);

    QTest::mouseMove(f.form.get(), QPoint(280, 110));
    EXPECT_FALSE(b->MouseInside());
    EXPECT_EQ(b->PaintedState(), psFlat);
}

TEST(TCustomPnlBtn, BevelColoursOfTheStates)
{
    ButtonForm f;
    f.show();
    TCCGBtn *b = f.button;
    b->setColor(0x808080);
    b->setColorOffset(64);
    EXPECT_EQ(b->LightColor(), 0xC0C0C0);
    EXPECT_EQ(b->DarkColor(), 0x404040);
    b->setColorOffset(200); // clamped per component
    EXPECT_EQ(b->LightColor(), 0xFFFFFF);
    EXPECT_EQ(b->DarkColor(), 0x000000);
    b->setColorOffset(64);

    // Raised: light top-left, black bottom-right, then the dark bevel inside.
    EXPECT_EQ(pixel(b, 0, 0), rgbOf(0xC0C0C0));
    EXPECT_EQ(pixel(b, 199, 29), rgbOf(clBlack));
    EXPECT_EQ(pixel(b, 198, 28), rgbOf(0x404040));
    EXPECT_EQ(pixel(b, 100, 5), rgbOf(0x808080));

    // Pressed (and focused, so inside the black default frame): black and dark top-left, light bottom-right.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(pixel(b, 0, 0), rgbOf(clBlack));
    EXPECT_EQ(pixel(b, 199, 29), rgbOf(clBlack));
    EXPECT_EQ(pixel(b, 1, 1), rgbOf(clBlack));
    EXPECT_EQ(pixel(b, 2, 2), rgbOf(0x404040));
    EXPECT_EQ(pixel(b, 198, 28), rgbOf(0xC0C0C0));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(20, 15));

    // Flat with MouseInFlat never shows a bevel, not even hovered.
    f.form->setActiveControl(f.edit);
    b->setFlat(true);
    b->setMouseInFlat(true);
    hover(b, QPoint(20, 15));
    EXPECT_EQ(b->PaintedState(), psUp);
    EXPECT_EQ(pixel(b, 0, 0), rgbOf(0x808080));
}

TEST(TCustomPnlBtn, FocusColourWinsOverMouseInColour)
{
    ButtonForm f;
    f.show();
    TCCGBtn *b = f.button;
    b->setDefaultFrame(false);
    b->setMouseInColors(true);
    b->setMouseInColor(clYellow);
    b->setFocusColors(true);
    b->setFocusColor(clAqua);
    b->setFlat(true);
    hover(b, QPoint(20, 15));
    ASSERT_TRUE(b->MouseInside());
    EXPECT_EQ(pixel(b, 100, 15), rgbOf(clYellow));
    f.form->setActiveControl(b);
    EXPECT_EQ(pixel(b, 100, 15), rgbOf(clAqua));
}

TEST(TCustomPnlBtn, ChildrenMoveByTheBevelWhilePressed)
{
    ButtonForm f;
    f.show();
    TCCGBtn *b = f.button;
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    b->setGlyph(glyph);
    b->setLeftCaption("Netz");
    b->setBevelWidth(2);
    const QPoint label = b->leftLabel()->pos();
    const QPoint image = b->glyph()->pos();
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(b->leftLabel()->pos(), label + QPoint(2, 2));
    EXPECT_EQ(b->glyph()->pos(), image + QPoint(2, 2));
    QTest::mouseMove(b, QPoint(250, 15));
    EXPECT_EQ(b->leftLabel()->pos(), label);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(250, 15));
    EXPECT_EQ(b->glyph()->pos(), image);
}

TEST(TCustomPnlBtn, ContentLayoutPlacesGlyphAndCaption)
{
    FormPtr<> form(new TQORForm);
    auto *b = new TCustomPnlBtn(form.get());
    b->resize(120, 40);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    b->setGlyph(glyph);
    b->setCaption("Weiter");
    const QSize c = b->captionLabel()->size();
    ASSERT_GT(c.width(), 0);
    struct Row
    {
        int layout, margin, spacing, indent;
        QPoint glyph, caption;
    };
    const int w = 120, h = 40, g = 16;
    const Row rows[] = {
        // glyph left, computed margin
        {0,
         -1,
         4,
         -1,
         {(w - (g + c.width() + 4)) / 2, (h - g) / 2},
         {(w - (g + c.width() + 4)) / 2 + g + 4, (h - c.height()) / 2}},
        // glyph right, both computed
        {1,
         -1,
         -1,
         -1,
         {w - (w - (g + c.width())) / 3 - g, (h - g) / 2},
         {w - 2 * ((w - (g + c.width())) / 3) - g - c.width(), (h - c.height()) / 2}},
        // glyph above, computed spacing, indent 3
        {2, 2, -1, 3, {3 + std::abs(c.width() - g) / 2, 2}, {3, 2 + g + (h - (g + c.height() + 2)) / 2}},
        // glyph below
        {3, 2, 1, -1, {(w - g) / 2, h - 2 - g}, {(w - c.width()) / 2, h - 2 - g - 1 - c.height()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.layout);
        b->setContentLayout(row.layout);
        b->setContentMargin(row.margin);
        b->setContentSpacing(row.spacing);
        b->setContentIndent(row.indent);
        EXPECT_EQ(b->glyph()->pos(), row.glyph);
        EXPECT_EQ(b->captionLabel()->pos(), row.caption);
    }
}

TEST(TCCGBtn, ContentsFollowAlignmentsAndMargins)
{
    FormPtr<> form(new TQORForm);
    auto *b = new TCCGBtn(form.get());
    b->setGeometry(0, 0, 200, 30);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    b->setGlyph(glyph);
    b->setLeftCaption("Transferverzeichnis");
    b->setRightCaption("F3");
    const int lw = b->leftLabel()->width(), rw = b->rightLabel()->width();
    const int labelTop = (30 - b->leftLabel()->height()) / 2;
    struct Row
    {
        TAlignment alignment;
        int glyphLeft, leftLeft, rightLeft;
    };
    const Row rows[] = {
        {taLeftJustify, 10, 30, 200 - 10},
        {taRightJustify, 10 - 16, 30 - lw, 200 - (rw + 10)},
        {taCenter, 10 - 8, 30 - lw / 2, 200 - (rw / 2 + 10)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.alignment));
        b->setGlyphAlignment(row.alignment);
        b->setLeftAlignment(row.alignment);
        b->setRightAlignment(row.alignment);
        EXPECT_EQ(b->glyph()->pos(), QPoint(row.glyphLeft, 7));
        EXPECT_EQ(b->leftLabel()->pos(), QPoint(row.leftLeft, labelTop));
        EXPECT_EQ(b->rightLabel()->pos(), QPoint(row.rightLeft, labelTop));
    }
    EXPECT_FALSE(b->captionLabel()->isVisible());
    EXPECT_EQ(b->Caption(), "Transferverzeichnis");
}

TEST(TCCGBtn, ShortcutTextsAndDerivedShortcuts)
{
    FormPtr<> form(new TQORForm);
    auto *b = new TCCGBtn(form.get());
    b->setRightCaption("Rechts");
    b->setShortCut(vcl::shortCut(vcl::Vk::fKey(2)));
    EXPECT_EQ(b->rightLabel()->text(), "Rechts"); // ssHidden
    b->setShortCutShow(ssRightCaption);
    EXPECT_EQ(b->rightLabel()->text(), "Rechts - F2");
    b->setRightCaption("");
    EXPECT_EQ(b->rightLabel()->text(), "F2");
    b->setShortCutShow(ssLeftCaption);
    b->setLeftCaption("Netz");
    EXPECT_EQ(b->leftLabel()->text(), "Netz - F2");
    EXPECT_TRUE(b->rightLabel()->text().isEmpty());
    EXPECT_FALSE(b->rightLabel()->isVisibleTo(b));

    struct Row
    {
        const char *left, *right;
        TAutoShortcut mode;
        vcl::ShortCut expected;
    };
    const Row rows[] = {
        {"ab&cd", "", asAlt, vcl::shortCut('C', vcl::Shift::Alt)},
        {"netz", "", asAlt, vcl::shortCut('N', vcl::Shift::Alt)},
        {"Netz", "", asNoQual, vcl::shortCut('N')},
        {"", "&ISDN", asNoQual, vcl::shortCut('I')},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.left);
        b->setShortCutShow(ssHidden);
        b->setLeftCaption(row.left);
        b->setRightCaption(row.right);
        b->setAutoShortcut(row.mode);
        EXPECT_EQ(b->ShortCut(), row.expected);
    }
}

TEST(TCCGBtn, FormWideShortcutClicksFromAnEditOfTheSameFormOnly)
{
    ButtonForm a;
    a.button->setShortCut(vcl::shortCut(vcl::Vk::fKey(5)));
    ButtonForm b;
    b.button->setLeftCaption("ohne");

    a.show();
    QTest::keyClick(a.edit, Qt::Key_F5);
    EXPECT_EQ(a.clicks, 1);

    b.show();
    ASSERT_TRUE(b.edit->hasFocus());
    QTest::keyClick(b.edit, Qt::Key_F5);
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);

    // The focused button handles its own shortcut, once.
    a.show();
    a.form->setActiveControl(a.button);
    QTest::keyClick(a.button, Qt::Key_F5);
    EXPECT_EQ(a.clicks, 2);

    // A shortcut without shift keys clicks the button, and the key still reaches the focused edit.
    a.form->setActiveControl(a.edit);
    a.button->setShortCut(vcl::shortCut('N'));
    QTest::keyClick(a.edit, Qt::Key_N);
    EXPECT_EQ(a.clicks, 3);
    EXPECT_EQ(a.edit->text(), "n");
    a.button->setShortCut(vcl::shortCut(vcl::Vk::fKey(5)));

    // ShortCutExec off, or a disabled button: no click.
    a.form->setActiveControl(a.edit);
    a.button->setShortCutExec(false);
    QTest::keyClick(a.edit, Qt::Key_F5);
    a.button->setShortCutExec(true);
    a.button->setEnabled(false);
    QTest::keyClick(a.edit, Qt::Key_F5);
    EXPECT_EQ(a.clicks, 3);
}

TEST(TCCGBtn, AltWithTheLabelAcceleratorClicks)
{
    ButtonForm f;
    f.button->setLeftCaption("&Weiter");
    f.show();
    QTest::keyClick(f.edit, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(f.clicks, 1);
    QTest::keyClick(f.edit, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(f.clicks, 1);
}

TEST(TCustomPnlBtn, ActionGivesCaptionShortcutAndClick)
{
    ButtonForm f;
    auto *list = new vcl::ActionList(f.form.get());
    vcl::Action *action = list->addAction(vcl::shortCut(vcl::Vk::fKey(7)), "Drucken");
    int executed = 0;
    action->OnExecute = [&](vcl::Action *) { ++executed; };
    auto *b = new TCustomPnlBtn(f.form.get());
    b->setAction(action);
    EXPECT_EQ(b->Caption(), "Drucken");
    EXPECT_EQ(b->ShortCut(), vcl::shortCut(vcl::Vk::fKey(7)));
    EXPECT_EQ(b->captionLabel()->text(), "Drucken - F7");
    b->setShortCut(vcl::shortCut(vcl::Vk::fKey(8))); // the action's shortcut wins
    EXPECT_EQ(b->ShortCut(), vcl::shortCut(vcl::Vk::fKey(7)));
    b->click();
    EXPECT_EQ(executed, 1);

    // F7 runs the action once, through the form's action list; the button does not click it a second time.
    f.show();
    QTest::keyClick(f.edit, Qt::Key_F7);
    EXPECT_EQ(executed, 2);
}
