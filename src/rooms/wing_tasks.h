#pragma once
// Task shapes that the hen's and the puppet's rooms write many times: the
// animatronics walk, turn, are moved, masked and faded by flows and the fights
// branch on flags.
#include <initializer_list>
#include <string>
#include <utility>

#include "rooms/room_patterns.h"

namespace rooms {

// DECIDE: the branches in order (condition, target task or "NADA"); "ELSE" is the otherwise.
using Branches = std::initializer_list<std::pair<const char*, const char*>>;
Task* decide(Flow* flow, const std::string& id, const std::string& parent, Branches branches);

// EXPRESSION of the current character (empty sub), or LOCK / RELEASE for a named character.
Task* expression(Flow* flow, const std::string& id, const std::string& label, const std::string& parent,
                 int finishDelay = 0);
Task* lockExpression(Flow* flow, const std::string& id, const std::string& label, const std::string& character,
                     const std::string& parent);
Task* releaseExpression(Flow* flow, const std::string& id, const std::string& parent);

// ORIENTATION of a character item (empty: the current character).
Task* orient(Flow* flow, const std::string& id, const std::string& character, const std::string& facing,
             const std::string& parent, int finishDelay = 0);
// WALK MOVIE: the walker (a character clip, empty for the current character) walks to a guide clip.
Task* walkToGuide(Flow* flow, const std::string& id, const std::string& walker, const std::string& guide,
                  const std::string& facing, const std::string& parent, int finishDelay = 0);
// WALK CHARACTER: the walker walks up to another character, stopping at the distance of a guide in its clip.
Task* walkUpTo(Flow* flow, const std::string& id, const std::string& walker, const std::string& target,
               const std::string& guide, const std::string& facing, const std::string& parent);
// CHARACTER GOTO: the character clip now belongs to that scene.
Task* placeCharacter(Flow* flow, const std::string& id, const std::string& clip, const std::string& scene,
                     const std::string& parent);
// MASK START / END on a clip of the current scene.
Task* maskStart(Flow* flow, const std::string& id, const std::string& clip, const std::string& mask,
                const std::string& parent);
Task* maskEnd(Flow* flow, const std::string& id, const std::string& clip, const std::string& parent,
              int finishDelay = 0);
// ITEM BRING_FORWARD, and ITEM ALPHA fading an item out over some frames.
Task* bringForward(Flow* flow, const std::string& id, const std::string& item, const std::string& parent);
Task* fadeOut(Flow* flow, const std::string& id, const std::string& item, int frames, const std::string& parent);
// ITEM GOTOANDPLAY that keeps the walk grid as it is (a character playing in place).
Task* playInPlace(Flow* flow, const std::string& id, const std::string& item, const std::string& label,
                  const std::string& parent, bool wait = true, int finishDelay = 0);

// A freed ghost's thanks, as both animatronics' ghosts say it: the ghost
// (a voice at mcGuiaFantasma) thanks him, he asks it along, it agrees, he
// thanks it. Blocks <prefix>_1 to <prefix>_4.
struct Line {
    const char* text;
    Translations texts;
};
void ghostThanks(Engine& engine, const std::string& prefix, const Line (&lines)[4]);

}  // namespace rooms
