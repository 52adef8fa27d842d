// Wrapper controls, focus frame and tab helpers, and the screenshot of a typical dialog.
#include "general/screens/focusbevel.h"
#include "general/screens/glyphs.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/loading.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWheelEvent>

// Checks the static snap of a rectangle to the raster, then when a panel applies it. At run time
// it does not snap. Inside a loading scope it snaps, and it also snaps when snapping is switched
// back on during loading.
TEST(TQORStdPanel, RasterSnapping)
{
    // The name is passed to SCOPED_TRACE, so a failing row can be identified.
    struct Row
    {
        const char *name;
        QRect in, out;
    };
    // The rows move a left edge up (7 to 8, width 50 to 49) and down (5 to 4). They clamp negative
    // lefts to 0, move top and height (6 and 30 become 4 and 33), and leave a rectangle already on
    // the raster unchanged.
    const Row rows[] = {
        {"Left7Width50", {7, 0, 50, 21}, {8, 0, 49, 21}}, {"Left5", {5, 4, 41, 41}, {4, 4, 41, 41}},
        {"LeftMinus3", {-3, 0, 41, 41}, {0, 0, 41, 41}},  {"LeftFarNegative", {-10, 0, 43, 41}, {0, 0, 41, 41}},
        {"TopAndHeight", {0, 6, 41, 30}, {0, 4, 41, 33}}, {"AlreadyOnRaster", {8, 12, 49, 21}, {8, 12, 49, 21}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // snappedToRaster is called without any widget, so these rows test the arithmetic alone.
        EXPECT_EQ(TQORStdPanel::snappedToRaster(row.in), row.out);
    }

    QWidget parent;
    auto *runtime = new TQORStdPanel(&parent);
    // Set outside any loading scope, so the exact values must survive.
    runtime->setGeometry(7, 0, 50, 21);
    EXPECT_EQ(runtime->geometry(), QRect(7, 0, 50, 21)) << "no snapping at run time";
    TQORStdPanel *panel = nullptr, *late = nullptr;
    {
        // While this scope lives, panels under the parent count as loading, so their geometry
        // setters snap.
        vcl::LoadingScope loading(&parent);
        panel = new TQORStdPanel(&parent);
        panel->setGeometry(7, 0, 50, 21);
        late = new TQORStdPanel(&parent);
        // With snapping off, the raw left edge of 5 is kept even though loading is active.
        late->setSnapToQORRaster(false);
        late->setGeometry(5, 0, 50, 21);
        EXPECT_EQ(late->geometry(), QRect(5, 0, 50, 21));
        // Switching snapping back on snaps the current geometry straight away: left 5 becomes 4
        // and width 50 becomes 49.
        late->setSnapToQORRaster(true);
        EXPECT_EQ(late->geometry(), QRect(4, 0, 49, 21)) << "switching snapping on while loading snaps at once";
    }
    // Checked only after the scope has ended; the values 7 and 50 became 8 and 49, as in the first
    // table row.
    EXPECT_EQ(panel->geometry(), QRect(8, 0, 49, 21));
}

// A focus frame belongs to the innermost highlighting panel that holds the active control. It
// moves when focus crosses panels and is gone once focus leaves every highlighting panel.
TEST(TQORStdPanel, HighlightFrameMovesBetweenNestedPanels)
{
    FormPtr<> form(new TQORForm);
    form->resize(400, 300);
    auto *outer = new TQORStdPanel(form.get());
    outer->setGeometry(10, 10, 300, 200);
    outer->setFocusHighLight(true);
    auto *outerEdit = new QLineEdit(outer);
    outerEdit->setGeometry(10, 10, 100, 24);
    auto *inner = new TQORStdPanel(outer);
    inner->setGeometry(10, 60, 200, 100);
    inner->setFocusHighLight(true);
    auto *innerEdit = new QLineEdit(inner);
    innerEdit->setGeometry(10, 10, 100, 24);
    auto *outside = new QLineEdit(form.get());
    outside->setGeometry(10, 250, 100, 24);
    showActive(form.get());

    ASSERT_TRUE(form->setActiveControl(outerEdit));
    ASSERT_NE(outer->focusBevel(), nullptr);
    // The frame reaches 3 pixels past the panel on each side, in the form's coordinates:
    // 10,10,300,200 becomes 7,7,306,206.
    EXPECT_EQ(outer->focusBevel()->geometry(), outer->geometry().adjusted(-3, -3, 3, 3));
    ASSERT_TRUE(form->setActiveControl(innerEdit));
    // The inner panel takes the frame, and the outer panel no longer has one, even though the
    // field is still inside it.
    EXPECT_EQ(outer->focusBevel(), nullptr);
    ASSERT_NE(inner->focusBevel(), nullptr);
    ASSERT_TRUE(form->setActiveControl(outerEdit));
    EXPECT_EQ(inner->focusBevel(), nullptr);
    EXPECT_NE(outer->focusBevel(), nullptr);
    ASSERT_TRUE(form->setActiveControl(outside));
    // The outer panel is checked here; the inner one lost its frame when focus went back to the
    // outer field.
    EXPECT_EQ(outer->focusBevel(), nullptr);
}

// One downward wheel notch scrolls 20 pixels. With Control held, the same notch scrolls 120, so
// two notches reach 140. A page step on the scroll bar reaches the OnVScroll handler.
TEST(TQORStdScrollBox, WheelStepsAndScrollEvents)
{
    TQORStdScrollBox box;
    box.resize(200, 100);
    auto *content = new QWidget;
    content->resize(180, 2000);
    box.setWidget(content);
    box.show();
    // Builds a one-notch (-120) vertical wheel event and sends it straight to the viewport, where
    // the scroll area handles wheel input.
    auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(50, 50), box.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.viewport(), &event);
    };
    wheel(Qt::NoModifier);
    EXPECT_EQ(box.verticalScrollBar()->value(), 20);
    wheel(Qt::ControlModifier);
    EXPECT_EQ(box.verticalScrollBar()->value(), 140);

    int vscrolls = 0;
    // The handler must get the box itself as the sender, not the scroll bar.
    box.OnVScroll = [&](QObject *sender) {
        EXPECT_EQ(sender, &box);
        ++vscrolls;
    };
    box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Pending events are run before counting, so a notification sent through the event loop is
    // counted as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(vscrolls, 1);
}

