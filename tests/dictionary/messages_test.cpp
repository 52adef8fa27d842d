// The messages of the transfer format: their registration, the frame records and binary blocks, the goods
// receipt and picture messages with their holders, the file deletion with its variant part, captions of
// repeated fields, the values the tables leave open, the switches whose blank is a value, byte images,
// values their records cannot hold, and the records of files that two recovery messages carry.
#include "dictionarytest.h"

#include "general/foundation/datetime.h"
#include "general/records/datumdatenfeld.h"

#include <cstring>

using dictionary::RegisteredMessage;

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList codesOf(const QStringList &calls)
{
    QStringList out;
    for (const QString &call : calls)
        if (call.startsWith(QLatin1String("message ")))
            out << call.section(u' ', 1, 1);
    return out;
}

} // namespace

TEST_F(DictionaryTest, MessagesRegisterWithTheirCodeTextAndStartRoutinesInOrder)
{
    const auto &messages = dictionary::registeredMessages();
    EXPECT_EQ(messages.size(), 51u);
    // Classes that share a start routine start one after the other in its order.
    const std::vector<std::vector<const char *>> modules = {
        {"TPkpfmsg", "TPendmsg", "TUkpfmsg", "TUendmsg", "TUvspmsg"},
        {"Tbn00", "Tbn01", "Tbn02", "Tbn04", "Tbn08", "Tbn16", "Tbn32"},
        {"Tartselstrgmsg", "Tartselmsg"},
        {"TPVDIMsg", "TPVDGMsg", "TPVDAMsg"},
        {"TMAANMsg", "TMAFIMsg", "TMAENMsg"},
    };
    for (const auto &module : modules) {
        SCOPED_TRACE(module.front());
        const RegisteredMessage *first = dictionary::findMessage(text(module.front()));
        ASSERT_TRUE(first);
        const std::size_t at = std::size_t(first - messages.data());
        ASSERT_LE(at + module.size(), messages.size());
        for (std::size_t i = 0; i < module.size(); ++i)
            EXPECT_EQ(messages[at + i].klass.Name, text(module[i]));
    }
    // The six without a record code enter with an empty code text.
    for (const char *name : {"Tbvarmsg", "Tartldefmsg", "Tarttdefmsg", "Tartselstrgmsg", "Tartselmsg", "Tartsaimsg"}) {
        SCOPED_TRACE(name);
        const TRecvInformation *entry = RecvClasses().Find(text(name));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Kennungen, QString());
        EXPECT_TRUE(createMessage(name)->RecvKennungen.isEmpty());
    }
    const TRecvInformation *empty = RecvClasses().Find(QStringLiteral("TNULL"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Kennungen, QStringLiteral("NULL"));
    std::unique_ptr<TRecvDataMenge> made(RecvClasses().CreateInstance(QStringLiteral("tdwdtmsg")));
    EXPECT_TRUE(dynamic_cast<TRecvMsg *>(made.get()));
}

TEST_F(DictionaryTest, MessageRecordsHaveTheirLengthsAndFieldCounts)
{
    struct Shape
    {
        const char *className;
        int length;
        int fields;
    };
    const Shape shapes[] = {
        {"TPkpfmsg", 33, 5},     {"TPendmsg", 14, 2},       {"TUkpfmsg", 47, 10},     {"TUendmsg", 14, 2},
        {"TUvspmsg", 17, 3},     {"Tbn00", 4, 1},           {"Tbn01", 1014, 3},       {"Tbn02", 2038, 3},
        {"Tbn04", 4086, 3},      {"Tbn08", 8182, 3},        {"Tbn16", 16374, 3},      {"Tbn32", 32758, 3},
        {"TNull", 0, 0},         {"Tartldefmsg", 782, 59},  {"Tartselmsg", 962, 110}, {"Tdwdtmsg", 784, 122},
        {"TDBBild", 144, 28},    {"TDeleteFileMsg", 20, 2}, {"Tfsamsg", 189, 82},     {"TMAFIMsg", 138, 69},
        {"Tartsaimsg", 485, 79},
    };
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.className);
        auto m = createMessage(s.className);
        EXPECT_EQ(m->SatzLaenge, s.length);
        EXPECT_EQ(m->Felder()->GetCount(), s.fields);
    }
}

