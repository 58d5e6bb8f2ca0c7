// The saved game's bundle: records framed as "_$#|_" name "_$|#_" text, the bundle closed by one
// more "_$#|_". This holds what the object records need to write and find their records.
#include "engine/engine.h"
#include "save/record_sync.h"
#include "save/save_state.h"

void Engine::ClearSaveBuffer() {
    saves().SlotBuffer.clear();
}

bool Engine::WriteSaveRecord(const std::string& name, const std::string& text) {
    for (const std::string* piece : {&name, &text})
        if (piece->find(save::SlotFileSeparator) != std::string::npos ||
            piece->find(save::SlotNameSeparator) != std::string::npos)
            return false;
    std::string& buffer = saves().SlotBuffer;
    buffer += save::SlotFileSeparator;
    buffer += name;
    buffer += save::SlotNameSeparator;
    buffer += text;
    return true;
}

std::optional<std::string> Engine::GetSaveRecord(const std::string& name) {
    const std::string& buffer = saves().SlotBuffer;
    const std::string head =
        std::string(save::SlotFileSeparator) + name + std::string(save::SlotNameSeparator);
    const std::size_t at = buffer.find(head);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + head.size();
    const std::size_t end = buffer.find(save::SlotFileSeparator, start);
    return buffer.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<std::string> Engine::ReadSaveRecord(const std::string& name) {
    return GetSaveRecord(name);
}
