// The restore engine's progress in the framework's progress dialog: the items it sets up and what a run
// shows in them.
#include "transfer/progressdialogfront.h"

#include "general/filesystem/filesystemrestore.h"
#include "general/filesystem/stdfilesystem.h"
#include "general/foundation/progressdialog.h"
#include "tests/support/sarwriter.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A restore engine over the single volume at `path`, read as SAR, that never offers a further
// volume.
class OneVolume : public TCustomFilesystemRestore
{
public:
    QString path;
    std::function<void()> duringRun;

protected:
    void GetMediumNames(QString &, QString &) override {}
    std::unique_ptr<QIODevice> OpenVolume(bool) override
    {
        auto file = std::make_unique<QFile>(path);
        // A file that cannot be opened gives no volume.
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        m_format = QStringLiteral("SAR");
        return file;
    }
    bool IsMultiVolume() override { return false; }
    bool RequestVolume(int) override { return false; }
};

} // namespace

TEST(ProgressDialogFront, SetsUpTheRestoreItemsAndShowsTheRun)
{
    TProgressDialog dialog;
    dialog.setAbortButton(false);
    dialog.progressBars().Add()->setItemName(QStringLiteral("barfile")); // an existing item is kept
    ProgressDialogFront front(&dialog);
    OneVolume engine;
    engine.setProgressDlg(&front);
    EXPECT_EQ(dialog.caption(), "Archiv auspacken");
    ASSERT_EQ(dialog.progressCounters().Count(), 1);
    EXPECT_EQ(dialog.FindCounter(QStringLiteral("CounterFile"))->caption(), "Datei:");
    EXPECT_EQ(dialog.FindCounter(QStringLiteral("CounterFile"))->separation(), 100);
    // Two bars means the front adds only BarTotal beside the kept item; FindBar("BarFile") below
    // reaches that kept item.
    ASSERT_EQ(dialog.progressBars().Count(), 2);
    EXPECT_EQ(dialog.FindBar(QStringLiteral("BarTotal"))->caption(), "Volume:");
    EXPECT_EQ(dialog.FindBar(QStringLiteral("BarTotal"))->progressKind(), pkGauge);

    tarvos::test::SarWriter w;
    // One file of 300000 bytes in INSTALL, so its progress reaches done == total during the run.
    w.addFile("INSTALL", "SETUP.EXE", QByteArray("x").repeated(300000));
    engine.path = testenv::root() + QStringLiteral("/INST001.SAR");
    ASSERT_TRUE(testenv::writeFile(engine.path, w.build()));
    QDir().mkpath(testenv::driveC() + QStringLiteral("/zub"));
    TFileSystemFactory factory;
    // Gives the engine c:\zub, created above, as the file system named zub.
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                               fileSystemClass<TStdFileSystem>);
    engine.setFactory(&factory);
    QStringList shown;
    // Takes a snapshot only at a file's end while the dialog is shown: the caption, the file
    // counter, the total bar's caption and the file bar's position.
    engine.OnFileProgress = [&](QObject *, qint64 done, qint64 total) {
        if (done == total && dialog.window() && dialog.window()->isVisible())
            shown << dialog.caption() << dialog.FindCounter(QStringLiteral("CounterFile"))->counter()
                  << dialog.FindBar(QStringLiteral("BarTotal"))->caption()
                  << QString::number(dialog.FindBar(QStringLiteral("BarFile"))->barPosition());
    };
    ASSERT_TRUE(engine.Execute(0));
    // During the run the caption carries " ..." and the total bar's caption the volume number;
    // once Execute returns, the dialog is hidden again.
    EXPECT_EQ(shown, QStringList({"Archiv auspacken ...", "INSTALL\\SETUP.EXE", "Volume: 1", "100"}));
    EXPECT_FALSE(dialog.window() && dialog.window()->isVisible());
}
