// Values held by dynamic fields: the loose, script-like values the game keeps on its clips.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

// Base of any game record that a dynamic field can point at (items, tasks, scenes ...).
class GameObject {
public:
    virtual ~GameObject() = default;
};

class Value;
using ValueList = std::vector<Value>;
using Function = std::function<Value(const ValueList& args)>;

class Value {
public:
    enum class Type { Undefined, Null, Bool, Number, Text, Clip, Object, Function, List };

    Value() = default;
    Value(std::nullptr_t) : type_(Type::Null) {}
    Value(bool b) : type_(Type::Bool), number_(b ? 1 : 0) {}
    Value(int n) : type_(Type::Number), number_(n) {}
    Value(double n) : type_(Type::Number), number_(n) {}
    Value(const char* s) : type_(Type::Text), text_(s) {}
    Value(std::string s) : type_(Type::Text), text_(std::move(s)) {}
    Value(const std::shared_ptr<DisplayObject>& clip);
    Value(std::shared_ptr<GameObject> obj)
        : type_(obj ? Type::Object : Type::Null), object_(std::move(obj)) {}
    Value(Function fn)
        : type_(Type::Function), function_(std::make_shared<Function>(std::move(fn))) {}
    Value(ValueList list)
        : type_(Type::List), list_(std::make_shared<ValueList>(std::move(list))) {}

    Type type() const { return type_; }
    bool isUndefined() const { return type_ == Type::Undefined; }
    bool isNull() const { return type_ == Type::Null; }
    // Undefined or null: "present but empty" is still a present field, see Fields::has.
    bool isEmpty() const { return type_ == Type::Undefined || type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isText() const { return type_ == Type::Text; }
    bool isClip() const { return type_ == Type::Clip; }
    bool isObject() const { return type_ == Type::Object; }
    bool isFunction() const { return type_ == Type::Function; }
    bool isList() const { return type_ == Type::List; }

    // Script-like conversions.
    bool toBool() const;
    double toNumber() const;
    std::string toText() const;

    // Typed access; empty/null when the value holds something else.
    std::shared_ptr<DisplayObject> clip() const;
    template <class T>
    std::shared_ptr<T> object() const {
        return std::dynamic_pointer_cast<T>(object_);
    }
    const std::shared_ptr<GameObject>& objectRef() const { return object_; }
    const Function* function() const { return function_.get(); }
    ValueList* list() const { return list_.get(); }
    const std::string& text() const { return text_; }
    double number() const { return number_; }

    // Calls a function value; calling anything else gives undefined.
    Value call(const ValueList& args = {}) const;

    // Strict equality: same type and same content (references by identity).
    bool strictEquals(const Value& o) const;

private:
    Type type_ = Type::Undefined;
    double number_ = 0;
    std::string text_;
    std::weak_ptr<DisplayObject> clip_;  // clips are owned by the display tree
    std::shared_ptr<GameObject> object_;
    std::shared_ptr<Function> function_;
    std::shared_ptr<ValueList> list_;
};

// Script number semantics.
namespace js {
// Shortest text that reads back as the same number: "250", "0.5", "1e+21", "NaN", "Infinity".
std::string numberToText(double n);
// "" and blanks read as 0, junk as NaN, "0x" hex, leading/trailing blanks ignored.
double textToNumber(const std::string& s);
// Rounds halves upward (-2.5 -> -2, 2.5 -> 3).
double round(double n);
// Length in 16-bit code units, as the game counts characters.
std::size_t utf16Length(const std::string& utf8);
}  // namespace js

// An ordered name -> value map: enumerates in insertion order.
class Fields {
public:
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // The value, or undefined when missing.
    Value get(const std::string& name) const;
    const Value* find(const std::string& name) const;
    void set(const std::string& name, Value v);
    bool remove(const std::string& name);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace rt
