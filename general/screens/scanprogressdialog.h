// The framework's progress dialog as the display of a record scan: the dialog that a delete test shows while
// it scans the child files, with one counter line per key segment and an abort button.
#pragma once

#include "general/records/scanprogress.h"

#include <QPointer>

class TQORStdProgressDialog;

class ScanProgressDialog : public ScanProgress
{
public:
    // Builds the dialog, owned by `owner`, and shows it.
    ScanProgressDialog(QObject *owner, const QString &caption, const std::vector<ScanProgressCounter> &counters);
    // Hides and frees the dialog; nothing when its owner has freed it first.
    ~ScanProgressDialog() override;

    void setCounter(const QString &itemName, const QString &text) override;
    bool aborted() override;

    // The dialog while it exists.
    TQORStdProgressDialog *dialog() const;

private:
    QPointer<TQORStdProgressDialog> m_dialog;
};

// Every later scan that shows its progress shows it in this dialog. Returns the maker it replaces.
ScanProgressMaker installScanProgressDialog();
