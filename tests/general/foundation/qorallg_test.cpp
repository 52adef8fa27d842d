// The settings file: data directories, links and profiles, the cache, section "SYSTEM", and the two
// screen helpers.
#include "general/foundation/qorallg.h"

#include "general/foundation/format.h"
#include "general/foundation/qorinfo.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

using tarvos::test::ScriptedPresenter;

namespace {

class Settings : public testing::Test
{
protected:
    // Each test starts the message service and ends by releasing the settings holder and clearing
    // GlobalInfo, so no cached value or pending info reaches the next test.
    void SetUp() override { startMessageService(); }
    void TearDown() override
    {
        stopSettings();
        GlobalInfo->Clear();
        stopMessageService();
    }
    static void writeSettings(const char *text) { testenv::station().writeSettings(text); }

    const QString cDrive = testenv::driveC();
    // The SetActiveControl test below reads plainBoxes from this presenter.
    ScriptedPresenter presenter;
};

} // namespace

TEST(PfadVerbinden, Joins)
{
    struct Row
    {
        const char *first;
        const char *second;
        const char *expected;
    };
    // The rows expect exactly one backslash between the parts whether either side brings one, an
    // empty second part to return the first without a trailing backslash, and an empty first part
    // to leave a leading backslash.
    const Row rows[] = {
        {"c:", "daten", "c:\\daten"},
        {"c:\\", "daten", "c:\\daten"},
        {"c:", "\\daten", "c:\\daten"},
        {"c:\\", "\\daten", "c:\\daten"},
        {"", "x", "\\x"},
        {"", "", ""},
        {"c:\\daten", "", "c:\\daten"},
        {"c:\\daten\\", "", "c:\\daten"},
        {"c:", "\\\\srv\\x", "c:\\\\srv\\x"},
        {"d:\\a", "b\\c.bt", "d:\\a\\b\\c.bt"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.first << " + " << r.second);
        EXPECT_EQ(PfadVerbinden(QString::fromUtf8(r.first), QString::fromUtf8(r.second)),
                  QString::fromUtf8(r.expected));
    }
}

TEST_F(Settings, NoSettingsFileGivesDefaultsAndAStartNote)
{
    // There is no settings file here, so reading falls back to defaults.
    SystemParameterLesen();
    EXPECT_EQ(GetDatenPfad(QStringLiteral("STADATA"), QStringLiteral("artfile.bt")),
              QStringLiteral("c:\\STADATA\\artfile.bt"));
    // The missing file is kept as a start note rather than raised, which is why GlobalInfo stays
    // empty.
    EXPECT_EQ(startMeldung().context, QStringLiteral("ParameterFuell"));
    EXPECT_EQ(startMeldung().number, 101);
    EXPECT_EQ(startMeldung().group, QStringLiteral("QORALLG"));
    EXPECT_EQ(startMeldung().file, QStringLiteral("c:\\temlor.ini"));
    EXPECT_EQ(startMeldung().status, 12);
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    EXPECT_FALSE(ProxyAktiv);
    EXPECT_EQ(formatSettings().DecimalSeparator, u',');
}