TEST_F(DictionaryTest, MessageFieldsLieWhereTheRecordsPutThem)
{
    struct Place
    {
        const char *className;
        const char *field;
        int offset;
        int length;
    };
    const Place places[] = {
        {"Tdwdtmsg", "STAMMDATEN.EIGENSCHAFTEN[5].MAPPOS", 228, 1},
        {"Tdwdtmsg", "STAMMDATEN.EIGENSCHAFTEN[5].BESCHR", 229, 20},
        {"Tdwdtmsg", "STAMMDATEN.PS56_WGN", 249, 6},
        {"Tdwdtmsg", "KONDITIONEN.PREISINTERVALLE[3].BISIND", 506, 2},
        {"Tdwdtmsg", "KONDITIONEN.PREISINTERVALLE[3].MENGE", 508, 4},
        {"Tdwdtmsg", "KONDITIONEN.PREISINTERVALLE[3].ET_MK", 539, 9},
        {"Tdwdtmsg", "KONDITIONEN.RABEFF_MK", 548, 4},
        {"Tdwdtmsg", "KONDITIONEN.GLEK_INTERVALLE[3].GLEK_BISIND", 599, 2},
        {"Tdwdtmsg", "KONDITIONEN.GLEK_INTERVALLE[3].GLEK_MK", 601, 7},
        {"Tdwdtmsg", "KONDITIONEN.EKWAEHRUNG", 608, 3},
        {"Tdwdtmsg", "KONDITIONEN.NWRGRUNDARTIKELNR", 776, 8},
        {"TDBBild", "SELEKTION.ARTIKELSAISON.SAISON", 81, 50},
        {"TDBBild", "SELEKTION.WEDATUM", 131, 4},
        {"Tartldefmsg", "FUELLMODIINSTANZ[2].INSTANZSCHALTER", 392, 2},
        {"Tartldefmsg", "FUELLMODIINSTANZ[1].KUNDENR", 307, 6},
        {"Tartldefmsg", "FUELLMODIINSTANZ[2].RECHNUNGSDATUM", 769, 4},
        {"Tartldefmsg", "FUELLMODIINSTANZ[2].INVDSCHALTER", 780, 2},
        {"Tartselmsg", "VARIANTE[2]", 595, 5},
        {"Tartselmsg", "SYWAEHRUNG", 959, 3},
        {"Tfsamsg", "MENGE[69]", 186, 2},
        {"TMAFIMsg", "AUF_MEGR[34]", 136, 2},
        {"Tprrcmsg", "PREISE[3].BISINDEX", 54, 2},
        {"Tprrcmsg", "PREISE[3].PREIS", 56, 9},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.field);
        auto m = createMessage(p.className);
        const int index = m->Felder()->GetItemByName(text(p.field))->GetIndex();
        const TBufferDescriptor &d = m->FeldPuffer[std::size_t(index)];
        EXPECT_EQ(d.address - m->SatzPuffer, p.offset);
        EXPECT_EQ(d.length, p.length);
    }
}

TEST_F(DictionaryTest, RepeatedFieldsTakeTheirCaptionsAsTheirRowsSay)
{
    struct Caption
    {
        const char *className;
        const char *field;
        const char *caption;
    };
    const Caption captions[] = {
        // Formatted with the index.
        {"Tarttdefmsg", "TESTENSCHALTER[2]", "TestenSchalter 2"},
        {"Tfsamsg", "MENGE[0]", "Menge 0"},
        {"Tfsamsg", "MENGE[69]", "Menge 69"},
        {"TMAFIMsg", "MIN_MEGR[34]", "Mindestmenge pro Größe (34)"},
        {"TMAFIMsg", "AUF_MEGR[1]", "Auffuellmenge pro Größe (1)"},
        // Kept as written, "%d" included.
        {"Tdwdtmsg", "STAMMDATEN.EIGENSCHAFTEN[4].BESCHR", "Beschreibung %d"},
        {"Tdwdtmsg", "KONDITIONEN.PREISINTERVALLE[2].BISIND", "Bisindex %d"},
        {"Tdwdtmsg", "KONDITIONEN.GLEK_INTERVALLE[0].GLEK_BISIND", "GlEk-Bisindex %d"},
        // The index appended.
        {"Tartselmsg", "VARIANTE[1]", "Variante1"},
        {"Tartselmsg", "VARIANTE[3]", "Variante3"},
    };
    for (const Caption &c : captions) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(createMessage(c.className)->Felder()->GetItemByName(text(c.field))->FeldBez, text(c.caption));
    }
}

