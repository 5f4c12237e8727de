// The options catalogue holds together: a plan sets a stored option by its
// stored name, each result key and comparison place names one option, and
// every row that the result files hold says which member holds it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bench/option_catalogue.h"

namespace fw::testing {
namespace {

TEST(OptionCatalogue, APlanSetsAStoredOptionByItsStoredName) {
    for (const OptionRow& row : OptionCatalogue()) {
        if (!row.setting.empty() && !row.planName.empty()) {
            EXPECT_EQ(row.planName, row.setting);
        }
        if (!row.planName.empty()) {
            EXPECT_EQ(FindOptionByPlanName(row.planName), &row) << row.planName;
        }
    }
    ASSERT_NE(FindOptionByPlanName("boost"), nullptr) << "names are found without regard to case";
    EXPECT_EQ(FindOptionByPlanName("boost")->setting, "Boost");
    EXPECT_EQ(FindOptionByPlanName("SkipFirstRun"), nullptr) << "it follows RunNumber";
    EXPECT_EQ(FindOptionByPlanName(""), nullptr);
}

TEST(OptionCatalogue, ResultKeysAndComparisonPlacesNameOneOptionEach) {
    std::set<std::string_view> keys;
    std::set<int> places;
    for (const OptionRow& row : OptionCatalogue()) {
        SCOPED_TRACE(std::string(row.jsonKey) + std::string(row.caption));
        EXPECT_EQ(row.jsonKey.empty(), row.shape == OptionShape::None);
        if (!row.jsonKey.empty()) {
            EXPECT_TRUE(keys.insert(row.jsonKey).second) << "a second " << row.jsonKey;
        }
        switch (row.shape) {
            case OptionShape::Flag:
                EXPECT_NE(row.flag, nullptr);
                break;
            case OptionShape::Whole:
                EXPECT_NE(row.whole, nullptr);
                break;
            case OptionShape::Text:
                EXPECT_NE(row.text, nullptr);
                break;
            default:
                break;
        }
        if (!row.caption.empty()) {
            EXPECT_TRUE(places.insert(row.comparisonPlace).second) << "a shared place";
        }
    }
}

}  // namespace
}  // namespace fw::testing
