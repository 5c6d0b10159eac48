#include "platform/stage.h"

#include <cmath>

namespace platform {

Stage::Stage() { runtime_.log = &log_; }

void Stage::setRoot(Clip::Ptr root) {
    root_ = std::move(root);
    if (root_) {
        root_->x = root_->y = 0;
        root_->scaleX = root_->scaleY = 1;
        root_->rotation = 0;
    }
}

void Stage::setFrameRate(double fps) {
    if (fps > 0 && std::isfinite(fps)) frameRate_ = fps;
}

bool Stage::onStage(const Clip* c) const {
    while (c && c != root_.get()) c = c->parent();
    return c != nullptr;
}

namespace {
// Runs no listener or step, so the tree cannot change under it: only the
// playing clips are held, in tree order. Subtrees where nothing plays are
// skipped.
void collectPlaying(Clip& c, std::vector<Clip::Ptr>& out) {
    if (c.playingInSubtree() == 0) return;
    if (c.isPlaying()) out.push_back(c.shared_from_this());
    for (int i = 0, n = c.numChildren(); i < n; ++i) collectPlaying(*c.childAt(i), out);
}
}  // namespace

void Stage::runFrame() {
    runKeyed(enterFrame_);
    if (root_) {
        std::vector<Clip::Ptr> playing;
        collectPlaying(*root_, playing);
        std::vector<std::pair<Clip::Ptr, unsigned>> reached;
        reached.reserve(playing.size());
        for (auto& c : playing)
            if (onStage(c.get()) && c->advance()) reached.emplace_back(c, c->frameSerial());
        // A clip that jumped since it advanced already ran its target's steps.
        for (auto& [c, serial] : reached)
            if (c->frameSerial() == serial && onStage(c.get())) c->runFrameSteps();
    }
    runKeyed(exitFrame_);
    ++framesRun_;
}

namespace {

// What a subtree answers for the pointer: hit or not, and the clip that takes
// the event. A hit with no target came from clips that take no pointer input:
// an enabled sibling below may still take the pointer, else the nearest
// enabled ancestor does.
struct PointerHit {
    bool hit = false;
    Clip* target = nullptr;
};

bool hasOwnGeometry(const Clip& c) { return !c.shapes().empty() || c.textField() || !c.graphics().empty(); }

PointerHit pick(Clip& c, const Matrix& global, Point p) {
    if (!c.visible) return {};
    Clip* self = c.mouseEnabled ? &c : nullptr;
    bool passedOn = false;
    for (int i = c.numChildren() - 1; i >= 0; --i) {
        Clip* ch = c.childAt(i);
        PointerHit h = pick(*ch, global * ch->localMatrix(), p);
        if (!h.hit) continue;
        if (!c.mouseChildren) return {true, self};
        if (h.target) return h;
        passedOn = true;
    }
    if (passedOn) return {true, self};
    if (hasOwnGeometry(c) && global.invertible() && c.ownGeometryContains(global.inverted().apply(p))) return {true, self};
    return {};
}

Clip::Ptr hold(Clip* c) { return c ? c->shared_from_this() : nullptr; }

}  // namespace

Clip* Stage::hitTarget(Point p) const {
    if (!root_) return nullptr;
    return pick(*root_, root_->localMatrix(), p).target;
}

void Stage::deliver(PointerEventType type, Clip* target, bool bubbles) {
    PointerEvent e;
    e.type = type;
    e.target = target;
    e.stage = pointer_;
    e.bubbles = bubbles;
    if (target) {
        // Hold the chain so listeners may remove clips while it runs.
        std::vector<Clip::Ptr> chain;
        for (Clip* c = target; c; c = c->parent()) chain.push_back(c->shared_from_this());
        for (auto& c : chain) {
            c->dispatch(e);
            if (e.propagationStopped || !bubbles) break;
        }
    }
    if (e.propagationStopped || (target && !bubbles)) return;
    e.currentTarget = nullptr;
    auto copy = pointerListeners_;
    for (auto& l : copy)
        if (l.type == type) l.fn(e);
}

void Stage::updateHover(Clip* target) {
    Clip::Ptr old = hoverTarget_.lock();
    if (old.get() == target) return;
    Clip::Ptr now = hold(target);
    hoverTarget_ = now;
    // Who is left and who is entered is settled before any listener runs, and
    // held, so listeners may take clips off the stage.
    std::vector<Clip::Ptr> left, entered;
    for (Clip* c = old.get(); c; c = c->parent())
        if (!now || !c->contains(now.get())) left.push_back(hold(c));
    for (Clip* c = now.get(); c; c = c->parent())
        if (!old || !c->contains(old.get())) entered.push_back(hold(c));
    if (old) deliver(PointerEventType::Out, old.get(), true);
    for (auto& c : left) deliver(PointerEventType::RollOut, c.get(), false);
    if (now) deliver(PointerEventType::Over, now.get(), true);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) deliver(PointerEventType::RollOver, it->get(), false);
}

// Each handler holds its target: listeners of one event may remove the clip
// the next event goes to.
void Stage::pointerDown(Point p) {
    pointer_ = p;
    pointerOnStage_ = true;
    ++pointerEvents_;
    pointerDown_ = true;
    Clip::Ptr target = hold(hitTarget(p));
    updateHover(target.get());
    pressTarget_ = target;
    deliver(PointerEventType::Down, target ? target.get() : root_.get(), true);
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pointerOnStage_ = true;
    ++pointerEvents_;
    pointerDown_ = false;
    Clip::Ptr target = hold(hitTarget(p));
    updateHover(target.get());
    deliver(PointerEventType::Up, target ? target.get() : root_.get(), true);
    Clip::Ptr pressed = pressTarget_.lock();
    pressTarget_.reset();
    if (pressed && pressed == target && onStage(target.get())) deliver(PointerEventType::Click, target.get(), true);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    pointerOnStage_ = true;
    ++pointerEvents_;
    Clip::Ptr target = hold(hitTarget(p));
    deliver(PointerEventType::Move, target ? target.get() : root_.get(), true);
    updateHover(target.get());
}

void Stage::pointerLeave() {
    pointerOnStage_ = false;
    ++pointerEvents_;
    updateHover(nullptr);
}

void Stage::addPointerListener(PointerEventType type, std::string key, PointerHandler h) {
    for (const auto& l : pointerListeners_)
        if (l.type == type && l.key == key) return;
    pointerListeners_.push_back({type, std::move(key), std::move(h)});
}

void Stage::removePointerListener(PointerEventType type, std::string_view key) {
    std::erase_if(pointerListeners_, [&](const StagePointerListener& l) { return l.type == type && l.key == key; });
}

void Stage::keyDown(int code) {
    if (code >= 0 && code < int(keysDown_.size())) keysDown_[size_t(code)] = true;
    KeyEvent e{code, true};
    runKeyed(keyDown_, e);
}

void Stage::keyUp(int code) {
    if (code >= 0 && code < int(keysDown_.size())) keysDown_[size_t(code)] = false;
    KeyEvent e{code, false};
    runKeyed(keyUp_, e);
}

bool Stage::isKeyDown(int code) const { return code >= 0 && code < int(keysDown_.size()) && keysDown_[size_t(code)]; }

void Stage::addKeyListener(bool down, std::string key, KeyHandler h) { addKeyed(down ? keyDown_ : keyUp_, std::move(key), std::move(h)); }

void Stage::removeKeyListener(bool down, std::string_view key) { removeKeyed(down ? keyDown_ : keyUp_, key); }

}  // namespace platform
