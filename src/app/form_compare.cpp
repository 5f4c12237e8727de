#include "app/form_compare.h"

#include "common/text.h"
#include "results/chart_export.h"
#include "results/comparison.h"
#include "results/comparison_page.h"
#include "results/report.h"
#include "results/result_file.h"

namespace fw {
namespace {

// The message line shows one sentence a line.
std::string JoinMessages(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += message;
    }
    return text;
}

}  // namespace

std::array<std::string, 6> ResultLineColumns(const ResultListEntry& entry) {
    if (!entry.error.empty()) {
        return {entry.fileName, entry.error, "", "", "", ""};
    }
    return {entry.date,    entry.kind,        entry.demo,
            entry.quality, entry.resolutions, entry.graphicsCard};
}

void CompareForm::Sync() {
    if (OnViewSync) {
        OnViewSync();
    }
}

void CompareForm::FormActivate() {
    ResultList.clear();
    std::string message;
    const std::string folder = resultsFolder_();
    const std::vector<std::string> names = platform_.files.ListFiles(folder);
    const auto read = [&](const std::string& name) {
        return platform_.files.ReadFile(folder + name);
    };
    for (ResultListEntry& entry : ListResults(names, read)) {
        ResultList.push_back({std::move(entry), false});
    }
    if (ResultList.empty()) {
        message = "There are no saved results in " + folder + " yet.";
    }
    MessageLabel.SetCaption(message);
    Sync();
}

void CompareForm::SetLineChecked(int line, bool checked) {
    if (line >= 0 && line < static_cast<int>(ResultList.size())) {
        ResultList[static_cast<std::size_t>(line)].checked = checked;
    }
}

void CompareForm::CompareButtonClick() {
    const std::string folder = resultsFolder_();
    std::vector<ResultRecord> records;
    std::vector<std::string> problems;
    // The files are read again, whole: one may have changed since the list was made.
    for (const ResultLine& line : ResultList) {
        if (!line.checked) {
            continue;
        }
        const std::string& name = line.entry.fileName;
        const std::optional<std::string> text = platform_.files.ReadFile(folder + name);
        if (!text) {
            problems.push_back("The result file " + name + " cannot be read.");
            continue;
        }
        ResultReadResult read = ReadResultJson(*text, name);
        if (!read.record) {
            problems.push_back(std::move(read.error));
            continue;
        }
        records.push_back(std::move(*read.record));
    }

    const Comparison comparison = CompareResults(records);
    std::string outcome;
    if (!comparison.message.empty()) {
        outcome = comparison.message;
    } else {
        const std::string timestamp = FormatTimestamp(platform_.clock.Now());
        std::string chartName = ComparisonChartImageName(timestamp);
        const ResultsChart chart =
            ComparisonChart(comparison, records.size(), platform_.locale.ThousandsMark());
        const std::optional<std::string> jpeg = ChartJpeg(chart, surfaces_);
        if (!jpeg || !platform_.files.WriteFileAtomic(folder + chartName, *jpeg)) {
            problems.push_back("The comparison chart could not be saved to " + folder + chartName +
                               ".");
            chartName.clear();
        }
        const std::string pagePath = folder + ComparisonFileName(timestamp);
        if (platform_.files.WriteFileAtomic(
                pagePath, JoinCrLf(ComparisonPageLines(records, comparison, chartName)))) {
            ComparisonPath = pagePath;
            outcome = std::string(kComparisonWrittenPrefix) + pagePath;
            platform_.shell.Open(pagePath);
        } else {
            outcome = "The comparison could not be saved to " + pagePath + ".";
        }
    }
    problems.push_back(std::move(outcome));
    MessageLabel.SetCaption(JoinMessages(problems));
    Sync();
}

void CompareForm::CloseButtonClick() {
    if (Close) {
        Close();
    }
}

}  // namespace fw
