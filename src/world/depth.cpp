/*
 * Puts the items and characters of a scene in drawing order, where a higher child index is drawn
 * over a lower one. The decision rests on where a character's mcBlock stands against an item's
 * front blocks, which InitFrontBlocks collects and CalcFrontLine measures. SortCharacterVisibility
 * adjusts the order around the walking character, SortSceneDepths merges the sorted characters
 * into the default rule's items, and ProcessSortRules spreads the characters over each rule's
 * slots and rebuilds the stack from back to front. Rule items are listed front to back, and the
 * rectangles compared must be in the scene clip's coordinates.
 */
#include "world/depth.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/lookup.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/sort_rule.h"

namespace world {

namespace {

// A character's block; an object sorted as a character has its graph in the field mcBlock.
rt::DisplayObject* SortBlock(rt::Clip* clip) {
    if (!clip) return nullptr;
    if (rt::DisplayObject* block = clip->getChildByName("mcBlock")) return block;
    const rt::Value field = clip->fields.get("mcBlock");
    return field.isClip() ? field.clip().get() : nullptr;
}

}  // namespace

namespace {

rt::Clip* SceneClip() {
    objScene* s = Engine::world().curScene;
    return s ? s->Movie.get() : nullptr;
}

// An object without a parent gives -1, which is lower than any real index.
int DepthOf(const rt::DisplayObject* o) {
    const rt::Container* parent = o ? o->parent() : nullptr;
    return parent ? parent->getChildIndex(o) : -1;
}

// Calls stack up: the object lifted last ends on top. Code that lifts a series therefore goes from
// back to front.
void ToTop(rt::DisplayObject* o) {
    if (auto* parent = o ? o->parent() : nullptr)
        parent->setChildIndex(o, parent->numChildren() - 1);
}

// Measures in the current scene's clip, whichever scene the caller is sorting, so the result can
// be compared with an item's rectangles only if the item belongs to that scene.
rt::Rect BoundsIn(const rt::DisplayObject* o) {
    return o->getRect(SceneClip());
}

// A missing object counts as no contact, so callers can pass a graph or block that was not found.
bool BoxesMeet(const rt::DisplayObject* a, const rt::DisplayObject* b) {
    return a && b && a->hitTestObject(*b);
}

void LogVis(const std::string& line) {
    if (Engine::world().ShowVisDebug2) game::WriteLog(line);
}

}  // namespace

// SortType tells where the character stands, not the item: FRONT means the character is drawn over
// the item, BACK that the item covers the character, AUTO that there is nothing to decide. The
// world's flags come first, then the item's own, then geometry.
void GetSortType(objItem* item, rt::DisplayObject* block, const rt::Rect& rect, bool forced) {
    const WorldState& w = Engine::world();
    if (w.CharacterAlwaysForward) {
        item->SortType = "FRONT";
        return;
    }
    if (w.CharacterAlwaysBackward) {
        item->SortType = "BACK";
        return;
    }
    // An item that is always forward covers the character, hence BACK; the next case is the mirror
    // image.
    if (item->AlwaysForward) {
        item->SortType = "BACK";
        return;
    }
    if (item->AlwaysBackward) {
        item->SortType = "FRONT";
        return;
    }
    // An empty rectangle at 0,0 is taken as never set. The item is logged and left undecided, even
    // when the call is forced.
    if (item->RectMovieRef.isEmpty() && item->RectMovieRef.x == 0 && item->RectMovieRef.y == 0) {
        game::WriteLog("El item: " + item->ID + " tiene RectMovieRef=undefined .... GETSORTTYPE");
        item->SortType = "AUTO";
        return;
    }
    // The rectangle test is a cheap first filter on three sides: with a reference from x 150 to
    // 200, a character ending at x 140 is out at once. A character lying wholly below the
    // reference passes it and is left to BoxesMeet.
    const rt::Rect& ref = item->RectMovieRef;
    const bool touches = !(rect.left() > ref.right()) && !(rect.right() < ref.left()) &&
                         !(rect.bottom() < ref.top()) && BoxesMeet(item->Graph(), block);
    item->HitGraph = touches;
    // A forced call judges an item the character does not touch; a strict rule needs this to give
    // its items a side.
    if ((touches || forced) && item->HaveRule) {
        objItem* judge = item->ItemTableObject ? item->ItemTableObject : item;
        item->SortType = judge->CharacterInFront(block, rect) ? "FRONT" : "BACK";
        return;
    }
    if (!touches && !forced) {
        item->SortType = "AUTO";
        return;
    }
    // An item without a rule uses contact alone: touching one of its front blocks puts the
    // character in front, touching just the rest of it puts the character behind.
    item->SortType = item->HitFrontBlocks(block) ? "FRONT" : "BACK";
}

void SortCharacterVisibility() {
    WorldState& w = Engine::world();
    objScene* scene = w.curScene;
    rt::Clip* character = w.CurWalkingMovie;
    if (!character || !scene) return;
    rt::DisplayObject* block = SortBlock(character);
    if (!block) {
        game::WriteLog("NO SE ENCONTRO EL MOVIE: mcBlock para el caracter:" + character->name() +
                       " en el frame: " + std::to_string(character->currentFrame()));
        Engine::StopEngine();
        return;
    }
    const rt::Rect rect = BoundsIn(block);
    // This reset has to be complete before the next loop starts, because a strict rule there sets
    // the types of items further down the list. Items without a clip, hidden ones and the
    // character's own are marked validated so that the loop passes over them.
    for (objItem* item : scene->HitItems) {
        item->SortType = "AUTO";
        item->SortValidated =
            !item->mc || item->mc->name() == character->name() || !item->mc->visible();
    }
    bool decided = false;
    std::vector<std::string> rules;
    for (objItem* item : scene->HitItems) {
        if (item->SortValidated) continue;
        GetSortType(item, block, rect, false);
        item->SortValidated = true;
        if (item->SortType == "AUTO") continue;
        decided = true;
        if (!item->HaveRule) continue;
        bool known = false;
        for (const auto& r : rules) known |= r == item->RuleName;
        if (!known) rules.push_back(item->RuleName);
        objSortRule* rule = scene->FindSortRule(item->RuleName);
        // One touched item of a strict rule brings in the others that are still AUTO, including
        // those already examined without contact. They are marked validated so the outer loop does
        // not judge them again and reset them to AUTO.
        if (rule && rule->Strict)
            for (objItem* other : rule->Items)
                if (other->SortType == "AUTO") {
                    GetSortType(other, block, rect, true);
                    other->SortValidated = true;
                }
    }
    // With no item decided the existing order is left as it is.
    if (!decided) return;
    int i = 0;
    for (objItem* item : scene->HitItems) {
        ++i;
        if (!item->mc || item->mc.get() == character) continue;
        // Depths are read afresh for each item, since earlier moves shift them. With the item at 7
        // and the character at 4, the swap leaves the character at 7 and the item at 4.
        // swapChildren is called on the scene's clip, so both must be its direct children.
        if (item->SortType == "FRONT" && DepthOf(item->mc.get()) >= DepthOf(character)) {
            scene->Movie->swapChildren(item->mc.get(), character);
            LogVis("El item " + std::to_string(i) + " " + item->ID +
                   " se manda detras del personaje");
        } else if (item->SortType == "BACK" && DepthOf(item->mc.get()) < DepthOf(character)) {
            // Lifts the item over everything in its parent, not just over the character; the rules
            // run below put their own items back in order.
            ToTop(item->mc.get());
            LogVis("El item " + std::to_string(i) + " " + item->ID +
                   " se cambia delante del personaje");
        }
    }
    for (const auto& name : rules)
        if (objSortRule* rule = scene->FindSortRule(name); rule && rule->Enabled) rule->Process();
}

// Needs a scene with a clip. Both lists are walked front to back and merged: before an item is
// placed, the characters standing in front of it are placed.
void SortSceneDepths(objScene& scene) {
    std::vector<objItem*> c = scene.SortCharacters;
    auto y = [](objItem* i) { return i->mc ? i->mc->y() : 0.0; };
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            // Sorts front to back: always-forward characters first, always-backward ones last, and
            // between equals the larger y first, so a character at y 420 comes before one at y
            // 300.
            const bool differ = c[i]->AlwaysForward != c[j]->AlwaysForward ||
                                c[i]->AlwaysBackward != c[j]->AlwaysBackward;
            const bool swap =
                differ ? (c[j]->AlwaysForward || c[i]->AlwaysBackward) : y(c[j]) > y(c[i]);
            if (swap) std::swap(c[i], c[j]);
        }
    scene.SortCharacters = c;
    std::vector<objItem*> v;
    for (objItem* item : c)
        if (item->mc && item->mc->visible()) {
            item->UpdateGraphRect();
            v.push_back(item);
        }
    scene.VisibleSortCharacters = v;
    LogVis("-------------------------------------");
    LogVis("El orden de los caracteres es:");
    for (std::size_t i = 0; i < v.size(); ++i)
        LogVis("Visibles SortCharacters[" + std::to_string(i + 1) + "].ID=" + v[i]->ID);
    LogVis("-------------------------------------");
    rt::Clip* movie = scene.Movie.get();
    int position = movie->numChildren() - 1;
    // The first object placed gets the highest index and each later one the next below. Objects
    // with another parent are skipped without using up a position, and children never placed sink
    // below the placed ones.
    auto place = [&](objItem* item) {
        if (!item->mc || item->mc->parent() != movie) return;
        movie->setChildIndex(item->mc.get(), std::max(position, 0));
        --position;
    };
    std::size_t next = 0;
    objSortRule* rule = scene.DefaultSortRule;
    const std::vector<objItem*> items = rule ? rule->Items : std::vector<objItem*>();
    for (std::size_t at = 0; at < items.size(); ++at) {
        objItem* item = items[at];
        if (!item->mc || !item->mc->visible()) continue;
        while (next < v.size()) {
            objItem* ch = v[next];
            rt::DisplayObject* block = SortBlock(ch->mc.get());
            bool before = false;
            bool byFront = false;
            // The order of these tests is a priority: the item's flags beat the character's, and
            // geometry is asked only when neither has one.
            if (item->AlwaysForward)
                before = false;
            else if (item->AlwaysBackward)
                before = true;
            else if (ch->AlwaysForward)
                before = true;
            else if (ch->AlwaysBackward)
                before = false;
            else if (block && item->CharacterInFront(block, BoundsIn(block))) {
                before = byFront = true;
                LogVis("El caracter " + ch->ID + " podria estar delante del item " + item->ID);
            }
            // The rule cannot be null here, because without a rule there are no items to loop
            // over.
            if (byFront && rule->OverlapCorrection) {
                // A later item that the character overlaps and stands behind keeps it back.
                std::size_t fix = 0;
                // Keeps the last such item, not the first. Zero can mean none, since k starts at 1
                // or more. The strict call asks for real contact with a compound front unless the
                // item uses its front line.
                for (std::size_t k = at + 1; k < items.size(); ++k) {
                    objItem* later = items[k];
                    if (later->mc && later->mc->visible() && !later->AlwaysBackward &&
                        BoxesMeet(later->Graph(), block) &&
                        !later->CharacterInFront(block, BoundsIn(block), true))
                        fix = k;
                }
                if (fix > 0) {
                    // With items A, B, C and a character in front of A but behind C, A and B are
                    // placed here, C is placed after the loop, and the character is next tried
                    // against the item after C. Moving the index keeps A to C from being placed
                    // twice.
                    for (std::size_t k = at; k < fix; ++k) place(items[k]);
                    at = fix;
                    item = items[at];
                    LogVis("Se corrige con este item que esta al frente del caracter:" + item->ID);
                    before = false;
                }
            }
            if (!before) {
                LogVis(item->ID + " está delante del caracter " + ch->ID);
                // The characters after this one are not tried either: they are further back in the
                // sorted order and wait for the next item.
                break;
            }
            LogVis("1..." + item->ID + " está detrás del caracter " + ch->ID);
            place(ch);
            ++next;
        }
        place(item);
    }
    // Characters that were in front of no item go below them all. Without a default rule this loop
    // places every visible character.
    for (; next < v.size(); ++next) place(v[next]);
}

