// Several processes on one record file: a writer killed in the middle, changes seen across processes,
// and two processes writing at the same time. Children are forked before the parent opens the file.
#include "tests/platform/btrieve/btrtest.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace btrtest;

namespace {

// Key 0: a sequence number (uint32, unsigned binary, unique); key 1: 8 letters derived from it (duplicates).
// Variable-length: the variable part's length and bytes follow from the sequence number too, so a record
// can be checked whole.
QByteArray crashSpec()
{
    return makeSpec(12, 4096, btrieve::FileVariableLength,
                    {{{1, 4, btrieve::KeyExtendedType, btrieve::TypeUnsignedBinary}},
                     {{5, 8, btrieve::KeyExtendedType | btrieve::KeyDuplicates, btrieve::TypeString}}});
}

QByteArray crashRecord(std::uint32_t seq)
{
    QByteArray r = le(seq, 4);
    std::uint32_t h = seq * 2654435761u;
    for (int i = 0; i < 8; ++i, h >>= 4)
        r.append(char('a' + (h & 0xf)));
    const int variable = int((seq * 37) % 3000);
    for (int i = 0; i < variable; ++i)
        r.append(char((seq + std::uint32_t(i)) & 0xff));
    return r;
}

// Waits for `pid` and returns its wait status.
int reap(pid_t pid)
{
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return st;
}

// A child forked by the test, and the turns the two sides take: each waits until the other gives it the turn.
class Turns
{
public:
    Turns()
    {
        if (::pipe(m_toChild) == 0 && ::pipe(m_toParent) == 0)
            pid = ::fork();
    }
    ~Turns()
    {
        for (int fd : {m_toChild[0], m_toChild[1], m_toParent[0], m_toParent[1]})
            ::close(fd);
    }
    Turns(const Turns &) = delete;
    Turns &operator=(const Turns &) = delete;

    bool give() { return ::write(pid == 0 ? m_toParent[1] : m_toChild[1], "x", 1) == 1; }
    bool take()
    {
        char turn = 0;
        return ::read(pid == 0 ? m_toChild[0] : m_toParent[0], &turn, 1) == 1;
    }
    // The child's wait status.
    int reap() const { return ::reap(pid); }

    pid_t pid = -1; // 0 in the child
private:
    int m_toChild[2] = {-1, -1};
    int m_toParent[2] = {-1, -1};
};

class ProcessesTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(testenv::driveC() + QStringLiteral("/proc")); }
};

TEST_F(ProcessesTest, KilledWriterLeavesWholeRecordsInKeyOrder)
{
    const QByteArray path = "c:\\proc\\crash.bt";
    ASSERT_EQ(createFile(path, crashSpec()), 0);
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(progress[0]);
        Block block;
        if (openFile(block, path) != 0)
            ::_exit(2);
        for (std::uint32_t seq = 1; seq <= 20000; ++seq) {
            if (insertRecord(block, crashRecord(seq)) != 0)
                ::_exit(3);
            if (seq % 500 == 0 && ::write(progress[1], &seq, sizeof seq) != sizeof seq)
                ::_exit(4);
        }
        for (;;)
            ::pause(); // all written before the kill came: wait for it
    }
    ::close(progress[1]);
    std::uint32_t written = 0;
    while (written < 3000 && ::read(progress[0], &written, sizeof written) == sizeof written) {
    }
    // The kill comes after a random delay; the seed is shown and, given in $TARVOS_KILL_SEED, replays it.
    const unsigned seed = qEnvironmentVariableIsSet("TARVOS_KILL_SEED")
                              ? qEnvironmentVariable("TARVOS_KILL_SEED").toUInt()
                              : std::random_device()();
    const unsigned delayUs = std::mt19937(seed)() % 3000;
    const std::string replay =
        "TARVOS_KILL_SEED=" + std::to_string(seed) + " (killed after " + std::to_string(delayUs) + " us)";
    std::printf("%s\n", replay.c_str());
    SCOPED_TRACE(replay);
    ::usleep(delayUs);
    ::kill(pid, SIGKILL);
    const int st = reap(pid);
    ::close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(st)) << "the writer ended by itself with " << WEXITSTATUS(st);
    ASSERT_GE(written, 3000u);

    Block block;
    ASSERT_EQ(openFile(block, path), 0);
    std::int16_t end = 0;
    const std::vector<QByteArray> bySeq = walk(block, 0, false, &end, 4096);
    EXPECT_EQ(end, status(BtrStatus::EndOfFile));
    ASSERT_GE(bySeq.size(), std::size_t(written));
    for (std::size_t i = 0; i < bySeq.size(); ++i) {
        // Inserted one after the other: the file holds 1 .. m, each record whole.
        ASSERT_EQ(bySeq[i], crashRecord(std::uint32_t(i + 1))) << "record " << i + 1;
    }
    const std::vector<QByteArray> byName = walk(block, 1, false, &end, 4096);
    EXPECT_EQ(end, status(BtrStatus::EndOfFile));
    ASSERT_EQ(byName.size(), bySeq.size());
    for (std::size_t i = 1; i < byName.size(); ++i)
        ASSERT_LE(byName[i - 1].mid(4, 8), byName[i].mid(4, 8)) << i;
    // And the file takes new records.
    EXPECT_EQ(insertRecord(block, crashRecord(std::uint32_t(bySeq.size() + 1))), 0);
    EXPECT_EQ(closeFile(block), 0);
}

