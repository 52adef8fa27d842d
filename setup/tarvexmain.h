// The main data module of the set-up program: it owns the medium and file-system factories, the restore
// engine, the progress dialog and the process launcher for the whole run, registers the media and the target
// file system "zub", and carries out the installation once a medium has been chosen and configured.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class RestoreProgress;
class TAppExec;
class TFileSystemFactory;
class TFileSystemMediumRestore;
class TMediumFactory;
class TQORStdProgressDialog;
class TTarvexStandardForm;

// The exit codes of a run: SETUP.EXE was started, the installation failed, the user cancelled.
enum TarvosExitCode : int { ExitSetupStarted = 0, ExitFailed = 1, ExitCancelled = 2 };

class TTarvexMain : public QObject
{
    Q_OBJECT
public:
    // Created after the medium choice page, which becomes the first page.
    TTarvexMain(QObject *owner, TTarvexStandardForm *firstPage);
    ~TTarvexMain() override;

    TAppExec *AppExec;
    TFileSystemFactory *FSFactory;
    TMediumFactory *MFactory;
    TFileSystemMediumRestore *FSRestore;
    TQORStdProgressDialog *ProgressDialog;

    QString MediumCode; // the chosen medium, written when the medium choice page is left

    // OnCreate: the media and the file system "zub" (a second call registers nothing twice).
    void TarvexMainCreate();
    // Starts the wizard with the first page.
    void Execute();
    // Restores the archive "INST" from the chosen medium into "zub" and starts "SETUP.EXE" in the
    // installation directory. A failed restore records message 24 of "TARVUEB" with the failure's text (unless
    // a message is pending already) and raises it; a silent abort (EAbort) passes as it is. SETUP.EXE is not
    // started then.
    void ExecuteInst();

private:
    QPointer<TTarvexStandardForm> m_firstPage;
    RestoreProgress *m_progressFront;
};

// The data module of the running program (set while it exists).
extern TTarvexMain *TarvexMain;
