// Definitions that go beyond the plain pattern: the shared places of the mobile data-entry record and of
// the business comparison, the product groups, article assignments and document print files that keep
// copies of their main key, and the picture files whose records are longer than the fields.
#include "dictionarytest.h"

#include "general/records/stringdatenfeld.h"
#include "platform/win/codec.h"

#include <cstring>

namespace {

// The fields that share bytes 23 and 24 of a mobile data-entry record.
const QStringList sharedPlace = {"REGAL", "ANFILIALE", "VONFILIALE", "FILLER"};

struct MobileKind
{
    const char *satzart;
    const char *picked;  // the field the kind picks, nullptr for none
    QByteArray bytes;    // the place as the field writes and reads it
    const char *decoded; // the picked field's value from those bytes
};

const MobileKind mobileKinds[] = {
    {"3", "ANFILIALE", QByteArray("\x11\x00", 2), "17"},
    {"5", "FILLER", QByteArray("F5"), "F5"},
    {" ", nullptr, QByteArray(2, '\0'), nullptr},
};

QStringList sharedValues(TBtrFile &f)
{
    QStringList out;
    for (const QString &name : sharedPlace)
        out << f.Felder()->GetItemByName(name)->GetStringWert();
    return out;
}

} // namespace

TEST_F(DictionaryTest, MobileRecordReadsTheFieldItsKindPicks)
{
    for (const MobileKind &k : mobileKinds) {
        for (std::uint8_t mode : {1, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("kind \"%1\", mode %2").arg(k.satzart).arg(mode).toStdString());
            auto f = create("TMDEFile");
            set(*f,
                {{"SATZART", k.satzart}, {"REGAL", "1"}, {"ANFILIALE", "2"}, {"VONFILIALE", "3"}, {"FILLER", "ZZ"}});
            f->SatzPuffer[22] = std::uint8_t(k.satzart[0]);
            std::memcpy(f->SatzPuffer + 23, k.bytes.constData(), 2);
            QStringList expected = sharedValues(*f);
            // A field of the current key only in mode 2; the shared place holds none.
            if (k.picked && mode != 2)
                expected[sharedPlace.indexOf(QString::fromUtf8(k.picked))] = QString::fromUtf8(k.decoded);
            f->DatenfelderGet(mode);
            EXPECT_EQ(sharedValues(*f), expected);
        }
    }
}

TEST_F(DictionaryTest, MobileRecordWritesTheFieldItsKindPicksAndZerosForNone)
{
    for (const MobileKind &k : mobileKinds) {
        for (std::uint8_t mode : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("kind \"%1\", mode %2").arg(k.satzart).arg(mode).toStdString());
            auto f = create("TMDEFile");
            // What an earlier record left in the buffer.
            f->SatzPuffer[23] = 0xAA;
            f->SatzPuffer[24] = 0xBB;
            set(*f,
                {{"SATZART", k.satzart}, {"REGAL", "1"}, {"ANFILIALE", "17"}, {"VONFILIALE", "3"}, {"FILLER", "F5"}});
            const QStringList values = sharedValues(*f);
            f->DatenfelderPut(mode);
            EXPECT_EQ(bytes(f->SatzPuffer + 23, 2), k.bytes);
            EXPECT_EQ(sharedValues(*f), values);
        }
    }

    // Rewriting a record whose picked field is unchanged keeps the record's own bytes.
    auto f = create("TMDEFile");
    set(*f, {{"SATZART", "3"}, {"ANFILIALE", "17"}});
    f->DatenfelderPut(0);
    f->Felder()->GetItemByName(QStringLiteral("ANFILIALE"))->WertNachLetztenWert();
    f->SatzPuffer[23] = 0x12;
    f->DatenfelderPut(1);
    EXPECT_EQ(bytes(f->SatzPuffer + 23, 2), QByteArray("\x12\x00", 2));
}

