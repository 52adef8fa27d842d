// The restore engine over volumes from the input.
#include "fuzz/restoreharness.h"

#include "fuzz/fuzzing.h"
#include "general/filesystem/stdfilesystem.h"
#include "general/foundation/qorinfo.h"
#include "tests/support/testenv.h"

#include <QBuffer>
#include <QDir>

namespace fuzzing {

namespace {

// The standard file system without its durability step: writing the whole disk after every input would
// slow the run down and finds nothing.
class FuzzFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    bool MakeDurable(QString &) override { return true; }
};

} // namespace

void VolumeRestore::GetMediumNames(QString &target, QString &source)
{
    target = joinTarget;
    source = joinSource;
}

std::unique_ptr<QIODevice> VolumeRestore::OpenVolume(bool)
{
    if (m_inserted < 1 || m_inserted > volumes.size())
        return nullptr;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(volumes[m_inserted - 1]);
    buffer->open(QIODevice::ReadOnly);
    m_volumeName = QStringLiteral("INST%1.%2").arg(m_inserted, 3, 10, QLatin1Char('0')).arg(kind);
    m_format = kind;
    return buffer;
}

bool VolumeRestore::RequestVolume(int number)
{
    m_inserted = number;
    if (onRequest)
        onRequest(number);
    return number >= 1 && number <= volumes.size();
}

RestoreDrive::RestoreDrive(const QStringList &alsoAllowed)
{
    // The program runs with its message service: the file systems raise their errors through it.
    if (!GlobalInfo)
        startMessageService();
    m_root = testenv::driveC() + QStringLiteral("/zub");
    QDir().mkpath(m_root);
    m_allowed = QStringList{m_root} + alsoAllowed;
    m_factory.RegisterFileSystem(QStringLiteral("zub"), QStringLiteral("Zub"), QStringLiteral("c:\\zub"),
                                 fileSystemClass<FuzzFileSystem>);
    m_baseline = entriesOutside(fuzzing::root(), m_allowed);
}

void RestoreDrive::checkOutside(const char *when)
{
    const QStringList now = entriesOutside(fuzzing::root(), m_allowed);
    if (now != m_baseline) {
        QStringList added = now;
        for (const QString &path : m_baseline)
            added.removeAll(path);
        finding(when, added.join(QLatin1Char(' ')));
    }
}

void RestoreDrive::run(VolumeRestore &engine)
{
    engine.setFactory(&m_factory);
    bool tested = false;
    try {
        engine.Execute(1);
        tested = true;
    } catch (const Exception &) {
        GlobalInfo->Clear(); // what an error of the system left pending
    }
    checkOutside("mode 1 wrote outside the file system's root:");
    bool restored = false;
    try {
        engine.Execute(0);
        restored = true;
    } catch (const Exception &) {
        GlobalInfo->Clear();
    }
    checkOutside("mode 0 wrote outside the file system's root:");
    if (restored && !tested)
        finding("an archive that failed its test was restored");
    QDir(m_root).removeRecursively();
    QDir().mkpath(m_root);
}

} // namespace fuzzing
