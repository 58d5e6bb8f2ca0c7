// The one table from a task type's content keyword to its handler, in the order of the
// dispatch: every type the rooms may name has a row. A word without a row is no task type.
#include <string>
#include <unordered_map>

#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

namespace {

// PerformCheck is a member function with a bool parameter and does not fit the Handler pointer
// type, so this wrapper supplies the task and passes false.
void PerformCheckHandler(objTask& task) {
    task.PerformCheck(false);
}

// Both members are plain pointers; the words are string literals, which last for the whole run, so
// nothing here owns memory.
struct Row {
    const char* type;
    Handler perform;
};

// Several words may share one handler: DISABLE, ENABLE and MASK all reach PerformItemSwitchTask.
// The handler receives only the task, so it has to tell them apart from the task itself. A new
// type needs its row here and its declaration in handlers.h.
const Row kHandlers[] = {
    {"WALK", StartWalkTask},
    {"TALK", PerformTalk},
    {"SCREEN", PerformScreen},
    {"TEXT", PerformInterfaceTask},
    {"MOVE", PerformMove},
    {"INVENTORY", PerformInventory},
    {"ACTION", PerformAction},
    {"MOVIE", PerformMovie},
    {"ITEM", PerformMovieItem},
    {"FRIEND_TEXT", PerformFriendText},
    {"BEGIN", PerformBegin},
    {"SCENE", PerformSceneTask},
    {"MENU_SCENE", PerformMenuScene},
    {"MENU_INV", PerformMenuInv},
    {"SOUND", PerformSound},
    {"DELAY", PerformDelay},
    {"CONDITIONAL", PerformConditional},
    {"EXPRESSION", PerformCharacterTask},
    {"MOUSE_STATE", PerformMouseState},
    {"DIRECTION", PerformCharacterTask},
    {"FINISH_GAME", PerformFinishGame},
    {"JUMP_FLOW", PerformJumpFlow},
    {"CHECK_EVENT", PerformCheckHandler},
    {"CLICK_INVENTORY", PerformClickInventory},
    {"WATCH", PerformWatch},
    {"SORT_RULE", PerformItemSwitchTask},
    {"FUNCTION", PerformFunction},
    {"CHECKTASK_ENABLE", PerformCheckTaskEnable},
    {"ALIGN", PerformCharacterTask},
    {"XFILESTEXT", PerformXFilesText},
    {"FREEZE", PerformFreeze},
    {"ITEM_RESTRICTION", PerformItemRestriction},
    {"ZOOM", PerformZoom},
    {"CHARACTER", PerformCharacterTask},
    {"DISABLE_ITEM", PerformItemSwitchTask},
    {"DISABLE", PerformItemSwitchTask},
    {"ENABLE", PerformItemSwitchTask},
    {"CHARACTER_POSITION", PerformCharacterTask},
    {"PROXIMITY", PerformItemSwitchTask},
    {"VISIBILITY", PerformItemSwitchTask},
    {"VARIABLE", PerformVariable},
    {"POOL", PerformPool},
    {"SCORE_TIMER", PerformScoreTimer},
    {"TEST_MODE", PerformTestMode},
    {"FREE_FLOW", PerformFreeFlow},
    {"FINISH_MAIN_FLOW", PerformFinishMainFlow},
    {"DATA", PerformData},
    {"MASK", PerformItemSwitchTask},
    {"SHOW_AD", PerformShowAd},
    {"REQUEST_AD", PerformRequestAd},
    {"FACEBOOK_SHARE", PerformFacebookShare},
    {"MAP", PerformMap},
    {"LUNCHER", PerformLuncher},
    {"DISFRAZ", PerformDisfraz},
    {"WAIT_FOR_ACTION", PerformWaitForAction},
    {"LINK_YOUTUBE", PerformLinkYoutube},
    {"FRAME_RATE", PerformFrameRate},
};

}  // namespace

// The match is exact and case-sensitive, so "walk" does not find WALK.
Handler FindHandler(const std::string& type) {
    // Built on the first call and kept; later calls only search it.
    static const std::unordered_map<std::string, Handler> table = [] {
        std::unordered_map<std::string, Handler> t;
        // emplace does not overwrite, so if a word had two rows the earlier one would win.
        for (const Row& row : kHandlers) t.emplace(row.type, row.perform);
        return t;
    }();
    auto it = table.find(type);
    // An unknown word gives nullptr, which the caller must test before calling through it.
    return it == table.end() ? nullptr : it->second;
}

}  // namespace tasks
