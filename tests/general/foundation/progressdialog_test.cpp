// The progress dialog: item access by index and name, counting switch, layout of the window built at run
// time, positions, abort button and the owner that is disabled while the dialog shows.
#include "general/foundation/progressdialog.h"
#include "tests/support/testenv.h"
#include "tests/support/vclrecorder.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

static TProgBarsCollectItem *addBar(TCustomProgressDialog &dialog, TProgKind kind, const QString &caption)
{
    // Add appends a new item to the bar collection; its index decides its name, e.g. the first bar
    // added is "Bar0".
    TProgBarsCollectItem *bar = dialog.progressBars().Add();
    bar->setProgressKind(kind);
    bar->setCaption(caption);
    return bar;
}

static TProgCountersCollectItem *addCounter(TCustomProgressDialog &dialog, const QString &caption)
{
    TProgCountersCollectItem *counter = dialog.progressCounters().Add();
    counter->setCaption(caption);
    return counter;
}

TEST(TCustomProgressDialog, BarsAndCountersByIndexAndName)
{
    TProgressDialog dialog;
    addBar(dialog, pkGauge, QStringLiteral("Gesamt"));
    addBar(dialog, pkAnimation, QString());
    addCounter(dialog, QStringLiteral("Sätze"));
    // Items are named from their kind and index, "Bar0" and "CounterLine0"; the lookups below
    // match these names without regard to case.
    EXPECT_EQ(dialog.progressBars().Items(0)->itemName(), QStringLiteral("Bar0"));
    EXPECT_EQ(dialog.progressCounters().Items(0)->itemName(), QStringLiteral("CounterLine0"));
    EXPECT_EQ(dialog.FindBar(QStringLiteral("bar0")), dialog.progressBars().Items(0));
    EXPECT_EQ(dialog.FindBar(QStringLiteral("Bar7")), nullptr);
    EXPECT_TRUE(dialog.IsProgress(QStringLiteral("BAR0")));
    EXPECT_TRUE(dialog.IsAnimation(QStringLiteral("Bar1")));
    EXPECT_FALSE(dialog.IsProgress(QStringLiteral("Bar1")));
    EXPECT_TRUE(dialog.CounterExists(QStringLiteral("counterline0")));
    EXPECT_FALSE(dialog.CounterExists(QStringLiteral("Bar0")));

    struct Ratio
    {
        qint64 value, total;
        int position;
    };
    // The position is value * 100 / total, truncated: 1/3 gives 33, and total 0 gives 100. The
    // third row needs 64-bit arithmetic, since 3000000000 does not fit an int, and must still give
    // 50.
    for (const Ratio &r : {Ratio{5, 0, 100}, Ratio{1, 3, 33}, Ratio{3000000000LL, 6000000000LL, 50}}) {
        dialog.SetBarRatioByName(QStringLiteral("bar0"), r.value, r.total);
        EXPECT_EQ(dialog.progressBars().Items(0)->barPosition(), r.position) << r.value << "/" << r.total;
    }
    dialog.SetBarPosition(1, 40); // an animation stays at 0
    EXPECT_EQ(dialog.progressBars().Items(1)->barPosition(), 0);
    dialog.ResetBarByName(QStringLiteral("Bar0"));
    EXPECT_EQ(dialog.progressBars().Items(0)->barPosition(), 0);

    // The counter holds text, so "abc" is stored; IncCounter then adds 7 to no number and leaves
    // "7", the next increment gives 12.
    dialog.SetCounter(0, QStringLiteral("abc"));
    dialog.IncCounter(0, 7); // not a number: the delta alone
    EXPECT_EQ(dialog.progressCounters().Items(0)->counter(), QStringLiteral("7"));
    dialog.IncCounterByName(QStringLiteral("CounterLine0"), 5);
    // GetCounterByName turns the counter text into a number.
    EXPECT_EQ(dialog.GetCounterByName(QStringLiteral("counterLINE0")), 12);
    dialog.ClearCounterByName(QStringLiteral("CounterLine0"));
    // Clearing leaves an empty text, not "0".
    EXPECT_EQ(dialog.progressCounters().Items(0)->counter(), QString());

    // Unknown names and indexes are ignored.
    dialog.SetCounterByName(QStringLiteral("nix"), QStringLiteral("1"));
    dialog.SetBarPosition(5, 10);
    dialog.SetCounterCaption(-1, QStringLiteral("x"));
    // An index past the last counter reads as 0.
    EXPECT_EQ(dialog.GetCounter(3), 0);
}

