// The shift of the file units and the stored form it feeds.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "engine/main_document.h"
#include "save/save_files.h"
#include "save/scrambling.h"

namespace {

// The game's scrambling key, as its settings give it.
const std::string kKey = MainSettings{}.saveFileKey;

TEST(Scrambling, ShiftsEachUnitByTheKeyCharacterOfItsPosition) {
    EXPECT_EQ(save::ScrambleText(u"", kKey), u"");
    // Key "Qz7#k": unit 0 takes the fifth character 'k', unit 1 'Q', unit 2 'z', ...
    EXPECT_EQ(save::ScrambleText(u"Hola", kKey), std::u16string({u'\u00B3', u'\u00C0', u'\u00E6', u'\u0098'}));
    // Units 1 and 6 (positions 0 and 5) are moved by the same character.
    const std::u16string six = save::ScrambleText(u"aaaaaa", kKey);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[0], six[5]);
    EXPECT_EQ(six[0], u'a' + u'k');
    EXPECT_NE(six[0], six[1]);
}

TEST(Scrambling, WrapsPastTheLargestUnitAndComesBack) {
    const std::u16string text = {0xFFFF, 0xFFF0, 0x0000, 0xD800, 0xDFFF};
    const std::u16string scrambled = save::ScrambleText(text, kKey);
    EXPECT_EQ(scrambled[0], char16_t(0xFFFF + 'k' - 0x10000));
    EXPECT_EQ(save::UnscrambleText(scrambled, kKey), text);
}

TEST(Scrambling, EveryUnitAtEveryKeyPositionComesBack) {
    std::u16string all;
    for (char32_t u = 0; u <= 0xFFFF; ++u) all += static_cast<char16_t>(u);
    for (int shift = 0; shift < 5; ++shift) {
        const std::u16string text = std::u16string(shift, u'x') + all;
        const std::u16string scrambled = save::ScrambleText(text, kKey);
        ASSERT_EQ(scrambled.size(), text.size());
        ASSERT_EQ(save::UnscrambleText(scrambled, kKey), text) << shift;
    }
}

TEST(StoredForm, IsOneZlibStreamOfTheScrambledUtf8) {
    const std::vector<std::uint8_t> bytes = save::EncodeStoredText("Hola", kKey);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], 0x78);  // the zlib header, nothing before it
    std::vector<std::uint8_t> inflated(64);
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, bytes.data(), bytes.size()), Z_OK);
    inflated.resize(size);
    const std::vector<std::uint8_t> expected = {0xC2, 0xB3, 0xC3, 0x80, 0xC3, 0xA6, 0xC2, 0x98};
    EXPECT_EQ(inflated, expected);
    EXPECT_TRUE(save::EncodeStoredText("", kKey).empty());
}

TEST(StoredForm, EveryCharacterAtEveryKeyPositionComesBack) {
    // Scrambled units of such texts land among the surrogates too; their byte
    // form must give the same units back.
    std::string all;
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) all += *save::UnitsToUtf8(std::u16string(1, static_cast<char16_t>(cp)));
    all += "\U0001F600\U0010FFFF";
    for (int shift = 0; shift < 5; ++shift) {
        const std::string text = std::string(shift, 'x') + all;
        const save::DecodedText back = save::DecodeStoredText(save::EncodeStoredText(text, kKey), kKey);
        ASSERT_TRUE(back.ok) << back.error;
        ASSERT_EQ(back.text, text) << shift;
    }
}

// Bytes read a second time (the slot at start, then to load it) give what
// the first read gave, under their own key and size limit only.
TEST(StoredForm, BytesReadAgainDecodeAsTheFirstTime) {
    std::string text;
    for (int i = 0; i < 800; ++i) text += "ja\u00f1o \u0416 \U0001F600;";
    const std::vector<std::uint8_t> bytes = save::EncodeStoredText(text, kKey);
    std::vector<std::uint8_t> changed = bytes;
    changed[changed.size() / 2] ^= 0x10;
    for (int round = 0; round < 2; ++round) {
        const save::DecodedText back = save::DecodeStoredText(bytes, kKey);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.text, text) << round;
        const save::DecodedText otherKey = save::DecodeStoredText(bytes, "QWERT");
        EXPECT_FALSE(otherKey.ok && otherKey.text == text) << round;
        const save::DecodedText small = save::DecodeStoredText(bytes, kKey, text.size() / 2);
        EXPECT_FALSE(small.ok) << round;
        EXPECT_EQ(small.error, "el contenido es demasiado grande") << round;
        const save::DecodedText damaged = save::DecodeStoredText(changed, kKey);
        EXPECT_FALSE(damaged.ok && damaged.text == text) << round;
    }
}

// The bytes stored are the scrambled units of the text, written one by one:
// a high and a low surrogate that follow each other as their code point,
// any other unit as its own UTF-8 sequence (a lone surrogate in three bytes).
TEST(StoredForm, TheBytesAreTheScrambledUnitsOfTheText) {
    auto expected = [](std::string_view text) {
        const std::u16string units = save::ScrambleText(save::Utf8ToUnits(text), kKey);
        std::string out;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char32_t u = units[i];
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                out += *save::UnitsToUtf8(units.substr(i, 2));
                ++i;
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                out += {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
            } else {
                out += *save::UnitsToUtf8(units.substr(i, 1));
            }
        }
        return out;
    };
    auto stored = [](std::string_view text) {
        const std::vector<std::uint8_t> bytes = save::EncodeStoredText(text, kKey);
        std::vector<std::uint8_t> inflated(text.size() * 4 + 64);
        uLongf size = inflated.size();
        EXPECT_EQ(uncompress(inflated.data(), &size, bytes.data(), bytes.size()), Z_OK);
        return std::string(inflated.begin(), inflated.begin() + long(size));
    };
    std::string all;
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) all += *save::UnitsToUtf8(std::u16string(1, static_cast<char16_t>(cp)));
    std::string nonBmp;
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x3FF) {
        const char32_t c = cp - 0x10000;
        nonBmp += *save::UnitsToUtf8(std::u16string({char16_t(0xD800 + (c >> 10)), char16_t(0xDC00 + (c & 0x3FF))}));
    }
    std::mt19937 random(11);
    std::string noise(4000, '\0');
    for (char& c : noise) c = char(random());
    for (int shift = 0; shift < 5; ++shift) {
        const std::string lead(shift, 'x');
        for (const std::string& text : {lead + all, lead + nonBmp, lead + noise, lead + "\xED\xA0\x80\xC3"})
            ASSERT_EQ(stored(text), expected(text)) << shift;
    }
}

TEST(StoredForm, TextUnitsOfUtf8) {
    EXPECT_EQ(save::Utf8ToUnits("a\xC3\xB1\xF0\x9F\x98\x80"), std::u16string({u'a', 0xF1, 0xD83D, 0xDE00}));
    EXPECT_EQ(save::Utf8ToUnits("a\xFF" "b"), std::u16string({u'a', 0xFFFD, u'b'}));  // not UTF-8
    EXPECT_EQ(save::Utf8ToUnits("\xED\xA0\x80"), std::u16string(3, 0xFFFD));        // an encoded surrogate
    EXPECT_FALSE(save::UnitsToUtf8(std::u16string(1, 0xD800)).has_value());
    EXPECT_EQ(save::UnitsToUtf8(std::u16string({0xD83D, 0xDE00})), "\xF0\x9F\x98\x80");
}

}  // namespace