namespace {

void LogSlots(const std::string& line) {
    if (Engine::world().ShowVisDebug) game::WriteLog(line);
}

bool Overlaps(const rt::Rect& rect, const rt::Rect& ref) {
    return !(rect.left() > ref.right()) && !(rect.right() < ref.left()) &&
           !(rect.bottom() < ref.top());
}

// Which items of the rule the character's block touches: directly, or through another
// character standing on it.
bool MarkHits(objSortRule& rule, objScene& scene, objItem* ch, rt::DisplayObject* block,
              const rt::Rect& rect) {
    bool any = false;
    for (objItem* item : rule.Items) {
        // The flags live on the items and are overwritten for each character, so ChooseSlot has to
        // run before the next call.
        item->HitCharacterSortRule = item->HitCharacterSortRuleDirect =
            item->HitCharacterSortRuleIndirect = false;
        if (rule.ProcessAllItems) {
            item->HitCharacterSortRule = item->HitCharacterSortRuleDirect = true;
            any = true;
            continue;
        }
        if (!item->mc) continue;
        bool direct = Overlaps(rect, item->RectMovieRef) && BoxesMeet(item->Graph(), block);
        // Such an item also counts as touched when the block meets its mcFront, even outside its
        // reference rectangle.
        if (!direct && item->HitFrontVisibility)
            direct = BoxesMeet(item->mc->getChildByName("mcFront"), block);
        item->HitCharacterSortRule = item->HitCharacterSortRuleDirect = direct;
        any |= direct;
    }
    if (rule.ProcessAllItems) return any;
    // Goes one step: an item touched by a character who touches this one counts as indirect. Items
    // hit directly keep that mark.
    for (objItem* other : scene.SortCharacters) {
        if (other->ID == ch->ID || !other->mc) continue;
        rt::DisplayObject* otherBlock = SortBlock(other->mc.get());
        if (!BoxesMeet(otherBlock, block)) continue;
        for (objItem* item : rule.Items)
            if (item->mc && !item->HitCharacterSortRule && BoxesMeet(item->Graph(), otherBlock)) {
                item->HitCharacterSortRule = item->HitCharacterSortRuleIndirect = true;
                any = true;
            }
    }
    return any;
}

// The slot of the rule the character goes to: in front of the first item it stands in front
// of, unless an item it touches directly further back puts it behind again.
int ChooseSlot(objSortRule& rule, objItem* ch, rt::DisplayObject* block, const rt::Rect& rect,
               bool anyHit) {
    int slot = -1;
    bool found = false;
    for (std::size_t k = 0; k < rule.Items.size(); ++k) {
        objItem* item = rule.Items[k];
        // If nothing was hit, each item may offer the first slot. Once a slot is found only direct
        // hits are asked, so an indirect contact can place the character but not put it behind
        // again.
        const bool takesPart =
            (item->HitCharacterSortRule || !anyHit) && (!found || item->HitCharacterSortRuleDirect);
        if (!takesPart) continue;
        if (item->CharacterInFront(block, rect)) {
            if (!found) {
                slot = static_cast<int>(k);
                found = true;
                LogSlots("El caracter :" + ch->ID + " esta delante de :" + item->ID);
            }
        } else if (found) {
            found = false;
            LogSlots(
                "Está detrás de un item de choque directo con front compuesto. volvemos a foja "
                "cero!!!!");
        }
    }
    return slot;
}

}  // namespace

