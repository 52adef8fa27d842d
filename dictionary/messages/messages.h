// The record definitions of the transfer format: the frame records, binary blocks, the empty message and the messages
// on articles, article reading and selection, goods receipt, pictures, file deletion, deletions, recovery, stock,
// prices, bonus, scripts and season-group lists. Written by tools/gen_dictionary.py from
// tools/dictionary/messages.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablemsg.h"

// "Protokollkopf", message "PKPF".
class TPkpfmsg : public dictionary::TableMsg
{
public:
    explicit TPkpfmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPkpfmsgSatz = dictionary::Satz;

// "Protokollende", message "PEND".
class TPendmsg : public dictionary::TableMsg
{
public:
    explicit TPendmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPendmsgSatz = dictionary::Satz;

// "Übertragungsvorspannkopf", message "UKPF".
class TUkpfmsg : public dictionary::TableMsg
{
public:
    explicit TUkpfmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TUkpfmsgSatz = dictionary::Satz;

// "Übertragungsvorspannende", message "UEND".
class TUendmsg : public dictionary::TableMsg
{
public:
    explicit TUendmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TUendmsgSatz = dictionary::Satz;

// "Übertragungsvorspann", message "UVSP".
class TUvspmsg : public dictionary::TableMsg
{
public:
    explicit TUvspmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TUvspmsgSatz = dictionary::Satz;

// "Binärdaten", message "BN00".
class Tbn00 : public dictionary::TableMsg
{
public:
    explicit Tbn00(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn00Satz = dictionary::Satz;

// "Binärdaten", message "BN01".
class Tbn01 : public dictionary::TableMsg
{
public:
    explicit Tbn01(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn01Satz = dictionary::Satz;

// "Binärdaten", message "BN02".
class Tbn02 : public dictionary::TableMsg
{
public:
    explicit Tbn02(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn02Satz = dictionary::Satz;

// "Binärdaten", message "BN04".
class Tbn04 : public dictionary::TableMsg
{
public:
    explicit Tbn04(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn04Satz = dictionary::Satz;

// "Binärdaten", message "BN08".
class Tbn08 : public dictionary::TableMsg
{
public:
    explicit Tbn08(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn08Satz = dictionary::Satz;

// "Binärdaten", message "BN16".
class Tbn16 : public dictionary::TableMsg
{
public:
    explicit Tbn16(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn16Satz = dictionary::Satz;

// "Binärdaten", message "BN32".
class Tbn32 : public dictionary::TableMsg
{
public:
    explicit Tbn32(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tbn32Satz = dictionary::Satz;

// "Lehre Nachricht", message "NULL".
class TNull : public dictionary::TableMsg
{
public:
    explicit TNull(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TNullSatz = dictionary::Satz;

// "Struktur zum Recovern der Artikelgruppen-Stämme", message "AGRS".
class Tagrsmsg : public dictionary::TableMsg
{
public:
    explicit Tagrsmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TagrsmsgSatz = dictionary::Satz;

// "Artikellöschen", message "ARTD".
class Tartdmsg : public dictionary::TableMsg
{
public:
    explicit Tartdmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartdmsgSatz = dictionary::Satz;

// "Artikel umbenennen", message "ARTU".
class Tartumsg : public dictionary::TableMsg
{
public:
    explicit Tartumsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartumsgSatz = dictionary::Satz;

// "Betriebsvergleichsartikel", a message without a record code.
class Tbvarmsg : public dictionary::TableMsg
{
public:
    explicit Tbvarmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbvarmsgSatz = dictionary::Satz;

// "Auftrag-Erteilt-Recovery", message "ATKZ".
class Tatkzmsg : public dictionary::TableMsg
{
public:
    explicit Tatkzmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TatkzmsgSatz = dictionary::Satz;

// "Ändern Lieferant", message "LIEF".
class Tliefmsg : public dictionary::TableMsg
{
public:
    explicit Tliefmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TliefmsgSatz = dictionary::Satz;

// "Struktur Optimierung Artlesen-Modul", a message without a record code.
class Tartldefmsg : public dictionary::TableMsg
{
public:
    explicit Tartldefmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartldefmsgSatz = dictionary::Satz;

// "Zuordnung der Artikelselektion zu den Tabelleninstanzen", a message without a record code.
class Tarttdefmsg : public dictionary::TableMsg
{
public:
    explicit Tarttdefmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TarttdefmsgSatz = dictionary::Satz;

// "Steuerung für Artikelselektionsdaten", a message without a record code.
class Tartselstrgmsg : public dictionary::TableMsg
{
public:
    explicit Tartselstrgmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartselstrgmsgSatz = dictionary::Satz;

// "Struktur für Artikelselektionsdaten", a message without a record code.
class Tartselmsg : public dictionary::TableMsg
{
public:
    explicit Tartselmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartselmsgSatz = dictionary::Satz;

// "Struktur für WE/DI/AE", message "DWDT".
class Tdwdtmsg : public dictionary::TableMsg
{
public:
    explicit Tdwdtmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TdwdtmsgSatz = dictionary::Satz;

// "Struktur für WE/DI/AE-Ende", message "WEND".
class Twendmsg : public dictionary::TableMsg
{
public:
    explicit Twendmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwendmsgSatz = dictionary::Satz;

// "Message für Bildreorganisation", message "DBBI".
class TDBBild : public dictionary::TableMsg
{
public:
    explicit TDBBild(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TDBBildSatz = dictionary::Satz;

// "Löschen einer Datei", message "DELF".
class TDeleteFileMsg : public dictionary::TableMsg
{
public:
    explicit TDeleteFileMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TDeleteSatzMsg = dictionary::Satz;

// "Filiale Löschen", message "FILD".
class Tfildelmsg : public dictionary::TableMsg
{
public:
    explicit Tfildelmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfildelmsgSatz = dictionary::Satz;

// "Katalog Löschen", message "KATD".
class Tkatdelmsg : public dictionary::TableMsg
{
public:
    explicit Tkatdelmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkatdelmsgSatz = dictionary::Satz;

// "Plangruppe löschen", message "PGDE".
class Tpgdelmsg : public dictionary::TableMsg
{
public:
    explicit Tpgdelmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgdelmsgSatz = dictionary::Satz;

// "Plangruppensteuersatz löschen", message "PGSD".
class Tpgstdelmsg : public dictionary::TableMsg
{
public:
    explicit Tpgstdelmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgstdelmsgSatz = dictionary::Satz;

// "Struktur zum Löschen eines Festsortimentes", message "FSDE".
class Tfsdmsg : public dictionary::TableMsg
{
public:
    explicit Tfsdmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfsdmsgSatz = dictionary::Satz;

// "Struktur zum Löschen alter PV-Daten", message "PVDI".
class TPVDIMsg : public dictionary::TableMsg
{
public:
    explicit TPVDIMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPVDIMsgSatz = dictionary::Satz;

// "Struktur zum Löschen von PV-Gruppen", message "PVDG".
class TPVDGMsg : public dictionary::TableMsg
{
public:
    explicit TPVDGMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPVDGMsgSatz = dictionary::Satz;

// "Struktur zum Löschen von PV-Gruppen", message "PVDA".
class TPVDAMsg : public dictionary::TableMsg
{
public:
    explicit TPVDAMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPVDAMsgSatz = dictionary::Satz;

// "Struktur zum Löschen eines Vorgangs", message "VOLO".
class Tvolomsg : public dictionary::TableMsg
{
public:
    explicit Tvolomsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvolomsgSatz = dictionary::Satz;

// "Struktur zum Recovern der Festsortimente", message "FSAN".
class Tfsamsg : public dictionary::TableMsg
{
public:
    explicit Tfsamsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfsamsgSatz = dictionary::Satz;

// "Struktur zum Recovern der FS-Requests", message "FSRA".
class Tfsramsg : public dictionary::TableMsg
{
public:
    explicit Tfsramsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfsramsgSatz = dictionary::Satz;

// "Struktur zum Recovern der Nummerkreise", message "NABU".
class Tnabumsg : public dictionary::TableMsg
{
public:
    explicit Tnabumsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TnabumsgSatz = dictionary::Satz;

// "Struktur zum Recovern der Nummerkreise", message "NUKR".
class Tnkmsg : public dictionary::TableMsg
{
public:
    explicit Tnkmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TnkmsgSatz = dictionary::Satz;

// "Startsatz Mindest- und Auffuellbestaende", message "MAAN".
class TMAANMsg : public dictionary::TableMsg
{
public:
    explicit TMAANMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TMAANMsgSatz = dictionary::Satz;

// "Filialsatz Mindest- und Auffuellbestaende", message "MAFI".
class TMAFIMsg : public dictionary::TableMsg
{
public:
    explicit TMAFIMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TMAFIMsgSatz = dictionary::Satz;

// "Endesatz Mindest- und Auffuellbestaende", message "MAEN".
class TMAENMsg : public dictionary::TableMsg
{
public:
    explicit TMAENMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TMAENMsgSatz = dictionary::Satz;

// "BNE-Aenderungen", message "BNEU".
class Tbneumsg : public dictionary::TableMsg
{
public:
    explicit Tbneumsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbneumsgSatz = dictionary::Satz;

// "Nachricht zur Bonifizierung von Daten", message "BONI".
class TBONIMsg : public dictionary::TableMsg
{
public:
    explicit TBONIMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TBONIMsgSatz = dictionary::Satz;

// "BELI: Scharfmachen Reduzierung", message "BEPR".
class Tbeprmsg : public dictionary::TableMsg
{
public:
    explicit Tbeprmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbeprmsgSatz = dictionary::Satz;

// "Prämierung/Reduzierung/Etiketten-Preis", message "PRRC".
class Tprrcmsg : public dictionary::TableMsg
{
public:
    explicit Tprrcmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TprrcmsgSatz = dictionary::Satz;

// "Message Größenverteilungsdaten", message "GVMG".
class Tgvmsg : public dictionary::TableMsg
{
public:
    explicit Tgvmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgvmsgSatz = dictionary::Satz;

// "Struktur für Änderung VK-Währung", message "VKWN".
class Tvkwmsg : public dictionary::TableMsg
{
public:
    explicit Tvkwmsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvkwmsgSatz = dictionary::Satz;

// "Struktur zum Ausführen eines Skripts", message "SREX".
class TSRepMsg : public dictionary::TableMsg
{
public:
    explicit TSRepMsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TSRepMsgSatz = dictionary::Satz;

// "Steuerung für Saigruparameter", a message without a record code.
class Tartsaimsg : public dictionary::TableMsg
{
public:
    explicit Tartsaimsg(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartsaimsgSatz = dictionary::Satz;