// Each wrapper starts with its own default colour and font types. setColor carries the colour type
// over, not only the resulting colour.
TEST(QORLookFronts, WrappersTakeTheirDefaultTypes)
{
    TQORStdPanel panel;
    TQORStdCheckBox check;
    TQORStdMemo memo;
    TQORStdListBox list;
    EXPECT_EQ(panel.Color().color(), GetQorColor(sctAnzeigeH));
    EXPECT_EQ(check.Font().color(), GetQorColor(sctAnzeigeV));
    EXPECT_EQ(memo.Font().size(), GetQorFontSize(sfsMedium));
    EXPECT_EQ(list.Color().color(), GetQorColor(sctEingabeH));
    EXPECT_EQ(list.Font().color(), GetQorColor(sctEingabeV));
    panel.setColor(list.Color());
    // The panel now reports the list's colour type, not only a matching QColor.
    EXPECT_EQ(panel.Color().colorTyp(), list.Color().colorTyp());
}

// ResetFocusFrameMode makes the next read compute the mode from the flags; the default flags give
// 27. The frame around an edit at 20,20,100,24 grows by 3 on each side, giving 17,17,106,30.
TEST(TQORFocusBevel, DefaultModeDrawsOutlineAndRaisedBand)
{
    ResetFocusFrameMode();
    EXPECT_EQ(ReadFocusFrameMode(), 27);
    QWidget parent;
    parent.resize(200, 100);
    auto *edit = new QLineEdit(&parent);
    edit->setGeometry(20, 20, 100, 24);
    parent.show();
    QPointer<TQORFocusBevel> bevel;
    ShowFocusBevel(bevel, edit, clYellow);
    ASSERT_NE(bevel, nullptr);
    EXPECT_EQ(FocusFrameMode(), 27);
    EXPECT_EQ(bevel->geometry(), QRect(17, 17, 106, 30));
    const QImage image = bevel->grab().toImage();
    // Outline at the outer corner, a white raised row just inside it, and the yellow fill from the
    // third row on.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white)) << "first band row raised";
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::yellow));
    // The opposite corner of the outline, at width-1 and height-1 of the 106 by 30 frame.
    EXPECT_EQ(image.pixelColor(105, 29), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(104, 28), QColor(Qt::yellow)) << "right and bottom edges of the raised row";

    // The unclipped frame would span x -3 to 103 and y 77 to 107 in the 200 by 100 parent. It is
    // cut to 0 to 103 and 77 to 100, giving 0,77,103,23.
    edit->move(0, 80); // at the left edge and near the bottom: cut at the parent's client area
    bevel->Reposition(edit);
    EXPECT_EQ(bevel->geometry(), QRect(0, 77, 103, 23));
    // FreeFocusBevel must also clear the guarded pointer.
    FreeFocusBevel(bevel);
    EXPECT_EQ(bevel, nullptr);
}