void ProcessSortRules() {
    objScene* scene = Engine::world().curScene;
    if (!scene) return;
    for (objSortRule* rule : scene->SortRules) rule->Reset();
    for (objItem* ch : scene->SortCharacters) {
        if (!ch->mc || !ch->mc->visible()) continue;
        rt::DisplayObject* block = SortBlock(ch->mc.get());
        // The character is logged and left out of the slots, so it is not lifted and sinks below
        // whatever is; the others are still sorted.
        if (!block) {
            game::WriteLog("NO SE ENCONTRO EL MOVIE: mcBlock para el caracter:" + ch->mc->name() +
                           " en el frame: " + std::to_string(ch->mc->currentFrame()));
            continue;
        }
        const rt::Rect rect = BoundsIn(block);
        if (ch->AlwaysForward) {
            // A flagged character goes to the same end of each rule without any contact test.
            for (objSortRule* rule : scene->SortRules) rule->Slots.front()->AddCharacter(ch);
            LogSlots(ch->ID + "....Lo mandamos al frente(Slot 0)porque AlwaysForward=true");
            continue;
        }
        if (ch->AlwaysBackward) {
            for (objSortRule* rule : scene->SortRules) rule->Slots.back()->AddCharacter(ch);
            LogSlots(ch->ID + "....Lo mandamos al fondo(último slot)porque AlwaysBackward=true");
            continue;
        }
        for (objSortRule* rule : scene->SortRules) {
            const bool anyHit = MarkHits(*rule, *scene, ch, block, rect);
            const int slot = ChooseSlot(*rule, ch, block, rect, anyHit);
            if (slot < 0) {
                LogSlots("El caracter :" + ch->ID +
                         " esta detras de todos los items va al fondo (último slot)");
                rule->Slots.back()->AddCharacter(ch);
            } else {
                rule->Slots[static_cast<std::size_t>(slot)]->AddCharacter(ch);
            }
        }
    }
    // Always-backward items are lifted first, so whatever is lifted later covers them. Going
    // through the list in reverse leaves the rule's first item on top of its group.
    for (objSortRule* rule : scene->SortRules)
        for (auto it = rule->Items.rbegin(); it != rule->Items.rend(); ++it)
            if ((*it)->mc && (*it)->mc->visible() && (*it)->AlwaysBackward) ToTop((*it)->mc.get());
    for (objSortRule* rule : scene->SortRules) {
        // Slot k lies between item k - 1 in front and item k behind, so a rule with 3 items needs
        // slots 0 to 3. The order here is slot 3, item 2, slot 2, item 1, slot 1, item 0, then
        // slot 0 on top.
        for (std::size_t k = rule->Items.size(); k >= 1; --k) {
            rule->Slots[k]->Process();
            objItem* item = rule->Items[k - 1];
            // Flagged items are left out because the passes before and after this loop place them.
            if (item->mc && !item->AlwaysForward && !item->AlwaysBackward) ToTop(item->mc.get());
        }
        rule->Slots.front()->Process();
    }
    // Comes last so that always-forward items cover even the characters of slot 0.
    for (objSortRule* rule : scene->SortRules)
        for (auto it = rule->Items.rbegin(); it != rule->Items.rend(); ++it)
            if ((*it)->mc && (*it)->mc->visible() && (*it)->AlwaysForward) ToTop((*it)->mc.get());
}

}  // namespace world