TEST_F(DictionaryTest, ProductGroupKeepsCopiesOfItsMainKey)
{
    removeRecordFiles();
    {
        auto f = openFile("Twgnfile");
        f->CheckParentsOnInsert = false;
        f->ValidateOnInsert = false;
        f->DatenFelderClear();
        set(*f, {{"WGSCHLUESSEL", "A"},
                 {"KENNUNG", "123"},
                 {"HG", "H1"},
                 {"WGSCHLUESSEL1", "X"},
                 {"KENNUNG1", "999"},
                 {"WGSCHLUESSEL2", "Y"},
                 {"KENNUNG2", "888"}});
        f->Insert();
        ASSERT_EQ(f->Status, 0);
    }
    auto f = openFile("Twgnfile");
    f->DatenFelderClear();
    // Key values on the main fields only: the copies take them before the key buffer is built.
    for (const auto &[name, value] : Values{{"WGSCHLUESSEL", "A"}, {"HG", "H1"}, {"KENNUNG", "123"}})
        static_cast<TStringDatenKeyFeld *>(f->Felder()->GetItemByName(QString::fromUtf8(name)))->SetKeyWert(value);
    f->SetKeyNr(1);
    ASSERT_TRUE(f->get_equal());
    EXPECT_EQ(field(*f, "WGSCHLUESSEL1"), QStringLiteral("A"));
    EXPECT_EQ(field(*f, "WGSCHLUESSEL2"), QStringLiteral("A"));
    EXPECT_EQ(field(*f, "KENNUNG1"), QStringLiteral("123"));
    EXPECT_EQ(field(*f, "KENNUNG2"), QStringLiteral("123"));
}

TEST_F(DictionaryTest, ArticleAssignmentIsUniquePerNewSchemeAndArticle)
{
    removeRecordFiles();
    auto f = openFile("Tawgsfile");
    // Validation would refuse the copies of the article number, which a cleared record holds as empty text
    // until the write sets them.
    f->ValidateOnInsert = false;
    struct Case
    {
        const char *allocation;
        const char *scheme;
        int status;
    };
    // Key 2 (article, allocation scheme) takes duplicates; key 3 (scheme, article) does not.
    for (const Case &c : {Case{"S1", "N1", 0}, Case{"S2", "N2", 0}, Case{"S3", "N1", 5}}) {
        SCOPED_TRACE(c.allocation);
        f->DatenFelderClear();
        set(*f, {{"WGSBEINRVERGABE", c.allocation}, {"ARTIKELNR", "123456789"}, {"WGSNEU", c.scheme}});
        f->Insert();
        EXPECT_EQ(f->Status, c.status);
    }
}