TEST_F(DictionaryTest, ValuesTheTablesLeaveOpen)
{
    struct Open
    {
        const char *className;
        const char *field;
        const char *cleared;
        const char *emptied;
    };
    const Open values[] = {
        {"Tartumsg", "DELETEINFO", " ", " "},
        {"Tnabumsg", "DELETELSN", " ", " "},
    };
    for (const Open &v : values) {
        SCOPED_TRACE(v.field);
        auto m = filledMessage(v.className);
        TDatenFeld *f = m->Felder()->GetItemByName(text(v.field));
        f->Clear();
        EXPECT_EQ(f->GetStringWert(), text(v.cleared));
        f->SetStringWert(QStringLiteral("X"));
        f->WertLeeren();
        EXPECT_EQ(f->GetStringWert(), text(v.emptied));
        // Not required: the empty value validates.
        EXPECT_TRUE(m->BuchenTesten("WR"));
    }

    // The delivery date accepts today plus or minus 100000 days.
    struct Day
    {
        int days;
        std::int32_t info; // 0: accepted
    };
    for (const Day &d : {Day{-100000, 0}, Day{100000, 0}, Day{-100001, 670}, Day{100001, 671}}) {
        SCOPED_TRACE(d.days);
        auto m = filledMessage("Tdwdtmsg");
        auto *liefdat =
            static_cast<TDatumDatenFeld *>(m->Felder()->GetItemByName(QStringLiteral("KONDITIONEN.LIEFDAT")));
        liefdat->Wert = Date() + d.days;
        EXPECT_EQ(m->BuchenTesten("WR"), d.info == 0);
        EXPECT_EQ(m->ErrorNummer, d.info);
    }
}

TEST_F(DictionaryTest, SwitchesWhoseBlankIsAValueAcceptItButNothingOutsideTheirList)
{
    struct Switch
    {
        const char *className;
        const char *field;
        const char *listed; // a listed value other than the blank
    };
    const Switch switches[] = {
        {"Tatkzmsg", "AUFTRAGERTEILT", "N"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[1].FORCESCHALTER", "J"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[2].BESTSCHALTER", "J"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[1].BESTARTSCHALTER", "J"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[2].MINAUFSCHALTER", "J"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[1].DISUMSCHALTER", "J"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[2].DIVSCHALTER", "W"},
        {"Tartldefmsg", "FUELLMODIINSTANZ[1].JWVERKSCHALTER", "J"},
    };
    for (const Switch &s : switches) {
        SCOPED_TRACE(s.field);
        for (const auto &[value, info] : {std::pair{" ", 0}, std::pair{s.listed, 0}, std::pair{"X", 669}}) {
            auto m = filledMessage(s.className);
            set(*m, s.field, text(value));
            EXPECT_EQ(m->BuchenTesten("WR"), info == 0) << value;
            EXPECT_EQ(m->ErrorNummer, info) << value;
        }
    }
    // A switch whose blank is no value of its own is still required.
    auto m = filledMessage("Tartldefmsg");
    set(*m, "FUELLMODIINSTANZ[1].FILIALENEG", QStringLiteral(" "));
    EXPECT_FALSE(m->BuchenTesten("WR"));
    EXPECT_EQ(m->ErrorNummer, 663);
}