TEST_F(Settings, DirectoryOfADataGroup)
{
    writeSettings("[dir]\r\n"
                  "STADATA=d:\\daten\r\n"
                  "STATEMP=daten\r\n"
                  "STAHILF=\\daten\r\n"
                  "MDEDATA=\\\\srv\\x\r\n"
                  "Bilder=\r\n"
                  "[dir.ROOTED]\r\n"
                  "STADATA=daten\r\n"
                  "zubroot=e:\\zub\r\n");
    SystemParameterLesen();
    // A readable settings file leaves no start note.
    EXPECT_EQ(startMeldung().context, QString());
    struct Row
    {
        const char *linked;
        const char *group;
        const char *file;
        const char *expected;
    };
    // Rows: an absolute entry is used as is; a relative one, one with a leading backslash, or a
    // UNC path gets "c:" in front; an empty entry gives the root; an unknown group is taken as a
    // folder name under the root; an empty group returns the file alone; group names match without
    // regard to case. In profile ROOTED, zubroot replaces "c:" as root.
    const Row rows[] = {
        {"", "STADATA", "artfile.bt", "d:\\daten\\artfile.bt"},
        {"", "STATEMP", "artfile.bt", "c:\\daten\\artfile.bt"},
        {"", "STAHILF", "artfile.bt", "c:\\daten\\artfile.bt"},
        {"", "MDEDATA", "artfile.bt", "c:\\\\srv\\x\\artfile.bt"},
        {"", "Bilder", "b.bt", "c:\\b.bt"},
        {"", "INSTALL", "", "c:\\INSTALL"},
        {"", "", "artfile.bt", "artfile.bt"},
        {"", "STADATA", "", "d:\\daten"},
        {"", "stadata", "x.bt", "d:\\daten\\x.bt"},
        {"ROOTED", "STADATA", "a.bt", "e:\\zub\\daten\\a.bt"},
        {"ROOTED", "FERTIG", "", "e:\\zub\\FERTIG"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.linked << "/" << r.group << "/" << r.file);
        EXPECT_EQ(
            GetLinkedDatenPfad(QString::fromUtf8(r.linked), QString::fromUtf8(r.group), QString::fromUtf8(r.file)),
            QString::fromUtf8(r.expected));
    }
}

TEST_F(Settings, LinkedSettingsFiles)
{
    const QString d = testenv::root() + QStringLiteral("/drive_d");
    // The test maps drive d: to a folder of its own so the linked files can be found there.
    testenv::mapDrive(u'd', d);
    writeSettings("[LINKS]\r\n"
                  "ONE=d:\\one.ini\r\n"
                  "TWO=d:\\two.ini\r\n"
                  "GONE=d:\\missing.ini\r\n"
                  "[dir.P]\r\n"
                  "STADATA=c:\\own\r\n");
    testenv::writeFile(d + QStringLiteral("/one.ini"), "[dir.P]\r\nSTADATA=x:\\eins\r\n");
    testenv::writeFile(d + QStringLiteral("/two.ini"), "[dir.P]\r\nSTADATA=zwei\r\nzubroot=y:\r\n");
    // A linked name such as "ONE.P" picks the file listed under that key in [LINKS] and reads
    // profile P's section from it.
    SystemParameterLesen();
    EXPECT_EQ(GetLinkedDatenPfad(QStringLiteral("ONE.P"), QStringLiteral("STADATA"), QStringLiteral("a.bt")),
              QStringLiteral("x:\\eins\\a.bt"));
    // The same profile in another file keeps its own directory and root.
    EXPECT_EQ(GetLinkedDatenPfad(QStringLiteral("TWO.P"), QStringLiteral("STADATA"), QStringLiteral("a.bt")),
              QStringLiteral("y:\\zwei\\a.bt"));
    // Without a prefix the profile's section comes from the settings file itself.
    EXPECT_EQ(GetLinkedDatenPfad(QStringLiteral("P"), QStringLiteral("STADATA"), QStringLiteral("a.bt")),
              QStringLiteral("c:\\own\\a.bt"));
    EXPECT_EQ(GetLinkedDatenPfad(QStringLiteral("GONE.P"), QStringLiteral("STADATA"), QStringLiteral("a.bt")),
              QStringLiteral("???"));
    // An unknown prefix names no other file.
    EXPECT_EQ(GetLinkedDatenPfad(QStringLiteral("NONE.P"), QStringLiteral("STADATA"), QStringLiteral("a.bt")),
              QStringLiteral("c:\\own\\a.bt"));
}

