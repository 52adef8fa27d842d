// Input-mask engine: the value history, browsing, the popup menu's content and clicks, and the persisted
// settings with their key, record, loading, saving and siblings.
#include "tests/general/screens/maskkern_fakehost.h"

#include <QHash>

using namespace maskkern_test;
namespace Vk = vcl::Vk;

using MaskHistory = MaskKernTest;

static void textField(FakeField &f, int length = 8)
{
    f.kern->SetMaxLength(length);
    f.text = QString(f.maxLength, u' ');
}

// A text field that browses its history with Up and Down, holding the history a, b, c.
static void browsingFieldWithABC(FakeField &f)
{
    f.kern->myNumFlags.include(mnfUpDownHistory);
    textField(f);
    for (const char *v : {"a", "b", "c"}) {
        f.kern->SetText(v);
        f.kern->StoreInHistory(false);
    }
}

static QStringList visibleCaptions(const TMaskKern &kern)
{
    QStringList list;
    for (const MaskMenuItem &item : kern.menuItems()) {
        if (item.visible)
            list << item.caption + (item.enabled ? QString() : QStringLiteral(" (aus)"));
    }
    return list;
}

TEST_F(MaskHistory, EnteringTypingAndLeavingFillsThePopup)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Ziffern;
    textField(f, 4);
    for (const char *value : {"5", "7"}) {
        f.kern->DoEnterField();
        f.kern->ApplyEnterSelection();
        f.type(value);
        ASSERT_TRUE(f.kern->CanExitField(false));
        f.kern->DoExitField(false, true);
    }
    EXPECT_EQ(f.kern->history(), QStringList({"5", "7"}));
    f.kern->BuildPopupMenu();
    EXPECT_EQ(visibleCaptions(*f.kern),
              QStringList({"&0  7", "&1  5", "-", "Ei&genschaften", "-", "&Ausschneiden (aus)", "&Kopieren (aus)",
                           "&Einfügen (aus)", "&Löschen (aus)", "-", "Alles &markieren"}));
    EXPECT_EQ(f.kern->menuItems()[2].tag, 1);

    // A number field offers its calculator first; its values keep their alignment.
    FakeField n;
    n.kern->myFeldTyp = QOR_Integer;
    n.kern->myNumLaenge = 3;
    n.kern->SetMaxLength(3);
    n.kern->SetText("5");
    n.kern->StoreInHistory(false);
    n.kern->BuildPopupMenu();
    EXPECT_EQ(n.kern->menuItems()[0].caption, "Mini-&Rechner");
    EXPECT_EQ(n.kern->menuItems()[0].shortCut, "F2");
    EXPECT_EQ(n.kern->menuItems()[1].caption, "-");
    EXPECT_EQ(n.kern->menuItems()[2].caption, "&0    5");
}

TEST_F(MaskHistory, StoringKeepsTwentyDistinctValues)
{
    FakeField f;
    textField(f);
    for (int i = 1; i <= 21; ++i) {
        f.kern->SetText(QString::number(i));
        EXPECT_TRUE(f.kern->StoreInHistory(false));
    }
    ASSERT_EQ(f.kern->history().size(), 20);
    EXPECT_EQ(f.kern->history().front(), "2");
    EXPECT_EQ(f.kern->history().back(), "21");

    f.kern->SetText("5");
    f.kern->StoreInHistory(false);
    EXPECT_EQ(f.kern->history().size(), 20);
    EXPECT_EQ(f.kern->history().back(), "5");
    EXPECT_EQ(f.kern->history().count("5"), 1);
    EXPECT_FALSE(f.kern->StoreInHistory(true)); // already present
}

TEST_F(MaskHistory, ZeroLiteralsOnlyAndPasswordsAreNotStored)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Integer;
    f.kern->myNumLaenge = 4;
    f.kern->SetMaxLength(4);
    f.kern->SetText("0");
    EXPECT_FALSE(f.kern->StoreInHistory(false));
    FakeField p;
    p.password = true;
    textField(p);
    p.kern->SetText("geheim");
    EXPECT_FALSE(p.kern->StoreInHistory(false));
    FakeField n;
    n.kern->myNumFlags.include(mnfNoHistory);
    textField(n);
    n.kern->SetText("x");
    EXPECT_FALSE(n.kern->StoreInHistory(false));
    EXPECT_TRUE(f.kern->history().isEmpty() && p.kern->history().isEmpty() && n.kern->history().isEmpty());

    // A masked field holding nothing but the mask's literals is blank.
    FakeField m;
    m.kern->SetEditMask("00-00-00;1");
    m.text = "  -  -  ";
    EXPECT_FALSE(m.kern->StoreInHistory(false));
    EXPECT_TRUE(m.kern->history().isEmpty());
    m.text = "1 -  -  ";
    EXPECT_TRUE(m.kern->StoreInHistory(false));
    EXPECT_EQ(m.kern->history(), QStringList({"1 -  -"}));
}

