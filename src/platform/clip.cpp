/*
 * Runs a tree of timeline nodes: a frame change first matches the children placed on frame ranges,
 * then the frame's steps run, and geometry queries gather boxes or hits down through the child
 * matrices. A parent owns its children by shared pointer while a child points back with a raw one,
 * so additions and removals go through addChildAt and removeChildAt, which keep parent links and
 * playing counts in agreement. A jump runs the target frame's steps itself; advance() leaves them
 * to its caller. Steps and scripts may re-enter the timeline or drop the clip being run, hence the
 * depth limit and the keep-alive pointers.
 */
#include "platform/clip.h"

#include <charconv>

#include "platform/clip_runtime.h"

namespace platform {

namespace {
const std::string kEmpty;

// The whole string must be a number: "12" gives 12, while "12a", "" and a value too large for int
// give nothing, which lets runStep treat the text as a label.
std::optional<int> parseFrameNumber(std::string_view s) {
    int n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return n;
}
}  // namespace

// --- construction -------------------------------------------------------------

Clip::Clip(std::string instanceName, ClipRuntime* runtime) : name_(std::move(instanceName)), runtime_(runtime) {}

// A child held by another shared pointer outlives this clip, so its raw back-pointer has to be
// cleared or it would dangle.
Clip::~Clip() {
    for (auto& c : children_) c->parent_ = nullptr;
}

Clip::Ptr Clip::create(std::string instanceName, ClipRuntime* runtime) {
    return Ptr(new Clip(std::move(instanceName), runtime));
}

Clip::Ptr Clip::create(std::shared_ptr<const Symbol> symbol, std::string instanceName, ClipRuntime* runtime) {
    Ptr c(new Clip(std::move(instanceName), runtime));
    c->symbol_ = std::move(symbol);
    if (c->symbol_) {
        c->shapes_ = c->symbol_->shapes;
        c->setPlaying(c->symbol_->autoPlay && c->symbol_->frameCount > 1);
        // syncPlacedChildren indexes placed_ by placement, so the slots must exist before it runs.
        // The children in turn must exist before the first frame's steps, since a step may look
        // one up by name.
        c->placed_.resize(c->symbol_->children.size());
        c->syncPlacedChildren();
        // A clip runs its first frame's steps when it is first shown.
        c->runFrameSteps();
    }
    return c;
}

Clip::Ptr Clip::createTextField(std::string instanceName, const TextFieldDef& def, ClipRuntime* runtime) {
    Ptr c(new Clip(std::move(instanceName), runtime));
    c->textField_ = std::make_unique<TextField>();
    c->textField_->def = def;
    // A field made while the game shows another language starts in it.
    const int language = runtime ? runtime->languageNumber : 1;
    // Language numbers start at 1: with seven texts, 7 takes index 6, while 0 or 8 leaves the
    // definition's own text in place.
    if (language >= 1 && size_t(language) <= def.languages.size())
        c->textField_->def.text = def.languages[size_t(language - 1)];
    c->applyAutoSize();
    return c;
}

double TextField::fittedSize(const TextMeasurer& measurer) const {
    // The measurer is compared by address. A fresh cache holds a null one, which equals no real
    // measurer, so the first call computes the size.
    if (fit_.measurer != &measurer || fit_.text != def.text || fit_.rect != def.rect || fit_.size != def.size ||
        fit_.wordWrap != def.wordWrap) {
        fit_.measurer = &measurer;
        fit_.text = def.text;
        fit_.rect = def.rect;
        fit_.size = def.size;
        fit_.wordWrap = def.wordWrap;
        fit_.fitted = FittedTextSize(def, def.text, measurer);
    }
    return fit_.fitted;
}

bool IsDebugCaption(std::string_view instanceName, const TextFieldDef& def) {
    return def.debugOnly || instanceName == "txtSceneName" || instanceName == "txtPose";
}

bool Clip::isDebugText() const { return textField_ && IsDebugCaption(name_, textField_->def); }

void Clip::putLanguage(int languageNumber) {
    if (textField_) {
        const auto& texts = textField_->def.languages;
        // Goes through setText so that an auto-sized box is fitted to the new text. A field with
        // too few texts keeps what it shows.
        if (languageNumber >= 1 && size_t(languageNumber) <= texts.size()) setText(texts[size_t(languageNumber - 1)]);
    }
    for (const auto& c : children_) c->putLanguage(languageNumber);
}

const std::string& Clip::symbolName() const { return symbol_ ? symbol_->name : kEmpty; }

// --- tree ---------------------------------------------------------------------

Clip* Clip::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[size_t(index)].get();
}

