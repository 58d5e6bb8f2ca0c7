/*
 * Builds a scene item around its clip and links it to the other items through flows. The
 * constructor reads the item's traits from the clip's children, name and frame count, and records
 * the starting geometry that ResetMovie later restores. AddFriend creates the flows; PrepareItems,
 * PrepareItemsBatch and FinishItemsSetup then settle their task timings, resolve partner names to
 * items and prepare the tasks. The batch step looks partners up by name, so the items must already
 * be registered when it runs.
 */
#include "world/item.h"

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/tasks_state.h"
#include "world/item_mouse.h"
#include "world/scene.h"

// The value holds a weak reference, so a script field that keeps it does not keep the item alive.
// An item not yet owned by a shared pointer gives an empty reference, which ItemOf reads back as
// null.
rt::Value ItemValue(objItem* item) {
    if (!item) return rt::Value(nullptr);
    return rt::Value(
        std::shared_ptr<rt::GameObject>(std::make_shared<ItemRef>(item->weak_from_this())));
}

objItem* ItemOf(const rt::Value& value) {
    if (!value.isObject()) return nullptr;
    auto* ref = dynamic_cast<ItemRef*>(value.objectRef().get());
    if (!ref) return nullptr;
    // The lock lasts only for this call. The raw pointer returned stays valid just as long as
    // another owner holds the item, so it should not be stored.
    auto item = ref->item.lock();
    return item.get();
}

namespace {

rt::Value TaskValue(objTask* task) {
    // Clips keep the waiting task by its serial number in the engine's Tasks.
    return task ? rt::Value(task->SerialIndex) : rt::Value(nullptr);
}

void MouseOff(rt::DisplayObject* o) {
    if (!o) return;
    // Switching off the clip alone would leave its children able to take the mouse, so a container
    // has them switched off too.
    o->mouseEnabled = false;
    if (auto* c = o->asContainer()) c->mouseChildren = false;
}

}  // namespace

