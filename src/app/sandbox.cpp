/*
 * Opens a door clip on a click and reports the end of its animation. openDoor() marks the clip
 * with a token, and finishWaitingTask() accepts only a clip carrying it. Until attach() succeeds,
 * openDoor() finds no door and does nothing.
 */
#include "app/sandbox.h"

namespace app {

namespace {
constexpr std::string_view kListenerKey = "sandbox.door";
}

Sandbox::~Sandbox() {
    // The listener captures a raw this, so it must go when the door outlives the sandbox.
    if (auto door = door_.lock()) {
        door->removeListener(platform::PointerEventType::Click, kListenerKey);
        if (door->links.WaitingTask == doorTask()) door->links.WaitingTask = nullptr;
    }
    if (stage_.runtime().host == this) stage_.runtime().host = nullptr;
}

std::optional<std::string> Sandbox::attach() {
    // Checks come before hooking, so a failure installs no listener or host.
    if (!stage_.root()) return "the sandbox has no root on the stage";
    platform::Clip* door = stage_.find("mcDoor");
    platform::Clip* status = stage_.find("txtStatus");
    if (!door) return "the sandbox root has no clip 'mcDoor'";
    if (!status || !status->isTextField()) return "the sandbox root has no text field 'txtStatus'";
    door_ = door->weak_from_this();
    status_ = status->weak_from_this();
    stage_.runtime().host = this;
    door->buttonMode = true;
    door->addListener(platform::PointerEventType::Click, std::string(kListenerKey),
                      [this](platform::PointerEvent&) { openDoor(); });
    return std::nullopt;
}

void Sandbox::openDoor() {
    auto door = door_.lock();
    if (!door) return;
    // Set before playing, so an end marker met during that call would find it.
    door->links.WaitingTask = doorTask();
    if (!door->gotoAndPlay("Open")) {
        door->links.WaitingTask = nullptr;
        stage_.log().write("Sandbox: mcDoor has no label \"Open\"");
        return;
    }
    stage_.log().write("Sandbox: the door opens");
}

void Sandbox::finishWaitingTask(platform::Clip& clip) {
    if (clip.links.WaitingTask != doorTask()) return;
    // Cleared first, so a repeated call for this opening does nothing.
    clip.links.WaitingTask = nullptr;
    clip.stop();
    if (auto status = status_.lock()) status->setText(std::string(openText));
    stage_.log().write("Sandbox: door open on frame " + std::to_string(clip.currentFrame()));
}

}  // namespace app