// With every frame flag off, the mode is 1 and ShowFocusBevel creates no frame at all, not even a
// hidden child.
TEST(TQORFocusBevel, AllFlagsOffShowNoFrame)
{
    bool saved[FocusRahmenCount];
    // The flags are global, so they are saved here and restored at the end for the tests that
    // follow.
    for (int i = 0; i < FocusRahmenCount; ++i) {
        saved[i] = focusRahmenRow(i).current;
        focusRahmenRow(i).current = false;
    }
    ResetFocusFrameMode();
    QWidget parent;
    auto *edit = new QLineEdit(&parent);
    QPointer<TQORFocusBevel> bevel;
    ShowFocusBevel(bevel, edit, clYellow);
    EXPECT_EQ(bevel, nullptr);
    EXPECT_EQ(FocusFrameMode(), 1);
    EXPECT_TRUE(parent.findChildren<TQORFocusBevel *>().isEmpty());
    for (int i = 0; i < FocusRahmenCount; ++i)
        focusRahmenRow(i).current = saved[i];
    // Resetting again lets the next reader compute the mode from the restored flags.
    ResetFocusFrameMode();
}

// The program's mode is read once, by whichever asks first, and kept while the flags change.
TEST(TQORFocusBevel, ModeIsReadOnceAndKept)
{
    bool saved[FocusRahmenCount];
    for (int i = 0; i < FocusRahmenCount; ++i) {
        saved[i] = focusRahmenRow(i).current;
        focusRahmenRow(i).current = false;
    }
    ResetFocusFrameMode();
    // The first read after the reset sees all flags off.
    EXPECT_EQ(FocusFrameMode(), 1);
    for (int i = 0; i < FocusRahmenCount; ++i)
        focusRahmenRow(i).current = saved[i];
    // Restoring the flags alone does not change the mode that was already read.
    EXPECT_EQ(FocusFrameMode(), 1);
    QWidget parent;
    auto *edit = new QLineEdit(&parent);
    QPointer<TQORFocusBevel> bevel;
    ShowFocusBevel(bevel, edit, clYellow);
    EXPECT_EQ(bevel, nullptr) << "frames stay off until the mode is read again";
    // Only another reset makes the restored flags count again.
    ResetFocusFrameMode();
    EXPECT_EQ(FocusFrameMode(), 27);
}

