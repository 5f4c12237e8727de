#pragma once
// The "Compare results..." window without a toolkit: the result files of the
// results folder, newest first, with a tick each; Compare writes the
// comparison page of the ticked results and its chart beside them and opens
// the page. What cannot be compared is said in the window's own message line.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/controls.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "results/comparison_files.h"
#include "results/result_listing.h"

namespace fw {

class CompareForm {
public:
    // `resultsFolder` gives the results folder (ending in "\") as the main
    // window shows it at the moment of asking.
    CompareForm(Platform& platform, SurfaceFactory& surfaces,
                std::function<std::string()> resultsFolder)
        : platform_(platform), surfaces_(surfaces), resultsFolder_(std::move(resultsFolder)) {}

    struct ResultLine {
        ResultListEntry entry;
        bool checked = false;
    };
    // ResultList: rebuilt at every activation, newest first.
    std::vector<ResultLine> ResultList;
    // The window's message line: why nothing or not everything was compared,
    // or where the comparison was saved.
    Label MessageLabel;
    // The page last written, empty before the first comparison.
    std::string ComparisonPath;

    // Set by the view: closes the window.
    std::function<void()> Close;
    // Set by the view: mirrors the list and the message into the real window.
    std::function<void()> OnViewSync;

    void FormActivate();
    void SetLineChecked(int line, bool checked);
    void CompareButtonClick();
    void CloseButtonClick();

private:
    void Sync();

    Platform& platform_;
    SurfaceFactory& surfaces_;
    std::function<std::string()> resultsFolder_;
};

// The columns a result line shows: date, kind, demo, quality, resolutions,
// graphics card; a file that cannot be used shows its name and why.
std::array<std::string, 6> ResultLineColumns(const ResultListEntry& entry);

}  // namespace fw