TEST_F(DictionaryTest, MessagesValidateTheirRecords)
{
    struct Case
    {
        const char *what;
        const char *className;
        Values values; // over a record of valid values
        std::int32_t info;
    };
    const Case cases[] = {
        {"a computer number of 0 is empty", "TUkpfmsg", {{"EMPFAENGER", "0"}}, 663},
        {"a version number of 0 is empty", "TUkpfmsg", {{"VERSION.NR", "0"}}, 663},
        {"a customer number of six digits is too short", "TUkpfmsg", {{"KUNDENNR", "123456"}}, 666},
        {"a customer number of seven digits", "TUkpfmsg", {{"KUNDENNR", "1234567"}}, 0},
        {"a count of 0 is empty", "TPendmsg", {{"ANZAHL", "0"}}, 663},
        {"the longest length", "TUendmsg", {{"LAENGE", "999999999"}}, 0},
        {"an empty program", "TPkpfmsg", {{"PROGNAME", ""}}, 663},
        {"the preamble's protocol number may be empty", "TUvspmsg", {{"PROTNR", "0"}}, 0},
        {"the largest block length, whatever the block", "Tbn01", {{"LAENGE", "32766"}}, 0},
        {"a block length that fits its bytes but not its range", "Tbn32", {{"LAENGE", "32767"}}, 665},
        {"a block length of 0 is empty", "Tbn04", {{"LAENGE", "0"}}, 663},
        {"an empty master identifier", "Tbn04", {{"MASTERKENNUNG", ""}}, 663},
        {"an empty data block", "Tbn04", {{"DATEN", ""}}, 0},
        {"a class name is required for the kind CLASS",
         "TDeleteFileMsg",
         {{"KENNUNG", "CLASS"}, {"BTRCLASSNAME", ""}},
         663},
        {"another kind carries no class name", "TDeleteFileMsg", {{"KENNUNG", "class"}, {"BTRCLASSNAME", ""}}, 0},
        {"an action that is not listed", "TDBBild", {{"AKTION", "x"}}, 669},
        {"a lower-case action of its own", "TDBBild", {{"AKTION", "a"}}, 0},
        {"a quality factor of 0", "TDBBild", {{"QUALITAET.QFAKTOR", "0"}}, 663},
        {"a quality factor of 256", "TDBBild", {{"QUALITAET.QFAKTOR", "256"}}, 665},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = filledMessage(c.className);
        set(*m, c.values);
        EXPECT_EQ(m->BuchenTesten("WR"), c.info == 0);
        EXPECT_EQ(m->ErrorNummer, c.info);
    }

    // A digit text whose empty value is nine zeros is cleared to the empty text, which is too short.
    auto m = filledMessage("TMAANMsg");
    m->Felder()->GetItemByName(QStringLiteral("ARTNR"))->Clear();
    EXPECT_FALSE(m->BuchenTesten("WR"));
    EXPECT_EQ(m->ErrorNummer, 666);
}

TEST_F(DictionaryTest, MessageBytes)
{
    struct Bytes
    {
        const char *what;
        const char *className;
        Values values;
        int offset;
        QByteArray expected;
    };
    const Bytes cases[] = {
        {"a protocol number as 13 digits", "TPkpfmsg", {{"PROTNUMMER", "12000000345"}}, 0, "0012000000345"},
        {"a user pair as a 64-bit little-endian number",
         "Tartdmsg",
         {{"USER", "120003456"}},
         37,
         QByteArray("\x80\x1B\x27\x07\x00\x00\x00\x00", 8)},
        {"the same one byte further on",
         "Tartumsg",
         {{"USER", "120003456"}},
         38,
         QByteArray("\x80\x1B\x27\x07\x00\x00\x00\x00", 8)},
        {"a date as a 32-bit little-endian number",
         "TPVDIMsg",
         {{"DATUM", "31.12.2004"}},
         8,
         QByteArray("\x0F\xCE\x31\x01", 4)},
        {"a negative quantity in two bytes", "TMAFIMsg", {{"MIN_MEGR[1]", "-1"}}, 2, QByteArray("\xFF\xFF", 2)},
        {"a record count big-endian", "Twendmsg", {{"SATZANZ", "300"}}, 0, QByteArray("\x01\x2C", 2)},
        {"a quality factor little-endian", "TDBBild", {{"QUALITAET.QFAKTOR", "255"}}, 142, QByteArray("\xFF\x00", 2)},
        {"a block length low byte first", "Tbn32", {{"LAENGE", "4660"}}, 4, QByteArray("\x34\x12", 2)},
        {"a wholesaler number as eight digits", "Tartselmsg", {{"GROSSHAENDLERNR", "12"}}, 33, "00000012"},
    };
    for (const Bytes &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = filledMessage(c.className);
        set(*m, c.values);
        m->DatenfelderPut(0);
        EXPECT_TRUE(m->errorStateEmpty()) << m->ErrorNummer;
        EXPECT_EQ(bytes(m->SatzPuffer + c.offset, int(c.expected.size())).toHex(' '), c.expected.toHex(' '));
    }

    // An emptied branch is -1, which reads back as empty.
    auto m = createMessage("TMAFIMsg");
    m->Felder()->GetItemByName(QStringLiteral("FILIALE"))->WertLeeren();
    m->DatenfelderPut(0);
    EXPECT_EQ(bytes(m->SatzPuffer, 2), QByteArray("\xFF\xFF", 2));
    set(*m, "FILIALE", QStringLiteral("12"));
    m->DatenfelderGet(1);
    EXPECT_TRUE(m->Felder()->GetItemByName(QStringLiteral("FILIALE"))->IstLeerWert());
}