// Sorted by rising y and then lifted in that order, so the character with the largest y ends on
// top. Always-backward characters are not lifted, and always-forward ones are lifted again above
// the rest of the slot.
void objSlot::Process() {
    if (Characters.empty()) return;
    auto y = [](objItem* i) { return i->mc ? i->mc->y() : 0.0; };
    for (std::size_t i = 0; i + 1 < Characters.size(); ++i)
        for (std::size_t j = i; j < Characters.size(); ++j)
            if (y(Characters[i]) > y(Characters[j])) std::swap(Characters[i], Characters[j]);
    for (objItem* ch : Characters)
        if (ch->mc && !ch->AlwaysBackward) world::ToTop(ch->mc.get());
    for (objItem* ch : Characters)
        if (ch->mc && ch->AlwaysForward) world::ToTop(ch->mc.get());
}

// Gives earlier items of the rule the higher index by swapping pairs that are the wrong way round.
// Hidden items and pairs with different parents are left alone.
void objSortRule::Process() {
    const bool multi = Engine::world().MultiCharacterMode;
    for (std::size_t i = 0; i + 1 < Items.size(); ++i)
        for (std::size_t j = i + 1; j < Items.size(); ++j) {
            objItem* a = Items[i];
            objItem* b = Items[j];
            if (!a->mc || !b->mc || !a->mc->visible() || !b->mc->visible()) continue;
            rt::Container* parent = a->mc->parent();
            if (!parent || parent != b->mc->parent()) continue;
            if (parent->getChildIndex(a->mc.get()) >= parent->getChildIndex(b->mc.get())) continue;
            // Here the swap is limited to items on the same side of the character, as trading a
            // FRONT item with a BACK one could carry them across it.
            if ((Strict || multi) && a->SortType != b->SortType) continue;
            parent->swapChildren(a->mc.get(), b->mc.get());
        }
}

