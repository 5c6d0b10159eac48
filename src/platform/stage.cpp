#include "platform/stage.h"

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
    if (fps > 0) frameRate_ = fps;
}

bool Stage::onStage(const Clip* c) const {
    while (c && c != root_.get()) c = c->parent();
    return c != nullptr;
}

void Stage::runFrame() {
    runKeyed(enterFrame_);
    if (root_) {
        std::vector<Clip::Ptr> playing;
        auto collect = [&](Clip& c) {
            if (c.isPlaying()) playing.push_back(c.shared_from_this());
        };
        collect(*root_);
        root_->forEachDescendant(collect);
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

Clip* Stage::hitTarget(Point p) const {
    struct Hit {
        bool hit = false;
        Clip* target = nullptr;
    };
    std::function<Hit(Clip&, const Matrix&)> visit = [&](Clip& c, const Matrix& global) -> Hit {
        if (!c.visible) return {};
        for (int i = c.numChildren() - 1; i >= 0; --i) {
            Clip* ch = c.childAt(i);
            Hit h = visit(*ch, global * ch->localMatrix());
            if (h.hit) {
                Clip* self = c.mouseEnabled ? &c : nullptr;
                return {true, c.mouseChildren && h.target ? h.target : self};
            }
        }
        if (global.invertible() && c.ownGeometryContains(global.inverted().apply(p)))
            return {true, c.mouseEnabled ? &c : nullptr};
        return {};
    };
    if (!root_) return nullptr;
    Hit h = visit(*root_, root_->localMatrix());
    return h.target;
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
    hoverTarget_ = target ? target->weak_from_this() : std::weak_ptr<Clip>{};
    if (old) {
        deliver(PointerEventType::Out, old.get(), true);
        for (Clip* c = old.get(); c; c = c->parent())
            if (!target || !c->contains(target)) deliver(PointerEventType::RollOut, c, false);
    }
    if (target) {
        deliver(PointerEventType::Over, target, true);
        std::vector<Clip*> entered;
        for (Clip* c = target; c; c = c->parent())
            if (!old || !c->contains(old.get())) entered.push_back(c);
        for (auto it = entered.rbegin(); it != entered.rend(); ++it) deliver(PointerEventType::RollOver, *it, false);
    }
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pointerDown_ = true;
    Clip* target = hitTarget(p);
    updateHover(target);
    pressTarget_ = target ? target->weak_from_this() : std::weak_ptr<Clip>{};
    deliver(PointerEventType::Down, target ? target : root_.get(), true);
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pointerDown_ = false;
    Clip* target = hitTarget(p);
    updateHover(target);
    Clip* to = target ? target : root_.get();
    deliver(PointerEventType::Up, to, true);
    Clip::Ptr pressed = pressTarget_.lock();
    pressTarget_.reset();
    if (pressed && pressed.get() == target && onStage(target)) deliver(PointerEventType::Click, target, true);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    Clip* target = hitTarget(p);
    deliver(PointerEventType::Move, target ? target : root_.get(), true);
    updateHover(target);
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
