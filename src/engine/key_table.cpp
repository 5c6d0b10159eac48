/*
 * Keeps a down mark per key code, written by the listeners install adds to one stage at a time and
 * read by isDown; uninstall takes them off again.
 */
#include "engine/key_table.h"

#include "platform/stage.h"

namespace {
constexpr const char* kDown = "Key.down";
constexpr const char* kUp = "Key.up";
}  // namespace

KeyTable::~KeyTable() { uninstall(); }

void KeyTable::install(platform::Stage& stage) {
    uninstall();
    table_.assign(257, false);
    otherCodes_.clear();
    stage_ = &stage;
    stage.addKeyListener(true, kDown, [this](platform::KeyEvent& e) { set(e.keyCode, true); });
    stage.addKeyListener(false, kUp, [this](platform::KeyEvent& e) { set(e.keyCode, false); });
}

void KeyTable::uninstall() {
    if (!stage_) return;
    stage_->removeKeyListener(true, kDown);
    stage_->removeKeyListener(false, kUp);
    stage_ = nullptr;
}

void KeyTable::set(int code, bool down) {
    // After install, 256 still lands in the vector while 257 and -1 go to the map; before it the
    // vector is empty, so any code goes to the map.
    if (code >= 0 && code < int(table_.size())) table_[size_t(code)] = down;
    else otherCodes_[code] = down;
}

bool KeyTable::isDown(int code) const {
    if (code >= 0 && code < int(table_.size())) return table_[size_t(code)];
    auto it = otherCodes_.find(code);
    return it != otherCodes_.end() && it->second;
}
