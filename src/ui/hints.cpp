// The hint system. A period of play fills the progress bar mcProgressTip;
// when it is full and no main flow runs, the show-hint button of the current
// language appears. The period is counted at 25 frames a second whatever the
// frame rate: two minutes are 3,000 frames.
#include <cmath>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "ui/tip_admin.h"

namespace {
constexpr double kPeriodFramesPerSecond = 25;

void show(Clip* clip, bool on) {
    if (clip) clip->visible = on;
}
bool shows(const Clip* clip) { return clip && clip->visible; }
}  // namespace

// Action2 falls back to the member Action, since the parameter has been moved from by then; this
// needs Action declared before Action2 in the class.
Tip::Tip(std::string id, std::string spanishText, std::string englishText, std::string action, std::string action2)
    : TextSpanish(std::move(spanishText)), TextEnglish(std::move(englishText)), Action(std::move(action)),
      TipID(std::move(id)), Action2(action2.empty() ? Action : std::move(action2)) {}

TipAdmin::TipAdmin(Engine& engine, int maxTips, double minutesPerTip, double extraValue) : engine_(engine) {
    MaxTips = maxTips;
    MinutesPerTip = minutesPerTip;
    ExtraValue = extraValue;
    // 1.5 minutes give 25 * 60 * 1.5 = 2,250 calls of UpdateTipButton.
    PeriodFrames = int(std::lround(kPeriodFramesPerSecond * 60 * MinutesPerTip));
    // Starting with a full count means the first hint needs no waiting.
    curWaitFrames = PeriodFrames;

    // A missing clip is only logged: the one found keeps its reference, and
    // without both nothing is set up.
    TipsMovie = engine_.RootChild("mcTips");
    TipButtonMovie = engine_.RootChild("mcTipButton");
    if (!TipsMovie) engine_.writeLog("NO SE HA ENCONTRADO EL MOVIE: mcTips");
    if (!TipButtonMovie) engine_.writeLog("NO SE HA ENCONTRADO EL MOVIE: mcTipButton");
    if (!TipsMovie || !TipButtonMovie) return;
    // The full width must be measured here, before UpdateTipButton starts resizing the bar.
    if (Clip* bar = part("mcProgressTip")) ProgressFullWidth = bar->width();
    TipsMovie->gotoAndStop(1);
    TipsMovie->visible = false;
    showBar(false);
    HideDisabledPictures();
    HideTipButtons();
}

Clip* TipAdmin::part(const std::string& name) const {
    return TipButtonMovie ? TipButtonMovie->child(name) : nullptr;
}

// Any language other than Spanish, or no main document, gives the English parts.
std::string TipAdmin::languageSuffix() const {
    return engine_.main && engine_.main->Language == "Spanish" ? "Spanish" : "English";
}

// Either flag settles the hint; one added without a second flag tests the same flag twice.
bool TipAdmin::isSolved(const Tip& tip) const {
    return engine_.HasAction(tip.Action) || engine_.HasAction(tip.Action2);
}

void TipAdmin::showBar(bool on) {
    show(part("mcProgressTip"), on);
    show(part("mcProgressTipBorder"), on);
}

void TipAdmin::AddTip(std::string id, std::string spanishText, std::string englishText, std::string action,
                      std::string action2) {
    TipList.add(std::make_unique<Tip>(std::move(id), std::move(spanishText), std::move(englishText),
                                      std::move(action), std::move(action2)));
}

// Runs once per counted frame. The early returns come before the counting, so an open hint panel
// or a hidden disabled picture halts the period where it stands.
void TipAdmin::UpdateTipButton() {
    Clip* bar = part("mcProgressTip");
    if (TipsSuppressed && shows(bar)) showBar(false);
    if (nTipsUsed > MaxTips || shows(TipsMovie)) return;
    // Stepping past the maximum makes this branch run once: with MaxTips 3, a count of 3 becomes 4
    // and later calls return above.
    if (nTipsUsed == MaxTips) {
        ++nTipsUsed;  // closed from now on
        HideTipButtons();
        return;
    }
    if (!shows(part("mcShowTipDisabledSpanish")) && !shows(part("mcShowTipDisabledEnglish"))) return;
    if (curWaitFrames < PeriodFrames) {
        ++curWaitFrames;
        if (bar && !bar->visible && !TipsSuppressed) showBar(true);
        // A full width of 200 at 1,000 of 3,000 frames gives 66.67, floored to 66.
        if (bar && PeriodFrames > 0) bar->setWidth(std::floor(ProgressFullWidth * curWaitFrames / PeriodFrames));
    }
    const bool full = curWaitFrames >= PeriodFrames;
    // A main flow hides the button but leaves the count alone, so with a full period the button
    // returns once the flow is over.
    if (engine_.curFlowFriend) {
        if (TipButtonShown) HideTipButtons();
    } else if (!TipButtonShown) {
        if (full && !TipsSuppressed) ShowTipButton();
    } else if (!full) {
        // The button is up although the count is below the period, so it goes until the period
        // fills again.
        HideTipButtons();
    }
}

