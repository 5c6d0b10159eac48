#pragma once
// Makes sounds heard through SDL2_mixer. Only files are played here; when a
// sound starts and ends is decided by the platform's SoundSystem on the frame
// clock, which calls stop() when a channel's time is up.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

struct Mix_Chunk;

namespace backends {

class SdlSoundOutput : public platform::AudioOutput {
public:
    struct OpenResult {
        std::unique_ptr<SdlSoundOutput> output;  // none when no device opened
        std::string error;
    };
    // Opens the default audio device. Only one output can be open at a time.
    static OpenResult open(int mixerChannels = 32);
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    std::optional<std::string> start(std::uint64_t channelId, const platform::SoundInfo& sound, double startMs,
                                     int loops, double volume) override;
    void stop(std::uint64_t channelId) override;
    void setVolume(std::uint64_t channelId, double volume) override;

    // Whether the channel's file is being mixed right now.
    bool isHearing(std::uint64_t channelId) const;
    // The mixer volume (0 to 128) of a channel that is being heard, or -1.
    int mixerVolume(std::uint64_t channelId) const;

private:
    SdlSoundOutput(int frequency, std::uint16_t format, int channels, int mixerChannels);
    Mix_Chunk* loadChunk(const platform::SoundInfo& sound, std::string& error);
    int mixerChannelOf(std::uint64_t channelId) const;
    void releaseOffsetChunk(int mixerChannel);

    int frequency_;
    std::uint16_t format_;
    int deviceChannels_;
    std::map<std::string, Mix_Chunk*> chunks_;        // loaded files, by sound name
    std::map<std::string, std::string> loadErrors_;   // files that would not load
    std::vector<std::uint64_t> ownerOf_;              // mixer channel -> our channel id (0: none)
    std::vector<Mix_Chunk*> offsetChunks_;            // mixer channel -> chunk started part way in
};

}  // namespace backends
