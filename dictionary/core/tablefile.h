// TableFile: the record definition class of the dictionary's files. It is a TBtrFile that builds itself
// from a constant description (definition.h) through RecordTable: it creates the fields in record order,
// binds them and the key segments to the record and key buffers, describes the file with its create
// specification, and keeps the save stack of field values. Every named file definition (TLdfile ...) is a
// thin class over it that passes its description and runs the construction step.
//
// The departures that the description holds as data are moved by the overrides of DoDatenFelderGet/Put (a
// variant part, in TableRecordSet), and of KeyPufferPut (a variant key), VorKeyPufferPut, VorSchreiben and
// DatenFelderValidate here (derived key fields). A departure that is other behaviour overrides these hooks
// again in the named class.
#pragma once

#include "dictionary/core/recordtable.h"
#include "general/records/btrfile.h"

#include <vector>

namespace dictionary {

class TableFile : public TableRecordSet<TBtrFile>
{
public:
    TableFile(QObject *owner, const Definition &def);
    ~TableFile() override;

    // The whole create specification block.
    const std::vector<std::uint8_t> &createSpec() const { return m_spec; }

    void SatzLayout() override;
    void DateiInfo() override;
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

    std::vector<std::uint8_t> m_buffer; // record buffer, then the key buffer
    std::vector<std::uint8_t> m_spec;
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
