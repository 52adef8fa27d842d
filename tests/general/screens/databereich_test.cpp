// The data area over a real record file: what each state enables, navigation with its ends, writing,
// cancelling and deleting as a second record set reads the file back, posting, master and detail areas,
// the values the combo and radio group show and write, and areas whose partners are freed first.
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/personscreen.h"

#include <QImage>

#include <functional>

namespace {

class DataArea : public PersonTest
{
protected:
    // The bound edits, combos and radio groups that are enabled, by name.
    QStringList enabledFields() const
    {
        QStringList names;
        for (QWidget *control : area->controls()) {
            if (!qobject_cast<TQORLabel *>(control) && control->isEnabled())
                names << control->objectName();
        }
        return names;
    }
    QString shownName() const { return screen->name->GetText().trimmed(); }
};

const QStringList AllFields = {"edtNr", "edtName", "edtAnzahl", "edtDatum", "cbxGeschlecht", "rgGeschlecht"};

} // namespace

TEST_F(DataArea, StateDecidesWhichButtonsActionsAndFieldsAreEnabled)
{
    vcl::ActionList actions(screen->form.get());
    QList<QORDataCommand *> commands;
    for (int typ = dbtFirst; typ <= dbtExit; ++typ) {
        auto *action = new TQORDataAction(&actions);
        action->setMyDataButtonTyp(TDataButtonTyp(typ));
        action->setMyDataBereich(area);
        commands << action;
    }
    area->ButtonsFreigeben();
    EXPECT_EQ(enabledButtons(), "FLIX") << "before the first change as when empty";

    const QStringList changeable = AllFields.mid(1); // the number may not be changed
    const struct
    {
        std::uint8_t state;
        bool multi, haupt;
        const char *buttons;
        QStringList fields;
    } rows[] = {
        {1, true, true, "FLPNIUDX", {}},  {1, false, true, "FLPNUDX", {}},    {1, true, false, "FLPNIUDX", {}},
        {2, true, true, "EC", AllFields}, {2, false, false, "EC", AllFields}, {3, true, true, "EC", changeable},
        {4, true, true, "FLIX", {}},      {4, false, true, "FLIX", {}},       {4, true, false, "IX", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(row.state) << " Multi " << row.multi << " Haupt "
                                        << row.haupt);
        area->setMulti(row.multi);
        area->setHauptBereich(row.haupt);
        area->SetZustand(row.state);
        EXPECT_EQ(area->Zustand(), row.state);
        EXPECT_EQ(enabledButtons(), row.buttons);
        EXPECT_EQ(enabledLetters(commands), row.buttons);
        EXPECT_EQ(enabledFields(), row.fields);
    }
}

TEST_F(DataArea, RepeatedStateFiresNoEventAndEmptyStateAlwaysEmpties)
{
    QList<int> changes;
    int emptied = 0;
    area->OnMyZustandsWechsel = [&](TDataBereich *, TBearbeitungszustand state) { changes << state; };
    area->OnMyFelderLeer = [&](TDataBereich *) { ++emptied; };
    area->SetZustand(1);
    area->SetZustand(1);
    EXPECT_EQ(changes, QList<int>({1}));

    screen->name->SetText("Meier");
    screen->geschlechtGroup->setItemIndex(1);
    screen->nameLabel->setText("Meier");
    area->SetZustand(4);
    EXPECT_EQ(shownName(), "");
    EXPECT_EQ(screen->geschlechtGroup->ItemIndex(), 0) << "a group empties to its first button";
    EXPECT_EQ(screen->nameLabel->text(), "");
    screen->name->SetText("Schulze");
    area->SetZustand(4);
    EXPECT_EQ(shownName(), "") << "state 4 again still empties";
    EXPECT_EQ(changes, QList<int>({1, 4}));
    EXPECT_EQ(emptied, 2);
}

