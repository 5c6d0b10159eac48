// Device information: the language from the locale variables, the version.
#include "platform/device.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    // A std::map holds its keys sorted, so a failing row is described in key order (LANG,
    // LANGUAGE, LC_ALL, LC_MESSAGES) and not as the row was written.
    std::map<std::string, std::string> env;
    const char* expected;
};

TEST(DeviceLanguage, ComesFromTheFirstLocaleVariableThatIsSet)
{
    // The rows with several variables fix the precedence LC_ALL, LC_MESSAGES, LANG, LANGUAGE. The
    // first one that is set and not empty decides, even when it names no usable language: LANG=C
    // with LANGUAGE=it gives "en", not "it".
    const LanguageCase cases[] = {
        {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {{{"LANG", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "FR_fr"}}, "fr"},
        {{{"LANG", "de"}}, "de"},
        {{{"LANG", "ru_RU.KOI8-R@cyrillic"}}, "ru"},
        {{{"LANG", "it-IT"}}, "it"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "fil_PH"}}, "en"},  // not a two-letter code
        {{{"LANG", "1x_YY"}}, "en"},
        {{}, "en"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "fr"},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de"},
        {{{"LC_ALL", ""}, {"LANG", "es_ES"}}, "es"},  // empty counts as unset
        {{{"LANGUAGE", "it:en"}}, "it"},
        {{{"LANG", "es_ES"}, {"LANGUAGE", "it:en"}}, "es"},
        {{{"LANG", "C"}, {"LANGUAGE", "it"}}, "en"},  // the C locale means no translation
    };
    for (const auto& c : cases) {
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(platform::deviceLanguage(platform::fixedEnvironment(c.env)), c.expected) << described;
    }
}

TEST(Device, VersionAndKind)
{
    EXPECT_EQ(platform::applicationVersion(), "5.0.0");
    // Being a static_assert, this needs a constexpr function, and a false answer stops the build
    // instead of failing the test.
    static_assert(platform::runsAsInstalledApplication());
}

}  // namespace
