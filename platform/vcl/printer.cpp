// The program's printer over QPrinter.
#include "platform/vcl/printer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUuid>

#include <cstdio>

namespace vcl {

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Printer::~Printer()
{
    if (m_printing)
        abort();
}

QStringList Printer::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

void Printer::setPrinterIndex(int index)
{
    const QStringList names = printers();
    m_index = index >= 0 && index < names.size() ? index : -1;
    if (m_printing || toFile())
        return; // a file job keeps its file; the index takes effect with the printer
    const QString name = m_index >= 0 ? names[m_index] : QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty())
        m_printer->setPrinterName(name);
}

QString Printer::title() const
{
    return m_printer->docName();
}

void Printer::setTitle(const QString &title)
{
    if (!m_printing)
        m_printer->setDocName(title);
}

TPrinterOrientation Printer::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void Printer::setOrientation(TPrinterOrientation orientation)
{
    if (!m_printing)
        m_printer->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool Printer::toFile() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

void Printer::setOutputFile(const QString &linuxPath)
{
    if (m_printing)
        return;
    if (linuxPath.isEmpty()) {
        m_printer->setOutputFileName(QString());
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        return;
    }
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(linuxPath);
}

QString Printer::outputFile() const
{
    return toFile() ? m_printer->outputFileName() : QString();
}

bool Printer::beginDoc()
{
    if (m_printing)
        return false;
    if (toFile()) {
        m_target = m_printer->outputFileName();
        if (m_target.isEmpty())
            return false;
        const QFileInfo target(m_target);
        m_partFile = target.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + target.fileName() +
                     QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12);
        m_printer->setOutputFileName(m_partFile);
    } else if (printers().isEmpty()) {
        return false;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        if (toFile())
            finishFile(false);
        return false;
    }
    m_printing = true;
    m_pageNumber = 1;
    return true;
}

void Printer::newPage()
{
    if (!m_printing)
        return;
    if (m_printer->newPage())
        ++m_pageNumber;
}

// A PDF document that was written to its end: it begins with its header and closes with the end-of-file
// marker. A write that failed on the way (a full disk) leaves the file empty or cut short.
static bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
        return false;
    constexpr qint64 TailSize = 64;
    if (!file.seek(qMax<qint64>(0, file.size() - TailSize)))
        return false;
    return file.read(TailSize).contains("%%EOF");
}

bool Printer::finishFile(bool keep)
{
    m_printer->setOutputFileName(m_target);
    // rename() replaces the target in one step: it holds either what it held before or the whole new document.
    keep = keep && isWholePdf(m_partFile) &&
           ::rename(QFile::encodeName(m_partFile).constData(), QFile::encodeName(m_target).constData()) == 0;
    if (!keep)
        QFile::remove(m_partFile);
    m_partFile.clear();
    m_target.clear();
    return keep;
}

bool Printer::endDoc()
{
    if (!m_printing)
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_printing = false;
    if (m_partFile.isEmpty())
        return ended;
    return finishFile(ended && m_printer->printerState() != QPrinter::Error);
}

void Printer::abort()
{
    if (!m_printing)
        return;
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    m_printing = false;
    if (!m_partFile.isEmpty())
        finishFile(false);
}

QPainter *Printer::canvas()
{
    return m_printing ? m_painter.get() : nullptr;
}

QPoint Printer::pageOffset() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).topLeft().toPoint();
}

QSize Printer::paperSize() const
{
    return m_printer->paperRect(QPrinter::DevicePixel).size().toSize();
}

QSize Printer::pageSize() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).size().toSize();
}

static std::unique_ptr<Printer> &instance()
{
    static std::unique_ptr<Printer> printer;
    return printer;
}

Printer &printer()
{
    if (!instance()) {
        instance() = std::make_unique<Printer>();
        static bool cleanupAdded = false;
        if (!cleanupAdded) // the QPrinter goes before the application object
            qAddPostRoutine(resetPrinter);
        cleanupAdded = true;
    }
    return *instance();
}

void resetPrinter()
{
    instance().reset();
}

} // namespace vcl
