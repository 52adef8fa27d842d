// The program's one printer, as the platform has it: the installed printers by index, the job's title and
// orientation, the document calls (beginDoc, newPage, endDoc, abort), the printing flag, a page counter and
// the canvas of the running job, over one QPrinter.
//
// Device geometry is in device pixels: paperSize() is the physical page, pageOffset() the top left corner of
// the printable area on it and pageSize() the printable area. While printing, the canvas's origin is the
// printable area's corner (a point at device x lies at x - pageOffset().x() on the canvas).
//
// Output to a PDF file instead of a printer is QPrinter's own (Qt's print dialog offers it; setOutputFile()
// selects it directly, selecting a printer ends it). A PDF job writes beside its file and puts its document in
// place only when the document ends whole: an aborted job, or one whose writing failed (a full disk), leaves no
// file behind, and the file keeps what it held. A job that must not replace a file takes, when its document is
// put in place, the first free name of "name.pdf", "name-2.pdf", "name-3.pdf" ...; a file that took a name in
// the meantime keeps it.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;

namespace vcl {

enum TPrinterOrientation { poPortrait, poLandscape };

// What a job into a file does with a file of the same name.
enum class ExistingFile { Replace, Keep };

class Printer
{
public:
    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // The installed printers, in the system's order.
    QStringList printers() const;
    // -1 is the default printer. An index outside the list selects the default printer too. Selecting a printer
    // ends printing into a file; without printers there is nothing to select, and a file stays the target.
    int printerIndex() const { return m_index; }
    void setPrinterIndex(int index);

    QString title() const;
    void setTitle(const QString &title);
    TPrinterOrientation orientation() const;
    void setOrientation(TPrinterOrientation orientation);

    // False when there is no printer to print on or the printer will not begin; nothing is printing then.
    [[nodiscard]] bool beginDoc();
    void newPage();
    // False when the output could not be completed (a PDF file that was not written whole or could not be put
    // in place).
    bool endDoc();
    void abort();
    bool isPrinting() const { return m_printing; }
    // 1 for the first page of the running job, 0 outside a job.
    int pageNumber() const { return m_printing ? m_pageNumber : 0; }
    // Active while printing, else nullptr.
    QPainter *canvas();

    QPoint pageOffset() const;
    QSize paperSize() const;
    QSize pageSize() const;

    // The device, for print dialogs and font metrics.
    QPrinter *device() { return m_printer.get(); }

    // Prints into the PDF file at `linuxPath`, replacing a file of that name or keeping it as `existing` says
    // (until the next call); an empty path goes back to the printer.
    void setOutputFile(const QString &linuxPath, ExistingFile existing = ExistingFile::Replace);
    QString outputFile() const;
    // The file that the last job wrote; empty when it wrote none (or printed on a printer).
    QString writtenFile() const { return m_written; }

private:
    bool toFile() const;
    QString defaultPrinter() const;
    bool finishFile(bool keep);
    // Ends the output of a job that ended (or never began, or was aborted): a file job puts its document in place
    // when it ended whole, and a job on a stand-in printer gives the printer its empty file name back. False
    // when the job failed.
    bool finishJob(bool ended);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_index = -1;
    bool m_printing = false;
    int m_pageNumber = 0;
    ExistingFile m_existing = ExistingFile::Replace;
    QString m_target;         // the PDF file of the running job
    QString m_partFile;       // where the running job writes it
    QString m_written;        // the file the last job wrote
    QString m_standInPrinter; // the stand-in printer selected; empty for the first
};

// The program's printer, created on first use.
Printer &printer();
// Tests: aborts a running job and starts over with a new printer (default printer, no output file).
void resetPrinter();
// Tests: printers that stand in for the installed ones, the first being the default printer; a job on one of
// them is written as "<printer>.pdf" into `folder`. No names go back to the system's printers.
void setStandInPrinters(const QStringList &names, const QString &folder);

} // namespace vcl
