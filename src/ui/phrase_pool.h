// Phrase pools: named sets of phrases that a text task says in turn instead of a fixed text,
// each phrase with its own head expression and stand position, and the combination monitor
// that counts drops of one item on another that lead nowhere. Pools are made by name through
// the engine (GetFrasePool) and live for the whole run; a phrase keeps the text of the current
// language (the Spanish one when no other is given for it). The game's rooms make none; which
// phrase a pool gives, and when, is the text tasks' business.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class objItem;

class objFrase {
public:
    // Without an expression or a position a phrase is said with the normal face, facing front.
    explicit objFrase(const std::string& text, std::optional<std::string> expresion = std::nullopt,
                      std::optional<std::string> position = std::nullopt);
    std::string Message;
    std::vector<std::string> Messages{"", ""};  // language n at n, from 1
    int nMessages = 1;
    std::string Expresion;
    std::string Position;
    void AddTranslation(const std::string& text);
};

class objFrasePool {
public:
    explicit objFrasePool(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::vector<std::shared_ptr<objFrase>> Frases;  // from 0
    int Number = 0;
    bool UseMonitor = false;
    std::optional<std::string> AltPool;
    objFrase* AddFrase(const std::string& text, std::optional<std::string> expresion = std::nullopt,
                       std::optional<std::string> position = std::nullopt);
    // Starts the turn at a random phrase.
    void RandomStart();
    // The next phrase's turn, back to the first after the last.
    void NextNumber();
    // The phrase to say now: the empty phrase while a monitored pool waits for more failed
    // attempts, the fallback pool's phrase while the same pair keeps failing, else the phrase
    // whose turn it is (and the turn moves on). An empty pool, or a chain of fallbacks that
    // comes back to a pool already asked, gives the empty phrase with a log line.
    objFrase* GetFrase();

private:
    objFrase* GetFrase(std::vector<const objFrasePool*>& asked);
};

// One instance lives in the interface state from start-up.
struct objComboMonitor {
    int FailCount = 0;
    int FailThreshold = 4;
    int RepeatCount = 0;
    int RepeatThreshold = 1;
    objItem* CurSource = nullptr;
    objItem* CurTargetItem = nullptr;
    objItem* LastSource = nullptr;
    objItem* LastTarget = nullptr;
    // One drop of source on target: a failed one counts (and counts a repeat of the last
    // pair), a successful one clears both counts.
    void Process(objItem* source, objItem* target, bool failed);
    // Both counts back to 0; the last pair stays.
    void Reset();
};
