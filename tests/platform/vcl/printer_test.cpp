// The program's printer into a PDF file: a job that keeps existing files puts its document under the first free
// name at the moment it is done, also when a file took the chosen name while the job ran; a job that may replace
// the file does.
#include "platform/vcl/printer.h"
#include "tests/support/qtprint.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Printer, AJobThatKeepsFilesTakesTheNameThatIsFreeWhenItsDocumentIsPutInPlace)
{
    const struct
    {
        const char *name;
        vcl::ExistingFile existing;
        QStringList before;    // files there when the job begins
        QStringList meanwhile; // files that appear while it runs
        QString written;
    } rows[] = {
        {"NameFree", vcl::ExistingFile::Keep, {}, {}, "seite.pdf"},
        {"NameTakenBefore", vcl::ExistingFile::Keep, {"seite.pdf"}, {}, "seite-2.pdf"},
        {"NameTakenWhileTheJobRuns", vcl::ExistingFile::Keep, {}, {"seite.pdf"}, "seite-2.pdf"},
        {"NextNamesTakenToo", vcl::ExistingFile::Keep, {"seite.pdf", "seite-2.pdf"}, {"seite-3.pdf"}, "seite-4.pdf"},
        {"ReplacingAsked", vcl::ExistingFile::Replace, {"seite.pdf"}, {}, "seite.pdf"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const auto other = [&](const QString &name) { return QByteArray("fremd: ") + name.toUtf8(); };
        for (const QString &name : row.before)
            ASSERT_TRUE(testenv::writeFile(dir.filePath(name), other(name)));
        vcl::resetPrinter();
        vcl::Printer &printer = vcl::printer();
        printer.setOutputFile(dir.filePath(QStringLiteral("seite.pdf")), row.existing);

        ASSERT_TRUE(printer.beginDoc());
        printer.canvas()->drawText(100, 100, QStringLiteral("Hardcopy"));
        for (const QString &name : row.meanwhile)
            ASSERT_TRUE(testenv::writeFile(dir.filePath(name), other(name)));
        EXPECT_TRUE(printer.endDoc());

        EXPECT_EQ(printer.writtenFile(), dir.filePath(row.written));
        EXPECT_TRUE(testenv::readFile(dir.filePath(row.written)).startsWith("%PDF-"));
        QStringList files = row.before + row.meanwhile;
        for (const QString &name : files) {
            if (name != row.written) {
                EXPECT_EQ(testenv::readFile(dir.filePath(name)), other(name)) << name.toStdString();
            }
        }
        if (!files.contains(row.written))
            files.append(row.written);
        files.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files) << "no part file is left";
        EXPECT_EQ(printer.outputFile(), dir.filePath(QStringLiteral("seite.pdf"))) << "the next job starts over";
    }
}

} // namespace
