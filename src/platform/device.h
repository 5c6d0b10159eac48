#pragma once
// What the game asks about the device it runs on.
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace platform {

// The two-letter language of the user's locale, lower case: the first of
// LC_ALL, LC_MESSAGES, LANG and LANGUAGE (its first entry) that is set gives
// it ("pt_BR.UTF-8" -> "pt"). "C", "POSIX", nothing set or anything that does
// not start with a two-letter code gives "en".
std::string deviceLanguage(const EnvLookup& env);
// The same rule applied to one locale text.
std::string languageOfLocale(std::string_view locale);

// The application's version number as the build gives it ("5.0.0").
std::string applicationVersion();

// The game always runs as an installed application here, never in a browser.
constexpr bool runsAsInstalledApplication() { return true; }

}  // namespace platform
