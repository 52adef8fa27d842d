// The long-text hint window on a shown base form: the whole text of a cut-off field while the form is idle,
// nothing for fitting and password fields, labels measured over their lines, gone on deactivation; and the
// table of ten idle callbacks.
#include "general/screens/inputs/langetextewindow.h"
#include "general/screens/inputs/qoredit.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

int calls[11];
template <int N> void countingCallback()
{
    ++calls[N];
}
void throwingCallback()
{
    throw std::runtime_error("idle");
}

// Lets the event loop run out of work and wait, as it does when the user does nothing: the loop ends once
// it has waited, after the idle handler has run.
void idle()
{
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
}

class LongTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.reset(new TQORForm);
        form->resize(400, 300);
        cut = newEdit(QRect(100, 100, 60, 21), "Ein recht langer Text, der nicht hineinpasst");
        fitting = newEdit(QRect(100, 160, 200, 21), "kurz");
        form->InitForm("LONGTEXTS", true);
        showActive(form.get());
    }
    void TearDown() override
    {
        form.reset();
        FreeLangeTexteWindow();
    }
    TQORStdEdit *newEdit(const QRect &bounds, const QString &text)
    {
        auto *edit = new TQORStdEdit(form.get());
        edit->setGeometry(bounds);
        edit->setMaxLengthProperty(60);
        edit->InheritedSetText(text);
        return edit;
    }
    // The pointer over an empty part of the form.
    void pointerAway() { QCursor::setPos(form->mapToGlobal(QPoint(390, 290))); }
    void pointerOver(QWidget *widget) { QCursor::setPos(widget->mapToGlobal(widget->rect().center())); }

    FormPtr<> form;
    TQORStdEdit *cut = nullptr;
    TQORStdEdit *fitting = nullptr;
};

} // namespace

TEST(IdleCallbacks, TenSlotsTheEleventhIgnoredAndExceptionsSwallowed)
{
    const TIdleCallback callbacks[] = {countingCallback<0>, countingCallback<1>, countingCallback<2>,
                                       countingCallback<3>, countingCallback<4>, countingCallback<5>,
                                       countingCallback<6>, countingCallback<7>, countingCallback<8>,
                                       countingCallback<9>, countingCallback<10>};
    std::fill(std::begin(calls), std::end(calls), 0); // counted afresh on every run of the test
    UnregisterIdleCallback(LangeTexteCheck);
    RegisterIdleCallback(throwingCallback);
    for (int i = 0; i < 10; ++i)
        RegisterIdleCallback(callbacks[i]); // the tenth finds no slot
    AppIdleHandler();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(calls[i], 1) << i;
    EXPECT_EQ(calls[9], 0);
    UnregisterIdleCallback(throwingCallback);
    RegisterIdleCallback(callbacks[10]);
    AppIdleHandler();
    EXPECT_EQ(calls[10], 1) << "the emptied slot is used again";
    EXPECT_EQ(calls[0], 2);
    for (int i = 0; i < 11; ++i)
        UnregisterIdleCallback(callbacks[i]);
}

TEST_F(LongTexts, CutOffFocusedFieldShowsItsWholeTextWhileIdle)
{
    ASSERT_TRUE(form->setActiveControl(cut));
    pointerAway();
    idle(); // the form's idle callback runs
    TLangeTexteWindow *window = TLangeTexteWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->control(), cut);
    EXPECT_EQ(window->text(), "Ein recht langer Text, der nicht hineinpasst");
    const QPoint top = cut->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window->geometry().bottom() + 1, top.y() - 2) << "its lower edge 2 pixels above the field";
    EXPECT_EQ(window->x(), top.x());
    EXPECT_LE(window->width(), 2 * cut->width() + 6) << "wrapped at twice the field's width";
    EXPECT_GT(window->height(), QFontMetrics(cut->font()).height()) << "on more than one line";
    ASSERT_TRUE(window->grab().save(testenv::artifactDir() + "/inputs_long_text.png"));

    // A field whose text fits shows nothing, focused or under the pointer.
    ASSERT_TRUE(form->setActiveControl(fitting));
    idle();
    EXPECT_EQ(TLangeTexteWindow::current(), nullptr);
    pointerOver(cut); // the pointer over the cut-off field serves it although another is focused
    LangeTexteCheck();
    ASSERT_NE(TLangeTexteWindow::current(), nullptr);
    EXPECT_EQ(TLangeTexteWindow::current()->control(), cut);
}

TEST_F(LongTexts, GoesAwayWhenTheFormIsDeactivated)
{
    ASSERT_TRUE(form->setActiveControl(cut));
    pointerAway();
    LangeTexteCheck();
    ASSERT_NE(TLangeTexteWindow::current(), nullptr);

    QWidget other;
    other.resize(100, 100);
    showActive(&other);
    EXPECT_EQ(TLangeTexteWindow::current(), nullptr);
    idle();
    EXPECT_EQ(TLangeTexteWindow::current(), nullptr) << "the check is off while the form is inactive";
}

TEST_F(LongTexts, PasswordFieldsNeverShowTheirText)
{
    cut->setPasswordChar(u'*');
    ASSERT_TRUE(form->setActiveControl(cut));
    pointerAway();
    LangeTexteCheck();
    EXPECT_EQ(TLangeTexteWindow::current(), nullptr);
}

TEST_F(LongTexts, LabelsAreMeasuredOverTheirLines)
{
    ASSERT_TRUE(form->setActiveControl(fitting));
    auto *label = new TQORAttachLabel(form.get());
    label->setGeometry(20, 220, 60, 40);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText("Name\nOrt");
    label->show();
    pointerOver(label);
    LangeTexteCheck();
    EXPECT_EQ(TLangeTexteWindow::current(), nullptr) << "each line fits";

    label->setText("Name und Ort des Empfängers");
    LangeTexteCheck();
    ASSERT_NE(TLangeTexteWindow::current(), nullptr);
    EXPECT_EQ(TLangeTexteWindow::current()->control(), label);
    EXPECT_EQ(TLangeTexteWindow::current()->text(), "Name und Ort des Empfängers");
}
