// The typed value codec of saved games: one encoded field line, one list
// element and one record of a few fields, decoded against registries that
// hold a few objects of every kind and a small clip tree, as a loaded save is.
// Whatever decodes must encode to a line that decodes to the same value
// again; escaped texts and numbers must survive their own text forms; typed
// fields refuse numbers out of their range and never write one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "save/record_fields.h"
#include "save/value_codec.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "support/engine_world.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace {

// Two objects in each registry; root > mcCuartoInicio > mcBanca > mcGraph and root > mcPopUp.
struct SavedWorld {
    SavedWorld() {
        Engine& e = world.engine;
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            auto scene = std::make_unique<Escena>(e, "ESCENA" + n, nullptr, "");
            Escena* s = scene.get();
            s->Index = e.Scenes.add(std::move(scene));
            auto item = std::make_unique<objItem>(e, nullptr, "ITEM" + n, "OBJECT");
            objItem* it = item.get();
            it->Index = e.Items.add(std::move(item));
            flows.push_back(std::make_unique<Flow>("FLOW" + n));
            flows.back()->Index = e.Friends.add(flows.back().get());
            tasks.push_back(std::make_unique<Task>("T" + n, "WAIT", "", "", nullptr, ""));
            tasks.back()->Index = e.Tasks.add(tasks.back().get());
            add(e.Voices, std::make_unique<VoiceAnimator>());
            add(e.SortRules, std::make_unique<DepthSortRule>("REGLA" + n, s));
            add(e.Dialogs, std::make_unique<VoiceDialog>());
            add(e.Gestures, std::make_unique<Gesture>());
            add(e.MovieCharacters, std::make_unique<MovieCharacterRecord>());
            e.SceneGroups.add(std::make_unique<SceneGroup>("GRUPO" + n));
            add(dialogs.Blocks, std::make_unique<Block>());
        }
        e.DialogManager = &dialogs;
        platform::Clip* cuarto = world.root->addChild(platform::Clip::create("mcCuartoInicio"));
        cuarto->addChild(platform::Clip::create("mcBanca"))->addChild(platform::Clip::create("mcGraph"));
        world.root->addChild(platform::Clip::create("mcPopUp"));
    }
    ~SavedWorld() { world.engine.DialogManager = nullptr; }

    template <class Registry, class T>
    static void add(Registry& registry, std::unique_ptr<T> object) {
        T* raw = object.get();
        raw->Index = registry.add(std::move(object));
    }

    // Flows and tasks belong to their items in the game; here the world owns them.
    std::vector<std::unique_ptr<Flow>> flows;
    std::vector<std::unique_ptr<Task>> tasks;
    BlockAdmin dialogs;
    EngineWorld world;
    save::SaveSerializer codec{world.engine, world.root.get(), [](std::string_view) {}};
};

SavedWorld& saved() {
    static SavedWorld w;
    return w;
}

constexpr std::string_view Key = "campo";

// Decoding what a decoded value encodes to gives the same line again. A
// value the writer refuses ("ERROR", e.g. a list inside a list) is logged by
// the writer and has no line to compare.
void checkStable(const save::SaveSerializer& codec, const save::SaveValue& value, std::string_view separator) {
    const std::string line = codec.EncodeValue(value, Key, separator);
    if (line == "ERROR") return;
    const save::Decoded again = codec.DecodeValue(line, separator);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(codec.EncodeValue(again.value, Key, separator) == line);
}

// Typed fields as the records bind them: a whole number, a number, a rate
// and a count kept beside its list.
struct TypedRecord {
    int whole = 0;
    double number = 0;
    double rate = 25;
    int count = 0;
    std::vector<int> list;
    save::FieldList fields() {
        return {save::Bind("entero", whole), save::Bind("numero", number), save::Ranged("velocidad", rate, 1, 1000, 25),
                save::StoredCountOf("n", count, list, "lista"), save::Bind("lista", list)};
    }
};

// What the reader accepts is stored and written back to a record it accepts
// again; a record written from any number held (NaN, an infinity, a huge one)
// is one the reader accepts.
void checkTypedRecord(const save::SaveSerializer& codec, std::string_view text) {
    TypedRecord typed;
    const save::ReadRecord read = save::ReadFields(codec, text, typed.fields());
    if (read.ok()) {
        save::StoreFields(typed.fields(), read.values);
        FUZZ_CHECK(typed.count == int(typed.list.size()));
        FUZZ_CHECK(std::isfinite(typed.number) && typed.rate >= 1 && typed.rate <= 1000);
        FUZZ_CHECK(save::ReadFields(codec, save::WriteFields(codec, typed.fields()), typed.fields()).ok());
    }
    TypedRecord held;
    held.number = held.rate = save::TextNumber(text);
    FUZZ_CHECK(save::ReadFields(codec, save::WriteFields(codec, held.fields()), held.fields()).ok());
}

void checkNumber(std::string_view text) {
    const double number = save::TextNumber(text);
    const double again = save::TextNumber(save::NumberText(number));
    FUZZ_CHECK(std::isnan(number) ? std::isnan(again) : again == number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SavedWorld& w = saved();
    const std::string_view text = fuzz::textOf(data, size);

    for (std::string_view separator : {save_format::FieldSeparator, save_format::ArrayFieldSeparator}) {
        const save::Decoded decoded = w.codec.DecodeValue(text, separator);
        if (!decoded.ok()) continue;
        // One level of lists: nothing read holds a list inside a list.
        if (const save::SaveList* list = decoded.value.get<save::SaveList>())
            for (const save::SaveValue& element : *list) FUZZ_CHECK(!element.is<save::SaveList>());
        checkStable(w.codec, decoded.value, separator);
    }

    // A record over fields that hold a list, so lists are refilled in place.
    std::vector<save::SaveValue> fields{save::SaveValue(save::SaveList{save::SaveValue(1)}), save::SaveValue(),
                                        save::SaveValue("texto"), save::SaveValue(save::SaveList{})};
    w.codec.DecodeRecord(text, fields);
    for (const save::SaveValue& field : fields) checkStable(w.codec, field, save_format::FieldSeparator);

    checkTypedRecord(w.codec, text);

    FUZZ_CHECK(save::UnescapeText(save::EscapeText(text)) == text);
    save::UnescapeText(text);
    checkNumber(text);
    return 0;
}
