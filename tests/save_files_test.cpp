// The game's files: whole-file reading and writing in their stored form, the
// saved-game detection, the version and settings files, and what start-up
// makes of them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/main_document.h"
#include "backends/file_storage.h"
#include "engine_fixture.h"
#include "platform/memory_storage.h"
#include "save/save_files.h"

namespace {

// The game's scrambling key, as its settings give it.
const std::string kKey = MainSettings{}.saveFileKey;

namespace fs = std::filesystem;

std::string plainText(const platform::Storage& storage, std::string_view path) {
    platform::ReadResult r = storage.readFile(path);
    return std::string(r.bytes.begin(), r.bytes.end());
}

class SaveFilesTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;
    save::SaveFiles files{storage, true, true, kKey};
};

TEST_F(SaveFilesTest, TheKeyComesFromTheSettingsAndAnotherKeyDoesNotReadTheFile) {
    ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", "Hola"));
    const save::SaveFiles otherKey{storage, true, true, "abcde"};
    const save::FileText read = otherKey.ReadFile("Pexo/Player1", "slot1.txt");
    EXPECT_FALSE(read.ok() && read.text == "Hola");
    EXPECT_EQ(files.ReadFile("Pexo/Player1", "slot1.txt").text, "Hola");
}

TEST_F(SaveFilesTest, TextsComeBackWholeAndAreNotStoredPlain) {
    const std::string texts[] = {
        "Spanish;1;true;true;true;1",
        "ni\xC3\xB1o \xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80",
        "line one\r\nline two\r\n_$#|_Engine.txt_$|#_1%2&3",
        std::string(100000, 'z'),
    };
    for (const std::string& text : texts) {
        ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", text));
        const std::string stored = plainText(storage, "Pexo/Player1/slot1.txt");
        EXPECT_EQ(stored.find(text.substr(0, 8)), std::string::npos);
        const save::FileText back = files.ReadFile("Pexo/Player1", "slot1.txt");
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.text, text);
    }
}

TEST_F(SaveFilesTest, EmptyTextIsAnEmptyFileAndAMissingFileReadsEmpty) {
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", ""));
    EXPECT_TRUE(storage.exists("Pexo/settings.txt"));
    EXPECT_TRUE(storage.readFile("Pexo/settings.txt").bytes.empty());
    const save::FileText empty = files.ReadFile("Pexo", "settings.txt");
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.text, "");
    const save::FileText missing = files.ReadFile("Pexo", "game_version.txt");
    EXPECT_EQ(missing.status, save::FileText::Status::Missing);
    EXPECT_EQ(missing.text, "");
}

TEST_F(SaveFilesTest, LogsAreAlwaysPlainAndEverythingIsPlainWithoutCompression) {
    ASSERT_TRUE(files.WriteFile("Pexo", "log.txt", "linea 1"));
    ASSERT_TRUE(files.WriteFile("Pexo", "log_2.txt", "linea 2"));
    EXPECT_EQ(plainText(storage, "Pexo/log.txt"), "linea 1");
    EXPECT_EQ(plainText(storage, "Pexo/log_2.txt"), "linea 2");
    EXPECT_EQ(files.ReadFile("Pexo", "log.txt").text, "linea 1");

    save::SaveFiles plain(storage, true, false, kKey);
    ASSERT_TRUE(plain.WriteFile("Pexo", "settings.txt", "English;1"));
    EXPECT_EQ(plainText(storage, "Pexo/settings.txt"), "English;1");
    EXPECT_EQ(plain.ReadFile("Pexo", "settings.txt").text, "English;1");
}

TEST_F(SaveFilesTest, WithStorageOffNothingIsWrittenAndReadsAreEmpty) {
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", "Spanish"));
    save::SaveFiles off(storage, false, true, kKey);
    EXPECT_FALSE(off.WriteFile("Pexo", "game_version.txt", "5"));
    EXPECT_FALSE(storage.exists("Pexo/game_version.txt"));
    const save::FileText read = off.ReadFile("Pexo", "settings.txt");
    EXPECT_EQ(read.status, save::FileText::Status::Off);
    EXPECT_EQ(read.text, "");
}

TEST_F(SaveFilesTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", "the old save"));
    storage.failWrites = true;
    EXPECT_FALSE(files.WriteFile("Pexo/Player1", "slot1.txt", "the new save"));
    storage.failWrites = false;
    EXPECT_EQ(files.ReadFile("Pexo/Player1", "slot1.txt").text, "the old save");
}

