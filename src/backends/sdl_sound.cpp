/*
 * Plays sound files through SDL2_mixer, whose functions are called through a table of pointers
 * filled at run time. open() fills that table, starts the audio subsystem and the device, and only
 * then creates the object, whose destructor shuts them down again. start() loads a file once,
 * plays it on a free mixer channel and notes the caller's channel id in ownerOf_. The later calls
 * search that table for the id to find the mixer channel to act on.
 */
#include "backends/sdl_sound.h"

#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace backends {
namespace {

// SDL2_mixer and the decoders it links (fourteen more shared libraries) are
// loaded only when a sound device is opened, so that a run without one (every
// headless run) starts without loading them. Loaded once, kept to the end.
struct MixerLibrary {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    std::string error;  // why it could not be loaded, empty once it is
};

// The static is filled on the first call, and a failure is kept like a success, so loading is
// never tried again. Check error before calling through any pointer.
const MixerLibrary& mixer()
{
    static const MixerLibrary library = [] {
        MixerLibrary m;
        void* handle = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!handle) {
            m.error = std::string("SDL2_mixer cannot be loaded: ") + SDL_GetError();
            return m;
        }
        // For an auto& parameter decltype gives a reference type, which has to be stripped before
        // the cast. Only the first missing name is reported.
        auto bind = [&](const char* name, auto& function) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(handle, name));
            if (!function && m.error.empty()) m.error = std::string("SDL2_mixer lacks ") + name;
        };
        bind("Mix_Init", m.Init);
        bind("Mix_Quit", m.Quit);
        bind("Mix_OpenAudio", m.OpenAudio);
        bind("Mix_CloseAudio", m.CloseAudio);
        bind("Mix_QuerySpec", m.QuerySpec);
        bind("Mix_AllocateChannels", m.AllocateChannels);
        bind("Mix_LoadWAV_RW", m.LoadWAV_RW);
        bind("Mix_QuickLoad_RAW", m.QuickLoad_RAW);
        bind("Mix_FreeChunk", m.FreeChunk);
        bind("Mix_PlayChannel", m.PlayChannel);
        bind("Mix_HaltChannel", m.HaltChannel);
        bind("Mix_Volume", m.Volume);
        bind("Mix_Playing", m.Playing);
        // Pointers already bound dangle after this; the non-empty error is what marks the table as
        // unusable.
        if (!m.error.empty()) SDL_UnloadObject(handle);
        return m;
    }();
    return library;
}

}  // namespace

SdlSoundOutput::OpenResult SdlSoundOutput::open(int mixerChannels)
{
    OpenResult result;
    const MixerLibrary& mix = mixer();
    if (!mix.error.empty()) {
        result.error = "no audio: " + mix.error;
        return result;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        result.error = std::string("no audio: ") + SDL_GetError();
        return result;
    }
    mix.Init(MIX_INIT_OGG);
    if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the table. The text is
        // copied before the shutdown calls can replace it.
        result.error = std::string("no audio device: ") + Mix_GetError();
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than was asked for, and start() needs
    // the real values to turn milliseconds into bytes.
    mixer().QuerySpec(&frequency, &format, &channels);
    int allocated = mixer().AllocateChannels(std::max(mixerChannels, 1));
    result.output.reset(new SdlSoundOutput(frequency, format, channels, allocated));
    return result;
}

// The count is kept from going negative because as a size_t it would become huge. Both tables are
// indexed by mixer channel and keep this size.
SdlSoundOutput::SdlSoundOutput(int frequency, std::uint16_t format, int channels, int mixerChannels)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      ownerOf_(std::size_t(std::max(mixerChannels, 0)), 0),
      offsetChunks_(std::size_t(std::max(mixerChannels, 0)), nullptr)
{
}

// Order matters: playback stops before any samples are freed, and the offset chunks go before the
// loaded files whose samples they point into.
SdlSoundOutput::~SdlSoundOutput()
{
    mixer().HaltChannel(-1);
    for (std::size_t i = 0; i < offsetChunks_.size(); ++i) releaseOffsetChunk(int(i));
    for (auto& [name, chunk] : chunks_) mixer().FreeChunk(chunk);
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Both outcomes are remembered by sound name, not by path: a file that failed is not opened again
// and gives the same message. The chunk returned stays owned by chunks_.
Mix_Chunk* SdlSoundOutput::loadChunk(const platform::SoundInfo& sound, std::string& error)
{
    if (auto it = chunks_.find(sound.name); it != chunks_.end()) return it->second;
    if (auto it = loadErrors_.find(sound.name); it != loadErrors_.end()) {
        error = it->second;
        return nullptr;
    }
    // The file is opened and closed here: SDL_mixer 2.6 does not close it
    // itself when it cannot tell the format.
    SDL_RWops* file = SDL_RWFromFile(sound.file.c_str(), "rb");
    Mix_Chunk* chunk = file ? mixer().LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        error = "sound " + sound.name + " plays silently: " + sound.file.string() + ": " + Mix_GetError();
        loadErrors_[sound.name] = error;
        return nullptr;
    }
    chunks_[sound.name] = chunk;
    return chunk;
}