// The blocks are plain pointers into the clip's children, so this has to run again whenever the
// clip or its mcFront is replaced.
void objItem::InitFrontBlocks() {
    FrontBlocks.clear();
    nFrontBlocks = 0;
    auto* front = mc ? mc->getChildByName("mcFront") : nullptr;
    if (!front) return;
    auto* c = front->asContainer();
    // A front with at most one child is used whole as a single block. With more, each child
    // container is a block and other children, such as bare shapes, are ignored.
    if (!c || c->numChildren() <= 1) {
        FrontBlocks.push_back(front);
    } else {
        for (const auto& child : c->children())
            if (child->isContainer()) FrontBlocks.push_back(child.get());
    }
    nFrontBlocks = static_cast<int>(FrontBlocks.size());
    CalcFrontLine();
}

void objItem::CalcFrontLine() {
    if (FrontBlocks.empty()) return;
    rt::DisplayObject* scene = Scene && Scene->Movie ? Scene->Movie.get() : mc->parent();
    // The first block replaces these start values as long as its coordinates lie between -10000
    // and 10000.
    Front_xMin = Front_yMin = 10000;
    Front_xMax = Front_yMax = -10000;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (rt::DisplayObject* block : FrontBlocks) {
        const rt::Rect r = block->getRect(scene);
        if (r.left() < Front_xMin) {
            Front_xMin = r.left();
            Front_yxMin = r.top();
        }
        if (r.right() > Front_xMax) {
            Front_xMax = r.right();
            Front_yxMax = r.top();
        }
        Front_yMin = std::min(Front_yMin, r.top());
        Front_yMax = std::max(Front_yMax, r.bottom());
        sx += r.right();
        sy += r.bottom();
        sxy += r.right() * r.bottom();
        sxx += r.right() * r.right();
    }
    if (FrontBlocks.size() > 1) {
        const double n = static_cast<double>(FrontBlocks.size());
        // Least-squares line through the blocks' bottom right corners. Corners (100, 200) and
        // (200, 240) give m = (68000 - 66000) / (50000 - 45000) = 0.4 and b = 220 - 0.4 * 150 =
        // 160. The blocks need at least two different right edges, or the divisor is zero.
        Front_m = (sxy - sx * sy / n) / (sxx - sx * sx / n);
        Front_b = sy / n - Front_m * sx / n;
        ComplexFront_Type = Front_m < 0 ? "SLASH" : "BACK_SLASH";
    }
}

