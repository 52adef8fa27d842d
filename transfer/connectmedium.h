// The connection medium: a transfer medium whose archive comes over a connection from a partner computer.
// It owns one connection, of the class its concrete medium names, and the transfer dialog that runs it. The
// settings page is the connection's, filled from the own station's and the partner's records of the
// connection settings file. Reading a volume runs the whole transfer, then opens the newest archive of the
// identifier among the files that arrived completely in that run (a received file keeps the sender's date,
// so an older archive lying in the "TRANSFER" directory must not win over it); a run that brought none has
// failed, however it ended.
//
// The parameter string packs the two settings lists: the comma text of OwnParams, "\#", the comma text of
// PartnerParams, each with its backslashes doubled.
#pragma once

#include "transfer/qorconnection.h"
#include "transfer/transfermedium.h"

#include <QStringList>

#include <memory>

class TTransferDialog;

class TConnectMedium : public TTransferMedium
{
public:
    // The concrete medium passes the class of its connection.
    TConnectMedium(const QString &parameter, const TQORConnectionClass *connectionClass);
    ~TConnectMedium() override;

    qint32 Partner = 0; // the partner's computer number

    bool GetRemoveable() override { return false; }
    qint64 GetFreeSpace() override { return 0; }
    QString GetParm() override;
    void SetParm(const QString &parm) override;
    QString GetCaption() override;
    void GetMediumNames(QString &target, QString &source) override;
    // Reads the own and the partner's records, then lets the connection build its settings controls.
    void ConfigStart(QWidget *panel) override;
    bool ConfigValidate(bool silent) override;
    void ConfigEnd(bool discard) override;
    // Reading: runs the transfer (EAbort when it fails or brought no archive), then opens the newest archive
    // received. Writing: creates the archive file in the "TRANSFER" directory.
    std::unique_ptr<QIODevice> CreateStream(QString &fileName, bool reportErrors) override;
    // When writing went well, runs the transfer now and gives its result in `ok`.
    void FreeStream(std::unique_ptr<QIODevice> stream, bool &ok) override;
    bool InsertMedium(int) override { return false; }

    const TQORConnectionClass *GetConnectionClass() const { return m_connectionClass; }
    TQORConnection *Connection() const { return m_connection.get(); }
    TTransferDialog *TransferDialog() const { return m_dialog.get(); }

    // The partner's computer number; partner 1 calls this side (direction 2), any other is called (1).
    void SetPartner(qint32 number);
    // Shows the dialog and runs the transfer; reports the outcome (after a failure the dialog stays until
    // the user closes it) and hides the dialog. When the user aborted the run, the files that arrived in it
    // are removed. A read that brought no complete archive of the identifier has failed, with an error line
    // in the log.
    bool RunTransfer();

private:
    void removeReceived();
    // The newest archive of the identifier among the files received in the run, into m_archive and
    // m_archiveFormat; false when there is none.
    bool findReceivedArchive();

    const TQORConnectionClass *m_connectionClass;
    std::unique_ptr<TQORConnection> m_connection;
    std::unique_ptr<TTransferDialog> m_dialog;
    QString m_receiving;    // the local name of the file being received
    QStringList m_received; // the files received completely in the current run
    QString m_archive;      // the archive that a read brought, and its format ("SAR" or "ZIP")
    QString m_archiveFormat;
};
