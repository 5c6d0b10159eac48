#pragma once
// What an argument of the room data resolves to: a text, a clip, or nothing
// (a reference to a variable that does not exist, or a path that leads nowhere).
#include <string>
#include <utility>

#include "platform/clip.h"

struct DynValue {
    enum class Kind { None, Text, Clip };

    Kind kind = Kind::None;
    std::string text;
    platform::Clip* clip = nullptr;

    static DynValue none() { return {}; }
    static DynValue of(std::string t) { return {Kind::Text, std::move(t), nullptr}; }
    static DynValue of(platform::Clip* c) { return c ? DynValue{Kind::Clip, {}, c} : DynValue{}; }

    bool isNone() const { return kind == Kind::None; }
    bool isText() const { return kind == Kind::Text; }
    bool isClip() const { return kind == Kind::Clip; }
    bool operator==(const DynValue&) const = default;
};
