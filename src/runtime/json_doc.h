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
    double number() const { return number_; }  // whole numbers too, as a double
    std::string_view text() const { return text_; }

    // The elements of a list, or the members of an object (sorted by key).
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Value& operator[](std::size_t i) const { return children_[i]; }
    const Value* begin() const { return children_; }
    const Value* end() const { return children_ + count_; }
    // The key of an object's member.
    std::string_view key() const { return key_; }
    // An object's member by key, or nullptr.
    const Value* find(std::string_view key) const;

    // Compact text, members in key order: exactly what nlohmann::json's dump() writes.
    void dump(std::string* out) const;

private:
    friend class Document;
    friend class Reader;
    std::string_view key_;
    std::string_view text_;
    double number_ = 0;
    union {
        int64_t integer_ = 0;
        uint64_t unsigned_;
    };
    const Value* children_ = nullptr;
    uint32_t first_ = 0;  // index of the first child while the document is being read
    uint32_t count_ = 0;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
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
