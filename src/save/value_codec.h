#pragma once
// The typed value codec of saved games. Every saved field is one line: a
// kind letter, a separator and the value text ("N%12", "S%LLAVE", "I%3").
// Objects the room scripts rebuild are written as their position in their
// registry and looked up again on reading; clips are written as the path of
// instance names from the document root. Save files are outside input:
// reading never trusts an index, a count or a path.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/engine_record.h"
#include "platform/clip.h"

class Engine;
struct EngineState;
class objItem;
class Escena;
class Task;
class Flow;
class VoiceAnimator;
class DepthSortRule;
class VoiceDialog;
class Gesture;
class MovieCharacterRecord;
class SceneGroup;
class Block;

namespace save {

// Undefined or null: written "U".
struct Unset {
    bool operator==(const Unset&) const = default;
};
// A function held in a field (clips' callable members): written as the bare
// word "FUNCTION", never restored.
struct FunctionValue {
    bool operator==(const FunctionValue&) const = default;
};
// Any other value that cannot be written (an object of a class the codec
// does not know): written as the bare word "ERROR". `what` names it for logs.
struct Unwritable {
    std::string what;
    bool operator==(const Unwritable&) const = default;
};

struct SaveValue;
using SaveList = std::vector<SaveValue>;

// The classes a value may refer to (kinds "I" to "K"), and clips ("M").
template <class T>
concept IsReference =
    std::is_same_v<T, objItem> || std::is_same_v<T, Escena> || std::is_same_v<T, Task> ||
    std::is_same_v<T, Flow> || std::is_same_v<T, VoiceAnimator> || std::is_same_v<T, DepthSortRule> ||
    std::is_same_v<T, VoiceDialog> || std::is_same_v<T, Gesture> || std::is_same_v<T, MovieCharacterRecord> ||
    std::is_same_v<T, SceneGroup> || std::is_same_v<T, Block> || std::is_same_v<T, platform::Clip>;

// One value of a saved field.
struct SaveValue {
    using Variant = std::variant<Unset, double, std::string, bool, objItem*, Escena*, Task*, Flow*,
                                 VoiceAnimator*, DepthSortRule*, VoiceDialog*, Gesture*,
                                 MovieCharacterRecord*, SceneGroup*, Block*, platform::Clip*, SaveList,
                                 FunctionValue, Unwritable>;
    Variant value;

    SaveValue() = default;
    SaveValue(Unset) {}
    SaveValue(double number) : value(number) {}
    SaveValue(int number) : value(double(number)) {}
    SaveValue(std::string text) : value(std::move(text)) {}
    SaveValue(std::string_view text) : value(std::string(text)) {}
    SaveValue(const char* text) : value(std::string(text)) {}
    SaveValue(bool flag) : value(flag) {}
    SaveValue(SaveList list) : value(std::move(list)) {}
    SaveValue(FunctionValue f) : value(f) {}
    SaveValue(Unwritable u) : value(std::move(u)) {}
    SaveValue(std::nullptr_t) {}
    // A null reference is held as unset, so it compares equal to one.
    template <class T>
        requires IsReference<T>
    SaveValue(T* object) {
        if (object) value = object;
    }

    bool isUnset() const;
    template <class T> bool is() const { return std::holds_alternative<T>(value); }
    template <class T> const T* get() const { return std::get_if<T>(&value); }
    template <class T> T* get() { return std::get_if<T>(&value); }
    // The referenced object, or nullptr when the value is unset or of another kind.
    template <class T> T* ref() const {
        T* const* p = std::get_if<T*>(&value);
        return p ? *p : nullptr;
    }
    bool operator==(const SaveValue&) const = default;
};

// ECMAScript number-to-text: "12", "-1", "0.35", "1e+21", "1e-7", "NaN", "Infinity".
std::string NumberText(double number);
void AppendNumberText(std::string& out, double number);  // the same, onto the end of `out`
// ECMAScript text-to-number: white space around is ignored, "" gives 0 and
// anything that is not a number gives NaN.
double TextNumber(std::string_view text);

// Save texts carry no escapes of their own; a text holding a line end, the
// list item separator "#" (which also starts the record separator "#@&") or
// the escape character "\" is written with "\r", "\n", "\h" and "\\" so that it
// cannot break its line, list or record. Texts without them are written as
// they are.
std::string EscapeText(std::string_view text);
void AppendEscapedText(std::string& out, std::string_view text);  // the same, onto the end of `out`
std::string UnescapeText(std::string_view text);

// What a decoded text stands for. `failure` is set (and the load must end)
// for a line without a one-letter kind, an unknown kind, a reference that
// names no registry entry and a clip path with a missing name before its
// last. The bare words "DESIGN", "FUNCTION" and "ERROR" read back as unset.
struct Decoded {
    SaveValue value;
    std::string failure;
    bool ok() const { return failure.empty(); }
};

// The two halves of the conversion, over the registries of one engine and
// its document root (the parentless clip of the stage; its children have
// their bare names as paths).
class SaveSerializer {
public:
    using LogSink = std::function<void(std::string_view)>;

    SaveSerializer(const EngineState& state, platform::Clip* documentRoot, LogSink log = {});
    // Over an engine: its registries, the stage's root and the engine's log.
    static SaveSerializer ForEngine(Engine& engine);

    // Never fails: a value that cannot be written gives "ERROR". The key is
    // the field's save key (a clip named like its key is "DESIGN").
    std::string EncodeValue(const SaveValue& value, std::string_view key,
                            std::string_view separator = save_format::FieldSeparator) const;
    // The same, onto the end of `out`.
    void AppendValue(std::string& out, const SaveValue& value, std::string_view key,
                     std::string_view separator = save_format::FieldSeparator) const;
    // Reads one encoded text. A list ("A") is refilled into `current` when it
    // holds a list already (the same list object, emptied first).
    Decoded DecodeValue(std::string_view text, std::string_view separator = save_format::FieldSeparator,
                        SaveValue* current = nullptr) const;
    // Sets `field` to what `text` stands for; lists are refilled in place.
    // False (and the field untouched) on a decoding failure.
    bool DecodeInto(std::string_view text, SaveValue& field, std::string* failure = nullptr) const;

    // A record: the value of each field in the writer's order, one line each,
    // every line ended by CR LF (a field without a key is written with none).
    std::string EncodeRecord(std::span<const std::string_view> keys, std::span<const SaveValue> values) const;
    // Sets field k from line k; lines past the fields (and the text after the
    // final CR LF) are ignored. A record with fewer lines than fields, or a
    // line that fails, is a decoding failure and leaves every field untouched.
    bool DecodeRecord(std::string_view record, std::span<SaveValue> fields, std::string* failure = nullptr) const;

    // The path from the document root ("mcCuartoInicio.mcBanca.mcGraph"), or
    // "U" when the clip is not on the tree under the document root.
    std::string GetDottedPath(const platform::Clip* clip) const;
    // The clip at `path` from `root` (the document root when null): nullptr
    // when the last name is missing; a failure when an earlier one is.
    struct Resolved {
        platform::Clip* clip = nullptr;
        bool failed = false;
    };
    Resolved ResolveDottedPath(platform::Clip* root, std::string_view path) const;

private:
    void appendList(std::string& out, const SaveList& list, std::string_view key, std::string_view separator) const;
    std::string encodeClip(const platform::Clip* clip, std::string_view key, std::string_view separator) const;
    Decoded decodeReference(char kind, std::string_view valueText) const;

    const EngineState& state_;
    platform::Clip* documentRoot_;
    LogSink log_;
};

}  // namespace save