TEST_F(Settings, CachedValuesStayWhileTheHolderLives)
{
    writeSettings("[X]\r\nKey=first\r\n");
    SystemParameterLesen();
    // The first read of a missing key caches the default "a"; the section name matches without
    // regard to case, so the next read gets "a", not "b".
    EXPECT_EQ(StdIniReadString(QStringLiteral("X"), QStringLiteral("Missing"), QStringLiteral("a")),
              QStringLiteral("a"));
    EXPECT_EQ(StdIniReadString(QStringLiteral("x"), QStringLiteral("Missing"), QStringLiteral("b")),
              QStringLiteral("a"));
    EXPECT_EQ(StdIniReadString(QStringLiteral("X"), QStringLiteral("Key"), QString()), QStringLiteral("first"));
    writeSettings("[X]\r\nKey=second\r\n");
    // While the holder lives, a change on disk is not seen.
    EXPECT_EQ(StdIniReadString(QStringLiteral("X"), QStringLiteral("Key"), QString()), QStringLiteral("first"));
    stopSettings();
    // Without the holder nothing is cached.
    EXPECT_EQ(StdIniReadString(QStringLiteral("X"), QStringLiteral("Key"), QString()), QStringLiteral("second"));
    EXPECT_EQ(StdIniReadString(QStringLiteral("X"), QStringLiteral("Missing"), QStringLiteral("b")),
              QStringLiteral("b"));
}

TEST_F(Settings, WindowIntegersReachTheDisk)
{
    writeSettings("; Station\r\n[WINDOW]\r\nTFrmA.Left=5\r\n");
    SystemParameterLesen();
    StdIniWriteInteger(QStringLiteral("WINDOW"), QStringLiteral("TFrmA.Left"), 17);
    StdIniWriteInteger(QStringLiteral("WINDOW"), QStringLiteral("TFrmA.Top"), -3);
    // Writes reach the file at once: the existing key is changed in place, the new one appended to
    // its section, and the comment line kept.
    EXPECT_EQ(testenv::readFile(cDrive + QStringLiteral("/temlor.ini")),
              QByteArray("; Station\r\n[WINDOW]\r\nTFrmA.Left=17\r\nTFrmA.Top=-3\r\n"));
    EXPECT_EQ(StdIniReadInteger(QStringLiteral("WINDOW"), QStringLiteral("TFrmA.Left"), 0), 17);
    EXPECT_EQ(StdIniReadInteger(QStringLiteral("WINDOW"), QStringLiteral("TFrmA.Width"), 99), 99);
}

TEST_F(Settings, ARefusedWriteIsRaisedWithItsReasonAndLeavesTheFile)
{
    const QByteArray before = "; Station\r\n[WINDOW]\r\nTFrmA_Left=5\r\n";
    const struct
    {
        const char *name;
        QString key;
        bool readOnlyFolder;
        QString reason;
    } rows[] = {
        {"KeyOutsideTheCodePage", QStringLiteral("TFrmŁódź_Left"), false,
         QStringLiteral("Das Zeichen \u201E\u0141\u201C kann nicht in die Einstellungsdatei c:\\temlor.ini "
                        "geschrieben werden: Windows-1252 kennt es nicht.")},
        {"ReadOnlyFolder", QStringLiteral("TFrmA_Left"), true,
         QStringLiteral("Die Einstellungsdatei c:\\temlor.ini kann nicht geschrieben werden: keine Berechtigung")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from the same file content.
        writeSettings(before.constData());
        {
            std::optional<testenv::ReadOnlyFolder> readOnly;
            // The optional makes the folder read-only only for this row; the block ends that state
            // before the file is read below and before the next row writes it.
            if (r.readOnlyFolder)
                readOnly.emplace(cDrive);
            // A refused write is raised as EQORException, and GlobalInfo carries group, number
            // 105, the file, one reason and the call trace.
            EXPECT_THROW(StdIniWriteInteger(QStringLiteral("WINDOW"), r.key, 17), EQORException);
        }
        EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("QORALLG"));
        EXPECT_EQ(GlobalInfo->Number(), 105);
        EXPECT_EQ(GlobalInfo->File(), QStringLiteral("c:\\temlor.ini"));
        ASSERT_EQ(GlobalInfo->Params().Count(), 1);
        EXPECT_EQ(GlobalInfo->Params().AsArray()[0].toString(), r.reason);
        EXPECT_EQ(GlobalInfo->Trace(), QStringList({"IniFile.writeInteger", "StdIniWriteInteger"}));
        EXPECT_EQ(testenv::readFile(cDrive + QStringLiteral("/temlor.ini")), before);
        // Clearing keeps each row's checks to its own info.
        GlobalInfo->Clear();
    }
}