TEST_F(MaskHistory, EmptyHistory)
{
    FakeField f;
    f.kern->myNumFlags.include(mnfUpDownHistory);
    textField(f);
    f.press(Vk::Up);
    EXPECT_EQ(sound.errorSounds, 1);
    f.kern->BuildPopupMenu();
    EXPECT_EQ(f.kern->menuItems()[2].caption, "(leer)");
    EXPECT_FALSE(f.kern->menuItems()[2].enabled);
    EXPECT_TRUE(f.kern->menuItems()[2].visible);
}

TEST_F(MaskHistory, BrowsingStopsAtBothEnds)
{
    FakeField f;
    browsingFieldWithABC(f);
    f.kern->SetText("");
    f.press(Vk::Down);
    EXPECT_EQ(f.text.trimmed(), "c");
    f.press(Vk::Down);
    f.press(Vk::Down);
    EXPECT_EQ(f.text.trimmed(), "a");
    EXPECT_EQ(sound.errorSounds, 0);
    f.press(Vk::Down);
    EXPECT_EQ(f.text.trimmed(), "a");
    EXPECT_EQ(sound.errorSounds, 1);
    f.press(Vk::Up);
    f.press(Vk::Up);
    EXPECT_EQ(f.text.trimmed(), "c");
    f.press(Vk::Up);
    EXPECT_EQ(f.text.trimmed(), "c");
    EXPECT_EQ(sound.errorSounds, 2);
}

