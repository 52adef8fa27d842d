// The program block of Tarvos.
#include "setup/tarvosprogram.h"

#include "dictionary/dictionary.h"
#include "general/filesystem/stdfilesystem.h"
#include "general/filesystem/zip.h"
#include "general/foundation/looksettings.h"
#include "general/foundation/meldungdialog.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qorprogramm.h"
#include "general/screens/scanprogressdialog.h"
#include "platform/vcl/display.h"
#include "platform/vcl/system.h"
#include "platform/win/winpath.h"
#include "setup/notinfomeldungen.h"
#include "setup/tarvexmain.h"
#include "setup/tarvexmediumfrm.h"
#include "setup/tarvexmparmfrm.h"
#include "transfer/driveinfo.h"

#include <cstdio>

TarvosApplication::TarvosApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TarvosApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (applicationExceptionEvent())
            applicationExceptionEvent()(receiver, std::current_exception());
        else
            QCoreApplication::exit(ExitFailed);
    }
    return false;
}

void startTarvosServices()
{
    LoadQorColors();
    LoadQorFontNames();
    LoadQorFontSizes();
    LoadFocusRahmen();
    startMessageService();
    installMeldungDialog();
    SystemParameterLesen();
    RegisterDictionary(); // every record and message definition, with its links, before the program object
    PrgClassInitialize();
    TarvexInitInitialize();             // last: the program's texts and its handler for unhandled exceptions
    QORProgramm->ExitCode = ExitFailed; // until SETUP.EXE has been started
    installScanProgressDialog();        // record scans that show their progress show this dialog
    // The ZIP reader asks for disks in the message dialog and learns about drives from the drive table.
    StdFileSysInitialize();
    SetZipDriveProbe({[](const QString &path) { return drives::driveType(path.left(3)); },
                      [](const QString &path) -> std::optional<QString> {
                          if (!drives::driveType(path.left(3)))
                              return std::nullopt;
                          return drives::volumeLabel(path.left(3));
                      }});
}

void stopTarvosServices()
{
    // The pending message is reported here, before the program's texts are removed, so that the report shows
    // its text and parameters (message 24 of "TARVUEB" with the failure's reason).
    if (GlobalInfo && !GlobalInfo->IsEmpty()) {
        GlobalInfo->ShowDesignFehler();
        GlobalInfo->ShowMeldung(0);
    }
    SetZipDriveProbe({});
    SetMessageBoxCallback({});
    UnregisterDictionary();
    stopSettings();
    TarvexInitFinalize();
    stopMessageService();
}

int runTarvos(int argc, char **argv, const std::function<std::unique_ptr<QObject>()> &startDriver)
{
    // The folders the environment names stay where they are when the launcher changes into the installation
    // folder.
    win::anchorEnvironmentPaths();
    // Without its display the application could not even be made: that is said, and the run ends as failed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    vcl::DisplayHold display;
    if (!display.waitForDisplay(arguments)) {
        const QString text =
            display.displayName().isEmpty()
                ? QStringLiteral("Einrichten: Es ist keine Anzeige angegeben (DISPLAY oder -display).\n")
                : QStringLiteral("Einrichten: Die Anzeige \"%1\" ist nicht erreichbar.\n").arg(display.displayName());
        std::fputs(qPrintable(text), stderr);
        return ExitFailed;
    }
    TarvosApplication app(argc, argv);
    display.release();                    // the application holds its own connection now
    app.setQuitOnLastWindowClosed(false); // the pages hide and show; only the program ends the run
    // The application's title. Not as display name: X11 would append that to every window title
    // ("Einrichten - Medium auswählen — Einrichten").
    app.setApplicationName(QStringLiteral("Einrichten"));
    vcl::installQtTranslations(); // Qt's own dialogs (folder chooser, print dialog) speak German too
    startTarvosServices();
    std::unique_ptr<QObject> driver = startDriver ? startDriver() : nullptr;
    int exitCode = ExitFailed;
    // The settings name the folders the installation goes to: a settings file that is there but cannot be read
    // ends the run before anything is restored into the default folders.
    if (settingsFileReadable()) {
        auto *mediumPage = new TfrmTarvexMedium;
        auto *main = new TTarvexMain(&app, mediumPage);
        auto *parameterPage = new TfrmTarvexMParm;
        mediumPage->ParameterPage = parameterPage;
        parameterPage->MediumPage = mediumPage;
        try {
            main->Execute();
        } catch (...) {
            if (applicationExceptionEvent())
                applicationExceptionEvent()(&app, std::current_exception());
        }
        app.exec();
        exitCode = QORProgramm->ExitCode; // taken before the pages go
        vcl::destroyForm(parameterPage);
        vcl::destroyForm(mediumPage);
        delete main;
    }
    driver.reset();
    stopTarvosServices();
    return exitCode;
}
