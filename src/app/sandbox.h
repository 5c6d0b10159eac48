#pragma once
// The sandbox: a small room of the art library (root "SandboxRoot") with a
// door that opens when clicked, shown until the game's own root exists. A
// click on mcDoor plays it from "Open"; when the door reaches its end marker
// txtStatus says "Door open".
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clip.h"
#include "platform/clip_runtime.h"
#include "platform/stage.h"

namespace app {

class Sandbox : public platform::ScriptHost {
public:
    static constexpr std::string_view rootSymbol = "SandboxRoot";
    static constexpr std::string_view openText = "Door open";

    explicit Sandbox(platform::Stage& stage) : stage_(stage) {}
    ~Sandbox() override;
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Hooks the behaviour to the stage's current root and becomes the
    // runtime's script host; the text names what the root lacks.
    std::optional<std::string> attach();

    // What a click on the door does.
    void openDoor();

    // The door's end marker: stop it and say so.
    void finishWaitingTask(platform::Clip& clip) override;
    void restartWalk(platform::Clip&, std::string_view) override {}
    bool restoring() const override { return false; }

private:
    // The sandbox has no task engine; the address of this stands for the
    // door's waiting task (the runtime only compares it with null).
    Task* doorTask() { return reinterpret_cast<Task*>(&taskToken_); }

    platform::Stage& stage_;
    std::weak_ptr<platform::Clip> door_, status_;
    char taskToken_ = 0;
};

}  // namespace app
