// How fast an event-table-shaped document loads into records.
//
//   ReadSheets        our reader, case-insensitive keys (the story tables' mode); a
//                     table this large is read row by row
//   ReadSheetsExact   our reader, exact keys
//   ReadSheetsWhole   our reader made to parse the table as one document, as it does
//                     small ones and anything not of the usual shape
//   SimdjsonParseOnly simdjson's DOM parse of the same bytes, nothing converted
//   SimdjsonByHand    simdjson's DOM parse plus a hand-written conversion into the
//                     same records: the bar the generic reader is measured against
//
// Each runs on a compact (~20 MB) and an indented copy of the same table, read into
// the story's own event records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "game/story/story_records.h"

namespace lantern {
namespace {

// The generated document: one sheet.
struct EventDocument {
    // The only member, so the document is a JSON object with one key whose value is the array of
    // rows. BM_SimdjsonByHand walks that same shape: each root key is a sheet name, each array its
    // rows.
    std::vector<EventRow> rows;
};

}  // namespace

// A specialization has to sit in a namespace enclosing the template, not in the unnamed one, which
// is why the unnamed namespace closes above and opens again below.
template <>
struct JsonFields<EventDocument> {
    static constexpr auto fields = std::tuple{Field("主线", &EventDocument::rows)};
};

namespace {

// ---- Generating the table -------------------------------------------------

constexpr std::string_view kHanzi =
    "夜色灯火街道雨声旧楼门窗钟表信纸墨痕影子脚步回廊剧院公园长椅路口车灯医院档案"
    "记忆线索日记报纸钥匙密码抽屉镜子微光黎明黄昏风声低语沉默等待寻找离开归来真相";

// Draws all its text, ids and choices from one random sequence. Adding, removing or reordering a
// call changes everything generated after it, and so the table the benchmarks read.
class TextMaker {
public:
    // Both bounds are inclusive and count characters of kHanzi; the full stops come on top. A
    // count of 150 adds stops after characters 37, 74, 111 and 148, giving 154 characters or 462
    // bytes of UTF-8.
    std::string Chinese(int minChars, int maxChars) {
        const int count = Between(minChars, maxChars);
        std::string text;
        text.reserve(static_cast<size_t>(count) * 3 + 16);
        for (int i = 0; i < count; ++i) {
            // Between includes its upper bound, hence the minus one. Each character of kHanzi
            // takes three bytes, so glyph 4 is bytes 12 to 14; a character of another width in
            // that string would make the later cuts fall inside characters.
            const size_t glyph = static_cast<size_t>(Between(0, int(kHanzi.size() / 3) - 1));
            text.append(kHanzi.substr(glyph * 3, 3));
            if (i % 37 == 36) text += "。";
        }
        return text;
    }
    // Ids are drawn without regard to the rows that exist, so they may repeat or refer to no row.
    // Loading does not follow them.
    std::string Id(const char* prefix) { return prefix + std::to_string(Between(1, 99999)); }
    // The length is drawn first, from 0 to maxCount inclusive, so some lists are empty.
    std::vector<std::string> Ids(const char* prefix, int maxCount) {
        std::vector<std::string> ids(static_cast<size_t>(Between(0, maxCount)));
        for (auto& id : ids)
            id = Id(prefix);
        return ids;
    }
    // Inclusive at both ends; low must not exceed high.
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    // One of 101 even steps from 0 to 1, both ends included: a draw of 37 gives 0.37.
    float Chance() { return float(Between(0, 100)) / 100.0f; }

private:
    // The fixed seed gives the same table on every run with the same standard library, so timings
    // can be compared between runs.
    std::mt19937 random_{20240501};
};

OptionData MakeOption(TextMaker& maker) {
    OptionData option;
    option.displayText = maker.Chinese(6, 30);
    option.attribute = maker.Between(0, 1) ? "观察" : "力量";
    option.successId = maker.Id("R");
    option.successProbability = maker.Chance();
    option.failId = maker.Between(0, 1) ? maker.Id("R") : "";
    // About one option in four carries this value; the others leave it unset, so the readers meet
    // both cases.
    if (maker.Between(0, 3) == 0) option.failProbability = maker.Chance();
    if (maker.Between(0, 4) == 0) {
        option.conditionType = "Info";
        option.conditionIds = maker.Ids("I", 3);
        option.hasIdBranch = maker.Id("E");
        option.noIdBranch = maker.Id("E");
    }
    return option;
}

EventRow MakeRow(TextMaker& maker, int index) {
    EventRow row;
    row.EventID = "E" + std::to_string(index);
    row.EventType = maker.Between(0, 9) == 0 ? "动画" : "普通";
    row.RequiredInfoIDs = maker.Ids("I", 2);
    // Items in a braced list are evaluated left to right, so the draws for type, primary and
    // secondary keep a fixed order. Ordinary function arguments would not promise that.
    row.EventLocation = {maker.Between(0, 1) ? LocationType::C : LocationType::A,
                         maker.Chinese(2, 4), maker.Between(0, 1) ? maker.Chinese(2, 5) : ""};
    row.PreviousEventIDs = maker.Ids("E", 2);
    row.Scene = "Scene" + std::to_string(maker.Between(1, 300));
    row.Description = maker.Chinese(150, 600);
    // Pointers to the five separate members let the loop below fill them from the front: a count
    // of 3 sets Option1 to Option3 and leaves the last two empty.
    HeapOptional<OptionData>* options[] = {&row.Option1, &row.Option2, &row.Option3, &row.Option4,
                                           &row.Option5};
    const int optionCount = maker.Between(1, 5);
    for (int i = 0; i < optionCount; ++i)
        *options[i] = MakeOption(maker);
    row.NextEventIDs = maker.Ids("E", 2);
    row.ReturnState = maker.Between(0, 1) ? "白天" : "夜晚";
    row.BGM = "bgm_" + std::to_string(maker.Between(1, 20));
    row.Remarks = maker.Between(0, 3) == 0 ? maker.Chinese(5, 40) : "";
    return row;
}

struct Documents {
    std::string indented;
    std::string compact;
};

// Built on the first call and kept until the process ends, so all benchmarks share one pair of
// texts and may hold references to them.
const Documents& TheDocuments() {
    static const Documents documents = [] {
        TextMaker maker;
        EventDocument document;
        // Rows of this shape take about 2.5 KB compact: 8200 of them make about 20 MB.
        for (int i = 0; i < 8200; ++i)
            document.rows.push_back(MakeRow(maker, i));
        Documents out;
        out.indented = WriteJson(document);
        // Minifying only removes whitespace, so the indented size is always room enough for the
        // result.
        out.compact.resize(out.indented.size());
        size_t length = 0;
        if (simdjson::minify(out.indented.data(), out.indented.size(), out.compact.data(),
                             length) != simdjson::SUCCESS) {
            std::abort();
        }
        // Cuts off the unused tail; without this the parsers would meet stray bytes after the
        // document.
        out.compact.resize(length);
        // Padded as whole-file reads leave the game's tables, so they are read in place.
        out.indented.reserve(out.indented.size() + JSON_READ_PADDING);
        out.compact.reserve(out.compact.size() + JSON_READ_PADDING);
        return out;
    }();
    return documents;
}

// Must be called before the timed loop, because the first call generates the whole table.
const std::string& Document(const benchmark::State& state) {
    return state.range(0) == 0 ? TheDocuments().compact : TheDocuments().indented;
}

// Called after the loop, when the iteration count is final. MB means a million bytes here, and the
// label follows the same argument that Document uses to pick the text.
void Describe(benchmark::State& state, const std::string& json, size_t rows) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
    state.counters["MB"] = double(json.size()) / 1e6;
    state.counters["rows"] = double(rows);
    state.SetLabel(state.range(0) == 0 ? "compact" : "indented");
}

// ---- The hand-written conversion -------------------------------------------

using simdjson::dom::element;

// The view points into the parser's own memory, which the next parse overwrites, so the text is
// copied. A value that is not a string leaves out as it was.
void HandText(element value, std::string& out) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) out.assign(text);
}

