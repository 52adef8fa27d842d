// The transfer-directory medium: the archive lies in a directory that the user chooses. Message group
// "TRANSFER".
#pragma once

#include "general/screens/inputs/qoredit.h"
#include "general/screens/stdbutton.h"
#include "transfer/transfermedium.h"

#include <QPointer>

class TTransferDirMedium : public TTransferMedium
{
public:
    explicit TTransferDirMedium(const QString &parameter);

    QString Directory;

    bool GetRemoveable() override { return false; }
    qint64 GetFreeSpace() override;
    QString GetParm() override { return Directory; }
    void SetParm(const QString &parm) override { Directory = parm; }
    QString GetCaption() override;
    void GetMediumNames(QString &, QString &) override;
    void ConfigStart(QWidget *panel) override;
    bool ConfigValidate(bool silent) override;
    void ConfigEnd(bool discard) override;
    std::unique_ptr<QIODevice> CreateStream(QString &fileName, bool reportErrors) override;
    bool InsertMedium(int) override { return true; }

    void EditChange(QObject *sender);
    // The folder-browse dialog "Transferverzeichnis wählen"; a confirmed folder becomes Directory.
    void ChooseDirectory(QObject *sender);

    TQORStdEdit *edit() const { return m_edit; }

private:
    QPointer<TQORStdEdit> m_edit; // on the settings page
};
