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
};