TEST_F(MaskHistory, DeleteWhileBrowsingRemovesTheEntry)
{
    // Every browsing step, the first one too, lets Delete remove the shown entry; the newest entry (the
    // value the field held) stays.
    struct Row
    {
        const char *name;
        const char *typed; // the field's value before browsing
        std::vector<std::uint16_t> keys;
        const char *shown;
        QStringList history;
    };
    const Row rows[] = {
        {"SecondDown", "", {Vk::Down, Vk::Down}, "b", {"a", "c"}},
        {"FirstDownOverANewValue", "d", {Vk::Down}, "c", {"a", "b", "d"}},
        {"FirstUpShowsTheNewestWhichStays", "", {Vk::Up}, "c", {"a", "b", "c"}},
        {"UpAfterDown", "", {Vk::Down, Vk::Down, Vk::Down, Vk::Up}, "b", {"a", "c"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        FakeField f;
        browsingFieldWithABC(f);
        f.kern->SetText(r.typed);
        for (std::uint16_t key : r.keys)
            f.press(key);
        EXPECT_EQ(f.text.trimmed(), r.shown);
        EXPECT_TRUE(f.kern->isBrowsingHistory());
        f.press(Vk::Delete);
        EXPECT_EQ(f.kern->history(), r.history);
    }
}

TEST_F(MaskHistory, AmpersandsStayVisible)
{
    FakeField f;
    textField(f);
    f.kern->SetText("A&B");
    f.kern->StoreInHistory(false);
    f.kern->BuildPopupMenu();
    EXPECT_EQ(f.kern->menuItems()[2].caption, "&0  A&&B");
}

TEST_F(MaskHistory, MenuItemsForReadOnlyAndDateFields)
{
    FakeField f;
    f.readOnly = true;
    textField(f);
    f.select(0, 2);
    f.kern->BuildPopupMenu();
    EXPECT_EQ(visibleCaptions(*f.kern), QStringList({"Ei&genschaften", "-", "&Kopieren", "-", "Alles &markieren"}));
    f.kern->PopupItemClick(28);
    EXPECT_TRUE(f.clipboard.has_value());

    FakeField d;
    d.kern->myFeldTyp = QOR_Datum;
    d.kern->myNumFlags.include(mnfNoCalendarKey);
    d.kern->SetMaxLength(10);
    d.kern->BuildPopupMenu();
    EXPECT_EQ(d.kern->menuItems()[0].caption, "Kalen&der");
    EXPECT_EQ(d.kern->menuItems()[0].shortCut, "");
    d.kern->PopupItemClick(0);
    EXPECT_EQ(d.calendars, 1);
}

TEST_F(MaskHistory, HistoryItemClickShowsTheEntry)
{
    FakeField f;
    textField(f);
    for (const char *v : {"eins", "zwei"}) {
        f.kern->SetText(v);
        f.kern->StoreInHistory(false);
    }
    f.kern->SetText("");
    f.kern->BuildPopupMenu();
    f.kern->PopupItemClick(3); // "&1  eins"
    EXPECT_EQ(f.text, "eins    ");
    EXPECT_TRUE(f.kern->isBrowsingHistory());
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 4);
}

TEST_F(MaskHistory, PersedKey)
{
    SetPersedProgramName("Prog.exe");
    FakeField f;
    f.name = "Betrag__1";
    f.form = "FrmTest";
    f.kern->myFeldTyp = QOR_Float;
    f.kern->myMax = 99;
    f.kern->SetMaxLength(10);
    EXPECT_EQ(f.kern->PersedKey(), "PROG.EXE|FRMTEST|BETRAG__|ED|F|10");
    f.form.clear();
    f.kind = MaskField::Kind::MaskCombo;
    f.kern->myFeldTyp = QOR_Character;
    EXPECT_EQ(f.kern->PersedKey(), "PROG.EXE|????|BETRAG__|CB|C|99");
    f.kind = MaskField::Kind::MaskEdit;
    f.password = true;
    EXPECT_EQ(f.kern->PersedKey(), "PROG.EXE|????|BETRAG__1|ED|C|10");
    SetPersedProgramName(QString());
}

namespace {
class MemoryStore : public TPersedStore
{
public:
    bool Read(const QString &key, TPersedInfo &record) override
    {
        if (!records.contains(key))
            return false;
        record = records[key];
        return true;
    }
    void Write(const QString &key, const TPersedInfo &record) override { records[key] = record; }
    QHash<QString, TPersedInfo> records;
};

struct InstalledStore
{
    InstalledStore() { SetPersedInfo(&store); }
    ~InstalledStore() { ClearPersedInfo(); }
    MemoryStore store;
};
} // namespace

TEST_F(MaskHistory, WithoutAStoreNothingIsPersisted)
{
    FakeField f;
    textField(f);
    f.kern->DoEnterField();
    f.kern->SetText("x");
    f.kern->DoExitField(false, true);
    EXPECT_TRUE(f.kern->settingsDirty());
}

TEST_F(MaskHistory, SavingRecordsDeviationsAndLoadingAppliesThem)
{
    InstalledStore installed;
    FakeField f;
    f.name = "Ort__1";
    textField(f);
    f.kern->DoEnterField(); // designed values saved, nothing found to load
    f.kern->myNumFlags.include(mnfFirstLetterCap);
    f.kern->myNumFlags.include(mnfUpDownHistory);
    f.kern->MyProhibitUserChangeFlags = pucBit(pucUpDownBehavior);
    f.press(Vk::Insert); // overwrite mode
    f.kern->SetText("Bremen");
    f.kern->DoExitField(false, true);
    ASSERT_EQ(installed.store.records.size(), 1);
    const TPersedInfo record = installed.store.records.begin().value();
    EXPECT_EQ(record.at(TPersedInfo::FirstLetterCap), 'J');
    EXPECT_EQ(record.at(TPersedInfo::UpDown), ' '); // prohibited
    EXPECT_EQ(record.at(TPersedInfo::InsertToggle), 'u');
    EXPECT_EQ(record.at(TPersedInfo::AutoComplete), ' ');
    EXPECT_EQ(record.History, "Bremen");
    EXPECT_FALSE(f.kern->settingsDirty());

    FakeField g;
    g.name = "Ort__2";
    textField(g);
    g.kern->DoEnterField();
    EXPECT_TRUE(g.kern->myNumFlags.contains(mnfFirstLetterCap));
    EXPECT_FALSE(g.kern->myNumFlags.contains(mnfUpDownHistory));
    EXPECT_FALSE(g.kern->insertMode());
    EXPECT_EQ(g.kern->history(), QStringList({"Bremen"}));
}

TEST_F(MaskHistory, SiblingsTakeTheSettingsOver)
{
    InstalledStore installed;
    FakeField a, b, c;
    a.name = "Ort__1";
    b.name = "ORT__2";
    c.name = "Name__1";
    for (FakeField *f : {&a, &b, &c})
        textField(*f);
    a.siblings = {&a, &b, &c};
    a.kern->DoEnterField();
    a.kern->myNumFlags.include(mnfNextWhenNumPlus);
    a.kern->SetText("Hamburg");
    a.kern->DoExitField(false, true);
    EXPECT_TRUE(b.kern->myNumFlags.contains(mnfNextWhenNumPlus));
    EXPECT_EQ(b.kern->history(), QStringList({"Hamburg"}));
    EXPECT_FALSE(c.kern->myNumFlags.contains(mnfNextWhenNumPlus));
    EXPECT_TRUE(c.kern->history().isEmpty());
}
