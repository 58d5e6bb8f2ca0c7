// Small platform services the game asks for: wall clock, seeded random numbers, one-shot timers,
// classes looked up by name, and the hosting page (functions, parameters, opening addresses).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/diagnostics.h"

namespace rt {

// ---- Clock

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock milliseconds since 1970 (UTC).
    virtual double nowMs() const = 0;
    // Minutes local time is ahead of UTC at that instant (+60 for UTC+1).
    virtual int utcOffsetMinutes(double ms) const = 0;
};

// Moves only when told: the headless host advances it by one frame's time per tick.
class ManualClock : public Clock {
public:
    explicit ManualClock(double startMs = 0, int utcOffsetMinutes = 0)
        : now_(startMs), offset_(utcOffsetMinutes) {}
    double nowMs() const override { return now_; }
    int utcOffsetMinutes(double) const override { return offset_; }
    void setNow(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }
    void setUtcOffsetMinutes(int minutes) { offset_ = minutes; }

private:
    double now_;
    int offset_;
};

class SystemClock : public Clock {
public:
    double nowMs() const override;
    int utcOffsetMinutes(double ms) const override;
};

// "Thu Dec 31 06:31:38 GMT+0000 2026": weekday, month, day, time, offset from UTC and year of
// the instant in local time. "Invalid Date" for a time that is not a number.
std::string localTimeText(double ms, int utcOffsetMinutes);

// ---- Random

// xoshiro256** seeded through splitmix64: the same numbers for a seed on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1);
    // Uniform in [0, 1), from the top 53 bits.
    double next();
    uint64_t nextBits();

private:
    uint64_t s_[4];
};

// ---- Timers

// One-shot timers on a time the host moves forward. Callbacks run only from advance().
class Timers {
public:
    // Without a start time the first advance() sets it, and timers started before then count
    // their delay from it.
    Timers() = default;
    explicit Timers(double nowMs) : now_(nowMs), anchored_(true) {}

    // Due delayMs after the current time (negative or NaN: now). Ids start at 1; 0 is never one.
    int start(double delayMs, std::function<void()> fn);
    // False when the id is not waiting (unknown, fired or cancelled).
    bool cancel(int id);
    // Fires the timers due by nowMs, earliest first, ties in start order. A callback may start
    // or cancel timers; the ones it starts fire from the next advance at the earliest. Time
    // never runs backwards.
    void advance(double nowMs);

    double now() const { return now_; }
    std::size_t waiting() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        std::function<void()> fn;
    };
    std::map<int, Timer> timers_;  // by id, which is also the start order
    double now_ = 0;
    bool anchored_ = false;
    int nextId_ = 1;
};

// ---- Class lookup

// A fixed table from name to factory. Only registered names resolve: an unknown name gives an
// empty factory (or a default T), never a guess.
template <typename T>
class ClassRegistry {
public:
    using Factory = std::function<T()>;

    // False (and reported) for an empty factory or a name already taken; the first one stays.
    bool add(const std::string& name, Factory factory) {
        if (!factory) {
            reportProblem("class registry: empty factory for \"" + name + "\"");
            return false;
        }
        if (!table_.emplace(name, std::move(factory)).second) {
            reportProblem("class registry: \"" + name + "\" is registered twice");
            return false;
        }
        return true;
    }
    Factory find(const std::string& name) const {
        auto it = table_.find(name);
        return it == table_.end() ? Factory() : it->second;
    }
    bool has(const std::string& name) const { return table_.count(name) > 0; }
    T create(const std::string& name) const {
        auto it = table_.find(name);
        return it == table_.end() ? T() : it->second();
    }
    std::size_t size() const { return table_.size(); }

private:
    std::map<std::string, Factory> table_;
};

// ---- Hosting page

class PageBridge {
public:
    virtual ~PageBridge() = default;
    // Nothing when the page lacks the function or the call failed.
    virtual std::optional<std::string> call(const std::string& function,
                                            const std::vector<std::string>& args) = 0;
    virtual std::optional<std::string> parameter(const std::string& name) const = 0;
    // Address of the game file.
    virtual std::string loadedFrom() const = 0;
    // Window "_blank", "_parent" or "_level0"; failures are swallowed. Hosts open "_blank" only
    // for isOpenableAddress() addresses.
    virtual void openAddress(const std::string& url, const std::string& window) = 0;
    // The game started anew in this page, as a load of the page starts it, its files, sound
    // and screen kept; a page that cannot loads itself anew.
    virtual void restartGame() { openAddress(loadedFrom(), "_level0"); }
};

// Non-empty http:// or https:// addresses with a host part and no control characters.
bool isOpenableAddress(const std::string& url);

// A page with no functions and no parameters until told otherwise; records what is asked of it.
class FakePageBridge : public PageBridge {
public:
    struct Call {
        std::string function;
        std::vector<std::string> args;
    };
    struct Opened {
        std::string url;
        std::string window;
    };

    std::optional<std::string> call(const std::string& function,
                                    const std::vector<std::string>& args) override;
    std::optional<std::string> parameter(const std::string& name) const override;
    std::string loadedFrom() const override { return loadedFrom_; }
    void openAddress(const std::string& url, const std::string& window) override;

    void setFunction(const std::string& function, std::string answer);
    void removeFunction(const std::string& function);
    void setParameter(const std::string& name, std::string value);
    void setLoadedFrom(std::string url) { loadedFrom_ = std::move(url); }

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<Opened>& opened() const { return opened_; }

private:
    std::map<std::string, std::string> functions_;
    std::map<std::string, std::string> parameters_;
    std::string loadedFrom_;
    std::vector<Call> calls_;
    std::vector<Opened> opened_;
};

}  // namespace rt
