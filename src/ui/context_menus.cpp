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
// How far inside the stage edges a menu is kept.
constexpr double kMenuMargin = 5;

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
    ClampMenuToStage(*menu);
    menu->links.WaitingTask = &task;
}

void Engine::ClampMenuToStage(Clip& menu)
{
    constexpr double W = platform::Stage::Width, H = platform::Stage::Height;
    // The menu's extent on the stage: its background where it has one, else what it draws.
    auto extent = [&menu] {
        if (const Clip* back = menu.child("mcFondo")) return back->getBounds(nullptr);
        return menu.visibleBounds(nullptr);
    };
    platform::Rect box = extent();
    if (box.isEmpty) return;
    // The menus sit on the root, whose units are the stage's. The left and
    // top edges are kept last, so a menu larger than the stage shows its start.
    if (box.right() > W - kMenuMargin) menu.x -= box.right() - (W - kMenuMargin);
    box = extent();
    if (box.left() < kMenuMargin) menu.x += kMenuMargin - box.left();
    if (box.bottom() > H - kMenuMargin) menu.y -= box.bottom() - (H - kMenuMargin);
    box = extent();
    if (box.top() < kMenuMargin) menu.y += kMenuMargin - box.top();
}
