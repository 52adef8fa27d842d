// Button menu: geometry of headlines and buttons, the scroll range and the wheel, the rebuild from the items,
// the events with index and name, focus selection and highlight, the look-setting fronts, and a screenshot of
// the set-up wizard's medium choice.
#include "general/foundation/looksettings.h"
#include "general/screens/buttons/buttonmenu.h"
#include "general/screens/stdbutton.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QStyleFactory>
#include <QWheelEvent>

namespace {

struct Medium
{
    const char *code;
    QString caption;
};
const Medium Media[] = {
    {"WMEDIUM", "Wechselmedium (Diskette/Jaz/Zip/CD/DVD)"},
    {"NMEDIUM", "Netz"},
    {"TRANSFER", "Transferverzeichnis"},
    {"CAPI", "ISDN"},
};

// Counts the rebuilds that get past the re-entry guard's caller.
class CountingMenu : public TQORStdButtonMenu
{
public:
    using TQORStdButtonMenu::TQORStdButtonMenu;
    void Rebuild() override
    {
        ++rebuilds;
        TQORStdButtonMenu::Rebuild();
    }
    int rebuilds = 0;
};

// The medium page's filling of the menu.
void fillWithMedia(TButtonMenu *menu, int count = 4)
{
    menu->BeginUpdate();
    menu->Buttons().Clear();
    for (int i = 0; i < count; ++i) {
        TBtnCollectionItem *item = menu->Buttons().Add();
        item->setButtonName(Media[i].code);
        item->setLeftCaption(Media[i].caption);
        item->setButtonType(btMenuBtn);
        item->setEnabled(true);
    }
    menu->EndUpdate();
}

// A base form holding a menu set up as on the medium page.
struct MenuForm
{
    FormPtr<> form{new TQORForm};
    CountingMenu *menu = new CountingMenu(form.get());

