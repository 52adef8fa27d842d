// TableMsg: a message definition from its constant description.
#include "dictionary/core/tablemsg.h"

#include <algorithm>

namespace dictionary {

TableMsg::TableMsg(QObject *owner, const Definition &def)
    : TableRecordSet(owner, def), m_buffer(std::max<std::size_t>(def.recordBuffer, 1))
{
}

TableMsg::~TableMsg() = default;

void TableMsg::DateiInfo()
{
    const Definition &def = definition();
    Caption = QString::fromUtf8(def.caption);
    ErrorGruppe = QString::fromUtf8(def.internalName);
    Name = ErrorGruppe;
    SetRecvKennungen(QString::fromUtf8(def.codes));
    BuchungsBereich = QString::fromUtf8(def.postingArea);
    SatzPuffer = m_buffer.data();
    SatzLaenge = def.recordBuffer;
}

bool TableMsg::DatenFelderValidate(std::uint8_t mode)
{
    return withContext("TDataMenge.DatenFelderValidate", [&] {
        for (int i = 0; i < Felder()->GetCount(); ++i)
            if (inRecord(i) && !Felder()->GetItem(i)->Validate(mode))
                return false;
        return true;
    });
}

} // namespace dictionary
