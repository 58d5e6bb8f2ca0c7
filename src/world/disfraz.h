// A disguise part: a child clip inside an item's or a character's clip (a moustache on the
// hero's head, a mask on a face) that shows only while its conditions hold. The record keeps
// the part's path with "/" between the child names and its conditions, parsed once when it is
// made: each entry of the ";" list a kind and a value ("HAVE@PUSO_DISFRAZ_BIGOTE"), a bare
// name standing for HAVE, values in upper case. Parts are made while loading and never removed;
// when they are tested and refreshed is the disguise refresh's business.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rt {
class DisplayObject;
}

class objItem;

class objDisfraz {
public:
    objDisfraz(std::string moviePath, std::string action);

    std::string MoviePath;  // "mcCabeza/mcDisfrazBigote"
    std::string Action;     // the condition text as given
    // [kind, value] pairs in the order written (from 1 in the saved numbering; here from 0).
    std::vector<std::pair<std::string, std::string>> Conditions;
    int nConditions = 0;

    void ParseConditions();
    // True when every condition holds, tested in order. ORIENTATION reads the sign of the
    // given clip's x-scale and never holds without a clip; an unknown kind always holds.
    bool CheckConditions(const rt::DisplayObject* clip) const;
};

namespace world {
// The refresh of an animated clip's owner: its walking record when it is a character, else
// the item itself; nothing without an owner.
void RefreshOwnerDisfraces(const std::string& label, objItem* owner);
}  // namespace world
