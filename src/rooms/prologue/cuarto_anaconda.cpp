// CUARTO_ANACONDA: the jungle. A giant anaconda lives in the second tree, beside a butterfly
// orchid. The trick: paint the hero's portrait on that tree (the palette), coat it with glue (the
// can, once the brush is in it), hide behind the first tree and drop the bow on the flower. The
// arrow wakes the snake, it coils round the painted hero, sticks to the glue and is zapped into
// a metal barrel and a loaded crossbow; the orchid can then be picked. Shooting in the open, or
// from hiding without both coats, ends in one of three game-over screens, after which the room
// is put back with the coats kept and the bow returned. The room has no way out but the
// teleporter. Texts: cuarto_anaconda.texts.tsv.
#include "rooms/texts/cuarto_anaconda.h"
#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_anaconda;
using rooms::Side;
using rooms::Steps;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kDelay = "DELAY_CUARTO_ANACONDA";
constexpr const char* kLose = "DELAY_CUARTO_ANACONDA_PIERDE";

objTask* Alpha(Steps& s, const char* id, const char* item, double from, double to) {
    objTask* t = s.Add(id, "ITEM", "ALPHA", from > to ? "100" : "0");
    if (t) {
        t->ItemName = item;
        t->AlphaMode = "TWEEN";
        t->AlphaFrom = from;
        t->AlphaTo = to;
        t->TweenFrames = 10;
    }
    return t;
}

objTask* Sound(Steps& s, const char* id, const char* sound) {
    objTask* t = s.PlaySound(id, sound);
    if (t) t->StopAllSounds = false;
    return t;
}

objTask* Expression(Steps& s, const char* id, const char* face) {
    objTask* t = s.Add(id, "EXPRESSION", "", face);
    if (t) t->ItemName = kHero;
    return t;
}

// The loss queued once the attack `after` has played: it runs when the shot's flow has ended.
void LoseAfter(Steps& s, const char* id, const char* after) {
    s.Manual();
    if (objTask* loss = s.Launch(id, kDelay, kLose)) loss->AddParent(after);
}

// The painted decoy and the glue show on the snake's tree and on the snake alike.
void Coats(objItem* item) {
    rooms::Disguise(item, {{"mcGraph.mcVantorPintado", "PINTO_VANTOR_ANACONDA"},
                           {"mcGraph.mcPegamento", "PUSO_PEGAMENTO_ANACONDA"}});
}

// The start kit of a game begun here: the palette, the brush, the arrow and the glue can; and
// besides, the bow, without which a game begun here could never shoot, and the teleporter that
// every player who reaches the jungle carries, the only way out of it.
void StartKit(const rooms::Room& room) {
    Steps s = rooms::StartKit(
        room, {"PALETA_PINTURAS_INV", "BROCHA_INV", "FLECHA_INV", "LATA_PEGAMENTO_INV"});
    s.Gain("GANA_ARCO_INV", "ARCO_INV");
    s.Gain("GANA_TELEPORTER", "TELEPORTER");
}

// The second coat on the snake's tree: the tree takes no more drops.
void LastCoat(Steps& s, const char* otherFlag) {
    const std::string have = std::string("HAVE@") + otherFlag;
    s.Decide((std::string("DECIDE_") + otherFlag).c_str(),
             {{have.c_str(), "OCULTA_AUX_ARBOL2"}, {"ELSE", rooms::kNada}});
    s.Show("OCULTA_AUX_ARBOL2", "AUX_ARBOL2", false);
}