TEST(TCustomProgressDialog, CountingDisabledLeavesValuesAlone)
{
    TProgressDialog dialog;
    addBar(dialog, pkProgressBar, QString());
    addCounter(dialog, QStringLiteral("A"))->setCounter(QStringLiteral("5"));
    // With counting off, counter values and bar positions keep what they had, but captions still
    // change, and GetCounter gives 0 although the text is "5".
    dialog.setCountingEnabled(false);
    dialog.SetCounter(0, QStringLiteral("9"));
    dialog.IncCounter(0, 1);
    dialog.SetBarPosition(0, 50);
    dialog.SetCounterCaption(0, QStringLiteral("B"));
    EXPECT_EQ(dialog.progressCounters().Items(0)->counter(), QStringLiteral("5"));
    EXPECT_EQ(dialog.progressBars().Items(0)->barPosition(), 0);
    EXPECT_EQ(dialog.progressCounters().Items(0)->caption(), QStringLiteral("B"));
    EXPECT_EQ(dialog.GetCounter(0), 0);
}

TEST(TCustomProgressDialog, SizesBelowTheMinimumAreIgnored)
{
    // At run time silently, at design time with a message box each.
    auto check = [](const QStringList &expectedMessages) {
        MessageRecorder messages;
        TProgressDialog dialog;
        // A height below 140 and a width below 240 are refused, so the defaults 300 and 500 stay;
        // exactly 140 and 240 are accepted.
        dialog.setHeight(100);
        dialog.setWidth(239);
        EXPECT_EQ(dialog.height(), 300);
        EXPECT_EQ(dialog.width(), 500);
        dialog.setHeight(140);
        dialog.setWidth(240);
        EXPECT_EQ(dialog.height(), 140);
        EXPECT_EQ(dialog.width(), 240);
        EXPECT_EQ(messages.texts, expectedMessages);
    };
    check({});
    // DesignScope keeps design time on for the rest of the test, so the second check expects one
    // message per refused size.
    DesignScope designing;
    check({QStringLiteral("Height muß mindestens 140 betragen"), QStringLiteral("Width muß mindestens 240 betragen")});
}