// Appends without clearing, so out should start empty, as it does in a new record. Entries that
// are not strings are dropped.
void HandTexts(element value, std::vector<std::string>& out) {
    simdjson::dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) return;
    out.reserve(array.size());
    for (element entry : array) {
        std::string_view text;
        if (entry.get_string().get(text) == simdjson::SUCCESS) out.emplace_back(text);
    }
}

// The DOM's get_double also accepts whole numbers, so a probability written as 1 is read as 1.0.
void HandFloat(element value, float& out) {
    double number = 0;
    if (value.get_double().get(number) == simdjson::SUCCESS) out = float(number);
}

void HandLocation(element value, LocationInfo& out) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return;
    for (auto [key, v] : object) {
        // The type may be a name or a number. The name C gives C and any other name gives A, while
        // a number is cast straight to the enum.
        if (key == "type") {
            std::string_view name;
            std::int64_t number = 0;
            if (v.get_string().get(name) == simdjson::SUCCESS) {
                out.type = name == "C" ? LocationType::C : LocationType::A;
            } else if (v.get_int64().get(number) == simdjson::SUCCESS) {
                out.type = LocationType(number);
            }
        } else if (key == "primary") {
            HandText(v, out.primary);
        } else if (key == "secondary") {
            HandText(v, out.secondary);
        }
    }
}