TEST_F(Settings, HolderCountsItsUsers)
{
    IniFile *a = GetStdZUBIni();
    IniFile *b = GetStdZUBIni();
    // While it has users the holder hands out the same object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->path(), QStringLiteral("c:\\temlor.ini"));
    ReleaseStdZUBIni();
    ReleaseStdZUBIni();
    ReleaseStdZUBIni(); // one release too many does no harm
    qputenv("TEMLOR", "c:\\other.ini");
    // Once every user has released it, the next Get reads TEMLOR again and opens the file named
    // there.
    EXPECT_EQ(GetStdZUBIni()->path(), QStringLiteral("c:\\other.ini"));
    ReleaseStdZUBIni();
    qputenv("TEMLOR", "");
    // An empty TEMLOR falls back to c:\temlor.ini.
    EXPECT_EQ(settingsPath(), QStringLiteral("c:\\temlor.ini"));
}

TEST_F(Settings, Profiles)
{
    writeSettings("[PROFILES]\r\n"
                  "Filiale1=Erste\r\n"
                  "Filiale2=Zweite\r\n"
                  "Filiale3=Dritte\r\n"
                  "[CURRENTPROFILE]\r\n"
                  "CURRENT=Filiale2\r\n"
                  "[dir.Filiale1]\r\n"
                  "FERTIG=c:\\f1\r\n"
                  "[dir.Filiale2]\r\n"
                  "FERTIG=c:\\f2\r\n"
                  "[dir.Filiale3]\r\n"
                  "FERTIG=f3\r\n");
    QDir(cDrive).mkpath(QStringLiteral("f1"));
    QDir(cDrive).mkpath(QStringLiteral("F3")); // found without regard to case
    SystemParameterLesen();
    QStringList all;
    GetProfiles(all, false);
    EXPECT_EQ(all, QStringList({QStringLiteral("Filiale1=Erste"), QStringLiteral("Filiale2=Zweite"),
                                QStringLiteral("Filiale3=Dritte")}));
    QStringList done{QStringLiteral("old entry")};
    // With true, the list is replaced, old entry included, by the profiles whose FERTIG directory
    // exists: c:\f2 was never made, and Filiale3's relative f3 resolves under c:\.
    GetProfiles(done, true);
    EXPECT_EQ(done, QStringList({QStringLiteral("Filiale1=Erste"), QStringLiteral("Filiale3=Dritte")}));
    EXPECT_TRUE(ProfilFertig(QStringLiteral("Filiale1")));
    EXPECT_FALSE(ProfilFertig(QStringLiteral("Filiale2")));
    EXPECT_EQ(GetCurrentProfile(), QStringLiteral("Filiale2"));
}

