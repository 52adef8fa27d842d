// The main data module.
#include "setup/tarvexmain.h"

#include "general/filesystem/appexec.h"
#include "general/filesystem/filesystemfactory.h"
#include "general/filesystem/restoreprogress.h"
#include "general/filesystem/stdfilesystem.h"
#include "general/foundation/progressdialog.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qorprogramm.h"
#include "general/screens/qorform.h"
#include "platform/win/winpath.h"
#include "setup/tarvexstandardform.h"
#include "transfer/capiconnectmedium.h"
#include "transfer/filesystemmediumrestore.h"
#include "transfer/netzmedium.h"
#include "transfer/progressdialogfront.h"
#include "transfer/transferdirmedium.h"
#include "transfer/wechselmedium.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>

TTarvexMain *TarvexMain = nullptr;

namespace {

// Keeps the hourglass for its lifetime.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The installation folder of the settings ("INSTALL") in the form Windows gives a path: "." and ".." resolved,
// then the dots and blanks that end its last piece dropped ("c:\TARVOS\INSTALL." is c:\TARVOS\INSTALL; a path
// that resolves to nothing is the root, as every path without a drive lies on c:). The file system "zub" is its
// parent and SETUP.EXE starts in it, both taken from this one form, so that "zub" is the parent of the folder
// the set-up starts in however the value is spelt.
QString installFolder()
{
    QString folder = win::plainPath(GetDatenPfad(QStringLiteral("INSTALL"), QString()));
    while (folder.endsWith(QLatin1Char('.')) || folder.endsWith(QLatin1Char(' ')))
        folder.chop(1);
    return folder.isEmpty() ? QStringLiteral("\\") : folder;
}

// The windows of the program, in the order of their keys. A message shown meanwhile may see one of them go.
QList<QPointer<TQORForm>> windowsByKey()
{
    QList<QPointer<TQORForm>> forms;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *form = qobject_cast<TQORForm *>(widget))
            forms.append(form);
    }
    std::sort(forms.begin(), forms.end(), [](const auto &a, const auto &b) { return a->WindowKey() < b->WindowKey(); });
    return forms;
}

} // namespace

TTarvexMain::TTarvexMain(QObject *owner, TTarvexStandardForm *firstPage)
    : QObject(owner), AppExec(new TAppExec(this)), FSFactory(new TFileSystemFactory(this)),
      MFactory(new TMediumFactory(this)), FSRestore(new TFileSystemMediumRestore(this)),
      ProgressDialog(new TQORStdProgressDialog(this)), m_firstPage(firstPage),
      m_progressFront(new ProgressDialogFront(ProgressDialog, this))
{
    setObjectName(QStringLiteral("TarvexMain"));
    AppExec->setWait(false);
    AppExec->setWindowState(wsNormal);

    ProgressDialog->setCaption(QStringLiteral("Archiv auspacken"));
    ProgressDialog->setAbortButton(false);
    ProgressDialog->setAbortBtnCaption(QStringLiteral("Abbrechen"));
    ProgressDialog->setCountingEnabled(true);
    ProgressDialog->setDialogPosition(dpScreenCenter);
    ProgressDialog->setDisableOwner(false);
    ProgressDialog->setElementSpacing(15);
    ProgressDialog->setWidth(350);
    ProgressDialog->setHeight(250);
    m_progressFront->addBarIfMissing(QStringLiteral("BarFile"), QStringLiteral("Datei:"));
    m_progressFront->addBarIfMissing(QStringLiteral("BarTotal"), QStringLiteral("Volume:"));
    m_progressFront->addCounterIfMissing(QStringLiteral("CounterFile"), QStringLiteral("Datei:"));

    FSRestore->setMediumFactory(MFactory);
    FSRestore->MediumKennung = QStringLiteral("INST");
    FSRestore->setFactory(FSFactory);
    FSRestore->setProgressDlg(m_progressFront);

    TarvexMain = this;
    TarvexMainCreate();
}

TTarvexMain::~TTarvexMain()
{
    if (TarvexMain == this)
        TarvexMain = nullptr;
}

void TTarvexMain::TarvexMainCreate()
{
    MFactory->RegisterMedium(QStringLiteral("WMEDIUM"), QStringLiteral("Wechselmedium (Diskette/Jaz/Zip/CD/DVD)"),
                             QString(), mediumClass<TWechselMedium>);
    MFactory->RegisterMedium(QStringLiteral("NMEDIUM"), QStringLiteral("Netz"), QString(), mediumClass<TNetzMedium>);
    MFactory->RegisterMedium(QStringLiteral("TRANSFER"), QStringLiteral("Transferverzeichnis"), QString(),
                             mediumClass<TTransferDirMedium>);
    MFactory->RegisterMedium(QStringLiteral("CAPI"), QStringLiteral("ISDN"), QString(),
                             mediumClass<TCapiConnectMedium>);
    FSFactory->RegisterFileSystem(QStringLiteral("zub"), QString(),
                                  PfadVerbinden(installFolder(), QStringLiteral("..")),
                                  fileSystemClass<TStdFileSystem>);
}

void TTarvexMain::Execute()
{
    if (m_firstPage)
        m_firstPage->Execute();
}

void TTarvexMain::ExecuteInst()
{
    WaitCursor cursor;
    FSRestore->Medium = MediumCode;
    try {
        FSRestore->Execute(0);
    } catch (const EAbort &) {
        throw; // silent: whoever aborted has told the user already (a failed transfer)
    } catch (const std::exception &failure) {
        if (!GlobalInfo || !GlobalInfo->IsEmpty())
            throw;
        const QString text = dynamic_cast<const Exception *>(&failure)
                                 ? static_cast<const Exception &>(failure).message()
                                 : QString::fromLocal8Bit(failure.what());
        GlobalInfo->CheckRaiseParams(QStringLiteral("TTarvexMain.ExecuteInst"), {text}, nullptr, nullptr, 24,
                                     QStringLiteral("TARVUEB"));
    }
    AppExec->setExePath(installFolder());
    AppExec->setExeName(QStringLiteral("SETUP.EXE"));
    AppExec->setExeParams({});
    // The station's settings file is the set-up's from its start: it may write it at once. What the program keeps
    // there, the geometry of its windows, is saved before; once the set-up runs, the windows write nothing more.
    const QList<QPointer<TQORForm>> windows = windowsByKey();
    for (const QPointer<TQORForm> &window : windows) {
        if (window)
            window->SaveFormGeometry();
    }
    AppExec->Execute();
    for (const QPointer<TQORForm> &window : windows) {
        if (window)
            window->LeaveSettingsFile();
    }
    if (QORProgramm)
        QORProgramm->ExitCode = ExitSetupStarted;
}