void SdlSoundOutput::releaseOffsetChunk(int mixerChannel)
{
    // A reference to the slot, so that clearing it below empties the table entry and a second
    // release does nothing.
    Mix_Chunk*& chunk = offsetChunks_[std::size_t(mixerChannel)];
    if (chunk) {
        // Frees only the chunk header; the samples belong to the loaded file.
        mixer().FreeChunk(chunk);
        chunk = nullptr;
    }
}

std::optional<std::string> SdlSoundOutput::start(std::uint64_t channelId, const platform::SoundInfo& sound,
                                                 double startMs, int loops, double volume)
{
    std::string error;
    Mix_Chunk* chunk = loadChunk(sound, error);
    if (!chunk) return error;

    // Starting part way in: a second chunk header over the tail of the same
    // samples, so every loop restarts at the start position too.
    Mix_Chunk* toPlay = chunk;
    Mix_Chunk* offsetChunk = nullptr;
    if (startMs > 0) {
        std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(format_) / 8) * std::size_t(deviceChannels_);
        // Rounded down to whole frames so that the offset never splits a sample or swaps the
        // channels. At 44100 Hz in 16-bit stereo, 500 ms is 22050 frames of 4 bytes, or 88200
        // bytes.
        auto frames = std::size_t(std::floor(startMs * frequency_ / 1000.0));
        std::size_t offset = frames * frameBytes;
        if (offset >= chunk->alen) return std::nullopt;  // nothing left to hear
        offsetChunk = mixer().QuickLoad_RAW(chunk->abuf + offset, Uint32(chunk->alen - offset));
        if (!offsetChunk) return std::string("sound ") + sound.name + " plays silently: " + Mix_GetError();
        toPlay = offsetChunk;
    }
    // The mixer counts extra repeats: 3 loops become 2, while 1, 0 or less become 0. The result
    // never reaches -1, which would loop for ever.
    int repeats = std::max(loops, 1) - 1;
    int mixerChannel = mixer().PlayChannel(-1, toPlay, repeats);
    if (mixerChannel < 0 || std::size_t(mixerChannel) >= ownerOf_.size()) {
        // Not yet in offsetChunks_, so nothing else would free it.
        if (offsetChunk) mixer().FreeChunk(offsetChunk);
        return std::string("sound ") + sound.name + " plays silently: no free mixer channel";
    }
    // The sound that last used this channel may have ended by itself, leaving its offset chunk in
    // the slot; it is freed before the slot is overwritten.
    releaseOffsetChunk(mixerChannel);
    offsetChunks_[std::size_t(mixerChannel)] = offsetChunk;
    ownerOf_[std::size_t(mixerChannel)] = channelId;
    // Set on every start because a mixer channel keeps the volume of its previous sound. A volume
    // of 0.5 becomes 64 of 128.
    mixer().Volume(mixerChannel, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    return std::nullopt;
}

int SdlSoundOutput::mixerChannelOf(std::uint64_t channelId) const
{
    // A mixer channel that finished on its own may since have been given to
    // another sound; the owner table tells which of ours holds it now.
    auto it = std::find(ownerOf_.begin(), ownerOf_.end(), channelId);
    // Id 0 marks an unowned channel, so a real sound needs a nonzero id.
    return it == ownerOf_.end() ? -1 : int(it - ownerOf_.begin());
}

void SdlSoundOutput::stop(std::uint64_t channelId)
{
    int mixerChannel = mixerChannelOf(channelId);
    if (mixerChannel < 0) return;
    mixer().HaltChannel(mixerChannel);
    // With the owner cleared, a second stop for the same id finds nothing and returns early.
    ownerOf_[std::size_t(mixerChannel)] = 0;
    releaseOffsetChunk(mixerChannel);
}

void SdlSoundOutput::setVolume(std::uint64_t channelId, double volume)
{
    int mixerChannel = mixerChannelOf(channelId);
    if (mixerChannel < 0) return;
    mixer().Volume(mixerChannel, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

bool SdlSoundOutput::isHearing(std::uint64_t channelId) const
{
    int mixerChannel = mixerChannelOf(channelId);
    // Owning a channel is not enough: the entry stays after a sound ends by itself, until stop()
    // or a new sound on that channel replaces it.
    return mixerChannel >= 0 && mixer().Playing(mixerChannel) != 0;
}

int SdlSoundOutput::mixerVolume(std::uint64_t channelId) const
{
    int mixerChannel = mixerChannelOf(channelId);
    // A volume of -1 asks the mixer for the current value without changing it.
    return mixerChannel < 0 ? -1 : mixer().Volume(mixerChannel, -1);
}

}  // namespace backends
