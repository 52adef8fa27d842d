// The network medium: the "STATEMP" directory of a directory profile. Reading (the set-up run) takes the
// archive from the own settings' "STATEMP" directory, which the page presents as the current profile; writing
// goes to the chosen profile's. Message group "NMEDIUM".
#pragma once

#include "general/screens/inputs/qorlabel.h"
#include "transfer/transfermedium.h"

#include <QPointer>
#include <QStringList>

class TNetzMedium : public TTransferMedium
{
public:
    // Loads the profiles whose "FERTIG" directory exists, without the current one; `parameter` names the
    // chosen profile.
    explicit TNetzMedium(const QString &parameter);

    QStringList Profiles;       // name=description
    QString CurrentProfileText; // the current profile's description, empty when it is not among them
    qint32 Selected = -1;       // index into Profiles

    bool GetRemoveable() override { return false; }
    qint64 GetFreeSpace() override;
    QString GetParm() override;
    void SetParm(const QString &parm) override;
    QString GetCaption() override;
    void GetMediumNames(QString &, QString &) override;
    void ConfigStart(QWidget *panel) override;
    bool ConfigValidate(bool silent) override;
    void ConfigEnd(bool discard) override;
    std::unique_ptr<QIODevice> CreateStream(QString &fileName, bool reportErrors) override;
    bool InsertMedium(int) override { return false; }

    void ListBoxClick(QObject *sender);

private:
    int indexOfProfile(const QString &name) const;
    QString selectedName() const;

    QPointer<TQORStdListBox> m_list; // on the settings page
};
