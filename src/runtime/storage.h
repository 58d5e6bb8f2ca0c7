// Named local records holding one text each: the game's settings, version and saved game.
// A write is stored at once, fails at once, or waits for the player's permission and is answered
// later. Every backend shares the write switch here so the tests and the headless host can walk
// the failed and pending paths, which a desktop never takes by itself.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace rt {

enum class WriteResult { Stored, Failed, Pending };
enum class WriteMode { Normal, Fail, Pending };

class LocalStorage {
public:
    using Answer = std::function<void(bool stored)>;

    virtual ~LocalStorage() = default;

    // Nothing when the record is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Bytes of the stored text; 0 = nothing.
    virtual std::size_t storedSize(const std::string& name) = 0;
    // True when a record was there.
    virtual bool remove(const std::string& name) = 0;

    // The minimum size is the room the game asks for; backends with a quota may use it.
    // onAnswer is called only for Pending, later, from answerPending(). A failed or refused write
    // leaves the record that was stored before untouched.
    WriteResult write(const std::string& name, const std::string& text, std::size_t minimumSize,
                      Answer onAnswer);

    void setWriteMode(WriteMode mode) { mode_ = mode; }
    WriteMode writeMode() const { return mode_; }
    // Answers the oldest pending write: stores its text when true. False when none was waiting.
    bool answerPending(bool stored);
    std::size_t pendingCount() const { return pending_.size(); }

protected:
    // Replaces the record with the text; false when that failed and the old record is kept.
    virtual bool store(const std::string& name, const std::string& text,
                       std::size_t minimumSize) = 0;

private:
    struct PendingWrite {
        std::string name;
        std::string text;
        std::size_t minimumSize;
        Answer onAnswer;
    };
    WriteMode mode_ = WriteMode::Normal;
    std::deque<PendingWrite> pending_;
};

class MemoryStorage : public LocalStorage {
public:
    std::optional<std::string> read(const std::string& name) override;
    std::size_t storedSize(const std::string& name) override;
    bool remove(const std::string& name) override;

protected:
    bool store(const std::string& name, const std::string& text, std::size_t minimumSize) override;

private:
    std::map<std::string, std::string> records_;
};

}  // namespace rt
