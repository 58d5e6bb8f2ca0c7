// Walkability of points in the current scene: block-walk areas of the room art, blocked item
// bases and the walk grid; temporary openings of a blocked target's row and column.
#include <string>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "shell/monitor.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

// A missing or hidden clip holds no point, so callers may pass the result of a child lookup
// unchecked.
bool ShapeHolds(const rt::DisplayObject* clip, double x, double y) {
    return clip && clip->visible() && clip->hitTestPoint(x, y, true);
}

}  // namespace

// Tests in turn the block-walk areas, the item bases and the walk grid, and the first obstacle
// decides. The point is in global coordinates, as the hit tests need; only the grid lookup
// converts it to the scene clip's own. The log flag covers the obstacle messages, not the one for
// a missing useBlockWalk, which counts as not walkable.
bool objScene::PointIsWalkable(double x, double y, std::optional<bool> useBlockWalk, bool log) {
    if (!useBlockWalk) {
        game::WriteLog(
            "El parametro : UseBlockWalk de la funcion : PointIsWalkable no puede ser "
            "undefined!!!!!!!");
        return false;
    }
    if (world::FastTesting()) return true;
    if (*useBlockWalk) {
        if (ShapeHolds(Movie->getChildByName("mcBlockWalk"), x, y)) {
            if (log)
                game::WriteLog(
                    "¡¡¡WARNING!!! El BlockWalk contiene el punto deseado, no es caminable");
            return false;
        }
        for (int n = 1; n <= 50; ++n) {
            auto* area = Movie->getChildByName("mcBlockWalk" + std::to_string(n));
            // The numbering must have no gaps: with areas 1, 2 and 4, the fourth is never tested.
            if (!area) break;
            if (ShapeHolds(area, x, y)) {
                if (log)
                    game::WriteLog("¡¡¡WARNING!!! El BlockWalk=" + area->name() +
                                   " contiene el punto deseado, no es caminable");
                return false;
            }
        }
    }
    for (objItem* item : Items) {
        // The current character is left out, or its own base would block the place where it
        // stands. Other items count only while visible, with a clip, a blocked base and blocking
        // turned on.
        if (item->ID == CurCharacter || !item->mc || !item->BaseBlocked || !item->mc->visible() ||
            item->AlwaysWalkable || !item->BlockWalkOnBase)
            continue;
        auto* base = item->mc->getChildByName("mcBase");
        if (base && base->hitTestPoint(x, y, true)) {
            if (log)
                game::WriteLog("¡¡¡WARNING!!! El item =" + item->ID +
                               " tiene su base en el punto deseado, no es caminable");
            return false;
        }
    }
    const rt::Point local = Movie->globalToLocal({x, y});
    const world::Cell cell = world::GetCellFromPoint(local.x, local.y);
    if (!world::IsCellOnGrid(WalkMap, cell.row, cell.col)) {
        if (log)
            game::WriteLog("¡¡¡WARNING!!! El punto no es caminable según el arreglo de terreno");
        return false;
    }
    return true;
}

// Takes a point in the scene clip's coordinates, unlike PointIsWalkable, and looks at the grid
// alone. A point off the grid counts as blocked.
bool objScene::IsBlockedPoint(double x, double y) const {
    const world::Cell cell = world::GetCellFromPoint(x, y);
    return !world::IsCellOnGrid(WalkMap, cell.row, cell.col);
}

