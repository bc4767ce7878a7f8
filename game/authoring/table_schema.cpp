/*
 * Turns each table's declared record shape into JSON Schema text and saves it to a folder.
 * TableSchemaJson writes the frame that the table's layout calls for, then WriteShape and
 * WriteRecord call each other down the shape until they reach plain values. They append to one
 * SchemaWriter, so the order of calls is the order of the text: an Open needs its Close, and a Key
 * the value that follows it. WriteTableSchemas runs this over the catalogue and stops at the first
 * file it cannot write.
 */
#include "game/authoring/table_schema.h"

#include <filesystem>

#include "engine/json/json_writer.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_queries.h"

namespace lantern {
namespace {

// A JSON text as the schema's writer builds it: members in the order they are added.
class SchemaWriter {
public:
    std::string Text() const { return out_; }

    void Open(char bracket) {
        Separate();
        out_ += bracket;
        ++depth_;
        first_ = true;
    }
    // The depth steps back before the line break, so the bracket lines up with the line that
    // opened it; a container with no entries stays on one line, as {}. first_ ends false because
    // the parent now holds at least this entry.
    void Close(char bracket) {
        --depth_;
        if (!first_) NewLine();
        out_ += bracket;
        first_ = false;
    }
    // The line is left open after the colon: keyed_ tells the next Separate that a value follows
    // here and not a new entry.
    void Key(std::string_view key) {
        Separate();
        out_ += Quote(key) + ": ";
        keyed_ = true;
    }
    void Raw(std::string_view value) {
        Separate();
        out_ += value;
    }
    void Text(std::string_view value) { Raw(Quote(value)); }

private:
    static std::string Quote(std::string_view text) { return WriteJson(std::string(text)); }
    // Runs before a key or a value is added. After a key it adds nothing, at depth 0 there is
    // nothing to part, and elsewhere it puts a comma between entries and starts a line. Open('{'),
    // Key("a"), Raw("1"), Close('}') gives {, then "a": 1 indented by two spaces, then }.
    void Separate() {
        if (keyed_) {
            keyed_ = false;
            first_ = false;
            return;
        }
        if (depth_ == 0) return;
        if (!first_) out_ += ',';
        NewLine();
        first_ = false;
    }
    void NewLine() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }

    std::string out_;
    int depth_ = 0;
    bool first_ = true;
    bool keyed_ = false;
};

// A single type that is not optional is a plain string, "integer"; an optional one becomes a list,
// ["integer", "null"], so that null passes the schema too.
void WriteTypes(SchemaWriter& w, std::initializer_list<const char*> types, bool optional) {
    w.Key("type");
    if (types.size() == 1 && !optional) {
        w.Text(*types.begin());
        return;
    }
    w.Open('[');
    for (const char* type : types)
        w.Text(type);
    if (optional) w.Text("null");
    w.Close(']');
}

// Declared ahead because WriteRecord and WriteShape call each other.
void WriteShape(SchemaWriter& w, const JsonShape& shape, const std::string& idKey);

void WriteRecord(SchemaWriter& w, const JsonShape& shape, const std::string& idKey) {
    WriteTypes(w, {"object"}, shape.optional);
    w.Key("properties");
    w.Open('{');
    for (const JsonShape::Member& member : shape.members) {
        w.Key(member.key);
        w.Open('{');
        // Members get an empty idKey: that key names rows, so a nested record with a key of the
        // same name is not made to require it.
        WriteShape(w, *member.shape, {});
        w.Close('}');
    }
    w.Close('}');
    // The key that names a row, and keys whose presence the game tests, must be there.
    std::vector<std::string_view> required;
    for (const JsonShape::Member& member : shape.members)
        if (member.tracked || (!idKey.empty() && member.key == idKey))
            required.push_back(member.key);
    if (!required.empty()) {
        w.Key("required");
        w.Open('[');
        for (std::string_view key : required)
            w.Text(key);
        w.Close(']');
    }
    // Keys the game does not read are what lantern-lint warns about.
    w.Key("additionalProperties");
    w.Raw("false");
}

void WriteShape(SchemaWriter& w, const JsonShape& shape, const std::string& idKey) {
    using Kind = JsonShape::Kind;
    switch (shape.kind) {
        case Kind::Text:
            return WriteTypes(w, {"string"}, shape.optional);
        case Kind::Integer:
            return WriteTypes(w, {"integer"}, shape.optional);
        case Kind::Number:
            return WriteTypes(w, {"number"}, shape.optional);
        case Kind::Bool:
            return WriteTypes(w, {"boolean"}, shape.optional);
        case Kind::Enum:
            // Without names there is nothing to list, so the schema takes any whole number.
            if (shape.names.empty()) return WriteTypes(w, {"integer"}, shape.optional);
            // Read by name or by number.
            w.Key("enum");
            w.Open('[');
            for (std::string_view name : shape.names)
                w.Text(name);
            for (std::int64_t value : shape.values)
                w.Raw(std::to_string(value));
            // An enum list admits exactly its entries, so null has to stand among them when the
            // value is optional.
            if (shape.optional) w.Raw("null");
            return w.Close(']');
        case Kind::NamedText:
            // The names compare exactly; the empty text is the ordinary case.
            w.Key("enum");
            w.Open('[');
            for (std::string_view name : shape.names)
                w.Text(name);
            w.Text("");
            if (shape.optional) w.Raw("null");
            return w.Close(']');
        case Kind::Record:
            return WriteRecord(w, shape, idKey);
        case Kind::List:
            WriteTypes(w, {"array"}, shape.optional);
            w.Key("items");
            w.Open('{');
            WriteShape(w, *shape.item, idKey);
            return w.Close('}');
        case Kind::Map:
            WriteTypes(w, {"object"}, shape.optional);
            // A map's keys are not known beforehand, so the schema given here holds for the value
            // under every key.
            w.Key("additionalProperties");
            w.Open('{');
            WriteShape(w, *shape.item, {});
            return w.Close('}');
    }
}

}  // namespace

