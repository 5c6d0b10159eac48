// Sound on the frame clock: completion after the manifest's duration times
// the loop count, never after a stop, never inside play(); volumes reach the
// device scaled by the master volume.
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using platform::SoundSystem;

constexpr double frameMs = 1000.0 / 25;  // 25 frames per second

platform::SoundManifest testManifest()
{
    platform::SoundManifest manifest;
    manifest.add({"detect_audio", 200, {}});
    manifest.add({"fondo_celda", 1000, "/sounds/fondo_celda.ogg"});
    manifest.add({"odd", 100, {}});  // not a whole number of frames
    return manifest;
}

// Remembers what the system asked of the device.
struct FakeOutput : platform::AudioOutput {
    struct Started {
        std::string name;
        double startMs;
        int loops;
    };
    std::map<std::uint64_t, Started> started;
    std::map<std::uint64_t, double> volume;
    std::vector<std::uint64_t> stopped;

    std::optional<std::string> start(std::uint64_t id, const platform::SoundInfo& sound, double startMs, int loops,
                                     double v) override
    {
        started[id] = {sound.name, startMs, loops};
        volume[id] = v;
        return std::nullopt;
    }
    void stop(std::uint64_t id) override { stopped.push_back(id); }
    void setVolume(std::uint64_t id, double v) override { volume[id] = v; }
};

int framesUntilComplete(SoundSystem& sound, const platform::ChannelHandle& channel, int limit = 1000)
{
    bool done = false;
    channel->onComplete([&] { done = true; });
    for (int frame = 1; frame <= limit; ++frame) {
        sound.advance(frameMs);
        if (done) return frame;
    }
    return -1;
}

struct CompletionCase {
    const char* name;
    double startMs;
    int loops;
    int frames;
};

TEST(Sound, CompletesOnTheFrameClockAfterItsLengthTimesItsLoops)
{
    const CompletionCase cases[] = {
        {"detect_audio", 0, 1, 5},     // 200 ms at 25 fps
        {"detect_audio", 0, 0, 5},     // no loop count means once
        {"detect_audio", 0, -3, 5},
        {"detect_audio", 0, 3, 15},    // loops multiply
        {"detect_audio", 120, 1, 2},   // from 120 ms: 80 ms left
        {"detect_audio", 120, 2, 4},   // every loop restarts at the start position
        {"detect_audio", 900, 1, 1},   // start past the end: over at the next frame
        {"odd", 0, 1, 3},              // 100 ms ends within the third frame
        {"fondo_celda", 0, 9999, -1},  // still going after 1000 frames
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " start " + std::to_string(c.startMs) + " loops " + std::to_string(c.loops));
        SoundSystem sound(testManifest());
        auto result = sound.play(c.name, c.startMs, c.loops);
        ASSERT_TRUE(result.channel);
        EXPECT_EQ(framesUntilComplete(sound, result.channel), c.frames);
    }
}

TEST(Sound, CompletionIsNeverDeliveredInsidePlay)
{
    SoundSystem sound(testManifest());
    int completions = 0;
    auto first = sound.play("detect_audio").channel;
    first->onComplete([&] {
        ++completions;
        // Started from a completion: its own completion comes on a later frame.
        auto again = sound.play("detect_audio", 200).channel;
        again->onComplete([&] { ++completions; });
        sound.dispatchEvents();
        EXPECT_EQ(completions, 1);
    });
    for (int i = 0; i < 5; ++i) sound.advance(frameMs);
    EXPECT_EQ(completions, 1);
    sound.advance(frameMs);
    EXPECT_EQ(completions, 2);
    sound.advance(frameMs * 10);
    EXPECT_EQ(completions, 2);  // once only
}

TEST(Sound, StopPreventsCompletion)
{
    SoundSystem sound(testManifest());
    auto stopped = sound.play("detect_audio").channel;
    auto stoppedByAll = sound.play("detect_audio").channel;
    int completions = 0;
    stopped->onComplete([&] { ++completions; });
    stoppedByAll->onComplete([&] { ++completions; });
    sound.advance(frameMs * 2);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    EXPECT_DOUBLE_EQ(stopped->position(), 80);  // frozen where it stopped
    sound.stopAll();
    EXPECT_EQ(sound.playingCount(), 0u);
    sound.advance(frameMs * 20);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stopped->completed());
}

// A channel the program waits on (the audio probe) outlasts stopAll(), on the
// clock and on the device, and still ends when its own stop() is called or
// the system goes.
TEST(Sound, AChannelKeptThroughStopAllPlaysOnAndCompletes)
{
    auto output = std::make_unique<FakeOutput>();
    FakeOutput& device = *output;
    auto sound = std::make_unique<SoundSystem>(testManifest(), std::move(output));
    auto probe = sound->play("detect_audio").channel;
    probe->keepThroughStopAll();
    auto music = sound->play("fondo_celda").channel;
    sound->advance(frameMs);
    sound->stopAll();
    EXPECT_FALSE(music->playing());
    EXPECT_TRUE(probe->playing());
    EXPECT_EQ(device.stopped.size(), 1u);  // the music only
    ASSERT_EQ(sound->playingChannels().size(), 1u);
    EXPECT_EQ(sound->playingChannels()[0], probe);
    EXPECT_EQ(framesUntilComplete(*sound, probe), 4);  // the 200 ms run to their end

    auto kept = sound->play("fondo_celda").channel;
    kept->keepThroughStopAll();
    sound->stopAll();
    kept->stop();
    EXPECT_FALSE(kept->playing());
    auto last = sound->play("fondo_celda").channel;
    last->keepThroughStopAll();
    sound.reset();
    EXPECT_FALSE(last->playing());
}

