/*
 * Runs sound channels on frame time. play() puts a channel in playing_, advance() moves finished
 * ones to due_, and dispatchEvents() then runs their callbacks. A channel's owner_ is set only
 * while it is playing, so a handle kept longer cannot reach the system or the device through it.
 * The audio output is told what to do but never asked how far a sound has come.
 */
#include "platform/sound.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Sums of frame times are not exact; a channel this close to its end has
// ended.
constexpr double endSlackMs = 1e-6;

// Infinite values clamp to 0 or 1; only NaN takes the fallback, which the setters pass as the
// current volume so that it changes nothing.
double clampVolume(double volume, double fallback)
{
    if (std::isnan(volume)) return fallback;
    return std::clamp(volume, 0.0, 1.0);
}

}  // namespace

// Later values use earlier members, so the declaration order in the class matters. Each loop
// restarts at startMs: a 1000 ms sound from 400 with 3 loops has a loop of 600 and a total of
// 1800.
SoundChannel::SoundChannel(SoundSystem* owner, std::uint64_t id, const SoundInfo& sound, double startMs, int loops,
                           double volume)
    : owner_(owner),
      id_(id),
      soundName_(sound.name),
      durationMs_(sound.durationMs),
      startMs_(std::isfinite(startMs) ? std::clamp(startMs, 0.0, sound.durationMs) : 0.0),
      loopMs_(durationMs_ - startMs_),
      totalMs_(loopMs_ * std::max(loops, 1)),
      volume_(clampVolume(volume, 1))
{
}

double SoundChannel::position() const
{
    if (completed_) return durationMs_;
    // std::fmod() by zero gives NaN, so a start at the very end is answered here. Otherwise, with
    // start 400 and loop 600, 700 ms elapsed gives 500.
    if (loopMs_ <= 0) return startMs_;
    return startMs_ + std::fmod(elapsedMs_, loopMs_);
}

void SoundChannel::stop()
{
    // Also drops a completion that is due but not yet delivered.
    onComplete_ = nullptr;
    if (owner_) owner_->stopChannel(*this);
}

void SoundChannel::setVolume(double volume)
{
    volume_ = clampVolume(volume, volume_);
    if (owner_) owner_->channelVolumeChanged(*this);
}

SoundSystem::SoundSystem(SoundManifest manifest, std::unique_ptr<AudioOutput> output)
    : manifest_(std::move(manifest)), output_(std::move(output))
{
}

// Handles may outlive the system; this clears their owner_, so later calls on them do not reach a
// destroyed object.
SoundSystem::~SoundSystem()
{
    stopChannels(true);
}

PlayResult SoundSystem::play(std::string_view name, double startMs, int loops, double volume)
{
    PlayResult result;
    const SoundInfo* sound = manifest_.find(name);
    if (!sound) {
        result.error = "No se ha definido el sonido: " + std::string(name);
        return result;
    }
    // The constructor is private, so std::make_shared could not call it.
    auto channel = ChannelHandle(new SoundChannel(this, nextId_++, *sound, startMs, loops, volume));
    if (output_ && !sound->file.empty()) {
        if (auto problem = output_->start(channel->id_, *sound, channel->startMs_, std::max(loops, 1),
                                          channel->volume_ * masterVolume_)) {
            result.warning = *problem;
        }
    }
    // The list holds its own handle, so the sound runs on even if the caller drops the result.
    playing_.push_back(channel);
    result.channel = std::move(channel);
    return result;
}

void SoundSystem::advance(double ms)
{
    if (std::isfinite(ms) && ms > 0) {
        // A completion callback may start or stop sounds, but callbacks run
        // only in dispatchEvents(), after this loop.
        std::vector<ChannelHandle> stillPlaying;
        stillPlaying.reserve(playing_.size());
        for (auto& channel : playing_) {
            channel->elapsedMs_ += ms;
            // A sound of zero length ends at the first positive frame time.
            if (channel->elapsedMs_ + endSlackMs >= channel->totalMs_) {
                channel->completed_ = true;
                channel->owner_ = nullptr;
                if (output_) output_->stop(channel->id_);
                due_.push_back(channel);
            } else {
                stillPlaying.push_back(channel);
            }
        }
        playing_ = std::move(stillPlaying);
    }
    dispatchEvents();
}

void SoundSystem::dispatchEvents()
{
    // A nested call leaves the work to the outer loop, which runs until due_ is empty.
    if (dispatching_) return;
    dispatching_ = true;
    while (!due_.empty()) {
        // Callbacks may add to due_, so the loop walks a batch that they cannot change.
        auto batch = std::move(due_);
        due_.clear();
        for (auto& channel : batch) {
            // Moved out first: the callback fires once, and a callback that
            // holds its own channel does not keep it alive forever.
            auto callback = std::move(channel->onComplete_);
            channel->onComplete_ = nullptr;
            if (callback) callback();
        }
    }
    dispatching_ = false;
}

void SoundSystem::stopChannel(SoundChannel& channel)
{
    channel.owner_ = nullptr;
    channel.onComplete_ = nullptr;
    if (output_) output_->stop(channel.id_);
    // Erasing may drop the last handle and destroy the channel, so it must come last.
    std::erase_if(playing_, [&](const ChannelHandle& c) { return c.get() == &channel; });
}

void SoundSystem::stopAll()
{
    stopChannels(false);
}

void SoundSystem::stopChannels(bool keptOnesToo)
{
    auto kept = [keptOnesToo](const ChannelHandle& c) { return !keptOnesToo && c->keptThroughStopAll_; };
    // Due channels stay queued but lose their callback, so their delivery does nothing.
    for (auto& channel : due_)
        if (!kept(channel)) channel->onComplete_ = nullptr;
    auto channels = std::move(playing_);
    playing_.clear();
    for (auto& channel : channels) {
        if (kept(channel)) {
            // Kept channels go back in their old order, oldest first.
            playing_.push_back(channel);
            continue;
        }
        channel->owner_ = nullptr;
        channel->onComplete_ = nullptr;
        if (output_) output_->stop(channel->id_);
    }
}

void SoundSystem::channelVolumeChanged(SoundChannel& channel)
{
    if (output_) output_->setVolume(channel.id_, channel.volume_ * masterVolume_);
}

void SoundSystem::setMasterVolume(double volume)
{
    masterVolume_ = clampVolume(volume, masterVolume_);
    if (!output_) return;
    // Each channel keeps its unscaled volume: 0.5 under a master of 0.5 is sent as 0.25, and as
    // 0.5 again once the master returns to 1.
    for (auto& channel : playing_) output_->setVolume(channel->id_, channel->volume_ * masterVolume_);
}

}  // namespace platform
