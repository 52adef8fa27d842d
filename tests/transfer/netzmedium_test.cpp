// The network and transfer-directory media.
#include "transfer/netzmedium.h"

#include "general/foundation/qorallg.h"
#include "tests/transfer/mediastation.h"
#include "transfer/anchors.h"
#include "transfer/transferdirmedium.h"

#include <QIODevice>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QWidget>

using tarvos::test::MediaStation;

namespace {

class NetzMedium : public MediaStation
{
protected:
    void SetUp() override
    {
        MediaStation::SetUp();
        const QString c = testenv::driveC();
        // Three profiles of one linked settings file; "alt" has no FERTIG directory, "filiale" is current.
        testenv::station().writeSettings("[PROFILES]\r\nnet.zentrale=Zentrale Hamburg\r\nnet.filiale=Filiale Kiel\r\n"
                                         "net.alt=Altes Profil\r\n[CURRENTPROFILE]\r\nCURRENT=NET.FILIALE\r\n"
                                         "[LINKS]\r\nnet=c:\\net.ini\r\n");
        // Builds the linked file c:\net.ini with FERTIG and STATEMP entries for zentrale and
        // filiale, and creates those directories. The dir.alt section names a FERTIG directory
        // that is never created.
        QByteArray net;
        for (const char *name : {"zentrale", "filiale"}) {
            const QByteArray n(name);
            net += "[dir." + n + "]\r\nFERTIG=c:\\" + n + "\\fertig\r\nSTATEMP=c:\\" + n + "\\temp\r\n";
            QDir().mkpath(c + "/" + n + "/fertig");
            QDir().mkpath(c + "/" + n + "/temp");
        }
        net += "[dir.alt]\r\nFERTIG=c:\\nirgends\r\n";
        ASSERT_TRUE(testenv::writeFile(c + "/net.ini", net));
        // Reads the settings just written, so it must come after both files exist.
        SystemParameterLesen();
    }
    void TearDown() override
    {
        // Settings are stopped before the station's own teardown clears the global info and stops
        // the message service.
        stopSettings();
        MediaStation::TearDown();
    }
};

TEST_F(NetzMedium, ReadsFromTheOwnStatempAndShowsTheCurrentProfile)
{
    // The parameter is matched without regard to case: NET.ZENTRALE selects row 0, and GetParm
    // returns the stored lower-case name. Of the three profiles only net.zentrale is offered,
    // while the current one, Filiale Kiel, is given as text.
    TNetzMedium medium(QStringLiteral("NET.ZENTRALE"));
    EXPECT_EQ(medium.Profiles, QStringList{QStringLiteral("net.zentrale=Zentrale Hamburg")});
    EXPECT_EQ(medium.CurrentProfileText, QStringLiteral("Filiale Kiel"));
    EXPECT_EQ(medium.Selected, 0);
    EXPECT_EQ(medium.GetParm(), QStringLiteral("net.zentrale"));
    medium.SetParm(QStringLiteral("net.alt"));
    // net.alt is not among the offered profiles, so nothing is selected.
    EXPECT_EQ(medium.Selected, -1);
    EXPECT_EQ(medium.GetFreeSpace(), 0); // no profile chosen: no error

    QWidget panel;
    panel.resize(472, 112);
    medium.ConfigStart(&panel);
    const auto labels = panel.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Das aktuelle Verzeichnisprofil ist Filiale Kiel."));
    panel.resize(572, 212); // the label keeps its distances to the panel's edges through its container
    controls::applyAnchors(&panel);
    // The label keeps 4 pixels on each side: 572 - 8 = 564 wide and 212 - 8 = 204 high.
    EXPECT_EQ(labels[0]->geometry(), QRect(4, 4, 564, 204));
    panel.resize(472, 112);
    controls::applyAnchors(&panel);
    EXPECT_TRUE(medium.ConfigValidate(false)); // reading always validates
    medium.ConfigEnd(true);
    // ConfigEnd removes every control it placed on the panel.
    EXPECT_TRUE(panel.findChildren<QWidget *>().isEmpty());
    {
        TNetzMedium open{QString()};
        open.ConfigStart(&panel);
        EXPECT_EQ(panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly),
                  QList<QWidget *>{open.settingsPage()}); // one container holds the controls
    } // a medium that ends with its configuration open takes its controls along
    EXPECT_TRUE(panel.findChildren<QWidget *>().isEmpty());

    // With no profile selected (Selected is -1 since net.alt), the volume is read from c:\STATEMP
    // as Kennung plus "001" plus the extension. The extension found becomes Format.
    file(testenv::driveC() + QStringLiteral("/STATEMP/INST001.SAR"), "own");
    medium.Kennung = QStringLiteral("INST");
    QString name;
    std::unique_ptr<QIODevice> stream = medium.CreateStream(name, true);
    ASSERT_TRUE(stream);
    EXPECT_EQ(name, QStringLiteral("c:\\STATEMP\\INST001.SAR"));
    EXPECT_EQ(medium.Format, QStringLiteral("SAR"));
}

