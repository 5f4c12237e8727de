/*
 * Tests ParseListQuery, which turns the result list's query parameters into column filters, a sort
 * order and a page number. A bad parameter instead gives a 400 error naming it. NormalisedSize
 * rewrites a width-by-height text into the "W x H" form.
 */
#include <gtest/gtest.h>

#include "hub/list_query.h"

namespace fw::hub {
namespace {

TEST(HubListQuery, FiltersBecomeColumnsAndCheckedValues) {
    // The empty cpu value is dropped rather than filtered on, and owner becomes the owner_name
    // column. The resolution is normalised, and sort and page stay out of the filter list.
    const ListQueryParse parse = ParseListQuery({{"gpu", "GeForce 8800 GT"},
                                                 {"resolution", "1024X768"},
                                                 {"quality", "4"},
                                                 {"renderer", "dx10"},
                                                 {"owner", "lab"},
                                                 {"cpu", ""},
                                                 {"sort", "-mean"},
                                                 {"page", "3"}});
    ASSERT_TRUE(parse.query) << parse.error.field;
    const std::vector<ListFilter> expected{{"gpu", "GeForce 8800 GT"},
                                           {"resolution", "1024 x 768"},
                                           {"quality", "4"},
                                           {"renderer", "dx10"},
                                           {"owner_name", "lab"}};
    EXPECT_EQ(parse.query->filters, expected);
    EXPECT_EQ(parse.query->sort, ListSort::MeanUp);
    EXPECT_EQ(parse.query->page, 3);
}

// Unknown names, including one shaped like an SQL fragment, are refused and echoed back as the
// field. So are out-of-range values, a 300-byte gpu and a parameter given twice.
TEST(HubListQuery, WrongParametersAreNamed) {
    const struct {
        QueryParams params;
        const char* field;
    } cases[] = {
        {{{"colour", "red"}}, "colour"},
        {{{"gpu' OR 1=1 --", "x"}}, "gpu' OR 1=1 --"},
        {{{"quality", "0"}}, "quality"},
        {{{"quality", "5"}}, "quality"},
        {{{"quality", "high"}}, "quality"},
        {{{"runs", "6"}}, "runs"},
        {{{"kind", "gpu"}}, "kind"},
        {{{"renderer", "dx11"}}, "renderer"},
        {{{"resolution", "big"}}, "resolution"},
        {{{"resolution", "0x768"}}, "resolution"},
        {{{"page", "0"}}, "page"},
        {{{"page", "-1"}}, "page"},
        {{{"page", "99999999999"}}, "page"},
        {{{"sort", "gpu"}}, "sort"},
        {{{"gpu", std::string(300, 'g')}}, "gpu"},
        {{{"gpu", "a"}, {"gpu", "b"}}, "gpu"},
    };
    for (const auto& c : cases) {
        const ListQueryParse parse = ParseListQuery(c.params);
        EXPECT_FALSE(parse.query) << c.field;
        EXPECT_EQ(parse.error.status, 400) << c.field;
        EXPECT_EQ(parse.error.field, c.field);
    }
}

TEST(HubListQuery, SizesAreNormalised) {
    EXPECT_EQ(NormalisedSize("1024x768"), "1024 x 768");
    EXPECT_EQ(NormalisedSize("1024 x 768"), "1024 x 768");
    EXPECT_EQ(NormalisedSize("1920X1200"), "1920 x 1200");
    // Anything other than exactly two numbers around a single x yields an empty string.
    EXPECT_EQ(NormalisedSize("1024"), "");
    EXPECT_EQ(NormalisedSize("x768"), "");
    EXPECT_EQ(NormalisedSize("1024x768x2"), "");
}

}  // namespace
}  // namespace fw::hub