TEST(TCustomProgressDialog, LayoutWithCountersBarsAndAbortButton)
{
    TQORStdProgressDialog dialog;
    dialog.setCaption(QStringLiteral("Archiv auspacken ..."));
    addCounter(dialog, QStringLiteral("Dateien:"))->setCounter(QStringLiteral("12"));
    addCounter(dialog, QStringLiteral("Bytes:"))->setCounter(QStringLiteral("40960"));
    TProgBarsCollectItem *gauge = addBar(dialog, pkGauge, QStringLiteral("Gesamt"));
    TProgBarsCollectItem *bar = addBar(dialog, pkProgressBar, QString());
    dialog.SetBarPosition(0, 42);
    dialog.SetBarPosition(1, 70);
    dialog.Show();

    QWidget *window = dialog.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Archiv auspacken ..."));
    // Width and height are the outer size; the controls are placed in the client area that the frame leaves.
    EXPECT_EQ(window->frameGeometry(), QRect(50, 50, 500, 300));
    const int cw = window->width();
    const int ch = window->height();
    // The outer frame sits 4 pixels inside the client area on every side.
    EXPECT_EQ(dialog.outerFrame()->geometry(), QRect(4, 4, cw - 8, ch - 8));
    // The abort panel is 45 high and ends 4 pixels above the frame's bottom; e.g. with ch 280 its
    // top is 4 + 272 - 49 = 227.
    const int abortTop = 4 + (ch - 8) - 49;
    EXPECT_EQ(dialog.abortPanel()->geometry(), QRect(8, abortTop, cw - 16, 45));
    // The button is inset 15 on each side of the panel (8 + 15 = 23, width cw - 16 - 30) and 10
    // below its top, 25 high.
    EXPECT_EQ(dialog.abortBtn()->geometry(), QRect(23, abortTop + 10, cw - 46, 25));
    EXPECT_EQ(dialog.abortBtn()->text(), QStringLiteral("Abbrechen"));
    // The items panel fills the frame 4 pixels in, less the 49 pixels the abort panel and its gap
    // take.
    const QRect panel(8, 8, cw - 16, ch - 16 - 49);
    EXPECT_EQ(dialog.itemsPanel()->geometry(), panel);
    const int half = panel.width() / 2;

    // Counter lines: caption column from panel left + 20, value column from the middle + 5, centred as a
    // block with the bars.
    const TProgCountersCollectItem *first = dialog.progressCounters().Items(0);
    const int lineHeight = first->captionLabel()->height();
    // Labels are one font line high, as given by the metrics of the dialog's label font.
    EXPECT_EQ(lineHeight, QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 10)).height());
    EXPECT_EQ(first->valueLabel()->height(), lineHeight);
    // Block height: two counter lines with 15 between them, two spacings of 15 before the bars,
    // the gauge's caption, a gap of 5 and the 25-high gauge, then 15 and the 16-high plain bar.
    // The block is centred vertically in the panel.
    const int total = 2 * lineHeight + 15 + 2 * 15 + (lineHeight + 5 + 25) + 15 + 16;
    const int firstTop = panel.top() + (panel.height() - total) / 2;
    // Caption column: panel left 8 plus 20 gives 28; both columns are half - 25 wide.
    EXPECT_EQ(first->captionLabel()->geometry(), QRect(28, firstTop, half - 25, lineHeight));
    EXPECT_EQ(first->valueLabel()->geometry(), QRect(8 + half + 5, firstTop, half - 25, lineHeight));
    EXPECT_EQ(first->valueLabel()->text(), QStringLiteral("12"));
    EXPECT_TRUE(first->captionLabel()->alignment() & Qt::AlignBottom);
    const TProgCountersCollectItem *second = dialog.progressCounters().Items(1);
    EXPECT_EQ(second->captionLabel()->y(), firstTop + lineHeight + 15);

    // Bars start two spacings below the last counter line.
    const int gaugeTop = second->captionLabel()->y() + lineHeight + 30;
    // Bars span the panel less 20 on each side.
    const int barW = panel.width() - 40;
    EXPECT_EQ(gauge->captionLabel()->geometry(), QRect(28, gaugeTop, barW, lineHeight));
    EXPECT_EQ(gauge->progressControl()->geometry(), QRect(28, gaugeTop + lineHeight + 5, barW, 25));
    // A bar with an empty caption gets no caption label, and its plain progress bar is 16 high
    // with no text, while the gauge is 25 high and shows its text.
    EXPECT_EQ(bar->captionLabel(), nullptr);
    EXPECT_EQ(bar->progressControl()->geometry(), QRect(28, gaugeTop + lineHeight + 5 + 25 + 15, barW, 16));
    EXPECT_EQ(dynamic_cast<ProgressBarControl *>(gauge->progressControl())->value(), 42);
    EXPECT_TRUE(dynamic_cast<ProgressBarControl *>(gauge->progressControl())->isTextVisible());
    EXPECT_FALSE(dynamic_cast<ProgressBarControl *>(bar->progressControl())->isTextVisible());

    // Updates reach the window at once.
    dialog.SetCounter(1, QStringLiteral("81920"));
    EXPECT_EQ(second->valueLabel()->text(), QStringLiteral("81920"));
    dialog.SetBarPosition(0, 90);
    EXPECT_EQ(dynamic_cast<ProgressBarControl *>(gauge->progressControl())->value(), 90);

    // The picture is saved as a test artifact; save returns false if the file cannot be written.
    EXPECT_TRUE(window->grab().save(testenv::artifactDir() + QStringLiteral("/progressdialog.png")));
    dialog.Hide();
    EXPECT_FALSE(window->isVisible());
}

