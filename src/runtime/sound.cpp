/*
 * Clamps volumes and simulates playback without output. RecordingMixer::play makes a Channel that
 * copies the sound's length, and advance moves the channels along their loops and then runs
 * completions. The mixer and its channels write to one shared event log, which the channels
 * reference weakly because the game may hold them after the mixer is gone. A channel leaves the
 * Playing state once and never returns to it.
 */
#include "runtime/sound.h"

#include <algorithm>
#include <cmath>

namespace rt {

double clampVolume(double volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return volume < 1 ? volume : 1;
}

void SoundSystem::setGlobalVolume(double volume) {
    globalVolume_ = clampVolume(volume);
    globalVolumeChanged(globalVolume_);
}

class RecordingMixer::Channel : public SoundChannel {
public:
    // The clamp needs a length of at least 0, which addSound ensures. Members initialise in
    // declaration order, so start_ must stay declared before position_, and name_ before call_,
    // which reads it after the parameter was moved from. call_ keeps the raw arguments, not the
    // clamped ones.
    Channel(std::string name, double lengthMs, double startMs, int loops, double volume,
            std::weak_ptr<std::vector<SoundEvent>> log)
        : name_(std::move(name)),
          length_(lengthMs),
          start_(std::isnan(startMs) ? 0 : std::clamp(startMs, 0.0, lengthMs)),
          plays_(loops > 1 ? loops : 1),
          volume_(clampVolume(volume)),
          position_(start_),
          call_{"", name_, startMs, loops, volume},
          log_(std::move(log)) {}

    double position() const override { return position_; }
    bool playing() const override { return state_ == State::Playing; }
    double volume() const override { return volume_; }
    void setVolume(double volume) override { volume_ = clampVolume(volume); }

    void stop() override {
        if (state_ != State::Playing) return;
        state_ = State::Stopped;
        onComplete = nullptr;  // drops handlers that hold this channel
        record("stop");
    }

    // Silent stop for when the mixer goes away.
    void abandon() {
        state_ = State::Stopped;
        onComplete = nullptr;
    }

    // True when this step reached the end of the last loop.
    bool move(double ms) {
        // With length 1000, start 200 and 2 plays a loop lasts 800: at 900 elapsed the position is
        // 300, and at 1600 the channel is due. A start at the very end leaves no loop and is due
        // on the first move.
        elapsed_ += ms;
        const double loopLength = length_ - start_;
        // The product stays finite even for play counts in the millions.
        if (loopLength <= 0 || elapsed_ >= loopLength * plays_) {
            position_ = length_;
            return true;
        }
        position_ = start_ + std::fmod(elapsed_, loopLength);
        return false;
    }

    void finish() {
        // An earlier handler in the same advance may have stopped this channel after it became
        // due; it must then stay silent.
        if (state_ != State::Playing) return;
        state_ = State::Done;
        record("complete");
        // Moved out first: it fires once, and a handler may replace it or drop the channel.
        auto handler = std::move(onComplete);
        onComplete = nullptr;
        if (handler) handler();
    }

private:
    enum class State { Playing, Stopped, Done };

    void record(const char* kind) {
        auto log = log_.lock();
        if (!log) return;
        SoundEvent e = call_;
        e.kind = kind;
        log->push_back(std::move(e));
    }

    std::string name_;
    double length_;
    double start_;
    int plays_;
    double volume_;
    double position_;
    double elapsed_ = 0;
    State state_ = State::Playing;
    SoundEvent call_;  // the arguments of play(), repeated in this channel's later events
    std::weak_ptr<std::vector<SoundEvent>> log_;
};

RecordingMixer::RecordingMixer() : log_(std::make_shared<std::vector<SoundEvent>>()) {}

RecordingMixer::~RecordingMixer() {
    for (auto& c : channels_) c->abandon();
}

void RecordingMixer::addSound(const std::string& name, double lengthMs) {
    // An unusable length is stored as 0, so the sound is still known and playable but completes on
    // the next advance.
    lengths_[name] = lengthMs > 0 && std::isfinite(lengthMs) ? lengthMs : 0;
}

std::shared_ptr<SoundChannel> RecordingMixer::play(const std::string& name, double startMs,
                                                   int loops, double volume) {
    auto it = lengths_.find(name);
    // A refused play leaves no event in the log.
    if (it == lengths_.end() || !audioAvailable_) return nullptr;
    log_->push_back({"play", name, startMs, loops, volume});
    auto channel = std::make_shared<Channel>(name, it->second, startMs, loops, volume, log_);
    channels_.push_back(channel);
    return channel;
}

bool RecordingMixer::hasSound(const std::string& name) const {
    return lengths_.count(name) > 0;
}

double RecordingMixer::soundLength(const std::string& name) const {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? 0 : it->second;
}

void RecordingMixer::stopAll() {
    log_->push_back({"stopAll", "", 0, 0, 0});
    // Copied: stopping frees handlers, whose captures might touch the mixer.
    auto channels = std::move(channels_);
    // A moved-from vector has no promised content, so it is emptied explicitly. The channels then
    // end through abandon, leaving the single "stopAll" event instead of one "stop" each.
    channels_.clear();
    for (auto& c : channels) c->abandon();
}

void RecordingMixer::advance(double ms) {
    if (!(ms > 0)) ms = 0;
    // Holds its own references, so a handler may call play or stopAll and change channels_ without
    // disturbing the loop over the due ones.
    std::vector<std::shared_ptr<Channel>> due;
    for (auto& c : channels_)
        if (c->playing() && c->move(ms)) due.push_back(c);
    // Every channel has moved before any handler runs, so handlers see one consistent instant.
    for (auto& c : due) c->finish();
    // Channels stopped since the last advance are dropped here too, which is why playingCount
    // tests each one. remove_if keeps the start order that completions follow.
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(),
                                   [](const std::shared_ptr<Channel>& c) { return !c->playing(); }),
                    channels_.end());
}

std::size_t RecordingMixer::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(channels_.begin(), channels_.end(),
                      [](const std::shared_ptr<Channel>& c) { return c->playing(); }));
}

const std::vector<SoundEvent>& RecordingMixer::events() const {
    return *log_;
}

void RecordingMixer::clearEvents() {
    // Empties the same vector the channels point to, so running ones go on logging into it.
    log_->clear();
}

}  // namespace rt
