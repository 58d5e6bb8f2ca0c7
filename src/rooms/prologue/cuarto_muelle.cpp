// CUARTO_MUELLE: the pier where a new game starts. The hero comes to fish: the player takes the
// bucket (a can of worms goes into the bar), takes a worm out of the can, baits the rod and casts
// it onto the water; what bites is no fish, the hero goes into the lake, a rubber pig comes up,
// and the caption card "thirty minutes later" leads into the prologue.
#include <string>

#include "rooms/prologue/cuarto_muelle_texts.h"
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"

namespace {

// A step on an item's clip: ITEM with its operation, value and item.
objTask* ItemStep(objFriend* flow, const char* id, const char* op, const char* value,
                  const char* item, const char* parent, int framesAtEnd = 0) {
    objTask* task = flow->AddTask(id, "ITEM", op, value, parent);
    task->ItemName = item;
    task->FramesAtEnd = framesAtEnd;
    const std::string o = op;
    if (o == "GOTOANDPLAY" || o == "GOTOANDSTOP") task->FrameLabel = value;
    return task;
}
// An animation of an item's clip that the flow waits for.
objTask* PlayAndWait(objFriend* flow, const char* id, const char* item, const char* label,
                     const char* parent, int framesAtEnd = 0) {
    objTask* task = ItemStep(flow, id, "GOTOANDPLAY", label, item, parent, framesAtEnd);
    task->WaitMode = "WAIT";
    return task;
}
objTask* Inventory(objFriend* flow, const char* id, const char* op, const char* item,
                   const char* parent) {
    objTask* task = flow->AddTask(id, "INVENTORY", "ITEM", op, parent);
    task->ItemName = item;
    return task;
}
objTask* WalkTo(objFriend* flow, const char* id, const char* guide, const char* position,
                const char* parent) {
    objTask* task = flow->AddTask(id, "WALK", "MOVIE", "", parent);
    task->MovieName = guide;
    task->Position = position;
    return task;
}
objTask* SceneChange(objFriend* flow, const char* id, const char* scene, const char* position,
                     const char* parent) {
    objTask* task = flow->AddTask(id, "SCENE", "CHANGE", scene, parent);
    task->FadeScene = false;
    task->Position = position;
    return task;
}

// The hero comes to his spot, says how good a day for fishing it is, and a fish jumps.
void EntryFlow(const rooms::Room& room) {
    objFriend* flow = room.introFlow;
    objTask* decide = flow->AddTask("DECIDE_USO_CANA_PESCAR", "CONDITIONAL", "", "", "START");
    decide->AddCondition("HAVE@USO_CANA_PESCAR", "NADA");
    decide->AddCondition("ELSE", "LUNCHER");
    flow->AddTask("LUNCHER", "LUNCHER", "", "", "");
    SceneChange(flow, "A_CUARTO_MUELLE", "CUARTO_MUELLE", "RIGHT", "LUNCHER");
    WalkTo(flow, "CAMINAR_INICIO_VANTOR", "mcGuiaInicioVantor", "RIGHT", "LUNCHER");
    rooms::AddText(flow, "TEXT", "CAMINAR_INICIO_VANTOR",
                   {"Por fin un día libre. Sin casos, sin villanos, sin jefe... solo yo y el lago.",
                    "A day off at last. No cases, no villains, no boss... just me and the lake.",
                    "Finalmente um dia de folga. Sem casos, sem vilões, sem chefe... só eu e o "
                    "lago.",
                    "Enfin un jour de congé. Pas d'enquête, pas de méchants, pas de chef... juste "
                    "moi et le lac.",
                    "Endlich ein freier Tag. Keine Fälle, keine Schurken, kein Chef ... nur ich "
                    "und der See.",
                    "Finalmente un giorno libero. Niente casi, niente cattivi, niente capo... solo "
                    "io e il lago.",
                    "Наконец-то выходной. Ни дел, ни злодеев, ни начальника... только я и озеро."});
    rooms::AddText(flow, "PANEL_2", "TEXT",
                   {"Aire puro, cero preocupaciones. Hoy seguro que pesco algo. Seguro.",
                    "Fresh air, zero worries. Today I'm bound to catch something. Bound to.",
                    "Ar puro, zero preocupações. Hoje eu pego alguma coisa. Com certeza.",
                    "Air pur, zéro souci. Aujourd'hui, je vais forcément attraper quelque chose. "
                    "Forcément.",
                    "Frische Luft, null Sorgen. Heute fange ich bestimmt etwas. Ganz bestimmt.",
                    "Aria pulita, zero pensieri. Oggi qualcosa lo pesco di sicuro. Di sicuro.",
                    "Свежий воздух, никаких забот. Сегодня я точно что-нибудь поймаю. Точно."});
    ItemStep(flow, "MUESTRA_PEZ_AGUA", "VISIBLE", "true", "PEZ_AGUA", "PANEL_2");
    PlayAndWait(flow, "PEZ_AGUA_GPLAY_SALE", "PEZ_AGUA", "Sale", "PANEL_2");
    ItemStep(flow, "PEZ_AGUA_GSTOP_SALE2", "GOTOANDSTOP", "Sale2", "PEZ_AGUA",
             "PEZ_AGUA_GPLAY_SALE");
    rooms::AddText(flow, "PANEL_3", "PEZ_AGUA_GPLAY_SALE",
                   {"¡Ajá! Ahí hay uno. Y tiene cara de querer ser mi cena.",
                    "Aha! There's one. And it looks like it wants to be my dinner.",
                    "Ahá! Ali tem um. E tem cara de quem quer ser o meu jantar.",
                    "Ah ah ! En voilà un. Et il a l'air de vouloir être mon dîner.",
                    "Aha! Da ist einer. Und er sieht aus, als wollte er mein Abendessen werden.",
                    "Ah-ah! Eccone uno. E ha proprio l'aria di voler diventare la mia cena.",
                    "Ага! Вон одна. И, похоже, она мечтает стать моим ужином."});
}

// Taking the bucket: the hero crouches beside it and comes up with the can of worms.
void TakeTheBucket(objItem* bucket) {
    objFriend* flow = bucket->AddFriend("MOUSE", "", "");
    if (!flow) return;
    WalkTo(flow, "CAMINAR_RECOGE_BALDE", "mcGuiaRecogeBalde", "LEFT", "START");
    ItemStep(flow, "AGACHA_PERFIL", "GOTOANDSTOP", "AgachaPerfil", "CURRENT_CHARACTER",
             "CAMINAR_RECOGE_BALDE", 10);
    flow->AddTask("ADD_AGARRO_BALDE_GUSANOS", "ACTION", "ADD", "AGARRO_BALDE_GUSANOS",
                  "AGACHA_PERFIL");
    flow->AddTask("ORIENTA_LEFT", "DIRECTION", "", "LEFT", "AGACHA_PERFIL");
    ItemStep(flow, "OCULTA_BALDE_GUSANOS_INV", "VISIBLE", "false", "BALDE_GUSANOS_INV",
             "AGACHA_PERFIL");
    Inventory(flow, "GANA_LATA_GUSANOS_INV2", "ADD", "LATA_GUSANOS_INV2", "AGACHA_PERFIL");
    if (objTask* clank = flow->AddTask("SUENA_BALDE", "SOUND", "ASYNC", "", "AGACHA_PERFIL"))
        clank->SoundName = "lata_clank";
}

// Pressing the can in the bar gives one worm, once.
void TakeOutAWorm(objItem* can) {
    can->AddFriend("MOUSE", "", "");
    objFriend* flow = can->AddFriend("INVENTORY", "", "");
    if (!flow) return;
    objTask* decide = flow->AddTask("DECIDE_SACO_GUSANO_BALDE", "CONDITIONAL", "", "", "START_INV");
    decide->AddCondition("HAVE@SACO_GUSANO_BALDE", "NADA");
    decide->AddCondition("ELSE", "BEGIN");
    flow->AddTask("BEGIN", "BEGIN", "", "", "");
    flow->AddTask("ADD_SACO_GUSANO_BALDE", "ACTION", "ADD", "SACO_GUSANO_BALDE", "BEGIN");
    Inventory(flow, "GANA_GUSANO_INV", "ADD", "GUSANO_INV", "BEGIN");
}

// The worm dropped on the rod baits it.
void BaitTheRod(objItem* rod) {
    rod->AddFriend("MOUSE", "", "");
    objFriend* flow = rod->AddFriend("GUSANO_INV", "", "");
    if (!flow) return;
    flow->AddTask("BEGIN", "BEGIN", "", "", "START_INV");
    flow->AddTask("ADD_PUSO_GUSANO_CANA", "ACTION", "ADD", "PUSO_GUSANO_CANA", "BEGIN");
    Inventory(flow, "PIERDE_GUSANO_INV", "DELETE", "GUSANO_INV", "BEGIN");
    ItemStep(flow, "CANA_PESCAR_INV_CON_GUSANO", "GRAPH_LABEL", "ConGusano", "CANA_PESCAR_INV",
             "BEGIN");
    rooms::AddInfo(flow, "CAMBIA_INFO_CANA_PESCAR_INV", "BEGIN", "CANA_PESCAR_INV",
                   {"una caña de pescar con gusano", "a fishing rod with a worm on the hook",
                    "uma vara de pescar com minhoca", "une canne à pêche avec un ver",
                    "eine Angelrute mit Wurm am Haken", "una canna da pesca con il verme",
                    "удочка с червяком на крючке"});
}

// The rod dropped on the water: without bait a refusal; with it the cast, the catch that is no
// fish, the fall into the lake, the pig, and the caption card before the prologue.
void TheCast(objItem* water) {
    objFriend* flow = water->AddFriend("CANA_PESCAR_INV", "", "");
    if (!flow) return;
    objTask* decide = flow->AddTask("DECIDE_PUSO_GUSANO_CANA", "CONDITIONAL", "", "", "START");
    decide->AddCondition("HAVE@PUSO_GUSANO_CANA", "BEGIN");
    decide->AddCondition("ELSE", "TEXT");
    rooms::AddText(flow, "TEXT", "",
                   {"¿Pescar sin carnada? Ni los peces son tan despistados.",
                    "Fishing without bait? Not even the fish are that absent-minded.",
                    "Pescar sem isca? Nem os peixes são tão distraídos.",
                    "Pêcher sans appât ? Même les poissons ne sont pas si distraits.",
                    "Angeln ohne Köder? So zerstreut sind nicht mal die Fische.",
                    "Pescare senza esca? Nemmeno i pesci sono così distratti.",
                    "Рыбачить без наживки? Даже рыбы не настолько рассеянные."});
    flow->AddTask("BEGIN", "BEGIN", "", "", "");
    Inventory(flow, "PIERDE_CANA_PESCAR_INV", "DELETE", "CANA_PESCAR_INV", "BEGIN");
    ItemStep(flow, "OCULTA_AUX_CAÑA", "VISIBLE", "false", "AUX_CAÑA", "BEGIN");
    flow->AddTask("ADD_USO_CANA_PESCAR", "ACTION", "ADD", "USO_CANA_PESCAR", "BEGIN");
    WalkTo(flow, "CAMINAR_TIRA_CAÑA", "mcGuiaTiraCaña", "RIGHT", "BEGIN");
    ItemStep(flow, "CHAR_GSTOP_CON_CANA", "GOTOANDSTOP", "ConCana", "CURRENT_CHARACTER",
             "CAMINAR_TIRA_CAÑA");
    PlayAndWait(flow, "PEZ_AGUA_GPLAY_SE_METE", "PEZ_AGUA", "SeMete", "CHAR_GSTOP_CON_CANA", 15);
    ItemStep(flow, "OCULTA_PEZ_AGUA", "VISIBLE", "false", "PEZ_AGUA", "PEZ_AGUA_GPLAY_SE_METE", 15);
    PlayAndWait(flow, "CHAR_GPLAY_LANZA_CANA", "CURRENT_CHARACTER", "LanzaCana",
                "PEZ_AGUA_GPLAY_SE_METE");
    PlayAndWait(flow, "CHAR_GPLAY_LANZA_CANA2", "CURRENT_CHARACTER", "LanzaCana2",
                "CHAR_GPLAY_LANZA_CANA");
    PlayAndWait(flow, "CHAR_GPLAY_ENRROLLA_CANA", "CURRENT_CHARACTER", "EnrrollaCana",
                "CHAR_GPLAY_LANZA_CANA2");
    objTask* zoom = flow->AddTask("ZOOM_TWEEN", "ZOOM", "DIRECT", "", "CHAR_GPLAY_ENRROLLA_CANA");
    zoom->MovieName = "mcZoom";
    zoom->ZoomFrames = 30;
    PlayAndWait(flow, "CHAR_GPLAY_ENRROLLA_CANA2", "CURRENT_CHARACTER", "EnrrollaCana2",
                "ZOOM_TWEEN", 10);
    objTask* rubber = rooms::AddText(
        flow, "PANEL_2", "CHAR_GPLAY_ENRROLLA_CANA2",
        {"Qué pez tan raro... brilla, rechina y parece de goma. ¿Será una especie nueva?",
         "What a strange fish... it shines, it squeaks and it looks like rubber. A new species?",
         "Que peixe mais esquisito... brilha, range e parece de borracha. Será uma espécie nova?",
         "Quel drôle de poisson... il brille, il couine et il a l'air en caoutchouc. Une "
         "nouvelle espèce ?",
         "Was für ein seltsamer Fisch ... er glänzt, quietscht und sieht aus wie aus Gummi. Eine "
         "neue Art?",
         "Che pesce strano... luccica, cigola e sembra di gomma. Sarà una specie nuova?",
         "Какая странная рыба... блестит, скрипит и будто из резины. Новый вид, что ли?"});
    rubber->Skippable = false;
    rubber->FramesAtEnd = 10;
    PlayAndWait(flow, "CHAR_GPLAY_ENRROLLA_CANA3", "CURRENT_CHARACTER", "EnrrollaCana3", "PANEL_2");
    PlayAndWait(flow, "CHAR_GPLAY_CAE_MUELLE", "CURRENT_CHARACTER", "CaeMuelle",
                "CHAR_GPLAY_ENRROLLA_CANA3");
    PlayAndWait(flow, "CHAR_GPLAY_CAE_MUELLE2", "CURRENT_CHARACTER", "CaeMuelle2",
                "CHAR_GPLAY_CAE_MUELLE", 15);
    flow->AddTask("ZOOM_RESET", "ZOOM", "RESET", "", "CHAR_GPLAY_CAE_MUELLE2");
    ItemStep(flow, "MUESTRA_CHANCHO_MUELLE", "VISIBLE", "true", "CHANCHO_MUELLE",
             "CHAR_GPLAY_CAE_MUELLE2");
    PlayAndWait(flow, "CHANCHO_MUELLE_GPLAY_SALE", "CHANCHO_MUELLE", "Sale",
                "CHAR_GPLAY_CAE_MUELLE2", 20);
    // The caption card: thirty minutes later.
    SceneChange(flow, "A_CUARTO_LEYENDA", "CUARTO_LEYENDA", "BACK", "CHANCHO_MUELLE_GPLAY_SALE");
    objTask* hide = flow->AddTask("OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", "false",
                                  "CHANCHO_MUELLE_GPLAY_SALE");
    (void)hide;
    ItemStep(flow, "LEYENDA_TEXTO_GSTOP_30_MINUTOS", "GOTOANDSTOP", "30Minutos", "LEYENDA_TEXTO",
             "CHANCHO_MUELLE_GPLAY_SALE", 50);
    rooms::AddLaunch(flow, "DELAY_INTRO", "LEYENDA_TEXTO_GSTOP_30_MINUTOS", "DELAY_CUARTO_INICIO",
                     "DELAY_CUARTO_INICIO_INTRO");
}

// The left arrow: the hero steps to the pier's edge, says he came to fish, and stays. The way
// out names a scene that no room has, so the change is refused and the hero stays on the pier.
void TheLeftArrow(objItem* arrow) {
    objFriend* flow = arrow->AddFriend("MOUSE", "", "");
    if (!flow) return;
    objTask* walk = flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START");
    walk->Position = "LEFT";
    rooms::AddText(flow, "TEXT", "CAMINAR",
                   {"¿Irme ahora? Ni hablar: no me voy sin pescar algo.",
                    "Leave now? No way: I'm not going home without a catch.",
                    "Ir embora agora? Nem pensar: não saio daqui sem pescar nada.",
                    "Partir maintenant ? Pas question : je ne rentre pas bredouille.",
                    "Jetzt gehen? Kommt nicht in Frage: Ohne Fang gehe ich nicht heim.",
                    "Andarmene adesso? Neanche per sogno: non torno a casa a mani vuote.",
                    "Уйти сейчас? Ни за что: без улова я домой не пойду."});
    objTask* out =
        SceneChange(flow, "A_CUARTO_PREVIO_MUELLE", "CUARTO_PREVIO_MUELLE", "LEFT", "TEXT");
    out->MovieName = "mcFlechaDerecha.mcTarget";
}

}  // namespace

