#pragma once
// Sound by name on the game's frame clock. A channel lasts the manifest's
// duration times its loop count, counted by advance() from the main loop, and
// then reports completion. An audio device, when there is one, only makes the
// sound heard: timing and completion are the same with it, without it, and
// headless.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_manifest.h"

namespace platform {

class SoundSystem;

// The part of sound that needs a device. Channel ids are the system's own.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts hearing the sound's file from startMs, loops times in all; a
    // returned text says why it cannot be heard (the channel runs anyway).
    virtual std::optional<std::string> start(std::uint64_t channelId, const SoundInfo& sound, double startMs, int loops,
                                             double volume) = 0;
    virtual void stop(std::uint64_t channelId) = 0;
    virtual void setVolume(std::uint64_t channelId, double volume) = 0;
};

class SoundChannel {
public:
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    const std::string& soundName() const { return soundName_; }
    // Milliseconds into the sound: from the start position through the end of
    // each loop; the sound's length once it has completed; frozen by stop().
    double position() const;
    bool playing() const { return owner_ != nullptr; }
    bool completed() const { return completed_; }
    // Ends the sound now; no completion is reported for it, not even one that
    // is due but not yet delivered.
    void stop();

    double volume() const { return volume_; }
    void setVolume(double volume);

    // Called once, between frames, when the last loop has ended (never after
    // stop()). Replaces an earlier callback.
    void onComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    // A channel that SoundSystem::stopAll() leaves playing: one whose end the
    // program waits for to learn something, not one the player listens to.
    void keepThroughStopAll() { keptThroughStopAll_ = true; }
    bool keptThroughStopAll() const { return keptThroughStopAll_; }

private:
    friend class SoundSystem;
    SoundChannel(SoundSystem* owner, std::uint64_t id, const SoundInfo& sound, double startMs, int loops,
                 double volume);

    SoundSystem* owner_;  // set while playing
    std::uint64_t id_;
    std::string soundName_;
    double durationMs_;
    double startMs_;
    double loopMs_;
    double totalMs_;
    double elapsedMs_ = 0;
    double volume_;
    bool completed_ = false;
    bool keptThroughStopAll_ = false;
    std::function<void()> onComplete_;
};

using ChannelHandle = std::shared_ptr<SoundChannel>;

struct PlayResult {
    ChannelHandle channel;  // none when the sound is unknown
    std::string error;      // "No se ha definido el sonido: <name>" for an unknown name
    std::string warning;    // the sound plays but cannot be heard (no file, bad file)
};

class SoundSystem {
public:
    explicit SoundSystem(SoundManifest manifest, std::unique_ptr<AudioOutput> output = nullptr);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Plays a sound of the manifest from startMs (clamped to the sound) loops
    // times (at least once) at a volume of 0 to 1.
    PlayResult play(std::string_view name, double startMs = 0, int loops = 1, double volume = 1);

    // Moves every channel on by one frame's time, then delivers the
    // completions that became due.
    void advance(double ms);
    // Delivers completions that are due; does nothing when called from inside
    // a completion callback (the outer delivery carries on).
    void dispatchEvents();

    // Stops every channel but those kept through it; none of the stopped
    // ones reports completion.
    void stopAll();
    // Scales every channel; 0 to 1, and reads back exactly what was set.
    void setMasterVolume(double volume);
    double masterVolume() const { return masterVolume_; }

    std::size_t playingCount() const { return playing_.size(); }
    // The channels playing now, oldest first.
    const std::vector<ChannelHandle>& playingChannels() const { return playing_; }
    const SoundManifest& manifest() const { return manifest_; }
    bool hasOutput() const { return output_ != nullptr; }

private:
    friend class SoundChannel;
    void stopChannel(SoundChannel& channel);
    void channelVolumeChanged(SoundChannel& channel);
    void stopChannels(bool keptOnesToo);

    SoundManifest manifest_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<ChannelHandle> playing_;
    std::vector<ChannelHandle> due_;  // completed, callback not yet run
    std::uint64_t nextId_ = 1;
    double masterVolume_ = 1;
    bool dispatching_ = false;
};

}  // namespace platform