TEST_F(ProcessesTest, AnotherProcessSeesChangesAtOnce)
{
    const QByteArray path = "c:\\proc\\shared.bt";
    ASSERT_EQ(createFile(path, crashSpec()), 0);
    Turns turns;
    ASSERT_GE(turns.pid, 0);
    if (turns.pid == 0) {
        Block block;
        if (openFile(block, path) != 0 || insertRecord(block, crashRecord(1)) != 0)
            ::_exit(2);
        if (!turns.give() || !turns.take())
            ::_exit(3);
        // The parent inserted 2 and deleted 1 meanwhile.
        if (getRecord(block, BtrOp::GetEqual, 0, le(2, 4), 4096).record != crashRecord(2))
            ::_exit(4);
        if (getRecord(block, BtrOp::GetEqual, 0, le(1, 4), 4096).status != status(BtrStatus::KeyNotFound))
            ::_exit(5);
        ::_exit(closeFile(block) == 0 ? 0 : 6);
    }
    Block block;
    ASSERT_EQ(openFile(block, path), 0);
    ASSERT_TRUE(turns.take());
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, le(1, 4), 4096).record, crashRecord(1));
    std::uint8_t key[255] = {};
    std::uint32_t length = 0;
    EXPECT_EQ(call(BtrOp::Delete, block, nullptr, length, key, 0), 0);
    EXPECT_EQ(insertRecord(block, crashRecord(2)), 0);
    ASSERT_TRUE(turns.give());
    const int st = turns.reap();
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "child status " << st;
    EXPECT_EQ(closeFile(block), 0);
}