TEST_F(DictionaryTest, AValueItsRecordCannotHoldIsNeitherWrittenNorPosted)
{
    struct Case
    {
        const char *what;
        const char *className;
        const char *field;
        const char *value; // nullptr: the field's empty value
        int offset;
        QByteArray written; // the field's bytes after the put over "#" bytes
        std::int32_t info;
    };
    const Case cases[] = {
        {"a width beyond 16 bits is written as zero", "TDBBild", "QUALITAET.MAXBREITE", "32768", 138,
         QByteArray("\x00\x00", 2), 657},
        {"an emptied sub-protocol number is -1 in digits without sign", "Tatkzmsg", "SUBPROTNR", nullptr, 13, "####",
         653},
    };
    RecordingPosting posting;
    SetBuchungsObjekt(&posting);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = filledMessage(c.className);
        TDatenFeld *f = m->Felder()->GetItemByName(text(c.field));
        if (c.value)
            f->SetStringWert(text(c.value));
        else
            f->WertLeeren();
        std::memset(m->SatzPuffer + c.offset, '#', std::size_t(c.written.size()));
        EXPECT_THROW(m->Buchen("WR", nullptr), EQORException);
        EXPECT_EQ(GlobalInfo->Number(), c.info);
        GlobalInfo->Clear();
        EXPECT_EQ(bytes(m->SatzPuffer + c.offset, int(c.written.size())), c.written);
        EXPECT_TRUE(posting.calls.isEmpty());
    }
}

TEST_F(DictionaryTest, FrameRecordsReachThePostingObjectInTheirOrder)
{
    RecordingPosting posting;
    SetBuchungsObjekt(&posting);
    // The transfer preamble, then each protocol between its head and its end.
    const QStringList order = {"UKPF", "UVSP", "UEND", "PKPF", "AGRS", "PEND", "PKPF", "PEND"};
    for (const QString &code : order) {
        const char *name = nullptr;
        for (const RegisteredMessage &r : dictionary::registeredMessages())
            if (QString::fromUtf8(r.definition->codes) == code)
                name = r.definition->className;
        filledMessage(name)->Buchen("WR", nullptr);
    }
    EXPECT_EQ(codesOf(posting.calls), order);
    EXPECT_EQ(posting.calls.count(QStringLiteral("end")), order.size());
}

TEST_F(DictionaryTest, BinaryBlockKeepsItsBytesUpToItsTrailingBlanksAndZeros)
{
    auto m = filledMessage("Tbn01");
    QByteArray block;
    for (int b = 0; b < 256; ++b)
        block += char(b);
    block += "END";
    QByteArray record = block + QByteArray(2, '\0') + QByteArray(1008 - block.size() - 2, ' ');
    std::memcpy(m->SatzPuffer + 6, record.constData(), 1008);
    m->DatenfelderGet(1);
    EXPECT_EQ(m->Felder()->GetItemByName(QStringLiteral("DATEN"))->GetStringWert().size(), block.size());

    std::memset(m->SatzPuffer + 6, '#', 1008);
    m->DatenfelderPut(0);
    EXPECT_TRUE(m->errorStateEmpty()) << m->ErrorNummer;
    // Every byte value comes back as it was; the zeros at the end come back as blanks.
    EXPECT_EQ(bytes(m->SatzPuffer + 6, 1008), block + QByteArray(1008 - block.size(), ' '));
}

TEST_F(DictionaryTest, EmptyMessageConvertsValidatesAndStacksWithoutEffect)
{
    auto m = createMessage("TNull");
    ASSERT_TRUE(m->SatzPuffer);
    EXPECT_EQ(m->SatzLaenge, 0);
    m->DatenfelderPut(0);
    m->DatenfelderGet(1);
    EXPECT_TRUE(m->BuchenTesten("WR"));
    m->SatzPush();
    m->SatzPush();
    EXPECT_EQ(m->SatzStackSize(), 2);
    m->SatzTop();
    m->SatzPop();
    EXPECT_EQ(m->SatzStackSize(), 1);
    m->SatzStackClear();
    EXPECT_EQ(m->SatzStackSize(), 0);
    EXPECT_TRUE(m->errorStateEmpty());
}