Clip* Clip::child(std::string_view instanceName) const {
    for (const auto& c : children_)
        if (c->name_ == instanceName) return c.get();
    return nullptr;
}

// Peels off one segment per turn: "menu.title" looks up "menu", then "title" below it. A missing
// segment makes the position null, which ends the loop and is returned.
Clip* Clip::findPath(std::string_view path) const {
    const Clip* at = this;
    while (!path.empty() && at) {
        size_t dot = path.find('.');
        std::string_view head = path.substr(0, dot);
        at = at->child(head);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return const_cast<Clip*>(at);
}

int Clip::childIndex(const Clip* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return int(i);
    return -1;
}

// Climbs from the candidate to its root instead of searching the subtree, so the cost is the depth
// of the tree. A null candidate gives false.
bool Clip::contains(const Clip* d) const {
    for (; d; d = d->parent_)
        if (d == this) return true;
    return false;
}

Clip* Clip::root() {
    Clip* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

void Clip::setMask(Clip* maskClip) {
    // mask_ and the other clip's maskOf_ form a pair and must change together. The old pair is
    // undone before the argument is checked, so passing null, or a clip that cannot be used,
    // leaves this clip unmasked.
    if (Ptr old = mask_.lock()) old->maskOf_.reset();
    mask_.reset();
    // A clip cannot mask itself, and only a clip owned by the tree's pointers can be held.
    if (!maskClip || maskClip == this || maskClip->weak_from_this().expired() || weak_from_this().expired()) return;
    // The mask may still serve another clip; that clip's side is cleared here, or it would go on
    // pointing at a mask that now belongs to this one.
    if (Ptr previous = maskClip->maskOf_.lock()) previous->mask_.reset();
    mask_ = maskClip->weak_from_this();
    maskClip->maskOf_ = weak_from_this();
}

bool Clip::isMask() const {
    Ptr masked = maskOf_.lock();
    return masked && masked->mask() == this;
}

Clip* Clip::addChild(Ptr c) { return addChildAt(std::move(c), numChildren()); }

Clip* Clip::addChildAt(Ptr c, int index) {
    // Refuses this clip itself and its ancestors, since adding one would close a loop and the
    // walks along parent_ would not end.
    if (!c || c->contains(this)) return nullptr;
    // Detaching comes before the clamp because a move within the same parent shortens the list:
    // sending child 0 of three to index 3 leaves two children, so the index becomes 2 and the clip
    // lands last.
    if (c->parent_) c->parent_->removeChild(c.get());
    index = std::clamp(index, 0, numChildren());
    c->parent_ = this;
    // The newcomer brings the count of its whole subtree, which is added here and in each
    // ancestor; removeChildAt takes the same amount away.
    addToPlayingCounts(c->playingInSubtree_);
    Clip* raw = c.get();
    children_.insert(children_.begin() + index, std::move(c));
    return raw;
}

Clip::Ptr Clip::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This copy keeps the child alive through the erase and passes ownership to the caller.
    Ptr c = children_[size_t(index)];
    children_.erase(children_.begin() + index);
    c->parent_ = nullptr;
    addToPlayingCounts(-c->playingInSubtree_);
    return c;
}

Clip::Ptr Clip::removeChild(Clip* c) { return removeChildAt(childIndex(c)); }

void Clip::removeFromParent() {
    // The pointer handed back by removeChild is dropped at once, so a clip owned only by its
    // parent is destroyed here and must not be used afterwards.
    if (parent_) parent_->removeChild(this);
}

bool Clip::setChildIndex(Clip* c, int index) {
    int from = childIndex(c);
    if (from < 0) return false;
    // The index is the position after the move: in [a, b, c], moving a to 2 gives [b, c, a].
    // Parent links and playing counts stay as they are because the set of children does not
    // change.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return true;
    Ptr keep = children_[size_t(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(keep));
    return true;
}

// A clip that is not a child has index -1, which swapChildrenAt refuses, so nothing moves.
bool Clip::swapChildren(Clip* a, Clip* b) { return swapChildrenAt(childIndex(a), childIndex(b)); }

bool Clip::swapChildrenAt(int i, int j) {
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren()) return false;
    std::swap(children_[size_t(i)], children_[size_t(j)]);
    return true;
}

// --- size -----------------------------------------------------------------------

double Clip::width() const { return boundsInParent().width; }
double Clip::height() const { return boundsInParent().height; }

void Clip::setWidth(double w) {
    // Measured with the identity matrix, so the present scale does not enter. With an unscaled
    // width of 50 and scaleX at -1, asking for 100 sets scaleX to -2. A clip without width is left
    // alone, which also avoids dividing by zero.
    double unscaled = boundsIn(Matrix{}, false).width;
    if (unscaled <= 0) return;
    scaleX = (scaleX < 0 ? -1 : 1) * w / unscaled;
}

void Clip::setHeight(double h) {
    double unscaled = boundsIn(Matrix{}, false).height;
    if (unscaled <= 0) return;
    scaleY = (scaleY < 0 ? -1 : 1) * h / unscaled;
}

// --- timeline -------------------------------------------------------------------

int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->frameCount) : 1; }