void HandOption(element value, HeapOptional<OptionData>& out) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return;
    // Created only once the value is known to be an object, so a null leaves the option absent.
    OptionData& option = out.emplace();
    for (auto [key, v] : object) {
        if (key == "displayText") {
            HandText(v, option.displayText);
        } else if (key == "attribute") {
            HandText(v, option.attribute);
        } else if (key == "successId") {
            HandText(v, option.successId);
        } else if (key == "successProbability") {
            HandFloat(v, option.successProbability);
        } else if (key == "failId") {
            HandText(v, option.failId);
        } else if (key == "failProbability") {
            // Null is tested first because emplace alone would already make the value present.
            if (!v.is_null()) HandFloat(v, option.failProbability.emplace());
        } else if (key == "conditionType") {
            // Goes through a temporary, so a value that is not a string stores an empty text
            // instead of leaving the field alone.
            std::string type;
            HandText(v, type);
            option.conditionType = std::move(type);
        } else if (key == "conditionIds") {
            HandTexts(v, option.conditionIds);
        } else if (key == "hasIdBranch") {
            HandText(v, option.hasIdBranch);
        } else if (key == "noIdBranch") {
            HandText(v, option.noIdBranch);
        }
    }
}

// Keys may come in any order and unknown ones are passed over. They are compared byte for byte,
// full-width brackets included, so a key that differs from what WriteJson emits would leave its
// field at the default without an error, and the benchmark would do less work than the reader it
// is compared with.
void HandRow(element value, EventRow& row) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return;
    for (auto [key, v] : object) {
        if (key == "事件ID") {
            HandText(v, row.EventID);
        } else if (key == "事件类型") {
            HandText(v, row.EventType);
        } else if (key == "是否需要前置信息才能开启事件") {
            HandTexts(v, row.RequiredInfoIDs);
        } else if (key == "事件地点") {
            HandLocation(v, row.EventLocation);
        } else if (key == "前置事件ID") {
            HandTexts(v, row.PreviousEventIDs);
        } else if (key == "事件场景（可能有多张场景图片）") {
            HandText(v, row.Scene);
        } else if (key == "事件描述内容") {
            HandText(v, row.Description);
        } else if (key == "事件选项1") {
            HandOption(v, row.Option1);
        } else if (key == "事件选项2") {
            HandOption(v, row.Option2);
        } else if (key == "事件选项3") {
            HandOption(v, row.Option3);
        } else if (key == "事件选项4") {
            HandOption(v, row.Option4);
        } else if (key == "事件选项5") {
            HandOption(v, row.Option5);
        } else if (key == "后置事件ID") {
            HandTexts(v, row.NextEventIDs);
        } else if (key == "返回状态（用于设置主场景环境）") {
            HandText(v, row.ReturnState);
        } else if (key == "背景音乐") {
            HandText(v, row.BGM);
        } else if (key == "环境音效") {
            HandText(v, row.AmbientSound);
        } else if (key == "音效") {
            HandText(v, row.SoundEffect);
        } else if (key == "备注") {
            HandText(v, row.Remarks);
        }
    }
}

