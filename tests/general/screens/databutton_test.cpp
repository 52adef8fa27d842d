// Data buttons and data actions: captions and glyphs by type, the checks that catch misconfigured screens
// (each text exact), the before and after events, and the cancel's instant-check switch.
#include "general/screens/glyphs.h"
#include "tests/general/screens/personscreen.h"

using DataButtons = PersonTest;

TEST_F(DataButtons, TypeBringsCaptionAndGlyph)
{
    auto *button = new TQORDataButton(screen->form.get());
    EXPECT_EQ(button->Caption(), "&Ok");
    EXPECT_EQ(button->myDataButtonTyp(), dbtExecute);
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->Kind(), bkCustom);
    EXPECT_EQ(button->Glyph(), LoadBitmapResource("DEXECUTE"));

    const char *const captions[] = {"&Vorne",  "&Hinten",  "&Zurück", "&Weiter",  "&Einfügen",
                                    "&Ändern", "&Löschen", "&Ok",     "&Abbruch", "&Beenden"};
    const char *const glyphs[] = {"DFIRST",  "DLAST",   "DPREVIOUS", "DNEXT",   "DINSERT",
                                  "DUPDATE", "DDELETE", "DEXECUTE",  "DCANCEL", "DEXIT"};
    for (int typ = dbtFirst; typ <= dbtExit; ++typ) {
        SCOPED_TRACE(typ);
        button->setMyDataButtonTyp(TDataButtonTyp(typ));
        EXPECT_EQ(button->Caption(), QString::fromUtf8(captions[typ]));
        EXPECT_EQ(button->Glyph(), LoadBitmapResource(glyphs[typ]));
        EXPECT_EQ(SplitGlyph(button->Glyph(), 2).size(), 2);
    }

    button->setCaption("Entfernen");
    button->setMyDataButtonTyp(dbtExit);
    EXPECT_EQ(button->Caption(), "Entfernen") << "the same type keeps an edited caption";
    button->setObjectName("btnEnde");
    button->setCaption("btnEnde");
    button->setMyDataButtonTyp(dbtExit);
    EXPECT_EQ(button->Caption(), "&Beenden") << "a caption that is the button's name is replaced";
    {
        vcl::LoadingScope loading(screen->form.get());
        button->setCaption("Vor");
        button->setMyDataButtonTyp(dbtFirst);
    }
    EXPECT_EQ(button->Caption(), "Vor") << "a loaded caption stays";
    EXPECT_EQ(button->Glyph(), LoadBitmapResource("DFIRST"));
}

