// The texts of the CAPI components: message names and info texts for the connection log and errors, and the
// texts of disconnect reasons.
#include "transfer/isdn/capi20base.h"
#include "transfer/isdn/capi20handler.h"

// ---- message names and info texts ------------------------------------------------------------------------------
QString TCapi20Base::MessageName(uint32_t Command, uint32_t SubCommand)
{
    // Command 0 gives an empty string, without any subcommand suffix.
    if (Command == 0)
        return {};
    // Matched against the full Command value, by linear search.
    static const std::pair<uint32_t, const char *> names[] = {{capi::ALERT, "ALERT"},
                                                              {capi::CONNECT, "CONNECT"},
                                                              {capi::CONNECT_ACTIVE, "CONNECT_ACTIVE"},
                                                              {capi::DISCONNECT, "DISCONNECT"},
                                                              {capi::LISTEN, "LISTEN"},
                                                              {capi::INFO, "INFO"},
                                                              {capi::SELECT_B_PROTOCOL, "SELECT_B_PROTOCOL"},
                                                              {capi::FACILITY, "FACILITY"},
                                                              {capi::CONNECT_B3, "CONNECT_B3"},
                                                              {capi::CONNECT_B3_ACTIVE, "CONNECT_B3_ACTIVE"},
                                                              {capi::DISCONNECT_B3, "DISCONNECT_B3"},
                                                              {capi::DATA_B3, "DATA_B3"},
                                                              {capi::RESET_B3, "RESET_B3"},
                                                              {capi::CONNECT_B3_T90_ACTIVE, "CONNECT_B3_T90_ACTIVE"},
                                                              {capi::MANUFACTURER, "MANUFACTURER"}};
    // This is the name when no entry matches: the low byte of Command as two upper-case hex
    // digits. For example, 0x41 gives "COMMAND_41" and 0x1F3 gives "COMMAND_F3", while the table
    // comparison uses the whole value.
    QString name = QStringLiteral("COMMAND_%1").arg(Command & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    // The loop does not stop at a match, so a duplicated command would take its last entry.
    for (const auto &[command, text] : names) {
        if (command == Command)
            name = QString::fromLatin1(text);
    }
    // The suffix comes from SubCommand. For example, capi::CONNECT with capi::REQ gives
    // "CONNECT_REQ".
    switch (SubCommand) {
    case capi::REQ:
        return name + QStringLiteral("_REQ");
    case capi::CONF:
        return name + QStringLiteral("_CONF");
    case capi::IND:
        return name + QStringLiteral("_IND");
    case capi::RESP:
        return name + QStringLiteral("_RESP");
    default:
        // An unknown subcommand shows its low byte in hex. For example, 0x1F0 gives
        // "_SUBCOMMAND_0xF0".
        return name + QStringLiteral("_SUBCOMMAND_0x") +
               QStringLiteral("%1").arg(SubCommand & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    }
}

// Lookup order: first the whole 0x34xx range as a network cause, then the exact table, then a
// generic text with the hex value.
QString TCapi20Base::InfoText(uint32_t Info)
{
    // Every Info from 0x3400 to 0x34FF takes this path and never reaches the table. The low byte
    // becomes the cause, so 0x3490 ends in "Cause 0x90".
    if (Info >= 0x3400 && Info <= 0x34FF)
        return QStringLiteral("Abbruch durch das Netzwerk, Cause 0x") +
               QStringLiteral("%1").arg(Info & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    // Some codes share a text, such as 0x1007 and 0x1107. Each pair is listed separately because
    // matching is exact.
    static const std::pair<uint32_t, const char *> texts[] = {
        {0x0000, "Kein Fehler"},
        {0x0003, "Es wartet bereits eine andere Anwendung auf die Rufübername"},
        {0x1001, "Zu viele Applikationen registrieren"},
        {0x1002, "Logische Blockgröße zu klein, min. 128 Bytes"},
        {0x1003, "Buffer wird größer als 64kByte"},
        {0x1004, "Messagepuffer zu klein, min. 1024 Bytes"},
        {0x1005, "Die max. Anzahl logischer Verbindungen wird nicht unterstützt"},
        {0x1007, "CAPI ist nicht bereit, die Nachricht anzunehmen"},
        {0x1107, "CAPI ist nicht bereit, die Nachricht anzunehmen"},
        {0x1008, "Betriebssystem Resourcen ausgeschöpft"},
        {0x1108, "Betriebssystem Resourcen ausgeschöpft"},
        {0x1009, "CAPI nicht installiert"},
        {0x1109, "CAPI nicht installiert"},
        {0x100A, "Der ISDN-Kontroller unterstützt keine externen Einrichtungen"},
        {0x110A, "Der ISDN-Kontroller unterstützt keine externen Einrichtungen"},
        {0x100B, "Der ISDN-Kontroller unterstützt nur externen Einrichtungen"},
        {0x110B, "Der ISDN-Kontroller unterstützt nur externen Einrichtungen"},
        {0x1101, "Applikationsnummer falsch"},
        {0x1102, "Message zu klein oder Messagenummer falsch kodiert"},
        {0x1103, "Message-Queue voll"},
        {0x1104, "Message-Queue war leer"},
        {0x1105, "Mindestens eine Message an die Applikation ist verlorengegangen, da die Message-Queue voll war"},
        {0x1106, "Unbekannte Parameter"},
        {0x2001, "Die Nachricht wird im aktuellen Zustand nicht unterstützt"},
        {0x2002, "Ungültige Angabe von Kontroller/PLCI/NCCI"},
        {0x2003, "Kein PLCI mehr frei"},
        {0x2004, "Kein NCCI mehr frei"},
        {0x2005, "Keine LISTEN-Resourcen mehr"},
        {0x2006, "Keine FAX-Resourcen mehr"},
        {0x2007, "Falsche Message-Parameter"},
        {0x3001, "B1-Protokoll nicht unterstützt"},
        {0x3002, "B2-Protokoll nicht unterstützt"},
        {0x3003, "B3-Protokoll nicht unterstützt"},
        {0x3004, "Parameter des B1-Protokoll nicht unterstützt"},
        {0x3005, "Parameter des B2-Protokoll nicht unterstützt"},
        {0x3006, "Parameter des B3-Protokoll nicht unterstützt"},
        {0x3007, "Protokoll-Kombination nicht unterstützt"},
        {0x3008, "NCPI nicht unterstützt"},
        {0x3009, "CPI nicht unterstützt"},
        {0x300A, "Flags not unterstützt"},
        {0x300B, "Facility nicht unterstützt"},
        {0x300C, "Die Datenlänge wird von dem gewählten Protokoll nicht unterstützt"},
        {0x300D, "Reset ist beim gewählten Protokoll nicht möglich"},
        {0x3102, "Info-Mask falsch kodiert"},
        {0x3103, "Serviced-EAZ-Mask falsch kodiert"},
        {0x3104, "Serviced-SI-Mask falsch kodiert"},
        {0x3105, "B2-Protocol falsch"},
        {0x3106, "DLPD falsch"},
        {0x3107, "B3-Protocol falsch"},
        {0x3108, "NCPD falsch"},
        {0x3109, "NCPI falsch"},
        {0x310A, "Flags falsch kodiert"},
        {0x3202, "Konflikt zwischen Anmeldungen"},
        {0x3203, "Funktion wird nicht unterstützt"},
        {0x3204, "PLCI nicht aktiv"},
        {0x3205, "NCCI nicht aktiv"},
        {0x3206, "B2-Protokoll wird nicht unterstützt"},
        {0x3207, "Umschalten des B2-Protokolls in diesem Zustand nicht möglich"},
        {0x3208, "B3-Protokoll wird nicht unterstützt"},
        {0x3209, "Umschalten des B3-Protokolls in diesem Zustand nicht möglich"},
        {0x320A, "Verwendete Parameter im DLPD werden nicht unterstützt"},
        {0x320B, "Verwendete Parameter im NCPD werden nicht unterstützt"},
        {0x320C, "Verwendete Parameter im MCPI werden nicht unterstützt"},
        {0x320D, "Nicht unterstützte Data-Length"},
        {0x3301, "Fehler beim Aufbau D-Kanal Ebene 1"},
        {0x3302, "Fehler beim Aufbau D-Kanal Ebene 2"},
        {0x3303, "Fehler beim Aufbau B-Kanal Ebene 1"},
        {0x3304, "Fehler beim Aufbau B-Kanal Ebene 2"},
        {0x3305, "Abbruch D-Kanal Ebene 1"},
        {0x3306, "Abbruch D-Kanal Ebene 2"},
        {0x3307, "Abbruch D-Kanal Ebene 3"},
        {0x3308, "Abbruch B-Kanal Ebene 1"},
        {0x3309, "Abbruch B-Kanal Ebene 2"},
        {0x330A, "Abbruch B-Kanal Ebene 3"},
        {0x330C, "Reestablish B-Kanal Ebene 3"},
        {0x4101, "V110 : Verlust der Frame-Synchronisation"},
        {0x6001, "CAPI2032.DLL nicht vorhanden"},
        {0x6002, "CAPI-Treiber nicht installiert"},
        {0x6004, "Applikation ist nicht angemeldet"},
        {0x6005, "Applikation wird abgemeldet"},
        {0x6006, "Es ist bereits eine Verbindung aufgebaut"},
        {0x6007, "Keine wartende Verbindung vorhanden"},
        {0x6008, "Zeitüberschreitung bei Anrufweiterleitung"},
    };
    // The texts are decoded as UTF-8 because they contain non-ASCII letters. The command names
    // above are plain ASCII, so fromLatin1 is enough there.
    for (const auto &[info, text] : texts) {
        if (info == Info)
            return QString::fromUtf8(text);
    }
    // The whole Info is printed, padded to four upper-case hex digits. 0x2008, which is not in the
    // table, gives "Fehler 0x2008". A value above 0xFFFF prints more digits, so 0x12345 gives
    // "Fehler 0x12345".
    return QStringLiteral("Fehler 0x") + QStringLiteral("%1").arg(Info, 4, 16, QLatin1Char('0')).toUpper();
}

// ---- disconnect reasons ----------------------------------------------------------------------------------------

QString TCapi20Handler::ReasonText(uint32_t Reason)
{
    // T.30 fax reasons are matched exactly and before the Q.850 range.
    static const std::pair<uint32_t, const char *> t30[] = {
        {0x3311, "T.30:Die Gegenstelle ist kein G3-Faxgerät"},
        {0x3312, "T.30:Fehler beim Verbindungsabgleich"},
        {0x3313, "T.30:Die Gegenstelle unterstützt den Transfermode nicht"},
        {0x3314, "T.30:Die Gegenstelle hat die Verbindung vorzeitig abgebrochen"},
        {0x3315, "T.30:Verbindungsabbruch wegen Datenfehler"},
        {0x3316, "T.30:Sendepuffer leer"},
        {0x3317, "T.30:Empfangspuffer übergelaufen"},
        {0x3318, "T.30:Verbindung abgebrochen"},
        {0x3319, "T.30:Fehler im Fax-Format-File"},
    };
    // Causes of ITU-T Q.850, reported as 0x3480 + cause.
    static const std::pair<uint32_t, const char *> causes[] = {
        {1, "Unallocated (unassigned) number"},
        {2, "No route to specified transit network"},
        {3, "No route to destination"},
        {6, "Channel unacceptable"},
        {7, "Call awarded and being delivered in an established channel"},
        {16, "Normal call clearing"},
        {17, "User busy"},
        {18, "No user responding"},
        {19, "No answer from user (user alerted)"},
        {21, "Call rejected"},
        {22, "Number changed"},
        {26, "Non-selected user clearing"},
        {27, "Destination out of order"},
        {28, "Invalid number format"},
        {29, "Facility rejected"},
        {30, "Response to STATUS ENQUIRY"},
        {31, "Normal, unspecified"},
        {34, "No circuit / channel available"},
        {38, "Network out of order"},
        {41, "Temporary failure"},
        {42, "Switching equipment congestion"},
        {43, "Access information discarded"},
        {44, "Requested circuit / channel not available"},
        {47, "Resources unavailable, unspecified"},
        {49, "Quality of service unavailable"},
        {50, "Requested facility not subscribed"},
        {57, "Bearer capability not authorized"},
        {58, "Bearer capability not presently available"},
        {63, "Service or option not available, unspecified"},
        {65, "Bearer capability not implemented"},
        {66, "Channel type not implemented"},
        {69, "Requested facility not implemented"},
        {70, "Only restricted digital information bearer capability is available"},
        {79, "Service or option not implemented, unspecified"},
        {81, "Invalid call reference value"},
        {82, "Identified channel does not exist"},
        {83, "A suspended call exists, but this call identity does not"},
        {84, "Call identity in use"},
        {85, "No call suspended"},
        {86, "Call having the requested call identity has been cleared"},
        {88, "Incompatible destination"},
        {91, "Invalid transit network selection"},
        {95, "Invalid message, unspecified"},
        {96, "Mandatory information element is missing"},
        {97, "Message type non-existent or not implemented"},
        {98, "Message not compatible with call state or message type non-existent or not implemented"},
        {99, "Information element non-existent or not implemented"},
        {100, "Invalid information element contents"},
        {101, "Message not compatible with call state"},
        {102, "Recovery on timer expiry"},
        {111, "Protocol error, unspecified"},
        {127, "Interworking, unspecified"},
    };
    // An exact match in the T.30 table wins first.
    for (const auto &[reason, text] : t30) {
        if (reason == Reason)
            return QString::fromUtf8(text);
    }
    // Only 0x3480 to 0x34FF reach the cause table, which means causes 0 to 127. Unlike InfoText,
    // reasons from 0x3400 to 0x347F fall through to the generic text. For example, 0x3490 is
    // 0x3480 + 16 and gives "Normal call clearing".
    if (Reason >= 0x3480 && Reason <= 0x34FF) {
        for (const auto &[cause, text] : causes) {
            // A cause missing from the table, such as 0x3484 (cause 4), falls through to the
            // generic text.
            if (0x3480 + cause == Reason)
                return QString::fromUtf8(text);
        }
    }
    // The reason is printed in at least four upper-case hex digits and, unlike InfoText, without
    // "0x". For example, 0x3484 gives "Unknown reason 3484".
    return QStringLiteral("Unknown reason ") + QStringLiteral("%1").arg(Reason, 4, 16, QLatin1Char('0')).toUpper();
}
