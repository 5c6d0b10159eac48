// The two context menus that tasks open at the pointer: the inventory option
// menu (mcMenuInv, an OPTIONS task's choices) and the verb menu (mcMenuScene,
// look / use / talk of a MENU_SCENE task). A menu shows until its task
// finishes; the choice handlers live with the menus' set-up.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "script/task.h"
#include "script/task_records.h"

namespace {

// The art holds four option clips; options beyond them cannot be shown.
constexpr int kMenuOptions = 4;
// How far inside the stage edges an option menu is kept (and how far past
// the side edges the verb menu may reach).
constexpr double kMenuMargin = 5;
// How far the verb menu is kept from the top and bottom edges.
constexpr double kVerbMenuTop = 10;

// Shows the menu with its marker under the pointer.
void placeAtPointer(Clip& menu, platform::Point pointer)
{
    menu.visible = true;
    const platform::Point at = menu.parent() ? menu.parent()->globalToLocal(pointer) : pointer;
    platform::Point marker{0, 0};
    if (const Clip* target = menu.child("mcTarget")) {
        // The marker's offset as the menu draws it (the touch layout scales the menu).
        marker = {target->x * menu.scaleX, target->y * menu.scaleY};
    }
    menu.x = at.x - marker.x;
    menu.y = at.y - marker.y;
}

// The right and bottom edges of what the stage displays besides the menu,
// no farther than the stage itself: a menu pushed past the window's edge
// could not be pressed.
platform::Point displayedExtent(const Clip& menu)
{
    constexpr double W = platform::Stage::Width, H = platform::Stage::Height;
    const Clip* root = menu.parent();
    platform::Rect shown;
    for (int i = 0; root && i < root->numChildren(); ++i) {
        const Clip* c = root->childAt(i);
        if (c != &menu && c->visible) shown = shown.united(c->visibleBounds(nullptr));
    }
    if (shown.isEmpty) return {W, H};
    return {std::min(shown.right(), W), std::min(shown.bottom(), H)};
}

// The verb menu follows what is displayed: it may end 5 px past the left or
// right edge and is kept 10 px from the top and bottom. Its origin is its
// middle verb, so the rules act on the edges of what it draws.
void keepVerbMenuOnDisplay(Clip& menu)
{
    auto drawn = [&menu] { return menu.visibleBounds(nullptr); };
    platform::Rect box = drawn();
    if (box.isEmpty) return;
    const platform::Point extent = displayedExtent(menu);
    if (box.left() < 0) menu.x += -kMenuMargin - box.left();
    box = drawn();
    if (box.right() > extent.x) menu.x -= box.right() - (extent.x + kMenuMargin);
    box = drawn();
    if (box.top() < 0) menu.y += kVerbMenuTop - box.top();
    box = drawn();
    if (box.bottom() > extent.y) menu.y -= box.bottom() - (extent.y - kVerbMenuTop);
}

}  // namespace

void Engine::ShowMenuInv(Flow*, Task& task)
{
    Clip* menu = RootChild("mcMenuInv");
    if (!menu) {
        writeLog("ShowMenuInv .. falta el menu mcMenuInv");
        return;
    }
    Clip* back = menu->child("mcFondo");
    for (int n = 1; n <= kMenuOptions; ++n)
        if (Clip* option = menu->child("mcOpcion" + std::to_string(n))) {
            option->visible = false;
            if (Clip* bar = option->child("mcFondo")) bar->alpha = 0;
        }
    if (back) back->setWidth(5);

    const int shown = std::min(task.nTaskOptions(), kMenuOptions);
    if (task.nTaskOptions() > kMenuOptions)
        writeLog("ShowMenuInv .. el menu muestra solo " + std::to_string(kMenuOptions) + " de " +
                 std::to_string(task.nTaskOptions()) + " opciones");
    for (int n = 1; n <= shown; ++n) {
        Clip* option = menu->child("mcOpcion" + std::to_string(n));
        if (!option) continue;
        option->visible = true;
        const TaskOption* choice = task.TaskOptions[n].get();
        if (Clip* text = option->child("txtOpcion"); text && text->textField()) {
            text->textField()->def.autoSize = platform::AutoSize::Left;
            text->setText(choice ? choice->TaskOptionText : std::string());
            if (back && text->width() + 15 > back->width()) back->setWidth(text->width() + 15);
        }
        if (back) back->setHeight(option->y + option->height() + 3);
    }
    for (int n = 1; n <= shown; ++n)
        if (Clip* option = menu->child("mcOpcion" + std::to_string(n)))
            if (Clip* bar = option->child("mcFondo"); bar && back) bar->setWidth(back->width());

    if (Clip* balloon = RootChild("mcPopUp"); balloon && balloon->visible && balloon->links.Source == "INV") HidePopUp();
    placeAtPointer(*menu, services.stage.pointer());
    ClampMenuToStage(*menu);
    menu->links.WaitingTask = &task;
}

void Engine::ShowMenuScene(objItem*, Task& task)
{
    Clip* menu = RootChild("mcMenuScene");
    if (!menu) {
        writeLog("ShowMenuScene .. falta el menu mcMenuScene");
        return;
    }
    HidePopUp();  // a SAY text stays
    placeAtPointer(*menu, services.stage.pointer());
    keepVerbMenuOnDisplay(*menu);
    menu->links.WaitingTask = &task;
}

void Engine::ClampMenuToStage(Clip& menu)
{
    constexpr double W = platform::Stage::Width, H = platform::Stage::Height;
    // The menu's size is its background's, as the menu's scale draws it.
    const Clip* back = menu.child("mcFondo");
    if (!back) return;
    const double w = back->width() * menu.scaleX, h = back->height() * menu.scaleY;
    if (menu.x + w > W) menu.x = W - w - kMenuMargin;
    if (menu.x < kMenuMargin) menu.x = kMenuMargin;
    if (menu.y + h > H) menu.y = H - h - kMenuMargin;
    // A menu left above the stage could not show its first options.
    if (menu.y < kMenuMargin) menu.y = kMenuMargin;
}
