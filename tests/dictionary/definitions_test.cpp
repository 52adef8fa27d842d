// One check of every registered definition against its own description and against the engine: field
// order and names, the binding, the key bytes against the create specification, the flag rules, the
// links, the created file's specification, and a full record through insert and a read on every key.
#include "dictionarytest.h"

#include "general/records/foreignkey.h"

#include <algorithm>
#include <map>

namespace {

// The create specification's key blocks by key number (from 0).
std::map<int, std::vector<const std::uint8_t *>> specKeys(const dictionary::TableFile &f)
{
    std::map<int, std::vector<const std::uint8_t *>> keys;
    const std::uint8_t *block = f.CreateSpec + 16;
    int key = 0;
    for (int n = 16; n < f.CreateSpecLength; n += 16, block += 16) {
        keys[key].push_back(block);
        if (!(block[4] & 0x10))
            ++key;
    }
    return keys;
}

int word(const std::uint8_t *at)
{
    return at[0] | (at[1] << 8);
}

// The key values of the current key taken from the fields, and those of the sources of derived key fields,
// which a search sets in place of their copies.
void keyValuesFromFields(dictionary::TableFile &f)
{
    f.WerteNachKeyWerte();
    for (const dictionary::DerivedKey &d : f.definition().derived)
        f.Felder()->GetItemByName(QString::fromUtf8(d.source))->WertNachKeyWert();
}

// Field order, names and places; every byte of the record buffer belongs to one bound field, or to the shared
// place of a variant part that no bound field touches.
void expectLayout(TRecvDataMenge &f, const dictionary::Definition &def)
{
    EXPECT_EQ(f.SatzLaenge, def.recordBuffer);
    const auto expected = dictionary::expandFields(def);
    ASSERT_EQ(f.Felder()->GetCount(), int(expected.size()));
    std::vector<int> bound(f.SatzLaenge), shared(f.SatzLaenge);
    for (int i = 0; i < f.Felder()->GetCount(); ++i) {
        EXPECT_EQ(f.Felder()->GetItem(i)->FeldName, expected[std::size_t(i)].name);
        EXPECT_EQ(f.Felder()->GetItem(i)->FeldBez, expected[std::size_t(i)].caption);
        const TBufferDescriptor &d = f.FeldPuffer[std::size_t(i)];
        const int offset = int(d.address - f.SatzPuffer);
        EXPECT_EQ(offset, expected[std::size_t(i)].offset);
        ASSERT_LE(offset + d.length, f.SatzLaenge);
        for (int b = offset; b < offset + d.length; ++b)
            ++(d.present ? bound : shared)[std::size_t(b)];
    }
    for (int b = 0; b < f.SatzLaenge; ++b)
        EXPECT_TRUE(bound[std::size_t(b)] == 1 || (bound[std::size_t(b)] == 0 && shared[std::size_t(b)] > 0))
            << "byte " << b;
}

QString family(const TDatenFeld *f)
{
    QString name = f->ClassName();
    return name.remove(QStringLiteral("Key"));
}

} // namespace

