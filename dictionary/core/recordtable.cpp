// RecordTable: creation and binding of a definition's fields from its constant description, its variant
// part and its save stack.
#include "dictionary/core/recordtable.h"

#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/recvdatamenge.h"
#include "general/records/stringdatenfeld.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace dictionary {

namespace {

QString captionOf(const FieldDef &f, int index)
{
    const QString pattern = descriptionText(f.caption);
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
    const QString s = descriptionText(utf8);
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

} // namespace

std::vector<ExpandedField> expandFields(const Definition &def)
{
    std::vector<ExpandedField> out;
    int holders = 0;
    for (const Item &item : def.items) {
        if (const auto *f = std::get_if<FieldDef>(&item)) {
            out.push_back({f, descriptionText(f->name), descriptionText(f->caption), f->offset, -1, nullptr});
            continue;
        }
        const GroupDef &g = std::get<GroupDef>(item);
        for (int i = g.lo; i <= g.hi; ++i) {
            const int holder = g.holder ? holders++ : -1;
            for (const FieldDef &m : g.members) {
                QString name = descriptionText(m.name);
                name.replace(QStringLiteral("{i}"), QString::number(i));
                out.push_back(
                    {&m, name, captionOf(m, i), std::uint16_t(m.offset + g.stride * (i - g.lo)), holder, g.holder});
            }
        }
    }
    return out;
}

std::vector<std::uint16_t> uncoveredBytes(const std::set<std::uint16_t> &place, const std::set<std::uint16_t> &covered)
{
    std::vector<std::uint16_t> out;
    std::set_difference(place.begin(), place.end(), covered.begin(), covered.end(), std::back_inserter(out));
    return out;
}

RecordTable::RecordTable(TRecvDataMenge &set, const Definition &def) : m_set(set), m_def(def) {}

RecordTable::~RecordTable() = default;

TDatenFeld *RecordTable::createField(const FieldDef &f, const QString &name, const QString &caption)
{
    TRecvDataMenge *owner = &m_set;
    const QString domain = descriptionText(f.domain);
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
        const auto lo = descriptionText(f.min).toInt(), hi = descriptionText(f.max).toInt();
        const auto empty = descriptionText(f.empty).toInt(), deflt = descriptionText(f.deflt).toInt();
        if (f.keyClass)
            return new TIntegerDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, empty,
                                            deflt, std::int8_t(f.digits), lo, hi, keySet, segs);
        return new TIntegerDatenFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, empty, deflt,
                                     std::int8_t(f.digits), lo, hi);
    }
    case Kind::Int64: {
        const auto lo = descriptionText(f.min).toLongLong(), hi = descriptionText(f.max).toLongLong();
        const auto empty = descriptionText(f.empty).toLongLong(), deflt = descriptionText(f.deflt).toLongLong();
        if (f.keyClass)
            return new TInt64DatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, empty,
                                          deflt, f.digits, lo, hi, keySet, segs);
        return new TInt64DatenFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, empty, deflt,
                                   f.digits, lo, hi);
    }
    case Kind::String:
        if (f.keyClass)
            return new TStringDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable,
                                           TQORFeldTyp(f.display), f.stringFlags, descriptionText(f.empty),
                                           descriptionText(f.deflt), f.longestText(), f.minLen, keySet, segs);
        return new TStringDatenFeld(owner, name, caption, domain, f.required, f.changeable, TQORFeldTyp(f.display),
                                    f.stringFlags, descriptionText(f.empty), descriptionText(f.deflt), f.longestText(),
                                    f.minLen);
    case Kind::Char: {
        QStringList values;
        for (const char *v : f.values)
            values << descriptionText(v);
        if (f.keyClass)
            return new TCharDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, charOf(f.empty),
                                         charOf(f.deflt), values, keySet, segs);
        return new TCharDatenFeld(owner, name, caption, domain, f.required, f.changeable, charOf(f.empty),
                                  charOf(f.deflt), values);
    }
    case Kind::Float: {
        const long double lo = extended(f.min), hi = extended(f.max);
        const long double empty = extended(f.empty), deflt = extended(f.deflt);
        if (f.keyClass)
            return new TFloatDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, empty,
                                          deflt, f.digits, f.decimals, lo, hi, keySet, segs);
        return new TFloatDatenFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, empty, deflt,
                                   f.digits, f.decimals, lo, hi);
    }
    // Dates and times of the tables are 0, the empty value.
    case Kind::Datum: {
        const TDateTime empty = descriptionText(f.empty).toDouble(), deflt = descriptionText(f.deflt).toDouble();
        if (f.keyClass)
            return new TDatumDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, f.storage,
                                          f.form != 0, empty, deflt, f.daysMin, f.daysMax, keySet, segs);
        return new TDatumDatenFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, f.form != 0,
                                   empty, deflt, f.daysMin, f.daysMax);
    }
    case Kind::Zeit: {
        const TDateTime empty = descriptionText(f.empty).toDouble(), deflt = descriptionText(f.deflt).toDouble();
        if (f.keyClass)
            return new TZeitDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, f.storage,
                                         std::uint8_t(f.form), empty, deflt, keySet, segs);
        return new TZeitDatenFeld(owner, name, caption, domain, f.required, f.changeable, f.storage,
                                  std::uint8_t(f.form), empty, deflt);
    }
    case Kind::IntPair:
        if (f.keyClass)
            return new TIntPairDatenKeyFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, f.form,
                                            keySet, segs);
        return new TIntPairDatenFeld(owner, name, caption, domain, f.required, f.changeable, f.storage, f.form);
    }
    return nullptr;
}

