/*
 * Keeps a scene's WalkMap in step with the items standing on it: blocking a base writes 0 into the
 * cells under it, and freeing writes 1 back only where TerrainMap holds 1. BlockItemBase drives
 * the work: ComputeBaseCells sets a scan window on the item, RasterizeBase hit-tests it in
 * batches, and the cells found while blocking are kept for replay. A free first releases the
 * overlapping bases through FreeOverlappingBases, which calls back into BlockItemBase, and
 * ReblockNearBases later restores them. The scan window, cell cache and flags live on the item, so
 * one item cannot be in two scans at once.
 */
#include "world/item_bases.h"

#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"

namespace world {

namespace {

// Halves go towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

int& At(Grid& g, int r, int c) {
    return g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// Columns are checked against the WalkMap row alone, so TerrainMap rows must be at least as long.
bool OnGrid(const objScene& s, int r, int c) {
    return r >= 0 && c >= 0 && r < static_cast<int>(s.WalkMap.size()) &&
           c < static_cast<int>(s.WalkMap[static_cast<std::size_t>(r)].size()) &&
           r < static_cast<int>(s.TerrainMap.size());
}

}  // namespace

// The flags CheckingWalkItemBases and BaseBlocked decide whether a call does anything, so a
// repeated block or free is a cheap no-op. BaseBlocked changes only once a scan window could be
// set.
void BlockItemBase(objScene* scene, objItem* item, bool block, std::optional<bool> near,
                   bool noRestore) {
    if (!scene || !item || item->AlwaysWalkable) return;
    if (!scene->Movie || !scene->Movie->getChildByName("mcWalkRange")) return;
    if (!near) {
        game::WriteLog("El valor de swBlockNearBases no puede ser undefined!!!!!");
        Engine::StopEngine();
        return;
    }
    if (world::FastTesting()) return;
    // ReScanBase lets a block through although the base is already blocked, so that its cells can
    // be found again.
    if (block && item->BaseBlocked && !item->ReScanBase) return;
    if (!block && !item->BaseBlocked) return;
    if (!item->mc || !item->mc->getChildByName("mcBase")) return;
    // Only blocking is refused during a move or an animation; freeing still goes through, so the
    // item does not obstruct itself.
    if (block && item->mc->fields.get("InMove").toBool()) {
        game::WriteLog(
            "WARNING: Se quiso bloquear la base de un item en MOVE, se omite porque al finalizar "
            "el MOVE se bloqueara!!!!!!!!!!!!!!");
        return;
    }
    if (block && item->mc->fields.get("InPlayAnimation").toBool()) {
        game::WriteLog(
            "WARNING: Se quiso bloquear la base de un item en PLAYANIMATION, se omite porque al "
            "finalizar la animacion se bloqueara!!!!!!!!!!!!!!");
        return;
    }
    // The flag is set before the recursive search, so two bases that overlap each other cannot
    // keep freeing one another.
    if (!block && !item->CheckingWalkItemBases) {
        item->CheckingWalkItemBases = true;
        FreeOverlappingBases(item);
    }
    // A scene suspended or resumed in this very frame is brought back for the hit tests.
    int bracket = 0;
    // The early returns all lie above this point, so the flip made here is undone at the end on
    // every path.
    if (scene->NewVersionSube == Engine::state().NewVersion) {
        if (scene->Movie->y() == Engine::world().HiddenSceneY) {
            scene->ResumeScene();
            bracket = 1;
        } else {
            scene->SuspendScene();
            bracket = 2;
        }
    }
    if (ComputeBaseCells(scene, item) == 0) {
        bool cached = false;
        if (item->PerformBaseCache) {
            // Only a block drops the old cells. A free with ReScanBase set still replays them,
            // because they are the cells that the earlier block zeroed.
            if (item->ReScanBase && block) {
                item->BaseCached = false;
                item->BaseCacheRows.clear();
                item->BaseCacheCols.clear();
            }
            if (item->BaseCached) {
                cached = true;
                // The replay bypasses RasterizeBase, so it has to announce the map change itself.
                scene->WalkMapChanged();
                for (std::size_t i = 0; i < item->BaseCacheRows.size(); ++i) {
                    const int r = item->BaseCacheRows[i], c = item->BaseCacheCols[i];
                    if (!OnGrid(*scene, r, c)) continue;
                    if (block)
                        At(scene->WalkMap, r, c) = 0;
                    else if (At(scene->TerrainMap, r, c) == 1)
                        At(scene->WalkMap, r, c) = 1;
                }
            }
        }
        if (!cached) {
            // The batches are run to the end here, so the whole base is written before the call
            // returns.
            while (RasterizeBase(scene, item, block) == 0) {
            }
            // Cells are recorded only while blocking, so a free without a cache scans the shapes
            // and leaves BaseCached unset.
            if (item->PerformBaseCache && block) {
                item->ReScanBase = false;
                item->BaseCached = true;
            }
        }
        item->BaseBlocked = block;
    }
    // Restoring comes after this item's own cells are freed; otherwise cells shared with a
    // neighbour would end up walkable. Without it, the neighbours stay free until ReblockNearBases
    // runs.
    if (!block && *near && !noRestore) ReblockNearBases();
    if (bracket == 1) scene->SuspendScene();
    if (bracket == 2) scene->ResumeScene();
}

// The terrain item is scanned by its whole clip, other items by mcBase. The result is left in the
// item's Scan fields for RasterizeBase.
int ComputeBaseCells(objScene* scene, objItem* item) {
    if (!item->mc) return 1;
    rt::DisplayObject* base = item->mc->getChildByName("mcBase");
    if (item->Tipo != "T" && !base) return 2;
    rt::DisplayObject* scan = item->Tipo == "T" ? item->mc.get() : base;
    if (!scene->BoundsTerreno) return 2;
    const rt::Rect b = scan->getRect(scene->Movie.get());
    const double L = scene->BoundsTerreno->left(), T = scene->BoundsTerreno->top();
    // The margin of 4 cells on each side absorbs rounding; the hit test decides which cells count.
    // With cells 10 wide and a base from 100 to 150 past the terrain's left edge, the columns are
    // 10 - 4 = 6 to 15 + 4 = 19. The upper limits may pass the grid and are cut in RasterizeBase.
    item->ScanColMin = std::max(0, RoundHalfUp((b.left() - L + 1) / scene->CellWidth) - 4);
    item->ScanColMax = RoundHalfUp((b.right() - L + 1) / scene->CellWidth) + 4;
    item->ScanRowMin = std::max(0, RoundHalfUp((b.top() - T + 1) / scene->CellHeight) - 4);
    item->ScanRowMax = RoundHalfUp((b.bottom() - T + 1) / scene->CellHeight) + 4;
    item->ScanRow = item->ScanRowMin;
    item->ScanBaseMovie = scan;
    item->ScanningBase = false;
    return 0;
}

// Each call resumes at ScanRow. For rows 6 to 19 the batches are 6-11, 12-17 and 18-19, and the
// last one returns 2.
int RasterizeBase(objScene* scene, objItem* item, bool block) {
    if (!item->ScanBaseMovie) return 2;
    scene->WalkMapChanged();
    const int first = item->ScanRow;
    int last = item->ScanRow + 5;
    int result = 0;
    if (last >= item->ScanRowMax) {
        last = item->ScanRowMax;
        item->ScanningBase = false;
        result = 2;
    } else {
        item->ScanningBase = true;
    }
    const int rowEnd = std::min(last, scene->nRows - 1);
    const int colEnd = std::min(item->ScanColMax, scene->nCols - 1);
    for (int r = std::max(first, 0); r <= rowEnd; ++r)
        for (int c = std::max(item->ScanColMin, 0); c <= colEnd; ++c) {
            if (!OnGrid(*scene, r, c)) continue;
            // The test point is the cell's centre: column 3 with cells 10 wide is tested at 35.
            if (!CellHitsBase(scene, scene->CellWidth * (c + 0.5), scene->CellHeight * (r + 0.5),
                              item->ScanBaseMovie))
                continue;
            int& walk = At(scene->WalkMap, r, c);
            if (item->Tipo == "T") {
                // The terrain item fills both maps, and TerrainMap then remembers which cells a
                // freed base may give back.
                if (walk != 1) walk = At(scene->TerrainMap, r, c) = 1;
            } else if (block) {
                walk = 0;
                if (item->PerformBaseCache) {
                    item->BaseCacheRows.push_back(r);
                    item->BaseCacheCols.push_back(c);
                }
            } else if (walk != 1 && At(scene->TerrainMap, r, c) == 1) {
                walk = 1;
            }
        }
    item->ScanRow = last + 1;
    return result;
}

bool CellHitsBase(objScene* scene, double x, double y, const rt::DisplayObject* clip) {
    if (!scene->BoundsTerreno || !clip) return false;
    const rt::Point global = scene->Movie->localToGlobal(
        {scene->BoundsTerreno->left() + x, scene->BoundsTerreno->top() + y});
    return clip->hitTestPoint(global.x, global.y, true);
}

// Rebuilds the item's list of displaced bases. Freeing each one searches its own neighbours too,
// so a chain A-B-C is released whole, with B listed under A and C under B.
void FreeOverlappingBases(objItem* item) {
    item->WalkItemBases.clear();
    rt::DisplayObject* base = item->mc ? item->mc->getChildByName("mcBase") : nullptr;
    if (!base || !item->Scene) return;
    for (objItem* o : item->Scene->Items) {
        // An item already being checked is skipped, which ends the recursion and keeps the item
        // that started it out of its neighbours' lists.
        if (!o->mc || o == item || o->ID == item->ID || o->CheckingWalkItemBases ||
            !o->BaseBlocked || !o->mc->visible() || o->AlwaysWalkable || !o->BlockWalkOnBase)
            continue;
        rt::DisplayObject* other = o->mc->getChildByName("mcBase");
        if (!other) continue;
        bool overlaps = false;
        // For a character, the position of its clip is tried first against the other base's
        // shapes; the base-to-base test follows only if that misses.
        if (item->IsCharacter && item->mc->parent()) {
            const rt::Point p = item->mc->parent()->localToGlobal({item->mc->x(), item->mc->y()});
            overlaps = other->hitTestPoint(p.x, p.y, true);
        }
        if (!overlaps) overlaps = base->hitTestObject(*other);
        if (!overlaps) continue;
        // noRestore stops the nested call from blocking the bases again while the outer free is
        // still running.
        BlockItemBase(o->Scene, o, false, false, true);
        o->BaseBlocked = false;
        item->WalkItemBases.insert(item->WalkItemBases.begin(), o);
    }
}

void ReblockWalkItemBases(objItem* item) {
    const std::vector<objItem*> bases = item->WalkItemBases;
    for (objItem* o : bases) {
        // Cleared first, or BlockItemBase would take the base for blocked and return. The near
        // argument has no effect on a block but must hold a value, since an empty one stops the
        // engine.
        o->BaseBlocked = false;
        BlockItemBase(o->Scene, o, true, true);
    }
    item->WalkItemBases.clear();
}

// Works on the current scene only. Clearing the flags lets the next free of each item collect its
// neighbours afresh.
void ReblockNearBases() {
    objScene* scene = Engine::world().curScene;
    if (!scene) return;
    for (objItem* item : scene->Items)
        if (item->CheckingWalkItemBases) ReblockWalkItemBases(item);
    for (objItem* item : scene->Items) item->CheckingWalkItemBases = false;
}

// An id that finds no item is ignored.
void AddItemBaseCache(const std::string& id, const std::string& text) {
    if (objItem* item = Engine::FindItem(id)) item->UnzipBaseCache(text);
}

}  // namespace world

// RasterizeBase records cells row by row with rising columns, so neighbours in a row merge into
// runs: (4,7), (4,8), (4,9), (5,7) become "4;7;3|5;7;1". A cache not marked valid gives an empty
// text.
std::string objItem::ZipBaseCache() const {
    if (!BaseCached || BaseCacheRows.empty()) return "";
    std::string out;
    std::size_t i = 0;
    while (i < BaseCacheRows.size()) {
        const int row = BaseCacheRows[i], col = BaseCacheCols[i];
        std::size_t n = 1;
        while (i + n < BaseCacheRows.size() && BaseCacheRows[i + n] == row &&
               BaseCacheCols[i + n] == col + static_cast<int>(n))
            ++n;
        if (!out.empty()) out += "|";
        out += std::to_string(row) + ";" + std::to_string(col) + ";" + std::to_string(n);
        i += n;
    }
    return out;
}

// Replaces the cell lists, expanding "4;7;3" to (4,7), (4,8), (4,9). Empty text leaves the present
// lists alone.
void objItem::UnzipBaseCache(const std::string& text) {
    if (text.empty()) return;
    BaseCacheRows.clear();
    BaseCacheCols.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string run = text.substr(start, bar == std::string::npos ? bar : bar - start);
        int row = 0, col = 0, count = 0;
        char* end = nullptr;
        row = static_cast<int>(std::strtol(run.c_str(), &end, 10));
        if (end && *end == ';') col = static_cast<int>(std::strtol(end + 1, &end, 10));
        if (end && *end == ';') count = static_cast<int>(std::strtol(end + 1, &end, 10));
        // Negative positions and runs of 100000 cells or more are dropped whole. The first cell is
        // added before the loop, so a count of 0 or 1 gives one cell.
        if (row >= 0 && col >= 0 && count < 100000) {
            BaseCacheRows.push_back(row);
            BaseCacheCols.push_back(col);
            for (int k = 1; k < count; ++k) {
                BaseCacheRows.push_back(row);
                BaseCacheCols.push_back(col + k);
            }
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}