TEST_F(NetzMedium, WritingNeedsAChosenProfile)
{
    TNetzMedium medium{QString()};
    // Mode 1 writes, and writing needs a profile; the empty parameter leaves none chosen.
    medium.Mode = 1;
    QWidget panel;
    panel.resize(472, 112);
    medium.ConfigStart(&panel);
    auto *list = panel.findChild<QListWidget *>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 1);
    // Validation fails and shows message NMEDIUM 1000 through the presenter.
    EXPECT_FALSE(medium.ConfigValidate(false));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].group, QStringLiteral("NMEDIUM"));
    EXPECT_EQ(presenter.shown[0].number, 1000);
    // A choice with the keyboard is taken at once, like a click: it survives the controls' end.
    list->setFocus();
    // Down on the list moves to row 0, and the medium takes that choice at once.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(medium.Selected, 0);
    medium.ConfigEnd(true);
    EXPECT_EQ(medium.Selected, 0);
    medium.Kennung = QStringLiteral("INST");
    medium.Format = QStringLiteral("SAR");
    QString name;
    // Writing goes to the chosen profile's STATEMP, c:\zentrale\temp, with the Format set
    // beforehand used as the extension.
    ASSERT_TRUE(medium.CreateStream(name, true));
    EXPECT_EQ(name, QStringLiteral("c:\\zentrale\\temp\\INST001.SAR"));
}

using TransferDirMedium = MediaStation;

TEST_F(TransferDirMedium, ValidatesTheDirectoryAndNamesTheVolumeWithOrWithoutABackslash)
{
    const QString c = testenv::driveC();
    file(c + QStringLiteral("/tr/INST001.ZIP"), "zip");
    // With or without the trailing backslash, the directory gives the same volume name with a
    // single separator.
    for (const QString &dir : {QStringLiteral("c:\\tr"), QStringLiteral("c:\\tr\\")}) {
        TTransferDirMedium medium(dir);
        medium.Kennung = QStringLiteral("INST");
        QString name;
        ASSERT_TRUE(medium.CreateStream(name, true));
        EXPECT_EQ(name, QStringLiteral("c:\\tr\\INST001.ZIP"));
        EXPECT_EQ(medium.Format, QStringLiteral("ZIP"));
    }

    // A medium with an empty directory fails validation with TRANSFER 25, and the message is
    // anchored at the edit control.
    TTransferDirMedium medium{QString()};
    QWidget panel;
    panel.resize(472, 112);
    medium.ConfigStart(&panel);
    ASSERT_TRUE(medium.edit());
    EXPECT_FALSE(medium.ConfigValidate(false));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].group, QStringLiteral("TRANSFER"));
    EXPECT_EQ(presenter.shown[0].number, 25);
    EXPECT_EQ(presenter.shown[0].anchorControl, medium.edit());
    medium.edit()->SetText(QStringLiteral("c:\\TR")); // taken at once, found without regard to case
    medium.ConfigEnd(true);
    EXPECT_EQ(medium.Directory, QStringLiteral("c:\\TR"));
    // Validation with true now passes, because c:\TR finds the directory created as tr.
    EXPECT_TRUE(medium.ConfigValidate(true));

    medium.Directory = QStringLiteral("c:\\leer");
    QDir().mkpath(c + QStringLiteral("/leer"));
    QString name = QStringLiteral("x");
    // A directory holding no volume of the Kennung throws and leaves TRANSFER 101 in GlobalInfo.
    // The name passed in ("x") is cleared, and Format stays empty.
    EXPECT_THROW(medium.CreateStream(name, true), EQORException);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("TRANSFER"));
    EXPECT_EQ(GlobalInfo->Number(), 101);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(medium.Format.isEmpty());
}

TEST_F(TransferDirMedium, AVolumeItWritesIsANewFileThatTakesItsNameWhenWhole)
{
    // Another user put something at the volume's name beforehand: it is replaced, never written through.
    const QString dir = testenv::driveC() + QStringLiteral("/tr");
    // This file outside the volume directory is what each planted entry refers to; it must still
    // read "draussen" at the end.
    const QString outside = testenv::root() + QStringLiteral("/draussen.dat");
    const struct
    {
        const char *name;
        testenv::Planted what;
    } rows[] = {
        {"SymbolicLink", testenv::Planted::SymbolicLink},
        {"HardLink", testenv::Planted::HardLink},
        {"Fifo", testenv::Planted::Fifo},
    };
    TTransferDirMedium medium(QStringLiteral("c:\\tr"));
    medium.Mode = 1;
    medium.Kennung = QStringLiteral("INST");
    medium.Format = QStringLiteral("SAR");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Opening a fifo for writing with no reader blocks under POSIX; the watchdog bounds each
        // row.
        testenv::Watchdog guard(row.name, 20);
        // Each row starts from an empty directory and a freshly written outside file.
        QDir(dir).removeRecursively();
        ASSERT_TRUE(testenv::writeFile(outside, "draussen"));
        ASSERT_TRUE(testenv::plant(row.what, dir + QStringLiteral("/INST001.SAR"), outside));
        const QStringList planted = testenv::tree(dir);
        // The unfinished volume (whole false) goes first, then a whole one, both at the same
        // planted name.
        for (const bool whole : {false, true}) {
            QString name;
            std::unique_ptr<QIODevice> stream = medium.CreateStream(name, true);
            ASSERT_TRUE(stream);
            EXPECT_EQ(name, QStringLiteral("c:\\tr\\INST001.SAR"));
            ASSERT_EQ(stream->write("Archiv"), 6);
            bool ok = whole;
            // ok goes in as `whole` and must come back unchanged in both passes.
            medium.FreeStream(std::move(stream), ok);
            EXPECT_EQ(ok, whole);
            if (!whole) {
                EXPECT_EQ(testenv::tree(dir), planted) << "a volume that is not whole takes no name";
            }
        }
        // After the whole pass, the planted entry is gone and a new file of the 6 bytes written
        // stands at its name.
        EXPECT_EQ(testenv::tree(dir), QStringList{QStringLiteral("INST001.SAR 6")});
        EXPECT_EQ(testenv::readFile(outside), "draussen");
    }
}

} // namespace
