// Fixture definitions of the file-layer tests: a parent file, a child file that refers to it, and a file
// with variable-length records, each written the way a definition is written, plus a test base with a
// running message service and a data directory on the private drive c:.
#pragma once

#include "general/foundation/messagepresenter.h"
#include "general/foundation/qorinfo.h"
#include "general/records/btrfile.h"
#include "general/records/foreignkey.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "platform/win/winpath.h"
#include "tests/support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

// A definition whose save stack keeps every field's value as text, and a helper for its specification.
class FixtureFile : public TBtrFile
{
public:
    using TBtrFile::TBtrFile;
    // This takes each field's value as text, in field order. Pushes nest, so each one needs a
    // matching pop.
    void SatzPush() override
    {
        std::vector<QString> values;
        for (int i = 0; i < Felder()->GetCount(); ++i)
            values.push_back(Felder()->GetItem(i)->GetStringWert());
        m_stack.push_back(values);
    }
    // This restores from the top entry without removing it, and an empty stack leaves the fields
    // alone. The entry is indexed by field number, so the field count must not grow between push
    // and top.
    void SatzTop() override
    {
        if (m_stack.empty())
            return;
        for (int i = 0; i < Felder()->GetCount(); ++i)
            Felder()->GetItem(i)->SetStringWert(m_stack.back()[std::size_t(i)]);
    }
    // It restores first, then drops the entry; on an empty stack both steps do nothing.
    void SatzPop() override
    {
        SatzTop();
        if (!m_stack.empty())
            m_stack.pop_back();
    }
    void SatzStackClear() override { m_stack.clear(); }

protected:
    // Fills the specification: file part, then the segments {position from 1, length, flags, type}.
    struct Seg
    {
        std::uint16_t position, length, flags;
        std::uint8_t type;
    };
    // The file part puts record length at 0, page size at 2, key count at 4, file flags at 10 and
    // a 1 at 14. Each 16-byte segment after it has position at 0, length at 2, flags at 4 and type
    // at 10. Two segments give 16 + 32 = 48 bytes.
    void spec(std::uint8_t *at, std::uint16_t recordLength, std::uint16_t pageSize, std::uint16_t keys,
              std::uint16_t fileFlags, std::initializer_list<Seg> segments)
    {
        // The low byte is stored first.
        const auto put16 = [](std::uint8_t *p, std::uint16_t v) {
            p[0] = std::uint8_t(v);
            p[1] = std::uint8_t(v >> 8);
        };
        // The whole span is zeroed so every byte not set below reads 0, because the create test
        // compares them all.
        std::memset(at, 0, 16 + 16 * segments.size());
        put16(at, recordLength);
        put16(at + 2, pageSize);
        put16(at + 4, keys);
        put16(at + 10, fileFlags);
        put16(at + 14, 1);
        std::uint8_t *s = at + 16;
        for (const Seg &seg : segments) {
            put16(s, seg.position);
            put16(s + 2, seg.length);
            put16(s + 4, seg.flags);
            s[10] = seg.type;
            s += 16;
        }
        // CreateSpec points into the caller's array, and nothing is copied, so that array must
        // stay alive while the definition uses it.
        CreateSpec = at;
        // The length counts only the bytes used, not the size of the caller's array.
        CreateSpecLength = std::uint16_t(16 + 16 * segments.size());
    }

private:
    // Holds one saved record per SatzPush, newest last.
    std::vector<std::vector<QString>> m_stack;
};