TEST(TCustomProgressDialog, FrameOnlyAndAbortOnly)
{
    TProgressDialog bare;
    // With the abort button off and no items only the outer frame is built.
    bare.setAbortButton(false);
    bare.Show();
    EXPECT_NE(bare.outerFrame(), nullptr);
    EXPECT_EQ(bare.abortPanel(), nullptr);
    EXPECT_EQ(bare.abortBtn(), nullptr);
    EXPECT_EQ(bare.itemsPanel(), nullptr);

    TProgressDialog abortOnly;
    abortOnly.Show();
    const int cw = abortOnly.window()->width();
    const int ch = abortOnly.window()->height();
    EXPECT_EQ(abortOnly.abortPanel()->geometry(), QRect(8, 8, cw - 16, ch - 16));
    // With no items the abort panel takes the whole inner area and the 25-high button is centred
    // in it; e.g. ch 280 gives 8 + (264 - 25) / 2 = 127.
    EXPECT_EQ(abortOnly.abortBtn()->geometry(), QRect(23, 8 + (ch - 16 - 25) / 2, cw - 46, 25));
    EXPECT_EQ(abortOnly.itemsPanel(), nullptr);
}

TEST(TCustomProgressDialog, LayoutAgainReplacesEveryControlAndKeepsOtherChildren)
{
    TProgressDialog dialog;
    addCounter(dialog, QStringLiteral("Sätze"));
    addCounter(dialog, QStringLiteral("Dateien"));
    addBar(dialog, pkGauge, QStringLiteral("Gesamt"));
    dialog.Show();
    dialog.Hide();
    const auto controls = [&] { return dialog.window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly); };
    const qsizetype count = controls().size();
    // A child of the window that is no control (a timer, say) stands before the controls made next.
    auto *timer = new QTimer(dialog.window());
    dialog.UpdateLayout();
    dialog.UpdateLayout();
    // The timer is a QObject, not a QWidget, so the count sees only controls; an equal count after
    // two layouts means each layout removes the controls of the one before.
    EXPECT_EQ(controls().size(), count); // none of the earlier controls is left behind
    // Removing old controls does not delete the window's other children.
    EXPECT_EQ(timer->parent(), dialog.window());
}

TEST(TCustomProgressDialog, LinesThatDoNotFitAreLeftOut)
{
    TProgressDialog dialog;
    // At the minimum height the panel has room for only some of the ten lines.
    dialog.setHeight(140);
    for (int i = 0; i < 10; ++i)
        addCounter(dialog, QStringLiteral("Zeile %1").arg(i));
    addBar(dialog, pkGauge, QStringLiteral("Gesamt"));
    dialog.Show();
    const QRect panel = dialog.itemsPanel()->geometry();
    int placed = 0;
    for (int i = 0; i < 10; ++i) {
        const QLabel *label = dialog.progressCounters().Items(i)->captionLabel();
        // A line left out of the layout has no caption label.
        if (!label)
            continue;
        ++placed;
        EXPECT_LT(label->y() + label->height(), panel.height());
    }
    EXPECT_GT(placed, 0);
    EXPECT_LT(placed, 10);
    // The gauge comes after the counters and does not fit either, so it gets no control.
    EXPECT_EQ(dialog.progressBars().Items(0)->progressControl(), nullptr);
}

