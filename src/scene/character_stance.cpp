// Standing a character: the frame label and horizontal flip of a stance, the
// two probes that tell how a character's art is organised, and the walk loop
// labels with their fallback for art that has no back view.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "scene/character_stance.h"

#include "engine/engine.h"
#include "engine/utilities.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

namespace {

// Turns a requested direction into a frame label and a sign for the clip's horizontal scale, then
// applies both to the live clip. ChooseStance only decides, from the record and the present scale;
// StandCharacter carries the decision out and then refreshes what depends on the pose: head
// expression, costumes, bounds and proximity. The two Detect probes fill in MirrorLateral and
// SameLateralFront, which ChooseStance reads, so its choices are right only once they have run.
// Stance, probe and walk labels share one alias suffix, and the probes use the alias the record
// holds when they run.
std::string withAlias(std::string label, const MovieCharacterRecord& record)
{
    if (!record.WalkAlias.empty()) label += "@" + record.WalkAlias;
    return label;
}

// Only the sign changes, so a clip scaled to -0.8 becomes 0.8 and keeps its size. Setting the same
// side twice has no further effect.
void setPositive(Clip& clip) { clip.scaleX = std::abs(clip.scaleX); }
void setNegative(Clip& clip) { clip.scaleX = -std::abs(clip.scaleX); }

}  // namespace

StanceChoice ChooseStance(const MovieCharacterRecord& record, std::string_view direction, double scaleX,
                          std::string_view prefix)
{
    const std::string pre(prefix);
    const std::string dir = engine_text::upperCase(direction);
    const bool facesLeft = record.LateralFacing == "LEFT";
    StanceChoice c;
    if (dir == "FRONT" || dir == "BACK") {
        c.label = pre + (dir == "FRONT" ? "_Front" : "_Back");
        // Where front and lateral share a frame, the present flip is kept; otherwise a flip left
        // over from a side view is undone here.
        if (!record.SameLateralFront) c.scale = StanceChoice::Scale::Positive;
        c.lastPosition = dir;
    } else if (dir == "LEFT" || dir == "RIGHT") {
        const bool left = dir == "LEFT";
        c.label = pre + (record.MirrorLateral ? "_Lateral" : left ? "_Lateral_I" : "_Lateral_D");
        // Positive means the side the art was drawn for. With LateralFacing "RIGHT", a request for
        // "LEFT" compares true with false and gives Negative, while "RIGHT" gives Positive.
        c.scale = left == facesLeft ? StanceChoice::Scale::Positive : StanceChoice::Scale::Negative;
        c.lastPosition = dir;
    } else if (dir == "LATERAL") {
        const bool asDrawn = scaleX >= 0;  // the art's own side
        // Works out the side already shown instead of choosing one, so the scale stays as it is.
        // Art facing "LEFT" at scaleX -1 is not as drawn: left becomes false, giving "_Lateral_D"
        // and a last position of "RIGHT".
        const bool left = asDrawn == facesLeft;
        if (record.MirrorLateral)
            c.label = pre + "_Lateral";
        else
            c.label = pre + (left ? "_Lateral_I" : "_Lateral_D");
        c.lastPosition = left ? "LEFT" : "RIGHT";
    } else if (dir.empty()) {
        c.label = pre + "_Lateral";
        // Neither scale nor lastPosition is set in this case, so the clip keeps its flip and its
        // remembered side.
        c.lateralWalkMode = true;
    } else {
        c.label = std::string(direction);  // a label of the clip, in the case it was given
    }
    // Applied after every branch, so a caller's own label also gets the alias; that branch leaves
    // out the prefix, however.
    c.label = withAlias(c.label, record);
    return c;
}