TEST_F(DataArea, NavigationShowsRecordsAndStopsAtTheEnds)
{
    const struct
    {
        void (TDataBereich::*operation)();
        const char *name;
        const char *buttons;
        int beeps;
    } steps[] = {
        {&TDataBereich::extended_get_first, "Meier", "LNIUDX", 0},
        {&TDataBereich::extended_get_next, "Schulze", "FLPNIUDX", 0},
        {&TDataBereich::extended_get_next, "Weber", "FLPNIUDX", 0},
        {&TDataBereich::extended_get_next, "Weber", "FPIUDX", 1}, // at the end: read again, beep
        {&TDataBereich::extended_get_previous, "Schulze", "FLPNIUDX", 1},
        {&TDataBereich::extended_get_last, "Weber", "FPIUDX", 1},
        {&TDataBereich::extended_get_first, "Meier", "LNIUDX", 1},
        {&TDataBereich::extended_get_previous, "Meier", "LNIUDX", 2},
    };
    int index = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(index++);
        std::invoke(step.operation, area); // g++ 12's vptr check misreads (area->*operation)() here
        EXPECT_EQ(area->Zustand(), 1);
        EXPECT_EQ(shownName(), step.name);
        EXPECT_EQ(screen->nameLabel->text(), step.name);
        EXPECT_EQ(enabledButtons(), step.buttons);
        EXPECT_EQ(boxes.beeps, step.beeps);
    }
    EXPECT_TRUE(GlobalInfo->IsEmpty());
}

TEST_F(DataArea, RecordsShowInEveryKindOfControl)
{
    area->extended_get_first();
    EXPECT_EQ(screen->nr->GetText().trimmed(), "10");
    EXPECT_EQ(screen->anzahl->GetText().trimmed(), "12");
    EXPECT_EQ(screen->datum->GetText(), file->datum->GetStringWert());
    EXPECT_EQ(screen->geschlecht->GetText(), "Männlich");
    EXPECT_EQ(screen->geschlechtGroup->ItemIndex(), 0);

    area->extended_get_next();
    EXPECT_EQ(screen->geschlecht->GetText(), "Weiblich");
    EXPECT_EQ(screen->geschlecht->ItemIndex(), 1);
    EXPECT_EQ(screen->geschlechtGroup->ItemIndex(), 1);

    file->geschlecht->Wert = u'M';
    area->DatenSchreiben();
    EXPECT_EQ(file->geschlecht->Wert, u'W') << "the combo writes the code of its item";

    // An item the value list does not have writes its text, never a neighbour's code.
    screen->geschlecht->Items().Add("Divers");
    screen->geschlecht->setItemIndex(2);
    screen->geschlechtGroup->setItemIndex(-1);
    area->DatenSchreiben();
    EXPECT_EQ(file->geschlecht->Wert, u'D');
}

TEST_F(DataArea, EmptyFileRaisesInTheMainAreaAndStaysQuietInADetail)
{
    for (bool found = file->get_first(); found; found = file->get_first())
        file->Delete();
    ASSERT_TRUE(fileContents().isEmpty());
    const struct
    {
        bool haupt;
        const char *raised;
    } rows[] = {{true, "DATABRCH 1000"}, {false, ""}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.haupt);
        area->SetZustand(1);
        area->setHauptBereich(row.haupt);
        EXPECT_EQ(raised([&] { area->extended_get_first(); }), row.raised);
        EXPECT_EQ(area->Zustand(), 4);
        EXPECT_EQ(shownName(), "");
        EXPECT_TRUE(GlobalInfo->IsEmpty());
    }
}