// Next and previous wrap around the form and skip disabled and hidden controls. With a nullptr
// there is no form, and nothing happens. QuoteAmpersands doubles each ampersand.
TEST(TabHelpers, SelectNextAndPrevWrapAndStayWhenNothingQualifies)
{
    FormPtr<> form(new TQORForm);
    auto *a = new QLineEdit(form.get());
    auto *b = new QLineEdit(form.get());
    auto *c = new QLineEdit(form.get());
    showActive(form.get());
    ASSERT_TRUE(form->setActiveControl(c));
    SelectNextTabControl(c);
    EXPECT_EQ(form->activeControl(), a);
    SelectPrevTabControl(a);
    EXPECT_EQ(form->activeControl(), c);
    a->setEnabled(false);
    b->hide();
    SelectNextTabControl(c);
    // a is disabled and b is hidden, so the search comes back to c and focus stays there.
    EXPECT_EQ(form->activeControl(), c) << "c is the only candidate";
    SelectNextTabControl(nullptr); // no form: nothing
    EXPECT_EQ(QuoteAmpersands("a&b"), "a&&b");
    EXPECT_EQ(QuoteAmpersands("ab"), "ab");
}

TEST(Screenshot, DialogWithPanelsCheckBoxAndButtons)
{
    // The classic Windows look that the screens were designed for (Qt's built-in "Windows" style).
    if (QStyle *windows = QStyleFactory::create("Windows"))
        QApplication::setStyle(windows);
    // Builds a dialog with a caption panel, a highlighting body panel, a labelled edit, a checked
    // box, a speed button, a disabled button and three bottom buttons. The images are saved for
    // viewing, not compared.
    FormPtr<> form(new TQORForm);
    form->setWindowTitle("Einrichten - Netz");
    form->setBorderStyle(vcl::BorderStyle::Dialog);
    form->resize(481, 301);
    auto *head = new TQORStdPanel(form.get());
    head->setGeometry(0, 0, 481, 41);
    head->setCaption("Bitte wählen Sie die Parameter für das Netz");
    auto *body = new TQORStdPanel(form.get());
    body->setGeometry(8, 48, 465, 193);
    body->setFocusHighLight(true);
    auto *label = new QLabel("Verzeichnis:", body);
    label->setGeometry(12, 16, 100, 21);
    auto *edit = new QLineEdit("\\\\server\\temlor\\transfer", body);
    edit->setGeometry(120, 16, 300, 21);
    auto *check = new TQORStdCheckBox(body);
    check->setText("Archiv nach dem Auspacken löschen");
    check->setGeometry(120, 48, 300, 21);
    check->setChecked(true);
    auto *search = new TQORStdSpeedButton(body);
    search->setKind(bkSuchen);
    search->setGeometry(120, 84, 140, 30);
    auto *euro = new TQORStdButton(body);
    euro->setKind(bkEuro);
    euro->setGeometry(280, 84, 140, 30);
    euro->setEnabled(false);
    const TQORBtnKind bottom[] = {bkZurueck, bkWeiter, bkAbbrechen};
    for (int i = 0; i < 3; ++i) {
        auto *button = new TQORStdButton(form.get());
        button->setKind(bottom[i]);
        button->setGeometry(20 + i * 150, 256, 140, 30);
    }
    form->InitForm("SCREENSHOT", true);
    showActive(form.get());
    // With the edit active, the body panel shows its focus frame in the first image.
    ASSERT_TRUE(form->setActiveControl(edit));

    const QString dir = testenv::artifactDir();
    ASSERT_TRUE(form->grab().save(dir + "/screens_dialog.png"));
    // findChildren returns the body's buttons before the bottom buttons created later, so the last
    // one is the third bottom button.
    form->setActiveControl(form->findChildren<TQORStdButton *>().constLast());
    ASSERT_TRUE(form->grab().save(dir + "/screens_dialog_button_focused.png"));

    // Every kind's glyph strip side by side, for a look at the drawings.
    QImage sheet(16 * 2 * 7 + 8 * 7, 24 * 4, QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter p(&sheet);
    // Kind 0 is skipped. Kind k goes in column (k-1)%7 and row (k-1)/7; for example, kind 8 starts
    // the second row.
    for (int kind = 1; kind < QORBtnKindCount; ++kind) {
        const QImage strip = BtnKindGlyph(TQORBtnKind(kind));
        p.drawImage(((kind - 1) % 7) * 40, ((kind - 1) / 7) * 24, strip);
    }
    // The extra bitmap goes in the last cell, column 6 of row 3.
    p.drawImage(6 * 40, 3 * 24, LoadBitmapResource("BTN_HARDCOPY"));
    p.end();
    // Saved at three times the size so that single pixels are visible.
    ASSERT_TRUE(sheet.scaled(sheet.size() * 3).save(dir + "/screens_glyphs.png"));
}

// Tab runs depth-first through nested panels, skips a disabled check box and a hidden button, and
// wraps from the last control to the first. Backtab steps back.
TEST(TabHelpers, TabRunsThroughNestedPanelsSkippingDisabledAndHidden)
{
    FormPtr<> form(new TQORForm);
    form->resize(400, 300);
    auto *top = new TQORStdPanel(form.get());
    top->setGeometry(0, 0, 400, 100);
    auto *name = new QLineEdit(top);
    auto *inner = new TQORStdPanel(top);
    inner->setGeometry(0, 40, 400, 50);
    auto *disabled = new TQORStdCheckBox(inner);
    disabled->setEnabled(false);
    auto *check = new TQORStdCheckBox(inner);
    auto *hidden = new TQORStdButton(form.get());
    hidden->hide();
    auto *ok = new TQORStdButton(form.get());
    ok->setKind(bkOk);
    form->InitForm("TABS", true);
    showActive(form.get());
    ASSERT_TRUE(form->setActiveControl(name));

    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        // Each key goes to whichever widget has focus, so every press starts from where the last
        // one moved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *active = form->activeControl();
        // Any control other than the three expected is logged as "other", so a stop on a skipped
        // control shows up in the joined string.
        visited << (active == name ? "name" : active == check ? "check" : active == ok ? "ok" : "other");
    }
    // name, then check (the disabled one skipped), then ok (the hidden button skipped), then a
    // wrap to name and on to check.
    EXPECT_EQ(visited.join(' '), "check ok name check");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->activeControl(), name);
}

