/*
 * Builds the sort rules of the scenes and links them to their items in both directions: a rule
 * lists its items, and an item points back to the rule that governs it. The world's SortRules
 * holds the rules, while a scene keeps plain pointers to its own. The slots grow along with the
 * items, and can be emptied without being removed.
 */
#include "world/sort_rule.h"

#include "engine/engine.h"
#include "world/item.h"
#include "world/scene.h"

// The first slot exists before any item and AddItem adds one more each time, so a rule of 3 items
// has 4 slots, the last one behind the last item.
objSortRule::objSortRule(std::string name, objScene* scene) : Name(std::move(name)), Scene(scene) {
    AddSlot();
}

// A slot keeps a plain pointer to this rule, so the rule must stay at its address.
void objSortRule::AddSlot() {
    Slots.push_back(std::make_shared<objSlot>(this));
    nSlots = static_cast<int>(Slots.size());
}

void objSortRule::ClearSlots() {
    for (const auto& slot : Slots) {
        slot->Characters.clear();
        slot->nCharacters = 0;
    }
}

void objSortRule::Reset() {
    ClearSlots();
    Activated = false;
}

void objSlot::AddCharacter(objItem* character) {
    Characters.push_back(character);
    nCharacters = static_cast<int>(Characters.size());
}

void objSortRule::AddItem(const std::string& id) {
    const std::string scene = Scene ? Scene->Name : std::string();
    objItem* item = Scene ? Scene->FindItem(id) : nullptr;
    if (!item) {
        game::WriteLog("SORTRULE WARNING!!!: EL ITEM: " + id +
                       " NO PERTENECE A LA ESCENA:" + scene);
        return;
    }
    if (!item->mc) {
        game::WriteLog("SORTRULE WARNING!!!: EL ITEM: " + id +
                       " NO tiene un movie en la escena:" + scene);
        return;
    }
    ++nItems;
    AddSlot();
    Items.push_back(item);
    // A disabled rule still lists the item but leaves its marks alone; ApplyToItems can set them
    // later. An item holds one rule, so the last to mark it wins.
    if (Enabled) {
        item->HaveRule = true;
        item->RuleName = Name;
        item->SortRule = this;
    }
}

void objSortRule::ApplyToItems() {
    for (objItem* item : Items) {
        item->HaveRule = true;
        item->RuleName = Name;
        item->SortRule = this;
    }
}

void objSortRule::RemoveFromItems() {
    for (objItem* item : Items) {
        item->HaveRule = false;
        item->RuleName.clear();
        item->SortRule = nullptr;
    }
}

objSortRule* objScene::AddSortRule(const std::string& name) {
    objSortRule* rule = Engine::world().SortRules.emplace(name, this);
    SortRules.push_back(rule);
    nSortRules = static_cast<int>(SortRules.size());
    HasSortRules = true;
    // The first rule added to a scene becomes its default.
    if (!DefaultSortRule) DefaultSortRule = rule;
    return rule;
}

objSortRule* objScene::FindSortRule(const std::string& name) const {
    for (objSortRule* rule : SortRules)
        if (rule->Name == name) return rule;
    return nullptr;
}

// Appends without clearing, so a second call would list the characters twice.
void objScene::BuildSortCharacters() {
    for (objItem* item : Items) {
        if (!item->IsCharacter && !item->SortAsCharacter) continue;
        SortCharacters.push_back(item);
        // An object sorted as a character is measured by its graph where it has no block.
        if (item->SortAsCharacter && item->mc && !item->mc->getChildByName("mcBlock"))
            if (rt::DisplayObject* graph = item->mc->getChildByName("mcGraph"))
                if (auto owned = graph->weak_from_this().lock())
                    item->mc->fields.set("mcBlock", rt::Value(owned));
    }
}
