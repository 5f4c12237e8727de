/*
 * Tests the hub's per-group statistics and the flags and identifiers built on them. FigureGroup
 * takes the counted means of a like-for-like group plus one value. It returns the count, median,
 * MAD, range, that value's percentile and an outlier verdict, and OutlierReason turns those
 * figures into text. FlagsOf asks a caller-given function for each row's group and collects flags
 * in a fixed order. The token tests check NewToken, TokenHash, SameSecret and HubIdFor.
 */
#include <gtest/gtest.h>

#include "hub/group_figures.h"
#include "hub/hub_ids.h"
#include "hub/result_flags.h"

namespace fw::hub {
namespace {

TEST(HubGroupFigures, MedianSpreadAndPercentile) {
    const GroupFigures g = FigureGroup({30, 31, 32, 33, 34}, 33);
    EXPECT_EQ(g.count, 5u);
    EXPECT_DOUBLE_EQ(g.median, 32);
    EXPECT_DOUBLE_EQ(g.mad, 1);  // deviations 2 1 0 1 2
    EXPECT_DOUBLE_EQ(g.minimum, 30);
    EXPECT_DOUBLE_EQ(g.maximum, 34);
    // Three below, one equal: (3 + 0.5) / 5.
    EXPECT_DOUBLE_EQ(g.percentile, 70);
    EXPECT_FALSE(g.outlier);
}

// MAD is 1 in the two 37.x lists, so 37.1 - 32 = 5.1 is below 5.19 and 37.3 - 32 = 5.3 is above
// it. With four 32s the MAD is 0, so no distance can be judged.
TEST(HubGroupFigures, OutlierNeedsAGroupAndADistance) {
    const struct {
        std::vector<double> means;
        double value;
        bool outlier;
    } cases[] = {
        // 60 is 28 from the median 32 with MAD 1: far out.
        {{30, 31, 32, 33, 60}, 60, true},
        {{30, 31, 32, 33, 60}, 33, false},
        // Four results are too few to judge.
        {{30, 31, 32, 60}, 60, false},
        // Just inside 3.5 scaled MADs (3.5 * 1.4826 = 5.19).
        {{30, 31, 32, 33, 37.1}, 37.1, false},
        {{30, 31, 32, 33, 37.3}, 37.3, true},
        // Most agree exactly: no spread to judge against.
        {{32, 32, 32, 32, 40}, 40, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FigureGroup(c.means, c.value).outlier, c.outlier) << c.value;
    }
}

TEST(HubGroupFigures, OutlierReasonGivesTheFigures) {
    const GroupFigures g = FigureGroup({30, 31, 32, 33, 60}, 60);
    // The distance works out as (60 - 32) / (1.4826 * 1) = 18.89, printed to one decimal as 18.9.
    EXPECT_EQ(OutlierReason(g),
              "60.0 FPS is 18.9 scaled MADs from the median of its like-for-like group, 32.0 FPS "
              "(MAD 1.0 FPS, 5 results)");
}

TEST(HubResultFlags, EachFlagWithItsReason) {
    ScoreRow steady;
    steady.resolution = "1024 x 768";
    steady.cv = 1.0;
    ScoreRow shaky = steady;
    shaky.resolution = "1280 x 1024";
    shaky.unstable = true;
    shaky.cv = 4.25;
    shaky.customConfig = true;
    steady.customConfig = true;
    // The 1280 row gets a two-result group, too few to judge, so only the 1024 row draws an
    // outlier flag.
    const auto groups = [](const ScoreRow& row) {
        return row.resolution == "1024 x 768" ? FigureGroup({30, 31, 32, 33, 60}, 60)
                                              : FigureGroup({30, 31}, 30);
    };
    const std::vector<ResultFlag> flags = FlagsOf({steady, shaky}, false, groups);
    // Both rows set customConfig, yet only one custom_configuration flag appears. Shaky's cv of
    // 4.25 prints as 4.2.
    ASSERT_EQ(flags.size(), 4u);
    EXPECT_EQ(flags[0].kind, "unverified");
    EXPECT_EQ(flags[1].kind, "custom_configuration");
    EXPECT_EQ(flags[2].kind, "outlier");
    EXPECT_EQ(flags[2].resolution, "1024 x 768");
    EXPECT_EQ(flags[3], (ResultFlag{"unstable", "1280 x 1024",
                                    "the counted runs vary by 4.2 % (above 3 %)"}));
    // With true as the second argument, a default row and empty figures, no flag at all is raised.
    EXPECT_TRUE(
        FlagsOf({ScoreRow{}}, true, [](const ScoreRow&) { return GroupFigures{}; }).empty());
}

TEST(HubIds, TokensAreRandomHexAndComparedWhole) {
    const std::string a = NewToken();
    const std::string b = NewToken();
    EXPECT_TRUE(LooksLikeToken(a));
    EXPECT_NE(a, b);
    EXPECT_EQ(TokenHash(a).size(), 64u);
    EXPECT_NE(TokenHash(a), a);
    EXPECT_TRUE(SameSecret(a, a));
    EXPECT_FALSE(SameSecret(a, b));
    // A 63-character prefix and a copy that differs only in its last character must both fail, so
    // the comparison covers the full length.
    EXPECT_FALSE(SameSecret(a, a.substr(0, 63)));
    std::string last = a;
    // Swapping between '0' and '1' always yields a character different from the original.
    last.back() = last.back() == '0' ? '1' : '0';
    EXPECT_FALSE(SameSecret(a, last));
    EXPECT_TRUE(LooksLikeHubId(HubIdFor("result_id:x")));
    EXPECT_EQ(HubIdFor("result_id:x"), HubIdFor("result_id:x"));
    EXPECT_NE(HubIdFor("result_id:x"), HubIdFor("result_id:y"));
}

}  // namespace
}  // namespace fw::hub
