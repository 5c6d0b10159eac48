// The sound manifest: the shipped one loads and names the sounds the game
// needs; a bad entry is reported with its place and field and left out.
#include "platform/sound_manifest.h"

#include <gtest/gtest.h>

namespace {

using platform::SoundManifest;

TEST(SoundManifest, TheShippedManifestHasTheSoundsTheGameNeeds)
{
    auto result = SoundManifest::load(platform::defaultSoundManifestPath());
    // The first error is read only when the check fails; on success the list may be empty, and
    // front() would then be undefined.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    for (const char* name : {"detect_audio", "grimbal_music", "pexo_pato_gallina", "fondo_celda"}) {
        const auto* sound = result.manifest.find(name);
        // Stops the test on a missing name, because the next line, and the probe's check after the
        // loop, use the pointer.
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_GT(sound->durationMs, 0) << name;
    }
    // The audio probe must be short: only forced sounds play until it ends.
    EXPECT_LE(result.manifest.find("detect_audio")->durationMs, 500);
}

// A relative file is joined to the folder given as the third argument. An entry without a file is
// valid too and keeps an empty path.
TEST(SoundManifest, FileNamesAreResolvedBesideTheManifest)
{
    auto result = SoundManifest::parse(R"({"sounds":[{"name":"a","durationMs":10,"file":"music/a.ogg"},
                                                     {"name":"b","durationMs":5}]})",
                                       "m.json", "/game/sounds");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.manifest.find("a")->file, std::filesystem::path("/game/sounds/music/a.ogg"));
    EXPECT_TRUE(result.manifest.find("b")->file.empty());
    EXPECT_EQ(result.manifest.names(), (std::vector<std::string>{"a", "b"}));
}

// One element of the sounds array as raw JSON, and a piece of the message it must cause.
struct BadEntry {
    const char* json;
    const char* messagePart;
};

// Each bad entry is followed by a good one, to show that parsing goes on after an error and that
// the result can hold errors and usable sounds together.
TEST(SoundManifest, EachBadEntryIsNamedAndLeftOut)
{
    // Besides types and ranges, a file may neither be absolute nor climb out of the folder with
    // "..", and a field the manifest doesn't know is an error, not ignored.
    const BadEntry cases[] = {
        {R"({"name":"x"})", "sounds[0] (\"x\"): field \"durationMs\" must be a number"},
        {R"({"name":"x","durationMs":0})", "must be more than 0"},
        {R"({"name":"x","durationMs":-5})", "must be more than 0"},
        {R"({"name":"x","durationMs":"200"})", "must be a number"},
        {R"({"durationMs":200})", "field \"name\" must be a non-empty text"},
        {R"({"name":"","durationMs":200})", "field \"name\""},
        {R"({"name":"x","durationMs":200,"file":"../../etc/passwd"})", "field \"file\""},
        {R"({"name":"x","durationMs":200,"file":"/abs.ogg"})", "field \"file\""},
        {R"({"name":"x","durationMs":200,"file":3})", "field \"file\" must be a text"},
        {R"({"name":"x","durationMs":200,"loop":true})", "unknown field \"loop\""},
        {R"("x")", "sounds[0]: expected an object"},
    };
    for (const auto& c : cases) {
        std::string text = std::string(R"({"sounds":[)") + c.json + R"(,{"name":"good","durationMs":1}]})";
        auto result = SoundManifest::parse(text, "manifest.json", "/s");
        // Exactly one error, so the good neighbour adds none; it must stop the test here because
        // errors[0] is read next.
        ASSERT_EQ(result.errors.size(), 1u) << c.json;
        EXPECT_NE(result.errors[0].find(c.messagePart), std::string::npos) << result.errors[0];
        // A result of 0 from rfind means that the message starts with the document's name.
        EXPECT_EQ(result.errors[0].rfind("manifest.json: ", 0), 0u) << result.errors[0];
        EXPECT_NE(result.manifest.find("good"), nullptr);
    }
}

// The error points at the repeat, index 1, and the first duration of 10 is not overwritten by 99.
TEST(SoundManifest, ANameListedTwiceKeepsTheFirst)
{
    auto result = SoundManifest::parse(R"({"sounds":[{"name":"a","durationMs":10},{"name":"a","durationMs":99}]})",
                                       "m.json", "/s");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("sounds[1]"), std::string::npos);
    EXPECT_EQ(result.manifest.find("a")->durationMs, 10);
}

// When the text can't be parsed, or has no sounds array at its top level, there are no entries to
// blame: one error covers it all and the manifest stays empty.
TEST(SoundManifest, AWhollyBadDocumentIsOneError)
{
    for (const char* text : {"", "{", "[]", R"({"sounds":{}})", R"({"other":[]})"}) {
        auto result = SoundManifest::parse(text, "m.json", "/s");
        EXPECT_EQ(result.errors.size(), 1u) << text;
        EXPECT_EQ(result.manifest.size(), 0u);
    }
    // A file that can't be opened is reported through the result as well, not by an exception.
    EXPECT_FALSE(SoundManifest::load("/nonexistent/manifest.json").ok());
}

}  // namespace
