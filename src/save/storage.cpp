// Local storage: named records under the save name, the storage probe and the start-up read.
#include <string>

#include "engine/engine.h"
#include "runtime/storage.h"

namespace {

constexpr std::size_t kMinimumSize = 524288;  // the room asked for every record
constexpr std::size_t kClearMinimumSize = 10;
const char* const kProbeName = "Test_Local_Storage";
const char* const kSlotRecord = "slot1.txt";

std::string StorageName(const std::string& record) {
    const std::string prefix =
        Engine::ctx().config ? Engine::ctx().config->SaveName : std::string("vantor_murkel");
    return prefix + "_" + record;
}

// 256 digits repeated 5000 times: proves that a record of 1,280,000 characters fits.
std::string ProbeText() {
    std::string line;
    for (int i = 0; i < 6; ++i) line += "1234567890";
    line += "1234";
    std::string block;
    for (int i = 0; i < 4; ++i) block += line;
    std::string text;
    text.reserve(block.size() * 5000);
    for (int i = 0; i < 5000; ++i) text += block;
    return text;
}

void LogPermissionAnswer(bool stored) {
    if (stored)
        game::WriteLog("User granted permission -- value saved");
    else
        game::WriteLog("User denied permission -- value not saved.\n");
}

}  // namespace

bool Engine::WriteStorage(const std::string& record, const std::string& text) {
    const std::string name = StorageName(record);
    rt::LocalStorage* storage = Engine::ctx().host.storage;
    if (!storage) {
        game::WriteLog("No se puede abrir el almacenamiento local: " + name);
        return false;
    }
    switch (storage->write(name, text, kMinimumSize, [](bool stored) {
        game::WriteLog("User closed permission dialog");
        LogPermissionAnswer(stored);
    })) {
        case rt::WriteResult::Stored:
            return true;
        case rt::WriteResult::Pending:
            return true;
        case rt::WriteResult::Failed:
            break;
    }
    game::WriteLog("Error al escribir en el almacenamiento local: " + name);
    return false;
}

namespace {
// The record that tells the next load of the page to continue the saved game at once.
constexpr const char* kContinueAtOnceRecord = "ContinueAtOnce";
}  // namespace

bool Engine::MarkContinueAtOnce() {
    return WriteStorage(kContinueAtOnceRecord, "1");
}

bool Engine::TakeContinueAtOnce() {
    rt::LocalStorage* storage = ctx().host.storage;
    const std::string name = StorageName(kContinueAtOnceRecord);
    if (!storage || !storage->read(name)) return false;
    storage->remove(name);
    return true;
}

std::string Engine::ReadStorage(const std::string& record) {
    const std::string name = StorageName(record);
    rt::LocalStorage* storage = Engine::ctx().host.storage;
    if (!storage) {
        game::WriteLog("No se puede abrir el almacenamiento local: " + name);
        return "";
    }
    // A record that exists, even holding the empty text (an erased game), proves storage works.
    std::optional<std::string> text = storage->read(name);
    if (!text) return "";
    saves().LocalStorageEnabled = true;
    return *text;
}

StorageAnswer Engine::TestLocalStorage(StorageCallback callback) {
    const std::string probe = ProbeText();
    saves().StorageTestCallback = std::move(callback);
    rt::LocalStorage* storage = Engine::ctx().host.storage;
    if (!storage) {
        game::WriteLog(std::string("1.No se puede abrir el almacenamiento local: ") + kProbeName);
        return -3;
    }
    // The late answer goes to the callback of the latest test, which may have replaced ours.
    auto onAnswer = [](bool stored) {
        game::WriteLog("OnTestStorageStatus: User closed permission dialog");
        LogPermissionAnswer(stored);
        if (saves().StorageTestCallback) {
            StorageCallback answer = saves().StorageTestCallback;
            answer(stored ? 0 : -1);
        }
        game::WriteLog(std::string("Cerrando ") + kProbeName);
        if (stored) ClearTestStorage();
    };
    switch (storage->write(kProbeName, probe, kMinimumSize, onAnswer)) {
        case rt::WriteResult::Stored:
            ClearTestStorage();
            return 0;
        case rt::WriteResult::Pending:
            return -2;
        case rt::WriteResult::Failed:
            game::WriteLog(std::string("2.Error al escribir en el almacenamiento local: ") +
                           kProbeName);
            return -1;
    }
    return std::nullopt;
}

StorageAnswer Engine::ClearTestStorage() {
    rt::LocalStorage* storage = Engine::ctx().host.storage;
    if (!storage) {
        game::WriteLog(std::string("No se puede abrir el almacenamiento local: ") + kProbeName);
        return -3;
    }
    // Nobody waits for the answer of a pending clear.
    switch (storage->write(kProbeName, "", kClearMinimumSize, nullptr)) {
        case rt::WriteResult::Stored:
            return 0;
        case rt::WriteResult::Pending:
            return -2;
        case rt::WriteResult::Failed:
            game::WriteLog(std::string("Error al escribir en el almacenamiento local: ") +
                           kProbeName);
            return -1;
    }
    return std::nullopt;
}

void Engine::InitStorage() {
    // The reads report a storage that cannot be opened by their result and never raise, so no
    // guard is needed around them.
    if (Engine::ctx().shell->TestVersion && Engine::ctx().shell->IsWindows) {
        GetSavedGames();
        LoadSettings();
    }
    GetSavedGames();
    LoadSettings();
}

void Engine::GetSavedGames() {
    game::WriteLog("Entra a GetSavedGames");
    saves().SlotBuffer = ReadStorage(kSlotRecord);
    if (!saves().SlotBuffer.empty()) {
        game::WriteLog("Hay un juego grabado");
        saves().nSavedGames = 1;
    } else {
        game::WriteLog("No hay juegos grabados");
    }
}

void Engine::DeleteSavedGame() {
    WriteStorage(kSlotRecord, "");
    saves().nSavedGames = 0;
}