TEST(TCustomProgressDialog, Positions)
{
    TProgressDialog centred;
    centred.setDialogPosition(dpScreenCenter);
    centred.Show();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Centred on the screen with the default outer size of 500 by 300.
    EXPECT_EQ(centred.window()->frameGeometry().topLeft(),
              QPoint((screen.width() - 500) / 2, (screen.height() - 300) / 2));

    // Owner near the right edge: the dialog is moved back fully onto the screen.
    QWidget owner;
    // The owner reaches 100 pixels past the right edge, so a dialog centred on it would stick out
    // there; its centre is also too high for a 300-high dialog, whose top would be negative.
    owner.setGeometry(screen.width() - 100, 20, 200, 100);
    owner.show();
    auto *dialog = new TProgressDialog(&owner);
    dialog->setDialogPosition(dpOwnerCenter);
    dialog->Show();
    const QRect placed = dialog->window()->frameGeometry();
    EXPECT_EQ(placed.right() + 1, screen.width());
    EXPECT_EQ(placed.top(), 0); // above the screen's top: 0

    // Too large for the screen: cut to it.
    TProgressDialog huge;
    huge.setWidth(screen.width() + 300);
    huge.Show();
    // A width beyond the screen is cut to the screen's width.
    EXPECT_EQ(huge.window()->frameGeometry().width(), screen.width());
}

TEST(TCustomProgressDialog, OwnerDisabledWhileShownAndAbortButton)
{
    QWidget owner;
    auto *dialog = new TProgressDialog(&owner);
    dialog->setDisableOwner(true);
    int aborts = 0;
    // OnAbort receives the dialog as sender and is called once per click.
    dialog->OnAbort = [&](TCustomProgressDialog *sender) {
        EXPECT_EQ(sender, dialog);
        ++aborts;
    };
    dialog->Show();
    EXPECT_FALSE(owner.isEnabled());
    dialog->Show(); // shown twice: the first state is kept
    QTest::mouseClick(dialog->abortBtn(), Qt::LeftButton);
    // The click sets the aborted flag, which GetAborted reads.
    EXPECT_TRUE(dialog->GetAborted());
    EXPECT_EQ(aborts, 1);
    dialog->Hide();
    // Hide gives the owner back the enabled state it had before the first Show.
    EXPECT_TRUE(owner.isEnabled());
    dialog->Show();
    // Showing again clears the aborted flag.
    EXPECT_FALSE(dialog->GetAborted());
    dialog->Hide();

    // An owner already disabled before Show stays disabled after Hide, since Hide restores the
    // earlier state rather than enabling.
    owner.setEnabled(false);
    dialog->Show();
    dialog->Hide();
    EXPECT_FALSE(owner.isEnabled());
}

