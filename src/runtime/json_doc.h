// A strict JSON reader for the art files: one pass over the text into a compact read-only
// tree. Strings without escapes are views into the text (which must outlive the document), so
// a file is read without copying its paths and captions. Object members are kept sorted by key
// and a repeated key is an error; numbers keep whether they were written as whole numbers.
// dump() writes the same compact text as nlohmann::json's dump() of the same document, so
// digests of placements (which can end up in saved games) stay what they have always been.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace rt::json {

class Reader;

enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

class Value {
public:
    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const {
        return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float;
    }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool boolean() const { return boolean_; }
    double number() const { return isNumber() ? scalar_.number : 0; }  // whole numbers too
    std::string_view text() const {
        return kind_ == Kind::String ? std::string_view(text_, count_) : std::string_view();
    }

    // The elements of a list, or the members of an object (sorted by key).
    std::size_t size() const { return isContainer() ? count_ : 0; }
    bool empty() const { return size() == 0; }
    const Value& operator[](std::size_t i) const { return children_[i]; }
    const Value* begin() const { return isContainer() ? children_ : nullptr; }
    const Value* end() const { return isContainer() ? children_ + count_ : nullptr; }
    // The key of an object's member.
    std::string_view key() const { return key_; }
    // An object's member by key, or nullptr.
    const Value* find(std::string_view key) const;

    // Compact text, members in key order: exactly what nlohmann::json's dump() writes.
    void dump(std::string* out) const;

private:
    friend class Document;
    friend class Reader;
    bool isContainer() const { return kind_ == Kind::Array || kind_ == Kind::Object; }

    // 48 bytes: the reader copies every value twice, so it is kept small.
    std::string_view key_;
    union {
        const char* text_;       // String: its characters (count_ of them)
        const Value* children_;  // Array, Object: once the document is read
        uint32_t first_;         // Array, Object: while it is read, the first child's index
        struct {
            double number;
            union {
                int64_t integer;
                uint64_t whole;
            };
        } scalar_;
    };
    uint32_t count_ = 0;  // a string's length, or a container's children
    Kind kind_ = Kind::Null;
    bool boolean_ = false;

public:
    Value() : key_(), scalar_{0, {0}} {}
};

class Document {
public:
    // Reads the whole text; false on any error, then error says what and (when positioned)
    // errorPosition is the count of characters read up to and including the offending one.
    bool parse(std::string_view text);
    const Value& root() const { return root_; }

    std::string error;
    std::size_t errorPosition = 0;
    bool positioned = false;

private:
    Value root_;
    std::vector<Value> nodes_;           // every container's children, each run contiguous
    std::deque<std::string> unescaped_;  // strings that had escapes
};

}  // namespace rt::json
