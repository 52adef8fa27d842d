// TableFile: the one record definition class of the dictionary. It is a TBtrFile that builds itself from
// a constant description (definition.h): it creates the fields in record order, binds them and the key
// segments to the record and key buffers, describes the file with its create specification, and keeps the
// save stack of field values. Every named definition (TLdfile ...) is a thin class over it that passes its
// description and runs the construction step.
//
// The departures that the description holds as data, a variant part, a variant key and derived key fields,
// are moved by the overrides of DoDatenFelderGet/Put, KeyPufferPut, VorKeyPufferPut, VorSchreiben and
// DatenFelderValidate here. A departure that is other behaviour overrides these hooks again in the named
// class.
#pragma once

#include "dictionary/core/definition.h"
#include "general/records/btrfile.h"
#include "general/records/intpairdatenfeld.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

namespace dictionary {

// One field's current value in a save record: integer, 64-bit, text, character, decimal, date or time,
// pair.
using FieldValue = std::variant<std::int32_t, std::int64_t, QString, QChar, long double, TDateTime, TIntPair>;

// The save record: one value per field, in field order.
using Satz = std::vector<FieldValue>;

// The fields of one element of a holder group, in creation order.
struct HolderObject
{
    const char *holderClass;
    std::vector<TDatenFeld *> fields;
};

// A field as the description expands it: its name, caption and place, with the description it came from.
struct ExpandedField
{
    const FieldDef *def;
    QString name;
    QString caption;
    std::uint16_t offset;
    int holder;              // index of its holder object, -1 for none
    const char *holderClass; // the holder's class, nullptr for none
};

// The fields of a description in creation order, groups expanded.
std::vector<ExpandedField> expandFields(const Definition &def);

class TableFile : public TBtrFile
{
public:
    TableFile(QObject *owner, const Definition &def);
    ~TableFile() override;

    QString ClassName() const override;
    const Definition &definition() const { return m_def; }

    // The field at a creation index, with its description.
    const std::vector<ExpandedField> &fields() const { return m_fields; }
    const std::vector<std::unique_ptr<HolderObject>> &holders() const { return m_holders; }
    // Depth of the save stack.
    int SatzStackSize() const { return int(m_stack.size()); }
    // The whole create specification block.
    const std::vector<std::uint8_t> &createSpec() const { return m_spec; }

    void DatenFelderCreate() override;
    void SatzLayout() override;
    void DateiInfo() override;
    void SatzPush() override;
    // On an empty stack the fields stay as they are.
    void SatzPop() override;
    void SatzTop() override;
    void SatzStackClear() override { m_stack.clear(); }

    // The bound fields as the record model moves them, then the variant case that the selector picks. A put
    // writes zeros into the bytes of the shared place that the picked case does not cover (all of them when
    // no case is picked), so that a record never carries what an earlier one left in the buffer.
    void DoDatenFelderGet(std::uint8_t mode) override;
    void DoDatenFelderPut(std::uint8_t mode) override;
    // Each derived key field takes its source's search state as its description says; true.
    bool VorKeyPufferPut(std::uint8_t mode) override;
    // Each derived key field takes its source's value (its first characters upper-cased, where the
    // description says so); true.
    bool VorSchreiben(bool insert) override;
    // The bound segments of the current key, then the segments of the variant key's case that the selector's
    // key value picks (definition.h).
    void KeyPufferPut(std::uint8_t mode) override;
    // For an insert (mode 2) the derived key fields that the description names take their sources' values
    // first.
    bool DatenFelderValidate(std::uint8_t mode) override;

private:
    TDatenFeld *createField(const FieldDef &f, const QString &name, const QString &caption);
    FieldValue valueOf(int index) const;
    void assign(int index, const FieldValue &value);
    // A variant case: the selector's values that pick it, its fields, and the bytes of the shared place it
    // leaves uncovered.
    struct VariantLayout
    {
        QStringList kinds;
        std::vector<int> fields;
        std::vector<std::uint16_t> uncovered;
    };
    // The case that the selector's current value picks; nullptr for none.
    const VariantLayout *variantCase() const;
    // The variant key: its cases with their segments (from 0) and the bytes of the key buffer that the
    // key's variant segments share, and that each case leaves uncovered.
    struct VariantKeyLayout
    {
        int key; // from 0
        struct Case
        {
            QStringList kinds;
            std::vector<int> segments;
            std::vector<std::uint16_t> uncovered;
        };
        std::vector<Case> cases;
        std::vector<std::uint16_t> place;
    };
    void layoutVariantKey();
    void putVariantKey(std::uint8_t mode);
    void copyDerivedValue(int index);

    const Definition &m_def;
    std::vector<ExpandedField> m_fields;
    std::vector<std::unique_ptr<HolderObject>> m_holders;
    std::vector<std::uint8_t> m_buffer; // record buffer, then the key buffer
    std::vector<std::uint8_t> m_spec;
    std::vector<Satz> m_stack;
    int m_selector = -1; // index of the variant selector
    std::vector<VariantLayout> m_variants;
    std::vector<std::uint16_t> m_variantPlace; // the shared place's bytes, in record order
    struct DerivedLayout
    {
        const DerivedKey *def;
        int source;
        int copy;
    };
    std::vector<DerivedLayout> m_derived;
    int m_keySelector = -1; // index of the variant key's selector
    std::vector<VariantKeyLayout> m_variantKeys;
};

} // namespace dictionary
