// The ISDN records of a station's connection settings file, written through the record model: the own settings
// and those for the partner, computer 1. Header only: the demo station's builder uses it too, without the tests.
#pragma once

#include "dictionary/connection/connection.h"
#include "general/foundation/qorinfo.h"

#include <QByteArray>

#include <tuple>

namespace tarvos::test {

// Writes the records into the file of group "STADATA" that the settings file of the environment names ($TEMLOR,
// $TEMLOR_DRIVES), with the message service started for the writing (and stopped again). A computer being set
// up has no number yet: its own record is that of computer 0, which the record model's checks would refuse (the
// number is a required field), so it is written as it stands. True when both records were written.
inline bool writeConnectionRecords(const QByteArray &own, const QByteArray &forPartner)
{
    startMessageService();
    bool written = true;
    {
        Tcnctfile file;
        file.OpenNew(-1);
        for (const auto &[computer, flag, param] : {std::tuple{0, "P", own}, std::tuple{1, "A", forPartner}}) {
            file.DatenFelderClear();
            file.Felder()->GetItemByName(QStringLiteral("RECHNER"))->SetIntegerWert(computer);
            file.Felder()->GetItemByName(QStringLiteral("TYP"))->SetStringWert(QStringLiteral("CAPI"));
            file.Felder()->GetItemByName(QStringLiteral("FLAG"))->SetStringWert(QString::fromLatin1(flag));
            file.Felder()->GetItemByName(QStringLiteral("AKTIV"))->SetStringWert(QStringLiteral("J"));
            file.Felder()->GetItemByName(QStringLiteral("PARAM"))->SetStringWert(QString::fromUtf8(param));
            file.Schreiben(/*insert=*/true);
            written = written && file.Status == 0;
        }
        file.close();
    }
    written = written && GlobalInfo->IsEmpty();
    GlobalInfo->Clear(); // what failed is in the result
    stopMessageService();
    return written;
}

} // namespace tarvos::test
