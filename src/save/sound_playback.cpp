// Sounds by library name for the engine: the audio detection gate, effects
// that play silently while effects are off, and stopping everything.
#include "engine/engine.h"
#include "platform/sound.h"
#include "platform/stage.h"

platform::ChannelHandle Engine::PlaySound(std::string_view name, int loops, bool forced, double startMs, bool effect) {
    // Until the detection sound has played, only forced sounds are heard.
    if (!forced && !AudioDetected && name != "detect_audio") return nullptr;
    const double volume = effect && !SoundEffectsOn ? SilentTransform : 1;
    platform::PlayResult played = services.sound.play(name, startMs, loops, volume);
    if (!played.channel) {
        writeLog("No se ha definido el sonido: " + std::string(name) + " debe incluirlo con el comando EditSounds");
        return nullptr;
    }
    return played.channel;
}

// The art's own sounds, started by a clip's frame: effects at the volume of
// the root's own sounds, which loading mutes and the effects switch follows.
void Engine::playClipSound(Clip&, std::string_view sound) {
    platform::ChannelHandle channel = PlaySound(sound, 1, false, 0, true);
    if (channel && RootVolume < 1) channel->setVolume(channel->volume() * RootVolume);
}

void Engine::StopAllSounds() {
    services.sound.stopAll();
    PlayingSceneMusic = false;
    PlayingMenuMusic = false;
}
