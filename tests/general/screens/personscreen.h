// The fixture of the data-area tests: a record file "Person" through the engine (unique number key, name,
// count, date and a sex code "M=Männlich"/"W=Weiblich") holding three records, and a screen that edits it:
// a data area with data edits, a data combo, a data radio group, a data label and all ten data buttons.
#pragma once

#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/recvmsg.h"
#include "general/screens/data/databutton.h"
#include "general/screens/data/radiogroup.h"
#include "general/screens/inputs/qoredit.h"
#include "platform/vcl/loading.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/general/records/btrfiletest.h"
#include "tests/general/screens/maskkern_fakehost.h"
#include "tests/general/screens/screens_test_support.h"

#include <QFile>

#include <array>
#include <memory>

// "Person": NR (key 0, unique, not changeable), NAME, ANZAHL, DATUM, GESCHLECHT. 36 bytes, key 4 bytes.
class TPersonfile : public FixtureFile
{
public:
    explicit TPersonfile(QObject *owner = nullptr) : FixtureFile(owner) { runConstructionStep(); }
    QString ClassName() const override { return QStringLiteral("TPersonfile"); }
    void DatenFelderCreate() override
    {
        nr = new TIntegerDatenKeyFeld(this, "NR", "Nummer", "", true, false, dsaArrchar, 0, 0, 4, 1, 9999, 0b1, {0});
        name = new TStringDatenFeld(this, "NAME", "Name", "", true, true, QOR_Character, 0, "", "", 20, 1);
        anzahl = new TIntegerDatenFeld(this, "ANZAHL", "Anzahl", "", false, true, dsaArrchar, 0, 0, 3, 0, 999);
        datum = new TDatumDatenFeld(this, "DATUM", "Datum", "", false, true, dsaArrchar, false, 0, 0, -36500, 36500);
        geschlecht = new TCharDatenFeld(this, "GESCHLECHT", "Geschlecht", "", true, true, u' ', u'M',
                                        {QStringLiteral("M=Männlich"), QStringLiteral("W=Weiblich")});
    }
    void SatzLayout() override
    {
        FeldPuffer[0] = {1, buffer.data(), 4};
        FeldPuffer[1] = {1, buffer.data() + 4, 20};
        FeldPuffer[2] = {1, buffer.data() + 24, 3};
        FeldPuffer[3] = {1, buffer.data() + 27, 8};
        FeldPuffer[4] = {1, buffer.data() + 35, 1};
        KeySegmente[0][0] = {1, buffer.data() + 36, 4};
    }
    void DateiInfo() override
    {
        Caption = QStringLiteral("Person");
        ErrorGruppe = QStringLiteral("Personfile");
        SetRecvKennungen(QStringLiteral("PERS"));
        BuchungsBereich = QStringLiteral("BU");
        DatenGruppe = QStringLiteral("STADATA");
        SetDateiName(QStringLiteral("Personfile.bt"));
        Name = QStringLiteral("Personfile");
        SatzPuffer = buffer.data();
        SatzLaenge = 36;
        KeyPuffer = buffer.data() + 36;
        KeyLaenge = 4;
        spec(specBytes.data(), 36, 512, 1, 0, {{1, 4, 0x100, 0}});
    }
    // A refusing posting test: writes fail their check without an error, deletes their child check.
    bool VorSchreiben(bool) override { return !refuse; }
    bool ChildRIPruefen() override { return !refuse && TBtrFile::ChildRIPruefen(); }

    // Writes one record.
    void put(int number, const QString &text, int count, const QString &date, QChar sex)
    {
        DatenFelderClear();
        nr->SetIntegerWert(number);
        name->SetStringWert(text);
        anzahl->SetIntegerWert(count);
        datum->SetStringWert(date);
        geschlecht->Wert = sex;
        Insert();
    }
    // Every record in key order as "number name", read through this record set.
    QStringList contents()
    {
        QStringList rows;
        for (bool found = get_first(); found; found = get_next())
            rows << QStringLiteral("%1 %2").arg(nr->Wert).arg(name->GetStringWert());
        return rows;
    }

    std::array<std::uint8_t, 40> buffer{};
    std::array<std::uint8_t, 32> specBytes{};
    TIntegerDatenKeyFeld *nr = nullptr;
    TStringDatenFeld *name = nullptr;
    TIntegerDatenFeld *anzahl = nullptr;
    TDatumDatenFeld *datum = nullptr;
    TCharDatenFeld *geschlecht = nullptr;
    bool refuse = false;
};

// Records the postings it is handed: the kinds in order.
class RecordingPosting : public PostingObject
{
public:
    RecordingPosting() { SetBuchungsObjekt(this); }
    ~RecordingPosting() override { ClearBuchungsObjekt(); }
    void begin(const QString &, int &) override {}
    void writeMessage(const QString &, const QString &kind, const void *) override { kinds << kind; }
    void writeRecord(const QString &, const QString &kind, const void *, int) override { kinds << kind; }
    void end() override {}
    std::unique_ptr<QObject> stream(const QString &, const QString &, TBtrStream *) override { return nullptr; }
    QStringList kinds;
};

// The screen: the area "dbPerson" of the form, its controls in tab order, and one button per type.
struct PersonScreen
{
    FormPtr<> form;
    TDataBereich *area = nullptr;
    TQORDataEdit *nr = nullptr;
    TQORDataEdit *name = nullptr;
    TQORDataEdit *anzahl = nullptr;
    TQORDataEdit *datum = nullptr;
    TQORDataComboBox *geschlecht = nullptr;
    TQORDataRadioGroup *geschlechtGroup = nullptr;
    TQORDataLabel *nameLabel = nullptr;
    std::array<TQORDataButton *, 10> buttons{};

