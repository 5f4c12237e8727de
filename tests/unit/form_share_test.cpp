/*
 * Checks the share window's form against an in-memory share engine and a fake platform. Two queues
 * model the background thread and the work posted back to the window's thread. Each test writes
 * result files into one folder, opens the form with FormActivate, ticks lines and presses Upload.
 * Jobs run only when RunBeside empties the job queue, and outcomes appear only when RunPosted
 * empties the posted queue. The engine keeps its settings in memory, records every address,
 * consent, prepared and uploaded path, and answers each path from a map or else as stored.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form_share.h"
#include "fakes/fake_platform.h"
#include "results/result_file.h"
#include "unit/result_record_builders.h"

namespace fw {
namespace {

using testing::MakeRecord;

constexpr const char* kFolder = "C:\\Results\\";
constexpr const char* kHub = "http://127.0.0.1:8080/";

// The engine as the window sees it: settings held in memory, answers by file.
class FakeShareService : public ShareService {
public:
    ShareSettingsShown shown;
    std::string token;
    // Holds hub addresses. HasConsent compares the current hub against this list, so consent given
    // to one address does not carry over to another.
    std::vector<std::string> consented;
    std::map<std::string, ShareLineOutcome> answers;  // by path; stored otherwise
    std::vector<std::string> prepared;                // put into the outbox
    std::vector<std::string> uploaded;                // sent by a job
    // Records every address offered, whether it was refused or not, so a test can show that
    // displaying the settings never offers the hub again.
    std::vector<std::string> addressesTried;
    std::vector<ShareReport> settled;
    // When set, the job returned by PrepareUpload throws instead of reporting, so the form's
    // handling of a failed pass can be checked.
    bool failJob = false;

    ShareSettingsShown Settings() override { return shown; }
    std::optional<std::string> SetHubAddress(const std::string& address) override {
        addressesTried.push_back(address);
        if (!address.empty() && address.rfind("http", 0) != 0) {
            return "it does not start with http:// or https://.";
        }
        shown.hubAddress = address;
        return std::nullopt;
    }
    std::optional<std::string> SetToken(const std::string& typed) override {
        // A refused token leaves the stored token and its hint unchanged.
        if (typed.find(' ') != std::string::npos) {
            return "it holds a blank.";
        }
        token = typed;
        shown.hasToken = true;
        // The hint keeps the first four and last four characters around "...", so only the ends of
        // a 64-character token ever appear.
        shown.tokenHint = typed.substr(0, 4) + "..." + typed.substr(typed.size() - 4);
        return std::nullopt;
    }
    void SetUploadAfterRun(bool on) override { shown.uploadAfterRun = on; }
    void SetIncludeNote(bool on) override { shown.includeNote = on; }
    bool HasConsent() override {
        return std::find(consented.begin(), consented.end(), shown.hubAddress) != consented.end();
    }
    void GiveConsent() override { consented.push_back(shown.hubAddress); }
    std::optional<std::string> Payload(const std::string& path) override {
        // The payload holds only the file name, the part after the last backslash, so a test can
        // find it in the consent question.
        return "{\"stripped\": \"" + path.substr(path.rfind('\\') + 1) + "\"}";
    }
    // The paths count as prepared at once, on the window's thread. The returned job captures its
    // own copy of the list and sends nothing until it runs.
    std::function<ShareReport()> PrepareUpload(const std::vector<std::string>& paths) override {
        prepared.insert(prepared.end(), paths.begin(), paths.end());
        return [this, paths] {
            if (failJob) {
                throw std::runtime_error("the outbox folder is gone");
            }
            ShareReport report;
            for (const std::string& path : paths) {
                uploaded.push_back(path);
                const auto answer = answers.find(path);
                report.lines.push_back(
                    answer != answers.end()
                        ? answer->second
                        : ShareLineOutcome{ShareOutcomeKind::Stored,
                                           "http://127.0.0.1:8080/results/" + path.substr(18, 2),
                                           ""});
            }
            // A fixed status lets a test check that the form shows the report's own status as its
            // message.
            report.status = "the pass's own status";
            return report;
        };
    }
    // Settle only records the report, so a test can check that it happens once and only after the
    // posted work has run.
    void Settle(const ShareReport& report) override { settled.push_back(report); }
};

class ShareFormTest : public ::testing::Test {
protected:
    // Every result file lives in this folder, and the form is given the same folder as its results
    // folder.
    ShareFormTest() { fake.files.AddFolder(kFolder); }

    void AddResult(int hour) {
        // Every result has the same single resolution row with two values; only the start hour
        // differs, and that hour also names the file.
        ResultRecord record = MakeRecord({{"1024", {40, 41}}});
        record.started = DateTime{2008, 12, 9, hour, 0, 0};
        fake.files.AddFile(Path(hour), ResultJson(record));
    }
    static std::string Name(int hour) {
        char name[64];
        // The hour always fills two digits, so hour 9 gives "result_090000__09_12_2008.json".
        std::snprintf(name, sizeof name, "result_%02d0000__09_12_2008.json", hour);
        return name;
    }
    static std::string Path(int hour) { return kFolder + Name(hour); }
    // Finds the line by file name because the list is ordered by the form, newest first. It
    // returns -1 when no line shows that hour.
    int Line(int hour) const {
        for (std::size_t i = 0; i < form.ResultList.size(); ++i) {
            if (form.ResultList[i].entry.fileName == Name(hour)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Ticking only adds to what is already ticked; nothing here ever unticks a line.
    void Tick(std::initializer_list<int> hours) {
        for (int hour : hours) {
            form.SetLineChecked(Line(hour), true);
        }
    }
    // What the background thread would do, one job at a time.
    void RunBeside() {
        while (!jobs.empty()) {
            // The job is taken off the queue before it runs, so a job that queues more work does
            // not disturb the loop.
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
    }
    void RunPosted() {
        // Until this runs, the outcomes on the lines and the settled report stay unseen, just as
        // they would before the window's thread picked them up.
        while (!posted.empty()) {
            auto work = std::move(posted.front());
            posted.pop_front();
            work();
        }
    }

    // Members are initialised in declaration order. The fake, its bundle, the service and both
    // queues therefore exist before the form, which refers to them.
    testing::FakePlatform fake;
    Platform platform = fake.Bundle();
    FakeShareService service;
    std::deque<std::function<void()>> jobs;
    std::deque<std::function<void()>> posted;
    // The folder source always answers kFolder. The first callback queues background jobs, and the
    // second queues work posted back to the window.
    ShareForm form{platform, service, [] { return std::string(kFolder); },
                   BesideTheWindow{[this](std::function<void()> job) { jobs.push_back(job); },
                                   [this](std::function<void()> work) { posted.push_back(work); }}};
};

TEST_F(ShareFormTest, ShowsTheStoredSettingsWithoutSavingThemAgainAndOnlyTheTokensEnd) {
    // Fields are hub, token stored, hint, upload after run and include note. FormActivate must
    // show them without offering the hub to SetHubAddress again, and the token edit stays empty.
    service.shown = {kHub, true, "0f3a...1a2b", true, true};
    service.token = "0f3a000000000000000000000000000000000000000000000000000000001a2b";
    form.FormActivate();

    EXPECT_EQ(form.HubEdit.Text(), kHub);
    EXPECT_EQ(form.TokenLabel.Caption(), "Stored: 0f3a...1a2b");
    EXPECT_TRUE(form.TokenEdit.Text().empty());
    EXPECT_TRUE(form.UploadAfterRunBox.Checked());
    EXPECT_TRUE(form.IncludeNoteBox.Checked());
    EXPECT_TRUE(service.addressesTried.empty());

    // Default settings: no hub, no token and both boxes off.
    service.shown = {};
    form.FormActivate();
    EXPECT_EQ(form.TokenLabel.Caption(), "No token stored");
    EXPECT_FALSE(form.UploadAfterRunBox.Checked());
}

// Each value is handed to the engine the moment it changes; a wrong address
// is refused with the reason when the field is left, and the stored one named.
TEST_F(ShareFormTest, ValuesAreStoredAsTheyChangeAndAWrongAddressIsRefusedWhenLeft) {
    service.shown.hubAddress = kHub;
    form.FormActivate();

    form.UploadAfterRunBox.UserToggle();
    EXPECT_TRUE(service.shown.uploadAfterRun);
    form.IncludeNoteBox.UserToggle();
    EXPECT_TRUE(service.shown.includeNote);
    form.IncludeNoteBox.UserToggle();
    EXPECT_FALSE(service.shown.includeNote);

    // UserEdit reports whether the edit took the text. The engine gets the new address at once,
    // before the field is left.
    ASSERT_TRUE(form.HubEdit.UserEdit("https://hub.example/"));
    EXPECT_EQ(service.shown.hubAddress, "https://hub.example/");
    form.HubEdit.FocusLeft();
    EXPECT_TRUE(form.MessageLabel.Caption().empty()) << form.MessageLabel.Caption();

    // The fake refuses ftp, so the https address stays stored. Leaving the field builds a message
    // from the engine's reason and the address still held.
    ASSERT_TRUE(form.HubEdit.UserEdit("ftp://hub.example/"));
    EXPECT_EQ(service.shown.hubAddress, "https://hub.example/");
    form.HubEdit.FocusLeft();
    EXPECT_EQ(form.MessageLabel.Caption(),
              "The hub's address was refused: it does not start with http:// or https://. "
              "The hub stays https://hub.example/.");
}

TEST_F(ShareFormTest, ATypedTokenIsStoredAndNeverStaysInTheWindow) {
    form.FormActivate();
    const std::string token = "0f3a00000000000000000000000000000000000000000000000000000000c0de";
    // The token is handed to the engine only when the field is left. The field is then emptied,
    // and neither the label nor the message carries the whole token.
    ASSERT_TRUE(form.TokenEdit.UserEdit(token));
    form.TokenEdit.FocusLeft();

    EXPECT_EQ(service.token, token);
    EXPECT_TRUE(form.TokenEdit.Text().empty());
    EXPECT_EQ(form.TokenLabel.Caption(), "Stored: 0f3a...c0de");
    EXPECT_EQ(form.MessageLabel.Caption().find(token), std::string::npos);

    // A refused one is not kept in the field either, nor shown.
    ASSERT_TRUE(form.TokenEdit.UserEdit("bad token"));
    form.TokenEdit.FocusLeft();
    EXPECT_EQ(service.token, token);
    EXPECT_TRUE(form.TokenEdit.Text().empty());
    EXPECT_EQ(form.MessageLabel.Caption(), "The rig token was not stored: it holds a blank.");
}

TEST_F(ShareFormTest, TheFirstUploadToAHubShowsWhatLeavesAndAsksOnce) {
    AddResult(10);
    AddResult(11);
    service.shown.hubAddress = kHub;
    form.FormActivate();
    Tick({11});

    fake.dialogs.confirmAnswer = false;
    // A second press while the question is open starts nothing.
    int presses = 0;
    // While the question is open, the dialog callback presses Upload once more. The form must
    // ignore that nested press, so exactly one question is recorded.
    fake.dialogs.onConfirm = [this, &presses] {
        if (presses++ == 0) {
            form.UploadButton.Press();
        }
    };
    form.UploadButtonClick();
    fake.dialogs.onConfirm = nullptr;
    ASSERT_EQ(fake.dialogs.confirms.size(), 1u);
    EXPECT_NE(fake.dialogs.confirms[0].find(std::string("{\"stripped\": \"") + Name(11) + "\"}"),
              std::string::npos)
        << fake.dialogs.confirms[0];
    EXPECT_NE(fake.dialogs.confirms[0].find(kHub), std::string::npos);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(service.consented.empty());
    // Declining sends nothing and records no consent, and the button stays usable.
    EXPECT_EQ(form.MessageLabel.Caption(), "Nothing was sent.");
    EXPECT_TRUE(form.UploadButton.Enabled());

    fake.dialogs.confirmAnswer = true;
    form.UploadButtonClick();
    // Consent is recorded for the current hub before the job is queued.
    EXPECT_EQ(service.consented, std::vector<std::string>{kHub});
    RunBeside();
    RunPosted();
    EXPECT_EQ(service.uploaded, std::vector<std::string>{Path(11)});

    // Kept for this hub: the next upload asks nothing.
    form.UploadButtonClick();
    // Two questions have been asked so far, one declined and one accepted. The third click on the
    // same hub asks nothing and queues a job, which is left unrun.
    EXPECT_EQ(fake.dialogs.confirms.size(), 2u);
    EXPECT_EQ(jobs.size(), 1u);
}

// The question names the other ticked results only when there are others.
TEST_F(ShareFormTest, TheQuestionSpeaksOfOtherResultsOnlyWhenMoreAreTicked) {
    AddResult(10);
    AddResult(11);
    service.shown.hubAddress = kHub;
    form.FormActivate();
    fake.dialogs.confirmAnswer = false;
    const std::string others = "The other ticked results are sent in the same form.";
    Tick({11});
    form.UploadButtonClick();
    // Hour 11 is still ticked from the first click, so the second question covers two results.
    Tick({10});
    form.UploadButtonClick();
    ASSERT_EQ(fake.dialogs.confirms.size(), 2u);
    EXPECT_EQ(fake.dialogs.confirms[0].find(others), std::string::npos) << "one ticked";
    EXPECT_NE(fake.dialogs.confirms[1].find(others), std::string::npos) << "two ticked";
}

// Each reason an upload does not start is a message the view must show.
TEST_F(ShareFormTest, TheViewShowsWhyNothingWasSent) {
    AddResult(10);
    const struct {
        const char* message;
        bool tick;
        const char* hub;
    } cases[] = {{"Tick the results to upload first.", false, kHub},
                 {"Enter the hub's address first.", true, ""},
                 {"Nothing was sent.", true, kHub}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        service.shown.hubAddress = c.hub;
        form.FormActivate();
        // The tick is set explicitly in every round, so what an earlier round left ticked has no
        // effect.
        form.SetLineChecked(Line(10), c.tick);
        fake.dialogs.confirmAnswer = false;
        int syncs = 0;
        // The view must be told at least once even when nothing is sent, so that the message gets
        // drawn.
        form.OnViewSync = [&syncs] { ++syncs; };
        form.UploadButtonClick();
        form.OnViewSync = nullptr;
        EXPECT_EQ(form.MessageLabel.Caption(), c.message);
        EXPECT_GT(syncs, 0);
    }
}

// The view draws the form anew whenever the form's state changed: on
// opening, when an upload starts and when its report has come back.
TEST_F(ShareFormTest, TheViewIsToldOfEveryChange) {
    AddResult(10);
    service.shown.hubAddress = kHub;
    service.consented = {kHub};
    int syncs = 0;
    form.OnViewSync = [&syncs] { ++syncs; };
    form.FormActivate();
    EXPECT_GT(syncs, 0) << "on opening";
    Tick({10});
    // Each step is compared with the count after the step before it, so every step must add its
    // own sync.
    int before = syncs;
    form.UploadButtonClick();
    EXPECT_GT(syncs, before) << "the upload started";
    before = syncs;
    RunBeside();
    RunPosted();
    EXPECT_GT(syncs, before) << "the report came back";
}

// The window's thread only prepares the pass and starts the job; the report
// comes back through the posted work, each outcome lands on its own line,
// and the engine settles the report on the window's thread.
TEST_F(ShareFormTest, UploadsRunBesideTheWindowAndEachLineShowsItsOutcome) {
    for (int hour : {10, 11, 12, 13}) {
        AddResult(hour);
    }
    service.shown.hubAddress = kHub;
    service.consented = {kHub};
    // Hour 11 is answered as queued and hour 12 as refused; hour 10 falls through to the default
    // stored answer.
    service.answers[Path(11)] = {ShareOutcomeKind::Queued, "", "the hub cannot be reached."};
    service.answers[Path(12)] = {ShareOutcomeKind::ResultRefused, "",
                                 "resolutions[0].runs[1].average.value is above the maximum"};
    form.FormActivate();
    Tick({10, 11, 12});

    form.UploadButtonClick();
    // Newest first, as the list shows them.
    EXPECT_EQ(service.prepared, (std::vector<std::string>{Path(12), Path(11), Path(10)}));
    // The window's thread only prepares the pass. The sending happens in the job, and the button
    // stays disabled until the report is back.
    EXPECT_TRUE(service.uploaded.empty());
    EXPECT_FALSE(form.UploadButton.Enabled());
    EXPECT_EQ(form.ResultList[Line(10)].outcome, "Sending...");
    EXPECT_EQ(form.ResultList[Line(13)].outcome, "");

    RunBeside();
    EXPECT_EQ(service.uploaded.size(), 3u);
    EXPECT_EQ(form.ResultList[Line(10)].outcome, "Sending...");  // not before the post runs
    EXPECT_TRUE(service.settled.empty());
    RunPosted();

    // The report is settled once, on the posted side, after the lines have their outcomes.
    ASSERT_EQ(service.settled.size(), 1u);
    EXPECT_EQ(form.ResultList[Line(10)].outcome, "Stored");
    EXPECT_EQ(form.ResultList[Line(10)].pageAddress, "http://127.0.0.1:8080/results/10");
    EXPECT_EQ(form.ResultList[Line(11)].outcome,
              "Waiting in the outbox: the hub cannot be reached.");
    EXPECT_EQ(form.ResultList[Line(12)].outcome,
              "Refused by the hub: resolutions[0].runs[1].average.value is above the maximum");
    EXPECT_TRUE(form.ResultList[Line(11)].pageAddress.empty());
    EXPECT_TRUE(form.UploadButton.Enabled());
    EXPECT_EQ(form.MessageLabel.Caption(), "the pass's own status");

    form.OpenPage(Line(11));
    EXPECT_TRUE(fake.shell.opened.empty());
    form.OpenPage(Line(10));
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{"http://127.0.0.1:8080/results/10"});
}

// The list's first line opens its page like any other.
TEST_F(ShareFormTest, TheFirstLineOpensItsPage) {
    AddResult(10);
    service.shown.hubAddress = kHub;
    service.consented = {kHub};
    form.FormActivate();
    // The only result sits at index 0, which must count as a real line; indexes 1 and -1 are out
    // of range and open nothing.
    ASSERT_EQ(Line(10), 0);
    Tick({10});
    form.UploadButtonClick();
    RunBeside();
    RunPosted();
    form.OpenPage(0);
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{"http://127.0.0.1:8080/results/10"});
    form.OpenPage(1);
    form.OpenPage(-1);
    EXPECT_EQ(fake.shell.opened.size(), 1u) << "no line there";
}

// The Close button closes the window, whatever is under way; without a
// window to close it does nothing.
TEST_F(ShareFormTest, TheCloseButtonClosesTheWindow) {
    // No Close handler is set yet, so this click must do nothing.
    form.CloseButtonClick();
    int closes = 0;
    form.Close = [&closes] { ++closes; };
    form.FormActivate();
    form.CloseButtonClick();
    EXPECT_EQ(closes, 1);
}

// Stored and AlreadyStored read as fixed words. Every other kind reads as its prefix, a colon and
// the reason, and the page address never appears in the text.
TEST_F(ShareFormTest, EachOutcomeReadsAsItsOwnLine) {
    const struct {
        ShareLineOutcome outcome;
        const char* text;
    } cases[] = {
        {{ShareOutcomeKind::Stored, "http://h/results/1", ""}, "Stored"},
        {{ShareOutcomeKind::AlreadyStored, "http://h/results/1", ""}, "Already on the hub"},
        {{ShareOutcomeKind::Queued, "", "503"}, "Waiting in the outbox: 503"},
        {{ShareOutcomeKind::TokenRefused, "", "revoked"}, "Token refused: revoked"},
        {{ShareOutcomeKind::ResultRefused, "", "bad"}, "Refused by the hub: bad"},
        {{ShareOutcomeKind::NotSent, "", "unreadable"}, "Not sent: unreadable"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutcomeText(c.outcome), c.text);
    }
}

// A job that throws still gives the window its button back and says why.
TEST_F(ShareFormTest, AFailedPassIsReportedAndTheWindowGoesOn) {
    AddResult(10);
    service.shown.hubAddress = kHub;
    service.consented = {kHub};
    // The job throws when it runs. The form must then re-enable the button, clear Uploading, show
    // "The upload failed: " followed by the exception's message, and leave the line's outcome
    // empty.
    service.failJob = true;
    form.FormActivate();
    Tick({10});
    form.UploadButtonClick();
    RunBeside();
    RunPosted();
    EXPECT_TRUE(form.UploadButton.Enabled());
    EXPECT_FALSE(form.Uploading());
    EXPECT_EQ(form.MessageLabel.Caption(), "The upload failed: the outbox folder is gone");
    EXPECT_EQ(form.ResultList[0].outcome, "");
}

// Reopening the window while an upload runs keeps its lines, so that the
// outcomes still land where they belong.
TEST_F(ShareFormTest, ReopeningDuringAnUploadKeepsItsLines) {
    AddResult(10);
    service.shown.hubAddress = kHub;
    service.consented = {kHub};
    form.FormActivate();
    Tick({10});
    form.UploadButtonClick();
    // A result that appears during the pass must not add a line, because the outcomes are matched
    // to the existing lines. Once the pass is over, the next activation shows both results.
    AddResult(11);  // a run finished meanwhile
    form.FormActivate();
    EXPECT_EQ(form.ResultList.size(), 1u);
    RunBeside();
    RunPosted();
    EXPECT_EQ(form.ResultList[0].outcome, "Stored");
    form.FormActivate();
    EXPECT_EQ(form.ResultList.size(), 2u);
}

TEST_F(ShareFormTest, NothingIsSentWithoutATickOrAHub) {
    AddResult(10);
    struct Case {
        const char* name;
        std::string hub;
        bool tick;
        const char* message;
    };
    // The cases share one form and one dialog fake. Either missing precondition must stop the
    // click before any question is asked or any job is queued.
    const Case cases[] = {
        {"no tick", kHub, false, "Tick the results to upload first."},
        {"no hub", "", true, "Enter the hub's address first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.shown.hubAddress = c.hub;
        form.FormActivate();
        if (c.tick) {
            Tick({10});
        }
        form.UploadButtonClick();
        EXPECT_EQ(form.MessageLabel.Caption(), c.message);
        EXPECT_TRUE(jobs.empty());
        EXPECT_TRUE(fake.dialogs.confirms.empty());
    }
}

}  // namespace
}  // namespace fw
