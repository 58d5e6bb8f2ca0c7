/*
 * Holds the display tree: transforms, bounds, hit tests and the moves of children between
 * containers. Containers own their children through shared pointers, while parent_ is a plain back
 * pointer that each add, removal and destruction must keep in step. Bounds and hit tests go down
 * the tree with a matrix built up on the way. Setters called by code set flags in placement, which
 * applyTimelineState reads so that the timeline does not overwrite those values. Changes below a
 * stage are reported to it, so that it hears of removals, structure, frame listeners and waiting
 * scripts.
 */
#include "runtime/display_object.h"

#include <algorithm>
#include <cmath>

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace rt {

char kindLetter(Kind k) {
    switch (k) {
        case Kind::Shape:
            return 'S';
        case Kind::MorphShape:
            return 'H';
        case Kind::Clip:
            return 'M';
        case Kind::Bitmap:
            return 'I';
        case Kind::Button:
            return 'B';
        case Kind::Text:
            return 'T';
        case Kind::Container:
            return 'P';
        case Kind::StaticText:
            return 'X';
        case Kind::TextLine:
            return 'L';
    }
    return '?';
}

DisplayObject::DisplayObject(Kind kind) : kind_(kind) {}
DisplayObject::~DisplayObject() = default;

// Climbs to the topmost ancestor on each call, so nothing cached goes stale when a subtree moves.
// A detached tree gives nullptr.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isStage_ ? const_cast<Stage*>(static_cast<const Stage*>(o)) : nullptr;
}

Container* DisplayObject::root() const {
    Stage* s = stage();
    if (!s || s->numChildren() == 0) return nullptr;
    return as<Container>(s->getChildAt(0));
}

// One flag covers position, scale and rotation: after code sets only x, the timeline no longer
// moves, scales or rotates the object either.
void DisplayObject::setX(double v) {
    x_ = v;
    placement.codeTransform = true;
}
void DisplayObject::setY(double v) {
    y_ = v;
    placement.codeTransform = true;
}
void DisplayObject::setScaleX(double v) {
    scaleX_ = v;
    placement.codeTransform = true;
}
void DisplayObject::setScaleY(double v) {
    scaleY_ = v;
    placement.codeTransform = true;
}
void DisplayObject::setRotation(double v) {
    // Kept within -180..180 like the rotation the art reads back.
    if (std::isfinite(v)) {
        // fmod keeps the sign of v, so both ends need a correction: 270 becomes -90, -190 becomes
        // 170, and 180 stays.
        v = std::fmod(v, 360.0);
        if (v > 180) v -= 360;
        if (v < -180) v += 360;
    }
    rotation_ = v;
    placement.codeTransform = true;
}
void DisplayObject::setAlpha(double v) {
    // NaN would pass through clamp unchanged, as its comparisons are all false.
    alpha_ = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
    placement.codeAlpha = true;
}
void DisplayObject::setVisible(bool v) {
    visible_ = v;
    placement.codeVisible = true;
}

// The three flags work apart: an object whose alpha was set by code still follows the timeline's
// position and visibility.
void DisplayObject::applyTimelineState(double x, double y, double sx, double sy, double rot,
                                       double alpha, bool visible) {
    if (!placement.codeTransform) {
        x_ = x;
        y_ = y;
        scaleX_ = sx;
        scaleY_ = sy;
        rotation_ = rot;
    }
    if (!placement.codeAlpha) alpha_ = alpha;
    if (!placement.codeVisible) visible_ = visible;
}

// Bounds in the parent's space, whether or not there is a parent yet.
static Rect parentBounds(const DisplayObject& o) {
    BoundsBuilder bb;
    o.collectBounds(o.matrix(), true, bb);
    return bb.rect();
}
double DisplayObject::width() const {
    return parentBounds(*this).width;
}
double DisplayObject::height() const {
    return parentBounds(*this).height;
}

// The unscaled content size along an axis, measured without rotation.
static double unscaledSize(const DisplayObject& o, bool horizontal) {
    BoundsBuilder bb;
    o.collectBounds(Matrix::fromTransform(0, 0, 1, 1, o.rotation()), true, bb);
    const Rect r = bb.rect();
    return horizontal ? r.width : r.height;
}

void DisplayObject::setWidth(double w) {
    const double base = unscaledSize(*this, true);
    // Empty content has no size to scale from, so the call changes nothing and leaves the
    // transform flag alone.
    if (base <= 0 || !std::isfinite(w)) return;
    // Keeps a mirrored object mirrored: with base 50 and scaleX_ -1, a width of 100 gives scaleX_
    // -2.
    const double sign = scaleX_ < 0 ? -1 : 1;
    setScaleX(sign * std::abs(w) / base);
}
void DisplayObject::setHeight(double h) {
    const double base = unscaledSize(*this, false);
    if (base <= 0 || !std::isfinite(h)) return;
    const double sign = scaleY_ < 0 ? -1 : 1;
    setScaleY(sign * std::abs(h) / base);
}