namespace {

// A field as the frame sees it.
class FakeField : public QLineEdit, public IFocusBevelField
{
public:
    using QLineEdit::QLineEdit;
    // Fixed answers turn off overwrite, auto-complete and arrow-key handling. Steps and popups are
    // only recorded in steps, so a test can compare the sequence of calls.
    bool focusBevelOverwriting() const override { return false; }
    bool focusBevelAutoComplete() const override { return false; }
    bool focusBevelArrowKeys() const override { return false; }
    Spin focusBevelSpin() const override { return spin; }
    void focusBevelStep(bool up) override { steps << (up ? "up" : "down"); }
    HintFacts focusBevelHintFacts() const override { return facts; }
    bool focusBevelHasPopup() const override { return true; }
    void focusBevelPopup(const QPoint &) override { steps << "popup"; }

    // spin selects the kind of spin buttons the frame draws, and facts supplies the hint text
    // input.
    Spin spin = Spin::None;
    HintFacts facts;
    QStringList steps;
};

} // namespace

// The tooltip text is built from the field's facts. A calendar wins over the calculator, a history
// adds a line, and noPopUpKey changes the opening line. A field on the properties dialog gets no
// hint.
TEST(TQORFocusBevel, HintTexts)
{
    using Facts = IFocusBevelField::HintFacts;
    struct Row
    {
        const char *name;
        Facts facts;
        QString hint;
    };
    const Row rows[] = {
        {"DateField", {.calendar = true}, "Rechte Maustaste oder Strg-P:\r\n  Kalender Einblenden\r\n  etc."},
        {"DateWithHistory",
         {.calendar = true, .history = true},
         QStringLiteral("Rechte Maustaste oder Strg-P:\r\n  Kalender Einblenden\r\n  Anzeige früherer "
                        "Eingaben\r\n  etc.")},
        {"NumberNoPopUpKey",
         {.noPopUpKey = true, .miniRechner = true},
         "Klick mit rechter Maustaste:\r\n  Mini-Rechner Einblenden\r\n  etc."},
        {"CalendarWinsOverCalculator",
         {.calendar = true, .miniRechner = true},
         "Rechte Maustaste oder Strg-P:\r\n  Kalender Einblenden\r\n  etc."},
        {"PlainText", {}, QStringLiteral("Rechte Maustaste oder Strg-P:\r\n  PopUp-Menü")},
        {"PropertiesDialog", {.onPropertiesDialog = true, .calendar = true}, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FocusBevelHint(row.facts), row.hint);
    }
}

