#pragma once
// The hint system: a progress bar fills over a number of minutes of play,
// then a show-hint button appears, and the hint panel shows the first hint
// whose goal the player has not reached yet. Hints have two languages:
// Spanish, and English for every other language.
#include <memory>
#include <string>

#include "engine/registry.h"
#include "platform/clip.h"

class Engine;
using platform::Clip;

class Tip {
public:
    // Without a second flag, the first one alone solves the hint.
    Tip(std::string id, std::string spanishText, std::string englishText, std::string action,
        std::string action2 = {});

    std::string TextSpanish;
    std::string TextEnglish;
    std::string Action;   // the game flag that marks the hint solved
    std::string TipID;
    std::string Action2;  // a second such flag
};

class TipAdmin {
public:
    // Finds the panel mcTips and the button clip mcTipButton on the root; a
    // missing one is logged and the system stays without its clips.
    explicit TipAdmin(Engine& engine, int maxTips = 3, double minutesPerTip = 2, double extraValue = 5000);

    int Index = 0;
    std::string Name;
    double ProgressFullWidth = 0;
    int CurTipIndex = 0;
    bool TipButtonShown = false;
    int MaxTips = 3;
    bool TipsSuppressed = false;
    Registry<Tip> TipList;  // 1-based, in the order added
    int nTips() const { return TipList.count(); }
    double MinutesPerTip = 2;
    int nTipsUsed = 0;
    std::string LastTipText;
    double ExtraValue = 5000;
    int PeriodFrames = 0;
    int curWaitFrames = 0;
    std::string CurTipText;
    Clip* TipsMovie = nullptr;
    Clip* TipButtonMovie = nullptr;

    void AddTip(std::string id, std::string spanishText, std::string englishText, std::string action,
                std::string action2 = {});
    void UpdateTipButton();  // per frame
    std::string PickTip();   // the first unsolved hint's text, or "NO_MORE_TIPS"
    void Init();             // opens the panel on the page that fits
    void ShowTipButton();
    void HideTipButtons();
    void HideDisabledPictures();
    void ShowDisabledPicture();
    void SuppressTips();
    void HideTipButtonMovie();
    void ShowTipButtonMovie();
    void RunTipFlow();

private:
    Clip* part(const std::string& name) const;
    std::string languageSuffix() const;  // "Spanish" or "English"
    bool isSolved(const Tip& tip) const;
    void showBar(bool on);

    Engine& engine_;
};
