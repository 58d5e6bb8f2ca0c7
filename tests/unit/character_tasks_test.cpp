// Character and item tasks on the pier with the test room of tests/unit/rooms/cuarto_cambios:
// turning the hero, head expressions, passing control to another character, sending a
// character to another room, lining clips up, depth and mouse switches, masks, item texts and
// owners, and what each does with a missing item, character or clip.
#include <gtest/gtest.h>

#include <functional>

#include "room_tasks_fixture.h"
#include "world/sort_rule.h"

namespace {

struct CharacterTasks : RoomTasks {
    rt::Clip* HeroClip() { return Hero("CUARTO_MUELLE")->mc.get(); }
    // Gives an empty string when the clip has no mcCabeza or it is not a Clip, so a missing head
    // shows up as a failed comparison instead of a null access.
    std::string HeadLabel(rt::Clip* clip) {
        auto* head = dynamic_cast<rt::Clip*>(clip->getChildByName("mcCabeza"));
        return head ? head->currentLabel() : "";
    }
    // A fresh run of the flow of that type with the fields a case sets.
    objTask* Fresh(const std::string& type, const std::string& subtype, const std::string& val) {
        // The room's own task is changed in place, and only in these two fields. Whatever else a
        // case needs must be set by the caller, and what an earlier case set stays until it is
        // overwritten.
        objTask* t = Task(type);
        t->Subtype = subtype;
        t->val = val;
        // Drops the action left by an earlier run of the same flow, so that it cannot pass for the
        // result of the next one.
        Engine::RemoveAction("HECHO_" + type);
        return t;
    }
};

// With no subtype the hero turns to Position. With DYNAMIC and LATERAL_OPPOSITE he takes the side
// opposite to the bucket's LastPosition: RIGHT gives LEFT and LEFT gives RIGHT. In the last case
// Position says LEFT and he still ends up facing RIGHT, so Position does not count there.
TEST_F(CharacterTasks, DirectionTurnsTheHeroEvenWhenFrozen) {
    objItem* hero = Hero("CUARTO_MUELLE");
    objItem* bucket = Engine::FindItem("BALDE_GUSANOS_INV");
    const struct {
        const char* subtype;
        const char* position;
        bool frozen;
        const char* otherFacing;  // the bucket's last side, for DYNAMIC
        const char* facing;
    } cases[] = {
        {"", "LEFT", false, "", "LEFT"},
        {"", "RIGHT", true, "", "RIGHT"},
        {"", "BACK", false, "", "BACK"},
        {"DYNAMIC", "LEFT", false, "RIGHT", "LEFT"},
        {"DYNAMIC", "LEFT", false, "LEFT", "RIGHT"},
    };
    for (const auto& c : cases) {
        objTask* t = Fresh("DIRECTION", c.subtype, "");
        t->Position = c.position;
        t->CharacterName = hero->ID;
        // A first character other than the terminator means the subtype is not empty, so the item
        // and the position type are filled in only for the DYNAMIC cases and emptied for the plain
        // ones.
        t->ItemName = c.subtype[0] ? "BALDE_GUSANOS_INV" : "";
        t->PositionType = c.subtype[0] ? "LATERAL_OPPOSITE" : "";
        bucket->mc->fields.set("LastPosition", rt::Value(std::string(c.otherFacing)));
        hero->Frozen = c.frozen;
        Run("DIRECTION");
        EXPECT_EQ(Facing(HeroClip()), c.facing) << c.position << " " << c.subtype;
        EXPECT_TRUE(Went("DIRECTION"));
    }
    hero->Frozen = false;
}

// The cases are one continuous story and depend on their order: Alegre shows without locking,
// PERMANENT locks Triste, Asombrado is then refused, CLEAR drops the lock and brings back Normal,
// and after that Asustado shows again.
TEST_F(CharacterTasks, ExpressionsShowOnTheHeadAndALockedOneWins) {
    rt::Clip* pierHero = HeroClip();
    rt::Clip* hideoutHero = Hero("CUARTO_INICIO")->mc.get();
    const struct {
        const char* subtype;
        const char* val;
        const char* shown;  // on the pier's hero
        const char* locked;
    } cases[] = {
        {"", "Alegre", "Alegre", ""},          {"PERMANENT", "Triste", "Triste", "Triste"},
        {"", "Asombrado", "Triste", "Triste"},  // the locked one wins
        {"CLEAR", "", "Normal", ""},           {"", "Asustado", "Asustado", ""},
    };
    for (const auto& c : cases) {
        objTask* t = Fresh("EXPRESSION", c.subtype, c.val);
        t->Expresion = c.val;
        t->CharacterMovieName = "mcVantor";
        Run("EXPRESSION");
        EXPECT_EQ(HeadLabel(pierHero), c.shown) << c.subtype << " " << c.val;
        // Every instance of the hero's clip keeps the same locked expression.
        EXPECT_EQ(Hero("CUARTO_MUELLE")->LockedExpresion, c.locked) << c.subtype << " " << c.val;
        EXPECT_EQ(Hero("CUARTO_INICIO")->LockedExpresion, c.locked) << c.subtype << " " << c.val;
    }
    // The last case left Asustado on the pier's hero while the hideout's clip holds Normal: an
    // expression that is not locked stays with the instance on the pier, whereas the lock is
    // shared by both.
    EXPECT_EQ(hideoutHero->fields.get("Expresion").toText(), "Normal");
}

// The hero goes to the oval room first because the partner can only be activated in the room being
// played; the next test tries it without that step and the game stops.
TEST_F(CharacterTasks, ActivatingThePartnerGivesHimControlAndTheHeroLetsGo) {
    Run("A_OVAL");
    ASSERT_EQ(CurrentName(), "CUARTO_OVAL");
    objTask* t = Fresh("CHARACTER", "ACTIVATE", "");
    t->CharacterMovieName = "mcMurkelSala";
    Run("CHARACTER");
    EXPECT_TRUE(Went("CHARACTER"));
    EXPECT_EQ(Current()->CurCharacter, "MURKEL_SALA");
    EXPECT_EQ(Current()->Personaje->name(), "mcMurkelSala");
    EXPECT_EQ(Engine::world().ActivatedScene, Current());
    // The rooms where the hero was the one steered have no active character any more.
    for (const char* scene : {"CUARTO_MUELLE", "CUARTO_INICIO"})
        EXPECT_EQ(Engine::FindScene(scene)->CurCharacterItem, nullptr) << scene;
    // Losing control does not hide the hero: he stays in the room as a bystander.
    EXPECT_TRUE(Hero("CUARTO_OVAL")->mc->visible());
    EXPECT_FALSE(Hero("CUARTO_OVAL")->ActiveCharacter);
    // The activated room is where CHANGE_ACTIVATED goes.
    Run("A_MUELLE");
    // Being back on the pier is a precondition: without it, finding the oval room current after
    // AL_ACTIVADO would prove nothing.
    ASSERT_EQ(CurrentName(), "CUARTO_MUELLE");
    Run("AL_ACTIVADO");
    EXPECT_EQ(CurrentName(), "CUARTO_OVAL");
}

TEST_F(CharacterTasks, ACharacterThatIsNotInTheRoomCannotBeActivated) {
    objTask* t = Fresh("CHARACTER", "ACTIVATE", "");
    t->CharacterMovieName = "mcMurkelSala";
    Run("CHARACTER");
    EXPECT_TRUE(
        Logged("FATAL ERROR!!!!!!! ...... No se puede activar al caracter :mcMurkelSala "
               "porque no está en la escena actual, el juego se detendrá"));
    // This failure ends the game, unlike the missing names in the last test, which are logged and
    // passed over.
    EXPECT_TRUE(Engine::state().GameOver);
}

TEST_F(CharacterTasks, TheCharacterSwitchesAndTheExit) {
    objItem* hero = Hero("CUARTO_MUELLE");
    WorldState& w = Engine::world();
    const struct {
        const char* val;
        bool forward, backward, engineForward;
    } always[] = {{"START", true, false, true}, {"STOP", false, false, false}};
    for (const auto& c : always) {
        // Raised before each run, so that finding it false afterwards shows that the task cleared
        // it. START and STOP both do; they differ in the forward flags of the hero and of the
        // engine.
        hero->AlwaysBackward = true;
        objTask* t = Fresh("CHARACTER", "ALWAYS_FORWARD", c.val);
        t->CharacterMovieName = "mcVantor";
        Run("CHARACTER");
        EXPECT_EQ(hero->AlwaysForward, c.forward) << c.val;
        EXPECT_EQ(hero->AlwaysBackward, c.backward) << c.val;
        EXPECT_EQ(w.CharacterAlwaysForward, c.engineForward) << c.val;
    }
    objTask* alias = Fresh("CHARACTER", "WALK_ALIAS", "Disfrazado");
    alias->CharacterMovieName = "mcVantor";
    Run("CHARACTER");
    EXPECT_EQ(HeroRecord()->WalkAlias, "Disfrazado");
    HeroRecord()->WalkAlias.clear();

    // EXIT sends the hero's record to the hideout: his pier clip hides, the hideout's shows.
    objTask* exit = Fresh("CHARACTER", "EXIT", "CUARTO_INICIO");
    exit->CharacterMovieName = "mcVantor";
    exit->SceneName = "CUARTO_INICIO";
    Run("CHARACTER");
    EXPECT_EQ(HeroRecord()->CurrentScene, Engine::FindScene("CUARTO_INICIO"));
    EXPECT_FALSE(HeroClip()->visible());
    EXPECT_TRUE(Hero("CUARTO_INICIO")->mc->visible());
    // A room nobody registered: the record is in a room, so nothing can go on.
    exit->SceneName = "CUARTO_QUE_NO_EXISTE";
    // Run again without Fresh, so val still says CUARTO_INICIO. The logged line names the new
    // SceneName, which shows that the exit goes by that field.
    Run("CHARACTER");
    EXPECT_TRUE(
        Logged("FATAL ERROR: La escena : CUARTO_QUE_NO_EXISTE no está registrada NO SE "
               "PODRA CAMBIAR el caracter :mcVantor a la escena: CUARTO_QUE_NO_EXISTE"));
    EXPECT_TRUE(Engine::state().GameOver);
}

// In ALIGN the clip in TargetMovieName moves and the one in MovieName stays as the reference, so
// the hero takes the bucket's coordinates. In CHARACTER_POSITION MovieName is again the reference,
// and the hero is put in front of it or behind it.
TEST_F(CharacterTasks, AlignAndDepthPlaceOneClipByAnother) {
    rt::Clip* scene = Current()->Movie.get();
    rt::DisplayObject* bucket = scene->getChildByName("mcBaldeGusanosInv");
    const struct {
        const char* subtype;
        bool x, y;
    } aligns[] = {{"X", true, false}, {"Y", false, true}, {"XY", true, true}};
    for (const auto& c : aligns) {
        // Back to a known spot for each case, so that a coordinate taken over in the previous one
        // cannot hide an axis that should have stayed: Y alone must leave x at 100.
        HeroClip()->setX(100);
        HeroClip()->setY(470);
        objTask* t = Fresh("ALIGN", c.subtype, "");
        t->MovieName = "mcBaldeGusanosInv";
        t->TargetMovieName = "mcVantor";
        t->ProcessProximity = false;
        Run("ALIGN");
        EXPECT_EQ(HeroClip()->x(), c.x ? bucket->x() : 100) << c.subtype;
        EXPECT_EQ(HeroClip()->y(), c.y ? bucket->y() : 470) << c.subtype;
    }
    const struct {
        const char* subtype;
        const char* clip;
        bool heroInFront;
    } depths[] = {{"FRONT", "mcPalosAdelante", true}, {"BACK", "mcPalosAtras", false}};
    for (const auto& c : depths) {
        objTask* t = Fresh("CHARACTER_POSITION", c.subtype, "");
        t->MovieName = c.clip;
        t->ProcessVisibility = false;  // the depth sort would put the hero back
        Engine::world().VisibilityDisabled = true;
        Run("CHARACTER_POSITION");
        // Children with a higher index are drawn later and so on top, which makes a greater index
        // than the reference clip's mean that the hero is in front.
        EXPECT_EQ(
            scene->getChildIndex(HeroClip()) > scene->getChildIndex(scene->getChildByName(c.clip)),
            c.heroInFront)
            << c.subtype;
    }
    // The flag belongs to the world and not to the task, so it is put back by hand.
    Engine::world().VisibilityDisabled = false;
}

// The rows come in opposite pairs and run in order, so each one has to undo the one before: a task
// that did nothing would fail at least one row of its pair. The bucket goes through off, on and
// off again.
TEST_F(CharacterTasks, TheSwitchesOfDepthPerspectiveAndTheMouse) {
    WorldState& w = Engine::world();
    objItem* bucket = Engine::FindItem("BALDE_GUSANOS_INV");
    const struct {
        const char* type;
        const char* subtype;
        const char* val;
        // Evaluated after the run. The hero's record and the sort rule are looked up at that
        // moment, and the rule must exist in the current room, since the result is used without a
        // null check.
        std::function<bool()> holds;
    } cases[] = {
        {"VISIBILITY", "DISABLED", "", [&] { return w.VisibilityDisabled; }},
        {"VISIBILITY", "ENABLED", "", [&] { return !w.VisibilityDisabled; }},
        {"PROXIMITY", "DISABLED", "", [&] { return !w.CheckProximity; }},
        {"PROXIMITY", "ENABLED", "", [&] { return w.CheckProximity; }},
        {"PROXIMITY", "CHARACTER_DISABLED", "", [&] { return !HeroRecord()->ProcessProximity; }},
        {"PROXIMITY", "CHARACTER_ENABLED", "", [&] { return HeroRecord()->ProcessProximity; }},
        {"SORT_RULE", "STATE", "DISABLED",
         [&] { return !Current()->FindSortRule("RULE_PALOS_ADELANTE")->Enabled; }},
        {"SORT_RULE", "STATE", "ENABLED",
         [&] { return Current()->FindSortRule("RULE_PALOS_ADELANTE")->Enabled; }},
        {"DISABLE_ITEM", "", "BALDE_GUSANOS_INV", [&] { return !bucket->HasMouseEvents; }},
        {"ENABLE", "", "BALDE_GUSANOS_INV", [&] { return bucket->HasMouseEvents; }},
        {"DISABLE", "", "BALDE_GUSANOS_INV", [&] { return !bucket->HasMouseEvents; }},
    };
    for (const auto& c : cases) {
        objTask* t = Fresh(c.type, c.subtype, c.val);
        t->CharacterMovieName = "mcVantor";
        t->SceneName = "CUARTO_MUELLE";
        t->SortRuleName = "RULE_PALOS_ADELANTE";
        // In the item rows val is the item's ID and is given in both fields; in the SORT_RULE rows
        // val is the state to set, and the rule is named by SortRuleName.
        t->ItemName = c.val;
        t->CharacterName.clear();
        Run(c.type);
        EXPECT_TRUE(c.holds()) << c.type << " " << c.subtype;
        EXPECT_TRUE(Went(c.type)) << c.type << " " << c.subtype;
    }
}

// val names the clip that gets masked and MovieName the clip used as the mask. The second END
// finds nothing to take off: the count must stay at 0 instead of falling to -1, and the flow still
// goes on.
TEST_F(CharacterTasks, AMaskIsSetAndTakenOff) {
    WorldState& w = Engine::world();
    rt::DisplayObject* boat = Current()->Movie->getChildByName("mcBote");
    const struct {
        const char* subtype;
        int masks;
        bool masked;
    } cases[] = {{"START", 1, true}, {"END", 0, false}, {"END", 0, false}};
    for (const auto& c : cases) {
        objTask* t = Fresh("MASK", c.subtype, "mcBote");
        t->MovieName = "mcZoom";
        Run("MASK");
        EXPECT_EQ(w.nMasks, c.masks) << c.subtype;
        EXPECT_EQ(boat->mask() != nullptr, c.masked) << c.subtype;
        EXPECT_TRUE(Went("MASK"));
    }
}

TEST_F(CharacterTasks, AnItemsTextsAndOwnerChange) {
    objItem* bucket = Engine::FindItem("BALDE_GUSANOS_INV");
    objTask* info = Fresh("ITEM", "INFO", "");
    info->ItemName = "BALDE_GUSANOS_INV";
    // Slot 0 is left empty and the texts fill slots 1 to 7, so nMessages is 7 although the list
    // has eight entries, and Messages[2] is the English one.
    info->Messages = {"",
                      "un balde vacío",
                      "an empty bucket",
                      "um balde vazio",
                      "un seau vide",
                      "ein leerer Eimer",
                      "un secchio vuoto",
                      "пустое ведро"};
    info->nMessages = 7;
    Run("ITEM");
    EXPECT_EQ(bucket->nMessages, 7);
    EXPECT_EQ(bucket->Messages[2], "an empty bucket");
    EXPECT_TRUE(Went("ITEM"));
    // ItemName is not set again: Fresh changes only the subtype and val, so the task still refers
    // to the bucket, and val now carries the new owner.
    Fresh("ITEM", "CHANGE_OWNER", "mcMurkelSala");
    Run("ITEM");
    EXPECT_EQ(bucket->Owner, "mcMurkelSala");
}

// Even the DIRECTION row, whose line says FATAL ERROR, must leave GameOver unset and let the flow
// finish.
TEST_F(CharacterTasks, AMissingItemCharacterOrClipIsLoggedAndTheFlowGoesOn) {
    const struct {
        const char* type;
        const char* subtype;
        const char* name;
        const char* line;
    } cases[] = {
        {"DIRECTION", "", "NADIE",
         "FATAL ERROR: No se encontró al caracter: NADIE al parecer no "
         "existe!!!!!"},
        {"DISABLE_ITEM", "", "NADIE", "No existe el item:NADIE"},
        {"ENABLE", "", "NADIE", ""},
        {"MASK", "START", "mcNadie",
         "ERROR!!!! .... No se encontró el movie: mcNadie !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"},
        {"ITEM", "INFO", "NADIE", "No se encontró el Item:NADIE!!!!!!!!!!!!!!"},
        {"SORT_RULE", "PROCESS", "NADIE", "WARNING!!!! No existe la regla: NADIE"},
        {"PROXIMITY", "CHARACTER_DISABLED", "mcNadie",
         "WARNING!!!! No existe el caracter: mcNadie"},
    };
    for (const auto& c : cases) {
        objTask* t = Fresh(c.type, c.subtype, c.name);
        // The missing name goes into each field that could name a target, so one loop serves all
        // the task types, whichever field they read.
        t->ItemName = c.name;
        t->CharacterName = c.name;
        t->SortRuleName = c.name;
        t->CharacterMovieName = c.name;
        t->SceneName = "CUARTO_MUELLE";
        // Several types report the same missing name, so the log is emptied to make sure that the
        // line found belongs to this run.
        log.clear();
        Run(c.type);
        // An empty line, as for ENABLE, means that the log is not checked; that row only has to
        // show that the flow goes on.
        if (c.line[0]) {
            EXPECT_TRUE(Logged(c.line)) << c.type;
        }
        EXPECT_TRUE(Went(c.type)) << c.type;
        EXPECT_FALSE(Engine::state().GameOver) << c.type;
    }
}

}  // namespace