objItem::objItem(const std::shared_ptr<rt::Clip>& clip, std::string id, std::string tipo)
    : ID(std::move(id)), Tipo(std::move(tipo)), mc(clip) {
    // Without a clip only the ID and type are set; the other methods that use the clip test for it
    // themselves.
    if (!mc) return;
    if (mc->name() == "mcWalkRange") {
        mc->mouseEnabled = true;
        world::ListenToTerrainPress(*this);
    }
    ExportMovieName = mc->className();
    mc->fields.set("Tipo", rt::Value(Tipo));
    // Having an "mcBlock" child is what makes an item a character. Graph, UpdateGraphRect and the
    // disguise refresh all branch on this flag.
    IsCharacter = mc->getChildByName("mcBlock") != nullptr;
    objTask* nullTask = Engine::tasks().NullTask;
    if (mc->name().rfind("mcAux", 0) == 0)
        if (auto* graph = mc->getChildByName("mcGraph")) graph->setAlpha(0);
    if (IsCharacter) {
        mc->fields.set("Task", TaskValue(nullTask));
    } else if (auto* touch = mc->getChildByName("mcGraphTouch")) {
        if (Engine::state().IsMobile)
            touch->setAlpha(0);
        else
            touch->setVisible(false);
    }
    mc->tabEnabled = false;
    mc->tabChildren = false;
    const bool oneFrame = mc->totalFrames() == 1;
    // An arrow with a single frame never blocks the walk grid. An ID such as "FLECHA_1" on a
    // one-frame clip gives true, while the same ID on a two-frame clip gives false and its base
    // can block.
    AlwaysWalkable = ID.rfind("FLECHA", 0) == 0 && oneFrame;
    if (mc->name().rfind("mcFlecha", 0) == 0) {
        if (oneFrame)
            AlwaysWalkable = true;
        else
            game::WriteLog("La flecha: " + ID +
                           " tiene base bloqueable porque es item que va a inventario");
    }
    mc->fields.set("BaseScaleX", rt::Value(mc->scaleX()));
    mc->fields.set("BaseScaleY", rt::Value(mc->scaleY()));
    // Sizes, position and scales are taken before the go-to below, so they describe the clip as it
    // stood when the item was made. ResetMovie both compares against them and restores them.
    BaseWidth = StartWidth = mc->width();
    BaseHeight = StartHeight = mc->height();
    StartX = mc->x();
    StartY = mc->y();
    StartXScale = mc->scaleX();
    StartYScale = mc->scaleY();
    StartAlpha = mc->alpha();
    // The back reference is set once the item is owned by the registry (see Engine::AddItem);
    // here only the clip's own state.
    auto* graph = dynamic_cast<rt::Clip*>(mc->getChildByName("mcGraph"));
    if (graph && Tipo != "T") {
        graph->fields.set("Task", TaskValue(nullTask));
        mc->fields.set("Task", TaskValue(nullTask));
        if (mc->hasLabel("Escenary")) {
            mc->gotoAndStop("Escenary");
            mc->fields.set("InPlayAnimation", rt::Value(false));
            // A clip that stood on another frame (its inventory picture) gets the scene's
            // graph anew with the go-to: the one found before is gone.
            graph = dynamic_cast<rt::Clip*>(mc->getChildByName("mcGraph"));
            if (graph) graph->fields.set("Task", TaskValue(nullTask));
        }
        // A graph without the wanted label keeps the frame it is on and its animation flag is not
        // touched here.
        if (graph && graph->hasLabel(curGraphFrame)) {
            graph->gotoAndStop(curGraphFrame);
            graph->fields.set("InPlayAnimation", rt::Value(false));
        }
        HideAuxMovies();
    }
    for (const char* part :
         {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcSincro", "mcSombra"})
        MouseOff(mc->getChildByName(part));
}

rt::Clip* objItem::Graph() const {
    if (!mc) return nullptr;
    // A character is animated as a whole, so its own clip serves as the graph; other items use
    // their "mcGraph" child, and the result is null when that is missing or is not a Clip.
    if (IsCharacter) return mc.get();
    return dynamic_cast<rt::Clip*>(mc->getChildByName("mcGraph"));
}

std::string objItem::Caption() const {
    const int language = Engine::state().LanguageIndex;
    // Messages count from 1, the slot matching the language index. With two messages, language 2
    // gives slot 2 and language 3 falls back to slot 1, which must therefore exist.
    if (language >= 1 && nMessages >= language) return Messages[static_cast<std::size_t>(language)];
    return Messages[1];
}

void objItem::AddTranslation(const std::string& text) {
    ++nMessages;
    // One slot more than the count, because slot 0 is not used: going from one message to two
    // resizes to 3 and writes slot 2.
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
}

objFriend* objItem::AddFriend(const std::string& partner, const std::string&, const std::string&) {
    std::string name = partner;
    objScene* scene = Engine::world().curScene;
    // "ANY", "MOUSE" and "INVENTORY" are matched before the name is put in upper case, so they
    // must be written in capitals. "SKIP_INTRO" and "NOFRIEND_HANDLE" are matched after it and may
    // come in any case.
    if (name == "ANY") AcceptsAny = true;
    if (name == "MOUSE") {
        // This is the one case that returns null and creates no flow, so callers must be ready for
        // it. "INVENTORY" without an inventory item simply stays as the name.
        if (!scene || !scene->MouseItem) {
            game::WriteLog("Se intentó agregar como amigo al item :" + ID +
                           " MOUSE ... y el item Mouse aun no está definido");
            return nullptr;
        }
        name = scene->MouseItem->ID;
    }
    if (name == "INVENTORY" && scene && scene->InventoryItem) name = scene->InventoryItem->ID;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    objFriend* flow = Engine::tasks().Friends.emplace(name);
    if (Tipo == "S" && scene) {
        // The flow of a type "S" item becomes the start flow of the current scene; a later one
        // replaces it.
        scene->HasStartFriend = true;
        scene->StartFriend = flow;
    }
    flow->Item = this;
    Friends.push_back(flow);
    nFriends = static_cast<int>(Friends.size());
    if (name == "SKIP_INTRO") Engine::tasks().SkipIntroFriend = flow;
    if (name == "NOFRIEND_HANDLE") Engine::tasks().NoFriendHandle = flow;
    return flow;
}

objFriend* objItem::FindFriend(const std::string& name) const {
    // The comparison is exact and AddFriend passes names on in upper case, so look them up that
    // way. With duplicates the first one added is found.
    for (objFriend* f : Friends)
        if (f->Name == name) return f;
    return nullptr;
}

int objItem::UpdateGraphRect() {
    if (!mc) return 0;
    // The rectangle is measured in the coordinates of the scene clip, or of the clip's parent when
    // no scene is set, so rectangles of items in one scene can be compared.
    rt::DisplayObject* sceneClip = Scene && Scene->Movie ? Scene->Movie.get() : mc->parent();
    if (IsCharacter) {
        auto* block = mc->getChildByName("mcBlock");
        if (!block) {
            game::WriteLog("FATAL ERROR!!! No se pudo actualizar el graph rect para : " + ID +
                           " porque no se encontró el mcBlock de Space Movies, posiblemente deba "
                           "utilizar Control+Shift+S para completar los movies auxilitares ");
            // A character without its block stops the tasks but still returns 0, with the old
            // rectangle kept. Only a missing graph, below, stops the engine and returns -2.
            tasks::StopAllTasks();
            return 0;
        }
        RectMovieRef = block->getBounds(sceneClip);
        return 0;
    }
    auto* graph = mc->getChildByName("mcGraph");
    if (!graph) {
        game::WriteLog("FATAL ERROR!!! No existe el graph para el movie:" + mc->name() +
                       " !!!!!!!!!!!!!");
        Engine::RemoveMouseListeners();
        Engine::StopEngine();
        return -2;
    }
    RectMovieRef = graph->getBounds(sceneClip);
    return 0;
}

void objItem::HideAuxMovies() {
    // In test mode the helper clips stay in view.
    if (!mc || Monitor::TestMode()) return;
    for (const char* part :
         {"mcYBase", "mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
        game::hide(mc.get(), part);
}

void objItem::ResetMovie() {
    if (!mc) return;
    // A clip that matches its starting geometry exactly is left alone, which also leaves its
    // animation running undisturbed.
    if (mc->x() == StartX && mc->y() == StartY && mc->width() == StartWidth &&
        mc->height() == StartHeight && mc->scaleX() == StartXScale)
        return;
    mc->setX(StartX);
    mc->setY(StartY);
    mc->setWidth(StartWidth);
    mc->setHeight(StartHeight);
    // The scales are written after the width and height, so the recorded scales stand whatever the
    // size setters did to them.
    mc->setScaleX(StartXScale);
    mc->setScaleY(StartYScale);
    mc->setAlpha(StartAlpha);
    if (rt::Clip* animated = Graph()) {
        // An InitialFrame below 1 means no go-to: the animation just stops where it is.
        if (InitialFrame >= 1) animated->gotoAndStop(InitialFrame);
        animated->stop();
        animated->fields.set("InPlayAnimation", rt::Value(false));
    }
}

void objItem::PrepareItems() {
    for (objFriend* flow : Friends) {
        if (flow->SkipIntro) Engine::tasks().SkipIntroFriend = flow;
        if (flow->NoFriendHandle) Engine::tasks().NoFriendHandle = flow;
        for (objTask* task : flow->Tasks) {
            // Brings the two wait counts to one value, FramesAtEnd winning when it is positive: 5
            // and 0 become 5 and 5, while 0 and 3 become 3 and 3.
            if (task->FramesAtEnd > 0)
                task->WaitFramesAtEnd = task->FramesAtEnd;
            else
                task->FramesAtEnd = task->WaitFramesAtEnd;
        }
    }
}

void objItem::PrepareItemsBatch() {
    for (objFriend* flow : Friends) {
        objItem* partner = Engine::FindItem(flow->Name);
        // A name that matches no item, as a special flow name may, gets no links and is passed
        // over.
        if (!partner) continue;
        if (partner->Tipo == "M") MouseFriend = flow;
        if (partner->Tipo == "I") InventoryFriend = flow;
        // The partner records the flow as well, so it can be reached from either item. Each call
        // appends again and counts the family again, so this step must run once per item.
        partner->AddBackFriend(this, partner, flow);
        flow->DragItem = partner;
        flow->TargetItem = this;
    }
    if (!Family.empty()) AddToFamily(Family);
}

void objItem::AddToFamily(const std::string& name) {
    // The family is created by its first member, and later members only raise its count.
    objFamily* family = tasks::FindFamily(name);
    if (!family) family = tasks::AddFamily(name);
    ++family->nItems;
}

void objItem::AddBackFriend(objItem* owner, objItem* partner, objFriend* flow) {
    BackFriends.push_back(std::make_shared<objBackFriend>(owner, partner, flow));
    nBackFriends = static_cast<int>(BackFriends.size());
}

int objItem::FinishItemsSetup() {
    for (objFriend* flow : Friends) {
        const std::optional<int> result = flow->PrepareTasks();
        // A result of -2 ends the setup and is handed to the caller. An empty result or any other
        // code lets the next flow be prepared, unless the game is over, which ends the loop with
        // 0.
        if (result && *result == -2) return -2;
        if (Engine::state().GameOver) return 0;
    }
    return 0;
}