void Escena::StandCharacter(std::string_view direction, objItem* item, bool force, std::string_view prefix)
{
    if (!item) item = CurCharacterItem;
    Clip* clip = item ? item->mc : Personaje;
    if (!item || !clip) return;
    // A frozen item keeps its pose unless the caller passes force.
    if (item->Frozen && !force) return;
    MovieCharacterRecord* record = engine.FindMovieCharacter(clip->name());
    if (!record) {
        scene_hooks::log(engine, "FATAL ERROR STANDCHARACTER: el clip " + clip->name() + " no es un caracter");
        return;
    }

    // The scale is read before either setter below changes it, because "LATERAL" derives its side
    // from the present sign.
    const StanceChoice stance = ChooseStance(*record, direction, clip->scaleX, prefix);
    if (stance.scale == StanceChoice::Scale::Positive) setPositive(*clip);
    if (stance.scale == StanceChoice::Scale::Negative) setNegative(*clip);
    if (!stance.lastPosition.empty()) clip->links.LastPosition = stance.lastPosition;
    if (stance.lateralWalkMode) record->LastWalkMode = "LATERAL";

    if (!clip->gotoAndStop(stance.label)) {
        scene_hooks::log(engine, "FATAL ERROR STANDCHARACTER: No se encontró el label : " + stance.label +
                                     " en el caracter: " + clip->name() + " " + std::string(36, '!'));
        // A missing label falls back to the first frame and the rest still runs; the flip and
        // LastPosition set above stay in force.
        clip->gotoAndStop(1);
    }
    clip->links.IsAnimating = false;
    if (Clip* panel = clip->child("mcPanel"); panel && panel->visible) panel->visible = false;

    // Skipped while a dialog task exists, so standing does not reset the head during a dialog.
    // Otherwise a locked expression on the item wins over the clip's own.
    if (!engine.DialogTask)
        if (Clip* head = clip->child("mcCabeza"))
            head->gotoAndStop(item->LockedExpresion.empty() ? clip->links.Expresion : item->LockedExpresion);

    if (record->nDisfraces() > 0)
        engine.RefreshAllDisfraces("STAND_CHARACTER", false, record);
    else if (item->nDisfraces() > 0)
        scene_hooks::log(engine, "FATAL ERROR!!!!! Los disfraces de los caracteres deben añadirse en "
                                 "InitCharacters!!!!!! " + item->ID);

    if (engine.curScene && engine.curScene->CurCharacter == item->ID) engine.curWalkMode.clear();
    // The pose and flip are final by now, so bounds are updated here, ahead of the proximity
    // check.
    item->UpdateRectMovieRef();
    if (record->CurItem && record->CurItem->mc) engine.ProcessProximity(record->CurItem->mc);
    engine.CheckVisibilityEnterFrame = true;
}

// --- the probes of the art ------------------------------------------------------------------------

// The label is looked up without showing its frame: the probe leaves the clip
// on its frame, stopped, and runs no frame steps.
void Engine::DetectMirrorLateral(MovieCharacterRecord& record, Clip& clip)
{
    // Without a separate right-hand walk, one lateral drawing serves both sides and ChooseStance
    // uses plain "_Lateral" with a flip.
    record.MirrorLateral = !clip.frameOfLabel(withAlias("Walk_Lateral_D", record)).has_value();
    clip.stop();
}

void Engine::DetectSameLateralFront(MovieCharacterRecord& record, Clip& clip)
{
    const int here = clip.currentFrame();
    // Missing labels fall back in a chain: lateral to the current frame, front to lateral. With
    // lateral on 12 and no front label, both are 12 and the flag is set; with front on 1 they
    // differ. The flag is only ever raised here, never cleared.
    const int lateral = clip.frameOfLabel(withAlias("Walk_Lateral", record)).value_or(here);
    // A missing front walk leaves the probe on the lateral walk's frame.
    const int front = clip.frameOfLabel(withAlias("Walk_Front", record)).value_or(lateral);
    if (lateral == front) record.SameLateralFront = true;
    clip.stop();
}

// --- walk loops ---------------------------------------------------------------------------------------

bool Engine::PlayWalkLoop(Clip& clip, MovieCharacterRecord* record, std::string_view view, bool useAlias)
{
    auto labelOf = [&](std::string_view v) {
        std::string label = "Walk_" + std::string(v);
        return useAlias && record ? withAlias(label, *record) : label;
    };
    auto logOnce = [&](const std::string& label, const std::string& line) {
        // Repeats are suppressed per record and label; without a record there is nowhere to
        // remember them, so the line is written on each call.
        if (record) {
            auto& logged = record->LoggedMissingWalkLabels;
            if (std::find(logged.begin(), logged.end(), label) != logged.end()) return;
            logged.push_back(label);
        }
        writeLog(line);
    };
    const std::string label = labelOf(view);
    if (clip.gotoAndPlay(label)) return true;
    // Most characters have no back view: they walk away with their front loop.
    if (view == "Back") {
        // The alias carries over to the fallback: "Walk_Back@X" is replaced by "Walk_Front@X", not
        // by the plain front loop.
        const std::string front = labelOf("Front");
        logOnce(label, "WARNING!!: El caracter: " + clip.name() + " no tiene el label " + label + ", camina con " +
                           front);
        if (clip.gotoAndPlay(front)) return true;
        logOnce(front, "FATAL ERROR: El caracter: " + clip.name() + " no tiene el label " + front);
        return false;
    }
    logOnce(label, "FATAL ERROR: El caracter: " + clip.name() + " no tiene el label " + label);
    return false;
}