TEST_F(DictionaryTest, EveryDefinitionMatchesItsDescription)
{
    ASSERT_FALSE(dictionary::registeredFiles().empty());
    for (const dictionary::RegisteredFile &r : dictionary::registeredFiles()) {
        SCOPED_TRACE(qPrintable(r.klass.Name));
        auto f = create(r);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->ClassName(), r.klass.Name);

        expectLayout(*f, *r.definition);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(f->KeyPuffer, f->SatzPuffer + f->SatzLaenge);

        // Create specification: flag rules, the key count, the key buffer as long as the longest key.
        const auto keys = specKeys(*f);
        EXPECT_EQ(word(f->CreateSpec + 4), int(keys.size()));
        EXPECT_EQ(int(keys.size()), f->KeyFelder()->GetCount());
        int longest = 0;
        for (const auto &[k, blocks] : keys) {
            int length = 0;
            for (std::size_t s = 0; s < blocks.size(); ++s) {
                const int flags = word(blocks[s] + 4);
                EXPECT_TRUE(flags & 0x0100);
                EXPECT_EQ(bool(flags & 0x0010), s + 1 < blocks.size());
                EXPECT_EQ(flags & 0x0403, word(blocks[0] + 4) & 0x0403) << "key " << k;
                EXPECT_TRUE(blocks[s][10] == 0 || blocks[s][10] == 14);
                length += word(blocks[s] + 2);
            }
            // Bound segments lie end to end; the segments of a variant key at places of their own.
            int fieldLength = 0;
            for (const TBufferDescriptor &d : f->KeySegmente[std::size_t(k)])
                if (d.address)
                    fieldLength = std::max(fieldLength, int(d.address - f->KeyPuffer) + d.length);
            EXPECT_EQ(fieldLength, length) << "key " << k;
            longest = std::max(longest, length);
        }
        EXPECT_EQ(f->KeyLaenge, longest);

        // The key bytes built from the fields equal the record bytes the specification's segments cover.
        fillNonDefault(*f);
        EXPECT_TRUE(f->VorSchreiben(true));
        f->DatenfelderPut(0);
        for (const auto &[k, blocks] : keys) {
            f->SetKeyNr(std::int16_t(k));
            keyValuesFromFields(*f);
            f->KeyPufferFuellen(0);
            QByteArray covered;
            for (const std::uint8_t *b : blocks)
                covered += bytes(f->SatzPuffer + word(b) - 1, word(b + 2));
            EXPECT_EQ(bytes(f->KeyPuffer, int(covered.size())), covered) << "key " << k;
        }
        EXPECT_TRUE(f->errorStateEmpty()) << f->ErrorNummer;

        // Links: the child names find fields that agree with the parent key's segments in kind and length,
        // or, for a link that looks a number up as digit text, integers beside text of those digits.
        const TForeignKeyLinks &links = ForeignKeyLinks();
        ASSERT_EQ(links.ChildLinkCount(r.klass.Name), int(r.definition->links.size()));
        for (int l = 0; l < links.ChildLinkCount(r.klass.Name); ++l) {
            const TForeignKeyLink *link = links.ChildLink(r.klass.Name, l);
            const int digits = r.definition->links[std::size_t(l)].digits;
            EXPECT_EQ(bool(link->childText), digits != 0);
            std::unique_ptr<TBtrFile> parent(link->parent.Create(nullptr));
            ASSERT_EQ(parent->KeyFelder()->GetSegmentCount(link->parentKeyNr), link->fieldNames.size());
            for (int s = 0; s < link->fieldNames.size(); ++s) {
                TDatenFeld *child = nullptr;
                ASSERT_TRUE(f->Felder()->ExistsFeldName(link->fieldNames.at(s), child))
                    << qPrintable(link->fieldNames.at(s));
                TDatenFeld *segment = parent->KeyFelder()->GetItem(link->parentKeyNr, s);
                const int length = parent->KeySegmente[std::size_t(link->parentKeyNr)][std::size_t(s)].length;
                if (digits) {
                    EXPECT_TRUE(family(child) == "TIntegerDatenFeld" || family(child) == "TInt64DatenFeld");
                    EXPECT_EQ(family(segment), "TStringDatenFeld");
                    EXPECT_EQ(length, digits);
                    continue;
                }
                EXPECT_EQ(family(child), family(segment));
                EXPECT_EQ(f->FeldPuffer[std::size_t(child->GetIndex())].length, length);
            }
        }
    }
}

