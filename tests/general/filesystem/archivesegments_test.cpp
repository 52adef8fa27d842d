// The own format's records: byte positions pinned against the test writer, full-width fields, no silent cuts.
#include "general/filesystem/archivesegments.h"

#include "tests/support/sarwriter.h"

#include <gtest/gtest.h>

using tarvos::test::SarWriter;

TEST(TArchiveHeaderSegment, DecodesTheWritersVolumeHeader)
{
    SarWriter writer;
    writer.archiveId = 0x01020304;
    const QByteArray bytes = writer.header(3);
    ASSERT_EQ(bytes.size(), sar::HeaderSize);
    EXPECT_EQ(bytes.left(8), QByteArray("QORA\x15\x01\x00\x00", 8));
    const TArchiveHeaderSegment h = TArchiveHeaderSegment::decode(bytes.constData());
    EXPECT_EQ(h.magic, "QORA");
    EXPECT_EQ(h.length, 277);
    EXPECT_EQ(h.archiveId, 0x01020304);
    EXPECT_EQ(h.volumeNo, 3);
    EXPECT_EQ(h.text, "Tarvos test archive");
    EXPECT_EQ(h.encode(), bytes);
}

TEST(TFileSegment, DecodesEveryFieldAtItsOffset)
{
    SarWriter writer;
    auto &e = writer.addFile("INSTALL\\SUB", "setup.exe", "hello");
    e.attributes = 0x21;
    e.time = 45292.75;
    const QByteArray run = writer.segments();
    EXPECT_EQ(run.mid(0, 8), QByteArray("FILE\x4D\x01\x00\x00", 8));
    EXPECT_EQ(run.mid(8, 8), QByteArray("zub\0\0\0\0\0", 8));
    const TFileSegment s = TFileSegment::decode(run.constData());
    EXPECT_EQ(s.tag, "FILE");
    EXPECT_EQ(s.length, 333);
    EXPECT_EQ(s.fileSystem, "zub");
    EXPECT_EQ(s.directory, "INSTALL\\SUB");
    EXPECT_EQ(s.name, "setup.exe");
    EXPECT_FALSE(s.isDirectory());
    EXPECT_EQ(s.size, 5);
    EXPECT_EQ(s.attributes, 0x21);
    EXPECT_DOUBLE_EQ(s.time, 45292.75);
    EXPECT_EQ(s.joinedPath(), "INSTALL\\SUB\\setup.exe");
    EXPECT_EQ(s.reportPath(), "INSTALL\\SUB\\SETUP.EXE");
    QByteArray again;
    ASSERT_TRUE(s.encode(again));
    EXPECT_EQ(again, run.left(sar::FileSegmentSize));
    // DATA follows with a zlib stream, then DEND with the Adler-32 sum.
    EXPECT_EQ(run.mid(333, 4), "DATA");
    EXPECT_EQ(run.right(12).left(8), QByteArray("DEND\x0C\x00\x00\x00", 8));
    EXPECT_EQ(sar::readLe32(run.right(4).constData()), tarvos::test::adler32Of("hello"));
}

TEST(TFileSegment, FullWidthFieldsAreReadWholeAndNeverCutOnWriting)
{
    SarWriter writer;
    const QByteArray name32(32, 'N');
    const QByteArray dir256(256, 'D');
    writer.addDirectory(dir256, name32);
    const TFileSegment s = TFileSegment::decode(writer.segments().constData());
    EXPECT_EQ(s.name, QString::fromLatin1(name32));
    EXPECT_EQ(s.directory, QString::fromLatin1(dir256));
    EXPECT_TRUE(s.isDirectory());

    TFileSegment longer = s;
    longer.name += QLatin1Char('X');
    QByteArray out;
    EXPECT_FALSE(longer.encode(out));
}

TEST(TFileSegment, ReportPathFollowsTheProgressRule)
{
    const struct
    {
        const char *dir, *name, *expected;
    } rows[] = {
        {"", "a.txt", "A.TXT"},
        {"\\x\\\\y/", "z", "X\\Y\\Z"},
        {"Install", "sub/f.dat", "INSTALL\\SUB\\F.DAT"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.expected);
        TFileSegment s;
        s.directory = QString::fromLatin1(row.dir);
        s.name = QString::fromLatin1(row.name);
        EXPECT_EQ(s.reportPath(), QString::fromLatin1(row.expected));
    }
}
