// Positional records: one sync routine per record both writes and reads it, so the order of
// its values lives in one place.
//
//   void syncSettings(save::Serializer& s, Settings& v) {
//       s.sync(v.Language);
//       s.syncOr(v.AmbientMusic, true);
//       s.syncList(v.Slots, syncSlot);  // a count, then each slot's own record
//   }
//
// Contract:
// - A record is a list of value texts in the layout of its RecordFormat: each value followed by
//   the separator (lines ended by CR LF, the default), or the separator between values (";").
// - Typed values, written and read back the same way every time:
//     bool    "true" / "false", nothing else reads;
//     int     decimal digits ("-12"); reads 1 to 9 digits, a sign and blanks around allowed;
//     double  the shortest text that reads back the same ("0.5", "1e+21", "NaN", "Infinity");
//             reads any number text (blanks read 0, "0x" hex), never an empty value, and "NaN"
//             only as itself;
//     text    as it is.
//   Only what reads back as the same value is written: a text holding the separator, a number
//   of ten digits or a record longer than its format allows fails the write.
// - Reading is strict: a missing value, one that does not read as its type, a record longer
//   than its format allows, or values left over (unless the format ignores them) fail the read
//   with a message naming the value. syncOr gives a value that may be missing or unreadable its
//   fallback instead; such a value never fails the read.
// - After the first failure nothing more is read or written. readRecord and writeRecord are all
//   or nothing: on failure the target and the output are left as they were.
// - Lists carry their count first; every item holds at least one value, so a count beyond the
//   values left is refused before anything is made.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace save {

inline constexpr std::size_t kMaxRecordChars = std::size_t(1) << 22;

// How a record's values lie in its text.
struct RecordFormat {
    std::string separator = "\r\n";
    bool terminated = true;           // each value ends with the separator; else between values
    bool extraValuesIgnored = false;  // values after the last one the record reads
    std::size_t maxChars = kMaxRecordChars;
};

class Serializer {
public:
    static Serializer writer(RecordFormat format = {});
    static Serializer reader(std::string_view text, RecordFormat format = {});

    bool isLoading() const { return loading_; }
    bool isSaving() const { return !loading_; }

    void sync(bool& v);
    void sync(int& v);
    void sync(double& v);
    void sync(std::string& v);

    void syncOr(bool& v, bool fallback);
    void syncOr(int& v, int fallback);
    void syncOr(double& v, double fallback);
    void syncOr(std::string& v, const std::string& fallback);

    // The count, then each item through syncItem(Serializer&, T&). Reading replaces the list only
    // when every item was read.
    template <class T, class SyncItem>
    void syncList(std::vector<T>& items, SyncItem&& syncItem) {
        int count = static_cast<int>(items.size());
        sync(count);
        if (!ok_) return;
        if (!loading_) {
            for (T& item : items) syncItem(*this, item);
            return;
        }
        if (count < 0 || static_cast<std::size_t>(count) > values_.size() - position_) {
            fail("a list of " + std::to_string(count) + " items, with " +
                 std::to_string(values_.size() - position_) + " values left");
            return;
        }
        std::vector<T> read;
        for (int i = 0; i < count && ok_; ++i) {
            T item{};
            syncItem(*this, item);
            read.push_back(std::move(item));
        }
        if (ok_) items = std::move(read);
    }

    // A record's own check that failed (a count against a registry, a range).
    void fail(const std::string& why);

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // The end of the record: reading fails when values are left over that the format does not
    // ignore, writing when the record grew too long. Then ok().
    bool finish();

    // The record written so far.
    const std::string& text() const { return text_; }

private:
    Serializer(bool loading, RecordFormat format) : loading_(loading), format_(std::move(format)) {}

    template <class T>
    void syncValue(T& v, const T* fallback);
    void put(std::string value);
    std::string where() const;

    bool loading_;
    RecordFormat format_;
    bool ok_ = true;
    std::string error_;
    std::string text_;  // writing: the record; reading: a copy of its text
    // Reading: where each value lies in text_ (offset, length).
    std::vector<std::pair<std::size_t, std::size_t>> values_;
    std::size_t position_ = 0;  // values read, or written
};

// Reads `text` into `target` through sync(Serializer&, T&): all or nothing.
template <class T, class Sync>
bool readRecord(std::string_view text, T& target, Sync&& sync, const RecordFormat& format = {},
                std::string* error = nullptr) {
    Serializer s = Serializer::reader(text, format);
    T read = target;
    if (s.ok()) sync(s, read);
    if (!s.finish()) {
        if (error) *error = s.error();
        return false;
    }
    target = std::move(read);
    return true;
}

// Writes `value` through the same sync routine into *text: all or nothing.
template <class T, class Sync>
bool writeRecord(const T& value, Sync&& sync, std::string* text, const RecordFormat& format = {},
                 std::string* error = nullptr) {
    Serializer s = Serializer::writer(format);
    T copy = value;
    sync(s, copy);
    if (!s.finish()) {
        if (error) *error = s.error();
        return false;
    }
    *text = s.text();
    return true;
}

}  // namespace save
