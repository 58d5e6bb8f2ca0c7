// An item: anything a room addresses. A prop or character with its clip ("W"), the walkable
// ground ("T", the scene's mcWalkRange), and the clipless partners of a room's flows: the
// scene's mouse ("M") and inventory ("I") items, its start item ("S"), delay items ("D") and
// the single catch-all item "ANY" ("A"). Items are made only by Engine::AddItem while the
// room scripts run and live for the whole run; an item whose clip has a child mcBlock is a
// walking character with a movie character record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/geom.h"
#include "runtime/value.h"

class objScene;
class objFriend;
class objBackFriend;
class objMovieCharacter;
class objVoice;
class objDisfraz;
class objSortRule;

class objItem : public std::enable_shared_from_this<objItem> {
public:
    objItem(const std::shared_ptr<rt::Clip>& clip, std::string id, std::string tipo);

    // ---- Identity ----
    std::string ID;
    std::string Tipo;
    int SerialIndex = 0;
    objScene* Scene = nullptr;
    std::shared_ptr<rt::Clip> mc;
    std::string ExportMovieName;
    bool IsCharacter = false;
    objMovieCharacter* MovieCharacter = nullptr;

    // ---- Texts: entry n is language n (from 1); entry 1 the first language's ----
    std::vector<std::string> Messages{"", ""};
    int nMessages = 1;
    std::string Caption() const;
    void AddTranslation(const std::string& text);

    // ---- Flows (numbered from 0) ----
    std::vector<objFriend*> Friends;
    int nFriends = 0;
    objFriend* MouseFriend = nullptr;
    objFriend* InventoryFriend = nullptr;
    bool AcceptsAny = false;
    std::vector<std::shared_ptr<objBackFriend>> BackFriends;
    int nBackFriends = 0;
    // The builder call: a flow for this partner (MOUSE, INVENTORY, an item id or a name).
    objFriend* AddFriend(const std::string& partner, const std::string& = "",
                         const std::string& = "");
    objFriend* FindFriend(const std::string& name) const;

    // ---- Clip start state ----
    double StartX = 0, StartY = 0, StartWidth = 0, StartHeight = 0;
    double StartXScale = 1, StartYScale = 1, StartAlpha = 1;
    double BaseWidth = 0, BaseHeight = 0;
    int InitialFrame = 0;
    std::string curGraphFrame = "Normal";

    // ---- Mouse ----
    bool HasMouseEvents = false;
    bool PrevHasMouseEvents = false;
    bool EventsDisabled = false;
    bool MouseBlocked = false;
    void EnableMouse(bool force = false);
    void DisableMouse(bool force = false);
    // True when the clip that takes this item's presses listens to them now.
    bool HasClickEvents() const;

    // ---- Walk-grid base ----
    bool ScanBase = true;
    bool AlwaysWalkable = false;
    bool BaseBlocked = false;
    bool PerformBaseCache = true;
    bool BaseCached = false;
    std::vector<int> BaseCacheRows;
    std::vector<int> BaseCacheCols;
    bool ReScanBase = false;
    bool BlockWalkOnBase = true;
    int ScanColMin = 0, ScanColMax = 0, ScanRowMin = 0, ScanRowMax = 0, ScanRow = 0;
    rt::DisplayObject* ScanBaseMovie = nullptr;
    bool ScanningBase = false;
    std::vector<objItem*> WalkItemBases;  // newest first
    bool CheckingWalkItemBases = false;
    std::string ZipBaseCache() const;
    void UnzipBaseCache(const std::string& text);

    // ---- Perspective: scale points, nearest first ----
    bool UseProximityMovies = false;
    std::vector<rt::Clip*> ProximityMovies;
    int nProximityMovies = 0;
    void SetProximityMovies(const std::string& names);

    // ---- Walking characters: the clip calls this on the last frame of each walk cycle ----
    void PlayWalkCycle(const std::string& direction = "");