TEST_F(DataArea, ExecuteWritesWhatTheFieldsHold)
{
    area->setMyUseRecv(false);
    area->extended_get_first();
    screen->button(dbtUpdate)->Click();
    EXPECT_EQ(area->Zustand(), 3);
    screen->name->SetText("Maier");
    screen->button(dbtExecute)->Click();
    EXPECT_EQ(area->Zustand(), 1);
    EXPECT_EQ(area->lastAction(), 2);
    EXPECT_EQ(fileContents(), QStringList({"10 Maier", "20 Schulze", "30 Weber"}));

    screen->button(dbtInsert)->Click();
    EXPECT_EQ(area->Zustand(), 2);
    EXPECT_EQ(shownName(), "") << "a new record starts with the fields' defaults";
    EXPECT_EQ(screen->geschlecht->GetText(), "Männlich");
    screen->nr->SetText("15");
    screen->name->SetText("Neumann");
    screen->geschlecht->setItemIndex(1);
    screen->geschlechtGroup->setItemIndex(1);
    screen->button(dbtExecute)->Click();
    EXPECT_EQ(area->Zustand(), 1);
    EXPECT_EQ(area->lastAction(), 5);
    EXPECT_EQ(fileContents(), QStringList({"10 Maier", "15 Neumann", "20 Schulze", "30 Weber"}));
    TPersonfile reader;
    reader.open(0);
    reader.nr->SetKeyWert(15);
    ASSERT_TRUE(reader.get_equal());
    EXPECT_EQ(reader.geschlecht->Wert, u'W');
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DataArea, ExistingKeyIsRefusedBeforeAnythingIsWritten)
{
    area->setMyUseRecv(false);
    area->extended_get_first();
    screen->button(dbtInsert)->Click();
    screen->nr->SetText("20");
    screen->name->SetText("Doppelt");
    screen->button(dbtExecute)->Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Einen solchen Satz gibt es bereits!");
    EXPECT_EQ(messages.shown[0].anchorForm, screen->form.get());
    EXPECT_EQ(area->Zustand(), 2);
    EXPECT_EQ(shownName(), "Doppelt");
    EXPECT_EQ(fileContents(), QStringList({"10 Meier", "20 Schulze", "30 Weber"}));
}

TEST_F(DataArea, CancelReturnsWhereTheInsertBegan)
{
    area->SetZustand(4);
    area->insert_request();
    screen->name->SetText("Verworfen");
    screen->button(dbtCancel)->Click();
    EXPECT_EQ(area->Zustand(), 4);
    EXPECT_EQ(shownName(), "") << "the fields' defaults";
    EXPECT_EQ(screen->geschlecht->GetText(), "Männlich");

    area->extended_get_first();
    area->insert_request();
    screen->name->SetText("Verworfen");
    screen->button(dbtCancel)->Click();
    EXPECT_EQ(area->Zustand(), 1);
    EXPECT_EQ(shownName(), "Meier") << "the values last read";
    EXPECT_EQ(fileContents(), QStringList({"10 Meier", "20 Schulze", "30 Weber"}));
    EXPECT_TRUE(qobject_cast<TQORForm *>(screen->form.get())->instantCheck());
}

TEST_F(DataArea, DeleteAsksAndShowsTheRecordThatFollows)
{
    area->setMyUseRecv(false);
    const struct
    {
        const char *name;
        void (TDataBereich::*go)();
        int answer;
        const char *shown;
        std::uint8_t state;
        const char *raised;
        QStringList rows;
    } cases[] = {
        {"AnsweredNo", &TDataBereich::extended_get_first, mrNo, "Meier", 1, "", {"10 Meier", "20 Schulze", "30 Weber"}},
        {"Middle", &TDataBereich::extended_get_next, mrYes, "Weber", 1, "", {"10 Meier", "30 Weber"}},
        {"Last", &TDataBereich::extended_get_last, mrYes, "Meier", 1, "", {"10 Meier"}},
        {"Only", &TDataBereich::extended_get_first, mrYes, "", 4, "DATABRCH 1000", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::invoke(c.go, area);
        messages.answer(QString(), 0, c.answer);
        messages.shown.clear();
        EXPECT_EQ(raised([&] { screen->button(dbtDelete)->Click(); }), c.raised);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].text, "Person wirklich löschen?");
        EXPECT_EQ(messages.shown[0].code, 4) << "Ja / Nein";
        EXPECT_EQ(shownName(), c.shown);
        EXPECT_EQ(area->Zustand(), c.state);
        EXPECT_EQ(fileContents(), c.rows);
    }
}