TEST_F(SaveFilesTest, DamagedFilesAreReportedNotTrusted) {
    std::vector<std::uint8_t> good = save::EncodeStoredText("Hay un juego grabado aqui, con bastante texto", kKey);
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x55;
    std::vector<std::uint8_t> checksum = good;
    checksum.back() ^= 0x01;
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<std::uint8_t> notUtf8(64);
    {
        const std::uint8_t raw[] = {0xFF, 0xFE, 0x80};
        uLongf size = notUtf8.size();
        ASSERT_EQ(compress(notUtf8.data(), &size, raw, sizeof raw), Z_OK);
        notUtf8.resize(size);
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"plain text", {'h', 'o', 'l', 'a'}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 5)},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 2)},
        {"a flipped byte", flipped},
        {"a wrong checksum", checksum},
        {"bytes after the stream", trailing},
        {"content that is no text", notUtf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(storage.writeFile("Pexo/Player1/slot1.txt", c.bytes));
        const save::FileText read = files.ReadFile("Pexo/Player1", "slot1.txt");
        EXPECT_TRUE(read.damaged());
        EXPECT_FALSE(read.error.empty());
        EXPECT_EQ(read.text, "");
    }
}

TEST_F(SaveFilesTest, RandomBytesNeverCrashTheReader) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = save::EncodeStoredText(std::string(1 + round % 50, char('a' + round % 26)), kKey);
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = std::uint8_t(random());
        const save::DecodedText decoded = save::DecodeStoredText(bytes, kKey);
        EXPECT_TRUE(decoded.ok || !decoded.error.empty());
    }
}

// Each file inflates only as far as what it holds can need: a small
// compressed settings file that would inflate to megabytes is damaged, not read.
TEST_F(SaveFilesTest, EachFileHasAnInflateLimitFittingWhatItHolds) {
    const std::string big(save::MaxSmallFileTextBytes + 1, 'a');
    for (const char* name : {"settings.txt", "game_version.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(storage.writeFile(std::string("Pexo/") + name, save::EncodeStoredText(big, kKey)));
        const save::FileText read = files.ReadFile("Pexo", name);
        EXPECT_TRUE(read.damaged());
        EXPECT_NE(read.error.find("demasiado grande"), std::string::npos) << read.error;
    }
    ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", big + big));
    EXPECT_EQ(files.ReadFile("Pexo/Player1", "slot1.txt").text, big + big);  // a slot holds far more
    EXPECT_EQ(save::StoredTextLimit("slot1.txt"), save::MaxSlotTextBytes);
}

TEST(LogExcerpt, CutsLongValuesOnACharacterBoundaryAndSaysHowLongTheyWere) {
    EXPECT_EQ(save::LogExcerpt("Frances"), "Frances");
    const std::string cut = save::LogExcerpt(std::string(70000, 'x'));
    EXPECT_LT(cut.size(), 120u);
    EXPECT_NE(cut.find("(70000 bytes)"), std::string::npos);
    EXPECT_EQ(save::LogExcerpt("aé", 2), "a... (3 bytes)");  // not half of the é
}

TEST_F(SaveFilesTest, ADamagedFileIsSetAsideNeverDeleted) {
    ASSERT_TRUE(storage.writeText("Pexo/settings.txt", "broken one"));
    const save::SaveFiles::AsideResult first = files.SetAside("Pexo", "settings.txt");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.path, "Pexo/settings.txt.bad");
    ASSERT_TRUE(storage.writeText("Pexo/settings.txt", "broken two"));
    const save::SaveFiles::AsideResult second = files.SetAside("Pexo", "settings.txt");
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.path, "Pexo/settings.txt.bad2");
    EXPECT_FALSE(storage.exists("Pexo/settings.txt"));
    EXPECT_EQ(plainText(storage, "Pexo/settings.txt.bad"), "broken one");
    EXPECT_EQ(plainText(storage, "Pexo/settings.txt.bad2"), "broken two");
}