// The palette on the snake's tree: the hero paints his own portrait on the trunk.
void PaintTheDecoy(objItem* tree) {
    Steps s(tree->AddFriend("PALETA_PINTURAS_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Lose("PIERDE_PALETA_PINTURAS_INV", "PALETA_PINTURAS_INV");
    s.Walk("CAMINAR_PINTA_VANTOR", "mcGuiaPintaVantor", Side::Left);
    s.Together("CAMINAR_PINTA_VANTOR");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("CHAR_GPLAY_PINTA_VANTOR", kHero, "PintaVantor");
    s.Together("CHAR_GPLAY_PINTA_VANTOR");
    s.SetFlag("ADD_PINTO_VANTOR_ANACONDA", "PINTO_VANTOR_ANACONDA");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Chain();
    LastCoat(s, "PUSO_PEGAMENTO_ANACONDA");
}

// The glue can on the snake's tree, once the brush is in it: a sticky coat on the trunk.
void GlueTheDecoy(objItem* tree) {
    Steps s = rooms::Refusal(tree->AddFriend("LATA_PEGAMENTO_INV", "", ""),
                             "COMBINO_BROCHA_PEGAMENTO_ANACONDA", T::PEGAMENTO_SIN_BROCHA);
    s.Together("BEGIN");
    s.Lose("PIERDE_BROCHA_INV", "LATA_PEGAMENTO_INV");
    s.Walk("CAMINAR_PONE_PEGAMENTO", "mcGuiaPonePegamento", Side::Right);
    s.Chain();
    s.Play("CHAR_GPLAY_PONE_PEGAMENTO1", kHero, "PonePegamento1");
    s.Together("CHAR_GPLAY_PONE_PEGAMENTO1");
    s.SetFlag("ADD_PUSO_PEGAMENTO_ANACONDA", "PUSO_PEGAMENTO_ANACONDA");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Chain();
    LastCoat(s, "PINTO_VANTOR_ANACONDA");
}

void HideBehindTheTree(objItem* spot) {
    Steps s(spot->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_ARBOL1", "AUX_ARBOL1", false);
    s.SetFlag("ADD_ESCONDIO_ARBOL_1_ANACONDA", "ESCONDIO_ARBOL_1_ANACONDA");
    s.Walk("CAMINAR_ESONDE_ARBOL", "mcGuiaEsondeArbol", Side::Right);
    s.Together("CAMINAR_ESONDE_ARBOL");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Stop("ARBOL1_ANACONDA_GSTOP_ESCONDIDO", "ARBOL1_ANACONDA", "Escondido");
    s.Together("ARBOL1_ANACONDA_GSTOP_ESCONDIDO");
    // While hidden only the way out takes clicks and only the flower takes drops.
    s.BlockInput("DIRECCION_ARBOL_ANACONDA;AUX_FLOR", "AUX_FLOR");
    s.Show("MUESTRA_DIRECCION_ARBOL_ANACONDA", "DIRECCION_ARBOL_ANACONDA", true);
}

void ComeOut(objItem* way) {
    Steps s(way->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("MUESTRA_AUX_ARBOL1", "AUX_ARBOL1", true);
    s.Show("OCULTA_DIRECCION_ARBOL_ANACONDA", "DIRECCION_ARBOL_ANACONDA", false);
    s.ClearFlag("DROP_ESCONDIO_ARBOL_1_ANACONDA", "ESCONDIO_ARBOL_1_ANACONDA");
    s.Stop("ARBOL1_ANACONDA_GSTOP_NORMAL", "ARBOL1_ANACONDA", "Normal");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Chain();
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
}

// The bow dropped on the flower: taken in every case; from hiding the arrow wakes the snake in
// its tree, in the open the snake finds the archer.
void TheShot(objItem* flower) {
    Steps s(flower->AddFriend("ARCO_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Lose("PIERDE_ARCO_INV", "ARCO_INV");
    s.Decide("DECIDE_ESCONDIO_ARBOL_1_ANACONDA",
             {{"HAVE@ESCONDIO_ARBOL_1_ANACONDA", "DUMMY_2"}, {"ELSE", "DUMMY_3"}});

    // From hiding.
    s.Manual();
    s.Begin("DUMMY_2");
    s.Together("DUMMY_2");
    s.Show("OCULTA_AUX_FLOR", "AUX_FLOR", false);
    s.Show("OCULTA_DIRECCION_ARBOL_ANACONDA", "DIRECCION_ARBOL_ANACONDA", false);
    s.Play("ARBOL1_ANACONDA_GPLAY_TIRA_FLECHA_ARBOL", "ARBOL1_ANACONDA", "TiraFlechaArbol");
    s.Together("ARBOL1_ANACONDA_GPLAY_TIRA_FLECHA_ARBOL");
    s.Play("ARBOL1_ANACONDA_GPLAY_TIRA_FLECHA_ARBOL2", "ARBOL1_ANACONDA", "TiraFlechaArbol2");
    s.Play("ARBOL2_ANACONDA_GPLAY_RECIBE_FLECHA", "ARBOL2_ANACONDA", "RecibeFlecha");
    s.Together("ARBOL2_ANACONDA_GPLAY_RECIBE_FLECHA");
    s.Show("MUESTRA_ANACONDA", "ANACONDA", true);
    s.Play("ANACONDA_GPLAY_SALE_ARBOL", "ANACONDA", "SaleArbol");
    s.Chain();
    s.Decide("DECIDE_PUSO_PEGAMENTO_ANACONDA",
             {{"HAVE@PUSO_PEGAMENTO_ANACONDA;HAVE@PINTO_VANTOR_ANACONDA",
               "ANACONDA_GPLAY_ENROLLA_DIBUJO"},
              {"HAVE@PUSO_PEGAMENTO_ANACONDA", "DUMMY_4"},
              {"HAVE@PINTO_VANTOR_ANACONDA", "DUMMY_5"},
              {"ELSE", "DUMMY_4"}});

    // Both coats: the snake hugs the portrait, stays stuck and turns into the prizes.
    s.Play("ANACONDA_GPLAY_ENROLLA_DIBUJO", "ANACONDA", "EnrollaDibujo");
    s.Play("ANACONDA_GPLAY_PIENSA", "ANACONDA", "Piensa");
    s.Together("ANACONDA_GPLAY_PIENSA");
    s.Show("OCULTA_ARBOL2_ANACONDA", "ARBOL2_ANACONDA", false);
    s.Show("MUESTRA_FLOR_ANACONDA", "FLOR_ANACONDA", true);
    s.Play("ANACONDA_GPLAY_SE_QUEDA_PEGADA", "ANACONDA", "SeQuedaPegada", 10);
    s.Together("ANACONDA_GPLAY_SE_QUEDA_PEGADA");
    s.Stop("ARBOL1_ANACONDA_GSTOP_NORMAL_3", "ARBOL1_ANACONDA", "Normal");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    Alpha(s, "APAGA_ANACONDA", "ANACONDA", 100, 0);
    s.Together("APAGA_ANACONDA");
    Sound(s, "START_LASER_TRANSFORMA_CORTO", "laser_transforma_corto");
    s.Show("OCULTA_ANACONDA", "ANACONDA", false);
    s.Together("OCULTA_ANACONDA");
    s.Show("MUESTRA_METAL_BARREL", "METAL_BARREL", true);
    Alpha(s, "ENCIENDE_METAL_BARREL", "METAL_BARREL", 0, 100);
    s.Show("MUESTRA_BALLESTA_CARGADA", "BALLESTA_CARGADA", true);
    s.Chain();
    Alpha(s, "ENCIENDE_BALLESTA_CARGADA", "BALLESTA_CARGADA", 0, 100);
    s.Together("OCULTA_ANACONDA");
    Sound(s, "START_LASER_AVISO_LISTO", "laser_aviso_listo");
    s.Together("ORIENTA_RIGHT_2");
    s.Show("MUESTRA_AUX_RECOGE_FLOR", "AUX_RECOGE_FLOR", true);
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");

    // Glue alone, or no coat at all: the snake goes straight for the first tree.
    s.Manual();
    s.Begin("DUMMY_4");
    s.Together("DUMMY_4");
    s.SetFlag("ADD_PIERDE_ANACONDA_2", "PIERDE_ANACONDA_2");
    s.Play("ANACONDA_GPLAY_ATACA_DE_FRENTE_ARBOL1", "ANACONDA", "AtacaDeFrenteArbol1");
    s.Together("ANACONDA_GPLAY_ATACA_DE_FRENTE_ARBOL1");
    s.Play("ANACONDA_GPLAY_ATACA_DE_FRENTE_ARBOL1_2", "ANACONDA", "AtacaDeFrenteArbol1_2");
    s.Stop("ARBOL1_ANACONDA_GSTOP_NORMAL", "ARBOL1_ANACONDA", "Normal");
    LoseAfter(s, "DELAY_PIERDE_2", "ANACONDA_GPLAY_ATACA_DE_FRENTE_ARBOL1_2");

    // The portrait without glue: the snake hugs it, thinks it over and finds the real one.
    s.Manual();
    s.Begin("DUMMY_5");
    s.Together("DUMMY_5");
    s.SetFlag("ADD_PIERDE_ANACONDA_3", "PIERDE_ANACONDA_3");
    s.Play("ANACONDA_GPLAY_ENROLLA_DIBUJO_2", "ANACONDA", "EnrollaDibujo");
    s.Chain();
    s.Play("ANACONDA_GPLAY_PIENSA_2", "ANACONDA", "Piensa");
    s.Together("ANACONDA_GPLAY_PIENSA_2");
    s.Stop("ARBOL1_ANACONDA_GSTOP_NORMAL_2", "ARBOL1_ANACONDA", "Normal");
    s.Play("ANACONDA_GPLAY_ATACA_ARBOL1", "ANACONDA", "AtacaArbol1");
    LoseAfter(s, "DELAY_PIERDE_3", "ANACONDA_GPLAY_ATACA_ARBOL1");

    // In the open: the hero shoots, the snake comes out and goes for him.
    s.Manual();
    s.Begin("DUMMY_3");
    s.Together("DUMMY_3");
    s.SetFlag("ADD_PIERDE_ANACONDA_1", "PIERDE_ANACONDA_1");
    s.Show("OCULTA_AUX_FLOR_2", "AUX_FLOR", false);
    s.Walk("CAMINAR_TIRA_FLECHA_SIN_ESCONDER", "mcGuiaTiraFlechaSinEsconder", Side::Right);
    s.Chain();
    s.Play("CHAR_GPLAY_TIRA_FLECHA_SIN_ESCONDER", kHero, "TiraFlechaSinEsconder");
    s.Together("CHAR_GPLAY_TIRA_FLECHA_SIN_ESCONDER");
    s.Play("CHAR_GPLAY_TIRA_FLECHA_SIN_ESCONDER2", kHero, "TiraFlechaSinEsconder2");
    s.Play("ARBOL2_ANACONDA_GPLAY_RECIBE_FLECHA_2", "ARBOL2_ANACONDA", "RecibeFlecha", 10);
    s.Together("CHAR_GPLAY_TIRA_FLECHA_SIN_ESCONDER2");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Together("ORIENTA_RIGHT");
    Expression(s, "EXPRESION_ASUSTADO", "Asustado");
    Sound(s, "START_CARTOON_SORPRENDE", "cartoon_sorprende");
    s.Show("MUESTRA_ANACONDA_2", "ANACONDA", true);
    s.Play("ANACONDA_GPLAY_SALE", "ANACONDA", "Sale", 15);
    s.Chain();
    s.Play("ANACONDA_GPLAY_ATACA_VANTOR_AFUERA", "ANACONDA", "AtacaVantorAfuera");
    s.Together("ANACONDA_GPLAY_ATACA_VANTOR_AFUERA");
    s.Play("ANACONDA_GPLAY_ATACA_VANTOR_AFUERA2", "ANACONDA", "AtacaVantorAfuera2");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    LoseAfter(s, "DELAY_PIERDE", "ANACONDA_GPLAY_ATACA_VANTOR_AFUERA2");
}

// A loss: its screen, and behind it the room as before the shot; the coats stay on and the bow
// is back in the bar.
void TheLoss(const rooms::Room& room) {
    rooms::LoseFlow(room,
                    {kLose,
                     {{"PIERDE_ANACONDA_1", "anaconda1"},
                      {"PIERDE_ANACONDA_2", "anaconda2"},
                      {"PIERDE_ANACONDA_3", "anaconda3"}},
                     30},
                    [](Steps& s) {
                        s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
                        s.Face("ORIENTA_RIGHT", Side::Right);
                        if (objTask* t = s.Add("LIBERA_EXPRESION", "EXPRESSION", "CLEAR", ""))
                            t->CharacterName = kHero;
                        Expression(s, "EXPRESION_NORMAL", "Normal");
                        s.Stop("ANACONDA_GSTOP_NORMAL", "ANACONDA", "Normal");
                        s.Show("OCULTA_ANACONDA", "ANACONDA", false);
                        s.Stop("ARBOL2_ANACONDA_GSTOP_NORMAL", "ARBOL2_ANACONDA", "Normal");
                        s.Show("MUESTRA_AUX_FLOR", "AUX_FLOR", true);
                        s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
                        s.Stop("ARBOL1_ANACONDA_GSTOP_NORMAL", "ARBOL1_ANACONDA", "Normal");
                        if (objTask* move = s.Add("MUEVE_CURRENT_CHARACTER_INICIO_VANTOR", "MOVE",
                                                  "ITEM", "")) {
                            move->ItemName = kHero;
                            move->MoveMode = "DIRECT";
                            move->TargetMovieName = "mcGuiaInicioVantor";
                        }
                        s.Show("MUESTRA_AUX_ARBOL1", "AUX_ARBOL1", true);
                        s.Gain("GANA_ARCO_INV", "ARCO_INV");
                        for (const char* flag : {"ESCONDIO_ARBOL_1_ANACONDA", "PIERDE_ANACONDA_1",
                                                 "PIERDE_ANACONDA_2", "PIERDE_ANACONDA_3"})
                            s.ClearFlag((std::string("DROP_") + flag).c_str(), flag);
                    });
}

void PickTheOrchid(objItem* spot) {
    Steps s(spot->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_AGARRO_FLOR_ANACONDA", "AGARRO_FLOR_ANACONDA");
    s.Show("OCULTA_AUX_RECOGE_FLOR", "AUX_RECOGE_FLOR", false);
    s.Walk("CAMINAR_RECOGE_FLOR", "mcGuiaRecogeFlor", Side::Right);
    s.Chain();
    s.Stop("AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Together("AGACHA_PERFIL");
    s.Show("OCULTA_FLOR_ANACONDA", "FLOR_ANACONDA", false);
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Gain("GANA_FLOR_INV", "FLOR_INV");
    s.Stop("ARBOL2_ANACONDA_GSTOP_SIN_FLOR", "ARBOL2_ANACONDA", "SinFlor");
}

void LaterAnswers();

}  // namespace

// The room's own items and its settings only: everything else is built in the later pass below,
// after every room's first tables, so that a game saved before the jungle was built keeps the
// places of what it saved.
void ZQ_CuartoAnacondaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_ANACONDA", "CuartoAnaconda");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// The room in the order of its tables: the start kit, the loss, the rival (never shown here),
// the hero, the objects and spots with their flows, the clips hidden at load, the sort rule;
// then the captions of the spots that take clicks.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_ANACONDA", "CuartoAnaconda");
    if (!room.scene || !room.startFlow || !room.delay) return;
    StartKit(room);
    TheLoss(room);

    if (objItem* rival = Engine::AddItem("mcKalvex", "KALVEX_CUARTO_ANACONDA", "W"))
        rival->AddFriend("MOUSE", "", "");
    rooms::AddHero(room);
    rooms::AddProp("mcArbustoAnaconda", "ARBUSTO_ANACONDA");
    if (objItem* arrow = rooms::AddSilentItem("mcFlechaInv", "FLECHA_INV"))
        arrow->AddFriend("MOUSE", "", "");
    if (objItem* orchid = rooms::AddItem("mcFlorInv", "FLOR_INV", T::FLOR_INV))
        orchid->AddFriend("MOUSE", "", "");
    rooms::AddProp("mcArbol1Anaconda", "ARBOL1_ANACONDA");
    Coats(rooms::AddProp("mcArbol2Anaconda", "ARBOL2_ANACONDA"));
    rooms::AddProp("mcArbustosAnaconda", "ARBUSTOS_ANACONDA");
    Coats(rooms::AddProp("mcAnaconda", "ANACONDA"));
    if (objItem* flower = rooms::AddProp("mcAuxFlor", "AUX_FLOR")) TheShot(flower);
    if (objItem* spot = rooms::AddSilentItem("mcAuxArbol1", "AUX_ARBOL1")) HideBehindTheTree(spot);
    if (objItem* tree = rooms::AddProp("mcAuxArbol2", "AUX_ARBOL2")) {
        GlueTheDecoy(tree);
        PaintTheDecoy(tree);
    }
    if (objItem* way = rooms::AddSilentItem("mcDireccionArbolAnaconda", "DIRECCION_ARBOL_ANACONDA"))
        ComeOut(way);
    if (objItem* spot = rooms::AddSilentItem("mcAuxRecogeFlor", "AUX_RECOGE_FLOR"))
        PickTheOrchid(spot);
    rooms::AddProp("mcFlorAnaconda", "FLOR_ANACONDA");
    rooms::PickUp(rooms::AddSilentItem("mcMetalBarrel", "METAL_BARREL"),
                  {.walk = "CAMINAR",
                   .guide = nullptr,
                   .side = Side::Right,
                   .reach = rooms::Reach::EstiraManoPerfil,
                   .flag = nullptr,
                   .hide = "METAL_BARREL",
                   .gains = {"BARRIL_INV"},
                   .captionOf = nullptr,
                   .caption = std::nullopt});
    if (objItem* crossbow = rooms::AddSilentItem("mcBallestaCargada", "BALLESTA_CARGADA")) {
        rooms::PickUp(crossbow, {.walk = "CAMINAR",
                                 .guide = nullptr,
                                 .side = Side::Right,
                                 .reach = rooms::Reach::AgachaPerfil,
                                 .flag = nullptr,
                                 .hide = nullptr,
                                 .gains = {"BALLESTA_CARGADA"},
                                 .captionOf = "BALLESTA_CARGADA",
                                 .caption = T::BALLESTA});
        rooms::Combine(crossbow, {"SOGA_DESATORADOR", "CARGO_BALLESTA", "ConSogaDesatorador",
                                  T::BALLESTA_CARGADA});
    }

    rooms::HideClips(room, {"mcAnaconda", "mcDireccionArbolAnaconda", "mcAuxRecogeFlor",
                            "mcFlorAnaconda", "mcMetalBarrel", "mcBallestaCargada"});
    rooms::AddSortRule(
        "CUARTO_ANACONDA", "RULE_ARBUSTO_ANACONDA",
        {"ARBUSTO_ANACONDA", "ANACONDA", "FLOR_ANACONDA", "ARBUSTOS_ANACONDA",
         "DIRECCION_ARBOL_ANACONDA", "METAL_BARREL", "ARBOL2_ANACONDA", "ARBOL1_ANACONDA"});

    // The spots that take clicks say what they are under the pointer.
    const struct {
        const char* id;
        rooms::TextId caption;
    } captions[] = {
        {"AUX_ARBOL1", T::ARBOL1_CAPTION},
        {"DIRECCION_ARBOL_ANACONDA", T::SALIR_CAPTION},
        {"AUX_RECOGE_FLOR", T::ORQUIDEA_CAPTION},
        {"METAL_BARREL", T::BARRIL_CAPTION},
    };
    for (const auto& c : captions)
        if (objItem* item = room.scene->FindItem(c.id)) rooms::SetCaption(item, c.caption);
}

}  // namespace
