// TableMsg: the record definition class of the dictionary's messages. It is a TRecvMsg that builds itself
// from the same kind of constant description as a file (definition.h) through RecordTable: its fields in
// record order bound to its own record buffer, a variant part where the description has one, and the save
// stack. A message has no file, data group, keys or create specification. Every named message definition
// (TPkpfmsg ...) is a thin class over it that passes its description and runs the construction step.
//
// A message of length 0 without fields still has its record buffer at a valid address.
#pragma once

#include "dictionary/core/recordtable.h"
#include "general/records/recvmsg.h"

#include <vector>

namespace dictionary {

class TableMsg : public TableRecordSet<TRecvMsg>
{
public:
    TableMsg(QObject *owner, const Definition &def);
    ~TableMsg() override;

    void SatzLayout() override { bindFields(m_buffer.data()); }
    void DateiInfo() override;
    // Every field in list order, stopping at the first that fails; a field of the variant part only while
    // its case is picked, since the record holds it only then.
    bool DatenFelderValidate(std::uint8_t mode) override;

private:
    std::vector<std::uint8_t> m_buffer;
};

} // namespace dictionary
