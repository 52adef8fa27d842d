// The progress dialog of a record scan: how it is built and shown, what it tells the scan, and its end,
// also when its owner goes first.
#include "general/foundation/progressdialog.h"
#include "general/screens/scanprogressdialog.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ScanProgressDialog, ShowsTheScanWithItsKeyCountersAndDisablesItsOwner)
{
    QWidget owner;
    owner.show();
    const std::vector<ScanProgressCounter> counters{{QStringLiteral("NR"), QStringLiteral("Nummer")},
                                                    {QStringLiteral("NAME"), QStringLiteral("Name")}};
    {
        ScanProgressDialog front(&owner, QStringLiteral("Test auf zulässige Löschung"), counters);
        TQORStdProgressDialog *dialog = front.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), &owner);
        EXPECT_TRUE(dialog->window()->isVisible());
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_EQ(dialog->caption(), QStringLiteral("Test auf zulässige Löschung"));
        EXPECT_EQ(dialog->abortBtnCaption(), QStringLiteral("Abbrechen"));
        EXPECT_EQ(dialog->dialogPosition(), dpOwnerCenter);
        EXPECT_EQ(dialog->elementSpacing(), 15);
        EXPECT_EQ(QRect(dialog->left(), dialog->top(), dialog->width(), dialog->height()), QRect(285, 100, 300, 150));
        for (TQORFont *font : {&dialog->abortBtnFront(), &dialog->captionsFront(), &dialog->countersFront()}) {
            EXPECT_EQ(font->colorTyp(), sctDefault);
            EXPECT_EQ(font->nameTyp(), sfnDefaultProp);
            EXPECT_EQ(font->sizeTyp(), sfsDefault);
        }
        ASSERT_EQ(dialog->progressCounters().Count(), 2);
        const TProgCountersCollectItem *name = dialog->progressCounters().Items(1);
        EXPECT_EQ(name->itemName(), QStringLiteral("NAME"));
        EXPECT_EQ(name->caption(), QStringLiteral("Name"));
        EXPECT_EQ(name->captionAlignment(), taLeftJustify);
        EXPECT_EQ(name->counterAlignment(), taRightJustify);
        EXPECT_EQ(dialog->progressBars().Count(), 0);

        front.setCounter(QStringLiteral("name"), QStringLiteral("Berta"));
        EXPECT_EQ(name->counter(), QStringLiteral("Berta"));
        EXPECT_FALSE(front.aborted());
        dialog->abortBtn()->click();
        EXPECT_TRUE(front.aborted());
    }
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_TRUE(owner.findChildren<TQORStdProgressDialog *>().isEmpty());
}

TEST(ScanProgressDialog, OwnerFreedDuringTheScan)
{
    auto owner = std::make_unique<QWidget>();
    ScanProgressDialog front(owner.get(), QStringLiteral("Test"), {{QStringLiteral("NR"), QStringLiteral("Nummer")}});
    owner.reset(); // frees the dialog with it
    EXPECT_EQ(front.dialog(), nullptr);
    front.setCounter(QStringLiteral("NR"), QStringLiteral("5"));
    EXPECT_FALSE(front.aborted());
}

TEST(ScanProgressDialog, InstalledForEveryLaterScan)
{
    const ScanProgressMaker previous = installScanProgressDialog();
    ASSERT_TRUE(scanProgressMaker());
    const std::unique_ptr<ScanProgress> progress = scanProgressMaker()(nullptr, QStringLiteral("Test"), {});
    const auto *front = dynamic_cast<const ScanProgressDialog *>(progress.get());
    ASSERT_NE(front, nullptr);
    EXPECT_NE(front->dialog(), nullptr);
    setScanProgressMaker(previous);
}