    // ---- Depth sorting and placement ----
    rt::Rect RectMovieRef;
    std::string SortType = "AUTO";
    bool AlwaysBackward = false;
    bool AlwaysForward = false;
    bool AlwaysFirstInInventory = false;
    bool AlwaysSecondInInventory = false;
    bool AlwaysThirdInInventory = false;
    std::string PanelAligment;
    // Balloon rules of the item's texts: the side and overlap rules (unset: the text's own), the
    // width growth, and whether hovering it refreshes the caption.
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    bool RefreshPanel = true;
    bool SortValidated = false;
    bool HitGraph = false;
    std::string ItemTable;
    objItem* ItemTableObject = nullptr;
    // Front blocks from mcFront (rectangles in the scene clip) and the line fitted through them.
    std::vector<rt::DisplayObject*> FrontBlocks;
    int nFrontBlocks = 0;
    double Front_xMin = 10000, Front_yxMin = 0, Front_xMax = -10000, Front_yxMax = 0;
    double Front_yMin = 10000, Front_yMax = -10000, Front_m = 0, Front_b = 0;
    std::string ComplexFront_Type;
    bool UseComplexFrontLine = true;
    void InitFrontBlocks();
    void CalcFrontLine();
    bool CharacterInFront(rt::DisplayObject* block, const rt::Rect& rect, bool strict = false);
    bool HitFrontBlocks(rt::DisplayObject* clip) const;

    // ---- Characters ----
    bool StartCharacter = false;
    bool StartScene = false;
    bool ActiveCharacter = false;
    bool Frozen = false;
    std::string NormalExpresion = "Normal";
    std::string LockedExpresion;
    // The side of the last walk beside another character (WALK_CHARACTER_LEFT, ..._RIGHT,
    // ..._UP or ..._DOWN): the two face each other by it at the walk's end.
    std::string FaceToFaceAction;
    bool TalkingItem = false;
    // The item's talking head (ui/voices.h), made by AddVoice; none in this game's rooms.
    objVoice* Voice = nullptr;
    objVoice* AddVoice();
    // A character carried into another scene takes the size of its clip there, except from the
    // scenes of the ";" list.
    bool SincroSize = false;
    std::string SincroSizeFilter;

    // ---- Inventory: carried, given away (still listed), stacks and the owner ----
    bool InInventory = false;
    bool Used = false;
    bool InvMultiple = false;
    int InvMultipleCount = 0;
    bool ForceOwner = false;
    std::string Owner;                   // the instance name of the owning character clip
    std::shared_ptr<rt::Clip> InvMovie;  // the show copy in the item's box
    int BoxIndex = -1;

    // ---- Families ----
    std::string Family;

    // ---- Disguise parts (from 1 in the saved numbering; here from 0) ----
    // The builder call: a part at a path inside the item's clip ("." or "/" between the
    // names), shown while the conditions hold. An item without a clip takes none (logged).
    std::vector<std::shared_ptr<objDisfraz>> Disfraces;
    int nDisfraces = 0;
    void AddDisfraz(const std::string& path, const std::string& conditions);
    // Shows the parts whose conditions hold and hides the others: in the clip while it is
    // visible (and, for a character, in its same-named clip of the scene left last), else in
    // the item's two inventory copies while it is carried.
    void RefreshDisfraces();

    // ---- Sort rule (set when an enabled rule takes the item) ----
    bool HaveRule = false;
    std::string RuleName;
    objSortRule* SortRule = nullptr;
    bool SortAsCharacter = false;
    bool HitFrontVisibility = false;
    // Touched by the character the slot sort places, itself or through another character.
    bool HitCharacterSortRule = false;
    bool HitCharacterSortRuleDirect = false;
    bool HitCharacterSortRuleIndirect = false;

    // The clip that animations of this item run on: the clip itself for a character, else
    // its graph mcGraph (or nullptr).
    rt::Clip* Graph() const;
    // -2 when the item has no graph to measure (the engine is then stopped).
    int UpdateGraphRect();
    void HideAuxMovies();
    // Puts the clip back as it was set up (place, size, scales, alpha) and its animated clip on
    // its first recorded frame; nothing when place, size and x-scale are already the start ones.
    void ResetMovie();

    // ---- Preparation after all room scripts ----
    void PrepareItems();
    void PrepareItemsBatch();
    // Joins the family of that name (made on first use): one member more.
    void AddToFamily(const std::string& name);
    void AddBackFriend(objItem* owner, objItem* partner, objFriend* flow);
    int FinishItemsSetup();  // -2 when a flow fails its check
};

// What an item clip's `padre` and `OwnerItem` fields hold: a reference that does not keep the
// item alive (the item holds its clip).
struct ItemRef : rt::GameObject {
    explicit ItemRef(std::weak_ptr<objItem> i) : item(std::move(i)) {}
    std::weak_ptr<objItem> item;
};
rt::Value ItemValue(objItem* item);
// The item a clip's field names, or nullptr.
objItem* ItemOf(const rt::Value& value);