TEST_F(SaveFilesTest, DetectsASavedGameOnlyInANonEmptySlot) {
    EXPECT_EQ(save::DetectSavedGames(files, "Pexo/Player1").nSavedGames, 0);  // first run

    ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", "_$#|_Engine.txt_$|#_1_$#|_"));
    save::SavedGameDetection found = save::DetectSavedGames(files, "Pexo/Player1");
    EXPECT_EQ(found.nSavedGames, 1);
    EXPECT_FALSE(found.damaged);
    EXPECT_EQ(found.slotText, "_$#|_Engine.txt_$|#_1_$#|_");

    ASSERT_TRUE(save::DeleteSavedGame(files, "Pexo/Player1"));
    EXPECT_TRUE(storage.exists("Pexo/Player1/slot1.txt"));
    EXPECT_EQ(save::DetectSavedGames(files, "Pexo/Player1").nSavedGames, 0);
    // The title screen's way of emptying the slot: a plain empty file.
    ASSERT_TRUE(storage.writeText("Pexo/Player1/slot1.txt", ""));
    EXPECT_EQ(save::DetectSavedGames(files, "Pexo/Player1").nSavedGames, 0);

    ASSERT_TRUE(storage.writeText("Pexo/Player1/slot1.txt", "not a stream"));
    found = save::DetectSavedGames(files, "Pexo/Player1");
    EXPECT_EQ(found.nSavedGames, 1);
    EXPECT_TRUE(found.damaged);
    EXPECT_FALSE(found.error.empty());
}

TEST_F(SaveFilesTest, VersionFile) {
    EXPECT_EQ(save::ReadGameVersion(files, "Pexo").SavedGameVersion, "-1");
    ASSERT_TRUE(files.WriteFile("Pexo", "game_version.txt", ""));
    EXPECT_EQ(save::ReadGameVersion(files, "Pexo").SavedGameVersion, "-1");
    ASSERT_TRUE(save::WriteGameVersion(files, "Pexo", 5));
    EXPECT_EQ(files.ReadFile("Pexo", "game_version.txt").text, "5");
    EXPECT_EQ(save::ReadGameVersion(files, "Pexo").SavedGameVersion, "5");
    ASSERT_TRUE(storage.writeText("Pexo/game_version.txt", "5"));  // plain where a stream belongs
    const save::VersionRead damaged = save::ReadGameVersion(files, "Pexo");
    EXPECT_TRUE(damaged.damaged);
    EXPECT_EQ(damaged.SavedGameVersion, "-1");
}

TEST(SettingsText, IsOneLineOfSixFields) {
    save::SettingsValues v;
    v.language = "Frances";
    v.volume = 0.5;
    v.musicOn = true;
    v.soundEffectsOn = false;
    v.autoSave = true;
    v.readingTime = 2;
    EXPECT_EQ(save::FormatSettings(v), "Frances;0.5;true;false;true;2");
    v.volume = 1;
    v.musicOn = false;
    v.autoSave = false;
    v.readingTime = 0;
    EXPECT_EQ(save::FormatSettings(v), "Frances;1;false;false;false;0");
    v.volume = 0.1 + 0.2;
    const save::ParsedSettings back = save::ParseSettings(save::FormatSettings(v));
    EXPECT_EQ(back.values.volume, v.volume);  // shortest form, exact round trip
    EXPECT_EQ(save::ShortestNumber(0), "0");
}