// A null m clears the mask; the object itself is refused and the previous mask stays.
void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& m) {
    if (m.get() == this) return;
    mask_ = m;
}

// A field hides a child of the same name. found tells a field that holds an empty value from a
// name that is missing.
Value DisplayObject::member(const std::string& name, bool* found) const {
    if (const Value* v = fields.find(name)) {
        if (found) *found = true;
        return *v;
    }
    if (const auto* c = asContainer()) {
        for (const auto& child : c->children())
            if (child->name() == name) {
                if (found) *found = true;
                return Value(child);
            }
    }
    if (found) *found = false;
    return Value();
}

Matrix DisplayObject::matrix() const {
    return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each parent's matrix goes on the left, so a point passes through the object's own transform
    // first and the topmost ancestor's last.
    for (const Container* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

static Rect measure(const DisplayObject& o, const DisplayObject* targetSpace, bool strokes) {
    Matrix m;  // own space unless another space is asked for
    if (targetSpace && targetSpace != &o)
        m = targetSpace->concatenatedMatrix().inverted() * o.concatenatedMatrix();
    BoundsBuilder bb;
    o.collectBounds(m, strokes, bb);
    // With no content the result is a zero-sized rectangle where the object's origin falls in the
    // target space.
    if (!bb.any) {
        const Point p = m.apply({0, 0});
        return Rect{p.x, p.y, 0, 0};
    }
    return bb.rect();
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return measure(*this, targetSpace, true);
}
Rect DisplayObject::getRect(const DisplayObject* targetSpace) const {
    return measure(*this, targetSpace, false);
}

// Without shapeFlag the test is against the upright box in stage space, so the empty corners
// around a rotated shape count as hits.
bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) {
        BoundsBuilder bb;
        collectBounds(concatenatedMatrix(), true, bb);
        return bb.any && bb.rect().contains(stageX, stageY);
    }
    // Shape test: any drawn content of this object or its descendants, hidden ones included.
    struct Walker {
        static bool hit(const DisplayObject& o, const Matrix& m, Point stagePt) {
            // An object scaled to zero cannot be mapped back to local space. Its descendants
            // inherit the flattened matrix, so the whole branch is skipped.
            if (!m.invertible()) return false;
            if (o.hitContent(m.inverted().apply(stagePt))) return true;
            if (const auto* c = o.asContainer())
                for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
                    if (hit(**it, m * (*it)->matrix(), stagePt)) return true;
            return false;
        }
    };
    return Walker::hit(*this, concatenatedMatrix(), Point{stageX, stageY});
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    BoundsBuilder a, b;
    collectBounds(concatenatedMatrix(), true, a);
    other.collectBounds(other.concatenatedMatrix(), true, b);
    if (!a.any || !b.any) return false;
    const Rect ra = a.rect(), rb = b.rect();
    return ra.x <= rb.right() && rb.x <= ra.right() && ra.y <= rb.bottom() && rb.y <= ra.bottom();
}

void DisplayObject::collectBounds(const Matrix&, bool, BoundsBuilder&) const {}
bool DisplayObject::hitContent(Point) const {
    return false;
}

static void addGraphics(const Graphics& g, const Matrix& m, bool strokes, BoundsBuilder& out) {
    // Leaves the builder untouched, so its any flag still tells whether something was drawn.
    if (g.isEmpty()) return;
    const Rect r = strokes ? g.bounds() : g.rect();
    const Rect t = m.transformRect(r);
    out.add(t);
}

void Shape::collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const {
    addGraphics(graphics, m, withStrokes, out);
}
bool Shape::hitContent(Point local) const {
    return graphics.hitTest(local);
}

void Bitmap::collectBounds(const Matrix& m, bool, BoundsBuilder& out) const {
    if (bitmapWidth > 0 && bitmapHeight > 0)
        out.add(m.transformRect(Rect{0, 0, bitmapWidth, bitmapHeight}));
}
// The whole rectangle counts, edges included; pixel transparency plays no part.
bool Bitmap::hitContent(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= bitmapWidth && p.y <= bitmapHeight;
}

// ---- Container ----