    TQORDataButton *button(TDataButtonTyp typ) const { return buttons[typ]; }

    // Builds the screen the way a stored one is loaded: the names are given first, the controls bind when
    // the loading pass ends.
    explicit PersonScreen(TDataMenge *file, const QString &areaName = QStringLiteral("dbPerson")) : form(new TQORForm)
    {
        form->setObjectName(QStringLiteral("frmPerson"));
        form->resize(470, 330);
        area = new TDataBereich(form.get());
        area->setObjectName(areaName);
        area->setMyDatei(file);
        for (int typ = dbtFirst; typ <= dbtExit; ++typ) {
            auto *b = new TQORDataButton(form.get());
            b->setObjectName(QStringLiteral("btn%1").arg(typ));
            b->setMyDataButtonTyp(TDataButtonTyp(typ));
            b->setGeometry(360, 10 + 31 * typ, 100, 28);
            b->setMyDataBereich(area);
            buttons[std::size_t(typ)] = b;
        }
        vcl::LoadingScope loading(form.get());
        nr = edit("edtNr", "NR", 10, 60);
        name = edit("edtName", "NAME", 40, 200);
        anzahl = edit("edtAnzahl", "ANZAHL", 70, 60);
        datum = edit("edtDatum", "DATUM", 100, 100);
        geschlecht = new TQORDataComboBox(form.get());
        geschlecht->setObjectName(QStringLiteral("cbxGeschlecht"));
        geschlecht->setGeometry(120, 130, 150, 22);
        geschlecht->setMyDataBereich(area);
        geschlecht->setMyFeldname(QStringLiteral("GESCHLECHT"));
        geschlechtGroup = new TQORDataRadioGroup(form.get());
        geschlechtGroup->setObjectName(QStringLiteral("rgGeschlecht"));
        geschlechtGroup->setTitle(QStringLiteral("Geschlecht"));
        geschlechtGroup->setGeometry(120, 160, 150, 80);
        geschlechtGroup->setMyDataBereich(area);
        geschlechtGroup->setMyFeldname(QStringLiteral("GESCHLECHT"));
        nameLabel = new TQORDataLabel(form.get());
        nameLabel->setObjectName(QStringLiteral("lblName"));
        nameLabel->setGeometry(120, 250, 200, 20);
        nameLabel->setMyDataBereich(area);
        nameLabel->setMyFeldname(QStringLiteral("NAME"));
        for (auto [caption, y] : {std::pair{"Nummer:", 10}, {"Name:", 40}, {"Anzahl:", 70}, {"Datum:", 100}}) {
            auto *label = new TQORAttachLabel(form.get());
            label->setText(QString::fromUtf8(caption));
            label->setGeometry(10, y, 100, 21);
        }
    }

private:
    TQORDataEdit *edit(const char *objectName, const char *feldname, int y, int width)
    {
        auto *e = new TQORDataEdit(form.get());
        e->setObjectName(QString::fromLatin1(objectName));
        e->setGeometry(120, y, width, 21);
        e->setMyDataBereich(area);
        e->setMyFeldname(QString::fromLatin1(feldname));
        return e;
    }
};

// A running message service, a data directory on the private drive c: with the file of three persons, the
// screen over it, presenters that record every box and beep, and helpers for the common checks.
class PersonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startMessageService();
        testenv::station().dataDir();
        file = std::make_unique<TPersonfile>();
        QFile::remove(win::toLinuxPath(file->FullPath).value_or(QString()));
        file->OpenNew(0);
        file->put(10, QStringLiteral("Meier"), 12, QStringLiteral("01.02.2024"), u'M');
        file->put(20, QStringLiteral("Schulze"), 7, QStringLiteral("15.06.2023"), u'W');
        file->put(30, QStringLiteral("Weber"), 0, QString(), u'W');
        ASSERT_TRUE(file->IsOk());
        screen = std::make_unique<PersonScreen>(file.get());
        area = screen->area;
    }
    void TearDown() override
    {
        screen.reset();
        file.reset();
        vcl::setDesigning(false);
        ProxyAktiv = false;
        GlobalInfo->Clear();
        stopMessageService();
    }
    // Runs `body`; the message of the EQORException it raises, as "GROUP number", else empty. The pending
    // message is cleared.
    template <typename F> QString raised(F &&body)
    {
        try {
            body();
        } catch (const EQORException &) {
            const QString message = QStringLiteral("%1 %2").arg(GlobalInfo->Group()).arg(GlobalInfo->Number());
            GlobalInfo->Clear();
            return message;
        }
        return QString();
    }
    // The records of the file as a second record set reads them.
    static QStringList fileContents()
    {
        TPersonfile reader;
        reader.open(0);
        return reader.contents();
    }
    // The types of the enabled buttons as letters: First Last Previous Next Insert Update Delete
    // Execute Cancel eXit.
    static QString enabledLetters(const QList<QORDataCommand *> &commands)
    {
        static const char letters[] = "FLPNIUDECX";
        QString result;
        for (int typ = dbtFirst; typ <= dbtExit; ++typ) {
            for (QORDataCommand *command : commands) {
                if (command->dataButtonTyp() == typ && command->commandEnabled())
                    result += QChar::fromLatin1(letters[typ]);
            }
        }
        return result;
    }
    QString enabledButtons() const
    {
        QList<QORDataCommand *> commands;
        for (TQORDataButton *b : screen->buttons)
            commands << b;
        return enabledLetters(commands);
    }

    std::unique_ptr<TPersonfile> file;
    std::unique_ptr<PersonScreen> screen;
    TDataBereich *area = nullptr; // the screen's
    tarvos::test::ScriptedPresenter messages;
    maskkern_test::BeepCounter boxes;
};
