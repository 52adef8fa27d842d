// What the read engine needs of a progress display while a record file scans with its show-scan-progress
// option: a display made for one read that shows the key values the scan passes in named counter lines and
// tells whether the user asked to stop. The record layer builds no window: the program installs a maker (the
// framework's progress dialog, general/screens/scanprogressdialog.h); without one a scan shows nothing.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;

class ScanProgress
{
public:
    // Hides and frees the display.
    virtual ~ScanProgress() = default;
    // The counter line `itemName` shows `text`.
    virtual void setCounter(const QString &itemName, const QString &text) = 0;
    // Whether the user asked to stop the scan.
    virtual bool aborted() = 0;
};

// One counter line of the display.
struct ScanProgressCounter
{
    QString itemName;
    QString caption;
};

// Makes and shows the display of one scan. `owner` is the file's progress owner (may be null): it owns the
// display's window and may be disabled while the display shows.
using ScanProgressMaker = std::function<std::unique_ptr<ScanProgress>(
    QObject *owner, const QString &caption, const std::vector<ScanProgressCounter> &counters)>;

// The maker of every later scan; an empty one shows nothing. Returns the maker it replaces.
ScanProgressMaker setScanProgressMaker(ScanProgressMaker maker);
const ScanProgressMaker &scanProgressMaker();
