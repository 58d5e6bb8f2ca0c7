/*
 * Supplies the parts of the list templates that need no type parameter: cutting a list, parsing a
 * serial piece and reporting a refusal. The position-list writer asks BuiltWithoutArt which
 * objects get an empty piece. The pieces are views into the caller's text, which must outlive
 * them.
 */
#include "save/record_lists.h"

#include <cmath>

#include "save/value_codec.h"
#include "world/item.h"
#include "world/scene.h"

namespace save {

bool BuiltWithoutArt(const objScene& scene) {
    return scene.FilesPending;
}

bool BuiltWithoutArt(const objItem& item) {
    return item.Scene && item.Scene->FilesPending;
}

std::vector<std::string_view> SplitSaveList(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = text.find(SaveSeparator);
        if (end == std::string_view::npos) {
            // What follows the last separator is not a record (empty in a list we wrote).
            if (!text.empty()) pieces.push_back(text);
            return pieces;
        }
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + SaveSeparator.size());
    }
}

std::optional<int> RefuseRecord(const std::string& record, const std::string& why) {
    game::WriteLog("No se puede cargar " + record + ": " + why);
    return 2;
}

std::optional<int> MissingRecord(const std::string& record) {
    return RefuseRecord(record, "no está en el juego grabado");
}

bool SplitSerialPiece(std::string_view piece, int* serial, std::string_view* recordText) {
    const std::size_t at = piece.find(SaveIndexSeparator);
    // One to nine digits are accepted, so n peaks at 999999999 and cannot overflow an int.
    // "12%&%N%5" gives 12 and "N%5"; on false both outputs keep their values.
    if (at == std::string_view::npos || at == 0 || at > 9) return false;
    int n = 0;
    for (char c : piece.substr(0, at)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    *serial = n;
    *recordText = piece.substr(at + SaveIndexSeparator.size());
    return true;
}

}  // namespace save
