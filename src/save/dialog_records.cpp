// The records of the dialogs: the administrator ("BlockAdmin.txt"), every block in its order
// ("Blocks.txt") and every voice ("Voices.txt"). A voice's lines and gestures have records of
// their own that the bundle does not hold: they keep the state they have when a game is loaded.
#include <cmath>

#include "engine/engine.h"
#include "save/flow_records.h"
#include "save/record_lists.h"
#include "ui/dialog_blocks.h"
#include "ui/interface_state.h"
#include "ui/voices.h"

namespace save {

// One list of calls serves both directions: SaveBlockAdmin hands this function to WriteRecord and
// LoadBlockAdmin hands it to ReadRecord. A key renamed here therefore changes what is written and
// what is read at the same time.
void SyncBlockAdmin(RecordSync& s, objBlockAdmin& a) {
    s.sync("DialogTimerCurrentType", a.DialogTimerCurrentType);
    s.sync("Started", a.Started);
    s.sync("swNextBlock", a.swNextBlock);
    s.sync("DialogWindowVisible", a.DialogWindowVisible);
    s.sync("MainMovie", a.MainMovie);
    s.sync("LastOptionBlock", a.LastOptionBlock);
    s.sync("prevBlock", a.prevBlock);
    s.sync("OptionFrame1", a.OptionFrame1);
    s.sync("OptionFrame2", a.OptionFrame2);
    s.sync("State", a.State);
    s.sync("BlockName", a.BlockName);
    s.sync("curBlockIndex", a.curBlockIndex);
    s.sync("curBlock", a.curBlock);
    Require(s, a.DialogTimerCurrentType >= 0 && a.DialogTimerCurrentType <= 2,
            "DialogTimerCurrentType fuera de rango");
    // Zero and nBlocks() are both accepted: with 5 blocks, 0 to 5 fit and 6 does not. Both numbers
    // are bounded by the blocks the running game has, not by a count in the record.
    Require(s,
            a.curBlockIndex >= 0 && a.curBlockIndex <= a.nBlocks() && a.prevBlock >= 0 &&
                a.prevBlock <= a.nBlocks(),
            "número de bloque fuera de rango");
}

// The answers' marks are copied into two parallel lists, matched by position, and on loading are
// copied back into the option objects the block already has. No answer is created or removed, so
// the block must have its options before its record is read.
void SyncBlock(RecordSync& s, objBlock& b) {
    s.sync("TalkDelay", b.TalkDelay);
    s.sync("OptionsShowed", b.OptionsShowed);
    s.sync("AditionalDelay", b.AditionalDelay);
    s.sync("InitialDelay", b.InitialDelay);
    s.sync("curInitialDelay", b.curInitialDelay);
    s.sync("EmptyMessage", b.EmptyMessage);
    s.sync("MessageSelected", b.MessageSelected);
    s.sync("curAditionalDelay", b.curAditionalDelay);
    s.sync("curTalkDelay", b.curTalkDelay);
    s.sync("Used", b.Used);
    s.sync("Voice", b.Voice);
    // What our blocks change as a dialog runs beyond the fields above: the text an empty line
    // takes from the answer chosen, the balloon it falls back to, the tasks and action it
    // starts and ends with, the voice watchdog, and each answer's once-only mark and reply.
    s.sync("Message", b.Message);
    s.sync("UsePanel", b.UsePanel);
    s.sync("curTaskAtStart", b.curTaskAtStart);
    s.sync("curTaskAtEnd", b.curTaskAtEnd);
    SyncOptional(s, "CurActionName", b.CurActionName);
    s.sync("VoiceStallCount", b.VoiceStallCount);
    s.sync("LastVoicePosition", b.LastVoicePosition);
    // The marks travel as generic values, so a list read from a record can hold something other
    // than booleans; that is why the loop below asks isBool before toBool.
    std::vector<rt::Value> used;
    std::vector<int> replies;
    for (const auto& option : b.Options) {
        used.emplace_back(option->Used);
        replies.push_back(option->CurReply);
    }
    s.sync("OptionsUsed", used);
    s.sync("OptionsCurReply", replies);
    // Saving is finished here, and so is a load that already failed. The list checks and the
    // counter checks at the end of the function are thus reached only by a load that has gone well
    // so far.
    if (!s.isLoading() || !s.ok()) return;
    // Both lengths must be settled before the loop, which indexes the two lists by the block's own
    // options. With 3 options and a record listing 2 replies, replies[2] would be read past the
    // end.
    if (used.size() != b.Options.size() || replies.size() != b.Options.size())
        return s.fail("las respuestas del bloque no son las del juego");
    for (std::size_t n = 0; n < b.Options.size(); ++n) {
        objOption& option = *b.Options[n];
        if (!used[n].isBool()) return s.fail("OptionsUsed no es una lista de sí o no");
        // The upper bound is inclusive: an option with 2 replies accepts 0, 1 and 2. Both entries
        // of an option are tested before either of its fields is set.
        if (replies[n] < 0 || replies[n] > option.nReplies)
            return s.fail("OptionsCurReply fuera de rango");
        option.Used = used[n].toBool();
        option.CurReply = replies[n];
    }
    Require(s,
            b.TalkDelay >= 0 && b.AditionalDelay >= 0 && b.InitialDelay >= 0 &&
                b.curInitialDelay >= 0 && b.curAditionalDelay >= 0 && b.curTalkDelay >= 0 &&
                b.VoiceStallCount >= 0,
            "contadores del bloque negativos");
    // A position is tested for being finite because a sign test would let infinity through.
    RequireFinite(s, {b.LastVoicePosition}, "LastVoicePosition");
}

void SyncVoice(RecordSync& s, objVoice& v) {
    s.sync("CheckMovies", v.CheckMovies);
    s.sync("AutoStart", v.AutoStart);
    s.sync("Task", v.Task);
    s.sync("State", v.State);
    s.sync("movOjos", v.movOjos);
    s.sync("movBoca", v.movBoca);
    s.sync("movBDer", v.movBDer);
    s.sync("movBIzq", v.movBIzq);
    s.sync("movAux", v.movAux);
    s.sync("AnimateArms", v.AnimateArms);
    s.sync("movOjos_Target", v.movOjos_Target);
    s.sync("movBoca_Target", v.movBoca_Target);
    s.sync("movBDer_Target", v.movBDer_Target);
    s.sync("movBIzq_Target", v.movBIzq_Target);
    s.sync("movAux_Target", v.movAux_Target);
    s.sync("SoundLastPosition", v.SoundLastPosition);
    s.sync("objSound_Ready", v.objSound_Ready);
    s.sync("CurSound", v.CurSound);
    s.sync("CurDialog", v.CurDialog);
    s.sync("swFrameDelay", v.swFrameDelay);
    s.sync("WaitBrazoCounter", v.WaitBrazoCounter);
    s.sync("CurBrazoCounter", v.CurBrazoCounter);
    s.sync("CurSincroBrazoCounter", v.CurSincroBrazoCounter);
    s.sync("SincroBrazoCounter", v.SincroBrazoCounter);
    s.sync("InSincroBrazo", v.InSincroBrazo);
    SyncKept(s, "GestoOjo", v.GestoOjo);
    SyncKept(s, "GestoBDer", v.GestoBDer);
    SyncKept(s, "GestoBIzq", v.GestoBIzq);
    SyncKept(s, "GestoAux", v.GestoAux);
    s.sync("PlayingSound", v.PlayingSound);
    s.sync("CurIDSound", v.CurIDSound);
    // A number from the start (0 before the first play).
    s.sync("CurSoundPosition", v.CurSoundPosition);
    Require(s, v.State == objVoice::STOPPED || v.State == objVoice::STARTED,
            "estado de voz desconocido");
    // A voice with no current line passes. Otherwise the line must point back to this very voice
    // through padre, so a record cannot make one voice go on with a line that belongs to another.
    Require(s, !v.CurDialog || v.CurDialog->padre == &v, "la línea no es de esta voz");
    Require(s,
            v.WaitBrazoCounter >= 0 && v.CurBrazoCounter >= 0 && v.CurSincroBrazoCounter >= 0 &&
                v.SincroBrazoCounter >= 0,
            "contadores de la voz negativos");
    RequireFinite(s, {v.SoundLastPosition, v.CurSoundPosition}, "las posiciones de la voz");
}

void SyncDialog(RecordSync& s, objDialog& d) {
    s.sync("Expression", d.Expression);
    SyncKept(s, "ID", d.ID);
    s.sync("State", d.State);
    s.sync("PointIndex", d.PointIndex);
    s.sync("MovieState", d.MovieState);
    s.sync("Delay", d.Delay);
    s.sync("CurDelay", d.CurDelay);
    // The test takes TALKING as the lowest state and FINISHED as the highest; a new state numbered
    // outside those two would be refused until this range is changed.
    Require(s, d.State >= objDialog::TALKING && d.State <= objDialog::FINISHED,
            "estado de línea desconocido");
    // PointIndex may stand one past the last point: with 4 points, 0 to 4 fit and 5 does not.
    Require(s, d.PointIndex >= 0 && d.PointIndex <= static_cast<int>(d.Points.size()),
            "PointIndex fuera de rango");
    Require(s, (d.MovieState == 0 || d.MovieState == 1) && d.Delay >= 0 && d.CurDelay >= 0,
            "contadores de la línea fuera de rango");
}

void SyncGesture(RecordSync& s, objGesture& g) {
    s.sync("mc", g.mc);
    s.sync("CurFrames", g.CurFrames);
    SyncKept(s, "IsBrazo", g.IsBrazo);
    s.sync("WaitFrames", g.WaitFrames);
    s.sync("State", g.State);
    s.sync("MaxWaitFrames", g.MaxWaitFrames);
    s.sync("MinWaitFrames", g.MinWaitFrames);
    Require(s, g.State == objGesture::RUNNING || g.State == objGesture::STOPPED,
            "estado de gesto desconocido");
    Require(s,
            g.CurFrames >= 0 && g.WaitFrames >= 0 && g.MaxWaitFrames >= 0 && g.MinWaitFrames >= 0,
            "contadores del gesto negativos");
}

}  // namespace save

