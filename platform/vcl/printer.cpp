// The program's printer over QPrinter.
#include "platform/vcl/printer.h"

#include "platform/win/pendingfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUuid>

#include <optional>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace vcl {

namespace {

struct StandIns
{
    QStringList names;
    QString folder;
};

std::optional<StandIns> &standIns()
{
    static std::optional<StandIns> printers;
    return printers;
}

} // namespace

void setStandInPrinters(const QStringList &names, const QString &folder)
{
    if (names.isEmpty())
        standIns().reset();
    else
        standIns() = StandIns{names, folder};
}

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Printer::~Printer()
{
    if (m_printing)
        abort();
}

QStringList Printer::printers() const
{
    return standIns() ? standIns()->names : QPrinterInfo::availablePrinterNames();
}

// The system's default printer, else the first; empty without printers.
QString Printer::defaultPrinter() const
{
    const QString name = standIns() ? QString() : QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? printers().value(0) : name;
}

void Printer::setPrinterIndex(int index)
{
    const QStringList names = printers();
    m_index = index >= 0 && index < names.size() ? index : -1;
    if (m_printing || names.isEmpty())
        return;
    const QString name = m_index >= 0 ? names[m_index] : defaultPrinter();
    m_printer->setOutputFileName(QString()); // back on the printer: the default one until the name is set
    if (standIns())
        m_standInPrinter = name;
    else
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
    return !m_printer->outputFileName().isEmpty();
}

void Printer::setOutputFile(const QString &linuxPath, ExistingFile existing)
{
    if (m_printing)
        return;
    m_existing = existing;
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
    m_written.clear();
    if (toFile()) {
        m_target = m_printer->outputFileName();
        const QFileInfo target(m_target);
        m_partFile = target.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + target.fileName() +
                     QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12);
        m_printer->setOutputFileName(m_partFile);
    } else if (printers().isEmpty()) {
        return false;
    } else if (standIns()) {
        const QString name = m_standInPrinter.isEmpty() ? defaultPrinter() : m_standInPrinter;
        m_printer->setOutputFileName(standIns()->folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        finishJob(false);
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

// Puts `part` in place as `target` or, where a file has that name, as the first free one of "name-2.pdf",
// "name-3.pdf" ... The name it took, or empty when it could not be put in place.
static QString placeUnderFreeName(const QString &part, const QString &target)
{
    const QFileInfo info(target);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-');
    QString name = target;
    for (int n = 2;; ++n) {
        const int error =
            win::renameWithoutReplacing(AT_FDCWD, QFile::encodeName(part), AT_FDCWD, QFile::encodeName(name));
        if (error == 0)
            return name;
        if (error != EEXIST)
            return QString();
        name = stem + QString::number(n) + suffix;
    }
}

bool Printer::finishFile(bool keep)
{
    m_printer->setOutputFileName(m_target);
    if (keep && isWholePdf(m_partFile)) {
        // rename() replaces the target in one step: it holds either what it held before or the whole new document.
        // A file that is to be kept is not replaced at all: the document takes the next free name then.
        if (m_existing == ExistingFile::Keep)
            m_written = placeUnderFreeName(m_partFile, m_target);
        else if (::rename(QFile::encodeName(m_partFile).constData(), QFile::encodeName(m_target).constData()) == 0)
            m_written = m_target;
    }
    if (m_written.isEmpty())
        QFile::remove(m_partFile);
    m_partFile.clear();
    m_target.clear();
    return !m_written.isEmpty();
}

bool Printer::finishJob(bool ended)
{
    if (!m_partFile.isEmpty())
        return finishFile(ended && m_printer->printerState() != QPrinter::Error);
    if (standIns())
        m_printer->setOutputFileName(QString());
    return ended;
}

bool Printer::endDoc()
{
    if (!m_printing)
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_printing = false;
    return finishJob(ended);
}

void Printer::abort()
{
    if (!m_printing)
        return;
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    m_printing = false;
    finishJob(false);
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