TEST_F(DictionaryTest, GoodsReceiptMessageClearsToItsDefaultsAndStacksAcrossItsHolders)
{
    auto m = filledMessage("Tdwdtmsg");
    const QStringList before = valuesOf(*m);
    m->SatzPush();
    m->DatenFelderClear();
    const Values cleared = {
        {"TECHNIK.DIWEAE", "DI"},
        {"TECHNIK.BELI.BELIETIKSCH", "F"},
        {"STAMMDATEN.GG", "000"},
        {"STAMMDATEN.MEHRWERTSTEUER", "NORMAL"},
        {"KONDITIONEN.BESTNR_AA", "00000000000000"},
        {"KONDITIONEN.EKWAEHRUNG", "DM "},
        {"KONDITIONEN.PREISINTERVALLE[3].BISIND", "1"},
        {"KONDITIONEN.GLEK_INTERVALLE[0].GLEK_BISIND", "1"},
    };
    for (const auto &[name, value] : cleared)
        EXPECT_EQ(field(*m, name), value) << name;
    m->SatzPop();
    EXPECT_EQ(valuesOf(*m), before);
    // A holder object for each element of the property and interval groups, which other holders keep.
    EXPECT_EQ(m->holders().size(), 14u);
}

TEST_F(DictionaryTest, FileDeletionCarriesAClassNameOnlyForTheKindClass)
{
    struct Case
    {
        const char *kind;
        const char *nameRead; // BTRCLASSNAME after reading "Tartifile" (it held "Alt")
        QByteArray written;   // bytes 5 to 19 after writing "Tneufile" over "#"
    };
    const Case cases[] = {
        {"CLASS", "Tartifile", "Tneufile       "},
        {"class", "Alt", QByteArray(15, '\0')},
        {"FILE", "Alt", QByteArray(15, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto m = createMessage("TDeleteFileMsg");
        set(*m, "BTRCLASSNAME", QStringLiteral("Alt"));
        const QByteArray record = QByteArray(c.kind).leftJustified(5, ' ') + "Tartifile      ";
        std::memcpy(m->SatzPuffer, record.constData(), 20);
        m->DatenfelderGet(1);
        EXPECT_EQ(field(*m, "KENNUNG"), text(c.kind));
        EXPECT_EQ(field(*m, "BTRCLASSNAME"), text(c.nameRead));

        set(*m, "BTRCLASSNAME", QStringLiteral("Tneufile"));
        std::memset(m->SatzPuffer + 5, '#', 15);
        m->DatenfelderPut(0);
        EXPECT_EQ(bytes(m->SatzPuffer + 5, 15), c.written);
    }
}

TEST_F(DictionaryTest, RecoveryMessagesCarryRecordsThatTheirFilesTakeAsTheyAre)
{
    struct Carried
    {
        const char *message;
        const char *file;
        int from; // the file's record starts at this byte of the message, and its fields at this field
        int firstField;
    };
    const Carried carried[] = {
        {"Tagrsmsg", "Tagrsfile", 0, 0},
        {"Tfsamsg", "Tfsfile", 2, 2},
        {"Tfsramsg", "Tfsrfile", 3, 3},
    };
    removeRecordFiles();
    RecordingPosting posting;
    SetBuchungsObjekt(&posting);
    for (const Carried &c : carried) {
        SCOPED_TRACE(c.message);
        // The posting object inserts the record the message carries into the file, through the file's
        // definition.
        auto file = openFile(c.file);
        const QString code = QString::fromUtf8(dictionary::findMessage(text(c.message))->definition->codes);
        posting.onMessage[code] = [&](const QByteArray &image) {
            std::memcpy(file->SatzPuffer, image.constData() + c.from, file->SatzLaenge);
            file->DatenfelderGet(1);
            file->Insert();
        };
        auto m = filledMessage(c.message);
        m->Buchen("WR", nullptr);
        ASSERT_EQ(file->Status, 0) << file->ErrorNummer;
        ASSERT_EQ(posting.images.size(), 1);
        EXPECT_EQ(posting.images[0].size(), c.from + file->SatzLaenge);
        posting.images.clear();

        auto read = openFile(c.file);
        ASSERT_TRUE(read->get_first());
        EXPECT_EQ(valuesOf(*read), valuesOf(*m).mid(c.firstField));
        read->close();
        file->close();
    }
    // The records would stand in the way of others with the same values.
    removeRecordFiles();
}
