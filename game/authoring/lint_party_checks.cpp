// The belongings tables: characters, tools, information items, dialogues and the
// prompt texts, with the pictures the menus show for them.
#include <filesystem>
#include <map>

#include "game/authoring/lint_checks.h"
#include "game/presentation/attribute_icon_config.h"
#include "game/presentation/augment_area_controller.h"

namespace lantern {
namespace {

// The place where an attribute was first met, so that a missing icon is reported once there and
// not again for each further use.
struct FirstUse {
    std::string file;
    int line = 0;
    std::string id;
};

// Goes through the parsed rows by index and asks NodeOf for the same row's node in the scanned
// text, which is what gives a message its line. No finding ends a row's checks, so a row with a
// repeated id is still checked in full.
void CheckCharacters(const LintContent& c, LintReport& report) {
    const LintTable& table = c.charactersTable;
    IdSet seen;
    for (std::size_t i = 0; i < c.characters.rows.size(); ++i) {
        const CharacterData& role = c.characters.rows[i];
        const int row = c.characters.NodeOf(i);
        if (!seen.insert(role.id).second)
            report.Warning(table.file, table.LineOf(row, {"id"}), role.id,
                           "id repeated; the game keeps the first row");
        // The id doubles as the picture name in both folders. They are tested separately, so a
        // character that lacks both pictures gets two errors.
        for (const std::string folder : {CHARACTER_HEADSHOT_FOLDER, CHARACTER_PORTRAIT_FOLDER}) {
            if (!PictureExists(folder + role.id))
                report.Error(table.file, table.LineOf(row, {"id"}), role.id,
                             "picture " + folder + role.id + " missing");
        }
        if (role.hp < 0)
            // Read as 0, where no fall can reach the death check.
            report.Error(table.file, table.LineOf(row, {"hp"}), role.id,
                         "hp " + std::to_string(role.hp) +
                             " is negative: the member starts at 0 and can never die");
        CheckUnknownKeys<CharacterData>(table, row, role.id, report);
    }
}

// Checks the tools row by row, then one picture that belongs to no row. Durability and chance are
// kept as text in the row, so they are tested for being readable as numbers before anything is
// said about them.
void CheckTools(const LintContent& c, LintReport& report) {
    const LintTable& table = c.toolsTable;
    IdSet seen;
    for (std::size_t i = 0; i < c.tools.rows.size(); ++i) {
        const ToolRow& tool = c.tools.rows[i];
        const int row = c.tools.NodeOf(i);
        if (!seen.insert(tool.ToolID).second)
            report.Warning(table.file, table.LineOf(row, {"工具ID"}), tool.ToolID,
                           "工具ID repeated; the game keeps the first row");
        if (!PictureExists(TOOL_PICTURE_FOLDER + tool.ToolID))
            report.Error(table.file, table.LineOf(row, {"工具ID"}), tool.ToolID,
                         std::string("picture ") + TOOL_PICTURE_FOLDER + tool.ToolID + " missing");
        // This is the line of the durability field, not its value; both messages below share it.
        const int durability = table.LineOf(row, {"耐久度"});
        // The two branches exclude each other, so a tool gets at most one durability message: an
        // error for a number that is not positive, a warning for text that is no number. Empty
        // text cannot reach the warning.
        if (IsNonPositiveDurability(tool.Durability))
            // As written the tool would start broken and never break.
            report.Error(table.file, durability, tool.ToolID,
                         "耐久度 '" + tool.Durability +
                             "' is not a positive number: the game reads the maximum as 1");
        else if (!tool.Durability.empty() && !ParseMaxDurability(tool.Durability))
            report.Warning(table.file, durability, tool.ToolID,
                           "耐久度 '" + tool.Durability +
                               "' is not a number: the game reads the maximum as 1");
        // An empty field passes, since a tool need not raise a chance.
        if (!tool.IncreaseValue.empty() && !ParseWholeNumberText(tool.IncreaseValue))
            report.Warning(table.file, table.LineOf(row, {"增加数值"}), tool.ToolID,
                           "增加数值 '" + tool.IncreaseValue +
                               "' is no whole number: the tool raises no chance");
        CheckUnknownKeys<ToolRow>(table, row, tool.ToolID, report);
    }
    if (!c.tools.rows.empty() &&
        !PictureExists(std::string(AugmentAreaController::EMPTY_TOOL_PICTURE)))
        report.Error(table.file, 1, "Empty",
                     std::string("picture ") +
                         std::string(AugmentAreaController::EMPTY_TOOL_PICTURE) + " missing");
}

void CheckInfos(const LintContent& c, LintReport& report) {
    const LintTable& table = c.infoTable;
    IdSet seen;
    for (std::size_t i = 0; i < c.infos.rows.size(); ++i) {
        const InfoItem& item = c.infos.rows[i];
        const int row = c.infos.NodeOf(i);
        if (!seen.insert(item.id).second)
            report.Warning(table.file, table.LineOf(row, {"id"}), item.id,
                           "id repeated; the game keeps the first row");
        // The parent is looked up in c.infoIds and not in `seen`, which holds just the rows up to
        // this one. A parent may therefore stand below its child in the table.
        if (!IsTopLevel(item) && !c.infoIds.contains(item.parentId))
            report.Error(table.file, table.LineOf(row, {"parentId"}), item.id,
                         "parentId " + item.parentId + " is no information item");
        if (!item.image.empty() && !PictureExists(INFO_PICTURE_FOLDER + item.image))
            report.Error(table.file, table.LineOf(row, {"image"}), item.id,
                         std::string("picture ") + INFO_PICTURE_FOLDER + item.image + " missing");
        // A picture is optional for other categories. A newspaper that names a missing picture
        // gets the error above, and one that names none gets this one, so the two do not overlap.
        if (item.category == "Newspaper" && item.image.empty())
            report.Error(table.file, table.LineOf(row, {"category"}), item.id,
                         "newspaper without a picture");
        // A diary's pages are not listed in the table; they are whatever pictures lie directly in
        // a folder named after the item's id. One page is enough to pass.
        if (item.category == "Diary") {
            const std::filesystem::path pages = c.folder / INFO_PICTURE_FOLDER / item.id;
            bool found = false;
            std::error_code error;
            // With the error code passed in, a folder that cannot be opened yields an empty range
            // instead of an exception. It then ends in the same "no page pictures" error as an
            // empty folder.
            for (const auto& entry : std::filesystem::directory_iterator(pages, error)) {
                const std::string ext = entry.path().extension().string();
                // The extension is compared with its case, so a page ending in ".PNG" does not
                // count.
                found = found || ext == ".png" || ext == ".jpg" || ext == ".svg";
            }
            if (!found)
                report.Error(table.file, table.LineOf(row, {"category"}), item.id,
                             std::string("diary has no page pictures under ") +
                                 INFO_PICTURE_FOLDER + item.id + "/");
        }
        CheckUnknownKeys<InfoItem>(table, row, item.id, report);
    }
}

// The speaker is required, so an empty 角色ID is looked up like any other, while an empty 事件ID
// simply means that the line starts no event. Repeated dialogue ids are not reported here.
void CheckDialogues(const LintContent& c, LintReport& report) {
    const LintTable& table = c.dialoguesTable;
    for (std::size_t i = 0; i < c.dialogues.rows.size(); ++i) {
        const DialogueRow& line = c.dialogues.rows[i];
        const int row = c.dialogues.NodeOf(i);
        if (!c.roleIds.contains(line.CharacterID))
            report.Error(table.file, table.LineOf(row, {"角色ID"}), line.DialogueID,
                         "角色ID " + line.CharacterID + " is no role");
        if (!line.EventID.empty() && !c.IsEvent(line.EventID))
            report.Error(table.file, table.LineOf(row, {"事件ID"}), line.DialogueID,
                         "事件ID " + line.EventID + " is no event");
        CheckUnknownKeys<DialogueRow>(table, row, line.DialogueID, report);
    }
}

void CheckTexts(const LintContent& c, LintReport& report) {
    const LintTable& table = c.textsTable;
    // This check looks for rows that are absent, so without this return a table that could not be
    // read would add three misleading errors. The checks that loop over rows need no such guard.
    if (!table.readable) return;
    for (std::string_view prompt : {"Prompt001", "Prompt002", "Prompt003"}) {
        bool found = false;
        for (const SimpleTextRow& row : c.texts.rows)
            found = found || row.ID == prompt;
        // An absent row has no line of its own, so the error points at the top of the table.
        if (!found)
            report.Error(table.file, 1, std::string(prompt),
                         "missing: the prompt banner has nothing to say");
    }
}

// Every attribute an option, a skill or a tool names has its icon.
void CheckAttributeIcons(const LintContent& c, LintReport& report) {
    // Keyed by attribute, so the missing icons are reported in the order of their names and not in
    // table order.
    std::map<std::string, FirstUse> used;
    auto use = [&](const std::string& attribute, const LintTable& table, int line,
                   const std::string& id) {
        // try_emplace leaves an existing entry alone, so the first use wins. As characters are
        // read before tools and tools before events, an attribute shared by a character and an
        // option is reported at the character's row.
        if (!attribute.empty()) used.try_emplace(attribute, FirstUse{table.file, line, id});
    };
    for (std::size_t i = 0; i < c.characters.rows.size(); ++i)
        use(c.characters.rows[i].skillType, c.charactersTable,
            c.charactersTable.LineOf(c.characters.NodeOf(i), {"skillType"}),
            c.characters.rows[i].id);
    for (std::size_t i = 0; i < c.tools.rows.size(); ++i)
        use(c.tools.rows[i].Attribute, c.toolsTable,
            c.toolsTable.LineOf(c.tools.NodeOf(i), {"属性"}), c.tools.rows[i].ToolID);
    // LineOf gets no field name here, so the options of one event share the line of the event's
    // row.
    for (std::size_t i = 0; i < c.events.rows.size(); ++i) {
        for (const OptionData* option : c.events.rows[i]->GetOptions())
            use(option->attribute, c.eventsTable, c.eventsTable.LineOf(c.events.NodeOf(i)),
                c.events.rows[i]->EventID);
    }
    for (const auto& [attribute, first] : used) {
        const std::string path = std::string(AttributeIconConfig::DEFAULT_ICON_FOLDER) + attribute;
        if (!PictureExists(path))
            report.Error(first.file, first.line, first.id,
                         "attribute " + attribute + ": icon " + path + " missing");
    }
}

}  // namespace

// The checks read `c` and write to `report` alone, so none depends on another; their order just
// sets the order of the messages.
void CheckPartyTables(const LintContent& c, LintReport& report) {
    CheckCharacters(c, report);
    CheckTools(c, report);
    CheckInfos(c, report);
    CheckDialogues(c, report);
    CheckTexts(c, report);
    CheckAttributeIcons(c, report);
}

}  // namespace lantern