TEST(SettingsText, EveryValueIsRangeChecked) {
    struct Case {
        const char* text;
        double volume;
        bool music, effects, autoSave;
        int readingTime;
        std::size_t problems;
    };
    const Case cases[] = {
        {"Spanish;0.25;true;true;true;0", 0.25, true, true, true, 0, 0},
        {"Spanish;1;false;false;false;2", 1, false, false, false, 2, 0},
        {"Spanish;1;true;true;true;1.7", 1, true, true, true, 1, 0},     // the fraction is cut off
        {"Spanish;1;true;true;true;mucho", 1, true, true, true, 1, 0},   // no number
        {"Spanish;1;true;true;true;", 1, true, true, true, 1, 0},        // empty
        {"Spanish;1;true;true;true;7", 1, true, true, true, 1, 1},       // out of range
        {"Spanish;1;true;true;true;-1", 1, true, true, true, 1, 1},
        {"Spanish;1;true;true;true;1e300", 1, true, true, true, 1, 1},
        {"Spanish;3;true;true;true;1", 1, true, true, true, 1, 1},       // volume above 1
        {"Spanish;-0.5;true;true;true;1", 1, true, true, true, 1, 1},
        {"Spanish;nan;true;true;true;1", 1, true, true, true, 1, 1},
        {"Spanish;0;False;FALSE;no;1", 0, true, true, true, 1, 0},       // only "false" switches off
        {"Spanish", 1, true, true, true, 1, 0},                          // fewer fields
        {";;;;;;;;", 1, true, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const save::ParsedSettings p = save::ParseSettings(c.text);
        EXPECT_EQ(p.values.volume, c.volume);
        EXPECT_EQ(p.values.musicOn, c.music);
        EXPECT_EQ(p.values.soundEffectsOn, c.effects);
        EXPECT_EQ(p.values.autoSave, c.autoSave);
        EXPECT_EQ(p.values.readingTime, c.readingTime);
        EXPECT_EQ(p.problems.size(), c.problems);
    }
    EXPECT_EQ(save::ParseSettings("Ruso;1").values.language, "Ruso");
}

TEST(SaveFilesOnDisk, RoundTripInARealFolder) {
    const fs::path dir = fs::path(testing::TempDir()) / ("save-files-" + std::to_string(std::random_device{}()));
    fs::remove_all(dir);
    {
        backends::FileStorage storage(dir);
        save::SaveFiles files(storage, true, true, kKey);
        ASSERT_TRUE(storage.createFolder("Pexo/Player1"));
        ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", "partida \xC3\xB1"));
        ASSERT_TRUE(save::WriteGameVersion(files, "Pexo", 5));
        EXPECT_TRUE(fs::is_regular_file(dir / "Pexo" / "Player1" / "slot1.txt"));
        EXPECT_EQ(save::DetectSavedGames(files, "Pexo/Player1").slotText, "partida \xC3\xB1");
        EXPECT_EQ(save::ReadGameVersion(files, "Pexo").SavedGameVersion, "5");
        std::ofstream(dir / "Pexo" / "settings.txt", std::ios::binary) << "x\x9c garbage";
        EXPECT_TRUE(files.ReadFile("Pexo", "settings.txt").damaged());
        ASSERT_TRUE(files.SetAside("Pexo", "settings.txt").ok);
        EXPECT_TRUE(fs::is_regular_file(dir / "Pexo" / "settings.txt.bad"));
    }
    fs::remove_all(dir);
}

// --- start-up over the whole game -------------------------------------------------------

class StorageStartTest : public engine_test::GameTest {
protected:
    save::SaveFiles files{storage, true, true, kKey};
    void startUp() {
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
        frame();  // the storage is set up
    }
};

TEST_F(StorageStartTest, FirstRunHasNoSavedGameAndTheDefaults) {
    startUp();
    EXPECT_TRUE(engine().LocalStorageEnabled);
    EXPECT_EQ(engine().GameFolder, "Pexo");
    EXPECT_EQ(engine().PlayerFolder, "Pexo/Player1");
    EXPECT_EQ(engine().nSavedGames, 0);
    EXPECT_EQ(engine().SavedGameVersion, "-1");
    EXPECT_TRUE(logged("No hay juegos grabados"));
    EXPECT_TRUE(logged("Main.Root.DefaultAmbientalSound=true"));
    EXPECT_TRUE(engine().MusicOn);
    EXPECT_TRUE(engine().SoundEffectsOn);
    EXPECT_TRUE(engine().AutoSave);
    EXPECT_EQ(engine().ReadingTime, 1);
    EXPECT_EQ(main().Language, "Spanish");  // the device's
    EXPECT_FALSE(main().FromPage);
}

TEST_F(StorageStartTest, ASavedGameAndItsSettingsAreFound) {
    const std::string slot = "_$#|_Save.txt_$|#_1\r\n5\r\n1,|CUARTO_DORMITORIO;|0123456789abcdef\r\n_$#|_Engine.txt_$|#_1_$#|_";
    ASSERT_TRUE(files.WriteFile("Pexo/Player1", "slot1.txt", slot));
    ASSERT_TRUE(save::WriteGameVersion(files, "Pexo", 4));  // the slot's own version counts
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", "Frances;0.5;false;false;false;2"));
    startUp();
    EXPECT_EQ(engine().nSavedGames, 1);
    EXPECT_EQ(engine().SlotText, slot);
    EXPECT_EQ(engine().SavedGameVersion, "5");
    EXPECT_DOUBLE_EQ(engine().services.sound.masterVolume(), 0.5);  // the saved volume is applied
    EXPECT_TRUE(logged("Hay un juego grabado"));
    EXPECT_TRUE(logged("AutoSave=false"));
    EXPECT_EQ(main().Language, "Frances");
    EXPECT_EQ(main().InitialLanguage, "Frances");
    EXPECT_EQ(main().DefaultLanguage, "Frances");
    EXPECT_EQ(engine().SettingsVolume, 0.5);
    EXPECT_FALSE(engine().MusicOn);
    EXPECT_FALSE(engine().SoundEffectsOn);
    EXPECT_FALSE(engine().AutoSave);
    EXPECT_EQ(engine().ReadingTime, 2);
}

TEST_F(StorageStartTest, TheTitleScreensEmptySlotIsNoSavedGame) {
    ASSERT_TRUE(storage.writeText("Pexo/Player1/slot1.txt", ""));
    ASSERT_TRUE(save::WriteGameVersion(files, "Pexo", 5));
    startUp();
    EXPECT_EQ(engine().nSavedGames, 0);
    EXPECT_EQ(engine().SavedGameVersion, "5");
}

TEST_F(StorageStartTest, ADamagedSlotCountsButMatchesNoVersionAndStaysOnDisk) {
    ASSERT_TRUE(storage.writeText("Pexo/Player1/slot1.txt", "half a save"));
    ASSERT_TRUE(save::WriteGameVersion(files, "Pexo", 5));
    startUp();
    EXPECT_EQ(engine().nSavedGames, 1);
    EXPECT_EQ(engine().SavedGameVersion, "-1");  // the title screen refuses it and sets it aside
    EXPECT_TRUE(logged("La partida guardada esta danada"));
    EXPECT_EQ(plainText(storage, "Pexo/Player1/slot1.txt"), "half a save");
}

TEST_F(StorageStartTest, ADamagedSettingsFileGivesTheDefaultsAndIsSetAside) {
    ASSERT_TRUE(storage.writeText("Pexo/settings.txt", "Frances;0.5;false;false;false;2"));  // not a stream
    startUp();
    EXPECT_TRUE(logged("El archivo de configuracion esta danado"));
    EXPECT_EQ(main().Language, "Spanish");
    EXPECT_TRUE(engine().MusicOn);
    EXPECT_EQ(engine().ReadingTime, 1);
    EXPECT_FALSE(storage.exists("Pexo/settings.txt"));
    EXPECT_EQ(plainText(storage, "Pexo/settings.txt.bad"), "Frances;0.5;false;false;false;2");
}

TEST_F(StorageStartTest, OutOfRangeSettingsTakeTheirDefaults) {
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", "frances;7;true;true;true;9"));
    startUp();
    EXPECT_EQ(main().Language, "Frances");  // the game's spelling of a listed name
    EXPECT_EQ(engine().SettingsVolume, 1);
    EXPECT_EQ(engine().ReadingTime, 1);
    EXPECT_TRUE(engine().AutoSave);
    EXPECT_TRUE(logged("AutoSave=true"));
}

TEST_F(StorageStartTest, AHugeSettingsValueIsNotEchoedWholeIntoTheLog) {
    const std::string longLanguage(3000, 'q');
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", longLanguage + ";" + std::string(900, '9') + ";true;true;true;1"));
    startUp();
    for (const std::string& line : stage.log().lines()) EXPECT_LT(line.size(), 400u) << line.substr(0, 100);
}

TEST_F(StorageStartTest, APartOfALanguageNameIsNoLanguage) {
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", "ort;1;true;true;true;1"));
    startUp();
    EXPECT_TRUE(logged("Lenguaje : ort no está soportado en el juego ... se eligirá English"));
    EXPECT_EQ(main().Language, "English");
}

TEST_F(StorageStartTest, AnUnofferedDeviceLanguageBecomesEnglish) {
    language = "ja_JP.UTF-8";
    startUp();
    EXPECT_EQ(main().Language, "English");
}

TEST_F(StorageStartTest, SaveSettingsWritesTheLineThatStartUpReads) {
    startUp();
    main().Language = "Italiano";
    engine().MusicOn = false;
    engine().ReadingTime = 0;
    engine().SaveSettings();
    const save::FileText written = files.ReadFile("Pexo", "settings.txt");
    ASSERT_TRUE(written.ok()) << written.error;
    const std::string volume = save::ShortestNumber(engine().services.sound.masterVolume());
    EXPECT_EQ(written.text, "Italiano;" + volume + ";false;true;true;0");

    engine().GameState = EngineState::StatePaused;
    engine().PrevVolume = 0.25;
    engine().SaveSettings();
    EXPECT_EQ(files.ReadFile("Pexo", "settings.txt").text, "Italiano;0.25;false;true;true;0");
}

}  // namespace
