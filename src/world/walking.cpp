/*
 * Turns a requested point into a list of path points and moves a character along it, one point per
 * call of ProcessWalking. ProcessTerrainClick jumps, refuses, or leaves the start and end cells in
 * WorldState for BuildWalkPath. The path is read backwards: curWalking starts at the last entry
 * and counts down to 0, the target. swWalking, curWalking, fPath and the list of walking
 * characters describe one walk and have to agree. Wherever a walk task is finished, the
 * character's WalkTask is cleared first. ProcessProximity works beside this, scaling a clip by its
 * y.
 */
#include "world/walking.h"

#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/walk_task.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace world {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented letters have where char is signed.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// With start position 0, rfind can match only at index 0, so the rest of the string is not
// searched.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. A move of 0.4 counts as 0.
int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// A request that cannot be served: the main flow stops, or the walk task finishes with the
// action NOT_WALKABLE for the room scripts' conditions.
void FailRequest(objMovieCharacter& m) {
    objTask* task = m.WalkTask;
    // A request without a task is treated like one whose task asks to stop the flow.
    if (!task || task->StopFlowIfUnreachable) {
        tasks::StopFlowOfWalk(Engine::tasks().curFlowFriend);
        return;
    }
    Engine::AddAction("NOT_WALKABLE");
    // Cleared before the finish call: clearing it afterwards would erase a walk task assigned
    // during that call.
    m.WalkTask = nullptr;
    tasks::FinishWalkTask(*task);
}

void StandAfterWalk(objMovieCharacter& m) {
    m.swWalking = false;
    RemoveWalkingCharacter(&m);
    m.curWalking = -1;
    // The mode can be empty when an earlier request cleared it and then found no path. If
    // LastWalkMode is empty too, the character is not stood at all.
    if (m.curWalkMode.empty()) m.curWalkMode = m.LastWalkMode;
    if (!m.curWalkMode.empty() && Engine::world().curScene)
        Engine::world().curScene->StandCharacter(m.curWalkMode, m.CurItem);
}

// A missing label is only logged; InPlayAnimation is set in either case.
void PlayLabel(rt::Clip& clip, const std::string& label) {
    if (!clip.gotoAndPlay(label))
        game::WriteLog("El movie: " + clip.name() + " no tiene definido el label:" + label);
    clip.fields.set("InPlayAnimation", rt::Value(true));
}

}  // namespace

bool FastTesting() {
    return Main::Root() && Main::Root()->FastTesting;
}

Cell GetCellFromPoint(double x, double y) {
    const objScene* s = Engine::world().curScene;
    // Row and column -1 stand for "no cell" when there is no scene or no walk rectangle.
    if (!s || !s->BoundsTerreno) return {-1, -1};
    // floor rather than a plain cast keeps points left of or above the rectangle out of cell 0:
    // with left 100 and width 20, x 145 gives column 2 and x 95 gives -1, where truncation would
    // give 0.
    return {static_cast<int>(std::floor((y - s->BoundsTerreno->top()) / s->CellHeight)),
            static_cast<int>(std::floor((x - s->BoundsTerreno->left()) / s->CellWidth))};
}

// Returns the cell's centre. Row and column are doubles because slow walks use half cells: with
// left 100 and width 20, columns 2, 2.5 and 3 give x 150, 160 and 170.
rt::Point GetPointFromCell(double row, double col) {
    const objScene* s = Engine::world().curScene;
    if (!s || !s->BoundsTerreno) return {0, 0};
    return {col * s->CellWidth + s->BoundsTerreno->left() + s->CellWidth / 2.0,
            row * s->CellHeight + s->BoundsTerreno->top() + s->CellHeight / 2.0};
}

bool IsCellOnGrid(const Grid& grid, int row, int col) {
    // This comes before the range checks, so in these modes true does not mean that the row and
    // column may index the grid.
    if (Engine::world().IgnoreTerrain || FastTesting()) return true;
    if (row < 0 || col < 0 || row >= static_cast<int>(grid.size())) return false;
    const auto& r = grid[static_cast<std::size_t>(row)];
    // The column is checked against its own row's length, so rows of unequal length are handled.
    return col < static_cast<int>(r.size()) && r[static_cast<std::size_t>(col)] == 1;
}

