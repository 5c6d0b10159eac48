// The language table: nine languages in the fixed order of the translations,
// and the choice of the current one. Every translated text takes the text at
// the current language's number as it arrives, so the choice is made once,
// before the room scripts run.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "ui/language_record.h"
#include "ui/screen_texts.h"

namespace {
struct LanguageRow {
    const char* name;
    const char* letter;
    int number;
    const char* iso;
};
constexpr LanguageRow kLanguages[] = {
    {"Spanish", "S", 1, "es"}, {"English", "E", 2, "en"}, {"Portugues", "P", 3, "pt"},
    {"Frances", "F", 4, "fr"}, {"Aleman", "A", 5, "de"},  {"Italiano", "I", 6, "it"},
    {"Ruso", "R", 7, "ru"},    {"Chino", "C", 8, "zh"},   {"Japones", "J", 9, "ja"},
};
}  // namespace

void Engine::InitLanguages() {
    Languages.clear();
    for (const auto& row : kLanguages) {
        auto record = std::make_unique<LanguageRecord>();
        record->Name = row.name;
        record->Letter = row.letter;
        record->Number = row.number;
        record->IsoCode = row.iso;
        LanguageRecord* r = record.get();
        r->Index = Languages.add(std::move(record));
    }
}

LanguageRecord* Engine::FindLanguage(std::string_view name) const {
    for (LanguageRecord* r : Languages)
        if (r->Name == name) return r;
    return nullptr;
}

void Engine::ApplyLanguage() {
    if (!main) return;
    LanguageRecord* r = FindLanguage(main->Language);
    if (!r) {
        // The settings only ever name a table language; should another name
        // get through, English keeps every text shown rather than none.
        writeLog("ApplyLanguage: idioma desconocido: " + main->Language + "; se usa English");
        r = FindLanguage("English");
    }
    if (!r) return;
    curLanguageIndex = r->Number;
    curLanguageLetter = r->Letter;
    // What the art paints in words follows at once.
    if (main->Root) PutDocumentLanguage(*main->Root, curLanguageIndex);
    PutNoticeOnLanguage();
}
