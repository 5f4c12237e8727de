/*
 * Tests UnattendedLog, which appends one time-stamped line per Add to a file through a file
 * appender over a fake file system and fake clock. The fixture creates the folder, and Stamped
 * builds the expected line: the clock's date-time text, two spaces, the line and CR LF. Content
 * reads the file back from the snapshot by its lower-cased path, which is why kKey differs from
 * kPath only in case. Add returns whether the line was written.
 */
#include "app/unattended_log.h"

#include <gtest/gtest.h>

#include "fakes/fake_file_appender.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_platform.h"

namespace fw {
namespace {

using testing::FakeClock;
using testing::FakeFileAppender;
using testing::FakeFileSystem;

constexpr const char* kFolder = "c:\\program files\\framewright";
constexpr const char* kPath = "c:\\program files\\framewright\\Unattended.log";
constexpr const char* kKey = "c:\\program files\\framewright\\unattended.log";

class UnattendedLogTest : public ::testing::Test {
protected:
    UnattendedLogTest() { files.AddFolder(kFolder); }

    std::string Stamped(const std::string& line) {
        return clock.DateTimeText(clock.now) + "  " + line + "\r\n";
    }
    std::string Content() { return files.Snapshot()[kKey]; }

    FakeFileSystem files;
    FakeFileAppender appender{files};
    FakeClock clock;
    // This member is declared after the appender and clock, so both already exist when the log is
    // built with references to them.
    UnattendedLog log{appender, clock, kPath};
};

TEST_F(UnattendedLogTest, LinesGoAfterWhatTheLogHeld) {
    files.AddFile(kPath, "earlier line\r\n");
    const std::string first = Stamped("Plan entry 1 of 2 finished.");
    EXPECT_TRUE(log.Add("Plan entry 1 of 2 finished."));
    // Moving the fake clock on one second gives the second line a later stamp, so each expected
    // line matches only its own Add.
    clock.now.second += 1;
    const std::string second = Stamped("Exit code 0.");
    EXPECT_TRUE(log.Add("Exit code 0."));
    EXPECT_EQ(Content(), "earlier line\r\n" + first + second);
}

TEST_F(UnattendedLogTest, FirstLineMakesTheLog) {
    EXPECT_TRUE(log.Add("Framewright: GPU benchmark with the stored options."));
    EXPECT_EQ(Content(), Stamped("Framewright: GPU benchmark with the stored options."));
}

// The log is never read back: one another program holds open so that it
// cannot be read still keeps every earlier line.
TEST_F(UnattendedLogTest, UnreadableLogKeepsItsLines) {
    files.AddFile(kPath, "earlier line\r\n");
    // The file is held open so that it cannot be read, yet Add still returns true and appends
    // after the earlier line.
    files.HoldOpen(kPath, false);
    EXPECT_TRUE(log.Add("Exit code 0."));
    EXPECT_EQ(Content(), "earlier line\r\n" + Stamped("Exit code 0."));
}

TEST_F(UnattendedLogTest, UnwritableFolderSaysSoAndChangesNothing) {
    files.AddFile(kPath, "earlier line\r\n");
    // A read-only folder makes Add return false, and the earlier content stays as it was.
    files.MakeReadOnly(kFolder);
    EXPECT_FALSE(log.Add("Exit code 0."));
    EXPECT_EQ(Content(), "earlier line\r\n");
}

}  // namespace
}  // namespace fw