void AddWalkingCharacter(objMovieCharacter* character) {
    auto& list = Engine::world().WalkingMovieCharacters;
    // Entries are compared by MovieName, so adding a character again leaves the list unchanged.
    // The list holds plain pointers and owns nothing.
    for (objMovieCharacter* m : list)
        if (m->MovieName == character->MovieName) return;
    list.push_back(character);
}

void RemoveWalkingCharacter(objMovieCharacter* character) {
    auto& list = Engine::world().WalkingMovieCharacters;
    // Does nothing for a character that is not listed. Erasing moves later entries down one place,
    // which a loop over this list by index has to allow for.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == character) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Searches the registry of movie characters, not the list of walking ones, so registry order
// decides which one comes first.
objMovieCharacter* FindWalkingCharacter() {
    for (const auto& m : Engine::world().MovieCharacters)
        if (m->swWalking && m->WalkTask && m->WalkTask->Subtype == "MOUSE") return m.get();
    return nullptr;
}

bool ProcessTerrainClick(double x, double y, objMovieCharacter* m) {
    WorldState& w = Engine::world();
    objScene* scene = w.curScene;
    if (!m && scene && scene->Personaje) m = Engine::FindMovieCharacter(scene->Personaje->name());
    // This refusal and the next return without FailRequest, so the flow and the walk task stay as
    // they were; the later refusals go through FailRequest.
    if (!m || !scene || !m->CurMovie) return false;
    if (m->swWalking) {
        game::WriteLog("Esta Caminando ya no puede seguir caminando...otra vez!!!!!!");
        game::WriteLog("Esto deberia ser algo IMPOSIBLE!!!!!");
        return false;
    }
    objTask* task = m->WalkTask;
    if (w.JumpToArrows && task) {
        objFriend* flow = task->Friend;
        // DirectWalk is optional, and only an unset value is filled in here: a task that says
        // false explicitly still walks to an arrow. Flows whose name starts with DELAY, or that
        // hold inventory tasks, also keep the walk.
        if (!task->DirectWalk) {
            if (flow && flow->TargetItem && StartsWith(flow->TargetItem->ID, "FLECHA") &&
                !StartsWith(flow->Name, "DELAY")) {
                if (flow->HasTaskType("INVENTORY"))
                    game::WriteLog("El flujo " + flow->Name +
                                   " tiene tareas de inventario .... por eso no se camina en "
                                   "forma directa ....");
                else
                    task->DirectWalk = true;
            }
        }
    }
    // A jump is made before the rectangle and grid are consulted, so its target may lie outside
    // both.
    if ((task && task->DirectWalk.value_or(false)) || FastTesting()) {
        m->CurMovie->setX(x);
        m->CurMovie->setY(y);
        if (task && !task->Position.empty()) scene->StandCharacter(task->Position, m->CurItem);
        m->WalkTask = nullptr;
        if (task) tasks::FinishWalkTask(*task);
        Engine::ProcessVisibility();
        // Forced, because a jump can land beyond the proximity lines, where an unforced call would
        // leave the old scale.
        ProcessProximity(m->CurMovie, true);
        return true;
    }
    // The exact point is kept because path points are cell centres; SetWalkEndPosition uses it for
    // the last step.
    m->MouseX = x;
    m->MouseY = y;
    const Cell end = GetCellFromPoint(x, y);
    w.EndRow = end.row;
    w.EndCol = end.col;
    const rt::Rect* r = scene->BoundsTerreno ? &*scene->BoundsTerreno : nullptr;
    if (!r || x < r->left() || x > r->right() || y < r->top() || y > r->bottom()) {
        game::WriteLog("Punto destino no cae dentro del Terreno!!!!");
        // The character is stood before FailRequest, so it is no longer marked as walking when the
        // task finishes or the flow stops.
        StandAfterWalk(*m);
        FailRequest(*m);
        return false;
    }
    m->LastWalkMode = Upper(m->curWalkMode);
    // Emptied so that the first WalkStep sees a change of mode and starts a walk label, even in
    // the direction used last time. LastWalkMode keeps the old mode for standing.
    m->curWalkMode = "";
    const Cell start = GetCellFromPoint(m->CurMovie->x(), m->CurMovie->y());
    w.StartRow = start.row;
    w.StartCol = start.col;

    // The active character blocks the way of another walker, unless the two already touch.
    objItem* blocker = nullptr;
    // Blocking happens only for a visible active character that is not the walker, does not touch
    // it and overlaps mcWalkRange. An item whose base was already blocked is left out, so the
    // release below cannot undo a block made elsewhere.
    if (rt::Clip* active = scene->Personaje) {
        objItem* item = ItemOf(active->fields.get("padre"));
        auto* range = scene->Movie->getChildByName("mcWalkRange");
        if (item && item->MovieCharacter && item->MovieCharacter->MovieName != m->MovieName &&
            active->visible() && !item->BaseBlocked && !active->hitTestObject(*m->CurMovie) &&
            range && active->hitTestObject(*range)) {
            BlockItemBase(scene, item, true, true);
            blocker = item;
        }
    }
    const bool found = BuildWalkPath(*m);
    // Released before the result is tested, so a failed search does not leave the base blocked.
    if (blocker) BlockItemBase(scene, blocker, false, true);
    if (!found) {
        game::WriteLog("MovieCharacter.fPath==null");
        FailRequest(*m);
        return false;
    }
    return true;
}

// Needs a current scene and the start and end cells already set in WorldState. On failure it
// resets fPath but does not touch swWalking or the walking list.
bool BuildWalkPath(objMovieCharacter& m) {
    WorldState& w = Engine::world();
    objScene* scene = w.curScene;
    auto cells = FindPath(w.PathWork, scene->WalkMap, GridChange{scene->WalkMapChange}, w.StartRow,
                          w.StartCol, w.EndRow, w.EndCol, w.IgnoreTerrain);
    if (!cells) {
        m.fPath.reset();
        game::WriteLog(
            "1.  No hay forma de llegar a ese punto ... como si no hubiera hecho nada ... "
            "MovieCharacter.fPath==null");
        Engine::SaveLog();
        return false;
    }
    std::vector<std::pair<double, double>> entries;
    for (const Cell& c : *cells) entries.emplace_back(c.row, c.col);
    // Slow walks get a midpoint between neighbouring cells, so n entries become 2n - 1 and the
    // steps double: columns 2, 3, 4 become 2, 2.5, 3, 3.5, 4. A single entry has no neighbour and
    // stays as it is.
    if (m.WalkTask && m.WalkTask->WalkPathMode == "SLOW" && entries.size() > 1) {
        std::vector<std::pair<double, double>> smooth{entries[0]};
        for (std::size_t i = 1; i < entries.size(); ++i) {
            smooth.emplace_back((entries[i - 1].first + entries[i].first) / 2,
                                (entries[i - 1].second + entries[i].second) / 2);
            smooth.push_back(entries[i]);
        }
        entries = smooth;
    }
    m.VWalkCounter = 0;
    m.HWalkCounter = 0;
    m.swWalking = true;
    AddWalkingCharacter(&m);
    // Index of the last entry, which is not itself visited because WalkStep decrements first: five
    // entries give 4, and the steps go to 3, 2, 1 and 0.
    m.curWalking = static_cast<int>(entries.size()) - 1;
    std::vector<rt::Point> points;
    for (const auto& e : entries) points.push_back(GetPointFromCell(e.first, e.second));
    m.fPath = points;
    return true;
}

// With three path entries curWalking starts at 2: two calls step to indexes 1 and 0, and the third
// stands the character and finishes the task.
void ProcessWalking(objMovieCharacter& m) {
    if (!m.swWalking) return;
    if (m.curWalking > 0) {
        WalkStep(m);
        return;
    }
    m.swWalking = false;
    RemoveWalkingCharacter(&m);
    m.curWalking = -1;
    // Still empty if no step was taken, as with a path of one entry.
    if (m.curWalkMode.empty()) m.curWalkMode = m.LastWalkMode;
    if (objScene* scene = Engine::world().curScene) scene->StandCharacter(m.curWalkMode, m.CurItem);
    objTask* task = m.WalkTask;
    // Applied after StandCharacter so that the task decides the final mirroring. Any non-empty
    // value other than POSITIVE gives a negative scale; the size is kept.
    if (task && !task->Orientation.empty() && m.CurItem && m.CurItem->mc) {
        const double ax = std::fabs(m.CurItem->mc->scaleX());
        m.CurItem->mc->setScaleX(task->Orientation == "POSITIVE" ? ax : -ax);
    }
    m.WalkTask = nullptr;
    if (task) tasks::FinishWalkTask(*task);
}

// Expects curWalking above 0, as ProcessWalking checks: at 0 the decrement would give -1 and an
// index outside the path.
void WalkStep(objMovieCharacter& m) {
    rt::Clip* clip = m.CurMovie;
    if (!clip || !m.fPath) return;
    const std::vector<rt::Point>& path = *m.fPath;
    --m.curWalking;
    const rt::Point p = path[static_cast<std::size_t>(m.curWalking)];
    const std::string suffix = m.WalkAlias.empty() ? "" : "@" + m.WalkAlias;
    // Measured from where the clip stands, not from the previous path point, so the first step
    // includes its offset from the cell centre.
    int dx = RoundHalfUp(p.x - clip->x());
    int dy = RoundHalfUp(p.y - clip->y());
    // Stored before a forced direction replaces dx and dy, so the world keeps the real movement.
    Engine::world().DeltaX = dx;
    Engine::world().DeltaY = dy;
    // Sideways movement does not always turn the character. After two vertical steps, or when the
    // next step is vertical, it keeps its front or back view. With dx 0, 0, 20, 20 the third step
    // is still vertical and sets VWalkCounter to 1, so the fourth turns lateral unless a vertical
    // step follows.
    bool vertical;
    if (dx == 0) {
        vertical = true;
        m.HWalkCounter = 0;
        ++m.VWalkCounter;
    } else if (m.VWalkCounter >= 2 ||
               (m.curWalking > 0 &&
                RoundHalfUp(path[static_cast<std::size_t>(m.curWalking - 1)].x - p.x) == 0)) {
        vertical = true;
        m.HWalkCounter = 1;
        m.VWalkCounter = 1;
    } else {
        vertical = false;
        ++m.HWalkCounter;
        m.VWalkCounter = 0;
    }
    // The task's direction wins over the character's own.
    std::string forced = m.WalkTask && !m.WalkTask->WalkDirection.empty()
                             ? m.WalkTask->WalkDirection
                             : m.WalkDirection;
    // A forced direction changes only the view: the clip is still placed on the path point below,
    // and just the signs of dx and dy matter from here on. Other texts leave the computed view.
    if (forced == "LEFT") vertical = false, dx = -1, dy = 0;
    if (forced == "RIGHT") vertical = false, dx = 1, dy = 0;
    if (forced == "FRONT") vertical = true, dx = 0, dy = 1;
    if (forced == "BACK") vertical = true, dx = 0, dy = -1;
    const double ax = std::fabs(clip->scaleX());
    const bool leftSide = m.LateralSide == "LEFT";
    if (vertical) {
        // Removes the mirroring left by a lateral step, unless the front view is itself drawn from
        // the side.
        if (!m.FrontIsLateral) clip->setScaleX(ax);
        // The label is played only when the mode changes; playing it at every step would restart
        // the animation. A dy of 0 counts as Back.
        if (dy > 0 && m.curWalkMode != "Front") {
            PlayLabel(*clip, "Walk_Front" + suffix);
            m.curWalkMode = "Front";
        } else if (dy <= 0 && m.curWalkMode != "Back") {
            PlayLabel(*clip, "Walk_Back" + suffix);
            m.curWalkMode = "Back";
        }
    } else {
        // LateralSide is the side the art faces at positive scale: LEFT art moving right (dx 12)
        // is mirrored to -ax, and moving left it keeps ax.
        const bool negative = dx > 0 ? leftSide : !leftSide;
        clip->setScaleX(negative ? -ax : ax);
        if (m.curWalkMode != "Lateral") {
            if (m.SingleLateral) {
                PlayLabel(*clip, "Walk_Lateral" + suffix);
            } else {
                // Reads the scale set just above, so it has to come after it. A mirrored LEFT clip
                // and an unmirrored RIGHT one both face right and take the D label.
                const bool facesRight = leftSide ? clip->scaleX() < 0 : clip->scaleX() >= 0;
                PlayLabel(*clip, (facesRight ? "Walk_Lateral_D" : "Walk_Lateral_I") + suffix);
            }
            m.curWalkMode = "Lateral";
        }
    }
    // Index 0 is the target cell; the clip goes to the requested point instead of that cell's
    // centre.
    if (m.curWalking == 0) {
        SetWalkEndPosition(m);
    } else {
        clip->setX(p.x);
        clip->setY(p.y);
    }
}

void SetWalkEndPosition(objMovieCharacter& m) {
    if (!m.CurMovie) return;
    m.CurMovie->setX(m.MouseX);
    m.CurMovie->setY(m.MouseY);
}

void ProcessProximity(rt::Clip* clip, bool force) {
    WorldState& w = Engine::world();
    if (!w.CheckProximity) return;
    objScene* scene = w.curScene;
    // Without a clip the current scene's active character is used. A clip with a parent is
    // measured in the scene whose movie is that parent, and nothing happens if there is none; a
    // clip without a parent uses the current scene.
    if (!clip) {
        clip = scene ? scene->Personaje : nullptr;
    } else if (clip->parent()) {
        objScene* owner = nullptr;
        for (const auto& s : w.Scenes)
            if (s->Movie.get() == clip->parent()) owner = s.get();
        scene = owner;
    }
    if (!clip || !scene) return;
    objItem* item = ItemOf(clip->fields.get("padre"));
    if (!item || (item->MovieCharacter && !item->MovieCharacter->ProcessProximity)) return;
    // Scales stored on the clip take precedence over the item's start scales.
    const double baseX = clip->fields.has("BaseScaleX") ? clip->fields.get("BaseScaleX").toNumber()
                                                        : item->StartXScale;
    const double baseY = clip->fields.has("BaseScaleY") ? clip->fields.get("BaseScaleY").toNumber()
                                                        : item->StartYScale;
    const double y = clip->y();
    // Multiplies the base scale, not the present one, so repeated calls do not add up. Only the
    // sign of the present scaleX is kept, which preserves the facing.
    auto apply = [&](double f) {
        clip->setScaleX(clip->scaleX() > 0 ? baseX * f : -baseX * f);
        clip->setScaleY(baseY * f);
    };
    if (item->UseProximityMovies && item->nProximityMovies > 0) {
        const auto& p = item->ProximityMovies;
        const int n = item->nProximityMovies;
        auto take = [&](const rt::Clip* point) {
            clip->setScaleX(clip->scaleX() > 0 ? point->scaleX() : -point->scaleX());
            clip->setScaleY(point->scaleY());
        };
        // Points run from nearest to farthest, so y falls along the list. Beyond either end the
        // end point's scale is used.
        if (y >= p[0]->y()) return take(p[0]);
        if (y <= p[static_cast<std::size_t>(n - 1)]->y())
            return take(p[static_cast<std::size_t>(n - 1)]);
        for (int i = 0; i + 1 < n; ++i) {
            const rt::Clip* a = p[static_cast<std::size_t>(i)];
            const rt::Clip* c = p[static_cast<std::size_t>(i + 1)];
            // Interpolates between two neighbours: y 400 at scale 1 and y 200 at scale 0.5 give t
            // 0.5 and scale 0.75 for y 300. Neighbours with equal y are skipped, as they would
            // divide by zero.
            if (a->y() >= y && y >= c->y() && a->y() != c->y()) {
                const double t = (a->y() - y) / (a->y() - c->y());
                const double sx = a->scaleX() - (a->scaleX() - c->scaleX()) * t;
                clip->setScaleY(a->scaleY() - (a->scaleY() - c->scaleY()) * t);
                clip->setScaleX(clip->scaleX() > 0 ? sx : -std::fabs(sx));
                return;
            }
        }
        // An item with scale points does not fall back to the proximity lines.
        return;
    }
    if (!scene->HasProximityLines || !scene->ProximityLineFront || !scene->ProximityLineBottom)
        return;
    const double F = scene->ProximityLineFront->y();
    const double B = scene->ProximityLineBottom->y();
    const double P = scene->ProximityPercent;
    // Equal lines would make the divisions below divide by zero.
    if (F == B) return;
    // An item that starts in front of the front line has its base scale there and shrinks towards
    // the back: with F 500, B 300 and P 40, y 400 gives 0.8. Behind B the scale changes only when
    // forced, to 0.6.
    if (item->StartY > F) {
        if (y >= F)
            apply(1);
        else if (y >= B)
            apply(1 - P * (F - y) / (F - B) / 100);
        else if (force)
            apply(1 - P / 100);
    } else {
        // Here the base scale belongs to the back line and the clip grows towards the front: the
        // same numbers give 1.2 at y 400. In front of F only a forced call sets the full 1.4.
        if (y <= B)
            apply(1);
        else if (y <= F)
            apply(1 + P * (y - B) / (F - B) / 100);
        else if (force)
            apply(1 + P / 100);
    }
}

}  // namespace world

