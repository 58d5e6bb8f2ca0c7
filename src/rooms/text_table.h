// The rooms' texts, from their tables (src/rooms/**/<table>.texts.tsv): one row a text, keyed by
// its id, with its seven languages (Spanish, English, Portuguese, French, German, Italian,
// Russian). The tables are made into these rows when the build is configured, and the configure
// refuses a table with a gap (tools/room_texts.py), so every row has its seven texts, each
// drawable with the game's font and fitting its box. A room names a text by the constant of
// its table's header (rooms/texts/<table>.h): an id the table lacks does not compile.
#pragma once

#include <string>
#include <vector>

namespace rooms {

// A text side by side in the seven languages. A language left out is an empty text.
struct Texts {
    const char* es = "";
    const char* en = "";
    const char* pt = "";
    const char* fr = "";
    const char* de = "";
    const char* it = "";
    const char* ru = "";
};

// A text of a table, by its place among all the tables' rows.
struct TextId {
    int index;
};

struct TextRow {
    const char* table;  // "CUARTO_MUELLE", the file's name upper-cased
    const char* id;     // "ENTRADA_TEXT"
    const char* file;   // the table, from the project's root
    int line;           // the row's line in it
    const char* box;    // "caption", "balloon" or "screen"
    const char* text[7];
};

// Every row. The web build carries no rows in its module: they come from the rooms' text file
// (texts/room_texts.dat), fetched with the rooms, and are empty until LoadTextFile took it.
const std::vector<TextRow>& TextRows();
// The web build's rows from the text file's bytes, once; false (logged, the rows stay empty)
// when the file is not this build's. Elsewhere the rows are built in and this does nothing.
bool LoadTextFile(std::string bytes);
// The rows of a text file's bytes, pointing into them; false with the reason when the bytes are
// not the file of this build (another format, another fingerprint, another count of rows).
bool ParseTextFile(const std::string& bytes, std::vector<TextRow>* rows, std::string* error);
// The row of an id (a constant of a table's header: always one of the rows).
const TextRow& Row(TextId id);
// The seven languages of a text.
Texts Text(TextId id);
// The row of a table's id, or nullptr.
const TextRow* FindText(const std::string& table, const std::string& id);

}  // namespace rooms
