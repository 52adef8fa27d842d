// The removable medium: reads the volumes of an archive from (or writes them to) the root of a removable
// drive and asks for the next disk when an archive spans several volumes. Message group "WMEDIUM".
#pragma once

#include "general/screens/inputs/qorlabel.h"
#include "transfer/qordrivecombobox.h"
#include "transfer/transfermedium.h"

#include <QPointer>

#include <bitset>

class TWechselMedium : public TTransferMedium
{
public:
    // Notes the removable, CD-ROM and RAM-disk drives, then takes `parameter` as the drive.
    explicit TWechselMedium(const QString &parameter);

    qint32 VolumeNo = 0; // the volume InsertMedium was last asked for
    QChar Drive;         // lower case, or the zero character for none
    std::bitset<256> RemovableDrives;

    bool GetRemoveable() override;
    qint64 GetFreeSpace() override;
    QString GetParm() override;
    void SetParm(const QString &parm) override;
    QString GetCaption() override;
    void GetMediumNames(QString &target, QString &source) override;
    void ConfigStart(QWidget *panel) override;
    bool ConfigValidate(bool silent) override;
    void ConfigEnd(bool discard) override;
    std::unique_ptr<QIODevice> CreateStream(QString &fileName, bool reportErrors) override;
    bool InsertMedium(int volume) override;

    // Whether the drive holds a readable medium.
    bool MediumInserted(QChar letter);
    void DriveComboChange(QObject *sender);
    // The volume name on the drive root: "INST002.SAR" for volume 2 of "INST" (reading: the newest match of
    // any archive extension, whose format becomes Format).
    QString GetFileName();

    TQORDriveComboBox *driveCombo() const { return m_combo; }

private:
    QString driveRoot() const;
    QString zipWorkFile();
    bool isRemovable(QChar letter) const;

    QPointer<TQORDriveComboBox> m_combo; // on the settings page
};
