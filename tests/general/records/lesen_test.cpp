// The read engine: key preparation, filtered walking with early stop along the key, rejection by
// OnSatzGelesen, and a long scan aborted from its progress dialog.
#include "btrfiletest.h"

#include "general/foundation/progressdialog.h"
#include "general/screens/scanprogressdialog.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Every test starts from five records read along key 1, so NR arrives in the order 5, 10, 15, 25,
// 30.
class ReadTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        f = std::make_unique<TParentfile>();
        f->OpenNew(-1);
        // Key 1 (NR): 5, 10, 15, 25, 30.
        putParent(*f, "AA", "Anna", 5);
        putParent(*f, "BB", "Berta", 10);
        putParent(*f, "CC", "Bruno", 15);
        putParent(*f, "DD", "Carla", 25);
        putParent(*f, "EE", "Bernd", 30);
        // Key 1 orders the records by NR, which is what lets the range tests stop early.
        f->SetKeyNr(1);
    }
    void TearDown() override
    {
        // The file is destroyed before the base TearDown runs.
        f.reset();
        FileTest::TearDown();
    }
    // Bundles the found flag with Status and SubStatus, so that one EXPECT_EQ checks all three and
    // prints them on failure.
    struct Outcome
    {
        bool found;
        int status, subStatus;
        bool operator==(const Outcome &) const = default;
        friend std::ostream &operator<<(std::ostream &os, const Outcome &o)
        {
            return os << o.found << " " << o.status << "/" << o.subStatus;
        }
    };
    // Status and SubStatus are read after the call, so they belong to this read.
    template <typename F> Outcome outcome(F &&read)
    {
        const bool found = read();
        return {found, f->Status, f->SubStatus};
    }
    std::unique_ptr<TParentfile> f;
};

} // namespace

TEST_F(ReadTest, RangeFilterAlongTheKeyStartsAtItsLowerBoundAndStopsAtItsEnd)
{
    f->nr->SetFilterStringMin("10");
    f->nr->SetFilterStringMax("20");
    ASSERT_TRUE(f->get_first());
    EXPECT_EQ(f->nr->GetIntegerWert(), 10);
    EXPECT_EQ(f->ReadCalls(), 1); // Get Greater or Equal went straight to 10
    ASSERT_TRUE(f->get_next());
    EXPECT_EQ(f->nr->GetIntegerWert(), 15);
    // After 15 the next record on the key is 25, which is above the maximum of 20. The walk stops
    // with 9/-5 instead of going on.
    EXPECT_EQ(outcome([&] { return f->get_next(); }), (Outcome{false, 9, -5}));
    EXPECT_EQ(f->ReadCalls(), 1); // 25 ended the walk; 30 was never read
    EXPECT_FALSE(f->SatzVorhanden);

    // The backward walk starts at the upper end of the range: 15 is the last NR in 10..20.
    ASSERT_TRUE(f->get_last());
    EXPECT_EQ(f->nr->GetIntegerWert(), 15);
    ASSERT_TRUE(f->get_previous());
    EXPECT_EQ(f->nr->GetIntegerWert(), 10);
    EXPECT_EQ(outcome([&] { return f->get_previous(); }), (Outcome{false, 9, -5}));
}

TEST_F(ReadTest, FilterDecisionsForFirstLastAndEqual)
{
    f->nr->SetFilterStringMin("20");
    f->nr->SetFilterStringMax("24");
    EXPECT_EQ(outcome([&] { return f->get_first(); }), (Outcome{false, 9, -3})); // first found: 25
    EXPECT_EQ(outcome([&] { return f->get_last(); }), (Outcome{false, 9, -4}));  // last found: 15

    f->nr->SetKeyWert(25);
    EXPECT_EQ(outcome([&] { return f->get_equal(); }), (Outcome{false, 9, -2})); // above the range
    f->nr->SetKeyWert(5);
    EXPECT_EQ(outcome([&] { return f->get_equal(); }), (Outcome{false, 9, -2})); // below it

    // Clearing the range filter leaves only the pattern below, so the results come from the
    // pattern alone.
    f->FilterClear();
    f->name->MusterJoker = true;
    f->name->SetFilterMuster("B*");
    f->nr->SetKeyWert(25); // Carla
    // The key finds Carla, but the pattern rejects her. This gives 4/-1, unlike the -2 for a key
    // outside the range.
    EXPECT_EQ(outcome([&] { return f->get_equal(); }), (Outcome{false, 4, -1}));
    f->nr->SetKeyWert(30); // Bernd
    EXPECT_EQ(outcome([&] { return f->get_equal(); }), (Outcome{true, 0, 0}));
}

// A pattern on a field that is not a key cannot end the walk early, so it reaches the end of the
// file: 9/0 rather than 9/-5.
TEST_F(ReadTest, PatternOnANonKeyFieldWalksToTheEnd)
{
    f->name->MusterJoker = true;
    f->name->SetFilterMuster("B*");
    QStringList names;
    for (bool ok = f->get_first(); ok; ok = f->get_next())
        names << f->name->GetStringWert();
    EXPECT_EQ(names, (QStringList{"Berta", "Bruno", "Bernd"}));
    EXPECT_EQ(f->Status, 9); // the engine's end of file
    EXPECT_EQ(f->SubStatus, 0);
}

