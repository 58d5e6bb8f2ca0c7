// The pier's table of texts that no flow runs (cuarto_muelle.texts.tsv): task TEXTO for the
// opening blurb and each of the map's region names, then a GAME_OVER_ task per way of losing.
#include "rooms/prologue/cuarto_muelle_texts.h"

#include <cstring>

#include "rooms/room_kit.h"

void AddPierTextTable(objFriend* flow) {
    if (!flow) return;
    for (const rooms::TextRow& row : rooms::TextRows()) {
        if (std::strcmp(row.table, "CUARTO_MUELLE") != 0) continue;
        const bool texto = std::strncmp(row.id, "TEXTO_", 6) == 0;
        if (!texto && std::strncmp(row.id, "GAME_OVER_", 10) != 0) continue;
        const rooms::Texts texts{row.text[0], row.text[1], row.text[2], row.text[3],
                                 row.text[4], row.text[5], row.text[6]};
        rooms::AddText(flow, texto ? "TEXTO" : row.id, "", texts, "0");
    }
}
