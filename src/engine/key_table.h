#pragma once
// The table of held keys: the stage's key events keep it, the main loop asks
// it (Escape closes a running dialogue).
#include <map>
#include <vector>

namespace platform {
class Stage;
}

class KeyTable {
public:
    static constexpr int ESCAPE = 27;

    KeyTable() = default;
    KeyTable(const KeyTable&) = delete;
    KeyTable& operator=(const KeyTable&) = delete;
    ~KeyTable();

    // Clears the codes 0 to 256 and listens to the stage's key events.
    void install(platform::Stage& stage);
    void uninstall();
    // A code never seen counts as not down.
    bool isDown(int keyCode) const;

private:
    void set(int keyCode, bool down);

    platform::Stage* stage_ = nullptr;
    std::vector<bool> table_;         // codes 0 to 256
    std::map<int, bool> otherCodes_;  // codes outside that range, entered when first pressed
};