void objMovieCharacter::StopWalking() {
    if (!swWalking) return;
    world::RemoveWalkingCharacter(this);
    // Cleared before the task is finished, so a nested StopWalking returns at once.
    swWalking = false;
    if (objTask* task = WalkTask) {
        WalkTask = nullptr;
        // Passes true, which the other endings of a walk in this code leave out.
        tasks::FinishWalkTask(*task, true);
    }
    curWalking = -1;
    if (curWalkMode.empty()) {
        if (LastWalkMode.empty()) LastWalkMode = "FRONT";
        curWalkMode = LastWalkMode;
    }
    std::string upper = curWalkMode;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    LastWalkMode = upper;
    // The item is looked up in the current scene by clip name, so a character without an item
    // there is not posed.
    if (objScene* scene = Engine::world().curScene)
        if (objItem* item = scene->FindItemByMovie(MovieName))
            scene->StandCharacter(LastWalkMode, item);
}

// Splits the path into parallel lists of x and y, from which RestorePath rebuilds it; without a
// path both end up empty.
void objMovieCharacter::SavePath() {
    fPath1.clear();
    fPath2.clear();
    if (!fPath) return;
    for (const rt::Point& p : *fPath) {
        fPath1.push_back(p.x);
        fPath2.push_back(p.y);
    }
}

