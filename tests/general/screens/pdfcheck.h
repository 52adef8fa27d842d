// Looking into a PDF that a test printed: its pages, its images, its text and a page as a picture, with the
// PDF tools of poppler-utils (and the file's own bytes for the images).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdfcheck {

// The standard output of a tool, empty when it failed.
inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages pdfinfo reports, -1 when it cannot read the file.
inline int pages(const QString &path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// How many image objects the file holds.
inline int images(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(file.readAll().count("/Subtype /Image"));
}

inline QString text(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

// Renders the first page to `pngBase` + ".png" at 50 dpi; true when the picture was written.
inline bool firstPageToPng(const QString &path, const QString &pngBase)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                     QStringLiteral("-singlefile"), path, pngBase});
    return QFile::exists(pngBase + QStringLiteral(".png"));
}

} // namespace pdfcheck