std::string Clip::currentLabel() const {
    if (!symbol_) return {};
    const FrameLabel* best = nullptr;
    for (const auto& l : symbol_->labels)
        if (l.frame <= currentFrame_ && (!best || l.frame >= best->frame)) best = &l;
    return best ? best->name : std::string{};
}

std::string Clip::currentSceneName() const {
    if (!symbol_) return {};
    for (const auto& s : symbol_->scenes)
        if (currentFrame_ >= s.firstFrame && currentFrame_ < s.firstFrame + s.frameCount) return s.name;
    return {};
}

bool Clip::hasLabel(std::string_view label) const { return frameOfLabel(label).has_value(); }

std::optional<int> Clip::frameOfLabel(std::string_view label, std::string_view scene) const {
    return resolveFrame(label, scene);
}

// Without a scene the whole timeline is searched; with one, only its frames, so a scene starting
// at 11 with 10 frames covers 11 to 20. An unknown scene finds nothing rather than falling back to
// the whole timeline. Among equal labels in range, the first in the list wins.
std::optional<int> Clip::resolveFrame(std::string_view label, std::string_view scene) const {
    if (!symbol_) return std::nullopt;
    int first = 1, last = totalFrames();
    if (!scene.empty()) {
        const TimelineScene* found = nullptr;
        for (const auto& s : symbol_->scenes)
            if (s.name == scene) found = &s;
        if (!found) return std::nullopt;
        first = found->firstFrame;
        last = found->firstFrame + found->frameCount - 1;
    }
    for (const auto& l : symbol_->labels)
        if (l.name == label && l.frame >= first && l.frame <= last) return l.frame;
    return std::nullopt;
}

// A clip of a single frame stays stopped, so it does not add to the playing counts.
void Clip::play() { setPlaying(totalFrames() > 1); }
void Clip::stop() { setPlaying(false); }

void Clip::setPlaying(bool playing) {
    // Without this test a second play() would count the clip twice, and the single decrement of
    // stop() would leave the ancestors' counts too high.
    if (playing == playing_) return;
    playing_ = playing;
    addToPlayingCounts(playing ? 1 : -1);
}

