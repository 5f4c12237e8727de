/*
 * Tests the plan journal at three levels. EncodeJournal and DecodeJournal turn records into CR LF
 * lines, each sealed with a CRC. The tests check round trips, cut and foreign bytes, lines from
 * the earlier version 1 and strict number parsing. Each decode yields a status (Missing, Good,
 * Damaged or Unreadable) and a count of good lines. NextEntry turns that result into where the
 * plan goes on: a start over, the next entry index, an entry to give up and a message. PlanMachine
 * drives PlanJournalFile over a fake file system through Begin, Report and End steps, stopping
 * after a chosen step as a kill would; a later RunUntil resumes from whatever the journal holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "fakes/fake_file_system.h"
#include "run/plan/plan_journal.h"
#include "run/plan/plan_journal_file.h"

namespace fw {
namespace {

// A three-entry plan whose hash and entry count a journal must match. The default hash equals
// SampleJournal's, and the second name holds a tab and a backslash, which show up unchanged in
// NextEntry's messages.
Plan ThreeEntryPlan(const std::string& hash = std::string(64, 'a')) {
    Plan plan;
    plan.file = "night.ini";
    plan.textHash = hash;
    for (const char* name : {"Low", "High\tTabbed \\ name", "CPU"}) {
        PlanEntry entry;
        entry.name = name;
        plan.entries.push_back(entry);
    }
    return plan;
}

// The head carries the hash and an entry count of 3. Entry 1 starts and finishes with three
// resolution scores, and entry 2 starts and fails. The scores include 1e-7, 1e6 and
// 3.0000000000000004, which differs from 3 only in its last bits, so any rounding on the way
// through the text shows. The failed detail holds CR LF and a backslash that must be escaped.
PlanJournal SampleJournal() {
    PlanJournal journal{std::string(64, 'a'), 3, {}};
    journal.records.push_back({EntryState::Started, 1, "Low", "", {}});
    journal.records.push_back(
        {EntryState::Finished,
         1,
         "Low",
         "C:\\r\\result_1.htm",
         {{"1024 \xD7 768", 3, 45.25, 45.5, 0.125, 44.0, 46.25},
          {"800 \xD7 600", 1, 0.1, 0.1, 0, 0.1, 0.1},
          {"1600 \xD7 1200", 2, 1e-7, 3.0000000000000004, 12345.678, 0, 1e6}}});
    journal.records.push_back({EntryState::Started, 2, "High\tTabbed \\ name", "", {}});
    journal.records.push_back(
        {EntryState::Failed, 2, "High\tTabbed \\ name", "Line one\r\nline\\two", {}});
    return journal;
}

// Compares field by field so a failure names the record's index. The size is asserted first so the
// loop never reads past the shorter vector.
void ExpectSameRecords(const std::vector<JournalRecord>& a, const std::vector<JournalRecord>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].state, b[i].state) << i;
        EXPECT_EQ(a[i].entry, b[i].entry) << i;
        EXPECT_EQ(a[i].name, b[i].name) << i;
        EXPECT_EQ(a[i].detail, b[i].detail) << i;
        // Every number exactly: the summary is made from what the journal kept.
        EXPECT_EQ(a[i].scores, b[i].scores) << i;
    }
}

// Encodes SampleJournal, checks the text's shape and decodes it back to the same hash, count and
// records.
TEST(PlanJournalText, ComesBackAsItWasWritten) {
    const PlanJournal journal = SampleJournal();
    const std::string text = EncodeJournal(journal);
    // One line per record below the two head lines, each ended by CR LF, and
    // no raw tab or line break from a text inside a field.
    EXPECT_EQ(text.rfind("Framewright plan journal 2\r\n", 0), 0u);
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            EXPECT_EQ(text[i - 1], '\r');
        }
    }
    // Six lines are the two head lines plus four records. A raw CR LF in the failed record's
    // detail would have added a seventh.
    EXPECT_EQ(lines, 6);
    const JournalReadResult read = DecodeJournal(text);
    EXPECT_EQ(read.status, JournalStatus::Good);
    // goodLines counts the head lines as well as the records.
    EXPECT_EQ(read.goodLines, 6);
    EXPECT_EQ(read.journal.planHash, journal.planHash);
    EXPECT_EQ(read.journal.entryCount, 3);
    ExpectSameRecords(read.journal.records, journal.records);
}

// The head's entry count is any count from zero; a negative one is no journal.
TEST(PlanJournalText, HeadCountIsZeroOrMore) {
    // Counts 0, 1 and 3 each decode as Good with only the two head lines.
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        const JournalReadResult read =
            DecodeJournal(EncodeJournal({std::string(64, 'a'), count, {}}));
        EXPECT_EQ(read.status, JournalStatus::Good);
        EXPECT_EQ(read.goodLines, 2);
        EXPECT_EQ(read.journal.entryCount, count);
    }
    EXPECT_NE(DecodeJournal(EncodeJournal({std::string(64, 'a'), -1, {}})).status,
              JournalStatus::Good);
}

// Decodes every prefix of the sample text and works out how many whole lines that prefix holds.
// The status must then be Good or Damaged depending on whether bytes follow the last whole line.
TEST(PlanJournalText, ReadsACutJournalUpToItsLastWholeLine) {
    const std::string text = EncodeJournal(SampleJournal());
    // Every cut inside a line keeps the lines before it; a cut before the
    // second line's end leaves nothing readable.
    std::vector<std::size_t> lineEnds;
    // Each entry is the offset one past a line's LF, which is where the next line begins.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineEnds.push_back(i + 1);
        }
    }
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        SCOPED_TRACE(cut);
        const JournalReadResult read = DecodeJournal(std::string_view(text).substr(0, cut));
        std::size_t whole = 0;
        while (whole < lineEnds.size() && lineEnds[whole] <= cut) {
            ++whole;
        }
        // A line cut inside its CR LF is still whole.
        if (whole < lineEnds.size() && cut >= lineEnds[whole] - 2) {
            ++whole;
        }
        // Without both head lines there is no hash or count to check records against, so the text
        // is Unreadable.
        if (whole < 2) {
            EXPECT_EQ(read.status, JournalStatus::Unreadable);
            continue;
        }
        EXPECT_EQ(read.goodLines, static_cast<int>(whole));
        // Records are the whole lines minus the two head lines.
        EXPECT_EQ(read.journal.records.size(), whole - 2);
        // Bytes after the last whole line are a line cut short.
        EXPECT_EQ(read.status,
                  cut <= lineEnds[whole - 1] ? JournalStatus::Good : JournalStatus::Damaged);
    }
}

TEST(PlanJournalText, StopsAtForeignBytes) {
    const std::string text = EncodeJournal(SampleJournal());
    // third is the offset where the first record begins, and fourth is where the second record
    // begins.
    const std::size_t third = text.find("\r\n", text.find("\r\n") + 2) + 2;  // after the head
    const std::size_t fourth = text.find("\r\n", third) + 2;

    struct Case {
        const char* what;
        std::string bytes;
        JournalStatus status;
        std::size_t records;
    };
    std::string flipped = text;
    // XOR with 0x20 flips bit 5 of that byte, which changes the case of an ASCII letter, so the
    // line no longer matches its CRC.
    flipped[fourth + 5] ^= 0x20;  // one letter of the second record
    std::string zeroed = text;
    // The cast gives the iterator offset a signed type.
    std::fill(zeroed.begin() + static_cast<long>(third), zeroed.end(), '\0');
    std::string badHead = text.substr(0, third);
    // third - 3 is the last character before the plan line's CR LF, which is the final digit of
    // its CRC. Swapping '0' and '1' always changes it.
    badHead[third - 3] = badHead[third - 3] == '0' ? '1' : '0';  // the head's CRC
    // The cases cover a damaged record line (reading stops there, keeping what came before) and
    // damage in the head (nothing is kept). Only empty input counts as Missing.
    const Case cases[] = {
        {"a changed byte ends the reading at its line", flipped, JournalStatus::Damaged, 1},
        {"zeroes written over the records", zeroed, JournalStatus::Damaged, 0},
        {"garbage after the last record", text + "\x01\xFFgarbage", JournalStatus::Damaged, 4},
        {"a text that is no journal", "[Low]\r\nQuality=1\r\n", JournalStatus::Unreadable, 0},
        {"a head without its plan line", "Framewright plan journal 2\r\n",
         JournalStatus::Unreadable, 0},
        {"a head of a version to come", "Framewright plan journal 3" + text.substr(26),
         JournalStatus::Unreadable, 0},
        {"a damaged plan line", badHead, JournalStatus::Unreadable, 0},
        {"nothing", "", JournalStatus::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JournalReadResult read = DecodeJournal(c.bytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.journal.records.size(), c.records);
    }
}

// With an entry count of 2, a record for entry 0 or entry 3 stops the reading as Damaged. The two
// records before it are kept.
TEST(PlanJournalText, RefusesRecordsThatDoNotFitThePlan) {
    // Records with a good checksum: entries 1 and 2 are the plan's, 0 and 3
    // (one past either end) are not, and what follows them is not read.
    for (const int far : {0, 3}) {
        SCOPED_TRACE(far);
        PlanJournal journal{std::string(64, 'a'), 2, {}};
        journal.records.push_back({EntryState::Finished, 1, "Low", "r.htm", {}});
        journal.records.push_back({EntryState::Finished, 2, "High", "r.htm", {}});
        journal.records.push_back({EntryState::Finished, far, "Far", "r.htm", {}});
        const JournalReadResult read = DecodeJournal(EncodeJournal(journal));
        EXPECT_EQ(read.status, JournalStatus::Damaged);
        EXPECT_EQ(read.journal.records.size(), 2u);
    }
}

// A journal an earlier Framewright wrote (version 1) kept only the first
// counted run of each resolution: the plan goes on from it, and the summary
// shows no mean it does not have.
TEST(PlanJournalText, ReadsAnEarlierVersionWithoutItsFirstRunScores) {
    // Byte for byte as such a journal was written.
    const std::string text =
        "Framewright plan journal 1\r\n"
        "plan\taaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\t3\t9424ac37\r\n"
        "started\t1\tLow\t\t49f3b2f1\r\n"
        "finished\t1\tLow\tC:\\\\r\\\\result_1.htm\t1024 \xD7"
        " 768\t30\t45\t61\tdd403c6f\r\n"
        "started\t2\tHigh\\tx\t\t0ee52883\r\n"
        "failed\t2\tHigh\\tx\tBenchmark aborted!\\r\\nno score\tce4a8aac\r\n"
        "started\t3\tCPU\t\td4dde721\r\n";
    // Version 1 lines decode as Good: the doubled backslashes in the detail come back single, and
    // the three whole numbers leave only the resolution's name in its score.
    const JournalReadResult read = DecodeJournal(text);
    EXPECT_EQ(read.status, JournalStatus::Good);
    ASSERT_EQ(read.journal.records.size(), 5u);
    const JournalRecord& finished = read.journal.records[1];
    EXPECT_EQ(finished.state, EntryState::Finished);
    EXPECT_EQ(finished.detail, "C:\\r\\result_1.htm");
    ASSERT_EQ(finished.scores.size(), 1u);
    EXPECT_EQ(finished.scores[0], ResolutionScore{"1024 \xD7 768"}) << "no counted runs known";
    // Entry 1 finished and entry 2 failed, while entry 3 has only one open start. That is not
    // enough to give it up, so the plan goes on at index 2.
    const ResumeDecision decision = NextEntry(ThreeEntryPlan(), read);
    EXPECT_EQ(decision.next, 2u);
    // Written again it is a journal of today that reads back the same.
    const JournalReadResult again = DecodeJournal(EncodeJournal(read.journal));
    EXPECT_EQ(again.status, JournalStatus::Good);
    ExpectSameRecords(again.journal.records, read.journal.records);
}

// CRC-32 (IEEE), as the journal seals each line, for lines made by hand.
std::string LineCrc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(~crc));
    return text;
}

// A journal of the earlier version keeps no score, but its three whole
// numbers must still be numbers for the line to count.
TEST(PlanJournalText, RefusesEarlierVersionScoresThatAreNoWholeNumbers) {
    const std::string head =
        "Framewright plan journal 1\r\n"
        "plan\taaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\t3\t9424ac37\r\n";
    // Replaces one of the three numbers and seals the line with a CRC computed by hand, so only
    // the number itself can make the decoder refuse the line.
    const auto journalWith = [&](std::size_t field, const std::string& text) {
        std::vector<std::string> numbers = {"30", "45", "61"};
        numbers[field] = text;
        const std::string line = "finished\t1\tLow\tr.htm\t800 x 600\t" + numbers[0] + "\t" +
                                 numbers[1] + "\t" + numbers[2];
        return head + line + "\t" + LineCrc(line) + "\r\n";
    };
    // The unchanged numbers give one record, so each failure below comes from the replaced text
    // alone. "4.5" fails because version 1 takes whole numbers only.
    ASSERT_EQ(DecodeJournal(journalWith(0, "30")).journal.records.size(), 1u);
    for (std::size_t field = 0; field < 3; ++field) {
        for (const char* text : {"x", "", "4.5"}) {
            SCOPED_TRACE("\"" + std::string(text) + "\" in field " + std::to_string(field));
            const JournalReadResult read = DecodeJournal(journalWith(field, text));
            EXPECT_EQ(read.status, JournalStatus::Damaged);
            EXPECT_TRUE(read.journal.records.empty());
        }
    }
}

// Checks the six numbers of a current finished line. The counted runs must be a whole number of
// zero or more written plainly, so "1e3" fails. Every field refuses non-numbers, nan, inf, the
// overflowing 1e999, a decimal comma and a leading space.
TEST(PlanJournalText, RefusesScoresThatAreNoNumbers) {
    struct Case {
        std::size_t field;  // 0 the counted runs, 1..5 mean, median, deviation, lowest, highest
        const char* text;
    };
    std::vector<Case> cases = {{0, "-1"}, {0, "2.5"}, {0, "1e3"}};
    for (std::size_t field = 0; field < 6; ++field) {
        for (const char* text : {"x", "", "nan", "inf", "1e999", "1,5", " 1"}) {
            cases.push_back({field, text});
        }
    }
    // An encoded journal with no records gives a valid head for count 3.
    const std::string head = EncodeJournal({std::string(64, 'a'), 3, {}});
    const auto journalWith = [&](std::size_t field, const std::string& text) {
        std::vector<std::string> fields = {"finished", "1", "Low", "r.htm", "800 x 600", "2",
                                           "1",        "2", "3",   "4",     "5"};
        // The numbers start at index 5, after state, entry, name, detail and resolution.
        fields[5 + field] = text;
        std::string line;
        for (const std::string& f : fields) {
            line += (line.empty() ? "" : "\t") + f;
        }
        return head + line + "\t" + LineCrc(line) + "\r\n";
    };
    // The line as made here is a good one with good numbers.
    const JournalReadResult good = DecodeJournal(journalWith(1, "1.5"));
    ASSERT_EQ(good.status, JournalStatus::Good);
    ASSERT_EQ(good.journal.records.size(), 1u);
    EXPECT_EQ(good.journal.records[0].scores[0],
              (ResolutionScore{"800 x 600", 2, 1.5, 2, 3, 4, 5}));
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" in field " + std::to_string(c.field));
        const JournalReadResult read = DecodeJournal(journalWith(c.field, c.text));
        EXPECT_EQ(read.status, JournalStatus::Damaged);
        EXPECT_TRUE(read.journal.records.empty());
    }
}

// A sealed line cut short of its four fields is damage, not a record.
TEST(PlanJournalText, RefusesARecordShortOfItsFourFields) {
    const std::string head = EncodeJournal({std::string(64, 'a'), 3, {}});
    // The lines hold state and entry, with or without the name, but never all four of state,
    // entry, name and detail.
    for (const std::string line : {"started\t1\tLow", "started\t1"}) {
        SCOPED_TRACE(line);
        const JournalReadResult read = DecodeJournal(head + line + "\t" + LineCrc(line) + "\r\n");
        EXPECT_EQ(read.status, JournalStatus::Damaged);
        EXPECT_TRUE(read.journal.records.empty());
    }
}

TEST(NextEntry, DecidesWhereThePlanGoesOn) {
    const Plan plan = ThreeEntryPlan();
    // Decodes nothing: it builds a read result with two good lines and the given status, hash and
    // count, so NextEntry can be tried case by case.
    const auto decide = [&](JournalStatus status, std::vector<JournalRecord> records,
                            std::string hash = std::string(64, 'a'), int count = 3) {
        return NextEntry(plan, {status, PlanJournal{hash, count, std::move(records)}, 2});
    };
    const JournalRecord started1{EntryState::Started, 1, "Low", "", {}};
    const JournalRecord finished1{EntryState::Finished, 1, "Low", "r1.htm", {}};
    const JournalRecord started2{EntryState::Started, 2, "High", "", {}};
    const JournalRecord failed2{EntryState::Failed, 2, "High", "aborted", {}};
    const JournalRecord finished3{EntryState::Finished, 3, "CPU", "r3.htm", {}};

    // With no journal the plan starts over silently: the message is empty.
    ResumeDecision d = decide(JournalStatus::Missing, {});
    EXPECT_TRUE(d.startOver);
    EXPECT_EQ(d.next, 0u);
    EXPECT_EQ(d.message, "");

    d = decide(JournalStatus::Good, {started1, finished1, started2});
    EXPECT_FALSE(d.startOver);
    // next is a zero-based index, while the message counts from one and takes the name from the
    // plan, not from the record's "High".
    EXPECT_EQ(d.next, 1u);
    EXPECT_FALSE(d.giveUp.has_value());
    EXPECT_EQ(d.message, "The plan goes on with entry 2 [High\tTabbed \\ name].");

    // A failed entry has ended: it is not run again.
    d = decide(JournalStatus::Good, {started1, finished1, started2, failed2});
    EXPECT_EQ(d.next, 2u);

    // next equal to the number of entries means nothing is left to run.
    d = decide(JournalStatus::Good, {finished1, failed2, finished3});
    EXPECT_EQ(d.next, 3u);
    EXPECT_EQ(d.message, "Every entry of the plan has ended; /restart runs it again.");

    // The second interrupted start of an entry gives it up.
    d = decide(JournalStatus::Good, {started1, finished1, started2, started2});
    EXPECT_EQ(d.next, 1u);
    ASSERT_TRUE(d.giveUp.has_value());
    EXPECT_EQ(*d.giveUp, 1u);
    EXPECT_EQ(d.giveUpReason, "The run was interrupted 2 times and is not tried again.");

    // A start that Stop ended is no interruption: stopped any number of
    // times, the entry runs again; two crashes beside the stops still count.
    const JournalRecord stopped2{EntryState::Stopped, 2, "High", "", {}};
    d = decide(JournalStatus::Good, {started1, finished1, started2, stopped2, started2, stopped2});
    EXPECT_EQ(d.next, 1u);
    EXPECT_FALSE(d.giveUp.has_value());
    EXPECT_EQ(d.message, "The plan goes on with entry 2 [High\tTabbed \\ name].");
    const PlanJournal stoppedOnce{
        std::string(64, 'a'), 3, {started1, finished1, started2, stopped2}};
    EXPECT_EQ(PlanOutcomes(plan, stoppedOnce)[1].state, EntryState::Started)
        << "a stopped entry has not ended";
    d = decide(JournalStatus::Good, {started1, finished1, started2, stopped2, started2, started2});
    ASSERT_TRUE(d.giveUp.has_value());
    EXPECT_EQ(d.giveUpReason, "The run was interrupted 2 times and is not tried again.");
    d = decide(JournalStatus::Good, {started1, finished1, started2, started2, stopped2});
    EXPECT_FALSE(d.giveUp.has_value()) << "one crash and one stop";
    d = decide(JournalStatus::Good, {started1, finished1, started2, started2, stopped2, started2});
    ASSERT_TRUE(d.giveUp.has_value()) << "a crash, a stop, a crash";
    EXPECT_EQ(d.giveUpReason, "The run was interrupted 2 times and is not tried again.");

    // A different hash or a different entry count (4 against the plan's 3) each mean the journal
    // belongs to another plan, so it starts over.
    d = decide(JournalStatus::Good, {started1, finished1}, std::string(64, 'b'));
    EXPECT_TRUE(d.startOver);
    EXPECT_EQ(d.next, 0u);
    EXPECT_EQ(d.message,
              "The plan file has changed since its journal was written; the plan starts from its "
              "first entry.");
    d = decide(JournalStatus::Good, {started1, finished1}, std::string(64, 'a'), 4);
    EXPECT_TRUE(d.startOver);

    d = decide(JournalStatus::Unreadable, {});
    EXPECT_TRUE(d.startOver);
    EXPECT_EQ(d.message,
              "The plan's journal cannot be read; the plan starts from its first entry.");

    // A Damaged journal keeps its readable records. The message names the good line count, here 3.
    d = NextEntry(plan, {JournalStatus::Damaged, PlanJournal{plan.textHash, 3, {finished1}}, 3});
    EXPECT_FALSE(d.startOver);
    EXPECT_EQ(d.next, 1u);
    EXPECT_EQ(d.message,
              "The plan's journal is damaged after line 3; the plan goes on from what could be "
              "read.");
}

// The steps of one entry as the plan runs it, over the fake file system.
enum class Step { Begin, Report, End };
// The order in which RunUntil takes each entry through its steps.
constexpr Step kSteps[] = {Step::Begin, Step::Report, Step::End};
const char* const kFolder = "C:\\plans\\";

// The fake files, plan and journal path live across RunUntil calls, so each call reads what the
// previous one left, as a program started again would.
struct PlanMachine {
    testing::FakeFileSystem files;
    Plan plan = ThreeEntryPlan();
    std::string journalPath = JournalPathFor(std::string(kFolder) + "night.ini");

    PlanMachine() { files.AddFolder(kFolder); }

    // Index 0 gives C:\plans\result_1.htm.
    std::string ReportOf(std::size_t index) const {
        return std::string(kFolder) + "result_" + std::to_string(index + 1) + ".htm";
    }

    // Runs the plan from where its journal says until `killAt` (entry, step)
    // has happened; returns the decision it started from.
    ResumeDecision RunUntil(std::optional<std::pair<std::size_t, Step>> killAt,
                            bool restart = false) {
        // A fresh PlanJournalFile for each run. Open reads the journal already in the files and
        // returns the decision the loop starts from; restart asks for a start over.
        PlanJournalFile journal(files, journalPath, plan);
        ResumeDecision decision = journal.Open(restart);
        for (std::size_t entry = decision.next; entry < plan.entries.size(); ++entry) {
            for (Step step : kSteps) {
                // The entry at index 1 writes no report and ends with a Failed record reading
                // "aborted".
                const bool failing = entry == 1;  // the second entry's game fails
                switch (step) {
                    case Step::Begin:
                        EXPECT_TRUE(journal.RecordStarted(entry));
                        break;
                    case Step::Report:
                        if (!failing) {
                            files.WriteFileAtomic(ReportOf(entry), "report");
                        }
                        break;
                    case Step::End:
                        EXPECT_TRUE(failing ? journal.RecordFailed(entry, "aborted")
                                            : journal.RecordFinished(
                                                  entry, ReportOf(entry),
                                                  {{"800 \xD7 600", 3, 2, 2, 0.5, 1.5, 2.5}}));
                        break;
                }
                // Returning right after the chosen step mimics a kill: the journal holds only what
                // was written up to that step.
                if (killAt && killAt->first == entry && killAt->second == step) {
                    return decision;
                }
            }
        }
        return decision;
    }

    std::vector<PlanEntryOutcome> Outcomes() {
        // Reads the journal file back. The dereference relies on the file existing.
        return PlanOutcomes(plan, DecodeJournal(*files.ReadFile(journalPath)).journal);
    }
};

// Kills the plan after every step of every entry and resumes it. A kill after Report, for example,
// leaves entry 0 with one open start, so the next run begins again at index 0.
TEST(PlanJournalFile, AfterAKillAtAnyStepThePlanGoesOnAtItsFirstUnfinishedEntry) {
    for (std::size_t entry = 0; entry < 3; ++entry) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Step step = kSteps[k];
            SCOPED_TRACE("killed after step " + std::to_string(k + 1) + " of entry " +
                         std::to_string(entry + 1));
            PlanMachine machine;
            machine.RunUntil(std::pair{entry, step});
            const ResumeDecision resumed = machine.RunUntil(std::nullopt);
            // Only a kill after the entry's end record lets the next one start.
            const std::size_t expected = step == Step::End ? entry + 1 : entry;
            EXPECT_EQ(resumed.next, expected);
            EXPECT_FALSE(resumed.startOver);
            EXPECT_FALSE(resumed.giveUp.has_value());

            // Every entry ended exactly once, each as it should.
            const std::vector<PlanEntryOutcome> outcomes = machine.Outcomes();
            ASSERT_EQ(outcomes.size(), 3u);
            EXPECT_EQ(outcomes[0].state, EntryState::Finished);
            EXPECT_EQ(outcomes[0].reportPath, machine.ReportOf(0));
            EXPECT_EQ(outcomes[1].state, EntryState::Failed);
            EXPECT_EQ(outcomes[1].reason, "aborted");
            EXPECT_EQ(outcomes[2].state, EntryState::Finished);
            ASSERT_EQ(outcomes[2].scores.size(), 1u);
            EXPECT_EQ(outcomes[2].scores[0],
                      (ResolutionScore{"800 \xD7 600", 3, 2, 2, 0.5, 1.5, 2.5}));
            // Exactly three end records across both runs show that no entry ended twice.
            int ends = 0;
            for (const JournalRecord& record :
                 DecodeJournal(*machine.files.ReadFile(machine.journalPath)).journal.records) {
                ends += record.state != EntryState::Started;
            }
            EXPECT_EQ(ends, 3);
            // A finished plan started again only says so.
            EXPECT_EQ(machine.RunUntil(std::nullopt).next, 3u);
        }
    }
}

TEST(PlanJournalFile, GivesUpAnEntryThatIsInterruptedTwice) {
    PlanMachine machine;
    // Two kills inside entry 0 leave it with two open starts.
    machine.RunUntil(std::pair{std::size_t{0}, Step::Begin});
    machine.RunUntil(std::pair{std::size_t{0}, Step::Report});
    PlanJournalFile journal(machine.files, machine.journalPath, machine.plan);
    const ResumeDecision decision = journal.Open(false);
    // Open records the give-up itself: the decision moves on to index 1 with no giveUp left to act
    // on, and the journal shows entry 0 as Failed.
    EXPECT_EQ(decision.next, 1u);
    EXPECT_FALSE(decision.giveUp.has_value());
    EXPECT_EQ(decision.message,
              "Entry 1 [Low] was interrupted too often and is recorded as failed. The plan goes "
              "on with entry 2 [High\tTabbed \\ name].");
    const std::vector<PlanEntryOutcome> outcomes = machine.Outcomes();
    EXPECT_EQ(outcomes[0].state, EntryState::Failed);
    EXPECT_EQ(outcomes[0].reason, "The run was interrupted 2 times and is not tried again.");
}

TEST(PlanJournalFile, StartsOverOnRestartOrAChangedPlan) {
    PlanMachine machine;
    machine.RunUntil(std::pair{std::size_t{1}, Step::End});
    // restart true discards entries 0 and 1, which had ended. A kill right after Begin leaves only
    // entry 0's new Started record.
    EXPECT_EQ(machine.RunUntil(std::pair{std::size_t{0}, Step::Begin}, true).next, 0u);
    EXPECT_EQ(machine.Outcomes()[0].state, EntryState::Started) << "the old outcomes are gone";

    machine.RunUntil(std::pair{std::size_t{1}, Step::End});
    // A changed plan hash makes the journal belong to another plan.
    machine.plan.textHash = std::string(64, 'c');
    const ResumeDecision decision = machine.RunUntil(std::nullopt);
    EXPECT_TRUE(decision.startOver);
    EXPECT_EQ(decision.next, 0u);
    EXPECT_NE(decision.message.find("has changed"), std::string::npos);
}

TEST(PlanJournalFile, GoesOnFromTheReadablePartOfADamagedJournalAndRepairsIt) {
    PlanMachine machine;
    machine.RunUntil(std::pair{std::size_t{1}, Step::End});
    std::string bytes = *machine.files.ReadFile(machine.journalPath);
    // The last two records (entry 2 started and failed) lost to a cut.
    const std::size_t cut = bytes.rfind("started");
    // Cutting four bytes past the last "started" leaves the start of a line with no CRC or CR LF.
    machine.files.WriteFileAtomic(machine.journalPath, bytes.substr(0, cut + 4));
    PlanJournalFile journal(machine.files, machine.journalPath, machine.plan);
    const ResumeDecision decision = journal.Open(false);
    EXPECT_EQ(decision.next, 1u);
    EXPECT_NE(decision.message.find("damaged"), std::string::npos);
    // Open rewrote the journal from its readable part, so it decodes as Good again.
    EXPECT_EQ(DecodeJournal(*machine.files.ReadFile(machine.journalPath)).status,
              JournalStatus::Good);
}

TEST(PlanJournalFile, SaysWhenTheJournalCannotBeWritten) {
    PlanMachine machine;
    machine.files.MakeReadOnly(kFolder);
    PlanJournalFile journal(machine.files, machine.journalPath, machine.plan);
    bool written = true;
    // The optional pointer reports whether Open could write the journal; the read-only folder
    // makes it false.
    journal.Open(false, &written);
    EXPECT_FALSE(written);
    EXPECT_FALSE(journal.RecordStarted(0));
    // An index past the plan's three entries is refused as well.
    EXPECT_FALSE(journal.RecordStarted(7)) << "no such entry";
}

// The journal's path is the plan's path with ".journal" appended.
TEST(JournalPathFor, LiesBesideThePlan) {
    EXPECT_EQ(JournalPathFor("C:\\plans\\night.ini"), "C:\\plans\\night.ini.journal");
}

}  // namespace
}  // namespace fw
