// The engine's notice: shown over the screen of the moment, in the band that
// screen leaves free of buttons, in the player's language (put again when the
// language changes while it shows), for a few seconds of play or, on the
// title and end screens, until the screen goes.
#include "ui/notice.h"

#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/link_opener.h"
#include "platform/stage.h"
#include "ui/screen_texts.h"

namespace {

constexpr const char* kNoticeName = "mcSaveFailed";
constexpr const char* kNoticeTextName = "txtSaveFailed";
constexpr int kNoticePlayFrames = 100;  // four seconds of play
constexpr double kWidth = 640, kHeight = 48;
constexpr int kEndFrame = 13;  // the root's end screen, "Ganaste"

}  // namespace

platform::Rect NoticeArea(NoticeScreen screen) {
    switch (screen) {
    // Below the lowest button of every title page (the instructions' continue)
    // and of the end screen (its exit).
    case NoticeScreen::Title:
    case NoticeScreen::End: return platform::Rect::of(80, 428, kWidth, kHeight);
    // Below the top row (the clocks' buttons end at 96), far above the
    // inventory bar and the dialogue window.
    case NoticeScreen::Play: return platform::Rect::of(80, 104, kWidth, kHeight);
    }
    return platform::Rect::of(80, 104, kWidth, kHeight);
}

platform::Rect NoticeTextArea() { return platform::Rect::of(8, 3, kWidth - 16, kHeight - 6); }

platform::Clip* RootNoticePanel(platform::Clip& root, platform::ClipRuntime& runtime, std::string_view name,
                                std::string_view textName, const NoticePanelLook& look) {
    if (platform::Clip* made = root.child(name)) return made;
    platform::Clip* notice = root.addChild(platform::Clip::create(std::string(name), &runtime));
    platform::ShapeDef panel;
    panel.rect = look.panel;
    panel.fill = look.fill;
    panel.stroke = look.stroke;
    panel.strokeWidth = 2;
    notice->shapes().push_back(panel);
    platform::TextFieldDef def;
    def.rect = look.text;
    def.size = 16;
    def.color = look.textColor;
    def.align = look.align;
    def.wordWrap = true;
    def.multiline = true;
    notice->addChild(platform::Clip::createTextField(std::string(textName), def, &runtime));
    notice->mouseEnabled = false;
    notice->mouseChildren = false;
    return notice;
}

NoticeScreen Engine::NoticeScreenShown() const {
    const Clip* root = main && main->Root ? main->Root : services.stage.root();
    const int frame = root ? root->currentFrame() : Main::GameFrame;
    if (frame >= kEndFrame) return NoticeScreen::End;
    if (frame < Main::GameFrame) return NoticeScreen::Title;
    return NoticeScreen::Play;
}

void Engine::ShowNotice(const std::array<std::string_view, 7>& texts) {
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (!root) return;
    Clip* notice = RootNoticePanel(*root, services.stage.runtime(), kNoticeName, kNoticeTextName,
                                   {platform::Rect::of(0, 0, kWidth, kHeight), NoticeTextArea(), {70, 20, 20, 230},
                                    {255, 200, 120, 255}, {255, 230, 200, 255}, platform::TextAlign::Center});
    const platform::Rect area = NoticeArea(NoticeScreenShown());
    notice->x = area.x;
    notice->y = area.y;
    root->bringToFront(notice);
    notice->visible = true;
    NoticeTexts = &texts;
    PutNoticeOnLanguage();
    NoticeFrames = kNoticePlayFrames;
}

// The log keeps the engine's message; the player reads it in the chosen language.
void Engine::PutNoticeOnLanguage() {
    Clip* notice = RootChild(kNoticeName);
    if (!notice || !NoticeTexts) return;
    if (Clip* text = notice->child(kNoticeTextName))
        text->setText(std::string(TextInLanguage(*NoticeTexts, DocumentLanguageNumber(*this))));
}

void Engine::HideNotice() {
    if (Clip* notice = RootChild(kNoticeName)) notice->visible = false;
    NoticeFrames = 0;
    NoticeTexts = nullptr;
}

void Engine::CountDownNotice() {
    if (NoticeFrames > 0 && --NoticeFrames == 0) HideNotice();
}

void Engine::OpenLink(std::string_view address, std::function<void(bool opened)> after) {
    services.links.open(address, [this, address = std::string(address), after](const platform::LinkResult& r) {
        if (!r) {
            writeLog("No se pudo abrir el enlace " + address + ": " + r.error);
            ShowNotice(LinkNotOpenedTexts(r.why));
        }
        if (after) after(r.ok);
    });
}
