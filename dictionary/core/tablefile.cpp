// TableFile: creation, binding and description of a record definition from its constant description, and
// its save stack.
#include "dictionary/core/tablefile.h"

#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/intpairdatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "platform/win/codec.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

namespace dictionary {

namespace {

QString text(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QString captionOf(const FieldDef &f, int index)
{
    const QString pattern = text(f.caption);
    switch (f.captionMode) {
    case CaptionMode::Format: {
        QString out = pattern;
        return out.replace(QStringLiteral("%d"), QString::number(index))
            .replace(QStringLiteral("%s"), QString::number(index));
    }
    case CaptionMode::Append:
        return pattern + QString::number(index);
    case CaptionMode::Fixed:
        break;
    }
    return pattern;
}

// A character value; the empty text stands for the NUL character.
QChar charOf(const char *utf8)
{
    const QString s = text(utf8);
    return s.isEmpty() ? QChar(0) : s.at(0);
}

// A decimal text of the table as an extended value, without a detour through double and whatever the
// locale's decimal separator.
long double extended(const char *decimal)
{
    long double value = 0;
    std::from_chars(decimal, decimal + std::strlen(decimal), value);
    return value;
}

void put16(std::uint8_t *at, std::uint16_t v)
{
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

// The bytes of `place` that are not in `covered`, in ascending order.
std::vector<std::uint16_t> uncoveredBytes(const std::set<std::uint16_t> &place, const std::set<std::uint16_t> &covered)
{
    std::vector<std::uint16_t> out;
    std::set_difference(place.begin(), place.end(), covered.begin(), covered.end(), std::back_inserter(out));
    return out;
}

} // namespace

std::vector<ExpandedField> expandFields(const Definition &def)
{
    std::vector<ExpandedField> out;
    int holders = 0;
    for (const Item &item : def.items) {
        if (const auto *f = std::get_if<FieldDef>(&item)) {
            out.push_back({f, text(f->name), text(f->caption), f->offset, -1, nullptr});
            continue;
        }
        const GroupDef &g = std::get<GroupDef>(item);
        for (int i = g.lo; i <= g.hi; ++i) {
            const int holder = g.holder ? holders++ : -1;
            for (const FieldDef &m : g.members) {
                QString name = text(m.name);
                name.replace(QStringLiteral("{i}"), QString::number(i));
                out.push_back(
                    {&m, name, captionOf(m, i), std::uint16_t(m.offset + g.stride * (i - g.lo)), holder, g.holder});
            }
        }
    }
    return out;
}

TableFile::TableFile(QObject *owner, const Definition &def)
    : TBtrFile(owner), m_def(def), m_buffer(std::size_t(def.recordBuffer) + def.keyBuffer)
{
}

TableFile::~TableFile() = default;

QString TableFile::ClassName() const
{
    return text(m_def.className);
}

TDatenFeld *TableFile::createField(const FieldDef &f, const QString &name, const QString &caption)
{
    const QString domain = text(f.domain);
    TKeyNummern keySet = 0;
    std::vector<KeySeg> keys = f.keys;
    std::sort(keys.begin(), keys.end(), [](KeySeg a, KeySeg b) { return a.key < b.key; });
    std::vector<std::uint8_t> segs;
    for (KeySeg k : keys) {
        keySet |= TKeyNummern(1) << (k.key - 1);
        segs.push_back(std::uint8_t(k.segment - 1));
    }
    switch (f.kind) {
    case Kind::Integer: {
        const auto lo = text(f.min).toInt(), hi = text(f.max).toInt();
        const auto empty = text(f.empty).toInt(), deflt = text(f.deflt).toInt();
        if (f.keyClass)
            return new TIntegerDatenKeyFeld(this, name, caption, domain, f.required, f.changeable, f.storage, empty,
                                            deflt, std::int8_t(f.digits), lo, hi, keySet, segs);
        return new TIntegerDatenFeld(this, name, caption, domain, f.required, f.changeable, f.storage, empty, deflt,
                                     std::int8_t(f.digits), lo, hi);
    }
    case Kind::Int64: {
        const auto lo = text(f.min).toLongLong(), hi = text(f.max).toLongLong();
        const auto empty = text(f.empty).toLongLong(), deflt = text(f.deflt).toLongLong();
        if (f.keyClass)
            return new TInt64DatenKeyFeld(this, name, caption, domain, f.required, f.changeable, f.storage, empty,
                                          deflt, f.digits, lo, hi, keySet, segs);
        return new TInt64DatenFeld(this, name, caption, domain, f.required, f.changeable, f.storage, empty, deflt,
                                   f.digits, lo, hi);
    }
    case Kind::String:
        if (f.keyClass)
            return new TStringDatenKeyFeld(this, name, caption, domain, f.required, f.changeable,
                                           TQORFeldTyp(f.display), f.stringFlags, text(f.empty), text(f.deflt),
                                           f.longestText(), f.minLen, keySet, segs);
        return new TStringDatenFeld(this, name, caption, domain, f.required, f.changeable, TQORFeldTyp(f.display),
                                    f.stringFlags, text(f.empty), text(f.deflt), f.longestText(), f.minLen);
    case Kind::Char: {
        QStringList values;
        for (const char *v : f.values)
            values << text(v);
        if (f.keyClass)
            return new TCharDatenKeyFeld(this, name, caption, domain, f.required, f.changeable, charOf(f.empty),
                                         charOf(f.deflt), values, keySet, segs);
        return new TCharDatenFeld(this, name, caption, domain, f.required, f.changeable, charOf(f.empty),
                                  charOf(f.deflt), values);
    }
    case Kind::Float: {
        const long double lo = extended(f.min), hi = extended(f.max);
        const long double empty = extended(f.empty), deflt = extended(f.deflt);
        if (f.keyClass)
            return new TFloatDatenKeyFeld(this, name, caption, domain, f.required, f.changeable, f.storage, empty,
                                          deflt, f.digits, f.decimals, lo, hi, keySet, segs);
        return new TFloatDatenFeld(this, name, caption, domain, f.required, f.changeable, f.storage, empty, deflt,
                                   f.digits, f.decimals, lo, hi);
    }
    // Dates and times of the tables are 0, the empty value.
    case Kind::Datum: {
        const TDateTime empty = text(f.empty).toDouble(), deflt = text(f.deflt).toDouble();
        if (f.keyClass)
            return new TDatumDatenKeyFeld(this, name, caption, domain, f.required, f.changeable, f.storage, f.form != 0,
                                          empty, deflt, f.daysMin, f.daysMax, keySet, segs);
        return new TDatumDatenFeld(this, name, caption, domain, f.required, f.changeable, f.storage, f.form != 0, empty,
                                   deflt, f.daysMin, f.daysMax);
    }
    case Kind::Zeit: {
        const TDateTime empty = text(f.empty).toDouble(), deflt = text(f.deflt).toDouble();
        if (f.keyClass)
            return new TZeitDatenKeyFeld(this, name, caption, domain, f.required, f.changeable, f.storage,
                                         std::uint8_t(f.form), empty, deflt, keySet, segs);
        return new TZeitDatenFeld(this, name, caption, domain, f.required, f.changeable, f.storage,
                                  std::uint8_t(f.form), empty, deflt);
    }
    case Kind::IntPair:
        if (f.keyClass)
            return new TIntPairDatenKeyFeld(this, name, caption, domain, f.required, f.changeable, f.storage, f.form,
                                            keySet, segs);
        return new TIntPairDatenFeld(this, name, caption, domain, f.required, f.changeable, f.storage, f.form);
    }
    return nullptr;
}

void TableFile::DatenFelderCreate()
{
    m_fields = expandFields(m_def);
    for (const ExpandedField &e : m_fields) {
        if (e.holder >= int(m_holders.size()))
            m_holders.push_back(std::make_unique<HolderObject>(HolderObject{e.holderClass, {}}));
        TDatenFeld *field = createField(*e.def, e.name, e.caption);
        if (e.holder >= 0)
            m_holders[std::size_t(e.holder)]->fields.push_back(field);
    }
}

void TableFile::SatzLayout()
{
    // Departures name their fields; an unknown name fails here, when the definition is built.
    const auto indexOf = [&](const char *name) { return Felder()->GetItemByName(text(name))->GetIndex(); };
    if (m_def.variant.selector) {
        m_selector = indexOf(m_def.variant.selector);
        const auto bytesOf = [&](int index) {
            const ExpandedField &e = m_fields[std::size_t(index)];
            std::set<std::uint16_t> bytes;
            for (int b = 0; b < e.def->length; ++b)
                bytes.insert(std::uint16_t(e.offset + b));
            return bytes;
        };
        std::set<std::uint16_t> place;
        for (const VariantCase &c : m_def.variant.cases) {
            VariantLayout layout;
            for (const char *k : c.kinds)
                layout.kinds << text(k);
            for (const char *f : c.fields) {
                layout.fields.push_back(indexOf(f));
                place.merge(bytesOf(layout.fields.back()));
            }
            m_variants.push_back(std::move(layout));
        }
        m_variantPlace.assign(place.begin(), place.end());
        for (VariantLayout &layout : m_variants) {
            std::set<std::uint16_t> covered;
            for (int i : layout.fields)
                covered.merge(bytesOf(i));
            layout.uncovered = uncoveredBytes(place, covered);
        }
    }
    for (const DerivedKey &d : m_def.derived) {
        m_derived.push_back({&d, indexOf(d.source), indexOf(d.copy)});
        const auto isText = [&](int index) { return m_fields[std::size_t(index)].def->kind == Kind::String; };
        if (d.upperPrefix && !(isText(m_derived.back().source) && isText(m_derived.back().copy)))
            notImplemented("SatzLayout", "upper-cased copy of a field that is no text");
    }

    std::uint8_t *record = m_buffer.data();
    std::uint8_t *key = m_buffer.data() + m_def.recordBuffer;
    // Key segments run one after the other from the start of the key buffer, in segment order.
    // Segments of a variant key have places of their own.
    std::map<int, std::map<int, int>> lengths; // key -> segment -> length
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const ExpandedField &e = m_fields[i];
        FeldPuffer[i] = {std::uint8_t(e.def->bound ? 1 : 0), record + e.offset, e.def->length};
        for (KeySeg k : e.def->keys) {
            if (k.keyOffset < 0)
                lengths[k.key][k.segment] = e.def->length;
            else
                KeySegmente[std::size_t(k.key - 1)][std::size_t(k.segment - 1)] = {0, key + k.keyOffset, e.def->length};
        }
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
    Caption = text(m_def.caption);
    ErrorGruppe = text(m_def.internalName);
    Name = text(m_def.internalName);
    SetRecvKennungen(text(m_def.codes));
    BuchungsBereich = text(m_def.postingArea);
    DatenGruppe = text(m_def.dataGroup);
    SetDateiName(text(m_def.fileName));
    SatzPuffer = m_buffer.data();
    SatzLaenge = m_def.recordBuffer;
    KeyPuffer = m_buffer.data() + m_def.recordBuffer;
    KeyLaenge = m_def.keyBuffer;

    const CreateSpecDef &spec = m_def.spec;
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

FieldValue TableFile::valueOf(int index) const
{
    TDatenFeld *field = Felder()->GetItem(index);
    switch (m_fields[std::size_t(index)].def->kind) {
    case Kind::Integer:
        return static_cast<TIntegerDatenFeld *>(field)->Wert;
    case Kind::Int64:
        return static_cast<TInt64DatenFeld *>(field)->Wert;
    case Kind::String:
        return static_cast<TStringDatenFeld *>(field)->Wert;
    case Kind::Char:
        return static_cast<TCharDatenFeld *>(field)->Wert;
    case Kind::Float:
        return static_cast<TFloatDatenFeld *>(field)->Wert;
    case Kind::Datum:
        return static_cast<TDatumDatenFeld *>(field)->Wert;
    case Kind::Zeit:
        return static_cast<TZeitDatenFeld *>(field)->Wert;
    case Kind::IntPair:
        return static_cast<TIntPairDatenFeld *>(field)->Wert;
    }
    return {};
}

void TableFile::assign(int index, const FieldValue &v)
{
    TDatenFeld *field = Felder()->GetItem(index);
    switch (m_fields[std::size_t(index)].def->kind) {
    case Kind::Integer:
        static_cast<TIntegerDatenFeld *>(field)->Wert = std::get<std::int32_t>(v);
        break;
    case Kind::Int64:
        static_cast<TInt64DatenFeld *>(field)->Wert = std::get<std::int64_t>(v);
        break;
    case Kind::String:
        static_cast<TStringDatenFeld *>(field)->Wert = std::get<QString>(v);
        break;
    case Kind::Char:
        static_cast<TCharDatenFeld *>(field)->Wert = std::get<QChar>(v);
        break;
    case Kind::Float:
        static_cast<TFloatDatenFeld *>(field)->Wert = std::get<long double>(v);
        break;
    case Kind::Datum:
        static_cast<TDatumDatenFeld *>(field)->Wert = std::get<TDateTime>(v);
        break;
    case Kind::Zeit:
        static_cast<TZeitDatenFeld *>(field)->Wert = std::get<TDateTime>(v);
        break;
    case Kind::IntPair:
        static_cast<TIntPairDatenFeld *>(field)->Wert = std::get<TIntPair>(v);
        break;
    }
}

void TableFile::SatzPush()
{
    Satz satz;
    satz.reserve(m_fields.size());
    for (int i = 0; i < int(m_fields.size()); ++i)
        satz.push_back(valueOf(i));
    m_stack.push_back(std::move(satz));
}

void TableFile::SatzPop()
{
    if (m_stack.empty())
        return;
    SatzTop();
    m_stack.pop_back();
}

void TableFile::SatzTop()
{
    if (m_stack.empty())
        return;
    for (int i = 0; i < int(m_fields.size()); ++i)
        assign(i, m_stack.back()[std::size_t(i)]);
}

const TableFile::VariantLayout *TableFile::variantCase() const
{
    if (m_selector < 0)
        return nullptr;
    const QString kind = Felder()->GetItem(m_selector)->GetStringWert();
    for (const VariantLayout &layout : m_variants)
        if (layout.kinds.contains(kind))
            return &layout;
    return nullptr;
}

void TableFile::DoDatenFelderGet(std::uint8_t mode)
{
    TBtrFile::DoDatenFelderGet(mode);
    if (const VariantLayout *picked = variantCase())
        for (int i : picked->fields) {
            const TBufferDescriptor &d = FeldPuffer[std::size_t(i)];
            DoDatenFeldGet(Felder()->GetItem(i), mode, d.length, d.address);
        }
}

void TableFile::DoDatenFelderPut(std::uint8_t mode)
{
    TBtrFile::DoDatenFelderPut(mode);
    if (m_selector < 0)
        return;
    const VariantLayout *picked = variantCase();
    for (std::uint16_t b : picked ? picked->uncovered : m_variantPlace)
        m_buffer[b] = 0;
    if (picked)
        for (int i : picked->fields) {
            const TBufferDescriptor &d = FeldPuffer[std::size_t(i)];
            DoDatenFeldPut(Felder()->GetItem(i), mode, d.length, d.address);
        }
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
    const VariantKeyDef &def = m_def.variantKey;
    if (!def.selector)
        return;
    TDatenFeld *selector = Felder()->GetItemByName(text(def.selector));
    if (!dynamic_cast<TCharDatenKeyFeld *>(selector) && !dynamic_cast<TStringDatenKeyFeld *>(selector))
        notImplemented("SatzLayout", "variant key chosen by a field that is no character or text key field");
    m_keySelector = selector->GetIndex();
    const std::uint8_t *key = m_buffer.data() + m_def.recordBuffer;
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
                layoutCase.kinds << text(kind);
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