void ZQ_CuartoMuelleTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_MUELLE", "CuartoMuelle", false, false, true);
    if (!room.scene) return;
    // The player starts with the fishing rod; once the start flow has ended the hero comes in.
    if (objTask* rod =
            room.startFlow->AddTask("GANA_CANA_PESCAR_INV", "INVENTORY", "ITEM", "ADD", "BEGIN"))
        rod->ItemName = "CANA_PESCAR_INV";
    rooms::LaunchEntryFlow(room);
    EntryFlow(room);
    // The room's table of texts that no flow runs: the opening blurb, the map's regions and the
    // hints of the ways of losing.
    AddPierTextTable(room.delay->AddFriend("DELAY_TRANSLATE", "", ""));

    rooms::AddHero(room);
    if (objItem* posts = rooms::AddSilentItem("mcPalosAdelante", "PALOS_ADELANTE"))
        posts->DisableMouse();
    if (objItem* bucket = rooms::AddItem(
            "mcBaldeGusanosInv", "BALDE_GUSANOS_INV", "W",
            {"un balde con gusanos", "a bucket of worms", "um balde de minhocas", "un seau de vers",
             "ein Eimer voller Würmer", "un secchio di vermi", "ведро с червяками"}))
        TakeTheBucket(bucket);
    if (objItem* posts = rooms::AddSilentItem("mcPalosAtras", "PALOS_ATRAS")) {
        posts->AlwaysBackward = true;
        posts->DisableMouse();
    }
    if (objItem* water = rooms::AddSilentItem("mcAuxCaña", "AUX_CAÑA")) {
        water->DisableMouse();
        TheCast(water);
    }
    for (const auto* id : {"PEZ_AGUA", "CHANCHO_MUELLE"}) {
        const char* clip = id[0] == 'P' ? "mcPezAgua" : "mcChanchoMuelle";
        if (objItem* item = rooms::AddSilentItem(clip, id)) item->DisableMouse();
    }
    if (objItem* can = rooms::AddItem(
            "mcLataGusanosInv2", "LATA_GUSANOS_INV2", "W",
            {"una lata con gusanos", "a can of worms", "uma lata com minhocas", "une boîte de vers",
             "eine Dose voller Würmer", "una lattina di vermi", "банка с червяками"}))
        TakeOutAWorm(can);
    if (objItem* worm = rooms::AddItem("mcGusanoInv", "GUSANO_INV", "W",
                                       {"un gusano", "a worm", "uma minhoca", "un ver de terre",
                                        "ein Wurm", "un verme", "червяк"}))
        worm->AddFriend("MOUSE", "", "");
    if (objItem* rod =
            rooms::AddItem("mcCanaPescarInv", "CANA_PESCAR_INV", "W",
                           {"una caña de pescar", "a fishing rod", "uma vara de pescar",
                            "une canne à pêche", "eine Angelrute", "una canna da pesca", "удочка"}))
        BaitTheRod(rod);
    if (objItem* arrow =
            rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_MUELLE"))
        TheLeftArrow(arrow);

    rooms::HideClips(room, {"mcPezAgua", "mcChanchoMuelle", "mcZoom"});
    // The bucket stands between the two rows of posts.
    rooms::AddSortRule("CUARTO_MUELLE", "RULE_PALOS_ADELANTE",
                       {"PALOS_ADELANTE", "BALDE_GUSANOS_INV", "PALOS_ATRAS"});
}