namespace {

// A record of the administrator that does not exist: only an empty one fits.
std::optional<int> NoAdministrator(const std::string& record) {
    // Three outcomes: no record at all is reported as missing, a record with text is refused
    // because there is no administrator to take it, and an empty one counts as loaded. This is the
    // reading side of WriteEmpty.
    auto text = Engine::ReadSaveRecord(record);
    if (!text) return save::MissingRecord(record);
    if (!text->empty()) return save::RefuseRecord(record, "el juego no tiene diálogos");
    return std::nullopt;
}

// The empty record is written rather than left out because NoAdministrator tells an empty record
// from an absent one and accepts the first.
std::optional<int> WriteEmpty(const std::string& record) {
    if (!Engine::WriteSaveRecord(record, "")) return save::RefuseRecord(record, "no se escribe");
    return std::nullopt;
}

}  // namespace

std::optional<int> Engine::SaveBlockAdmin() {
    const std::string record = "BlockAdmin.txt";
    objBlockAdmin* admin = ui().BlockAdmin.get();
    if (!admin) return WriteEmpty(record);
    std::string error;
    const auto text = save::WriteRecord(*admin, save::SyncBlockAdmin, &error);
    if (!text) return save::RefuseRecord(record, error);
    if (!WriteSaveRecord(record, *text))
        return save::RefuseRecord(record, "no cabe en el juego grabado");
    return std::nullopt;
}