void Clip::addToPlayingCounts(int delta) {
    if (delta == 0) return;
    // Each clip's count covers itself and its descendants, so a change must reach the root.
    for (Clip* c = this; c; c = c->parent_) c->playingInSubtree_ += delta;
}

void Clip::stopAll() {
    stop();
    for (auto& c : children_) c->stopAll();
}

bool Clip::jump(int frame, bool play) {
    int target = std::clamp(frame, 1, totalFrames());
    // The playing state is set before the steps run so that a stop on the target frame has the
    // last word. The children are matched before the steps for the same reason as in create().
    setPlaying(play && totalFrames() > 1);
    currentFrame_ = target;
    afterFrameChange();
    runFrameSteps();
    // False means the number was clamped, although the jump took place: frame 50 of a 20-frame
    // clip lands on 20 and returns false.
    return target == frame;
}

bool Clip::gotoAndPlay(int frame) { return jump(frame, true); }
bool Clip::gotoAndStop(int frame) { return jump(frame, false); }

bool Clip::gotoAndPlay(std::string_view label, std::string_view scene) {
    auto f = resolveFrame(label, scene);
    if (!f) return false;
    jump(*f, true);
    return true;
}

bool Clip::gotoAndStop(std::string_view label, std::string_view scene) {
    auto f = resolveFrame(label, scene);
    if (!f) return false;
    jump(*f, false);
    return true;
}

// Moves this clip alone, not its children, and does not run the new frame's steps; the caller
// follows up with runFrameSteps().
bool Clip::advance() {
    if (!playing_ || totalFrames() <= 1) return false;
    // Playing past the last frame wraps to the first and plays on.
    currentFrame_ = currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1;
    afterFrameChange();
    return true;
}

void Clip::afterFrameChange() {
    // Rises even when a jump lands on the frame the clip was already on, which currentFrame_ alone
    // cannot show.
    ++frameSerial_;
    syncPlacedChildren();
}

void Clip::addFrameScript(int frame, FrameScript script) { frameScripts_.emplace_back(frame, std::move(script)); }

// Children placed on a frame range exist only while the timeline is inside
// it; one that code removed stays out until its range is entered again.
void Clip::syncPlacedChildren() {
    if (!symbol_) return;
    const auto& placements = symbol_->children;
    for (size_t i = 0; i < placements.size(); ++i) {
        const ChildPlacement& pl = placements[i];
        // A child placed on every frame is only ever added by the first match.
        if (syncedFrame_ != 0 && pl.frames.isAll()) continue;
        Ptr existing = placed_[i].lock();
        bool present = existing && existing->parent_ == this;
        bool wanted = pl.frames.contains(currentFrame_);
        // A child is made only on entering its range. For a range of 5 to 10, going from 4 to 5
        // makes it, 5 to 6 does nothing even if code removed it, 11 takes it out, and a later
        // return to 5 makes a new one.
        bool wasWanted = syncedFrame_ != 0 && pl.frames.contains(syncedFrame_);
        if (wanted && !wasWanted && !present) {
            // Without a factory the placement is passed over, yet syncedFrame_ still moves on, so
            // it is tried again only when its range is next entered.
            if (!runtime_ || !runtime_->childFactory) continue;
            Ptr c = runtime_->childFactory(pl, *runtime_);
            if (!c) continue;
            int at = 0;
            // Keeps the symbol's stacking order: the new child goes just above the nearest earlier
            // placement still in this clip, or to the bottom when there is none. With A and C
            // present, B enters at index 1, between them.
            for (size_t j = i; j-- > 0;) {
                Ptr prev = placed_[j].lock();
                if (prev && prev->parent_ == this) {
                    at = childIndex(prev.get()) + 1;
                    break;
                }
            }
            // Recorded before the pointer is moved into the tree. The slot is weak, so it does not
            // keep a removed child alive.
            placed_[i] = c;
            addChildAt(std::move(c), at);
        } else if (!wanted && present) {
            // Reached only while the child still belongs to this clip; one that code moved under
            // another parent is left there.
            removeChild(existing.get());
            placed_[i].reset();
        }
    }
    syncedFrame_ = currentFrame_;
}