// Both spin kinds fill each button's face with clBtnFace beside its symbol, in the upper and in
// the lower button.
TEST(TQORFocusBevel, BothSpinButtonsShowTheirFaceAroundTheSymbol)
{
    ResetFocusFrameMode();
    for (const auto spin : {IFocusBevelField::Spin::Value, IFocusBevelField::Spin::History}) {
        SCOPED_TRACE(int(spin));
        QWidget parent;
        parent.resize(300, 100);
        auto *field = new FakeField(&parent);
        field->setGeometry(20, 20, 100, 24);
        field->spin = spin;
        parent.show();
        QPointer<TQORFocusBevel> bevel;
        ShowFocusBevel(bevel, field, clYellow);
        ASSERT_NE(bevel, nullptr);
        const QImage frame = bevel->grab().toImage();
        // Inside the outline of each button, beside its symbol: the button face. The frame is 30 high with a
        // distance of 3: the upper button spans rows 3 to 15, the lower one rows 15 to 26.
        const int left = frame.width() - 3 - TQORFocusBevel::SpinWidth + 1;
        const QColor face = look::toQColor(clBtnFace);
        EXPECT_EQ(frame.pixelColor(left, 4), face) << "upper button";
        EXPECT_EQ(frame.pixelColor(left, 16), face) << "lower button";
        // Row 25 lies near the bottom of the lower button, which ends at row 26.
        EXPECT_EQ(frame.pixelColor(left, 25), face) << "lower button";
        FreeFocusBevel(bevel);
    }
}