TEST_F(Settings, SystemSectionSetsSeparatorsAndProxy)
{
    struct Row
    {
        const char *name;
        const char *text;
        bool proxy;
        QChar date;
        QChar thousand;
        QChar decimal;
        QString shortDate;
    };
    // Only the first character of a separator value is used, as "/x" shows; empty values keep the
    // defaults.
    const Row rows[] = {
        {"Applied",
         "[SYSTEM]\r\nPROXY=ja\r\nDateSeparator=/x\r\nShortDateFormat=dd/mm/yy\r\n"
         "ThousandSeparator=,\r\nDecimalSeparator=.\r\n",
         true, u'/', u',', u'.', QStringLiteral("dd/mm/yy")},
        {"ProxyNo", "[SYSTEM]\r\nPROXY=N\r\n", false, u'.', u'.', u',', QStringLiteral("dd.MM.yyyy")},
        {"EmptyValuesKeepDefaults", "[SYSTEM]\r\nPROXY=\r\nDecimalSeparator=\r\n", false, u'.', u'.', u',',
         QStringLiteral("dd.MM.yyyy")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Each row releases the holder and resets the format settings so no row sees values from
        // the one before.
        stopSettings();
        formatSettings() = FormatSettings();
        writeSettings(r.text);
        SystemParameterLesen();
        EXPECT_EQ(ProxyAktiv, r.proxy);
        EXPECT_EQ(formatSettings().DateSeparator, r.date);
        EXPECT_EQ(formatSettings().ThousandSeparator, r.thousand);
        EXPECT_EQ(formatSettings().DecimalSeparator, r.decimal);
        EXPECT_EQ(formatSettings().ShortDateFormat, r.shortDate);
    }
}

TEST_F(Settings, SetActiveControl)
{
    EXPECT_FALSE(Ggf_SetActiveControl(nullptr));
    QLineEdit alone;
    // A null control and a control without a form both fail with a plain message box each.
    EXPECT_FALSE(Ggf_SetActiveControl(&alone));
    ASSERT_EQ(presenter.plainBoxes.size(), 2u);
    EXPECT_EQ(presenter.plainBoxes[0].second, QStringLiteral("Programmierfehler: Ggf_SetActiveControl mit nil Ctrl"));
    EXPECT_EQ(presenter.plainBoxes[1].second, QStringLiteral("Programmierfehler: Ggf_SetActiveControl mit nil form"));

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit(&form);
    auto *tabs = new QTabWidget(&form);
    auto *page1 = new QWidget;
    auto *page2 = new QWidget;
    auto *onPage2 = new QLineEdit(page2);
    tabs->addTab(page1, QStringLiteral("Eins"));
    tabs->addTab(page2, QStringLiteral("Zwei"));
    auto *disabled = new QLineEdit(&form);
    disabled->setEnabled(false);
    layout->addWidget(first);
    layout->addWidget(tabs);
    layout->addWidget(disabled);

    // Later failures, not shown, disabled or on a hidden page, show no box, as the count at the
    // end stays 2.
    EXPECT_FALSE(Ggf_SetActiveControl(first)); // the form is not shown yet
    form.show();
    EXPECT_TRUE(Ggf_SetActiveControl(first));
    EXPECT_EQ(form.focusWidget(), first);
    EXPECT_FALSE(Ggf_SetActiveControl(disabled));
    EXPECT_EQ(form.focusWidget(), first);
    // A control on a page that is not shown cannot take the focus.
    EXPECT_FALSE(Ggf_SetActiveControl(onPage2));
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(Ggf_SetActiveControl(onPage2));
    EXPECT_EQ(form.focusWidget(), onPage2);
    EXPECT_EQ(presenter.plainBoxes.size(), 2u);
}

TEST_F(Settings, FormNebenRect)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QWidget reference;
    reference.setGeometry(100, 80, 400, 300);
    reference.show();
    const QRect outer = reference.frameGeometry();
    // f is the frame's side width and c the extra height above the client area.
    const int f = reference.geometry().x() - outer.x();
    const int c = reference.geometry().y() - outer.y() - f;

    QWidget small;
    small.resize(200, 100);
    FormNebenRect(&small, &reference, true);
    // The small window is placed 100, 100 from the reference's client origin, that is (400 - 200)
    // / 2 and (300 - 100) / 2.
    EXPECT_EQ(small.pos(), QPoint(outer.x() + f + 100, outer.y() + f + c + 100));

    QWidget wide;
    wide.resize(600, 500);
    FormNebenRect(&wide, &reference, false);
    // For the wide window the offset is (400 - 600) / 2 = -100 horizontally, and both coordinates
    // stop at 0.
    EXPECT_EQ(wide.pos(), QPoint(std::max(0, outer.x() + f - 100), std::max(0, outer.y() + f - (200 - c) / 2)));

    // Kept on the screen.
    reference.move(screen.width() - 150, screen.height() - 120);
    FormNebenRect(&small, &reference, true);
    EXPECT_LE(small.x() + 200, screen.width());
    EXPECT_LE(small.y() + 100, screen.height());
    // A null window or reference is accepted and moves nothing.
    FormNebenRect(nullptr, &reference, true);
    FormNebenRect(&small, nullptr, true);
}