void Clip::runFrameSteps() {
    // The number is fixed here because a step may jump. The target frame's steps then run nested,
    // and the rest of this frame's steps follow afterwards.
    const int frame = currentFrame_;
    const std::vector<Step>* steps = symbol_ ? symbol_->stepsAt(frame) : nullptr;
    bool hasScripts = false;
    for (const auto& s : frameScripts_) hasScripts |= s.first == frame;
    if (!steps && !hasScripts) return;
    // Two frames that jump to each other would recurse until the stack ran out. The depth is kept
    // in the runtime, so it counts nesting across all clips that share it.
    if (runtime_ && runtime_->stepDepth >= ClipRuntime::maxStepDepth) {
        runtime_->error("Frame steps of '" + name_ + "' (" + symbolName() + ") jump without end; stopped at frame " +
                        std::to_string(frame));
        return;
    }
    // A step or script may remove this clip from its parent and drop the last owner; this pointer
    // holds it until the loops are done.
    Ptr keepAlive = weak_from_this().lock();
    if (runtime_) ++runtime_->stepDepth;
    if (steps)
        for (const Step& s : *steps) runStep(s);
    // A script may add further scripts, which can reallocate the vector. Hence the index instead
    // of an iterator, and a copy of the function being run. One added for this same frame runs in
    // this pass.
    for (size_t i = 0; i < frameScripts_.size(); ++i)
        if (frameScripts_[i].first == frame) {
            FrameScript script = frameScripts_[i].second;
            script(*this);
        }
    if (runtime_) --runtime_->stepDepth;
}

void Clip::runStep(const Step& step) {
    const bool restoring = runtime_ && runtime_->restoring();
    ScriptHost* host = runtime_ ? runtime_->host : nullptr;
    // Does nothing unless there is a host and a task waits on this clip.
    auto finish = [&] {
        if (host && links.WaitingTask) host->finishWaitingTask(*this);
    };
    switch (step.kind) {
    // The three start rules differ only in what keeps the clip playing: this one heeds both a
    // restore and a waiting task, the next only the restore, the third only the task.
    case StepKind::StartRule:
        if (!restoring && !links.WaitingTask) stop();
        break;
    case StepKind::StartRuleRestoreGuard:
        if (!restoring) stop();
        break;
    case StepKind::StartRuleTaskGuard:
        if (!links.WaitingTask) stop();
        break;
    case StepKind::StopChild:
        if (Clip* c = child(step.arg)) c->stop();
        break;
    case StepKind::EndMarker:
        if (!restoring) finish();
        break;
    // The stop comes last, so the clip ends up stopped even if the host's call set it playing.
    // StopThenEndMarker has the reverse order, which lets the host's call have the last word, and
    // it also acts during a restore.
    case StepKind::EndMarkerThenStop:
        if (!restoring) {
            finish();
            stop();
        }
        break;
    case StepKind::StopThenEndMarker:
        stop();
        finish();
        break;
    case StepKind::WalkRestart:
        if (!restoring && host && links.Padre) host->restartWalk(*this, step.arg);
        break;
    case StepKind::Stop:
        stop();
        break;
    case StepKind::Play:
        play();
        break;
    case StepKind::GotoAndPlay:
    case StepKind::GotoAndStop: {
        bool playAfter = step.kind == StepKind::GotoAndPlay;
        bool ok = false;
        // A number is tried before a label, so a label made only of digits cannot be reached by a
        // step.
        if (auto n = parseFrameNumber(step.arg))
            ok = playAfter ? gotoAndPlay(*n) : gotoAndStop(*n);
        else
            ok = playAfter ? gotoAndPlay(std::string_view(step.arg)) : gotoAndStop(std::string_view(step.arg));
        // A frame number outside the timeline is reported too, though the clip has by then jumped
        // to the nearest frame.
        if (!ok && runtime_) runtime_->error("Frame step of '" + symbolName() + "' jumps to missing frame '" + step.arg + "'");
        break;
    }
    case StepKind::Sound:
        if (!restoring && host) host->playClipSound(*this, step.arg);
        break;
    case StepKind::Named:
        if (const auto* fn = runtime_ ? runtime_->findStep(step.arg) : nullptr)
            (*fn)(*this);
        else if (runtime_)
            runtime_->error("Frame step '" + step.arg + "' of '" + symbolName() + "' is not registered");
        break;
    }
}

