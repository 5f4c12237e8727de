#include "platform/display_modes_read_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display_mode_list.h"

namespace fw {
namespace {

// A display whose modes can change between listings, counting what it is asked.
class CountingDisplay : public DisplayModes {
public:
    std::vector<DisplayMode> modes;
    int asked = 0;
    std::optional<DisplayMode> ModeAt(int n) override {
        ++asked;
        if (n == -1) {
            return DisplayMode{1, 1};  // the current mode, a request of its own
        }
        if (n < 0 || n >= static_cast<int>(modes.size())) {
            return std::nullopt;
        }
        return modes[n];
    }
};

const std::vector<DisplayMode> kAtStart{{800, 600}, {1024, 768}, {1024, 768}, {1920, 1080}};
const std::vector<DisplayMode> kLater{{640, 480}, {1280, 720}};
const std::vector<std::string> kAtStartList{"800 x 600", "1024 x 768", "1920 x 1080"};
const std::vector<std::string> kLaterList{"640 x 480", "1280 x 720"};

class ReadAheadDisplayModesTest : public ::testing::Test {
protected:
    void SetUp() override { display.modes = kAtStart; }
    CountingDisplay display;
    ReadAheadDisplayModes modes{display};
};

TEST_F(ReadAheadDisplayModesTest, FirstListingComesFromTheReadAheadLaterOnesFromTheDisplay) {
    modes.ReadAhead();
    const int askedWhileReading = display.asked;
    EXPECT_EQ(askedWhileReading, static_cast<int>(kAtStart.size()) + 1);
    // The display changes after the read-ahead: the first listing still
    // shows what was read, without asking again.
    display.modes = kLater;
    EXPECT_EQ(ListDisplayModes(modes), kAtStartList);
    EXPECT_EQ(display.asked, askedWhileReading);
    // Every listing after it sees the display as it is now.
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);
    EXPECT_GT(display.asked, askedWhileReading);
}

TEST_F(ReadAheadDisplayModesTest, WithoutReadAheadEveryListingAsksTheDisplay) {
    EXPECT_EQ(ListDisplayModes(modes), kAtStartList);
    display.modes = kLater;
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);
}

TEST_F(ReadAheadDisplayModesTest, AListingBrokenOffLeavesTheReadAheadBehind) {
    modes.ReadAhead();
    display.modes = kLater;
    ASSERT_EQ(modes.ModeAt(0)->width, 800);
    // A new listing from the start asks the display, as does one that skips.
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);

    display.modes = kAtStart;
    modes.ReadAhead();
    display.modes = kLater;
    EXPECT_EQ(modes.ModeAt(1)->width, 1280);
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);
}

TEST_F(ReadAheadDisplayModesTest, ADroppedReadAheadIsNotListed) {
    modes.ReadAhead();
    display.modes = kLater;
    modes.DropReadAhead();
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);
}

TEST_F(ReadAheadDisplayModesTest, SpecialRequestsGoToTheDisplayAndKeepTheReadAhead) {
    modes.ReadAhead();
    display.modes = kLater;
    EXPECT_EQ(modes.ModeAt(-1)->width, 1);
    EXPECT_EQ(ListDisplayModes(modes), kAtStartList);
}

TEST_F(ReadAheadDisplayModesTest, ADisplayWithoutModesReadsAheadAnEmptyList) {
    display.modes.clear();
    modes.ReadAhead();
    display.modes = kLater;
    EXPECT_TRUE(ListDisplayModes(modes).empty());
    EXPECT_EQ(ListDisplayModes(modes), kLaterList);
}

}  // namespace
}  // namespace fw