TEST(Sound, ACompletionCallbackCanStopAnotherDueCompletion)
{
    SoundSystem sound(testManifest());
    auto a = sound.play("detect_audio").channel;
    auto b = sound.play("detect_audio").channel;
    std::vector<std::string> heard;
    a->onComplete([&] {
        heard.push_back("a");
        b->stop();
    });
    b->onComplete([&] { heard.push_back("b"); });
    for (int i = 0; i < 5; ++i) sound.advance(frameMs);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

TEST(Sound, PositionRunsThroughEachLoopAndRestsAtTheEnd)
{
    SoundSystem sound(testManifest());
    auto channel = sound.play("detect_audio", 40, 2).channel;  // 160 ms a loop
    EXPECT_DOUBLE_EQ(channel->position(), 40);
    sound.advance(frameMs);
    EXPECT_DOUBLE_EQ(channel->position(), 80);
    sound.advance(frameMs * 3);  // 160: the second loop begins
    EXPECT_DOUBLE_EQ(channel->position(), 40);
    EXPECT_TRUE(channel->playing());
    sound.advance(frameMs * 4);
    EXPECT_TRUE(channel->completed());
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 200);
}

TEST(Sound, AnUnknownNameGivesNoChannelAndTheMessage)
{
    SoundSystem sound(testManifest());
    auto result = sound.play("risa_lejana");
    EXPECT_FALSE(result.channel);
    EXPECT_EQ(result.error, "No se ha definido el sonido: risa_lejana");
    EXPECT_EQ(sound.playingCount(), 0u);
}

TEST(Sound, MasterVolumeScalesWhatTheDeviceIsGiven)
{
    auto output = std::make_unique<FakeOutput>();
    FakeOutput& device = *output;
    SoundSystem sound(testManifest(), std::move(output));
    sound.setMasterVolume(0.5);
    auto music = sound.play("fondo_celda", 0, 9999, 0.8).channel;
    ASSERT_EQ(device.started.size(), 1u);
    auto id = device.started.begin()->first;
    EXPECT_EQ(device.started[id].loops, 9999);
    EXPECT_DOUBLE_EQ(device.volume[id], 0.4);

    sound.setMasterVolume(0);
    EXPECT_DOUBLE_EQ(device.volume[id], 0);
    EXPECT_EQ(sound.masterVolume(), 0);
    sound.setMasterVolume(1);
    EXPECT_EQ(sound.masterVolume(), 1);  // reads back exactly
    EXPECT_DOUBLE_EQ(device.volume[id], 0.8);
    music->setVolume(0.25);
    EXPECT_DOUBLE_EQ(device.volume[id], 0.25);

    sound.setMasterVolume(-1);
    EXPECT_EQ(sound.masterVolume(), 0);
    sound.setMasterVolume(7);
    EXPECT_EQ(sound.masterVolume(), 1);
    sound.setMasterVolume(std::nan(""));
    EXPECT_EQ(sound.masterVolume(), 1);

    music->stop();
    EXPECT_EQ(device.stopped, std::vector<std::uint64_t>{id});
}

TEST(Sound, SilentSoundsAndSoundsWithoutAFileStillComplete)
{
    auto output = std::make_unique<FakeOutput>();
    FakeOutput& device = *output;
    SoundSystem sound(testManifest(), std::move(output));
    sound.setMasterVolume(0);
    auto probe = sound.play("detect_audio", 0, 1, 0).channel;  // no file: the device is not asked
    EXPECT_TRUE(device.started.empty());
    EXPECT_EQ(framesUntilComplete(sound, probe), 5);
}

TEST(Sound, TheDeviceIsStoppedWhenTheClockEndsAChannel)
{
    auto output = std::make_unique<FakeOutput>();
    FakeOutput& device = *output;
    SoundSystem sound(testManifest(), std::move(output));
    auto channel = sound.play("fondo_celda").channel;
    EXPECT_EQ(framesUntilComplete(sound, channel), 25);
    EXPECT_EQ(device.stopped.size(), 1u);
}

TEST(Sound, ChannelsOutliveTheSystemSafely)
{
    platform::ChannelHandle channel;
    bool fired = false;
    {
        SoundSystem sound(testManifest());
        channel = sound.play("fondo_celda").channel;
        channel->onComplete([&] { fired = true; });
    }
    EXPECT_FALSE(channel->playing());
    channel->stop();
    channel->setVolume(0.5);
    EXPECT_FALSE(fired);
}

}  // namespace
