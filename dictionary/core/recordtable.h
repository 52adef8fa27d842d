// RecordTable: what every table-driven record definition does with its constant description (definition.h),
// whether it describes a file or a message: it creates the fields in record order (groups expanded, holder
// objects made), binds them to their places in the record buffer, converts the variant part that the
// selector picks, and keeps the save stack of field values. TableRecordSet<Base> puts it under the record
// set's operations; TableFile and TableMsg are that over TBtrFile and TRecvMsg.
//
// Holder objects only group fields: nested holders are kept flat, one holder object per element of a holder
// group, and the save record is one value per field in field order.
#pragma once

#include "dictionary/core/definition.h"
#include "general/foundation/datetime.h"
#include "general/records/intpairdatenfeld.h"
#include "general/records/recvdatamenge.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <variant>
#include <vector>

class TDatenFeld;

namespace dictionary {

// One field's current value in a save record: integer, 64-bit, text, character, decimal, date or time,
// pair.
using FieldValue = std::variant<std::int32_t, std::int64_t, QString, QChar, long double, TDateTime, TIntPair>;

// The save record: one value per field, in field order.
using Satz = std::vector<FieldValue>;

// A text of a description (UTF-8), empty for none.
inline QString descriptionText(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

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

// The bytes of a shared place that a case of a variant part or key leaves uncovered, in ascending order.
std::vector<std::uint16_t> uncoveredBytes(const std::set<std::uint16_t> &place, const std::set<std::uint16_t> &covered);

class RecordTable
{
public:
    RecordTable(const RecordTable &) = delete;
    RecordTable &operator=(const RecordTable &) = delete;

    const Definition &definition() const { return m_def; }
    // The field at a creation index, with its description.
    const std::vector<ExpandedField> &fields() const { return m_fields; }
    const std::vector<std::unique_ptr<HolderObject>> &holders() const { return m_holders; }
    // Depth of the save stack.
    int SatzStackSize() const { return int(m_stack.size()); }
    // Whether the field at a creation index belongs to the record as it stands: a bound field always, a field
    // of the variant part only while the selector picks its case.
    bool inRecord(int index) const;

protected:
    // `set` is the record set that derives from this class; it owns the fields.
    RecordTable(TRecvDataMenge &set, const Definition &def);
    ~RecordTable();

    // The fields and holder objects, in creation order.
    void createFields();
    // Every field's descriptor at its place in `record` (present unless it belongs to the variant part);
    // the selector and the fields the variant cases name are looked up here, so an unknown name fails when
    // the definition is built.
    void bindFields(std::uint8_t *record);
    // The fields of the case that the selector's current value picks, after the bound fields. A put writes
    // zeros into the bytes of the shared place that the picked case does not cover (all of them when no case
    // is picked), so that a record never carries what an earlier one left in the buffer.
    void getVariant(std::uint8_t mode);
    void putVariant(std::uint8_t mode);

    void pushValues();
    // On an empty stack the fields stay as they are.
    void popValues();
    void topValues();
    void clearValues() { m_stack.clear(); }

    // The index of a field named in the description; an unknown name raises.
    int indexOf(const char *name) const;
    FieldValue valueOf(int index) const;
    void assign(int index, const FieldValue &value);

private:
    TDatenFeld *createField(const FieldDef &f, const QString &name, const QString &caption);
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

    TRecvDataMenge &m_set;
    const Definition &m_def;
    std::vector<ExpandedField> m_fields;
    std::vector<std::unique_ptr<HolderObject>> m_holders;
    std::vector<Satz> m_stack;
    std::uint8_t *m_record = nullptr;
    int m_selector = -1; // index of the variant selector
    std::vector<VariantLayout> m_variants;
    std::vector<std::uint16_t> m_variantPlace; // the shared place's bytes, in record order
};

// A record set of class Base (a file or a message) that creates its fields from its description and keeps
// them through RecordTable: the variant part moves after the bound fields, in the same mode.
template <class Base> class TableRecordSet : public Base, public RecordTable
{
public:
    TableRecordSet(QObject *owner, const Definition &def) : Base(owner), RecordTable(*this, def) {}

    QString ClassName() const override { return QString::fromUtf8(definition().className); }
    void DatenFelderCreate() override { createFields(); }
    void SatzPush() override { pushValues(); }
    // On an empty stack the fields stay as they are.
    void SatzPop() override { popValues(); }
    void SatzTop() override { topValues(); }
    void SatzStackClear() override { clearValues(); }
    void DoDatenFelderGet(std::uint8_t mode) override
    {
        Base::DoDatenFelderGet(mode);
        getVariant(mode);
    }
    void DoDatenFelderPut(std::uint8_t mode) override
    {
        Base::DoDatenFelderPut(mode);
        putVariant(mode);
    }
};

} // namespace dictionary