// Spin buttons widen the frame by 12 pixels to 118. A press on a button steps once at once and
// starts a repeat timer: 500 ms first, then 50 ms. Sliding off the button, or releasing it, stops
// the repeat.
TEST(TQORFocusBevel, SpinButtonsStepAndRepeat)
{
    ResetFocusFrameMode();
    QWidget parent;
    parent.resize(300, 100);
    auto *field = new FakeField(&parent);
    field->setGeometry(20, 20, 100, 24);
    field->spin = IFocusBevelField::Spin::Value;
    parent.show();
    QPointer<TQORFocusBevel> bevel;
    ShowFocusBevel(bevel, field, clYellow);
    ASSERT_NE(bevel, nullptr);
    EXPECT_EQ(bevel->geometry(), QRect(17, 17, 106 + 12, 30)) << "12 pixels wider for the spin buttons";
    // No hint facts are set, so the plain popup hint is expected.
    EXPECT_EQ(bevel->toolTip(), QStringLiteral("Rechte Maustaste oder Strg-P:\r\n  PopUp-Menü"));
    ASSERT_NE(bevel->stepTimer(), nullptr);

    // 6 pixels left of the point where the spin area ends, 3 pixels inside the frame's right edge;
    // with width 118 this is x = 109.
    const int spinX = bevel->width() - 3 - 6;
    // Row 15 divides the upper and lower buttons, so a click there steps nothing.
    QTest::mouseClick(bevel, Qt::LeftButton, {}, QPoint(spinX, 15)); // exact middle line of height 30
    EXPECT_TRUE(field->steps.isEmpty());

    QTest::mousePress(bevel, Qt::LeftButton, {}, QPoint(spinX, 5));
    EXPECT_EQ(field->steps.join(' '), "up");
    EXPECT_TRUE(bevel->stepTimer()->isActive());
    EXPECT_EQ(bevel->stepTimer()->interval(), 500);
    // The tick is called directly, so the test does not wait for the timer. The first tick steps
    // again and shortens the interval to the repeat rate.
    bevel->stepTimerTick();
    EXPECT_EQ(bevel->stepTimer()->interval(), 50);
    EXPECT_EQ(field->steps.join(' '), "up up");
    // slides onto the other button: stops
    QMouseEvent move(QEvent::MouseMove, QPointF(spinX, 25), bevel->mapToGlobal(QPointF(spinX, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The button is still held while the pointer moves onto the lower button, so this stops the
    // repeat and clears the pressed zone.
    QApplication::sendEvent(bevel, &move);
    EXPECT_FALSE(bevel->stepTimer()->isActive());
    EXPECT_EQ(bevel->pressedZone(), TQORFocusBevel::NoZone);

    QTest::mousePress(bevel, Qt::LeftButton, {}, QPoint(spinX, 25));
    // A press gives exactly one "down". The release comes before any tick, so no further step
    // follows.
    QTest::mouseRelease(bevel, Qt::LeftButton, {}, QPoint(spinX, 25));
    EXPECT_FALSE(bevel->stepTimer()->isActive());
    // A right click on the frame's band opens the field's popup.
    QTest::mouseClick(bevel, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(field->steps.join(' '), "up up down popup");
    ASSERT_TRUE(parent.grab().scaled(parent.size() * 3).save(testenv::artifactDir() + "/screens_spin_frame.png"));
    FreeFocusBevel(bevel);
}

// FindControlAtPoint returns the topmost control at a global point. ShowFocusBevel raises a
// control only if nothing covers its centre, and it always stacks the frame directly behind the
// control.
TEST(TQORFocusBevel, OnAFrameworkFormTheUncoveredControlComesToTheTop)
{
    FormPtr<> form(new TQORForm);
    form->resize(300, 200);
    auto *a = new QLineEdit(form.get());
    a->setGeometry(20, 20, 100, 24);
    auto *cover = new QLineEdit(form.get()); // later sibling, above a, overlaps a's right end only
    cover->setGeometry(100, 15, 100, 30);
    auto *b = new QLineEdit(form.get());
    b->setGeometry(20, 100, 100, 24);
    auto *hider = new QLineEdit(form.get()); // covers b's centre
    hider->setGeometry(50, 95, 50, 30);
    showActive(form.get());

    const auto centre = [](QWidget *w) { return w->mapToGlobal(w->rect().center()); };
    EXPECT_EQ(FindControlAtPoint(form.get(), centre(a)), a);
    // hider lies above b at b's centre, so hider is found.
    EXPECT_EQ(FindControlAtPoint(form.get(), centre(b)), hider);
    // The corner is empty, so no control is found.
    EXPECT_EQ(FindControlAtPoint(form.get(), form->mapToGlobal(QPoint(290, 190))), nullptr);

    QPointer<TQORFocusBevel> bevel;
    ShowFocusBevel(bevel, a, clYellow);
    ASSERT_NE(bevel, nullptr);
    // Taken by reference, so the later checks see the list after ShowFocusBevel has reordered it.
    const QObjectList &order = form->children();
    // Sibling order is stacking order. a was created before cover, so a is now after cover in the
    // list, which puts it on top.
    EXPECT_GT(order.indexOf(a), order.indexOf(cover)) << "a is at its centre, so it comes to the top";
    EXPECT_EQ(order.indexOf(bevel.data()) + 1, order.indexOf(a)) << "the frame lies directly behind a";

    ShowFocusBevel(bevel, b, clYellow);
    // b keeps its place below hider, but the frame still moves directly behind it.
    EXPECT_LT(order.indexOf(b), order.indexOf(hider)) << "b is covered at its centre and stays below";
    EXPECT_EQ(order.indexOf(bevel.data()) + 1, order.indexOf(b));
    FreeFocusBevel(bevel);
}