void RecordTable::createFields()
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

int RecordTable::indexOf(const char *name) const
{
    return m_set.Felder()->GetItemByName(descriptionText(name))->GetIndex();
}

void RecordTable::bindFields(std::uint8_t *record)
{
    m_record = record;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const ExpandedField &e = m_fields[i];
        m_set.FeldPuffer[i] = {std::uint8_t(e.def->bound ? 1 : 0), record + e.offset, e.def->length};
    }
    if (!m_def.variant.selector)
        return;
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
            layout.kinds << descriptionText(k);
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

FieldValue RecordTable::valueOf(int index) const
{
    TDatenFeld *field = m_set.Felder()->GetItem(index);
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

void RecordTable::assign(int index, const FieldValue &v)
{
    TDatenFeld *field = m_set.Felder()->GetItem(index);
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

void RecordTable::pushValues()
{
    Satz satz;
    satz.reserve(m_fields.size());
    for (int i = 0; i < int(m_fields.size()); ++i)
        satz.push_back(valueOf(i));
    m_stack.push_back(std::move(satz));
}

void RecordTable::popValues()
{
    if (m_stack.empty())
        return;
    topValues();
    m_stack.pop_back();
}

void RecordTable::topValues()
{
    if (m_stack.empty())
        return;
    for (int i = 0; i < int(m_fields.size()); ++i)
        assign(i, m_stack.back()[std::size_t(i)]);
}

const RecordTable::VariantLayout *RecordTable::variantCase() const
{
    if (m_selector < 0)
        return nullptr;
    const QString kind = m_set.Felder()->GetItem(m_selector)->GetStringWert();
    for (const VariantLayout &layout : m_variants)
        if (layout.kinds.contains(kind))
            return &layout;
    return nullptr;
}

bool RecordTable::inRecord(int index) const
{
    if (m_fields[std::size_t(index)].def->bound)
        return true;
    const VariantLayout *picked = variantCase();
    return picked && std::find(picked->fields.begin(), picked->fields.end(), index) != picked->fields.end();
}

void RecordTable::getVariant(std::uint8_t mode)
{
    const VariantLayout *picked = variantCase();
    if (!picked)
        return;
    for (int i : picked->fields) {
        const TBufferDescriptor &d = m_set.FeldPuffer[std::size_t(i)];
        m_set.DoDatenFeldGet(m_set.Felder()->GetItem(i), mode, d.length, d.address);
    }
}

void RecordTable::putVariant(std::uint8_t mode)
{
    if (m_selector < 0)
        return;
    const VariantLayout *picked = variantCase();
    for (std::uint16_t b : picked ? picked->uncovered : m_variantPlace)
        m_record[b] = 0;
    if (!picked)
        return;
    for (int i : picked->fields) {
        const TBufferDescriptor &d = m_set.FeldPuffer[std::size_t(i)];
        m_set.DoDatenFeldPut(m_set.Felder()->GetItem(i), mode, d.length, d.address);
    }
}

} // namespace dictionary