TEST_F(DataArea, PostingWritesThroughThePostingObject)
{
    RecordingPosting posting;
    area->extended_get_first();
    area->insert_request();
    screen->nr->SetText("40");
    screen->name->SetText("Neu");
    screen->button(dbtExecute)->Click();
    area->update_request();
    screen->name->SetText("Neuer");
    screen->button(dbtExecute)->Click();
    area->delete_execute();
    EXPECT_EQ(posting.kinds, QStringList({"WR", "RW", "DE"}));
    EXPECT_EQ(fileContents(), QStringList({"10 Meier", "20 Schulze", "30 Weber"}));
    EXPECT_EQ(area->lastAction(), 7);
}

TEST_F(DataArea, RefusedPostingTestWritesNothingAndKeepsTheState)
{
    RecordingPosting posting;
    area->extended_get_first();
    file->refuse = true;

    area->insert_request();
    screen->nr->SetText("40");
    screen->name->SetText("Neu");
    area->DatenSchreiben();
    EXPECT_EQ(raised([&] { area->update_insert_execute(); }), "");
    EXPECT_EQ(area->Zustand(), 2);
    EXPECT_EQ(area->lastAction(), 6);
    area->update_insert_cancel();

    area->update_request();
    screen->name->SetText("Anders");
    area->DatenSchreiben();
    area->update_insert_execute();
    EXPECT_EQ(area->Zustand(), 3);
    EXPECT_EQ(area->lastAction(), 3);
    area->update_insert_cancel();

    area->delete_execute();
    EXPECT_EQ(area->Zustand(), 1);
    EXPECT_EQ(area->lastAction(), 8);
    EXPECT_EQ(shownName(), "Meier");

    EXPECT_TRUE(posting.kinds.isEmpty());
    EXPECT_EQ(fileContents(), QStringList({"10 Meier", "20 Schulze", "30 Weber"}));
}

TEST_F(DataArea, EditingMasterLocksItsDetailsButtonsAndGivesThemBack)
{
    TPersonfile detailFile;
    detailFile.open(0);
    PersonScreen detail(&detailFile, QStringLiteral("dbDetail"));
    detail.area->setHauptBereich(false);
    detail.area->setMyMasterBereich(area);
    area->extended_get_first();
    detail.area->extended_get_last();
    const auto detailButtons = [&] {
        QList<QORDataCommand *> commands;
        for (TQORDataButton *b : detail.buttons)
            commands << b;
        return enabledLetters(commands);
    };
    ASSERT_EQ(detailButtons(), "FPIUDX");

    area->insert_request();
    EXPECT_EQ(detailButtons(), "");
    EXPECT_FALSE(detail.area->buttonsEnabled());
    EXPECT_EQ(enabledButtons(), "EC");
    area->update_insert_cancel();
    EXPECT_EQ(detailButtons(), "FPIUDX");
    EXPECT_TRUE(detail.area->buttonsEnabled());

    // A locked detail that moves on gets the buttons of where it is now when it is unlocked.
    detail.area->update_request();
    EXPECT_EQ(enabledButtons(), "") << "the detail edits: its master is locked";
    detail.area->update_insert_cancel();
    area->update_request();
    detail.area->extended_get_first();
    EXPECT_EQ(detailButtons(), "");
    area->update_insert_cancel();
    EXPECT_EQ(detailButtons(), "LNIUDX");
}

TEST_F(DataArea, CyclicMasterIsRefusedOnce)
{
    TDataBereich detail;
    detail.setObjectName("dbDetail");
    detail.setMyMasterBereich(area);
    area->setMyMasterBereich(&detail);
    EXPECT_EQ(
        boxes.boxes,
        QStringList({"Programmierfehler: Zyklische Bereiche!\r\ndbPerson.myMasterBereich wird auf nil gesetzt."}));
    EXPECT_EQ(area->myMasterBereich(), nullptr);
    EXPECT_EQ(detail.myMasterBereich(), area);
    area->setMyMasterBereich(area);
    EXPECT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(area->myMasterBereich(), nullptr);
}

