// Test harness of the restore engine.
#include "restorestation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace station {

// Empty until a test sets it. Per its declaration, it holds what another process does on the disk
// just before the program's next mkdirat(), and it runs once.
std::function<void()> beforeNextMkdirat;

void RecordingProgress::setCaption(const QString &caption)
{
    captions.append(caption);
}
void RecordingProgress::addCounterIfMissing(const QString &itemName, const QString &caption)
{
    calls.append(QStringLiteral("counter %1 %2").arg(itemName, caption));
}
void RecordingProgress::addBarIfMissing(const QString &itemName, const QString &caption)
{
    calls.append(QStringLiteral("bar %1 %2").arg(itemName, caption));
}
void RecordingProgress::setBarCaption(const QString &itemName, const QString &caption)
{
    calls.append(QStringLiteral("caption %1 %2").arg(itemName, caption));
}
// Bar ratios and resets are dropped, so tests compare only the recorded calls, captions and
// counter texts.
void RecordingProgress::setBarRatio(const QString &, qint64, qint64) {}
void RecordingProgress::resetBar(const QString &) {}
void RecordingProgress::setCounter(const QString &itemName, const QString &text)
{
    // Records a counter text only when it is not empty and differs from the last one recorded. The
    // item name is ignored. On an empty list, value(-1) gives an empty string, so the first
    // non-empty text is always kept. For example, "1", "1", "", "2" records ["1", "2"].
    if (!text.isEmpty() && counters.value(counters.size() - 1) != text)
        counters.append(text);
}
void RecordingProgress::show()
{
    visible = true;
}
void RecordingProgress::hide()
{
    visible = false;
}

void TestRestore::GetMediumNames(QString &target, QString &source)
{
    target = joinTarget;
    source = joinSource;
}

// Opens the volume named at position `inserted` − 1. QStringList::value gives an empty name for 0
// or any number past the list, which fails as a missing file. The open is logged before that
// check, so failed attempts show in the log too. A ".ZIP" ending in any case selects ZIP; every
// other name selects SAR.
std::unique_ptr<QIODevice> TestRestore::OpenVolume(bool)
{
    const QString name = volumes.value(inserted - 1);
    auto file = std::make_unique<QFile>(dir + QLatin1Char('/') + name);
    log.append(QStringLiteral("open ") + name);
    if (name.isEmpty() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    m_volumeName = name;
    m_format =
        name.endsWith(QLatin1String(".ZIP"), Qt::CaseInsensitive) ? QStringLiteral("ZIP") : QStringLiteral("SAR");
    return file;
}

// Logs the flag as the engine hands it in and leaves it unchanged, then frees the stream.
void TestRestore::CloseVolume(std::unique_ptr<QIODevice> stream, bool &ok)
{
    log.append(ok ? QStringLiteral("close ok") : QStringLiteral("close failed"));
    stream.reset();
}

// With no script, the asked volume is inserted and the request succeeds while its number does not
// exceed the count of volumes. With a script, each request consumes one entry, whatever number was
// asked. A 0 refuses and leaves `inserted` as it was. Any other entry is inserted and accepted:
// script {2} on a request for 3 inserts volume 2.
bool TestRestore::RequestVolume(int number)
{
    log.append(QStringLiteral("request %1").arg(number));
    if (insertScript.isEmpty()) {
        inserted = number;
        return number <= volumes.size();
    }
    const int volume = insertScript.takeFirst();
    if (volume == 0)
        return false;
    inserted = volume;
    return true;
}

// Clears and recreates the root, then registers "zub" at "c:\zub" as a standard file system. The
// engine is wired to this factory, the recording progress and the volumes folder.
Station::Station()
{
    root = testenv::driveC() + QStringLiteral("/zub");
    volumes = testenv::root() + QStringLiteral("/volumes");
    QDir(root).removeRecursively(); // a second station in one test starts empty
    QDir().mkpath(root);
    QDir().mkpath(volumes);
    factory.RegisterFileSystem(QStringLiteral("zub"), QStringLiteral("Zub"), QStringLiteral("c:\\zub"),
                               fileSystemClass<TStdFileSystem>);
    engine.setFactory(&factory);
    engine.setProgressDlg(&progress);
    engine.dir = volumes;
}

void Station::putVolumes(const QList<QByteArray> &contents, const QString &extension)
{
    engine.volumes.clear();
    for (int i = 0; i < contents.size(); ++i) {
        // Volume names are "INST" plus a three-digit number padded with zeros and the extension:
        // the first one with "SAR" is "INST001.SAR". The engine's volume list is replaced, not
        // extended.
        const QString name = QStringLiteral("INST%1.%2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(extension);
        testenv::writeFile(volumes + QLatin1Char('/') + name, contents[i]);
        engine.volumes.append(name);
    }
}

QStringList Station::tree() const
{
    return testenv::tree(root);
}

QStringList Station::strayFiles() const
{
    QStringList stray;
    QDirIterator it(testenv::root(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Both the found file and the root are compared as canonical paths, so files reached
        // through links are judged by where they really lie. The volumes folder is compared as
        // stored.
        const QString path = QFileInfo(it.next()).canonicalFilePath();
        if (!path.startsWith(QFileInfo(root).canonicalFilePath()) && !path.startsWith(volumes) &&
            !path.contains(QLatin1String("/home/")))
            stray.append(path);
    }
    return stray;
}

} // namespace station