TEST_F(DictionaryTest, PictureRecordKeepsItsPictureBehindTheFields)
{
    removeRecordFiles();
    auto f = openFile("TBildFile");
    // A record as a writer of pictures stores it: the 56 bytes of the fields, then the picture.
    QByteArray record = QByteArray("00000123") + QByteArray("ART-7").leftJustified(20, ' ') + QByteArray("00004711") +
                        QByteArray("B-1").leftJustified(20, ' ');
    QByteArray picture(3000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    record += picture;
    std::vector<std::uint8_t> key(56);
    std::uint16_t length = std::uint16_t(record.size());
    ASSERT_EQ(BtrCall(2, f->PositionBlock.data(), record.data(), length, key.data(), 0), 0);

    f->DatenFelderClear();
    set(*f, {{"LIEFNR", "123"}, {"LIEFART", "ART-7"}, {"GROSSHAENDLERNR", "4711"}, {"BESTNR", "B-1"}});
    f->SetKeyNr(0);
    f->WerteNachKeyWerte();
    ASSERT_TRUE(f->get_equal());
    EXPECT_EQ(f->SatzLaenge, 56);
    EXPECT_EQ(bytes(f->SatzPuffer, 56), record.left(56));
    EXPECT_EQ(field(*f, "LIEFART"), QStringLiteral("ART-7"));

    f->Update();
    ASSERT_EQ(f->Status, 0);
    std::vector<std::uint8_t> stored(4096);
    length = std::uint16_t(stored.size());
    std::memcpy(key.data(), record.constData(), 56);
    ASSERT_EQ(BtrCall(5, f->PositionBlock.data(), stored.data(), length, key.data(), 0), 0);
    EXPECT_EQ(bytes(stored.data(), length), record);
}

namespace {

// The business comparison: bytes 23 to 82 hold the article figures ("ART") or the member data ("INF").
constexpr int comparisonPlace = 23;
constexpr int comparisonLength = 60;
const char *const comparisonKinds[] = {"ART", "INF", "art", ""};

// The part a kind picks: "ART." or "INF.", or none.
QString comparisonPart(const QString &kind)
{
    return kind == QLatin1String("ART") || kind == QLatin1String("INF") ? kind + u'.' : QString();
}

bool inPart(const TDatenFeld *f, const QString &part)
{
    return !part.isEmpty() && f->FeldName.startsWith(part);
}

bool isVariant(const TDatenFeld *f)
{
    return inPart(f, QStringLiteral("ART.")) || inPart(f, QStringLiteral("INF."));
}

} // namespace

TEST_F(DictionaryTest, BusinessComparisonReadsThePartItsKindPicks)
{
    // A filter on one field of each part: the filtered-fields mode decodes only these.
    const QStringList filtered = {"ART.WOCHE", "INF.FILLER"};
    for (const char *kindText : comparisonKinds) {
        const QString kind = QString::fromLatin1(kindText);
        for (std::uint8_t mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("kind \"%1\", mode %2").arg(kind).arg(mode).toStdString());
            auto f = create("Tbvdfile");
            // The record: the part of the kind as written, for another kind the article figures under it.
            fillNonDefault(*f);
            set(*f, "KENNUNG", kind == QLatin1String("INF") ? kind : QStringLiteral("ART"));
            f->DatenfelderPut(0);
            std::memcpy(f->SatzPuffer + 6, kind.toLatin1().leftJustified(3, ' ').constData(), 3);
            const QStringList written = valuesOf(*f);

            f->DatenFelderClear();
            const QStringList cleared = valuesOf(*f);
            set(*f, "KENNUNG", kind);
            for (const QString &name : filtered)
                f->Felder()->GetItemByName(name)->SetFilterString(f->Felder()->GetItemByName(name)->GetStringWert());
            // Key 3 holds group and member number only: in the current-key mode the kind is not read either.
            f->SetKeyNr(2);
            f->DatenfelderGet(mode);

            for (int i = 0; i < f->Felder()->GetCount(); ++i) {
                const TDatenFeld *d = f->Felder()->GetItem(i);
                if (!isVariant(d))
                    continue;
                const bool decoded = inPart(d, comparisonPart(kind)) &&
                                     (mode == 1 || mode == 3 || (mode == 0 && filtered.contains(d->FeldName)));
                EXPECT_EQ(valuesOf(*f)[i], decoded ? written[i] : cleared[i]) << qPrintable(d->FeldName);
            }
        }
    }

    // The parts are not kept apart: article figures read as member data give the member name their bytes.
    auto f = create("Tbvdfile");
    fillNonDefault(*f);
    set(*f, "KENNUNG", QStringLiteral("ART"));
    f->DatenfelderPut(0);
    QByteArray name = bytes(f->SatzPuffer + comparisonPlace, 20);
    while (name.endsWith(' ') || name.endsWith('\0'))
        name.chop(1);
    std::memcpy(f->SatzPuffer + 6, "INF", 3);
    f->DatenfelderGet(1);
    EXPECT_EQ(field(*f, "INF.MGNAME"), win::fromWin1252(name));
}

