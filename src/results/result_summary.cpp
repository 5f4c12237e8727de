/*
 * Reads only the head of a result file for the results list. A SAX handler for nlohmann::json
 * rebuilds the document value by value but stores the top-level "resolutions" value as null. It
 * aborts the parse at that key once the header fields are present. ParseSummary treats that abort
 * as success and any other stop as a syntax error. ReadResultSummary then hands the partial root
 * to the shared readers and keeps the start time, graphics card, mode, demo, quality and chosen
 * resolutions.
 */
#include "results/result_summary.h"

#include <utility>
#include <vector>

#include "bench/resolution_catalogue.h"
#include "results/result_json_read.h"

namespace fw {
namespace {

using namespace json_read;

// Builds the document as the parser reads it, without the content of the
// top-level "resolutions" (the runs, most of the file), and stops there once
// the fields the summary needs have been seen: writers put them first.
class SummarySax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Every scalar event goes through Add and every container through Open and Close, so the skip
    // logic lives in one place; returning true keeps the parser going.
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    // JSON text holds no binary values.
    bool binary(binary_t&) { return Add(Json(nullptr)); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        // Keys inside a skipped value are ignored, so a nested "resolutions" key there triggers
        // nothing.
        if (skipDepth_ > 0) {
            return true;
        }
        // A stack size of one means the key belongs to the root object; a "resolutions" key deeper
        // down is ordinary data.
        if (open_.size() == 1 && name == "resolutions") {
            if (HasWhatTheSummaryNeeds()) {
                stoppedEarly_ = true;
                // Returning false makes sax_parse stop and return false; stoppedEarly_ lets
                // ParseSummary tell this stop apart from a syntax error.
                return false;
            }
            // Otherwise the value is still walked so that later header fields are collected, but
            // it is stored as null.
            skipNext_ = true;
        }
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception&) {
        errorByte_ = byte;
        return false;
    }

    Json& Root() { return root_; }
    bool StoppedEarly() const { return stoppedEarly_; }
    std::optional<std::size_t> ErrorByte() const { return errorByte_; }

private:
    bool HasWhatTheSummaryNeeds() const {
        return root_.contains("format") && root_.contains("format_version") &&
               root_.contains("started") && root_.contains("system") && root_.contains("options");
    }

    // A value in the skipped part is dropped; the skipped key gets a null.
    bool Add(Json value) {
        if (skipDepth_ > 0) {
            return true;
        }
        if (skipNext_) {
            skipNext_ = false;
            // A scalar right after the skipped key becomes null, so the key is still present in
            // the root.
            value = Json(nullptr);
        }
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        // A container right after the skipped key enters skip mode: one null is placed for the
        // key, and skipDepth_ counts nesting until the matching close. For example
        // "resolutions":[{...}] goes 1, 2, 1, 0.
        if (skipDepth_ > 0 || skipNext_) {
            skipNext_ = false;
            if (skipDepth_ == 0) {
                Place(Json(nullptr));
            }
            ++skipDepth_;
            return true;
        }
        open_.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        // Outside skip mode each Close matches an Open that pushed a pointer.
        open_.pop_back();
        return true;
    }

    // Only the innermost open value grows, so the pointers to the outer ones stay valid.
    Json& Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        // In an object the last key seen names the slot; a repeated key overwrites the earlier
        // value.
        Json& slot = parent[key_];
        slot = std::move(value);
        return slot;
    }

    Json root_;
    // Containers currently open, outermost first; Place adds to the back one.
    std::vector<Json*> open_;
    string_t key_;
    int skipDepth_ = 0;
    bool skipNext_ = false;
    bool stoppedEarly_ = false;
    std::optional<std::size_t> errorByte_;
};

Json ParseSummary(std::string_view json, const std::string& fileName, std::string& error) {
    SummarySax sax;
    // The handler is passed by pointer, so the parse fills sax's own root.
    const bool whole = Json::sax_parse(json.begin(), json.end(), &sax);
    if (!whole && !sax.StoppedEarly()) {
        // Without a recorded error byte, the position one past the end is reported.
        error = SyntaxError(fileName, sax.ErrorByte().value_or(json.size() + 1), json.size());
        return Json();
    }
    // After an early stop the root holds only what came before "resolutions", and that key has no
    // entry at all.
    return std::move(sax.Root());
}

std::vector<std::string> ChosenSizes(const ResultOptions& o) {
    std::vector<std::string> sizes;
    // Fixed resolutions come in catalogue order, each where its row flag is set; an eligible
    // custom size comes last.
    for (int position = 0; position < kFixedResolutionCount; ++position) {
        if (o.rows[static_cast<std::size_t>(position)]) {
            sizes.push_back(EntryAt(position).ModeText);
        }
    }
    if (IsCustomEligible(o.customSize, o.customWidth, o.customHeight)) {
        sizes.push_back(MakeCustomEntry(o.customWidth, o.customHeight).ModeText);
    }
    return sizes;
}

}  // namespace

ResultSummaryRead ReadResultSummary(std::string_view json, const std::string& fileName) {
    ResultSummaryRead result;
    // ReadWith parses with ParseSummary and then runs this reader on the root, which sets
    // result.summary as a side effect.
    result.error = ReadWith(json, fileName, ParseSummary, [&](const Json& root) {
        ResultSummary summary;
        summary.started = ReadDateTime(root, "started", "");
        summary.graphicsCard = ReadSystem(Field(root, "system", ""), "system").GraphicsCard;
        const ResultOptions options = ReadOptions(Field(root, "options", ""), "options");
        summary.mode = options.mode;
        summary.modeTitle = options.modeTitle;
        summary.demoTitle = options.demoTitle;
        summary.qualityLevel = options.qualityLevel;
        summary.sizes = ChosenSizes(options);
        result.summary = std::move(summary);
    });
    // Any error discards a summary the reader may already have set, so a caller gets either a
    // summary or an error, not both.
    if (!result.error.empty()) {
        result.summary.reset();
    }
    return result;
}

}  // namespace fw