    explicit MenuForm(QSize size = {405, 77})
    {
        form->resize(466, 200);
        menu->setObjectName("ButtonMenu");
        menu->setGeometry(28, 60, size.width(), size.height());
        menu->setButtonLeftMargin(15);
        menu->setHeadlineLeftMargin(15);
        menu->rebuilds = 0;
    }
};

void wheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(TButtonMenu, MediumPageSequenceBuildsFourEnabledButtonsOnce)
{
    MenuForm f;
    fillWithMedia(f.menu);
    EXPECT_EQ(f.menu->rebuilds, 1);
    const QList<TCCGBtn *> buttons = f.menu->ButtonControls();
    ASSERT_EQ(buttons.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(buttons[i]->isEnabled());
        EXPECT_EQ(buttons[i]->objectName(), QStringLiteral("ButtonMenu_%1").arg(i));
        EXPECT_EQ(buttons[i]->LeftCaption(), Media[i].caption);
        EXPECT_EQ(buttons[i]->Tag(), i);
    }

    // Filling it again reuses the buttons.
    fillWithMedia(f.menu);
    EXPECT_EQ(f.menu->ButtonControls(), buttons);
    EXPECT_EQ(f.menu->rebuilds, 2);
}

TEST(TButtonMenu, ClickReportsIndexAndButtonName)
{
    MenuForm f;
    fillWithMedia(f.menu);
    showActive(f.form.get());
    int index = -1;
    QString name;
    int clicks = 0;
    f.menu->OnClick = [&](QObject *sender, int i, const QString &n) {
        EXPECT_EQ(sender, f.menu);
        index = i;
        name = n;
        ++clicks;
    };
    QTest::mouseClick(f.menu->ButtonControls()[1], Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(name, "NMEDIUM");

    // Enter on the focused button chooses it as well.
    f.menu->SelectButton("CAPI");
    QTest::keyClick(f.menu->ButtonControls()[3], Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(name, "CAPI");
}

TEST(TButtonMenu, GeometryOfHeadlinesAndButtons)
{
    MenuForm f(QSize(405, 200));
    f.form->show(); // size changes of hidden widgets arrive only when they are shown
    f.menu->setHeadlineOffset(20);
    f.menu->BeginUpdate();
    f.menu->Buttons().Add(); // index 0: a headline
    f.menu->Buttons().Add();
    f.menu->Buttons().Add();
    f.menu->EndUpdate();
    const QList<TCCGBtn *> b = f.menu->ButtonControls();
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0]->geometry(), QRect(0, 0, 405, 30));
    EXPECT_EQ(b[1]->geometry(), QRect(20, 30, 385, 25));
    EXPECT_EQ(b[2]->geometry(), QRect(20, 55, 385, 25));
    EXPECT_EQ(f.menu->VertRange(), 0);

    // Content higher than the menu: both lose the scroll bar's width.
    f.menu->resize(405, 60);
    EXPECT_EQ(f.menu->VertRange(), 80);
    EXPECT_EQ(b[0]->geometry(), QRect(0, 0, 390, 30));
    EXPECT_EQ(b[1]->geometry(), QRect(20, 30, 370, 25));
    EXPECT_TRUE(f.menu->VertScrollBar()->isVisibleTo(f.menu));

    // Head styles: centred and left-justified; a negative offset narrows the headlines instead.
    f.menu->resize(405, 200);
    f.menu->setMenuHeadStyle(taCenter);
    EXPECT_EQ(b[1]->geometry().left(), 10);
    f.menu->setMenuHeadStyle(taLeftJustify);
    EXPECT_EQ(b[1]->geometry().left(), 0);
    f.menu->setMenuHeadStyle(taRightJustify);
    f.menu->setHeadlineOffset(-25);
    EXPECT_EQ(b[0]->geometry(), QRect(25, 0, 380, 30));
    EXPECT_EQ(b[1]->geometry(), QRect(0, 30, 405, 25));
    f.menu->setButtonSpace(5);
    EXPECT_EQ(b[2]->geometry().top(), 30 + 5 + 25 + 5);
}

TEST(TButtonMenu, ScrollRangeAndWheel)
{
    MenuForm f; // 77 pixels high
    fillWithMedia(f.menu, 3);
    EXPECT_EQ(f.menu->VertRange(), 0);
    EXPECT_FALSE(f.menu->VertScrollBar()->isVisibleTo(f.menu));
    fillWithMedia(f.menu, 4);
    EXPECT_EQ(f.menu->VertRange(), 100);
    EXPECT_TRUE(f.menu->VertScrollBar()->isVisibleTo(f.menu));
    EXPECT_EQ(f.menu->ButtonControls()[0]->width(), 405 - 15 - 20);

    f.form->show();
    wheel(f.menu, -120); // one notch down: 20 pixels
    EXPECT_EQ(f.menu->VertPosition(), 20);
    EXPECT_EQ(f.menu->ButtonControls()[0]->mapTo(f.menu, QPoint(0, 0)).y(), -20);
    wheel(f.menu, 120);
    EXPECT_EQ(f.menu->VertPosition(), 0);
    wheel(f.menu, -120, Qt::ControlModifier); // the whole delta, up to the end
    EXPECT_EQ(f.menu->VertPosition(), 100 - 77);

    // A rebuild scrolls back to the top; without a range the wheel does nothing.
    fillWithMedia(f.menu, 3);
    EXPECT_EQ(f.menu->VertPosition(), 0);
    wheel(f.menu, -120);
    EXPECT_EQ(f.menu->VertPosition(), 0);

    // Clearing frees every button.
    f.menu->Buttons().Clear();
    EXPECT_TRUE(f.menu->ButtonControls().isEmpty());
    EXPECT_EQ(f.menu->VertRange(), 0);
}

TEST(TButtonMenu, AFocusedButtonIsScrolledIntoView)
{
    MenuForm f; // 77 pixels high: the fourth button (75..100) lies below the visible area
    fillWithMedia(f.menu);
    showActive(f.form.get());
    const QList<TCCGBtn *> b = f.menu->ButtonControls();
    struct Step
    {
        const char *name;
        int focus;
        int position;
    };
    const Step steps[] = {
        {"FourthScrollsToItsBottomEdge", 3, 100 - 77},
        {"SecondIsAlreadyVisible", 1, 100 - 77},
        {"FirstScrollsToItsTopEdge", 0, 0},
        {"ThirdIsAlreadyVisible", 2, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        f.form->setActiveControl(b[s.focus]);
        ASSERT_TRUE(b[s.focus]->hasFocus());
        EXPECT_EQ(f.menu->VertPosition(), s.position);
        const QRect shown = QRect(b[s.focus]->mapTo(f.menu, QPoint(0, 0)), b[s.focus]->size());
        EXPECT_TRUE(f.menu->rect().contains(shown)) << shown.top() << ".." << shown.bottom();
    }

    // The Tab key moves onto the fourth button as a keyboard user does it.
    QTest::keyClick(b[2], Qt::Key_Tab);
    ASSERT_TRUE(b[3]->hasFocus());
    EXPECT_EQ(f.menu->VertPosition(), 100 - 77);
}

TEST(TButtonMenu, HeadlinesStayDisabledAndADisabledMenuDisablesItsButtons)
{
    MenuForm f(QSize(405, 200));
    TBtnCollectionItem *headline = f.menu->Buttons().Add();
    TBtnCollectionItem *button = f.menu->Buttons().Add();
    EXPECT_EQ(headline->ButtonType(), btHeadlineBtn);
    EXPECT_EQ(headline->LeftCaption(), "Headline 0");
    EXPECT_EQ(button->ButtonName(), "Button 1");
    headline->setEnabled(true);
    EXPECT_FALSE(headline->Enabled());
    button->setButtonType(btHeadlineBtn);
    EXPECT_FALSE(button->Enabled());
    button->setButtonType(btMenuBtn);
    button->setEnabled(true);

    const QList<TCCGBtn *> b = f.menu->ButtonControls();
    EXPECT_FALSE(b[0]->isEnabled());
    EXPECT_TRUE(b[0]->leftLabel()->enabledLook()); // a headline's caption looks enabled
    EXPECT_EQ(b[0]->glyph()->State(), gsUp);
    EXPECT_FALSE(vcl::tabStop(b[0]));
    EXPECT_TRUE(b[1]->isEnabled());

    f.menu->setEnabled(false);
    EXPECT_FALSE(b[1]->isEnabled());
    EXPECT_FALSE(b[1]->leftLabel()->enabledLook());
    f.menu->setEnabled(true);
    EXPECT_TRUE(b[1]->isEnabled());
}

TEST(TButtonMenu, SelectButtonFocusesByNameOrTheFirstEnabled)
{
    MenuForm f;
    fillWithMedia(f.menu);
    f.menu->Buttons().Items(0)->setEnabled(false);
    showActive(f.form.get());
    const QList<TCCGBtn *> b = f.menu->ButtonControls();

    f.menu->SelectButton("transfer");
    EXPECT_TRUE(b[2]->hasFocus());
    EXPECT_EQ(f.menu->EnteredIndex(), 2);
    EXPECT_EQ(f.menu->EnteredName(), "TRANSFER");

    f.menu->SelectButton("GIBTESNICHT");
    EXPECT_TRUE(b[1]->hasFocus());
    EXPECT_EQ(f.menu->ExitedName(), "TRANSFER");
    EXPECT_EQ(f.menu->EnteredName(), "NMEDIUM");

    // The menu never keeps the focus itself.
    f.menu->setFocus();
    EXPECT_TRUE(b[1]->hasFocus());
}

TEST(TQORStdButtonMenu, FocusHighlightAndLookSettings)
{
    MenuForm f;
    EXPECT_TRUE(f.menu->FocusHighLight());
    EXPECT_FALSE(f.menu->ParentFont());
    EXPECT_EQ(f.menu->HighLightColor(), GetQorColor(sctHervorhebungV));
    EXPECT_EQ(f.menu->ButtonFont().size(), GetQorFontSize(sfsMedium));
    EXPECT_EQ(f.menu->HeadlineFont().size(), GetQorFontSize(sfsLarge));
    EXPECT_EQ(f.menu->ButtonFont().Color, GetQorColor(sctAnzeigeV));

    fillWithMedia(f.menu);
    showActive(f.form.get());
    const QList<TCCGBtn *> b = f.menu->ButtonControls();
    QList<QString> entered, exited;
    f.menu->OnEnter = [&](QObject *, int, const QString &name) { entered << name; };
    f.menu->OnExit = [&](QObject *, int, const QString &name) { exited << name; };
    f.form->setActiveControl(b[2]);
    EXPECT_EQ(look::widgetTextColor(b[2]), f.menu->HighLightColor());
    EXPECT_EQ(b[2]->leftLabel()->color(), f.menu->HighLightColor());
    f.form->setActiveControl(b[3]);
    EXPECT_EQ(look::widgetTextColor(b[2]), f.menu->ButtonFont().Color);
    EXPECT_EQ(b[2]->leftLabel()->color(), f.menu->ButtonFont().Color);
    EXPECT_EQ(look::widgetTextColor(b[3]), f.menu->HighLightColor());
    EXPECT_EQ(entered, (QList<QString>{"TRANSFER", "CAPI"}));
    EXPECT_EQ(exited.last(), "TRANSFER");

    // Writing through a front rebuilds the buttons with it.
    f.menu->ButtonFontFront().setSize(14);
    EXPECT_EQ(f.menu->ButtonFont().size(), 14);
    EXPECT_EQ(b[1]->Font().size(), 14);
    EXPECT_EQ(f.menu->EnteredIndex(), -1); // a rebuild forgets the focused button
}

TEST(TQORStdButtonMenu, ParentFontStaysOffAndSaysSoWhenSetAtDesignTime)
{
    MenuForm f;
    MessageRecorder messages;
    f.menu->setParentFont(true);
    EXPECT_TRUE(messages.texts.isEmpty()) << "at run time silently";
    DesignScope designing;
    f.menu->setParentFont(false);
    f.menu->setParentFont(true);
    EXPECT_FALSE(f.menu->ParentFont());
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Bei QOR-Std-Komponenten darf Parentfont nicht geändert werden")});
}

TEST(Screenshot, MediumChoiceButtonMenu)
{
    if (QStyle *windows = QStyleFactory::create("Windows"))
        QApplication::setStyle(windows);
    const QString dir = testenv::artifactDir();
    QDir().mkpath(dir);
    // As the medium page has it (405 x 77: three buttons and the scroll bar), and tall enough for all four.
    for (const QSize size : {QSize(405, 77), QSize(405, 100)}) {
        MenuForm f(size);
        f.form->setWindowTitle(QStringLiteral("Einrichten - Medium auswählen"));
        f.form->resize(size.width() + 56, size.height() + 80);
        fillWithMedia(f.menu);
        showActive(f.form.get());
        f.menu->SetFocus();
        ASSERT_TRUE(f.menu->ButtonControls()[0]->hasFocus());
        // 77 pixels show three whole buttons and the scroll bar, 100 all four without it.
        int whole = 0;
        for (const TCCGBtn *button : f.menu->ButtonControls())
            whole += layoutcheck::visiblePart(button, f.form.get()) == button->rect();
        EXPECT_EQ(whole, size.height() / 25);
        EXPECT_EQ(f.menu->VertScrollBar()->isVisible(), size.height() < 100);
        if (size.height() >= 100)
            EXPECT_EQ(layoutcheck::problems(f.form.get()), "");
        else
            EXPECT_EQ(layoutcheck::report(layoutcheck::overlaps(f.form.get()) + layoutcheck::focusFrame(f.form.get())),
                      "");
        const QImage shot = f.form->grab().toImage();
        const QString file = dir + QStringLiteral("/buttonmenu_medium_%1.png").arg(size.height());
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    }
}

TEST(Screenshot, ButtonMenuWithHeadlineGlyphsAndRightCaptions)
{
    if (QStyle *windows = QStyleFactory::create("Windows"))
        QApplication::setStyle(windows);
    MenuForm f(QSize(405, 110));
    f.form->resize(461, 190);
    f.menu->setButtonLeftMargin(30); // room for the glyph
    f.menu->BeginUpdate();
    f.menu->Buttons().Add()->setLeftCaption("Medium"); // the headline
    const std::pair<QString, TQORBtnKind> rows[] = {{"Netz", bkWeiter}, {"ISDN", bkDrucken}};
    for (const auto &[caption, kind] : rows) {
        TBtnCollectionItem *item = f.menu->Buttons().Add();
        item->setLeftCaption(caption);
        item->setRightCaption(BtnKindInfo(kind).caption);
        item->setGlyph(BtnKindGlyph(kind));
    }
    f.menu->Buttons().Items(2)->setEnabled(false);
    f.menu->EndUpdate();
    showActive(f.form.get());
    f.menu->SetFocus();
    EXPECT_EQ(layoutcheck::problems(f.form.get()), "");
    const QString file = testenv::artifactDir() + QStringLiteral("/buttonmenu_headline_glyphs.png");
    QDir().mkpath(testenv::artifactDir());
    EXPECT_TRUE(f.form->grab().toImage().save(file)) << file.toStdString();
}
