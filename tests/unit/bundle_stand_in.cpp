// A stand-in for the saved game's bundle while the game has none of its own: the same framing
// ("_$#|_" name "_$|#_" text, in SlotBuffer), weak, so that the game's bundle takes its place as
// soon as it is linked in.
#include "engine/engine.h"
#include "save/record_sync.h"

namespace {

std::string Frame(const std::string& name, const std::string& text) {
    return std::string(save::SlotFileSeparator) + name + std::string(save::SlotNameSeparator) +
           text;
}

}  // namespace

__attribute__((weak)) void Engine::ClearSaveBuffer() {
    saves().SlotBuffer.clear();
}

__attribute__((weak)) bool Engine::WriteSaveRecord(const std::string& name,
                                                   const std::string& text) {
    for (std::string_view sep : {save::SlotFileSeparator, save::SlotNameSeparator})
        if (name.find(sep) != std::string::npos || text.find(sep) != std::string::npos)
            return false;
    saves().SlotBuffer += Frame(name, text);
    return true;
}

__attribute__((weak)) void Engine::ParseSaveBuffer() {}

__attribute__((weak)) std::optional<std::string> Engine::GetSaveRecord(const std::string& name) {
    const std::string& buffer = saves().SlotBuffer;
    const std::string head = Frame(name, "");
    const std::size_t at = buffer.find(head);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + head.size();
    const std::size_t end = buffer.find(save::SlotFileSeparator, from);
    return buffer.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

__attribute__((weak)) std::optional<std::string> Engine::ReadSaveRecord(const std::string& name) {
    return GetSaveRecord(name);
}