// Opens the row and column of a blocked target so that a path can reach it; CloseTempWalk undoes
// this and should run before another opening, because the record of opened cells starts afresh
// here. False means nothing was changed: fast testing, a target off the grid or one already
// walkable.
bool objScene::OpenTempWalk(double x, double y) {
    if (world::FastTesting()) return false;
    const world::Cell cell = world::GetCellFromPoint(x, y);
    if (cell.row < 0 || cell.row >= nRows || cell.col < 0 || cell.col >= nCols) return false;
    if (cell.row >= static_cast<int>(WalkMap.size()) ||
        cell.row >= static_cast<int>(TerrainMap.size()))
        return false;
    auto walk = [&](int r, int c) -> int& {
        return WalkMap[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    if (walk(cell.row, cell.col) == 1) return false;
    WalkMapChanged();
    TempWalkRows.clear();
    TempWalkCols.clear();
    // Only cells that are blocked in the walk grid but free in the bare terrain are opened, so
    // item bases give way and the room's own limits stay. Recording just these lets CloseTempWalk
    // block them again without touching cells that were walkable before.
    auto open = [&](int r, int c) {
        if (walk(r, c) != 1 &&
            TerrainMap[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 1) {
            walk(r, c) = 1;
            TempWalkRows.insert(TempWalkRows.begin(), r);
            TempWalkCols.insert(TempWalkCols.begin(), c);
        }
    };
    open(cell.row, cell.col);
    // The four sweeps run to the grid's edges and do not stop at blocked terrain. For a target at
    // row 4, column 6, they cover the rest of column 6 and then of row 4.
    for (int r = cell.row + 1; r < nRows; ++r) open(r, cell.col);
    for (int r = cell.row - 1; r >= 0; --r) open(r, cell.col);
    for (int c = cell.col + 1; c < nCols; ++c) open(cell.row, c);
    for (int c = cell.col - 1; c >= 0; --c) open(cell.row, c);
    return true;
}

void objScene::CloseTempWalk() {
    // With nothing opened, the grid stays as it was and is not reported as changed.
    if (!TempWalkRows.empty()) WalkMapChanged();
    for (std::size_t i = 0; i < TempWalkRows.size() && i < TempWalkCols.size(); ++i)
        WalkMap[static_cast<std::size_t>(TempWalkRows[i])]
               [static_cast<std::size_t>(TempWalkCols[i])] = 0;
    TempWalkRows.clear();
    TempWalkCols.clear();
}

void objScene::HideBlockWalks() {
    if (Monitor::state().TestMode) return;
    auto hide = [](rt::DisplayObject* area) {
        // Made transparent rather than invisible, because ShapeHolds ignores hidden clips and the
        // areas would stop blocking. The mouse is turned off so that the unseen areas do not take
        // clicks.
        area->setAlpha(0);
        area->mouseEnabled = false;
        if (auto* c = area->asContainer()) c->mouseChildren = false;
    };
    if (auto* area = Movie->getChildByName("mcBlockWalk")) hide(area);
    for (int n = 1; n <= 50; ++n) {
        auto* area = Movie->getChildByName("mcBlockWalk" + std::to_string(n));
        if (!area) break;
        hide(area);
    }
}

// Writes a line per row, with 1 for walkable and X for anything else. The character's cell and the
// given point get a mark in front of their digit, so a marked row is longer than the others: a
// blocked cell followed by the character on a walkable one reads "X▒1". Both positions are in the
// scene clip's coordinates.
std::string objScene::DumpMap(std::optional<double> x, std::optional<double> y) const {
    std::optional<world::Cell> hero, point;
    if (Personaje) hero = world::GetCellFromPoint(Personaje->x(), Personaje->y());
    // The point is marked only when both coordinates are given.
    if (x && y) point = world::GetCellFromPoint(*x, *y);
    std::string out;
    for (int r = 0; r < static_cast<int>(WalkMap.size()); ++r) {
        for (int c = 0; c < static_cast<int>(WalkMap[static_cast<std::size_t>(r)].size()); ++c) {
            const bool walkable =
                WalkMap[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 1;
            const bool here = point && point->row == r && point->col == c;
            const bool heroHere = hero && hero->row == r && hero->col == c;
            // The character's mark comes first, so it hides that of a point in the same cell.
            if (!walkable && heroHere)
                out += "■";
            else if (walkable && heroHere)
                out += "▒";
            else if (!walkable && here)
                out += "Ø";
            else if (walkable && here && !Personaje)
                out += "O";
            out += walkable ? "1" : "X";
        }
        out += '\r';
    }
    return out;
}
