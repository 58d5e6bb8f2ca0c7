/*
 * Gives the rooms their texts by row number or by table and id, from rows compiled in or from a
 * fetched file, as VANTOR_TEXTS_FROM_FILE says. With the file, LoadTextFile must succeed before
 * texts are asked for; until then TextRows is empty and Row answers with an empty row. The file is
 * accepted whole or not at all.
 */
#include "rooms/text_table.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "rooms/text_file.h"
#include "runtime/diagnostics.h"

namespace rooms {

namespace {

constexpr const char kMagic[] = "VANTOR-TEXTS 1\n";
constexpr int kFields = 12;  // table, id, file, line, box, the seven texts

// The 32-bit FNV-1a hash; the unsigned product wraps around, and the xor must come before the
// multiplication.
std::uint32_t Fingerprint(const std::string& bytes) {
    std::uint32_t h = 0x811C9DC5u;
    for (unsigned char c : bytes) h = (h ^ c) * 0x01000193u;
    return h;
}

#if VANTOR_TEXTS_FROM_FILE
// The rows of the text file the page fetched (LoadTextFile), pointing into its bytes.
struct FileRows {
    // The rows hold bare pointers into these bytes, so the bytes must not change or move while
    // rows exist.
    std::string bytes;
    std::vector<TextRow> rows;
};
FileRows& Loaded() {
    static FileRows loaded;
    return loaded;
}
#endif

}  // namespace

bool ParseTextFile(const std::string& bytes, std::vector<TextRow>* rows, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    rows->clear();
    // Leaves out the literal's closing zero, which is no part of the file's first line.
    const std::size_t magic = sizeof(kMagic) - 1;
    if (bytes.size() < magic || bytes.compare(0, magic, kMagic) != 0)
        return fail("not a text file of this game");
    // Taken over the whole file, first line included.
    if (Fingerprint(bytes) != kTextFileFingerprint)
        return fail("made for another build (its fingerprint differs)");
    std::vector<const char*> fields;
    // Each field ends in a zero byte, the last one too, so the pointers serve as C strings without
    // copying. An empty field is just its zero and still counts.
    for (std::size_t at = magic; at < bytes.size();) {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string::npos) return fail("its last field is cut off");
        fields.push_back(bytes.data() + at);
        at = end + 1;
    }
    if (fields.size() % kFields != 0 ||
        fields.size() / kFields != static_cast<std::size_t>(kTextFileRows))
        return fail("it holds " + std::to_string(fields.size() / kFields) + " rows, this build " +
                    std::to_string(kTextFileRows));
    rows->reserve(fields.size() / kFields);
    // Row 2 starts at field 24: its line number is field 27 and its texts are fields 29 to 35.
    for (std::size_t i = 0; i < fields.size(); i += kFields) {
        TextRow r{};
        r.table = fields[i];
        r.id = fields[i + 1];
        r.file = fields[i + 2];
        r.line = std::atoi(fields[i + 3]);
        r.box = fields[i + 4];
        for (int l = 0; l < 7; ++l) r.text[l] = fields[i + 5 + static_cast<std::size_t>(l)];
        rows->push_back(r);
    }
    return true;
}

#if VANTOR_TEXTS_FROM_FILE

bool LoadTextFile(std::string bytes) {
    FileRows& loaded = Loaded();
    // Once rows are in, a further call changes nothing, so references handed out stay valid.
    if (!loaded.rows.empty()) return true;
    std::vector<TextRow> rows;
    std::string error;
    // The rows point into the bytes: they are parsed where the bytes stay.
    loaded.bytes = std::move(bytes);
    if (!ParseTextFile(loaded.bytes, &rows, &error)) {
        rt::reportProblem("the rooms' texts: " + error + "; the rooms show no texts");
        // The rows were never set, so a later call may try again.
        loaded.bytes.clear();
        return false;
    }
    loaded.rows = std::move(rows);
    return true;
}

const std::vector<TextRow>& TextRows() {
    return Loaded().rows;
}

#else

bool LoadTextFile(std::string) {
    return true;
}

const std::vector<TextRow>& TextRows() {
    static const std::vector<TextRow> rows = {
#include "rooms/text_rows.inc"
    };
    return rows;
}

#endif

const TextRow& Row(TextId id) {
    const std::vector<TextRow>& rows = TextRows();
    if (id.index >= 0 && static_cast<std::size_t>(id.index) < rows.size())
        return rows[static_cast<std::size_t>(id.index)];
    // Only before the text file is in (or when it was refused): an empty text, never a crash.
    static const TextRow none{"", "", "", 0, "", {"", "", "", "", "", "", ""}};
    // One report for the whole run, however many texts are asked for.
    static bool told = false;
    if (!told) {
        told = true;
        rt::reportProblem("the rooms' texts are not loaded: text " + std::to_string(id.index) +
                          " shows empty");
    }
    return none;
}

Texts Text(TextId id) {
    const TextRow& r = Row(id);
    return {r.text[0], r.text[1], r.text[2], r.text[3], r.text[4], r.text[5], r.text[6]};
}

// Compares row by row; null when no row matches both, or when no rows are loaded.
const TextRow* FindText(const std::string& table, const std::string& id) {
    for (const TextRow& r : TextRows())
        if (table == r.table && id == r.id) return &r;
    return nullptr;
}

}  // namespace rooms