Container::~Container() {
    // Children may outlive the container through other shared pointers, and their parent_ would
    // then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

// Shares ownership, unlike getChildAt, so a caller such as the clip's script walk can go on using
// a child that a script removes.
DisplayObjectPtr Container::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

// Among children with the same name the one at the lowest index wins.
DisplayObject* Container::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// The container counts as containing itself.
bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void Container::addChild(const DisplayObjectPtr& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return;
    // A container cannot become its own descendant.
    if (const auto* c = child->asContainer(); c && c->contains(this)) return;
    // child may refer to the very slot in children_ that removeChild erases, so the code below
    // uses this copy.
    DisplayObjectPtr keep = child;
    if (child->parent_) {
        // Clearing the placement stops Clip::buildFrame from removing or moving the object. A
        // newly made object has no parent yet, so the placement buildFrame gave it survives.
        child->parent_->removeChild(child.get());
        // Moved by code: no timeline owns it any more.
        keep->placement = DisplayObject::Placement{};
    }
    // Clamped after the removal, which may have shortened this same list: adding A again to A, B,
    // C asks for index 3, gets 2, and gives B, C, A.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    childAdded(*keep);
    if (stage()) notifyAddedToStage(*keep);
}

// Off the stage nothing is noted; notifyAddedToStage finds such listeners when the subtree
// arrives.
void DisplayObject::onListenerAdded(const std::string& type) {
    if (type != event::ENTER_FRAME && type != event::EXIT_FRAME) return;
    if (Stage* s = stage()) s->noteFrameListener(*this);
}

// Every object of a subtree that just reached the stage hears of it, parents first; the ones
// with frame listeners join the stage's list of them.
void Container::notifyAddedToStage(DisplayObject& o) {
    Stage* stage = o.stage();
    if (stage && o.asContainer()) stage->noteStructure();
    // Collected before any listener runs, because a listener may change the child lists being
    // walked. The shared pointers keep the collected objects alive meanwhile.
    std::vector<DisplayObjectPtr> listeners;
    struct Walk {
        static void collect(DisplayObject& d, Stage* stage, std::vector<DisplayObjectPtr>& out) {
            if (d.hasEventListener(event::ADDED_TO_STAGE)) out.push_back(d.shared_from_this());
            if (stage &&
                (d.hasEventListener(event::ENTER_FRAME) || d.hasEventListener(event::EXIT_FRAME)))
                stage->noteFrameListener(d);
            // A clip bound before it had a stage could not announce its waiting script, so that
            // happens here.
            if (stage && d.asClip() && d.asClip()->hasPendingScript()) stage->notePending();
            if (auto* c = d.asContainer())
                for (const auto& child : c->children()) collect(*child, stage, out);
        }
    };
    Walk::collect(o, stage, listeners);
    for (auto& d : listeners) {
        // An earlier listener may have taken this object off the stage again.
        if (!d->isOnStage()) continue;
        Event e;
        e.type = event::ADDED_TO_STAGE;
        e.target = d.get();
        e.currentTarget = d.get();
        d->invokeListeners(e);
    }
}

// Returns false for null or for an object that is not a direct child.
bool Container::removeChild(DisplayObject* child) {
    const int i = getChildIndex(child);
    if (i < 0) return false;
    DisplayObjectPtr keep = children_[i];
    // The stage is told while the child is still linked into the tree; keep then holds it through
    // the erase.
    if (Stage* s = stage()) s->noteRemoval(keep);
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    return true;
}

// index is the final position, counted with the child already taken out: moving A to 2 in A, B, C
// gives B, C, A. The child never loses its parent, so its placement stays and no added event is
// sent.
bool Container::setChildIndex(DisplayObject* child, int index) {
    const int i = getChildIndex(child);
    if (i < 0) return false;
    index = std::clamp(index, 0, numChildren() - 1);
    DisplayObjectPtr keep = children_[i];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, keep);
    if (i != index && keep->asContainer())
        if (Stage* s = stage()) s->noteStructure();
    return true;
}

bool Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) return false;
    std::swap(children_[i], children_[j]);
    // Only a real change of order that involves a container counts as a structure change;
    // reordering plain shapes is not reported.
    if (i != j && (a->asContainer() || b->asContainer()))
        if (Stage* s = stage()) s->noteStructure();
    return true;
}

void Container::setParked(bool on) {
    // Setting the same value again does not make the stage note a structure change.
    if (parked_ == on) return;
    parked_ = on;
    if (Stage* s = stage()) s->noteStructure();
}

// Hidden children count too, as visibility is not checked. m maps this container's space to the
// target, so each child's own matrix is applied before it.
void Container::collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const {
    addGraphics(graphics, m, withStrokes, out);
    for (const auto& c : children_) c->collectBounds(m * c->matrix(), withStrokes, out);
}

// Tests only the container's own drawing; hitTestPoint visits the children itself.
bool Container::hitContent(Point local) const {
    return graphics.hitTest(local);
}

}  // namespace rt