// "Land": KUERZEL (key 0), NAME, NR (key 1, duplicates). Record 18 bytes, key buffer 5 bytes.
class TParentfile : public FixtureFile
{
public:
    // This is called from the most derived constructor, so any virtual hook it reaches dispatches
    // to this class's overrides.
    explicit TParentfile(QObject *owner = nullptr) : FixtureFile(owner) { runConstructionStep(); }
    QString ClassName() const override { return QStringLiteral("TParentfile"); }
    void DatenFelderCreate() override
    {
        // The key mask 0b01 here and 0b10 on NR line up with key 0 and key 1 of the layout below.
        kuerzel = new TStringDatenKeyFeld(this, "KUERZEL", "Kürzel", "", true, true, QOR_Character, 0, "", "", 3, 1,
                                          0b01, {0});
        name = new TStringDatenFeld(this, "NAME", "Name", "", false, true, QOR_Character, 0, "", "", 10, 0);
        nr = new TIntegerDatenKeyFeld(this, "NR", "Nummer", "", false, true, dsaArrchar, 0, 0, 5, 0, 99999, 0b10, {0});
    }
    // The fields sit back to back: KUERZEL 0..2, NAME 3..12 and NR 13..17, 18 bytes in all. Both
    // keys use the key buffer at 18, key 0 with three bytes and key 1 with all five.
    void SatzLayout() override
    {
        FeldPuffer[0] = {1, buffer.data(), 3};
        FeldPuffer[1] = {1, buffer.data() + 3, 10};
        FeldPuffer[2] = {1, buffer.data() + 13, 5};
        KeySegmente[0][0] = {1, buffer.data() + 18, 3};
        KeySegmente[1][0] = {1, buffer.data() + 18, 5};
    }
    void DateiInfo() override
    {
        Caption = QStringLiteral("Land");
        ErrorGruppe = QStringLiteral("Parentfile");
        SetRecvKennungen(QStringLiteral("LAND"));
        BuchungsBereich = QStringLiteral("BU");
        DatenGruppe = QStringLiteral("STADATA");
        SetDateiName(QStringLiteral("Parentfile.bt"));
        Name = QStringLiteral("Parentfile");
        SatzPuffer = buffer.data();
        SatzLaenge = 18;
        KeyPuffer = buffer.data() + 18;
        KeyLaenge = 5;
        // Positions count from 1, so NR at offset 13 is position 14. Key 1 carries 0x103, whose
        // 0x2 and 0x1 bits the structure test names modifiable and duplicates.
        spec(specBytes.data(), 18, 512, 2, 0, {{1, 3, 0x100, 0}, {14, 5, 0x103, 0}});
    }
    // 18 record bytes plus 5 key bytes.
    std::array<std::uint8_t, 23> buffer{};
    // Room for the file part and two segments.
    std::array<std::uint8_t, 48> specBytes{};
    TStringDatenKeyFeld *kuerzel = nullptr;
    TStringDatenFeld *name = nullptr;
    TIntegerDatenKeyFeld *nr = nullptr;
};

// "Währung": CODE (key 0), LAND (key 1, duplicates; refers to key 0 of TParentfile), NAME. 16 bytes.
class TChildfile : public FixtureFile
{
public:
    explicit TChildfile(QObject *owner = nullptr) : FixtureFile(owner) { runConstructionStep(); }
    QString ClassName() const override { return QStringLiteral("TChildfile"); }
    void DatenFelderCreate() override
    {
        code = new TStringDatenKeyFeld(this, "CODE", "Code", "", true, true, QOR_Character, 0, "", "", 3, 1, 0b01, {0});
        land =
            new TStringDatenKeyFeld(this, "LAND", "Land", "", false, true, QOR_Character, 0, "", "", 3, 0, 0b10, {0});
        name = new TStringDatenFeld(this, "NAME", "Name", "", false, true, QOR_Character, 0, "", "", 10, 0);
    }
    // CODE is 0..2, LAND 3..5 and NAME 6..15. Both keys are 3 bytes wide in the key buffer at 16.
    void SatzLayout() override
    {
        FeldPuffer[0] = {1, buffer.data(), 3};
        FeldPuffer[1] = {1, buffer.data() + 3, 3};
        FeldPuffer[2] = {1, buffer.data() + 6, 10};
        KeySegmente[0][0] = {1, buffer.data() + 16, 3};
        KeySegmente[1][0] = {1, buffer.data() + 16, 3};
    }
    void DateiInfo() override
    {
        Caption = QStringLiteral("Währung");
        ErrorGruppe = QStringLiteral("Childfile");
        SetRecvKennungen(QStringLiteral("WAEH"));
        DatenGruppe = QStringLiteral("STADATA");
        SetDateiName(QStringLiteral("Childfile.bt"));
        Name = QStringLiteral("Childfile");
        SatzPuffer = buffer.data();
        SatzLaenge = 16;
        KeyPuffer = buffer.data() + 16;
        KeyLaenge = 3;
        // LAND at offset 3 is position 4.
        spec(specBytes.data(), 16, 512, 2, 0, {{1, 3, 0x100, 0}, {4, 3, 0x103, 0}});
    }
    // 16 record bytes plus 3 key bytes.
    std::array<std::uint8_t, 19> buffer{};
    std::array<std::uint8_t, 48> specBytes{};
    TStringDatenKeyFeld *code = nullptr;
    TStringDatenKeyFeld *land = nullptr;
    TStringDatenFeld *name = nullptr;
};

