// Puts the framework's progress dialog behind the restore engine's progress front.
#pragma once

#include "general/filesystem/restoreprogress.h"

#include <QPointer>

class TCustomProgressDialog;

class ProgressDialogFront : public RestoreProgress
{
    Q_OBJECT
public:
    // The dialog is not owned; when it is destroyed first, the front does nothing.
    explicit ProgressDialogFront(TCustomProgressDialog *dialog, QObject *parent = nullptr);

    TCustomProgressDialog *dialog() const;

    void setCaption(const QString &caption) override;
    void addCounterIfMissing(const QString &itemName, const QString &caption) override;
    void addBarIfMissing(const QString &itemName, const QString &caption) override;
    void setBarCaption(const QString &itemName, const QString &caption) override;
    void setBarRatio(const QString &itemName, qint64 total, qint64 value) override;
    void resetBar(const QString &itemName) override;
    void setCounter(const QString &itemName, const QString &text) override;
    void show() override;
    void hide() override;

private:
    QPointer<TCustomProgressDialog> m_dialog;
};
