/*
 * Runs the "Compare results..." window without a toolkit. FormActivate lists the results folder
 * through ListResults and makes one unticked line per entry, and the view ticks lines through
 * SetLineChecked. CompareButtonClick reads each ticked file again and parses it with
 * ReadResultJson. It passes the records to WriteComparison with a timestamp and the locale's
 * thousands mark, and opens the page if one was written. Every problem met on the way goes into
 * MessageLabel, and Sync then hands the new state to the view.
 */
#include "app/form_compare.h"

#include "common/text.h"
#include "results/comparison_files.h"
#include "results/report.h"
#include "results/result_file.h"

namespace fw {
namespace {

// The message line shows one sentence a line.
std::string JoinMessages(const std::vector<std::string>& messages) {
    // Joined with CR LF so that each message starts its own line in the label.
    return JoinWith(messages, "\r\n");
}

}  // namespace

std::array<std::string, 6> ResultLineColumns(const ResultListEntry& entry) {
    // An entry with a non-empty error fills only the first two columns, its file name and the
    // error, and leaves the other four blank.
    if (!entry.error.empty()) {
        return {entry.fileName, entry.error, "", "", "", ""};
    }
    return {entry.date,    entry.kind,        entry.demo,
            entry.quality, entry.resolutions, entry.graphicsCard};
}

void CompareForm::Sync() {
    // OnViewSync is set by the view; until then Sync does nothing, so the form's logic runs
    // without a window.
    if (OnViewSync) {
        OnViewSync();
    }
}

void CompareForm::FormActivate() {
    // Cleared first, so ticks from an earlier activation are dropped and every line starts
    // unticked.
    ResultList.clear();
    std::string message;
    // Asked for again at each activation, so a folder changed in the main window is used; file
    // names are appended to it directly.
    const std::string folder = resultsFolder_();
    const std::vector<std::string> names = platform_.files.ListFiles(folder);
    const auto read = [&](const std::string& name) {
        return platform_.files.ReadFile(folder + name);
    };
    for (ResultListEntry& entry : ListResults(names, read)) {
        ResultList.push_back({std::move(entry), false});
    }
    // The message stays empty unless the folder gives no entries, and setting an empty caption
    // clears a message left from before.
    if (ResultList.empty()) {
        message = "There are no saved results in " + folder + " yet.";
    }
    MessageLabel.SetCaption(message);
    Sync();
}

void CompareForm::SetLineChecked(int line, bool checked) {
    // Indexes outside the list, such as -1 or ResultList.size(), are ignored.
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
        // Unreadable or unparsable files only add a problem; the other ticked files are still
        // compared.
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

    // Called with however many records were read. Its messages follow the read problems in the
    // message line.
    const ComparisonFiles written =
        WriteComparison(records, folder, FormatTimestamp(platform_.clock.Now()),
                        platform_.locale.ThousandsMark(), platform_.files, surfaces_);
    problems.insert(problems.end(), written.messages.begin(), written.messages.end());
    // An empty pagePath means no page was written; ComparisonPath then keeps the page of the
    // previous comparison.
    if (!written.pagePath.empty()) {
        ComparisonPath = written.pagePath;
        platform_.shell.Open(written.pagePath);
    }
    // The caption is replaced at every click, so an earlier message goes when this run has none.
    MessageLabel.SetCaption(JoinMessages(problems));
    Sync();
}

void CompareForm::CloseButtonClick() {
    // Close is set by the view; without it the button does nothing.
    if (Close) {
        Close();
    }
}

}  // namespace fw