// Variable-length records (file flags 1, or 7 with blank truncation): ID (6 digits, key 0) and TEXT (20),
// the fixed part; the buffer is `bufferLength` bytes of which the first 26 are the fields.
class TVarfile : public FixtureFile
{
public:
    // Members are initialized in declaration order before runConstructionStep, so SatzLayout and
    // DateiInfo see flags and length. The buffer adds 6 bytes for the key behind the record area.
    explicit TVarfile(QObject *owner = nullptr, std::uint16_t fileFlags = 1, std::uint16_t bufferLength = 26)
        : FixtureFile(owner), flags(fileFlags), length(bufferLength), buffer(std::size_t(bufferLength) + 6)
    {
        runConstructionStep();
    }
    QString ClassName() const override { return QStringLiteral("TVarfile"); }
    void DatenFelderCreate() override
    {
        id = new TIntegerDatenKeyFeld(this, "ID", "Nummer", "", true, true, dsaArrchar, 0, 0, 6, 0, 999999, 0b1, {0});
        text = new TStringDatenFeld(this, "TEXT", "Text", "", false, true, QOR_Character, 0, "", "", 20, 0);
    }
    void SatzLayout() override
    {
        FeldPuffer[0] = {1, buffer.data(), 6};
        FeldPuffer[1] = {1, buffer.data() + 6, 20};
        // The key buffer sits after the whole buffer length, not after the 26 field bytes, so a
        // long variable part never overlaps it.
        KeySegmente[0][0] = {1, buffer.data() + length, 6};
    }
    void DateiInfo() override
    {
        Caption = QStringLiteral("Variabel");
        ErrorGruppe = QStringLiteral("Varfile");
        DatenGruppe = QStringLiteral("STADATA");
        SetDateiName(QStringLiteral("Varfile.bt"));
        Name = QStringLiteral("Varfile");
        SatzPuffer = buffer.data();
        // The record length in use is the buffer length, while the specification below keeps 26 as
        // the fixed record length.
        SatzLaenge = length;
        KeyPuffer = buffer.data() + length;
        KeyLaenge = 6;
        spec(specBytes.data(), 26, 1024, 1, flags, {{1, 6, 0x100, 0}});
    }
    std::uint16_t flags;
    std::uint16_t length;
    std::vector<std::uint8_t> buffer;
    // 16 bytes of file part plus 16 for the single segment.
    std::array<std::uint8_t, 32> specBytes{};
    TIntegerDatenKeyFeld *id = nullptr;
    TStringDatenFeld *text = nullptr;
};

// Records what the message service would show.
class RecordingPresenter : public MessagePresenter
{
public:
    // Keeps the request and answers mrOk, showing nothing.
    int showMessage(const MessageRequest &request) override
    {
        requests.push_back(request);
        return mrOk;
    }
    void showPlainMessage(const QString &, const QString &text) override { plain << text; }
    std::vector<MessageRequest> requests;
    QStringList plain;
};

class FileTest : public ::testing::Test
{
protected:
    // The data directory is prepared before any fixture's path is used; the returned value is not
    // needed.
    void SetUp() override
    {
        startMessageService();
        testenv::station().dataDir();
    }
    void TearDown() override
    {
        // Pending message info is cleared first so one test's message does not reach the next.
        GlobalInfo->Clear();
        stopMessageService();
    }
    // Runs `body` and tells whether it raised EQORException; the pending message is cleared.
    template <typename F> bool raises(F &&body)
    {
        // Only EQORException counts; any other exception passes through to the test.
        try {
            body();
        } catch (const EQORException &) {
            GlobalInfo->Clear();
            return true;
        }
        return false;
    }
    static void putParent(TParentfile &f, const QString &kuerzel, const QString &name, int nr)
    {
        // Clearing first keeps an earlier record's values out of fields the caller does not set.
        f.DatenFelderClear();
        f.kuerzel->SetStringWert(kuerzel);
        f.name->SetStringWert(name);
        f.nr->SetIntegerWert(nr);
        f.Insert();
    }
};
