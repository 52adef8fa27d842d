// The program object's named parameters: read from the settings file, or through the legacy status
// interface when a host program has set its entry.
#include "general/foundation/qorprogramm.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/statusrecord.h"
#include "tests/support/testenv.h"

#include <gtest/gtest.h>

TEST(ParmLesenString, ReadsTheParameterFromTheSettingsFileOrRaisesTheInterfacesMessage)
{
    startMessageService();
    PrgClassInitialize();
    testenv::station().writeSettings("[PARAMETER]\r\nKUNDENNR=123456789\r\n");
    stopSettings();
    SystemParameterLesen();
    EXPECT_EQ(ParmLesenString(QStringLiteral("KUNDENNR"), 7), QStringLiteral("1234567"));
    EXPECT_EQ(ParmLesenString(QStringLiteral("FEHLT"), 7), QString());

    ParmLesenHook = [](LegacyStatus &status, char *, const char *) {
        InfoFelderNachCob(17, QStringLiteral("PARM"), QStringLiteral("kaputt"), 3, status.record, status.text,
                          status.status);
    };
    EXPECT_THROW(ParmLesenString(QStringLiteral("KUNDENNR"), 7), EQORException);
    ParmLesenHook = nullptr;
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("PARM"));
    EXPECT_EQ(GlobalInfo->Trace().value(0), QStringLiteral("ParmLesenString"));
    GlobalInfo->Clear();
    PrgClassInitialize(); // clears the status records again
    stopSettings();
    stopMessageService();
}