TEST_F(DataButtons, MisconfiguredScreensAreReportedAndRunNothing)
{
    struct Row
    {
        const char *name;
        TDataButtonTyp typ;
        std::function<void(TDataBereich &)> setUp;
        bool withArea;
        QString button; // the box, or the raised message as "GROUP number"
        QString action;
        QList<int> clicks; // for each plain click: the boxes shown before it
    };
    const auto asIs = [](TDataBereich &) {};
    const Row rows[] = {
        {"NoArea",
         dbtFirst,
         asIs,
         false,
         "EDTCLASS 40",
         "Programmierfehler bei cmd: \r\nDer TQORDataAction ist kein TDataBereich zugeordnet!\r\nClick wird ignoriert!",
         {}},
        {"NavigationOutsideMulti",
         dbtNext,
         [](TDataBereich &a) { a.setMulti(false); },
         true,
         "Programmierfehler bei cmd: \r\nFirst, Last, Previous und Next Buttons\r\nnur in Multibereichen zulässig!"
         "\r\nClick wird ignoriert!",
         "Programmierfehler bei cmd: \r\nFirst, Last, Previous und Next Actions\r\nnur in Multibereichen zulässig!"
         "\r\nClick wird ignoriert!",
         {}},
        {"ExitOutsideMainArea",
         dbtExit,
         [](TDataBereich &a) { a.setHauptBereich(false); },
         true,
         "Programmierfehler bei cmd: \r\nExit-Button nur im Hauptbereich zulässig!\r\nClick wird ignoriert!",
         "Programmierfehler bei cmd: \r\nExit-Action nur im Hauptbereich zulässig!\r\nClick wird ignoriert!",
         {}},
        {"AreaWithoutFile",
         dbtFirst,
         [](TDataBereich &a) { a.setMyDatei(nullptr); },
         true,
         "Programmierfehler bei cmd: \r\nDatenbereich ohne zugeordnete Datei\r\nfür Bereich dbPerson unzulässig!\r\n"
         "Ordnen sie MyDatei im Objectinspector zu!",
         "Programmierfehler bei cmd: \r\nDatenbereich ohne zugeordnete Datei\r\nfür Bereich dbPerson unzulässig!\r\n"
         "Ordnen sie MyDatei im Objectinspector zu!",
         {0}},
        {"UnknownType",
         TDataButtonTyp(10),
         asIs,
         true,
         "Programmierfehler: \r\nunerwarteter DataButton-Typ!",
         "Programmierfehler: \r\nunerwarteter DataAction-Typ!",
         {1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PersonScreen fresh(file.get());
        row.setUp(*fresh.area);
        auto *button = new TQORDataButton(fresh.form.get());
        auto *action = new TQORDataAction(fresh.form.get());
        button->setObjectName("cmd");
        action->setObjectName("cmd");
        button->setMyDataButtonTyp(row.typ);
        action->setMyDataButtonTyp(row.typ);
        if (row.withArea) {
            button->setMyDataBereich(fresh.area);
            action->setMyDataBereich(fresh.area);
        }
        int befores = 0;
        QList<int> plainClicks; // the boxes shown when the plain click ran
        button->OnMyBeforeExecute = [&](TQORDataButton *) { return ++befores, true; };
        action->OnMyBeforeExecute = [&](TQORDataAction *) { return ++befores, true; };
        button->OnClick = [&](QObject *) { plainClicks << boxes.boxes.size(); };
        boxes.boxes.clear();

        QString shown;
        try {
            button->Click();
            shown = boxes.boxes.value(0);
        } catch (const EQORException &) {
            shown = QStringLiteral("%1 %2").arg(GlobalInfo->Group()).arg(GlobalInfo->Number());
            EXPECT_EQ(GlobalInfo->File(), "cmd");
            EXPECT_EQ(GlobalInfo->Status(), 4);
            GlobalInfo->Clear();
        }
        EXPECT_EQ(shown, row.button);
        EXPECT_EQ(plainClicks, row.clicks);
        boxes.boxes.clear();
        EXPECT_TRUE(action->execute());
        EXPECT_EQ(boxes.boxes, QStringList({row.action}));
        EXPECT_EQ(befores, 0);
        EXPECT_EQ(fresh.area->Zustand(), 0);
    }
}

TEST_F(DataButtons, BeforeVetoesAndAfterFollowsAPerformedOperation)
{
    QStringList events;
    TQORDataButton *next = screen->button(dbtNext);
    bool allow = false;
    next->OnMyBeforeExecute = [&](TQORDataButton *) { return events << "before", allow; };
    next->OnMyAfterExecute = [&](TQORDataButton *) { events << "after"; };
    next->OnClick = [&](QObject *) { events << "click"; };
    area->extended_get_first();
    area->setLastAction(9);
    next->Click();
    EXPECT_EQ(events, QStringList({"before", "click"}));
    EXPECT_EQ(screen->name->GetText().trimmed(), "Meier");
    EXPECT_EQ(area->lastAction(), 0) << "a data button resets the last action first";
    events.clear();
    allow = true;
    next->Click();
    EXPECT_EQ(events, QStringList({"before", "after", "click"}));
    EXPECT_EQ(screen->name->GetText().trimmed(), "Schulze");

    // With its own check, Delete asks no question.
    area->setMyUseRecv(false);
    TQORDataButton *remove = screen->button(dbtDelete);
    remove->OnMyBeforeExecute = [](TQORDataButton *) { return true; };
    remove->Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fileContents(), QStringList({"10 Meier", "30 Weber"}));

    // Exit runs only its events.
    TQORDataAction exitAction(screen->form.get());
    exitAction.setMyDataButtonTyp(dbtExit);
    exitAction.setMyDataBereich(area);
    int executed = 0;
    exitAction.OnExecute = [&](vcl::Action *) { ++executed; };
    exitAction.OnMyBeforeExecute = [&](TQORDataAction *) { return events << "exit?", false; };
    exitAction.OnMyAfterExecute = [&](TQORDataAction *) { events << "exit"; };
    events.clear();
    EXPECT_TRUE(exitAction.execute());
    EXPECT_EQ(events, QStringList({"exit?"}));
    EXPECT_EQ(executed, 0) << "a data action does not fire its own OnExecute";
}

TEST_F(DataButtons, CancelSwitchesTheFormsInstantChecksOffWhileItRuns)
{
    auto *form = static_cast<TQORForm *>(screen->form.get());
    TQORDataButton *cancel = screen->button(dbtCancel);
    QList<bool> during;
    cancel->OnMyBeforeExecute = [&](TQORDataButton *) { return during << form->instantCheck(), true; };
    area->extended_get_first();
    area->insert_request();
    cancel->Click();
    EXPECT_EQ(during, QList<bool>({false}));
    EXPECT_TRUE(form->instantCheck());

    area->insert_request();
    area->OnMyDatenGet = [](TDataBereich *) { throw Exception(QStringLiteral("kaputt")); };
    EXPECT_THROW(cancel->Click(), Exception);
    EXPECT_TRUE(form->instantCheck()) << "given back also when the cancel fails";
}