std::string TableSchemaFileName(const TableEntry& table) {
    return table.name + ".schema.json";
}

std::string TableSchemaJson(const TableEntry& table) {
    SchemaWriter w;
    w.Open('{');
    w.Key("$schema");
    w.Text("http://json-schema.org/draft-07/schema#");
    w.Key("$id");
    w.Text(TableSchemaFileName(table));
    w.Key("title");
    w.Text(table.file);
    w.Key("description");
    w.Text(
        "Lantern's " + table.file +
        ", from the record declarations the game reads it with (lantern-lint --schema)." +
        (table.ignoreCase ? " The game also reads these keys in another ASCII letter case." : ""));
    // Each case describes the whole file: an object of named sheets that each hold a list of rows,
    // a bare list of rows, an object whose sole key is listKey, or a single record.
    switch (table.layout) {
        case TableLayout::Sheets:
            WriteTypes(w, {"object"}, false);
            w.Key("additionalProperties");
            w.Open('{');
            WriteTypes(w, {"array"}, false);
            w.Key("items");
            w.Open('{');
            WriteShape(w, table.row, table.idKey);
            w.Close('}');
            w.Close('}');
            break;
        case TableLayout::Rows:
            WriteTypes(w, {"array"}, false);
            w.Key("items");
            w.Open('{');
            WriteShape(w, table.row, table.idKey);
            w.Close('}');
            break;
        case TableLayout::Wrapped:
            WriteTypes(w, {"object"}, false);
            w.Key("properties");
            w.Open('{');
            w.Key(table.listKey);
            w.Open('{');
            WriteTypes(w, {"array"}, false);
            w.Key("items");
            w.Open('{');
            WriteShape(w, table.row, table.idKey);
            w.Close('}');
            w.Close('}');
            w.Close('}');
            w.Key("required");
            w.Open('[');
            w.Text(table.listKey);
            w.Close(']');
            w.Key("additionalProperties");
            w.Raw("false");
            break;
        case TableLayout::Record:
            WriteRecord(w, table.row, table.idKey);
            break;
    }
    w.Close('}');
    return w.Text() + "\n";
}

bool WriteTableSchemas(const std::string& folder, std::vector<std::string>& written,
                       std::string& error) {
    if (!EnsureFolder(folder)) {
        error = "cannot make the folder " + folder;
        return false;
    }
    for (const TableEntry& table : TableCatalog()) {
        const std::filesystem::path file =
            std::filesystem::path(folder) / TableSchemaFileName(table);
        // Files written before a failure stay on disk and in written, which is appended to and not
        // cleared.
        const WriteResult result = AtomicWrite(file, TableSchemaJson(table));
        if (!result.ok) {
            error = result.error;
            return false;
        }
        written.push_back(file.string());
    }
    return true;
}

}  // namespace lantern
