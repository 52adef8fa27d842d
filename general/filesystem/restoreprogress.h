// What the restore engine needs of a progress dialog: a caption, named bars and counters, show and hide.
// The framework's progress dialog is put behind this front by a small adapter; tests record the calls.
#pragma once

#include <QObject>
#include <QString>

class RestoreProgress : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setCaption(const QString &caption) = 0;
    // Adds the counter or bar `itemName` with `caption` unless one of that name exists (names compared
    // without regard to case). Counters are left-aligned with a separation of 100; bars are gauges.
    virtual void addCounterIfMissing(const QString &itemName, const QString &caption) = 0;
    virtual void addBarIfMissing(const QString &itemName, const QString &caption) = 0;
    virtual void setBarCaption(const QString &itemName, const QString &caption) = 0;
    // The bar's position becomes value * 100 / total; a total of 0 gives 100.
    virtual void setBarRatio(const QString &itemName, qint64 total, qint64 value) = 0;
    virtual void resetBar(const QString &itemName) = 0;
    virtual void setCounter(const QString &itemName, const QString &text) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};