TEST(TQORStdProgressDialog, FontsFollowTheLookSettings)
{
    TQORStdProgressDialog dialog;
    EXPECT_EQ(dialog.captionsFront().color(), clBlue);
    EXPECT_EQ(dialog.countersFront().color(), clWindowText);
    // Default fronts: captions blue, counters in the window text colour, abort button size 10.
    EXPECT_EQ(dialog.abortBtnFront().size(), 10);
    EXPECT_EQ(dialog.captionsFront().name(), QStringLiteral("MS Sans Serif"));
    dialog.captionsFront().setSizeTyp(sfsLarge);
    // Changing the front's size type changes the dialog's caption font, here to size 12.
    EXPECT_EQ(dialog.captionsFont().size(), 12); // the front sets the dialog's own font
    addCounter(dialog, QStringLiteral("Sätze"));
    dialog.Show();
    const QLabel *caption = dialog.progressCounters().Items(0)->captionLabel();
    // Labels built at Show take that font and colour.
    EXPECT_EQ(caption->font().pointSize(), 12);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST(TCustomProgressDialog, AnimationIsDrawnCentred)
{
    TProgressDialog dialog;
    TProgBarsCollectItem *ani = addBar(dialog, pkAnimation, QStringLiteral("Kopieren"));
    ani->setAniCommonAVI(aviCopyFiles);
    dialog.Show();
    QWidget *control = ani->progressControl();
    ASSERT_NE(control, nullptr);
    // An animation control has a fixed size of 272 by 60.
    EXPECT_EQ(control->size(), QSize(272, 60));
    // It is centred in the items panel; e.g. a panel 476 wide gives 8 + (476 - 272) / 2 = 110.
    EXPECT_EQ(control->x(), 8 + (dialog.itemsPanel()->width() - 272) / 2);
    EXPECT_FALSE(control->grab().toImage().isNull());
}

TEST(TCustomProgressDialog, AbortDuringLongWork)
{
    TQORStdProgressDialog dialog;
    addBar(dialog, pkGauge, QStringLiteral("Lesen"));
    dialog.Show();
    // The user presses the abort button while the work runs; the work lets pending events through
    // between its steps and stops when it sees the flag.
    QTimer::singleShot(0, dialog.abortBtn(), [&] { QTest::mouseClick(dialog.abortBtn(), Qt::LeftButton); });
    int step = 0;
    // The loop checks the flag before each step, so it ends on the first check after the click.
    for (; step < 1000 && !dialog.GetAborted(); ++step) {
        dialog.SetBarRatio(0, step, 1000);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(dialog.GetAborted());
    EXPECT_LT(step, 1000);
    // step was incremented once more after the last SetBarRatio, so the bar shows (step - 1) * 100
    // / 1000; e.g. an abort seen after step 0 leaves step 1 and value 0.
    EXPECT_EQ(dynamic_cast<ProgressBarControl *>(dialog.progressBars().Items(0)->progressControl())->value(),
              (step - 1) * 100 / 1000);
}

// A long operation moves bars and counters at every step; the window shows the latest values when it paints, and
// no step waits for a paint (one per step would be a round trip to the display each time).
TEST(TCustomProgressDialog, UpdatesWaitForTheNextPaint)
{
    TQORStdProgressDialog dialog;
    dialog.setAbortButton(false);
    addCounter(dialog, QStringLiteral("Datei:"));
    TProgBarsCollectItem *file = addBar(dialog, pkGauge, QStringLiteral("Datei"));
    TProgBarsCollectItem *total = addBar(dialog, pkProgressBar, QStringLiteral("Gesamt"));
    dialog.Show();
    // The first paints after Show happen here, before the counter is installed, so it sees only
    // paints caused by the updates.
    QCoreApplication::processEvents();

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The bool comparison adds 1 for a paint event and 0 for any other.
            paints += event->type() == QEvent::Paint;
            // Returning false lets each event reach its widget as usual.
            return false;
        }
    } counter;
    const QList<QWidget *> shown{file->progressControl(), total->progressControl(),
                                 dialog.progressCounters().Items(0)->valueLabel()};
    for (QWidget *widget : shown)
        widget->installEventFilter(&counter);
    for (int step = 1; step <= 300; ++step) {
        dialog.SetBarRatio(0, step % 7, 6);
        dialog.SetBarRatio(1, step, 300);
        dialog.SetCounter(0, QStringLiteral("DATEN\\F%1.DAT").arg(step));
    }
    // No event was processed during the 300 steps, so no widget painted, although the values below
    // are already set.
    EXPECT_EQ(counter.paints, 0);
    // 300 % 7 is 6, and 6 * 100 / 6 gives 100, so the file gauge also ends full.
    EXPECT_EQ(dynamic_cast<ProgressBarControl *>(file->progressControl())->value(), 300 % 7 * 100 / 6);
    EXPECT_EQ(dynamic_cast<ProgressBarControl *>(total->progressControl())->value(), 100);

    QCoreApplication::processEvents();
    // One round of events paints each of the three watched widgets at least once; up to six allows
    // a few repaints but not one per step.
    EXPECT_GE(counter.paints, 3);
    EXPECT_LE(counter.paints, 6);
    const QImage picture = dialog.window()->grab().toImage();
    EXPECT_TRUE(picture.save(testenv::artifactDir() + QStringLiteral("/progressdialog-latest.png")));
    // The total bar is full: its right end has the bar's colour, not the groove's.
    const QRect bar = total->progressControl()->geometry();
    // A full bar has the same colour at both ends.
    EXPECT_EQ(picture.pixelColor(bar.right() - 3, bar.center().y()),
              picture.pixelColor(bar.left() + 3, bar.center().y()));
}
