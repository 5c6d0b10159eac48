#pragma once
// Small text and number routines of the engine and the document: value
// comparison for conditions, text replacement, id lists, the game version of
// a version number, the language of a device code, and the room script name
// of a scene id.
#include <optional>
#include <string>
#include <string_view>

namespace engine_text {

// The text with every ASCII letter in upper case (ids of the room data are ASCII).
std::string upperCase(std::string_view text);

// A text read as a number the way the room data expects: surrounding blanks
// ignored, an empty text is 0, anything else that is not wholly a number is
// not a number (NaN).
double toNumber(std::string_view text);

// "=" and "==": the texts are equal. ">", "<", ">=", "<=", "!=": both sides
// read as numbers (every comparison with NaN is false, except "!=", which is
// true). Any other operator gives nothing.
std::optional<bool> compareValues(std::string_view left, std::string_view op, std::string_view right);

// The text with every occurrence of find replaced; an empty find puts the
// replacement between every two characters (whole UTF-8 sequences).
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement);
// The escaped form decoded: "%XX" is the character U+00XX and "%uXXXX" the
// character U+XXXX (written in UTF-8); a "%" that begins neither stays.
std::string unescapeText(std::string_view text);

// The ";"-list has an entry exactly equal to id (an empty list has one empty entry).
bool listContains(std::string_view list, std::string_view id);

// The game version of an application version number: the number before the
// first "." ("3.1.7" gives 3); a number without "." is taken whole ("12"
// gives 12). A text that is no number gives 0 and a warning for the log.
struct GameVersionResult {
    int version = 0;
    std::string warning;
};
GameVersionResult gameVersionOf(std::string_view versionText);

// The language name of a device's two-letter language code: "es" Spanish,
// "en" English, "pt" Portugues, "de" Aleman, "fr" Frances, "it" Italiano,
// "ru" Ruso; any other code English.
std::string deviceLanguageName(std::string_view code);

// The two-letter code of a language name ("Japones" gives "ja"); any name
// outside the table gives "en".
std::string languageCode(std::string_view languageName);

// The class name of a scene's room script: "QV_" + a word + "Tasks". The word
// is, when "_ROOM" stands after the first character, the first character as
// it is and the rest in lower case; else, when the id holds "CUARTO_", every
// "_"-separated part capitalised and joined; else the first character as it
// is and the rest in lower case.
std::string roomScriptClassName(std::string_view sceneName);

}  // namespace engine_text
