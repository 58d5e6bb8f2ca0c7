/*
 * Turns instants into local date text, produces repeatable random numbers, runs one-shot timers,
 * tests addresses and plays the part of a hosting page that records its calls. Calendar work goes
 * through day counts relative to 1970, rounded down so that earlier times land on the right day.
 * Timers fire only inside Timers::advance, which the host must keep calling, and their callbacks
 * may start or cancel timers while it runs.
 */
#include "runtime/services.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rt {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so the leap day comes last and the day of the year needs no leap
    // test. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t* y, int* m, int* d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take the leap days out before dividing by 365. On the last day of an era,
    // 146096, they leave 145999 and so year 399; the plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = yoe + era * 400 + (*m <= 2);
}

// Rounds towards minus infinity where / rounds towards zero: one second before 1970 is day -1,
// second 86399, not day 0 with a negative time. b must not be 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

// ---- Clock

double SystemClock::nowMs() const {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

int SystemClock::utcOffsetMinutes(double ms) const {
    if (!std::isfinite(ms)) return 0;
    const std::time_t t = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // The local fields read as if they were UTC, minus the real instant.
    const int64_t asUtc =
        daysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday) * 86400 +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // A zone 3.5 hours behind UTC gives -12600 seconds, so -210 minutes.
    return static_cast<int>(floorDiv(asUtc - static_cast<int64_t>(t), 60));
}

std::string localTimeText(double ms, int utcOffsetMinutes) {
    // The range script dates allow: about 273,790 years either side of 1970.
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "Invalid Date";
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Offsets beyond a day are nonsense; kept within one so the fields stay sane.
    if (utcOffsetMinutes > 1440 || utcOffsetMinutes < -1440) utcOffsetMinutes = 0;
    const int64_t seconds =
        static_cast<int64_t>(std::floor(ms / 1000)) + int64_t{utcOffsetMinutes} * 60;
    const int64_t days = floorDiv(seconds, 86400);
    const int64_t secondOfDay = seconds - days * 86400;
    int64_t year;
    int month, day;
    civilFromDays(days, &year, &month, &day);
    const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char text[80];
    std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02d%02d %lld",
                  weekdays[weekday], months[month - 1], day, static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                  utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60,
                  static_cast<long long>(year));
    return text;
}

// ---- Random

Random::Random(uint64_t seed) {
    // Each call moves seed on, and splitmix64 maps different inputs to different outputs, so the
    // four words differ. They can't all be zero, a state nextBits would never leave.
    for (auto& s : s_) s = splitmix64(seed);
}

uint64_t Random::nextBits() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::next() {
    // The largest value is (2^53 - 1) / 2^53, which a double holds exactly, so 1 is never
    // returned.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

// ---- Timers

int Timers::start(double delayMs, std::function<void()> fn) {
    if (!(delayMs > 0)) delayMs = 0;
    const int id = nextId_++;
    timers_.emplace(id, Timer{now_ + delayMs, std::move(fn)});
    return id;
}

bool Timers::cancel(int id) {
    return timers_.erase(id) > 0;
}

void Timers::advance(double nowMs) {
    if (std::isnan(nowMs)) return;
    if (!anchored_) {
        // Until now delays were counted from a placeholder time of 0. Shifting them makes a 50 ms
        // timer started beforehand due at 1050 when the first advance says 1000.
        for (auto& [id, t] : timers_) t.due += nowMs - now_;
        now_ = nowMs;
        anchored_ = true;
    }
    // Callbacks see this final time, not their own due time: a timer due at 100 that fires in
    // advance(130) and restarts itself with 100 is next due at 230.
    if (nowMs > now_) now_ = nowMs;
    // Timers started by callbacks wait for the next advance, so a timer that restarts itself
    // with no delay cannot hold the host here.
    const int limit = nextId_;
    for (;;) {
        auto best = timers_.end();
        // The search starts over after each callback, since that callback may have cancelled
        // others. Ids ascend and the comparison is strict, so the earlier start wins a tie.
        for (auto it = timers_.begin(); it != timers_.end() && it->first < limit; ++it)
            if (it->second.due <= now_ &&
                (best == timers_.end() || it->second.due < best->second.due))
                best = it;
        if (best == timers_.end()) break;
        // Taken out of the map before it runs, so the callback can change the map freely, and
        // cancelling its own id gives false.
        auto fn = std::move(best->second.fn);
        timers_.erase(best);
        if (fn) fn();
    }
}

// ---- Hosting page

bool isOpenableAddress(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        std::size_t i = 0;
        for (; scheme[i]; ++i) {
            if (i >= url.size()) return false;
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return i < url.size() && url[i] != '/';  // something after the slashes: the host
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (char ch : url) {
        // Unsigned, because bytes from 0x80 up could be negative as plain char and would be
        // refused as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::optional<std::string> FakePageBridge::call(const std::string& function,
                                                const std::vector<std::string>& args) {
    // Recorded before the lookup, so calls to functions the page lacks show up in calls() too.
    calls_.push_back({function, args});
    auto it = functions_.find(function);
    if (it == functions_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> FakePageBridge::parameter(const std::string& name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

void FakePageBridge::openAddress(const std::string& url, const std::string& window) {
    // Only noted, whatever the address; the default restartGame also ends up here, with window
    // "_level0".
    opened_.push_back({url, window});
}

void FakePageBridge::setFunction(const std::string& function, std::string answer) {
    functions_[function] = std::move(answer);
}

void FakePageBridge::removeFunction(const std::string& function) {
    functions_.erase(function);
}

void FakePageBridge::setParameter(const std::string& name, std::string value) {
    parameters_[name] = std::move(value);
}

}  // namespace rt