TEST_F(ReadTest, RejectedRecordsAreWalkedPast)
{
    int asked = 0;
    // Accepts only on the third call. Forward, 5 and 10 are rejected and 15 is accepted; backward,
    // 30 and 25 are rejected and 15 is accepted.
    f->OnSatzGelesen = [&](TDataMenge *) { return ++asked == 3; };
    ASSERT_TRUE(f->get_first());
    EXPECT_EQ(f->nr->GetIntegerWert(), 15);

    asked = 0;
    ASSERT_TRUE(f->get_last());
    EXPECT_EQ(f->nr->GetIntegerWert(), 15); // 30, 25 rejected walking backwards

    f->OnSatzGelesen = [](TDataMenge *) { return false; };
    // Rejecting everything reads all five records plus the end of the file, which makes six engine
    // calls.
    EXPECT_EQ(outcome([&] { return f->get_first(); }), (Outcome{false, 9, 0}));
    EXPECT_EQ(f->ReadCalls(), 6);
    f->nr->SetKeyWert(10);
    // A rejected get_equal gives 4/-1, the same as a record rejected by the pattern.
    EXPECT_EQ(outcome([&] { return f->get_equal(); }), (Outcome{false, 4, -1}));
}

TEST_F(ReadTest, GetAgainRereadsTheCurrentRecord)
{
    ASSERT_TRUE(f->get_first());
    f->nr->SetIntegerWert(99);
    // get_again reads the record again and overwrites the unsaved 99.
    ASSERT_TRUE(f->get_again());
    EXPECT_EQ(f->nr->GetIntegerWert(), 5);
}

TEST_F(ReadTest, AbortDuringEventProcessingEndsTheReadBeforeTheSixthCall)
{
    int aborts = 0;
    f->OnAbort = [&](TDataMenge *) { ++aborts; };
    f->name->MusterJoker = true;
    f->name->SetFilterMuster("X*"); // five records and the end of the file: six calls without the abort
    // The zero-delay timer fires only while the read processes events, which happens before the
    // sixth engine call. The abort therefore lands after five calls.
    QTimer::singleShot(0, [&] { f->Abort(); });
    // 4/1 marks an aborted read, and OnAbort runs once.
    EXPECT_EQ(outcome([&] { return f->get_first(); }), (Outcome{false, 4, 1}));
    EXPECT_EQ(f->ReadCalls(), 5);
    EXPECT_EQ(aborts, 1);
}

// Derived from the table: 8 finds the next greater NR (10 → 15), 9 the greater-or-equal (10 → 10),
// 10 the next smaller (10 → 5) and 11 the smaller-or-equal (12 → 10). Adding the hundreds leaves
// the search unchanged: 409 with key 11 finds 15, just as 9 would.
TEST_F(ReadTest, GreaterLessAndLockBias)
{
    struct Case
    {
        std::int16_t operation;
        int key;
        int expected; // NR found, 0 for none
    } cases[] = {
        {8, 10, 15}, {9, 10, 10}, {10, 10, 5}, {11, 12, 10}, {8, 30, 0}, {10, 5, 0}, {105, 25, 25}, {409, 11, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation << " key " << c.key);
        f->nr->SetKeyWert(c.key);
        const bool found = f->Lesen(c.operation);
        EXPECT_EQ(found, c.expected != 0);
        if (found) {
            EXPECT_EQ(f->nr->GetIntegerWert(), c.expected);
        }
    }
}

// Ten thousand records, a pattern no record matches and a visible progress dialog. A zero-interval
// timer, run while the scan processes events, clicks Abort once at least 3000 reads have happened.
TEST(LongScan, AbortedFromTheProgressDialogDuringTheScan)
{
    startMessageService();
    testenv::station().dataDir();
    {
        TVarfile f;
        f.OpenNew(-1);
        for (int i = 1; i <= 10000; ++i) {
            f.id->SetIntegerWert(i);
            f.text->SetStringWert(QStringLiteral("Satz %1").arg(i));
            f.Insert();
            ASSERT_EQ(f.Status, 0);
        }
        int aborts = 0;
        f.OnAbort = [&](TDataMenge *) { ++aborts; };
        f.text->MusterJoker = true;
        f.text->SetFilterMuster("nie*"); // no record passes: the scan would run to the end
        f.ShowScanProgress = true;
        // The previous maker is restored at the end, so other tests keep their own dialog factory.
        const ScanProgressMaker previousMaker = installScanProgressDialog();
        QString caption, counterName, counterValue;
        int callsWhenClicked = 0;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *front = dynamic_cast<ScanProgressDialog *>(f.ScanProgressFront());
            TQORStdProgressDialog *dialog = front ? front->dialog() : nullptr;
            // The nonzero callsWhenClicked keeps the timer from reading the dialog and clicking a
            // second time.
            if (!dialog || f.ReadCalls() < 3000 || callsWhenClicked)
                return;
            caption = dialog->caption();
            counterName = dialog->progressCounters().Items(0)->itemName();
            counterValue = dialog->progressCounters().Items(0)->counter();
            callsWhenClicked = f.ReadCalls();
            dialog->abortBtn()->click();
        });
        poll.start();
        EXPECT_FALSE(f.get_first());
        poll.stop();
        EXPECT_EQ(f.Status, 4);
        EXPECT_EQ(f.SubStatus, 1);
        EXPECT_EQ(aborts, 1);
        EXPECT_GE(callsWhenClicked, 3000);
        EXPECT_EQ(f.ReadCalls(), callsWhenClicked); // no engine call after the click
        EXPECT_LT(f.ReadCalls(), 10000);
        EXPECT_EQ(f.ReadCalls() % 5, 0); // events are processed before every sixth call
        EXPECT_EQ(caption, QStringLiteral("Test auf zulässige Löschung"));
        EXPECT_EQ(counterName, QStringLiteral("ID"));
        EXPECT_EQ(counterValue, QString::number(callsWhenClicked)); // the key value last passed
        EXPECT_EQ(f.ScanProgressFront(), nullptr);                  // hidden and freed
        setScanProgressMaker(previousMaker);
    }
    GlobalInfo->Clear();
    stopMessageService();
}