// ---- The benchmarks ----------------------------------------------------------

void Discard(benchmark::State& state, std::vector<JsonSheet<EventRow>>& sheets) {
    // Freeing the rows is not part of loading them.
    state.PauseTiming();
    // Frees the rows but keeps the outer vector's capacity. The next iteration needs the empty
    // vector: BM_SimdjsonByHand appends to it.
    sheets.clear();
    state.ResumeTiming();
}

void ReadSheetsWith(benchmark::State& state, JsonKeyMatch match, bool whole = false) {
    const std::string& json = Document(state);
    JsonReader reader;
    // No table reaches the largest size_t, so reading row by row is never chosen.
    if (whole) reader.SetRowwiseMinimum(std::numeric_limits<std::size_t>::max());
    std::vector<JsonSheet<EventRow>> sheets;
    size_t rows = 0;
    for (auto _ : state) {
        if (!reader.ReadSheets(json, sheets, match)) state.SkipWithError(reader.Error().c_str());
        // Counted before Discard empties the sheets.
        rows = sheets.empty() ? 0 : sheets[0].rows.size();
        benchmark::DoNotOptimize(sheets.data());
        Discard(state, sheets);
    }
    Describe(state, json, rows);
}

void BM_ReadSheets(benchmark::State& state) {
    ReadSheetsWith(state, JsonKeyMatch::IgnoreAsciiCase);
}
// Differs from BM_ReadSheets only in key matching, so the gap between them is the price of
// ignoring case.
void BM_ReadSheetsExact(benchmark::State& state) {
    ReadSheetsWith(state, JsonKeyMatch::Exact);
}
// Uses the same key matching as BM_ReadSheets, which leaves the way the table is parsed as the
// only difference.
void BM_ReadSheetsWhole(benchmark::State& state) {
    ReadSheetsWith(state, JsonKeyMatch::IgnoreAsciiCase, true);
}

void BM_SimdjsonParseOnly(benchmark::State& state) {
    const std::string& json = Document(state);
    // Kept across iterations so that its buffers are reused and later parses need not allocate
    // them again.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        element root;
        if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    }
    // No records are made here, so the row count is reported as zero.
    Describe(state, json, 0);
}

void BM_SimdjsonByHand(benchmark::State& state) {
    const std::string& json = Document(state);
    simdjson::dom::parser parser;
    std::vector<JsonSheet<EventRow>> sheets;
    size_t rows = 0;
    for (auto _ : state) {
        element root;
        simdjson::dom::object object;
        if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS ||
            root.get_object().get(object) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
            // object was never filled, so the conversion below must not run.
            break;
        }
        for (auto [key, value] : object) {
            // Added before the value is checked, so a key whose value is not an array still yields
            // a named sheet without rows.
            JsonSheet<EventRow>& sheet = sheets.emplace_back();
            sheet.name.assign(key);
            simdjson::dom::array array;
            if (value.get_array().get(array) != simdjson::SUCCESS) continue;
            // Reserving up front keeps the growing vector from moving rows already converted.
            sheet.rows.reserve(array.size());
            for (element entry : array) {
                // Null entries produce no row, so the sheet may hold fewer rows than were
                // reserved.
                if (entry.is_null()) continue;
                HandRow(entry, sheet.rows.emplace_back());
            }
        }
        rows = sheets.empty() ? 0 : sheets[0].rows.size();
        benchmark::DoNotOptimize(sheets.data());
        Discard(state, sheets);
    }
    Describe(state, json, rows);
}

// Arg 0: compact text; 1: indented text.
BENCHMARK(BM_ReadSheets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSheetsExact)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSheetsWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonByHand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
