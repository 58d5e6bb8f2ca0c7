/*
 * Checks the sound mixer on time that the tests move themselves: positions, loop ends and
 * completion handlers progress only through advance(), given in milliseconds. A test plays a
 * sound, sets onComplete on the returned channel before advancing, and then reads the channel's
 * state. The mixer also records what happened in an event list, which several tests compare to pin
 * the order of plays, stops and completions. A stop and a natural end are kept apart throughout:
 * only the natural end runs the handler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound.h"

using namespace rt;

namespace {

struct MixerTest : ::testing::Test {
    MixerTest() {
        mixer.addSound("beep", 100);
        mixer.addSound("music", 1000);
    }
    // Joins each event's kind and name, so a whole run compares as one list. stopAll has no sound
    // name and comes out as "stopAll:".
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& e : mixer.events()) out.push_back(e.kind + ":" + e.name);
        return out;
    }
    RecordingMixer mixer;
};

using Kinds = std::vector<std::string>;

}  // namespace

TEST_F(MixerTest, StopNeverCompletesAndKeepsPosition) {
    auto ch = mixer.play("music", 0, 1, 1);
    ASSERT_TRUE(ch);
    int completions = 0;
    ch->onComplete = [&] { ++completions; };
    mixer.advance(250);
    EXPECT_DOUBLE_EQ(ch->position(), 250);
    ch->stop();
    mixer.advance(5000);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(ch->playing());
    EXPECT_DOUBLE_EQ(ch->position(), 250);
    EXPECT_EQ(kinds(), (Kinds{"play:music", "stop:music"}));
}

// Loop counts 0 and 1 both play once. Otherwise the total is the loops times the length after the
// offset: 2 loops from 400 take 2 x 600 = 1200 ms, and at 1190 the second loop is 590 ms in, at
// position 990.
TEST_F(MixerTest, CompletesOnceAfterTheLastLoop) {
    // "music" is 1000 ms; each loop replays from the start offset.
    const struct {
        int loops;
        double startMs;
        double total;       // when the last loop ends
        double positionAt;  // position 10 ms before that
    } cases[] = {{0, 0, 1000, 990},
                 {1, 0, 1000, 990},
                 {3, 0, 3000, 990},
                 {2, 400, 1200, 990},
                 {9999999, 900, 999999900, 990}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " start " << c.startMs);
        auto ch = mixer.play("music", c.startMs, c.loops, 1);
        ASSERT_TRUE(ch);
        EXPECT_DOUBLE_EQ(ch->position(), c.startMs);
        int completions = 0;
        ch->onComplete = [&] { ++completions; };
        // A single step may cross many loop ends, nearly ten million in the last case, without
        // completing early.
        mixer.advance(c.total - 10);
        EXPECT_NEAR(ch->position(), c.positionAt, 1e-6);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(ch->playing());
        mixer.advance(10);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(ch->playing());
        mixer.advance(5000);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(MixerTest, StartOffsetAppliesToEveryLoop) {
    auto ch = mixer.play("beep", 60, 5, 1);  // loops of 40 ms: 60..100
    mixer.advance(50);
    // 50 ms is one loop of 40 plus 10, so 60 + 10 = 70. The next 45 make 95, two loops plus 15, so
    // 75.
    EXPECT_DOUBLE_EQ(ch->position(), 70);
    mixer.advance(45);
    EXPECT_DOUBLE_EQ(ch->position(), 75);
}

TEST_F(MixerTest, NoChannelForUnknownSoundOrWithoutAudio) {
    EXPECT_EQ(mixer.play("nope", 0, 1, 1), nullptr);
    EXPECT_FALSE(mixer.hasSound("nope"));
    EXPECT_EQ(mixer.soundLength("nope"), 0);
    EXPECT_EQ(mixer.soundLength("beep"), 100);
    mixer.setAudioAvailable(false);
    EXPECT_EQ(mixer.play("beep", 0, 1, 1), nullptr);
    // A refused play leaves no event, so the list shows only sounds that really started.
    EXPECT_TRUE(mixer.events().empty());
}

TEST_F(MixerTest, StopAllSilencesEveryChannelWithoutCompletions) {
    auto a = mixer.play("beep", 0, 1, 1);
    auto b = mixer.play("music", 0, 9999, 0);
    int completions = 0;
    a->onComplete = b->onComplete = [&] { ++completions; };
    mixer.advance(30);
    mixer.stopAll();
    mixer.advance(10000);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a->playing() || b->playing());
    EXPECT_DOUBLE_EQ(a->position(), 30);
    EXPECT_EQ(mixer.playingCount(), 0u);
    // stopAll is recorded as one event, not as a stop for each channel.
    EXPECT_EQ(kinds(), (Kinds{"play:beep", "play:music", "stopAll:"}));
}

// NaN counts as silence. The channel reports its own volume, not its product with the global one:
// with both set to 0.25 it still reads 0.25.
TEST_F(MixerTest, VolumesAreClamped) {
    const struct {
        double in, out;
    } cases[] = {{-1, 0}, {0, 0}, {0.25, 0.25}, {1, 1}, {2, 1}, {NAN, 0}};
    for (const auto& c : cases) {
        mixer.setGlobalVolume(c.in);
        EXPECT_EQ(mixer.globalVolume(), c.out) << c.in;
        auto ch = mixer.play("beep", 0, 1, c.in);
        EXPECT_EQ(ch->volume(), c.out) << c.in;
    }
}

TEST_F(MixerTest, CompletionHandlerMayPlayAndStopSounds) {
    auto first = mixer.play("beep", 0, 1, 1);
    auto other = mixer.play("beep", 0, 1, 1);  // due in the same step as `first`
    std::shared_ptr<SoundChannel> next;
    // The handler runs in the middle of advance(), so the mixer must bear a channel being stopped
    // and another being added while it goes through the ones that are due.
    first->onComplete = [&] {
        other->stop();
        next = mixer.play("music", 0, 1, 1);
    };
    int otherCompleted = 0;
    other->onComplete = [&] { ++otherCompleted; };
    mixer.advance(150);
    EXPECT_EQ(otherCompleted, 0);  // stopped before its due completion ran
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->position(), 0);  // started within the step, moves from the next one
    mixer.advance(100);
    EXPECT_DOUBLE_EQ(next->position(), 100);
    EXPECT_EQ(kinds(),
              (Kinds{"play:beep", "play:beep", "complete:beep", "stop:beep", "play:music"}));
}

TEST_F(MixerTest, HandlerHoldingItsChannelIsReleased) {
    std::weak_ptr<SoundChannel> weak;
    {
        auto ch = mixer.play("beep", 0, 1, 1);
        // The handler owns the channel that owns the handler, a cycle that would keep both alive.
        // Once the inner scope has dropped the test's own pointer, the channel can go only if
        // completion also lets go of the handler.
        ch->onComplete = [ch] {};
        weak = ch;
    }
    mixer.advance(100);
    EXPECT_TRUE(weak.expired());
}