void objMovieCharacter::RestorePath() {
    std::vector<rt::Point> points;
    // Stops at the shorter list, so an unmatched coordinate is dropped. fPath is set even when no
    // points result, so a path saved as missing comes back empty, not unset.
    for (std::size_t i = 0; i < fPath1.size() && i < fPath2.size(); ++i)
        points.push_back({fPath1[i], fPath2[i]});
    fPath = points;
}

void objItem::PlayWalkCycle(const std::string& direction) {
    if (!MovieCharacter || !MovieCharacter->swWalking || !mc) return;
    mc->gotoAndPlay("Walk_" + (direction.empty() ? std::string("Lateral") : direction));
    mc->fields.set("InPlayAnimation", rt::Value(true));
    Engine::ProcessDisfraces("WALK_CYCLE", false, MovieCharacter);
}

// The scale points of a character's item: hidden copies of the character in its scene, nearest
// first, each named mcProximity...; a missing or misnamed point stops the engine.
void objItem::SetProximityMovies(const std::string& names) {
    rt::Container* scene = mc ? mc->parent() : nullptr;
    std::size_t at = 0;
    // The comparison includes the end so that the last name is handled like the others:
    // "mcProximity1;mcProximity2" has 25 characters, at takes 0 and 13, and 26 ends the loop. A
    // trailing semicolon adds an empty name, which is looked up too.
    while (at <= names.size()) {
        std::size_t end = names.find(';', at);
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(at, end - at);
        at = end + 1;
        // A child that is not a Clip counts as missing, as does an item without a clip or parent.
        auto* point = scene ? dynamic_cast<rt::Clip*>(scene->getChildByName(name)) : nullptr;
        if (!point) {
            game::WriteLog("FATAL ERROR!!!!!!!.....El Movie Proximity:" + name +
                           " del item: " + ID + " no existe");
            Engine::StopEngine();
            return;
        }
        if (name.rfind("mcProximity", 0) != 0) {
            game::WriteLog("FATAL ERROR: ITEM: " + ID + "...SCENE: " + scene->name() +
                           "... Espejo:" + name +
                           "...  Los movies espejos para proximidad deben empezar con "
                           "'mcProximity'");
            Engine::StopEngine();
            return;
        }
        point->gotoAndStop(1);
        point->setVisible(false);
        if (auto* head = dynamic_cast<rt::Clip*>(point->getChildByName("mcCabeza")))
            head->gotoAndStop(1);
        // The list and its count grow together because ProcessProximity uses the count as its
        // bound. Another call appends to the points already there.
        ProximityMovies.push_back(point);
        ++nProximityMovies;
    }
    // Set only after every name was accepted; an early return above leaves the flag as it was.
    UseProximityMovies = true;
}