// --- geometry -------------------------------------------------------------------

Matrix Clip::globalMatrix() const {
    Matrix m = localMatrix();
    // Each parent's matrix goes on the left, so a point passes through the clip's own transform
    // first and the root's last.
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Rect Clip::textBounds() const {
    if (!textField_) return {};
    // Static so that its address stays the same between calls; fittedSize compares that address
    // and would otherwise measure again.
    static const ApproximateTextMeasurer approximate;
    const TextMeasurer& measurer = runtime_ ? runtime_->textMeasurer() : approximate;
    TextFieldDef d = textField_->def;
    // The lines are measured at the size they are drawn at, not the declared one, so the box
    // matches text that was fitted to its field.
    d.size = textField_->fittedSize(measurer);
    return TextBlock(textField_->def, d.size, measurer.measure(d, d.text, WrapWidth(d)));
}

void Clip::applyAutoSize() {
    if (!textField_) return;
    TextFieldDef& d = textField_->def;
    if (d.autoSize == AutoSize::None) return;
    // A wrapped field 100 wide wraps at 96, and the floor of 1 keeps a very narrow one from
    // passing 0, the value used here for no wrapping.
    double wrap = d.wordWrap ? std::max(1.0, d.rect.width - 4) : 0;
    auto size = runtime_ ? runtime_->textMeasurer().measure(d, d.text, wrap)
                         : ApproximateTextMeasurer{}.measure(d, d.text, wrap);
    double h = size.height + 4;
    if (d.wordWrap) {
        d.rect.height = h;
        return;
    }
    double w = size.width + 4;
    // The shift uses the old width, so it must precede the assignment below. With x 10, width 100
    // and a new width of 60, Center moves x to 30 and keeps the middle at 60; Right moves it to 50
    // and keeps the right edge at 110.
    if (d.autoSize == AutoSize::Center) d.rect.x += (d.rect.width - w) / 2;
    if (d.autoSize == AutoSize::Right) d.rect.x += d.rect.width - w;
    d.rect.width = w;
    d.rect.height = h;
}

const std::string& Clip::text() const { return textField_ ? textField_->def.text : kEmpty; }

void Clip::setText(std::string t) {
    if (!textField_) return;
    textField_->def.text = std::move(t);
    applyAutoSize();
}

Rect Clip::ownBounds() const {
    Rect r;
    for (const auto& s : shapes_)
        if (s.frames.contains(currentFrame_)) r = r.united(s.bounds());
    // Counts the field's declared box even when the text is empty, unlike the visible-only branch
    // of boundsIn, which takes the glyph box.
    if (textField_) r = r.united(textField_->def.rect);
    r = r.united(graphics_.bounds());
    return r;
}

bool Clip::ownGeometryPaints() const {
    for (const auto& s : shapes_)
        if (s.frames.contains(currentFrame_) && ((s.hasFill && s.fill.a > 0) || s.strokeWidth > 0)) return true;
    if (textField_ && !textField_->def.text.empty()) return true;
    return !graphics_.empty();
}

bool Clip::ownGeometryContains(Point p) const {
    for (const auto& s : shapes_)
        if (s.frames.contains(currentFrame_) && s.contains(p)) return true;
    if (textField_ && textField_->def.rect.contains(p)) return true;
    for (const auto& g : graphics_.primitives())
        if (g.rect.contains(p)) return true;
    return false;
}

Rect Clip::boundsIn(const Matrix& toTarget, bool visibleOnly) const {
    // Returning here cuts off the whole subtree, so a visible child of a hidden clip adds nothing.
    if (visibleOnly && (!visible || alpha <= 0)) return {};
    Rect r;
    if (!visibleOnly) {
        r = toTarget.apply(ownBounds());
    } else {
        // Only what paints: a transparent hit-area shape beside a painted one
        // must not widen the painted box; a text field paints its glyphs.
        Rect own;
        for (const auto& s : shapes_)
            if (s.frames.contains(currentFrame_) && ((s.hasFill && s.fill.a > 0) || s.strokeWidth > 0))
                own = own.united(s.bounds());
        if (textField_ && !textField_->def.text.empty()) own = own.united(textBounds());
        r = toTarget.apply(own.united(graphics_.bounds()));
    }
    // The matrix is extended on the way down, so each clip's own box is mapped straight into the
    // target space before it is joined. Mapping an already joined box again at each level would
    // widen it under rotation.
    for (const auto& c : children_) r = r.united(c->boundsIn(toTarget * c->localMatrix(), visibleOnly));
    return r;
}

Rect Clip::getBounds(const Clip* target) const {
    // Three cases: the clip itself needs no transform, another target goes by way of the stage and
    // back through that target's inverse, and null stops at the stage.
    Matrix toTarget = target == this ? Matrix{}
                      : target      ? target->globalMatrix().inverted() * globalMatrix()
                                    : globalMatrix();
    return boundsIn(toTarget, false);
}

Rect Clip::visibleBounds(const Clip* target) const {
    Matrix toTarget = target == this ? Matrix{}
                      : target      ? target->globalMatrix().inverted() * globalMatrix()
                                    : globalMatrix();
    return boundsIn(toTarget, true);
}

bool Clip::shapeHit(const Matrix& global, Point stage) const {
    // The matrix maps local to stage coordinates and is inverted here to bring the point into the
    // clip. One squashed to zero scale has no inverse, so its own geometry is skipped.
    if (global.invertible() && ownGeometryContains(global.inverted().apply(stage))) return true;
    for (const auto& c : children_)
        if (c->shapeHit(global * c->localMatrix(), stage)) return true;
    return false;
}

bool Clip::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains({sx, sy});
    return shapeHit(globalMatrix(), {sx, sy});
}

