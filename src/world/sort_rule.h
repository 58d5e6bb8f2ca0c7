// A sort rule: a named, ordered list of items of one scene whose depth order must hold, the
// first item in front; between and around its items lie the slots that multi-character scenes
// put characters into. Room scripts make the rules while loading (the scene's AddSortRule, then
// the rule's AddItem per item id, front first); a member that is not an item of the scene, or
// has no clip, is logged and skipped. Rules live for the whole run and are numbered in the
// engine's SortRules, which saved games name them by; the sorting itself is the depth sort's.
#pragma once

#include <memory>
#include <string>
#include <vector>

class objItem;
class objScene;
class objSortRule;

// The characters placed between two items of a rule.
class objSlot {
public:
    explicit objSlot(objSortRule* owner) : padre(owner) {}
    int nCharacters = 0;
    objSortRule* padre = nullptr;
    std::vector<objItem*> Characters;
    void AddCharacter(objItem* character);
    // Restacks the slot's characters on top of the scene clip: the lowest on the screen in
    // front, those drawn behind everything left where they are, those always in front last.
    void Process();
};

class objSortRule {
public:
    objSortRule(std::string name, objScene* scene);

    int SerialIndex = 0;
    std::string Name;
    int nItems = 0;
    objScene* Scene = nullptr;
    int nSlots = 0;
    bool OverlapCorrection = false;
    bool Activated = false;
    bool Enabled = true;
    bool HasFrontCompuesto = false;
    bool Strict = true;
    bool ProcessAllItems = false;
    std::vector<objItem*> Items;                  // front first (from 1 in the saved numbering)
    std::vector<std::shared_ptr<objSlot>> Slots;  // slot 0 lies in front of the first item

    // The builder call: the scene's item of that id joins the rule behind the others.
    void AddItem(const std::string& id);
    void AddSlot();
    void ClearSlots();
    void Reset();
    void ApplyToItems();
    void RemoveFromItems();
    // Restores the rule's order among its visible items of equal sort type, front first.
    void Process();
};
