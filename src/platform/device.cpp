/*
 * Works out the user's language from environment variables and returns the version set by the
 * build. deviceLanguage chooses the variable, and languageOfLocale cuts its value down to a
 * two-letter code or "en".
 */
#include "platform/device.h"

#include <cctype>

namespace platform {

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string languageOfLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]; also "pt-BR" as some tools
    // write it.
    std::size_t end = locale.find_first_of("_.@-");
    std::string_view language = locale.substr(0, end);
    // A three-letter code such as "spa_ES" also ends here and gives "en".
    if (language.size() != 2 || !isAsciiLetter(language[0]) || !isAsciiLetter(language[1])) return "en";
    std::string code;
    for (char c : language) code += char(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string deviceLanguage(const EnvLookup& env)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable decides, even when it yields the default: LC_ALL=C with
        // LANG=es_ES gives "en".
        if (auto value = nonEmptyVariable(env, name)) return languageOfLocale(*value);
    }
    if (auto value = nonEmptyVariable(env, "LANGUAGE")) {
        return languageOfLocale(std::string_view(*value).substr(0, value->find(':')));
    }
    return "en";
}

std::string applicationVersion()
{
    return PEXO_VERSION;
}

}  // namespace platform