// Takes the first unsolved hint in the order added, so the same one comes back until one of its
// flags is set. With none left, CurTipIndex keeps its old value.
std::string TipAdmin::PickTip() {
    for (int i = 1; i <= nTips(); ++i) {
        const Tip& tip = *TipList[i];
        if (isSolved(tip)) continue;
        CurTipIndex = i;
        return languageSuffix() == "Spanish" ? tip.TextSpanish : tip.TextEnglish;
    }
    return "NO_MORE_TIPS";
}

void TipAdmin::Init() {
    CurTipText = PickTip();
    if (!TipsMovie) return;
    // With no hint left there is nothing to introduce: the panel says so at
    // once, also before any hint was used (the introduction comes only with
    // a hint to give).
    const char* page = "ConfirmTip";
    // This test comes before the nTipsUsed one, so a text equal to LastTipText skips both the
    // introduction and the confirmation.
    if (CurTipText == LastTipText || CurTipText == "NO_MORE_TIPS")
        page = "ShowTip";
    else if (nTipsUsed == 0)
        page = "TipIntro";
    TipsMovie->visible = true;
    TipsMovie->gotoAndStop(page);
}

// Hiding both buttons first means a refusal below leaves none showing and TipButtonShown false.
void TipAdmin::ShowTipButton() {
    HideTipButtons();
    if (!TipButtonMovie || nTipsUsed >= MaxTips) return;
    show(part("btnShowTip" + languageSuffix()), true);
    TipButtonShown = true;
    showBar(false);
    // The picture must stay visible along with the button, because UpdateTipButton returns early
    // when neither language's picture shows.
    ShowDisabledPicture();
}

void TipAdmin::HideTipButtons() {
    show(part("btnShowTipSpanish"), false);
    show(part("btnShowTipEnglish"), false);
    TipButtonShown = false;
}

void TipAdmin::HideDisabledPictures() {
    show(part("mcShowTipDisabledSpanish"), false);
    show(part("mcShowTipDisabledEnglish"), false);
}

void TipAdmin::ShowDisabledPicture() {
    HideDisabledPictures();
    show(part("mcShowTipDisabled" + languageSuffix()), true);
}

// The progress bar is left to the next UpdateTipButton, which hides it ahead of its early returns.
void TipAdmin::SuppressTips() {
    TipsSuppressed = true;
    HideDisabledPictures();
    HideTipButtons();
}

void TipAdmin::HideTipButtonMovie() { show(TipButtonMovie, false); }
void TipAdmin::ShowTipButtonMovie() { show(TipButtonMovie, true); }

void TipAdmin::RunTipFlow() {
    // The hint flow is started as a main flow, so it must not begin while another one runs.
    if (engine_.curFlowFriend || !engine_.main || !engine_.main->TipFlow) return;
    engine_.InitTasks(engine_.main->TipFlow);
}

void Engine::AddTip(std::string id, std::string spanishText, std::string englishText, std::string flag,
                    std::string secondFlag) {
    // The first hint creates the system with the constructor's default settings, unless one is
    // already set; until then ProcessTips does nothing.
    if (!TipSystem) {
        ownedTipSystem_ = std::make_unique<TipAdmin>(*this);
        TipSystem = ownedTipSystem_.get();
    }
    TipSystem->AddTip(std::move(id), std::move(spanishText), std::move(englishText), std::move(flag),
                      std::move(secondFlag));
}

void Engine::ProcessTips() {
    if (TipSystem) TipSystem->UpdateTipButton();
}