bool objItem::CharacterInFront(rt::DisplayObject* block, const rt::Rect& rect, bool strict) {
    // An item that belongs to a table lets the table decide, by the table's own front and never
    // strictly. The comparison with this keeps a table that names itself from recursing without
    // end.
    if (!ItemTable.empty() && ItemTableObject && ItemTableObject != this)
        return ItemTableObject->CharacterInFront(block, rect, false);
    if (nFrontBlocks == 0) return false;
    // A single block counts as a level edge at its top: with Front_yMin 350 a character whose
    // block ends at 350 is in front, one ending at 349 is behind.
    if (nFrontBlocks == 1) return !(rect.bottom() < Front_yMin);
    if (rect.bottom() > RectMovieRef.bottom()) return true;
    for (rt::DisplayObject* f : FrontBlocks)
        if (block && block->hitTestObject(*f)) return true;
    // A strict caller accepts just the tests above, unless the item allows its front line to
    // decide.
    if (strict && !UseComplexFrontLine) return false;
    const rt::DisplayObject* character = block ? block->parent() : nullptr;
    if (!character) return false;
    // y grows downwards, so below the line means in front: with m 0.4 and b 160 the line is at 220
    // for x 150, which puts y 230 in front and y 210 behind. The block's parent is taken as the
    // character, and its position must be in the same space as the line.
    return character->y() > Front_m * character->x() + Front_b;
}

// An item without front blocks gives false, so in GetSortType a character touching such an item,
// with no rule, stays behind it.
bool objItem::HitFrontBlocks(rt::DisplayObject* clip) const {
    if (!clip) return false;
    for (rt::DisplayObject* f : FrontBlocks)
        if (clip->hitTestObject(*f)) return true;
    return false;
}
