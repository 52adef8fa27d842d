// The program's services, pages and data module in the test process, with a presenter that answers the
// message dialog, and a medium that the tests control.
#pragma once

#include "general/foundation/exception.h"
#include "general/foundation/qorinfo.h"
#include "setup/tarvexmain.h"
#include "setup/tarvexmediumfrm.h"
#include "setup/tarvexmparmfrm.h"
#include "setup/tarvosprogram.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/support/testenv.h"
#include "transfer/transfermedium.h"

#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Builds one edit at `Bounds` on the panel; answers validation with `Valid`.
class ScriptedMedium : public TTransferMedium
{
public:
    explicit ScriptedMedium(const QString &parameter) : TTransferMedium(parameter) { last = this; }
    ~ScriptedMedium() override { last = nullptr; }
    static inline ScriptedMedium *last = nullptr;
    static inline QRect Bounds{8, 8, 100, 20};
    static inline bool Valid = true;
    static inline bool OnPage = false;      // the control lies in the medium's settings container
    static inline bool AbortOnOpen = false; // opening the archive ends in a silent abort, as a failed transfer does
    QStringList calls;
    QPointer<QLineEdit> label;

    bool GetRemoveable() override { return false; }
    qint64 GetFreeSpace() override { return 0; }
    QString GetParm() override { return QString(); }
    void SetParm(const QString &) override {}
    QString GetCaption() override { return QStringLiteral("Testmedium"); }
    void GetMediumNames(QString &, QString &) override {}
    void ConfigStart(QWidget *panel) override
    {
        calls.append(QStringLiteral("start"));
        label = new QLineEdit(QStringLiteral("Einstellung"), OnPage ? makeSettingsPage(panel) : panel);
        label->setGeometry(Bounds);
        label->show();
    }
    bool ConfigValidate(bool silent) override
    {
        calls.append(silent ? QStringLiteral("validate silent") : QStringLiteral("validate"));
        return Valid;
    }
    void ConfigEnd(bool discard) override
    {
        calls.append(discard ? QStringLiteral("end discard") : QStringLiteral("end"));
        delete label;
        freeSettingsPage();
    }
    std::unique_ptr<QIODevice> CreateStream(QString &, bool) override
    {
        if (AbortOnOpen)
            throw EAbort();
        return nullptr;
    }
    bool InsertMedium(int) override { return true; }
};

class SetupStation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedMedium::Bounds = QRect(8, 8, 100, 20);
        ScriptedMedium::Valid = true;
        ScriptedMedium::OnPage = false;
        ScriptedMedium::AbortOnOpen = false;
        startTarvosServices();
        presenter = std::make_unique<tarvos::test::ScriptedPresenter>();
    }
    void TearDown() override
    {
        delete parameterPage;
        delete mediumPage;
        delete main;
        GlobalInfo->Clear();
        presenter.reset();
        stopTarvosServices();
    }

    // The pages and the data module, as the program block makes them.
    void makeProgram()
    {
        mediumPage = new TfrmTarvexMedium;
        main = new TTarvexMain(nullptr, mediumPage);
        parameterPage = new TfrmTarvexMParm;
        mediumPage->ParameterPage = parameterPage;
        parameterPage->MediumPage = mediumPage;
    }

    std::unique_ptr<tarvos::test::ScriptedPresenter> presenter;
    TfrmTarvexMedium *mediumPage = nullptr;
    TTarvexMain *main = nullptr;
    TfrmTarvexMParm *parameterPage = nullptr;
};
