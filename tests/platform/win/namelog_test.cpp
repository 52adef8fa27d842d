// Names kept out of memory: each one given back as it was kept, wherever it went (a file among the temporary files,
// one in the owner's folder, memory), also where a file fails part way; where none takes it, the owner is told.
#include "platform/win/namelog.h"

#include "tests/support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <fcntl.h>

namespace {

struct LogCase
{
    const char *name;
    std::size_t gathered;
    bool noTemporaryFolder;
    std::optional<rlim_t> filesAtMost; // bytes a file may take
    std::size_t memory;                // what the names may take of memory where no file takes them
    bool allKept;                      // else the room runs out, and the names from there on are refused
    const char *files; // the log's files that hold names: among the temporary ones ("t"), in the folder ("f")
};

const LogCase LogCases[] = {
    {"EachAtOnceAmongTemporaryFiles", 0, false, std::nullopt, 0, true, "t"},
    {"GatheredAmongTemporaryFiles", 4096, false, std::nullopt, 0, true, "t"},
    {"GatheredInTheFolder", 4096, true, std::nullopt, 0, true, "f"},
    // Both files fill part way; the names go on in memory.
    {"EachAtOnceFilesFull", 0, false, 5000, 1 << 20, true, "tf"},
    {"GatheredFilesFull", 4096, false, 5000, 1 << 20, true, "tf"},
    // Memory for what no file takes runs out: the names kept so far stay, the next is refused.
    {"EachAtOnceNoRoom", 0, false, 5000, 32 * 1024, false, "tf"},
    {"GatheredNoRoom", 4096, false, 5000, 32 * 1024, false, "tf"},
};

class NameLogKeeps : public testing::TestWithParam<LogCase>
{
};

} // namespace

TEST_P(NameLogKeeps, EveryNameAsItWasKept)
{
    const LogCase &row = GetParam();
    const QString folder = testenv::root() + QStringLiteral("/logfolder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (row.noTemporaryFolder)
        qputenv("TMPDIR", QFile::encodeName(testenv::root() + QStringLiteral("/keiner")));
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);

    win::NameLog log(row.gathered);
    std::size_t memory = 0;
    std::vector<std::pair<std::uint64_t, QByteArray>> kept;
    int refusals = 0, error = 0;
    {
        std::optional<testenv::FilesAtMost> limit;
        if (row.filesAtMost)
            limit.emplace(*row.filesAtMost);
        for (int i = 0; i < 2000; ++i) {
            const QByteArray name = "Name_" + QByteArray::number(i) + QByteArray(i % 240, 'x');
            const std::optional<std::uint64_t> place = log.add(
                name, folderFd, ".",
                [&](std::size_t more) {
                    memory += more;
                    return memory <= row.memory;
                },
                error);
            if (place)
                kept.emplace_back(*place, name);
            else
                ++refusals;
        }
    }
    if (row.allKept) {
        EXPECT_EQ(kept.size(), 2000u);
    } else {
        // Refused once the room is used up, and from then on; why: the files' failure.
        EXPECT_GT(kept.size(), 0u);
        EXPECT_GT(refusals, 0);
        EXPECT_EQ(error, EFBIG);
    }
    for (const auto &[place, name] : kept) {
        int readError = 0;
        ASSERT_EQ(log.at(place, readError).value_or("(lost)"), name) << place;
    }
    QString files;
    if (!testenv::unnamedFilesIn(QDir::tempPath(), "Name_0").isEmpty())
        files += u't';
    if (!testenv::unnamedFilesIn(folder, "Name_").isEmpty())
        files += u'f';
    EXPECT_EQ(files, QLatin1String(row.files));
    EXPECT_EQ(log.memoryBytes() > 0, row.memory > 0 || row.gathered > 0);

    log.clear();
    EXPECT_TRUE(testenv::unnamedFilesIn(folder, "Name_").isEmpty());
    ::close(folderFd);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

INSTANTIATE_TEST_SUITE_P(NameLog, NameLogKeeps, testing::ValuesIn(LogCases),
                         [](const testing::TestParamInfo<LogCase> &row) { return std::string(row.param.name); });