std::optional<int> Engine::LoadBlockAdmin() {
    const std::string record = "BlockAdmin.txt";
    objBlockAdmin* admin = ui().BlockAdmin.get();
    if (!admin) return NoAdministrator(record);
    const auto text = ReadSaveRecord(record);
    if (!text) return save::MissingRecord(record);
    std::string error;
    // The values go into the live administrator, so it has to exist before loading; it is not
    // created from the record.
    if (!save::ReadRecord(*text, *admin, save::SyncBlockAdmin, &error))
        return save::RefuseRecord(record, error);
    return std::nullopt;
}

std::optional<int> Engine::SaveBlocks() {
    objBlockAdmin* admin = ui().BlockAdmin.get();
    if (!admin) return WriteEmpty("Blocks.txt");
    return save::WritePositionList("Blocks.txt", admin->Blocks, save::SyncBlock);
}

std::optional<int> Engine::LoadBlocks() {
    objBlockAdmin* admin = ui().BlockAdmin.get();
    if (!admin) return NoAdministrator("Blocks.txt");
    // The dialogs of rooms built after the game was saved come after the ones it knew.
    return save::ReadPositionList("Blocks.txt", admin->Blocks, save::SyncBlock, true);
}

// No branch for a missing administrator is needed: the voices hang from the interface state
// itself, not from BlockAdmin.
std::optional<int> Engine::SaveVoices() {
    return save::WritePositionList("Voices.txt", ui().Voices, save::SyncVoice);
}

std::optional<int> Engine::LoadVoices() {
    return save::ReadPositionList("Voices.txt", ui().Voices, save::SyncVoice);
}