TEST_F(DictionaryTest, BusinessComparisonWritesThePartItsKindPicksAndZerosForOthers)
{
    for (const char *kindText : comparisonKinds) {
        const QString kind = QString::fromLatin1(kindText);
        for (std::uint8_t mode : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("kind \"%1\", mode %2").arg(kind).arg(mode).toStdString());
            auto f = create("Tbvdfile");
            fillNonDefault(*f);
            set(*f, "KENNUNG", kind);
            // In the changed-fields mode one field of each part has changed since the record was read.
            const QStringList changed = {"ART.WOCHE", "INF.FILLER"};
            if (mode == 1) {
                for (int i = 0; i < f->Felder()->GetCount(); ++i)
                    f->Felder()->GetItem(i)->WertNachLetztenWert();
                set(*f, "ART.WOCHE", QStringLiteral("7"));
                set(*f, "INF.FILLER", QStringLiteral("neu"));
            }
            // What an earlier record left in the buffer.
            std::memset(f->SatzPuffer + comparisonPlace, '#', comparisonLength);
            const QStringList values = valuesOf(*f);

            // The fields of the picked part at their places, each as the field itself encodes it; zeros for
            // no part.
            const QString part = comparisonPart(kind);
            QByteArray expected(comparisonLength, part.isEmpty() ? '\0' : '#');
            for (int i = 0; i < f->Felder()->GetCount(); ++i) {
                TDatenFeld *d = f->Felder()->GetItem(i);
                if (!inPart(d, part) || (mode == 1 && !changed.contains(d->FeldName)))
                    continue;
                const TBufferDescriptor &place = f->FeldPuffer[std::size_t(i)];
                std::vector<std::uint8_t> encoded(place.length);
                d->BinaryPut(encoded.data(), place.length);
                expected.replace(int(place.address - f->SatzPuffer) - comparisonPlace, place.length,
                                 bytes(encoded.data(), place.length));
            }
            f->DatenfelderPut(mode);
            EXPECT_EQ(bytes(f->SatzPuffer + comparisonPlace, comparisonLength), expected);
            EXPECT_EQ(valuesOf(*f), values);
        }
    }
}

TEST_F(DictionaryTest, DocumentPrintFilesKeepCopiesOfTheDocumentNumber)
{
    const Values document = {{"BELEGART", "LS"}, {"BELEGRNR", "12"}, {"BELEGLNR", "345"}};
    const Values elsewhere = {{"BELEGART1", "XX"}, {"BELEGRNR1", "99"}, {"BELEGLNR1", "999"}};
    struct Case
    {
        const char *className;
        const char *sequence; // the number of the record within its document
    };
    for (const Case &c :
         {Case{"Tbelkfile", "BELEGKNR"}, Case{"Tbelpfile", "BELEGPNR"}, Case{"Tbelzfile", "ZAHLUNGNR"}}) {
        SCOPED_TRACE(c.className);
        removeRecordFiles();
        for (const char *sequence : {"1", "2"}) {
            auto f = openFile(c.className);
            fillNonDefault(*f);
            set(*f, document);
            set(*f, elsewhere);
            set(*f, c.sequence, QString::fromLatin1(sequence));
            f->Insert();
            ASSERT_EQ(f->Status, 0);
        }

        // Search values on the document number, and others on the copies themselves, which give way.
        auto f = openFile(c.className);
        f->DatenFelderClear();
        for (const Values &values : {document, elsewhere})
            for (const auto &[name, value] : values) {
                set(*f, name, value);
                f->Felder()->GetItemByName(QString::fromUtf8(name))->WertNachKeyWert();
            }
        f->DatenFelderClear();
        f->SetKeyNr(1);
        QStringList found;
        for (bool more = f->get_equal(); more && field(*f, "BELEGART1") == QLatin1String("LS"); more = f->get_next()) {
            found << field(*f, c.sequence);
            for (const auto &[name, value] : document)
                EXPECT_EQ(field(*f, name), value);
            EXPECT_EQ(field(*f, "BELEGART1"), QStringLiteral("LS"));
            EXPECT_EQ(field(*f, "BELEGRNR1"), QStringLiteral("12"));
            EXPECT_EQ(field(*f, "BELEGLNR1"), QStringLiteral("345"));
        }
        EXPECT_EQ(found, QStringList({"1", "2"}));

        // Validation sees a copy changed by the writer before the write would restore it.
        f->SetKeyNr(0);
        ASSERT_TRUE(f->get_first());
        set(*f, "BELEGRNR1", QStringLiteral("13"));
        f->Update();
        EXPECT_EQ(f->ErrorNummer, 662);
        EXPECT_EQ(f->Status, 11010);
    }
}
