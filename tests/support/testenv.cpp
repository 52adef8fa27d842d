#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace testenv {

static std::unique_ptr<QTemporaryDir> &tempDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void isolate()
{
    if (tempDir())
        return;
    tempDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvos-test-XXXXXX"));
    const QString base = tempDir()->path();
    const auto set = [&](const char *name, const QString &sub) {
        QDir().mkpath(base + QLatin1Char('/') + sub);
        qputenv(name, (base + QLatin1Char('/') + sub).toLocal8Bit());
    };
    set("HOME", QStringLiteral("home"));
    set("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    set("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    set("TEMLOR_DRIVES", QStringLiteral("drives"));
    qputenv("TEMLOR", "c:\\temlor.ini");
    qunsetenv("QORBATCHMODE");
}

QString root()
{
    isolate();
    return tempDir()->path();
}

QString driveC()
{
    const QString dir = root() + QStringLiteral("/drives/drive_c");
    QDir().mkpath(dir);
    const QString link = root() + QStringLiteral("/drives/c:");
    if (!QFileInfo(link).isSymLink())
        QFile::link(dir, link);
    return dir;
}

void mapDrive(QChar letter, const QString &linuxDir)
{
    const QString link = root() + QStringLiteral("/drives/") + letter.toLower() + QLatin1Char(':');
    QFile::remove(link);
    QDir().mkpath(linuxDir);
    QFile::link(linuxDir, link);
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(contents) == contents.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString artifactDir()
{
    QString dir = qEnvironmentVariable("TARVOS_TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = root() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace testenv
