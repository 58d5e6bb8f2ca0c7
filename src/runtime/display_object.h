// The display tree: every visible thing is a DisplayObject; containers hold children in order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events.h"
#include "runtime/geom.h"
#include "runtime/graphics.h"
#include "runtime/value.h"

namespace rt {

class Clip;
class Container;
class Stage;

// The kinds a saved game tells apart, each with its letter.
enum class Kind { Shape, MorphShape, Clip, Bitmap, Button, Text, Container, StaticText, TextLine };
char kindLetter(Kind k);

struct GlowFilter {
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(Kind kind);
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }
    // Cheap downcasts for the per-frame walks of the tree (no virtual call, no RTTI).
    Container* asContainer() { return container_; }
    const Container* asContainer() const { return container_; }
    Clip* asClip() { return clip_; }
    const Clip* asClip() const { return clip_; }
    bool isContainer() const { return asContainer() != nullptr; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The library class the object was made from ("" for plain objects made by code).
    const std::string& className() const { return className_; }
    void setClassName(std::string c) { className_ = std::move(c); }

    Container* parent() const { return parent_; }
    Stage* stage() const;
    // The stage's first child, when this object is on the stage.
    Container* root() const;
    bool isOnStage() const { return stage() != nullptr; }

    // Transform and appearance. Setting any of them from code keeps the timeline from
    // overriding it on later keyframes of the same placement.
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double v);
    void setAlpha(double v);
    void setVisible(bool v);
    // Size of the bounds in the parent's space; setting it changes the scale, keeping its sign.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Mouse and keyboard flags.
    bool mouseEnabled = true;
    bool buttonMode = false;
    bool useHandCursor = true;
    bool tabEnabled = true;

    std::vector<GlowFilter> filters;
    std::shared_ptr<DisplayObject> mask() const { return mask_.lock(); }
    void setMask(const std::shared_ptr<DisplayObject>& m);

    // Dynamic fields the game attaches at run time.
    Fields fields;
    // Field of that name, else named child (containers); `found` tells missing from empty.
    Value member(const std::string& name, bool* found = nullptr) const;

    Matrix matrix() const;
    // Local space to stage space.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds in targetSpace (nullptr = own space). getBounds includes strokes, getRect does not.
    // Hidden objects and hidden children are measured too.
    Rect getBounds(const DisplayObject* targetSpace) const;
    Rect getRect(const DisplayObject* targetSpace) const;
    // Stage point against the bounding box, or the drawn shapes with shapeFlag.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Stage-space bounding boxes intersect.
    bool hitTestObject(const DisplayObject& other) const;

    // Content of this object and its descendants, in the space given by m.
    virtual void collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const;
    // Own drawn content at a local point (children excluded).
    virtual bool hitContent(Point local) const;

    // Timeline bookkeeping: which keyframe placement made this object.
    struct Placement {
        bool fromTimeline = false;
        int depth = 0;
        std::string id;
        // Code changed these, so keyframes leave them alone.
        bool codeTransform = false;
        bool codeAlpha = false;
        bool codeVisible = false;
    } placement;
    // The timeline applies a keyframe's state without marking it as set by code.
    virtual void applyTimelineState(double x, double y, double sx, double sy, double rot,
                                    double alpha, bool visible);

protected:
    friend class Container;
    // Frame listeners are kept in their stage's list, not found by a walk of the tree.
    void onListenerAdded(const std::string& type) override;
    Kind kind_;
    std::string name_;
    std::string className_;
    Container* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    std::weak_ptr<DisplayObject> mask_;

private:
    friend class Clip;
    friend class Stage;
    // Set by the constructors of the kinds they name.
    Container* container_ = nullptr;
    Clip* clip_ = nullptr;
    bool isStage_ = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class Shape : public DisplayObject {
public:
    Shape() : DisplayObject(Kind::Shape) {}
    Graphics graphics;
    void collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const override;
    bool hitContent(Point local) const override;
};

// An image placeholder of a given size (the art has no photographs; kept for the saved-game kinds).
class Bitmap : public DisplayObject {
public:
    Bitmap() : DisplayObject(Kind::Bitmap) {}
    double bitmapWidth = 0, bitmapHeight = 0;
    void collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const override;
    bool hitContent(Point local) const override;
};

class Container : public DisplayObject {
public:
    Container() : DisplayObject(Kind::Container) { container_ = this; }
    ~Container() override;

    Graphics graphics;  // drawn below the children
    bool mouseChildren = true;
    bool tabChildren = true;

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childAt(int index) const;
    // First child with that name, in child order.
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool contains(const DisplayObject* obj) const;        // itself or a descendant

    // Adding a child that has another parent moves it here.
    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, int index);
    bool removeChild(DisplayObject* child);
    bool setChildIndex(DisplayObject* child, int index);
    bool swapChildren(DisplayObject* a, DisplayObject* b);
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // A parked container stands still with everything in it: the stage's tick neither moves its
    // clips' playheads, runs their frame scripts, sends them frame events nor shows their button
    // states, until it is unparked, when they go on from where they stood. It is still drawn
    // when visible, and code may still move its clips (a go-to runs its frame script as ever).
    bool parked() const { return parked_; }
    void setParked(bool on);

    void collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const override;
    bool hitContent(Point local) const override;

protected:
    explicit Container(Kind kind) : DisplayObject(kind) { container_ = this; }
    // Called when a child is added or removed, for stage bookkeeping.
    virtual void childAdded(DisplayObject&) {}
    static void notifyAddedToStage(DisplayObject& o);
    std::vector<DisplayObjectPtr> children_;
    bool parked_ = false;
};

template <class T>
T* as(DisplayObject* o) {
    return dynamic_cast<T*>(o);
}

}  // namespace rt
