// The restore engine on a transfer medium: takes the medium for `Medium` from the medium factory and reads
// the volumes of the archive `MediumKennung` from it.
#pragma once

#include "general/filesystem/filesystemrestore.h"
#include "transfer/transfermedium.h"

class TFileSystemMediumRestore : public TCustomFilesystemRestore
{
    Q_OBJECT
public:
    explicit TFileSystemMediumRestore(QObject *parent = nullptr);

    // Raises EBackupError "Keine Medien-Factory vorhanden." without a medium factory.
    bool Execute(int mode) override;

    TMediumFactory *MediumFactory() const { return m_mediumFactory; }
    void setMediumFactory(TMediumFactory *factory) { m_mediumFactory = factory; }
    QString Medium;        // the medium code
    QString MediumKennung; // the archive identifier

protected:
    void GetMediumNames(QString &target, QString &source) override;
    // Only the formats "SAR" and "ZIP" are accepted from the medium.
    std::unique_ptr<QIODevice> OpenVolume(bool reportErrors) override;
    void CloseVolume(std::unique_ptr<QIODevice> stream, bool &ok) override;
    bool IsMultiVolume() override;
    bool RequestVolume(int number) override;

private:
    QPointer<TMediumFactory> m_mediumFactory;
    TTransferMedium *m_medium = nullptr;
};
