// The unattended run's view: the window counts the request's resolutions
// ("Resolution 2 of 3: ..."), afresh for every request.
#include <gtest/gtest.h>

#include "app/unattended_run_view.h"
#include "fakes/run_world.h"

namespace fw::testing {
namespace {

class ResolutionTextView : public RecordingRunView {
public:
    std::vector<std::string> resolutionTexts;
    void ShowResolution(const std::string& text) override { resolutionTexts.push_back(text); }
};

RunRequest RequestWithRows(std::initializer_list<int> rows, bool custom = false,
                           const std::string& width = "1366") {
    RunRequest request;
    for (int row : rows) {
        request.rows[static_cast<std::size_t>(row)] = true;
    }
    request.customSize = custom;
    request.customWidth = width;
    request.customHeight = "768";
    return request;
}

TEST(UnattendedRunView, CountsTheRequestsResolutionsAfreshForEachRequest) {
    struct Case {
        const char* name;
        RunRequest request;
        const char* total;
    };
    const Case cases[] = {
        {"two rows", RequestWithRows({1, 3}), "2"},
        {"one row", RequestWithRows({0}), "1"},
        {"a row and the custom size", RequestWithRows({2}, true), "2"},
        {"the custom size alone", RequestWithRows({}, true), "1"},
        // A custom size that is no plain number does not run.
        {"a row and a custom size that cannot run", RequestWithRows({2}, true, "13 66"), "1"},
    };
    ResolutionTextView window;
    UnattendedRunView view(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.resolutionTexts.clear();
        view.SetRequest(c.request);
        view.ShowResolution("Resolution: 1024 x 768...");
        view.ShowResolution("Preparing");  // a text of another kind goes through as it is
        EXPECT_EQ(window.resolutionTexts,
                  (std::vector<std::string>{
                      std::string("Resolution 1 of ") + c.total + ": 1024 x 768...", "Preparing"}));
    }
}

}  // namespace
}  // namespace fw::testing
