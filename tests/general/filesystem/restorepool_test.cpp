// The restore's worker pool: finishes in hand-over order whatever order the works end in, the first failure
// in hand-over order stops it, an input given up drops its job quietly, and each work reads its whole input.
#include "general/filesystem/restorepool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A record of the finishes that ran, in the order they ran.
struct Finished
{
    std::mutex mutex;
    std::vector<int> jobs;

    void add(int job)
    {
        const std::lock_guard lock(mutex);
        jobs.push_back(job);
    }
};

// Hands over `count` jobs whose works take longer the earlier they were handed over, each fed two chunks;
// `fails` names a job whose work raises, `failsToFinish` one whose finish raises.
std::exception_ptr runJobs(RestorePool &pool, Finished &finished, int count, int fails = -1, int failsToFinish = -1)
{
    for (int job = 0; job < count; ++job) {
        const auto work = [=](RestorePool::Input &input) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * (count - job)));
            QByteArray chunk;
            int taken = 0;
            while (input.take(chunk))
                ++taken;
            if (taken != 2 || job == fails)
                throw std::runtime_error("work " + std::to_string(job));
        };
        const auto finish = [=, &finished] {
            if (job == failsToFinish)
                throw std::runtime_error("finish " + std::to_string(job));
            finished.add(job);
        };
        if (!pool.submit(work, finish) || !pool.feed("a") || !pool.feed("b"))
            break;
        pool.close();
    }
    return pool.drain();
}

std::string message(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(RestorePool, FinishesInHandOverOrderWhateverOrderTheWorksEndIn)
{
    RestorePool pool(4);
    Finished finished;
    EXPECT_EQ(message(runJobs(pool, finished, 12)), "");
    EXPECT_EQ(finished.jobs, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(RestorePool, TheFirstFailureInHandOverOrderStopsIt)
{
    struct Case
    {
        const char *name;
        int fails, failsToFinish;
        const char *failure;
        std::vector<int> finished;
    };
    // Later jobs end first, so a later failure happens first and must give way to an earlier one.
    for (const Case &c :
         {Case{"work", 5, -1, "work 5", {0, 1, 2, 3, 4}}, Case{"finish", -1, 3, "finish 3", {0, 1, 2}},
          Case{"finish before a later work", 8, 2, "finish 2", {0, 1}}, Case{"first job", 0, -1, "work 0", {}}}) {
        SCOPED_TRACE(c.name);
        RestorePool pool(4);
        Finished finished;
        EXPECT_EQ(message(runJobs(pool, finished, 10, c.fails, c.failsToFinish)), c.failure);
        EXPECT_EQ(finished.jobs, c.finished);
        // The failed and the dropped jobs are all done with, but none of them succeeded.
        EXPECT_EQ(pool.succeeded(), c.finished.size());
        // Stopped until reset, then it takes jobs again.
        EXPECT_FALSE(pool.submit([](RestorePool::Input &) {}, [] {}));
        pool.reset();
        finished.jobs.clear();
        EXPECT_EQ(message(runJobs(pool, finished, 2)), "");
        EXPECT_EQ(finished.jobs, std::vector<int>({0, 1}));
        EXPECT_EQ(pool.succeeded(), pool.handedOver());
    }
}

TEST(RestorePool, AnInputGivenUpDropsItsJobQuietly)
{
    RestorePool pool(2);
    Finished finished;
    ASSERT_TRUE(pool.submit(
        [](RestorePool::Input &input) {
            QByteArray chunk;
            while (input.take(chunk)) {
            }
        },
        [&] { finished.add(0); }));
    ASSERT_TRUE(pool.feed("a"));
    pool.close();
    bool sawTheEnd = false;
    ASSERT_TRUE(pool.submit(
        [&](RestorePool::Input &input) {
            QByteArray chunk;
            while (input.take(chunk)) {
            }
            sawTheEnd = true;
        },
        [&] { finished.add(1); }));
    ASSERT_TRUE(pool.feed("a"));
    pool.abandon();
    EXPECT_EQ(pool.drain(), nullptr);
    EXPECT_FALSE(sawTheEnd);
    EXPECT_EQ(finished.jobs, std::vector<int>({0}));
}

TEST(RestorePool, EachWorkReadsItsInputWholeAndInOrder)
{
    struct Case
    {
        const char *name;
        int jobs;
        QList<QByteArray> handedOver; // given with the job
        bool complete;                // nothing follows through feed()
        int fedChunks;                // 64 KB chunks fed after the hand-over
    };
    // Fewer whole jobs than a batch must still run before drain() returns; more than a worker takes in one go
    // must arrive in order.
    for (const Case &c : {Case{"whole, fewer than a batch", 3, {"ab", "c"}, true, 0},
                          Case{"whole, several batches", int(3 * RestorePool::Batch), {"ab"}, true, 0},
                          Case{"first part, then fed", 4, {"ab"}, false, 2},
                          Case{"fed beyond one take", 2, {}, false, int(2 * RestorePool::TakeBytes / 65536) + 3}}) {
        SCOPED_TRACE(c.name);
        RestorePool pool(3);
        std::mutex mutex;
        std::vector<QByteArray> read(std::size_t(c.jobs));
        QByteArray expected = c.handedOver.join();
        for (int i = 0; i < c.fedChunks; ++i)
            expected += QByteArray(65536, char('a' + i % 26));
        for (int job = 0; job < c.jobs; ++job) {
            const auto work = [&, job](RestorePool::Input &input) {
                QByteArray all, chunk;
                while (input.take(chunk))
                    all += chunk;
                const std::lock_guard lock(mutex);
                read[std::size_t(job)] = all;
            };
            ASSERT_TRUE(pool.submit(
                work, [] {}, c.handedOver, c.complete));
            for (int i = 0; i < c.fedChunks; ++i)
                ASSERT_TRUE(pool.feed(QByteArray(65536, char('a' + i % 26))));
            if (!c.complete)
                pool.close();
        }
        EXPECT_EQ(pool.drain(), nullptr);
        for (int job = 0; job < c.jobs; ++job)
            EXPECT_EQ(read[std::size_t(job)], expected) << "job " << job;
    }
}
