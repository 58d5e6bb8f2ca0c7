#include "rooms/text_table.h"

namespace rooms {

const std::vector<TextRow>& TextRows() {
    static const std::vector<TextRow> rows = {
#include "rooms/text_rows.inc"
    };
    return rows;
}

const TextRow& Row(TextId id) {
    return TextRows().at(static_cast<std::size_t>(id.index));
}

Texts Text(TextId id) {
    const TextRow& r = Row(id);
    return {r.text[0], r.text[1], r.text[2], r.text[3], r.text[4], r.text[5], r.text[6]};
}

const TextRow* FindText(const std::string& table, const std::string& id) {
    for (const TextRow& r : TextRows())
        if (table == r.table && id == r.id) return &r;
    return nullptr;
}

}  // namespace rooms
