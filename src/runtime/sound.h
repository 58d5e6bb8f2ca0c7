// Library sounds played by name on channels. The game only sees SoundSystem and SoundChannel;
// the browser host backs them with WebAudio, the headless host and the tests with RecordingMixer,
// which plays nothing and moves its channels only when told to.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class SoundChannel {
public:
    virtual ~SoundChannel() = default;

    // Milliseconds within the sound: the place in the current loop, from the start offset on.
    // Stays where it was after stop(), so a paused voice can resume from it.
    virtual double position() const = 0;
    // No completion fires after a stop, not even one that was already due.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;

    // Fired once after the last loop, from the host's advance call and never from play().
    std::function<void()> onComplete;
};

class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    // Loops is the play count (0 or 1 = once); the start offset applies to every loop. Volume is
    // 0..1. Returns nullptr for an unknown sound or when audio cannot play.
    virtual std::shared_ptr<SoundChannel> play(const std::string& name, double startMs, int loops,
                                               double volume) = 0;
    virtual bool hasSound(const std::string& name) const = 0;
    // Milliseconds, 0 when unknown.
    virtual double soundLength(const std::string& name) const = 0;
    virtual void stopAll() = 0;

    double globalVolume() const { return globalVolume_; }
    // Clamped to 0..1 (NaN counts as 0).
    void setGlobalVolume(double volume);

protected:
    // Lets a backend apply the new value to its output.
    virtual void globalVolumeChanged(double /*volume*/) {}

private:
    double globalVolume_ = 1;
};

// 0..1, NaN as 0.
double clampVolume(double volume);

// The arguments of the play() call as passed; "stop" and "complete" repeat their channel's.
struct SoundEvent {
    std::string kind;  // "play", "stop", "complete", "stopAll"
    std::string name;  // empty for "stopAll"
    double startMs = 0;
    int loops = 0;
    double volume = 0;
};

// Silent mixer with a timeline of its own: advance() moves every playing channel and fires the
// completions that became due, after all channels have moved, in the order they were started.
class RecordingMixer : public SoundSystem {
public:
    RecordingMixer();
    ~RecordingMixer() override;

    void addSound(const std::string& name, double lengthMs);
    void setAudioAvailable(bool available) { audioAvailable_ = available; }
    bool audioAvailable() const { return audioAvailable_; }

    std::shared_ptr<SoundChannel> play(const std::string& name, double startMs, int loops,
                                       double volume) override;
    bool hasSound(const std::string& name) const override;
    double soundLength(const std::string& name) const override;
    void stopAll() override;

    // A completion handler may play or stop sounds; channels it starts move from the next call.
    void advance(double ms);

    std::size_t playingCount() const;
    const std::vector<SoundEvent>& events() const;
    void clearEvents();

private:
    class Channel;
    std::map<std::string, double> lengths_;
    std::vector<std::shared_ptr<Channel>> channels_;  // playing, in start order
    std::shared_ptr<std::vector<SoundEvent>> log_;    // shared with channels that outlive us
    bool audioAvailable_ = true;
};

}  // namespace rt
