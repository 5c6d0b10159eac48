// The language table: nine languages in the fixed order of the translations.
#include "app/main_document.h"
#include "engine/engine.h"
#include "ui/language_record.h"
#include "ui/message.h"

namespace {
struct LanguageRow {
    const char* name;
    const char* letter;
    const char* iso;
};
constexpr LanguageRow kLanguages[] = {
    {"Spanish", "S", "es"},  {"English", "E", "en"}, {"Portugues", "P", "pt"},
    {"Frances", "F", "fr"},  {"Aleman", "A", "de"},  {"Italiano", "I", "it"},
    {"Ruso", "R", "ru"},     {"Chino", "C", "zh"},   {"Japones", "J", "ja"},
};
}  // namespace

void Engine::InitLanguages() {
    Languages.clear();
    for (const auto& row : kLanguages) {
        auto record = std::make_unique<LanguageRecord>();
        record->Name = row.name;
        record->Letter = row.letter;
        record->IsoCode = row.iso;
        LanguageRecord* r = record.get();
        r->Index = r->Number = Languages.add(std::move(record));
    }
}

LanguageRecord* Engine::FindLanguage(std::string_view name) const {
    for (LanguageRecord* r : Languages)
        if (r->Name == name) return r;
    return nullptr;
}

void Engine::ApplyLanguage() {
    if (!main) return;
    if (LanguageRecord* r = FindLanguage(main->Language)) {
        curLanguageIndex = r->Number;
        curLanguageLetter = r->Letter;
    }
}

MessageList* Engine::GetMessageList(std::string_view name) {
    for (const auto& list : MessageLists)
        if (list->Name == name) return list.get();
    auto list = std::make_unique<MessageList>();
    list->Name = std::string(name);
    list->Index = int(MessageLists.size());
    MessageLists.push_back(std::move(list));
    return MessageLists.back().get();
}
