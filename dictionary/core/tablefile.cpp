// TableFile: a file definition from its constant description: key segments, description with the create
// specification, and derived key fields.
#include "dictionary/core/tablefile.h"

#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "platform/win/codec.h"

#include <algorithm>
#include <map>

namespace dictionary {

namespace {

void put16(std::uint8_t *at, std::uint16_t v)
{
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

} // namespace

TableFile::TableFile(QObject *owner, const Definition &def)
    : TableRecordSet(owner, def), m_buffer(std::size_t(def.recordBuffer) + def.keyBuffer)
{
}

TableFile::~TableFile() = default;

void TableFile::SatzLayout()
{
    bindFields(m_buffer.data());
    for (const DerivedKey &d : definition().derived) {
        m_derived.push_back({&d, indexOf(d.source), indexOf(d.copy)});
        const auto isText = [&](int index) { return fields()[std::size_t(index)].def->kind == Kind::String; };
        if (d.upperPrefix && !(isText(m_derived.back().source) && isText(m_derived.back().copy)))
            notImplemented("SatzLayout", "upper-cased copy of a field that is no text");
    }

    // Key segments run one after the other from the start of the key buffer, in segment order.
    // Segments of a variant key have places of their own.
    std::uint8_t *key = m_buffer.data() + definition().recordBuffer;
    std::map<int, std::map<int, int>> lengths; // key -> segment -> length
    for (const ExpandedField &e : fields())
        for (KeySeg k : e.def->keys) {
            if (k.keyOffset < 0)
                lengths[k.key][k.segment] = e.def->length;
            else
                KeySegmente[std::size_t(k.key - 1)][std::size_t(k.segment - 1)] = {0, key + k.keyOffset, e.def->length};
        }
    for (const auto &[k, segments] : lengths) {
        int offset = 0;
        for (const auto &[s, length] : segments) {
            KeySegmente[std::size_t(k - 1)][std::size_t(s - 1)] = {1, key + offset, length};
            offset += length;
        }
    }
    layoutVariantKey();
}

void TableFile::DateiInfo()
{
    const Definition &def = definition();
    Caption = descriptionText(def.caption);
    ErrorGruppe = descriptionText(def.internalName);
    Name = descriptionText(def.internalName);
    SetRecvKennungen(descriptionText(def.codes));
    BuchungsBereich = descriptionText(def.postingArea);
    DatenGruppe = descriptionText(def.dataGroup);
    SetDateiName(descriptionText(def.fileName));
    SatzPuffer = m_buffer.data();
    SatzLaenge = def.recordBuffer;
    KeyPuffer = m_buffer.data() + def.recordBuffer;
    KeyLaenge = def.keyBuffer;

    const CreateSpecDef &spec = def.spec;
    int keys = 0;
    for (const SpecSeg &s : spec.segments)
        keys = std::max(keys, int(s.key));
    m_spec.assign(16 + 16 * spec.segments.size(), 0);
    put16(&m_spec[0], spec.recordLength);
    put16(&m_spec[2], spec.pageSize);
    put16(&m_spec[4], std::uint16_t(keys));
    put16(&m_spec[10], spec.fileFlags);
    put16(&m_spec[14], spec.preallocation);
    std::uint8_t *block = m_spec.data() + 16;
    for (const SpecSeg &s : spec.segments) {
        put16(block, s.position);
        put16(block + 2, s.length);
        put16(block + 4, s.flags);
        block[10] = s.type;
        block += 16;
    }
    CreateSpec = m_spec.data();
    CreateSpecLength = std::uint16_t(m_spec.size());
}

namespace {

// Hands the key data of `source` to `copy` when both are key fields of class T.
template <class T> bool handOverKeyData(TDatenFeld *source, TDatenFeld *copy)
{
    auto *from = dynamic_cast<T *>(source);
    auto *to = dynamic_cast<T *>(copy);
    if (!from || !to)
        return false;
    to->KeyDatenAssign(*from);
    return true;
}

// Hands the key value of `source`, or its lack of one, to `copy` when both are key fields of class T.
template <class T> bool handOverKeyValue(TDatenFeld *source, TDatenFeld *copy)
{
    auto *from = dynamic_cast<T *>(source);
    auto *to = dynamic_cast<T *>(copy);
    if (!from || !to)
        return false;
    if (from->KeyWertGesetzt())
        to->SetKeyWert(from->KeyWert);
    else
        to->KeyWertClear();
    return true;
}

bool handOver(Handover handover, TDatenFeld *from, TDatenFeld *to)
{
    switch (handover) {
    case Handover::KeyData:
        return handOverKeyData<TStringDatenKeyFeld>(from, to) || handOverKeyData<TIntegerDatenKeyFeld>(from, to) ||
               handOverKeyData<TDatumDatenKeyFeld>(from, to);
    case Handover::KeyValue:
        return handOverKeyValue<TStringDatenKeyFeld>(from, to) || handOverKeyValue<TIntegerDatenKeyFeld>(from, to) ||
               handOverKeyValue<TIntPairDatenKeyFeld>(from, to);
    }
    return false;
}

QString upperPrefix(const QString &text, int length)
{
    return win::upperCase1252(QStringView(text).left(length));
}

} // namespace

bool TableFile::VorKeyPufferPut(std::uint8_t mode)
{
    for (const DerivedLayout &d : m_derived) {
        TDatenFeld *to = Felder()->GetItem(d.copy);
        if (!handOver(d.def->handover, Felder()->GetItem(d.source), to))
            notImplemented("TBtrFile.VorKeyPufferPut", "derived key handover");
        if (!d.def->upperPrefix)
            continue;
        // What was handed over searches the copy as the copy is written.
        auto &key = static_cast<TStringDatenKeyFeld &>(*to);
        const int n = d.def->upperPrefix;
        if (key.KeyGesetzt)
            key.KeyWert = upperPrefix(key.KeyWert, n);
        if (key.MusterGesetzt && d.def->upperPattern)
            key.Muster = upperPrefix(key.Muster, n);
        if (key.FilterGesetzt) {
            key.FilterMin = upperPrefix(key.FilterMin, n);
            key.FilterMax = upperPrefix(key.FilterMax, n);
        }
    }
    return true;
}

void TableFile::copyDerivedValue(int index)
{
    const DerivedLayout &d = m_derived[std::size_t(index)];
    FieldValue value = valueOf(d.source);
    if (d.def->upperPrefix)
        value = upperPrefix(std::get<QString>(value), d.def->upperPrefix);
    assign(d.copy, value);
}

bool TableFile::VorSchreiben(bool insert)
{
    for (int i = 0; i < int(m_derived.size()); ++i)
        copyDerivedValue(i);
    return true;
}

bool TableFile::DatenFelderValidate(std::uint8_t mode)
{
    if (mode == 2)
        for (int i = 0; i < int(m_derived.size()); ++i)
            if (m_derived[std::size_t(i)].def->copyBeforeInsertValidation)
                copyDerivedValue(i);
    return TBtrFile::DatenFelderValidate(mode);
}

// ---- Variant key ----

namespace {

// The key value of a character or text key field as text without trailing blanks; the empty text for
// another class.
QString keyValueText(TDatenFeld *field)
{
    if (auto *c = dynamic_cast<TCharDatenKeyFeld *>(field))
        return c->KeyWert.isNull() ? QString() : QString(c->KeyWert);
    if (auto *s = dynamic_cast<TStringDatenKeyFeld *>(field)) {
        QString value = s->KeyWert;
        while (value.endsWith(u' '))
            value.chop(1);
        return value;
    }
    return {};
}

} // namespace

void TableFile::layoutVariantKey()
{
    const VariantKeyDef &def = definition().variantKey;
    if (!def.selector)
        return;
    TDatenFeld *selector = Felder()->GetItemByName(descriptionText(def.selector));
    if (!dynamic_cast<TCharDatenKeyFeld *>(selector) && !dynamic_cast<TStringDatenKeyFeld *>(selector))
        notImplemented("SatzLayout", "variant key chosen by a field that is no character or text key field");
    m_keySelector = selector->GetIndex();
    const std::uint8_t *key = m_buffer.data() + definition().recordBuffer;
    for (const VariantKeyPart &part : def.keys) {
        VariantKeyLayout layout{part.key - 1, {}, {}};
        const std::vector<TBufferDescriptor> &segments = KeySegmente.at(std::size_t(layout.key));
        const auto bytesOf = [&](int segment) {
            const TBufferDescriptor &d = segments.at(std::size_t(segment));
            if (d.present)
                notImplemented("SatzLayout", "bound segment in a case of a variant key");
            std::set<std::uint16_t> bytes;
            for (int b = 0; b < d.length; ++b)
                bytes.insert(std::uint16_t(d.address - key + b));
            return bytes;
        };
        std::set<std::uint16_t> place;
        for (const VariantKeyCase &c : part.cases) {
            VariantKeyLayout::Case layoutCase;
            for (const char *kind : c.kinds)
                layoutCase.kinds << descriptionText(kind);
            for (int s : c.segments) {
                layoutCase.segments.push_back(s - 1);
                place.merge(bytesOf(s - 1));
            }
            layout.cases.push_back(std::move(layoutCase));
        }
        layout.place.assign(place.begin(), place.end());
        for (VariantKeyLayout::Case &c : layout.cases) {
            std::set<std::uint16_t> covered;
            for (int s : c.segments)
                covered.merge(bytesOf(s));
            c.uncovered = uncoveredBytes(place, covered);
        }
        m_variantKeys.push_back(std::move(layout));
    }
}

void TableFile::KeyPufferPut(std::uint8_t mode)
{
    TBtrFile::KeyPufferPut(mode);
    putVariantKey(mode);
}

void TableFile::putVariantKey(std::uint8_t mode)
{
    const auto part = std::find_if(m_variantKeys.begin(), m_variantKeys.end(),
                                   [&](const VariantKeyLayout &layout) { return layout.key == KeyNr; });
    if (part == m_variantKeys.end())
        return;
    const QString kind = keyValueText(Felder()->GetItem(m_keySelector));
    const auto picked = std::find_if(part->cases.begin(), part->cases.end(),
                                     [&](const VariantKeyLayout::Case &c) { return c.kinds.contains(kind); });
    const bool found = picked != part->cases.end();
    if (mode == 0)
        for (std::uint16_t b : found ? picked->uncovered : part->place)
            KeyPuffer[b] = 0;
    if (!found)
        return;
    for (int s : picked->segments) {
        const TBufferDescriptor &d = KeySegmente[std::size_t(KeyNr)][std::size_t(s)];
        KeySegmentPut(KeyFelder()->GetItem(KeyNr, s), mode, d.length, d.address);
    }
}

} // namespace dictionary
