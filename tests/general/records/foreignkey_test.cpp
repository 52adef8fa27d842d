// Foreign-key links: the table by child and by parent, the parent check before writing (691, empty
// references, "#" literals) and the child check before deleting (690, a missing child file), and the
// delete test dialog with its child scans.
#include "btrfiletest.h"

#include <QFile>
#include <QWidget>

namespace {

const TBtrFileClass parentClass = btrFileClass<TParentfile>(QStringLiteral("TParentfile"));
const TBtrFileClass childClass = btrFileClass<TChildfile>(QStringLiteral("TChildfile"));

class LinkTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        RegisterForeignKey(childClass, {QStringLiteral("Land")}, parentClass, 0);
    }
    void TearDown() override
    {
        UnregisterForeignKeys(childClass);
        FileTest::TearDown();
    }
    static void putChild(TChildfile &c, const QString &code, const QString &land)
    {
        c.DatenFelderClear();
        c.code->SetStringWert(code);
        c.land->SetStringWert(land);
        c.Insert();
    }
    QString param0(const TDataMenge &m) const
    {
        const FormatArgs &params = m.Params.AsArray();
        return params.empty() ? QString() : params.front().toString();
    }
};

} // namespace

TEST_F(LinkTest, TableByChildAndByParent)
{
    TForeignKeyLinks &links = ForeignKeyLinks();
    EXPECT_EQ(links.ChildLinkCount(QStringLiteral("tchildFILE")), 1);
    EXPECT_EQ(links.ParentLinkCount(QStringLiteral("TParentfile")), 1);
    EXPECT_EQ(links.ChildLink(QStringLiteral("TChildfile"), 0), links.ParentLink(QStringLiteral("TParentfile"), 0));
    EXPECT_EQ(links.ChildLink(QStringLiteral("TChildfile"), 0)->fieldNames, QStringList{"Land"});

    UnregisterForeignKeys(childClass);
    EXPECT_EQ(links.ChildLinkCount(QStringLiteral("TChildfile")), 0);
    EXPECT_EQ(links.ParentLinkCount(QStringLiteral("TParentfile")), 0);
    UnregisterForeignKeys(childClass); // twice: nothing happens
    RegisterForeignKey(childClass, {QStringLiteral("Land")}, parentClass, 0);
}

TEST_F(LinkTest, InsertOfAChildWithoutItsParentGives691WithTheParentsCaption)
{
    {
        TParentfile parent;
        parent.OpenNew(-1);
        putParent(parent, "DE", "Deutsch", 49);
    }
    TChildfile child;
    child.OpenNew(-1);
    EXPECT_TRUE(raises([&] { putChild(child, "USD", "US"); }));
    EXPECT_EQ(child.ErrorNummer, 691);
    EXPECT_EQ(child.Status, 11015);
    EXPECT_EQ(child.SubStatus, 0);
    EXPECT_EQ(param0(child), QStringLiteral("Land"));
    EXPECT_FALSE(child.get_first()); // nothing written

    putChild(child, "EUR", "DE");
    EXPECT_EQ(child.Status, 0);
    EXPECT_TRUE(child.get_first());
}

TEST_F(LinkTest, AnEmptyReferenceIsNotChecked)
{
    // The parent file does not even exist: opening it would fail.
    TChildfile child;
    child.OpenNew(-1);
    putChild(child, "XAU", "");
    EXPECT_EQ(child.Status, 0);
    EXPECT_TRUE(child.get_first());
}

TEST_F(LinkTest, AFixedValueFillsItsSegment)
{
    UnregisterForeignKeys(childClass);
    RegisterForeignKey(childClass, {QStringLiteral("#AT")}, parentClass, 0);
    {
        TParentfile parent;
        parent.OpenNew(-1);
        putParent(parent, "DE", "Deutsch", 49);
    }
    TChildfile child;
    child.OpenNew(-1);
    child.ReportMode = 0;
    putChild(child, "EUR", "DE"); // the link asks for "AT", whatever the field holds
    EXPECT_EQ(child.ErrorNummer, 691);
    {
        TParentfile parent;
        parent.open(0);
        putParent(parent, "AT", "Österreich", 43);
    }
    putChild(child, "EUR", "DE");
    EXPECT_EQ(child.Status, 0);
}

TEST_F(LinkTest, DeletingAReferredParentGives690WithTheChildsCaption)
{
    TParentfile parent;
    parent.OpenNew(-1);
    putParent(parent, "DE", "Deutsch", 49);
    putParent(parent, "AT", "Österreich", 43);
    {
        TChildfile child;
        child.OpenNew(-1);
        putChild(child, "EUR", "DE");
    }
    parent.kuerzel->SetKeyWert("DE");
    ASSERT_TRUE(parent.get_equal());
    EXPECT_TRUE(raises([&] { parent.Delete(); }));
    EXPECT_EQ(parent.ErrorNummer, 690);
    EXPECT_EQ(parent.Status, 11015);
    EXPECT_EQ(param0(parent), QStringLiteral("Währung"));
    EXPECT_TRUE(parent.get_equal()); // still there

    parent.kuerzel->SetKeyWert("AT");
    ASSERT_TRUE(parent.get_equal());
    parent.Delete();
    EXPECT_EQ(parent.Status, 0);
    EXPECT_FALSE(parent.get_equal());
}

TEST_F(LinkTest, AMissingChildFileIsPassedOver)
{
    TParentfile parent;
    parent.OpenNew(-1);
    putParent(parent, "DE", "Deutsch", 49);
    ASSERT_FALSE(win::fileExists(TChildfile().FullPath));
    ASSERT_TRUE(parent.get_first());
    parent.Delete();
    EXPECT_EQ(parent.Status, 0);
    EXPECT_FALSE(win::fileExists(TChildfile().FullPath)); // not created by the check
}

TEST_F(LinkTest, DeleteTestDialogScansWithProgressAndReports)
{
    RecordingPresenter presenter;
    MessagePresenter *previous = setMessagePresenter(&presenter);
    TParentfile parent;
    parent.OpenNew(-1);
    putParent(parent, "DE", "Deutsch", 49);
    {
        TChildfile child;
        child.OpenNew(-1);
        putChild(child, "EUR", "DE");
    }
    ASSERT_TRUE(parent.get_first());
    QWidget anchor;
    EXPECT_FALSE(parent.DeleteTestDialog(&anchor));
    EXPECT_FALSE(parent.DeleteTestRunning); // restored
    EXPECT_EQ(parent.ProgressOwner, nullptr);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].number, 690);
    GlobalInfo->Clear();

    parent.ReportMode = 0;
    parent.CheckChildrenOnDelete = false;
    EXPECT_TRUE(parent.DeleteTestDialog(&anchor));
    EXPECT_EQ(presenter.requests.size(), 1u); // nothing more shown
    setMessagePresenter(previous);
}

TEST_F(LinkTest, TestsWithoutReferentialChecks)
{
    TChildfile child;
    child.OpenNew(-1);
    child.code->SetStringWert("USD");
    child.land->SetStringWert("US");
    EXPECT_TRUE(child.BuchenTestenOhneRI("WR"));
    EXPECT_TRUE(child.CheckParentsOnInsert); // restored
    child.ReportMode = 0;
    EXPECT_FALSE(child.BuchenTesten("WR"));
    EXPECT_EQ(child.ErrorNummer, 691);
}