TEST_F(DataArea, ControlsRegisterInTabOrder)
{
    QStringList names;
    for (QWidget *control : area->controls())
        names << control->objectName();
    EXPECT_EQ(names, AllFields + QStringList({"lblName"}));
    vcl::setTabOrder(screen->nameLabel, 0);
    screen->nameLabel->setMyDataBereich(nullptr);
    screen->nameLabel->setMyDataBereich(area);
    EXPECT_EQ(area->controls().first(), screen->nameLabel);
}

TEST_F(DataArea, PartnersFreedInAnyOrderLeaveNothingDangling)
{
    area->extended_get_first();
    file.reset();
    EXPECT_EQ(area->myDatei(), nullptr);
    EXPECT_EQ(screen->name->boundField(), nullptr);
    area->DatenHolen();
    area->DatenSchreiben();
    screen->button(dbtNext)->Click();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0], "Programmierfehler bei btn3: \r\nDatenbereich ohne zugeordnete Datei\r\nfür Bereich "
                              "dbPerson unzulässig!\r\nOrdnen sie MyDatei im Objectinspector zu!");

    delete screen->name;
    delete screen->button(dbtExit);
    EXPECT_EQ(area->controls().size(), AllFields.size());
    EXPECT_EQ(area->buttons().size(), 9);
    delete area;
    EXPECT_EQ(screen->nr->myDataBereich(), nullptr);
    EXPECT_EQ(screen->nameLabel->myDataBereich(), nullptr);
    EXPECT_EQ(screen->geschlechtGroup->myDataBereich(), nullptr);
    EXPECT_EQ(screen->button(dbtFirst)->myDataBereich(), nullptr);
    screen.reset();
}

TEST_F(DataArea, ScreenshotsOfShowingAndChanging)
{
    showActive(screen->form.get());
    area->extended_get_first();
    area->extended_get_next();
    const QString dir = testenv::artifactDir();
    EXPECT_EQ(layoutcheck::problems(screen->form.get()), "");
    const QImage showing = screen->form->grab().toImage();
    EXPECT_TRUE(showing.save(dir + "/databereich_zustand1.png"));
    area->update_request();
    EXPECT_TRUE(screen->name->isEnabled());
    EXPECT_EQ(layoutcheck::problems(screen->form.get()), "");
    const QImage changing = screen->form->grab().toImage();
    EXPECT_TRUE(changing.save(dir + "/databereich_zustand3.png"));
    EXPECT_NE(showing, changing);
}

TEST_F(DataArea, ProxyLabelsShowTheRecordAndEmptyWithTheArea)
{
    ProxyAktiv = true;
    screen->name->setMyUseProxy(true);
    screen->geschlechtGroup->setMyUseProxy(true);
    showActive(screen->form.get());
    area->extended_get_first();
    area->extended_get_next();
    TQORProxyLabel *nameProxy = screen->name->proxyLabel();
    TQORProxyLabel *groupProxy = screen->geschlechtGroup->proxyLabel();
    ASSERT_TRUE(nameProxy && groupProxy);
    EXPECT_EQ(groupProxy->objectName(), "lblrgGeschlecht");
    EXPECT_TRUE(groupProxy->isVisible()) << "the disabled group is represented by its label";
    EXPECT_FALSE(screen->geschlechtGroup->isVisible());
    EXPECT_EQ(nameProxy->text().trimmed(), "Schulze");
    EXPECT_EQ(groupProxy->text(), "Weiblich");

    area->SetZustand(4);
    EXPECT_EQ(nameProxy->text(), "");
    EXPECT_EQ(groupProxy->text(), "");
    area->update_request();
    EXPECT_TRUE(screen->geschlechtGroup->isVisible());
    EXPECT_FALSE(groupProxy->isVisible());
}
