// The editors' schemas come from the record declarations: the tests read them back as
// JSON and look for what an editor needs (an independent validator checks the bundled
// tables against them in cli_lantern_lint_schema_*).
#include "game/authoring/table_schema.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include "support/temp_folder.h"

namespace lantern {
namespace {

const TableEntry& Table(const std::string& name) {
    for (const TableEntry& table : TableCatalog())
        if (table.name == name) return table;
    // Static because the function returns a reference; a local entry would be gone by the time the
    // caller looks at it.
    static const TableEntry none;
    ADD_FAILURE() << "no table " << name;
    return none;
}

// The element points into the parser's own memory: the parser must outlive it, and the next parse
// with the same parser makes it invalid. The text may be a temporary, as the parser keeps its own
// copy of the strings.
simdjson::dom::element Parse(simdjson::dom::parser& parser, const std::string& text) {
    simdjson::dom::element root;
    EXPECT_EQ(parser.parse(text).get(root), simdjson::SUCCESS) << text;
    return root;
}

std::vector<std::string> Texts(simdjson::dom::element list) {
    std::vector<std::string> out;
    for (simdjson::dom::element item : list.get_array()) {
        std::string_view text;
        // An entry that is no string gets a placeholder, so it shows up in the comparison instead
        // of being dropped.
        out.emplace_back(item.get_string().get(text) == simdjson::SUCCESS ? text : "<not text>");
    }
    return out;
}

TEST(TableSchema, EventsNameTheirChineseKeysTypesAndEnumerations) {
    simdjson::dom::parser parser;
    const auto root = Parse(parser, TableSchemaJson(Table("events")));
    EXPECT_EQ(std::string_view(root["$id"]), "events.schema.json");
    // The events file maps sheet names to lists of rows. The names are free, so the schema of a
    // row sits under additionalProperties and then items.
    const auto row = root["additionalProperties"]["items"];
    EXPECT_EQ(std::string_view(row["properties"]["事件ID"]["type"]), "string");
    EXPECT_EQ(std::string_view(row["properties"]["事件描述内容"]["type"]), "string");
    EXPECT_EQ(Texts(row["required"]), std::vector<std::string>{"事件ID"});
    // False here means that a row with an undeclared key, such as a misspelt one, does not
    // validate.
    EXPECT_FALSE(bool(row["additionalProperties"]));
    const auto option = row["properties"]["事件选项1"];
    // An option may be null as well as an object, and the empty text in the enumeration below lets
    // a condition type be blank.
    EXPECT_EQ(Texts(option["type"]), (std::vector<std::string>{"object", "null"}));
    EXPECT_EQ(std::string_view(option["properties"]["successProbability"]["type"]), "number");
    EXPECT_EQ(Texts(option["properties"]["conditionType"]["enum"]),
              (std::vector<std::string>{"Info", "Tool", "Role", ""}));
    EXPECT_EQ(std::string_view(option["properties"]["conditionIds"]["items"]["type"]), "string");
}

TEST(TableSchema, RewardsListEveryNatureAndRequireTheirId) {
    simdjson::dom::parser parser;
    // Rewards are a plain list without sheets, so the row's schema is directly under items.
    const auto row = Parse(parser, TableSchemaJson(Table("rewards")))["items"];
    EXPECT_EQ(Texts(row["properties"]["性质"]["enum"]),
              (std::vector<std::string>{"Back", "mainmap", "Ask", "Must", "Puzzle-code",
                                        "Puzzle-reasoning", "More", "Single", "End", ""}));
    EXPECT_EQ(Texts(row["required"]), std::vector<std::string>{"奖励ID"});
    // An integer, unlike the option's probability, which is a number: 0.5 would not validate here.
    EXPECT_EQ(std::string_view(row["properties"]["工具耐久度增加"]["type"]), "integer");
    EXPECT_EQ(
        std::string_view(row["properties"]["地图开关"]["items"]["properties"]["Symbol"]["type"]),
        "string");
}

TEST(TableSchema, EveryTableGetsAValidFileOfItsOwn) {
    TempFolder folder;
    std::vector<std::string> written;
    std::string error;
    // The test does not create the schemas folder, so the writer has to.
    ASSERT_TRUE(WriteTableSchemas((folder.Path() / "schemas").string(), written, error)) << error;
    EXPECT_EQ(written.size(), TableCatalog().size());
    simdjson::dom::parser parser;
    for (const std::string& file : written) {
        simdjson::dom::element root;
        EXPECT_EQ(parser.load(file).get(root), simdjson::SUCCESS) << file;
    }
    // The wrapped tables require their list; the scene file is one record.
    const auto info = Parse(parser, TableSchemaJson(Table("Info")));
    // Has to be read before the scene is parsed below, since that reuses the parser and
    // invalidates info.
    EXPECT_EQ(Texts(info["required"]), std::vector<std::string>{"items"});
    const auto scene = Parse(parser, TableSchemaJson(Table("GameScene")));
    EXPECT_EQ(std::string_view(scene["type"]), "object");
    EXPECT_TRUE(scene["properties"]["locations"].is_object());
}

}  // namespace
}  // namespace lantern
