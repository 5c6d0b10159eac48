// The per-frame refresh of the characters' heads: each head stands on its
// expression (a locked expression wins), so a stance or walk that moved the
// head's timeline cannot leave the face wrong. During a dialogue the runner
// sets the faces itself, so only a scene being faded out is still refreshed.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

namespace {

// The head of a character clip; a label the head lacks leaves it where it is.
void refreshHead(Clip* clip) {
    objItem* item = clip ? clip->links.Padre : nullptr;
    Clip* mc = item ? item->mc : nullptr;
    if (!mc) return;
    Clip* head = mc->child("mcCabeza");
    if (!head) return;
    const std::string& expression = item->LockedExpresion.empty() ? mc->links.Expresion : item->LockedExpresion;
    if (!expression.empty()) head->gotoAndStop(expression);
}

}  // namespace

void Engine::RefreshHeadExpressions() {
    if (!DialogTask && curScene && curScene->Movie) {
        for (MovieCharacterRecord* record : MovieCharacters)
            if (record->CurrentScene == curScene) refreshHead(curScene->Movie->child(record->MovieName));
    }
    if (PrevScene && PrevScene != curScene && PrevScene->Movie && PrevScene->Movie->alpha > 0) {
        for (MovieCharacterRecord* record : MovieCharacters) refreshHead(PrevScene->Movie->child(record->MovieName));
    }
}
