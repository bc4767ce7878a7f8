// The scene file: maps, locations, their pictures and events, the night look and the
// belongings of a new game.
#include "game/authoring/lint_checks.h"
#include "game/story/location_name_cn.h"

namespace lantern {
namespace {

// An empty path counts as no picture wanted and gives no finding. The path is tested as written,
// with no folder put before it as the reward table does for its pictures.
void NeedPicture(const LintTable& table, int line, const std::string& id, const std::string& path,
                 LintReport& report) {
    if (!path.empty() && !PictureExists(path))
        report.Error(table.file, line, id, "picture " + path + " missing");
}

void CheckMaps(const LintContent& c, LintReport& report) {
    const LintTable& table = c.sceneTable;
    const int world = table.places.Member(0, "worldMap", false);
    NeedPicture(table, table.LineOf(world, {"picture"}), c.scene.worldMap.name,
                c.scene.worldMap.picture, report);
    // Starts with the world map's name, so a sub-map that takes it counts as a repeat. With world
    // map "World" and sub-maps "Cave", "World", "Cave", the second and third sub-maps are
    // reported.
    IdSet maps{c.scene.worldMap.name};
    for (std::size_t i = 0; i < c.subMaps.rows.size(); ++i) {
        const SceneMapData& map = c.subMaps.rows[i];
        const int row = c.subMaps.NodeOf(i);
        if (!maps.insert(map.name).second)
            report.Error(table.file, table.LineOf(row, {"name"}), map.name,
                         "map name repeated; the game keeps the first map and drops this one");
        // A lookup that hands back the name unchanged is taken to mean that there is no Chinese
        // name for it.
        if (LocationNameCN::GetChinese(map.name) == map.name)
            report.Warning(table.file, table.LineOf(row, {"name"}), map.name,
                           "sub-map name the save panel has no Chinese name for; it shows "
                           "the name as written");
        // Runs for a repeated map too, although the game drops it, so its picture is not first
        // reported after the name is mended.
        NeedPicture(table, table.LineOf(row, {"picture"}), map.name, map.picture, report);
        CheckUnknownKeys<SceneMapData>(table, row, map.name, report);
    }
}

// Tests each location's name, map, type and pictures independently, so one row can give several
// findings.
void CheckLocations(const LintContent& c, LintReport& report) {
    const LintTable& table = c.sceneTable;
    IdSet seen;
    for (std::size_t i = 0; i < c.locations.rows.size(); ++i) {
        const SceneLocationData& l = c.locations.rows[i];
        const int row = c.locations.NodeOf(i);
        const std::string& id = l.locationName;
        auto line = [&](std::string_view key) { return table.LineOf(row, {key}); };
        // Without a name the finding points at the row itself. The empty name never enters `seen`,
        // so two unnamed locations are not also called repeats.
        if (id.empty())
            report.Error(table.file, table.LineOf(row), "-", "location without locationName");
        else if (!seen.insert(id).second)
            report.Error(table.file, line("locationName"), id, "location name repeated");
        // Any declared map will do as the place where a location stands; the target of a "Map"
        // location below must be a sub-map.
        if (!c.mapNames.contains(l.map))
            report.Error(table.file, line("map"), id,
                         "map " + l.map + " is not declared; the game leaves the location out");
        // The type picks which field matters: eventID is looked up only for "Event" and subMap
        // only for "Map". The comparison is exact, so "event" ends in the last branch and neither
        // field is tested.
        if (l.type == "Event") {
            if (!c.IsEvent(l.eventID))
                report.Error(table.file, line("eventID"), id,
                             "eventID " + (l.eventID.empty() ? std::string("(empty)") : l.eventID) +
                                 " is no event");
        } else if (l.type == "Map") {
            if (!c.subMapNames.contains(l.subMap))
                report.Error(table.file, line("subMap"), id,
                             "subMap " + (l.subMap.empty() ? std::string("(empty)") : l.subMap) +
                                 " is no sub-map");
        } else {
            report.Error(table.file, line("type"), id,
                         "type " + l.type + " is neither Event nor Map");
        }
        NeedPicture(table, line("originalPicture"), id, l.originalPicture, report);
        NeedPicture(table, line("lockedPicture"), id, l.lockedPicture, report);
        // The JSON nodes of the children are fetched beside the parsed ones so that each missing
        // picture can point at its own child.
        const std::vector<int> children =
            table.places.ObjectElements(table.places.Member(row, "children", false));
        for (std::size_t k = 0; k < l.children.size(); ++k) {
            // Should there be fewer nodes than parsed children, the location's row stands in,
            // which keeps the index in range and costs only a less exact line.
            const int child = k < children.size() ? children[k] : row;
            // A child's finding carries the parent location's name as its id.
            NeedPicture(table, table.LineOf(child, {"picture"}), id, l.children[k].picture, report);
        }
        CheckUnknownKeys<SceneLocationData>(table, row, id, report);
    }
}

void CheckNightAndStart(const LintContent& c, LintReport& report) {
    const LintTable& table = c.sceneTable;
    const SceneNightLookData& night = c.scene.nightLook;
    const int node = table.places.Member(0, "nightLook", false);
    NeedPicture(table, table.LineOf(node, {"beamPicture"}), "nightLook", night.beamPicture, report);
    // The torch's map matters only once a torch position is given; without one, an undeclared
    // torchMap passes.
    if (!night.torchPosition.empty() && !c.mapNames.contains(night.torchMap))
        report.Error(table.file, table.LineOf(node, {"torchMap"}), "nightLook",
                     "torchMap " + night.torchMap + " is not declared");
    // Both ends are allowed: 0 and 255 pass, -1 and 256 are warned about.
    if (night.nightAlpha < 0 || night.nightAlpha > 255)
        report.Warning(table.file, table.LineOf(node, {"nightAlpha"}), "nightLook",
                       "nightAlpha outside 0 … 255");
    // All findings for one list share the line of its key, so the id given is the unknown role,
    // tool or information item, not the name of the section.
    const int start = table.places.Member(0, "startingBelongings", false);
    const SceneBelongingsData& owned = c.scene.startingBelongings;
    for (const std::string& role : owned.teamMembers)
        if (!c.roleIds.contains(role))
            report.Error(table.file, table.LineOf(start, {"teamMembers"}), role,
                         "starting team member " + role + " is no role");
    for (const std::string& tool : owned.tools)
        if (!c.toolIds.contains(tool))
            report.Error(table.file, table.LineOf(start, {"tools"}), tool,
                         "starting tool " + tool + " is no tool");
    for (const std::string& info : owned.infos)
        if (!c.infoIds.contains(info))
            report.Error(table.file, table.LineOf(start, {"infos"}), info,
                         "starting information item " + info + " is no information item");
}

}  // namespace

// The three passes share no state and each reports on its own, so an error in the maps does not
// keep the locations from being checked. An unreadable scene file is left at once, as its rows
// would mean nothing.
void CheckSceneFile(const LintContent& c, LintReport& report) {
    if (!c.sceneTable.readable) return;
    CheckMaps(c, report);
    CheckLocations(c, report);
    CheckNightAndStart(c, report);
}

}  // namespace lantern
