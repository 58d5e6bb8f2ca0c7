// Dynamic variables and the evaluation of the texts that name them, or name clips.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "shell/as2.h"
#include "tasks/flow.h"
#include "ui/interface_state.h"
#include "world/item.h"

namespace {

const std::string RootPrefix = "Main.Root.";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A text that names a clip below the root gives that clip; any other text stays a text.
rt::Value fromRoot(const std::string& text) {
    if (!startsWith(text, RootPrefix)) return rt::Value(text);
    return As2::eval(As2::Root(), rt::Value(text.substr(RootPrefix.size())));
}

// The ids of the items a task's flow carries (its `DragItem` and `TargetItem`), "" without; a
// flow without a dragged item, or no task, falls back to the source of the last click or drop.
std::string draggedItemId(objTask* task) {
    if (task && task->Friend && task->Friend->DragItem) return task->Friend->DragItem->ID;
    const objItem* last = Engine::ui().Inventario.LastItemDragged;
    return last ? last->ID : "";
}
std::string targetItemId(objTask* task) {
    return task && task->Friend && task->Friend->TargetItem ? task->Friend->TargetItem->ID : "";
}

// Reads the text left to right: "<" opens a reference, ">" closes the innermost open one and
// puts the variable's value in its place, so inner references build outer names. A "<" never
// closed stays a plain character, and so does a ">" that closes nothing.
std::string substitute(const std::string& text, objTask* task) {
    struct Piece {
        bool open;
        std::string text;
    };
    std::vector<Piece> stack;
    for (char c : text) {
        if (c == '<') {
            stack.push_back({true, "<"});
            continue;
        }
        if (c == '>') {
            std::size_t open = stack.size();
            while (open > 0 && !stack[open - 1].open) --open;
            if (open > 0) {
                std::string name;
                for (std::size_t i = open; i < stack.size(); ++i) name += stack[i].text;
                stack.resize(open - 1);
                auto value = Engine::GetDynamicVar(name, task, false);
                stack.push_back({false, value ? *value : "undefined"});
                continue;
            }
        }
        if (!stack.empty() && !stack.back().open)
            stack.back().text += c;
        else
            stack.push_back({false, std::string(1, c)});
    }
    std::string out;
    for (const Piece& p : stack) out += p.text;
    return out;
}

}  // namespace

void Engine::SetDynamicVar(const rt::Value& name, const rt::Value& value) {
    const std::string key = EvalExpression(name).toText();
    const std::string text = value.toText();
    if (auto n = FindDynamicVar(key)) {
        state().DynamicVarsValue[*n] = text;
        return;
    }
    ++state().nDynamicVars;
    state().DynamicVars.resize(state().nDynamicVars + 1);
    state().DynamicVarsValue.resize(state().nDynamicVars + 1);
    state().DynamicVars[state().nDynamicVars] = key;
    state().DynamicVarsValue[state().nDynamicVars] = text;
}

std::optional<int> Engine::FindDynamicVar(const std::string& name) {
    const int n =
        std::min<int>(state().nDynamicVars, static_cast<int>(state().DynamicVars.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (state().DynamicVars[i] == name) return i;
    return std::nullopt;
}

std::optional<std::string> Engine::GetDynamicVar(const std::string& name, objTask* task,
                                                 bool warn) {
    if (name == "DRAGGED_ITEM") return draggedItemId(task);
    if (name == "TARGET") return targetItemId(task);
    if (auto n = FindDynamicVar(name); n && *n < static_cast<int>(state().DynamicVarsValue.size()))
        return state().DynamicVarsValue[*n];
    if (warn && !name.empty())
        game::WriteLog("WARNING!!!!!!!!!! La variable dinamica: " + name + " no existe");
    return std::nullopt;
}

rt::Value Engine::EvalExpression(const rt::Value& value, objTask* task) {
    if (!value.isText()) return value;
    const std::string& text = value.text();
    const bool hasOpen = text.find('<') != std::string::npos;
    const bool hasClose = text.find('>') != std::string::npos;

    if (!text.empty() && text[0] == '<') {
        const bool whole =
            text.find('<', 1) == std::string::npos && text.size() >= 2 && text.back() == '>';
        if (whole) {
            auto v = GetDynamicVar(text.substr(1, text.size() - 2), task, false);
            return v ? fromRoot(*v) : rt::Value();
        }
        return fromRoot(substitute(text, task));
    }
    if (hasOpen && hasClose) return fromRoot(substitute(text, task));
    if (hasOpen || hasClose) return value;
    if (!text.empty() && text[0] == '*') {
        auto v = GetDynamicVar(text.substr(1), task, true);
        return v ? fromRoot(*v) : rt::Value();
    }
    if (startsWith(text, RootPrefix)) return fromRoot(text);
    return value;
}

std::string Engine::DotsToSlashes(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '.') c = '/';
    return out;
}
