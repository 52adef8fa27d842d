// The program's one printer, as the platform has it: the installed printers by index, the job's title and
// orientation, the document calls (beginDoc, newPage, endDoc, abort), the printing flag, a page counter and
// the canvas of the running job, over one QPrinter.
//
// Device geometry is in device pixels: paperSize() is the physical page, pageOffset() the top left corner of
// the printable area on it and pageSize() the printable area. While printing, the canvas's origin is the
// printable area's corner (a point at device x lies at x - pageOffset().x() on the canvas).
//
// Output to a PDF file instead of a printer is QPrinter's own (Qt's print dialog offers it where no printer is
// installed; setOutputFile() selects it directly). A PDF job writes beside its file and replaces the file only
// when the document ends whole: an aborted job, or one whose writing failed (a full disk), leaves no file
// behind, and the file keeps what it held.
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

class Printer
{
public:
    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // The installed printers, in the system's order.
    QStringList printers() const;
    // -1 is the default printer. An index outside the list selects the default printer too.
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

    // Prints into the PDF file at `linuxPath`; an empty path goes back to the printer.
    void setOutputFile(const QString &linuxPath);
    QString outputFile() const;

private:
    bool toFile() const;
    bool finishFile(bool keep);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_index = -1;
    bool m_printing = false;
    int m_pageNumber = 0;
    QString m_target;   // the PDF file of the running job
    QString m_partFile; // where the running job writes it
};

// The program's printer, created on first use.
Printer &printer();
// Tests: aborts a running job and starts over with a new printer (default printer, no output file).
void resetPrinter();

} // namespace vcl
