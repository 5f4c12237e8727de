// The unattended run's view: the window counts the request's resolutions
// ("Resolution 2 of 3: ..."), afresh for every request.
#include <gtest/gtest.h>

#include "app/unattended_dialogs.h"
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

// What the run tells the view reaches both the window and the session; a
// warning becomes the window's message and a log line, never a dialog.
TEST(UnattendedRunView, PassesTheRunsEventsToTheWindowAndTheSession) {
    ResolutionTextView window;
    UnattendedRunView view(window);
    std::vector<std::string> log;
    std::vector<std::string> done;
    std::vector<RunEnd> ends;
    view.OnLog = [&](const std::string& line) { log.push_back(line); };
    view.OnResolutionDone = [&](const ResolutionOutcome& outcome) { done.push_back(outcome.tag); };
    view.OnRunEnded = [&](RunEnd end) { ends.push_back(end); };

    view.ShowMessage("Preparing the game");
    view.ShowMessage("");  // clearing the line is nothing to log
    EXPECT_EQ(window.message, "");
    EXPECT_EQ(view.LastMessage(), "Preparing the game");
    view.ShowWarning("The game did not start.", "Check the game's folder.");
    const std::string warning = DialogText("The game did not start.", "Check the game's folder.");
    EXPECT_TRUE(window.warnings.empty());
    EXPECT_EQ(window.message, warning);
    EXPECT_EQ(view.LastMessage(), warning);
    EXPECT_EQ(log, (std::vector<std::string>{"Preparing the game", warning}));

    ResolutionOutcome outcome;
    outcome.tag = "1024";
    view.ResolutionDone(outcome);
    view.RunEnded(RunEnd::Aborted);
    EXPECT_EQ(window.resolutionsDone, std::vector<std::string>{"1024"});
    EXPECT_EQ(done, std::vector<std::string>{"1024"});
    EXPECT_EQ(window.ends, std::vector<RunEnd>{RunEnd::Aborted});
    EXPECT_EQ(ends, std::vector<RunEnd>{RunEnd::Aborted});
}

// A dialog's instruction and content become one line: an instruction that
// ends a sentence (or introduces what follows) is followed by a blank, any
// other by a colon; either part alone stands as it is.
TEST(DialogText, JoinsInstructionAndContentAsOneSentence) {
    struct Case {
        const char* instruction;
        const char* content;
        const char* line;
    };
    const Case cases[] = {
        {"Stopped.", "Check it.", "Stopped. Check it."},
        {"Stopped!", "Check it.", "Stopped! Check it."},
        {"Stopped?", "Check it.", "Stopped? Check it."},
        {"Stopped:", "Check it.", "Stopped: Check it."},
        {"Stopped", "Check it.", "Stopped: Check it."},
        {"Stopped,", "Check it.", "Stopped,: Check it."},
        {"", "Check it.", "Check it."},
        {"Stopped", "", "Stopped"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogText(c.instruction, c.content), c.line) << c.instruction;
    }
}

}  // namespace
}  // namespace fw::testing