// Compares upright boxes on the stage, so two rotated clips can count as touching while their
// shapes do not.
bool Clip::hitTestObject(const Clip& other) const { return getBounds(nullptr).intersects(other.getBounds(nullptr)); }

// --- listeners --------------------------------------------------------------------

void Clip::addListener(PointerEventType type, std::string key, PointerHandler handler) {
    // The first handler stays and the new one is dropped; replacing it takes a removeListener
    // first. The same key under another event type is a separate listener.
    if (hasListener(type, key)) return;
    listeners_.push_back({type, std::move(key), std::move(handler)});
}

void Clip::removeListener(PointerEventType type, std::string_view key) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool Clip::hasListener(PointerEventType type, std::string_view key) const {
    for (const auto& l : listeners_)
        if (l.type == type && l.key == key) return true;
    return false;
}

void Clip::dispatch(PointerEvent& e) {
    // Listeners may add or remove listeners while running: run a snapshot.
    std::vector<PointerHandler> run;
    for (const auto& l : listeners_)
        if (l.type == e.type) run.push_back(l.handler);
    if (run.empty()) return;
    // A handler may take this clip out of the tree; this pointer keeps it alive while the event
    // still refers to it in the remaining handlers.
    Ptr keepAlive = weak_from_this().lock();
    e.currentTarget = this;
    for (auto& h : run) h(e);
}

}  // namespace platform
