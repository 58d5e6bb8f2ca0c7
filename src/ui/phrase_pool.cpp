#include "ui/phrase_pool.h"

#include "engine/engine.h"

objFrase::objFrase(const std::string& text, std::optional<std::string> expresion,
                   std::optional<std::string> position)
    : Message(text),
      Expresion(expresion ? *expresion : "Normal"),
      Position(position ? *position : "Front") {
    Messages[1] = text;
}

void objFrase::AddTranslation(const std::string& text) {
    ++nMessages;
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
    if (nMessages == Engine::state().LanguageIndex) Message = text;
}

objFrase* objFrasePool::AddFrase(const std::string& text, std::optional<std::string> expresion,
                                 std::optional<std::string> position) {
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