TEST_F(DictionaryTest, EveryDefinitionCreatesItsFileAndKeepsAFullRecordOnEveryKey)
{
    for (const dictionary::RegisteredFile &r : dictionary::registeredFiles()) {
        SCOPED_TRACE(qPrintable(r.klass.Name));
        auto f = create(r);
        openFile(*f);
        ASSERT_EQ(f->Status, 0);
        EXPECT_EQ(statOf(*f), bytes(f->CreateSpec, f->CreateSpecLength));

        // Links are checked elsewhere; here the parents are not there. The values are taken after the insert,
        // which sets derived key fields from their sources; a variant part is compared by its own tests.
        f->CheckParentsOnInsert = false;
        fillNonDefault(*f);
        f->Insert();
        ASSERT_EQ(f->Status, 0);
        const ShownValues written{*f, true};
        f->SatzPush();
        for (int k = 0; k < f->KeyFelder()->GetCount(); ++k) {
            SCOPED_TRACE(k);
            f->SatzTop();
            f->SetKeyNr(std::int16_t(k));
            keyValuesFromFields(*f);
            f->DatenFelderClear();
            ASSERT_TRUE(f->get_equal());
            EXPECT_EQ(ShownValues(*f, true), written);
        }
        f->close();
    }
}

namespace {

// The fields that the record holds as it stands, with their values as text: a variant part's fields only
// while their case is picked.
QStringList recordValues(dictionary::TableMsg &m)
{
    QStringList out;
    for (int i = 0; i < m.Felder()->GetCount(); ++i)
        if (m.inRecord(i))
            out << m.Felder()->GetItem(i)->GetStringWert();
    return out;
}

} // namespace

TEST_F(DictionaryTest, EveryMessageMatchesItsDescriptionAndPostsItsRecord)
{
    RecordingPosting posting;
    SetBuchungsObjekt(&posting);
    ASSERT_FALSE(dictionary::registeredMessages().empty());
    for (const dictionary::RegisteredMessage &r : dictionary::registeredMessages()) {
        SCOPED_TRACE(qPrintable(r.klass.Name));
        const dictionary::Definition &def = *r.definition;
        auto m = create(r);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ClassName(), r.klass.Name);
        EXPECT_EQ(m->Caption, QString::fromUtf8(def.caption));
        EXPECT_EQ(m->ErrorGruppe, QString::fromUtf8(def.internalName));
        EXPECT_EQ(m->RecvKennungen.join(u','), QString::fromUtf8(def.codes));
        const TRecvInformation *entry = RecvClasses().Find(r.klass.Name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Kennungen, QString::fromUtf8(def.codes));
        EXPECT_EQ(m->KeyFelder()->GetCount(), 0);

        // Even an empty record has its buffer.
        ASSERT_TRUE(m->SatzPuffer);
        expectLayout(*m, def);
        if (HasFatalFailure())
            return;

        // A record of values other than the defaults validates, survives put, clear and get, and is posted
        // as written: the receive code, the kind cut to two characters and the record's bytes.
        fillNonDefault(*m);
        EXPECT_TRUE(m->BuchenTesten("WR")) << m->ErrorNummer;
        const QStringList values = recordValues(*m);
        posting.calls.clear();
        posting.images.clear();
        if (!*def.codes) {
            // Without a receive code nothing is posted.
            EXPECT_THROW(m->Buchen("WRITE", nullptr), EQORException);
            GlobalInfo->Clear();
            EXPECT_TRUE(posting.calls.isEmpty());
            m->DatenfelderPut(0);
        } else {
            m->Buchen("WRITE", nullptr);
            EXPECT_EQ(posting.calls, (QStringList{"begin " + QString::fromUtf8(def.postingArea),
                                                  "message " + QString::fromUtf8(def.codes) + " WR", "end"}));
            ASSERT_EQ(posting.images.size(), 1);
            EXPECT_EQ(posting.images[0], bytes(m->SatzPuffer, m->SatzLaenge));
        }
        EXPECT_TRUE(m->errorStateEmpty()) << m->ErrorNummer;
        m->DatenFelderClear();
        m->DatenfelderGet(1);
        EXPECT_EQ(recordValues(*m), values);
    }
}
