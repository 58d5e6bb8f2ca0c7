/*
 * Builds the conversations that a dialog later runs through: blocks of text, their answers and
 * replies, and the administrator that registers them by name. A block or answer starts with its
 * first text; each translation call then advances a language counter, and the text to show is
 * replaced when the counter reaches the current language. Answers go into a block before their
 * replies, since a reply joins the answer added last. The administrator also takes the answer
 * slots from the window when it is constructed and hides them, and it turns a block's name into
 * the number used to reach it.
 */
#include "ui/dialog_blocks.h"

#include "engine/engine.h"

namespace {

bool IsCurrentLanguage(int number) {
    return number == Engine::state().LanguageIndex;
}

}  // namespace

// ---- Answers ----

objOption::objOption(const std::string& text, std::string nextBlock, bool onlyOnce)
    : OptionText(text), NextBlock(std::move(nextBlock)), OnlyOnce(onlyOnce) {
    // Slot 0 stays unused: the texts are numbered like the languages, and the first one given is
    // language 1.
    Messages[1] = text;
}

// The language comes from the order of the calls alone: the first call stores language 2, the
// second language 3. Leaving one out would shift the later ones.
void objOption::AddTranslation(const std::string& text) {
    ++nMessages;
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
    if (IsCurrentLanguage(nMessages)) OptionText = text;
}

// ---- Blocks ----

objBlock::objBlock(std::string name, std::string speaker, const std::string& nextBlock,
                   std::string blockType, std::optional<std::string> mainExpresionStart,
                   std::optional<std::string> mainExpresionEnd,
                   std::optional<std::string> mainPositionStart,
                   std::optional<std::string> mainPositionEnd)
    : Name(std::move(name)),
      BlockType(std::move(blockType)),
      Speaker(std::move(speaker)),
      MainExpresionStart(std::move(mainExpresionStart)),
      MainExpresionEnd(std::move(mainExpresionEnd)),
      MainPositionStart(std::move(mainPositionStart)),
      MainPositionEnd(std::move(mainPositionEnd)) {
    if (nextBlock == "LAST_OPTION")
        NextLastOption = nextBlock;
    else
        NextBlock = nextBlock;
}

void objBlock::AddTranslation(const std::string& text) {
    ++nMessages;
    if (IsCurrentLanguage(nMessages)) Message = text;
}

objOption* objBlock::AddAnswer(const std::string& text, const std::string& nextBlock,
                               bool onlyOnce) {
    Options.push_back(std::make_shared<objOption>(text, nextBlock, onlyOnce));
    nOptions = static_cast<int>(Options.size());
    Options.back()->padre = this;
    // Three answers fit on a page, so this rounds up: 3 answers give (3 + 2) / 3 = 1 page, 4 give
    // 2.
    nOptionPages = (nOptions + 2) / 3;
    return Options.back().get();
}

void objBlock::AddReply(const std::string& text) {
    if (Options.empty()) return;
    objOption& last = *Options.back();
    ++last.nReplies;
    // Index 0 stays empty; the first reply takes index 1.
    last.Replies.resize(static_cast<std::size_t>(last.nReplies) + 1);
    last.Replies[static_cast<std::size_t>(last.nReplies)] = text;
}

// ---- The administrator ----

objBlockAdmin::objBlockAdmin(const std::shared_ptr<rt::Clip>& window) : DialogWindow(window) {
    if (!window) return;
    rt::Clip** slots[] = {&mcOption1, &mcOption2, &mcOption3};
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "mcOption" + std::to_string(n);
        rt::DisplayObject* slot = window->getChildByName(name);
        *slots[n - 1] = slot ? slot->asClip() : nullptr;
        Options[static_cast<std::size_t>(n)] = slot;
        OptionButtons[static_cast<std::size_t>(n)] = window->getChildByName(name + "Button");
        if (slot) {
            slot->setVisible(false);
            if (auto* c = slot->asContainer())
                if (auto* check = c->getChildByName("mcCheck")) check->setVisible(false);
        }
        if (auto* character = window->getChildByName("txtCharacter" + std::to_string(n)))
            character->setVisible(false);
    }
}

objBlock* objBlockAdmin::AddBlock(const std::shared_ptr<objBlock>& block) {
    if (!block) return nullptr;
    // The list holds each name between "@" signs, so a search for "@DOOR@" does not match a
    // registered "DOOR2".
    if (BlockNameList.find("@" + block->Name + "@") != std::string::npos) {
        game::WriteLog(
            "--------------------FATAL ERROR  ¡¡¡YA EXISTE UN ID DE BLOQUE DE DIALOGO DE NOMBRE: " +
            block->Name + " !!!!!");
        game::WriteLog(
            "--------------------PUEDEN PASAR 3 COSAS: 1.HAY OTRO BLOQUE CON EL MISMO NOMBRE, 2. "
            "SE LLAMA A LA FUNCION 2 VECES EN TASKS, 3. SE LLAMA 2 VECES A ADDBLOCK");
        Engine::StopEngine();
        return nullptr;
    }
    objBlock* added = Blocks.add(block);
    BlockNameList += block->Name + "@";
    return added;
}

std::optional<int> objBlockAdmin::FindBlockIndex(const std::string& name) const {
    const objBlock* found = Blocks.find([&](const objBlock& b) { return b.Name == name; });
    if (!found) return std::nullopt;
    return found->SerialIndex;
}

void objBlockAdmin::InitDialogOptionFrames() {
    OptionFrame1 = 3;
    OptionFrame2 = 4;
}
