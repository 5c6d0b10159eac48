// The SDL2_mixer output, on SDL's dummy audio driver: files are heard, start
// part way in, take volumes, and stop when told; a file that will not load
// plays silently with a warning while the clock still completes the sound.
#include "backends/sdl_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>

namespace {

namespace fs = std::filesystem;

void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

// A mono 16-bit tone as a WAV file.
void writeTone(const fs::path& file, double seconds)
{
    const std::uint32_t rate = 22050;
    const auto samples = std::uint32_t(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    writeLittleEndian(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);  // PCM
    writeLittleEndian(out, 1, 2);  // mono
    writeLittleEndian(out, rate, 4);
    writeLittleEndian(out, rate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        auto value = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
        writeLittleEndian(out, std::uint16_t(value), 2);
    }
}

class SdlSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::random_device device;
        dir = fs::path(testing::TempDir()) / ("sdl-sound-" + std::to_string(device()));
        fs::create_directories(dir);
        writeTone(dir / "tone.wav", 2.0);
        auto opened = backends::SdlSoundOutput::open();
        if (!opened.output) GTEST_SKIP() << opened.error;
        output = std::move(opened.output);
    }
    void TearDown() override
    {
        output.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<backends::SdlSoundOutput> output;
};

TEST_F(SdlSoundTest, PlaysAFileAtItsVolumeUntilStopped)
{
    platform::SoundInfo tone{"tone", 2000, dir / "tone.wav"};
    EXPECT_EQ(output->start(1, tone, 0, 1, 0.5), std::nullopt);
    EXPECT_TRUE(output->isHearing(1));
    EXPECT_EQ(output->mixerVolume(1), 64);
    output->setVolume(1, 1.0);
    EXPECT_EQ(output->mixerVolume(1), 128);
    output->stop(1);
    EXPECT_FALSE(output->isHearing(1));
    output->stop(1);  // twice, and unknown ids, are harmless
    output->stop(42);
    output->setVolume(42, 1);
}

TEST_F(SdlSoundTest, StartsPartWayInAndNotAtAllPastTheEnd)
{
    platform::SoundInfo tone{"tone", 2000, dir / "tone.wav"};
    EXPECT_EQ(output->start(2, tone, 1500, 3, 1), std::nullopt);
    EXPECT_TRUE(output->isHearing(2));
    EXPECT_EQ(output->start(3, tone, 5000, 1, 1), std::nullopt);
    EXPECT_FALSE(output->isHearing(3));
    output->stop(2);
}

TEST_F(SdlSoundTest, AFileThatWillNotLoadPlaysSilentlyOnTheClock)
{
    std::ofstream(dir / "broken.wav") << "not a sound";
    platform::SoundManifest manifest;
    manifest.add({"broken", 200, dir / "broken.wav"});
    manifest.add({"tone", 2000, dir / "tone.wav"});
    platform::SoundSystem sound(std::move(manifest), std::move(output));

    auto broken = sound.play("broken");
    ASSERT_TRUE(broken.channel);
    EXPECT_NE(broken.warning.find("broken.wav"), std::string::npos);
    EXPECT_FALSE(sound.play("broken").warning.empty());  // reported every time, loaded once

    auto tone = sound.play("tone", 0, 1);
    EXPECT_TRUE(tone.warning.empty()) << tone.warning;
    bool brokenDone = false;
    broken.channel->onComplete([&] { brokenDone = true; });
    for (int frame = 0; frame < 5; ++frame) sound.advance(40);
    EXPECT_TRUE(brokenDone);
    EXPECT_TRUE(tone.channel->playing());
    sound.stopAll();
}

// The game's own sounds: each file of the manifest decodes to the length the
// manifest gives (what the frame clock counts is what is heard), is not
// silence, and no two sounds are the same recording.
TEST(ShippedSounds, EachFileIsHeardForItsManifestLengthAndIsItsOwn)
{
    auto result = platform::SoundManifest::load(platform::defaultSoundManifestPath());
    ASSERT_TRUE(result.ok()) << result.errors.front();
    std::map<std::vector<Uint8>, std::string> recordings;
    for (const std::string& name : result.manifest.names()) {
        SCOPED_TRACE(name);
        const platform::SoundInfo& sound = *result.manifest.find(name);
        ASSERT_FALSE(sound.file.empty());
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(sound.file.c_str(), &spec, &buffer, &length), nullptr) << SDL_GetError();
        std::vector<Uint8> bytes(buffer, buffer + length);
        SDL_FreeWAV(buffer);
        const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        ASSERT_GT(frameBytes, 0u);
        EXPECT_NEAR(double(bytes.size() / frameBytes) * 1000 / spec.freq, sound.durationMs, 1);
        // Unsigned 8-bit silence is 128, signed silence 0.
        const Uint8 silence = spec.format == AUDIO_U8 ? 128 : 0;
        EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [&](Uint8 b) { return b != silence; }));
        auto [at, fresh] = recordings.emplace(bytes, sound.name);
        EXPECT_TRUE(fresh) << "the same recording as " << at->second;
    }
    EXPECT_GE(recordings.size(), 11u);
}

}  // namespace
