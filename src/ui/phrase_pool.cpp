/*
 * Hands out phrases from named pools in turn and counts item drops that fail, so that a monitored
 * pool can stay silent or pass the request on to another pool. The interface state owns the pools
 * and the engine finds them by name; Number marks whose turn it is in each. GetFrase reads the
 * counts that objComboMonitor::Process keeps, so a drop must be processed before the phrase for it
 * is asked for.
 */
#include "ui/phrase_pool.h"

#include <cmath>

#include "engine/engine.h"
#include "runtime/services.h"
#include "world/item.h"

objFrase::objFrase(const std::string& text, std::optional<std::string> expresion,
                   std::optional<std::string> position)
    : Message(text),
      Expresion(expresion ? *expresion : "Normal"),
      Position(position ? *position : "Front") {
    // Slot 0 stays empty, so that a language index can be used directly; the first text is
    // language 1.
    Messages[1] = text;
}

void objFrase::AddTranslation(const std::string& text) {
    // Translations take the next free number, so they must be added in language order: the first
    // call fills slot 2, the next slot 3.
    ++nMessages;
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
    if (nMessages == Engine::state().LanguageIndex) Message = text;
}

objFrase* objFrasePool::AddFrase(const std::string& text, std::optional<std::string> expresion,
                                 std::optional<std::string> position) {
    // Each phrase has its own allocation, so a pointer returned here stays valid when Frases
    // grows.
    Frases.push_back(std::make_shared<objFrase>(text, std::move(expresion), std::move(position)));
    return Frases.back().get();
}

objFrasePool* Engine::GetFrasePool(const std::string& name) {
    if (objFrasePool* pool = FindFrasePool(name)) return pool;
    ui().FrasePools.push_back(std::make_shared<objFrasePool>(name));
    return ui().FrasePools.back().get();
}

objFrasePool* Engine::FindFrasePool(const std::string& name) {
    for (const auto& pool : ui().FrasePools)
        if (pool->Name == name) return pool.get();
    return nullptr;
}

namespace {

std::string IdOf(const objItem* item) {
    return item ? item->ID : std::string();
}

}  // namespace

void objFrasePool::RandomStart() {
    const double n = static_cast<double>(Frases.size());
    const double r = Engine::ctx().host.random ? Engine::ctx().host.random->next() : 0;
    // With 5 phrases, a draw of 0.5 gives floor(2.5), the phrase at index 2.
    Number = static_cast<int>(std::floor(r * n));
    if (Number >= static_cast<int>(Frases.size())) Number = 0;
}

void objFrasePool::NextNumber() {
    if (++Number >= static_cast<int>(Frases.size())) Number = 0;
}

objFrase* objFrasePool::GetFrase() {
    std::vector<const objFrasePool*> asked;
    return GetFrase(asked);
}

objFrase* objFrasePool::GetFrase(std::vector<const objFrasePool*>& asked) {
    InterfaceState& ui = Engine::ui();
    objFrase* empty = ui.EmptyFrase.get();
    for (const objFrasePool* pool : asked)
        if (pool == this) {
            game::WriteLog("WARNING!!! El pool de frases: " + Name +
                           " vuelve sobre si mismo por sus pools alternativos ... no se dice nada");
            return empty;
        }
    // The list is shared along the chain of fallbacks; without it two pools naming each other
    // would recurse without end.
    asked.push_back(this);
    objComboMonitor& monitor = ui.CombinationMonitor;
    if (UseMonitor && ui.MonitorCounterState) {
        // With the threshold of 4, failures one to three give the empty phrase and the fourth gets
        // through.
        if (monitor.FailCount < monitor.FailThreshold) return empty;
        // The third failure in a row of one pair makes RepeatCount 2, above the threshold of 1. A
        // fallback name that matches no pool drops through to this pool's own phrases.
        if (monitor.RepeatCount > monitor.RepeatThreshold && AltPool)
            if (objFrasePool* alt = Engine::FindFrasePool(*AltPool)) return alt->GetFrase(asked);
    }
    if (Frases.empty()) {
        game::WriteLog("WARNING!!! El pool de frases: " + Name + " no tiene frases");
        return empty;
    }
    if (Number < 0 || Number >= static_cast<int>(Frases.size())) Number = 0;
    objFrase* frase = Frases[static_cast<std::size_t>(Number)].get();
    NextNumber();
    // The wait starts again after a phrase is given; RepeatCount stays, so a persisting pair can
    // still reach the fallback.
    if (UseMonitor) monitor.FailCount = 0;
    return frase;
}

void objComboMonitor::Process(objItem* source, objItem* target, bool failed) {
    CurSource = source;
    CurTargetItem = target;
    if (failed) {
        // Pairs are compared by ID, through the stored pointers, so the last items must still
        // exist at the next failed drop.
        const bool repeated = LastSource && LastTarget && IdOf(source) == IdOf(LastSource) &&
                              IdOf(target) == IdOf(LastTarget);
        RepeatCount = repeated ? RepeatCount + 1 : 0;
        ++FailCount;
    } else {
        FailCount = 0;
        RepeatCount = 0;
    }
    // A successful drop is remembered too, so a failure of the same pair right after it already
    // counts as a repeat.
    LastSource = source;
    LastTarget = target;
}

void objComboMonitor::Reset() {
    RepeatCount = 0;
    FailCount = 0;
}