TEST_F(ProcessesTest, AWalkSeesWhatAnotherProcessCommitsBetweenItsSteps)
{
    const QByteArray path = "c:\\proc\\walk.bt";
    ASSERT_EQ(createFile(path, crashSpec()), 0);
    Turns turns;
    ASSERT_GE(turns.pid, 0);
    if (turns.pid == 0) {
        Block block;
        if (openFile(block, path) != 0)
            ::_exit(2);
        for (std::uint32_t seq : {10, 20, 30, 40, 50}) {
            if (insertRecord(block, crashRecord(seq)) != 0)
                ::_exit(3);
        }
        if (!turns.give() || !turns.take())
            ::_exit(4);
        // While the parent stands on 30: one record ahead of it comes, one goes.
        if (insertRecord(block, crashRecord(35)) != 0 || getRecord(block, BtrOp::GetEqual, 0, le(40, 4), 4096).status)
            ::_exit(5);
        std::uint32_t length = 0;
        std::uint8_t key[255] = {};
        if (call(BtrOp::Delete, block, nullptr, length, key, 0) != 0 || !turns.give())
            ::_exit(6);
        ::_exit(closeFile(block) == 0 ? 0 : 7);
    }
    Block block;
    ASSERT_EQ(openFile(block, path), 0);
    ASSERT_TRUE(turns.take());
    EXPECT_EQ(getRecord(block, BtrOp::GetFirst, 0, {}, 4096).record, crashRecord(10));
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0, {}, 4096).record, crashRecord(20));
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0, {}, 4096).record, crashRecord(30));
    ASSERT_TRUE(turns.give());
    ASSERT_TRUE(turns.take());
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0, {}, 4096).record, crashRecord(35));
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0, {}, 4096).record, crashRecord(50));
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0, {}, 4096).status, status(BtrStatus::EndOfFile));
    const int st = turns.reap();
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "child status " << st;
    EXPECT_EQ(closeFile(block), 0);
}

TEST_F(ProcessesTest, TwoProcessesWriteAtTheSameTime)
{
    const QByteArray path = "c:\\proc\\busy.bt";
    ASSERT_EQ(createFile(path, crashSpec()), 0);
    constexpr std::uint32_t PerProcess = 1500;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child writes the odd sequence numbers, the parent the even ones.
    const std::uint32_t first = pid == 0 ? 1 : 2;
    Block block;
    std::int16_t failed = 0;
    if (openFile(block, path) != 0)
        failed = -1;
    for (std::uint32_t i = 0; i < PerProcess && failed == 0; ++i)
        failed = insertRecord(block, crashRecord(first + 2 * i));
    closeFile(block);
    if (pid == 0)
        ::_exit(failed == 0 ? 0 : 1);
    EXPECT_EQ(failed, 0);
    const int st = reap(pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "child status " << st;
    ASSERT_EQ(openFile(block, path), 0);
    const std::vector<QByteArray> all = walk(block, 0, false, nullptr, 4096);
    ASSERT_EQ(all.size(), std::size_t(2 * PerProcess));
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], crashRecord(std::uint32_t(i + 1)));
    closeFile(block);
}

TEST_F(ProcessesTest, FileReplacedByAnotherProcess)
{
    const QByteArray path = "c:\\proc\\replaced.bt";
    ASSERT_EQ(createFile(path, crashSpec()), 0);
    Turns turns;
    ASSERT_GE(turns.pid, 0);
    if (turns.pid == 0) {
        if (!turns.take())
            ::_exit(2);
        const std::int16_t created = createFile(path, crashSpec());
        ::_exit(created == 0 && turns.give() ? 0 : 3);
    }
    Block old;
    ASSERT_EQ(openFile(old, path), 0);
    ASSERT_EQ(insertRecord(old, crashRecord(1)), 0);
    ASSERT_TRUE(turns.give());
    ASSERT_TRUE(turns.take());
    const int st = turns.reap();
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "child status " << st;
    // The old handle fails instead of writing with the old layout; a new one sees the new, empty file.
    EXPECT_EQ(getRecord(old, BtrOp::GetFirst, 0, {}, 4096).status, status(BtrStatus::IoError));
    EXPECT_EQ(insertRecord(old, crashRecord(2)), status(BtrStatus::IoError));
    Block fresh;
    ASSERT_EQ(openFile(fresh, path), 0);
    EXPECT_EQ(getRecord(fresh, BtrOp::GetFirst, 0, {}, 4096).status, status(BtrStatus::EndOfFile));
    EXPECT_EQ(insertRecord(fresh, crashRecord(3)), 0);
    EXPECT_EQ(walk(fresh, 1, false, nullptr, 4096), std::vector<QByteArray>{crashRecord(3)});
    EXPECT_EQ(closeFile(old), 0);
    EXPECT_EQ(closeFile(fresh), 0);
}

} // namespace
