// VISIBILITY, SORT_RULE and CHARACTER_POSITION: each acts on the depth sort
// and finishes in the frame it starts, also when what it names is missing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "depth_fixture.h"
#include "flow_fixture.h"

namespace {

class DepthCommandTest : public flow_test::FlowTest {
protected:
    DepthCommandTest()
    {
        loadSymbols(depth_test::kDepthArt);
        for (const char* id : {"MESA", "SILLA"}) {
            place(sceneClip(), "DepthTable", std::string("mc") + id, 0, 0);
            engine.AddItem(std::string("mc") + id, id, "W");
        }
        place(sceneClip(), "DepthFigure", "mcPJ", 0, 0);
        pj = engine.AddItem("mcPJ", "PJ", "W");
        // Set by hand, so a task with no CharacterName finds PJ as the active character.
        scene->Personaje = pj->mc;
    }

    // One task per case, each the start of a flow of its own; made before prepare().
    Task* task(std::string type, std::string sub, std::string value)
    {
        // The count of tasks so far numbers both the flow and the task, so case k sits at index k
        // of both vectors, which run(k) relies on.
        const std::string n = std::to_string(tasks.size());
        Flow* f = flow("F" + n);
        Task* t = f->AddTask("T" + n, std::move(type), std::move(sub), std::move(value), "START");
        tasks.push_back(t);
        flows.push_back(f);
        return t;
    }
    // Runs case k and says whether its task finished in the frame it started.
    bool run(size_t k)
    {
        start(flows[k], true);
        // Compared with the current pass, so a task that finishes a frame late, or not at all,
        // gives false.
        return finished(tasks[k]->ID) == passes;
    }
    std::string order() const
    {
        std::string out;
        // Names run from the child drawn first to the one on top, as in mcMESA,mcSILLA,mcPJ.
        for (int i = 0; i < sceneClip()->numChildren(); ++i) out += (i ? "," : "") + sceneClip()->childAt(i)->name();
        return out;
    }
    void arrange(const std::string& names)
    {
        std::stringstream in(names);
        std::string name;
        // Places are filled from the lowest up: moving a clip down to index i shifts just those
        // from i on, so the places already set hold. This needs a list that names every child of
        // the scene clip.
        for (int i = 0; std::getline(in, name, ','); ++i) sceneClip()->setChildIndex(sceneClip()->child(name), i);
    }

    objItem* pj = nullptr;
    std::vector<Task*> tasks;
    std::vector<Flow*> flows;
};

TEST_F(DepthCommandTest, VisibilitySwitchesTheSortOrAsksForOne)
{
    // PROCESS asks for a sort even while sorting is disabled, and leaves the switch as it was.
    struct Case {
        const char* sub;
        bool disabledBefore, disabledAfter, askedAfter;
    } cases[] = {
        {"DISABLED", false, true, false},
        {"ENABLED", true, false, false},
        {"PROCESS", true, true, true},
    };
    // The tasks' own switch off: only the command's request shows (a finish asks as the switch allows).
    for (const Case& c : cases) task("VISIBILITY", c.sub, "")->CheckVisibility = false;
    prepare();
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].sub);
        // Both flags are preset for each row, since the rows run one after another on the same
        // engine.
        engine.VisibilityDisabled = cases[k].disabledBefore;
        engine.CheckVisibilityEnterFrame = false;
        EXPECT_TRUE(run(k));
        EXPECT_EQ(engine.VisibilityDisabled, cases[k].disabledAfter);
        EXPECT_EQ(engine.CheckVisibilityEnterFrame, cases[k].askedAfter);
    }
}

TEST_F(DepthCommandTest, SortRuleEnablesDisablesAndApplies)
{
    // Here reordered means that mcMESA and mcSILLA have changed places, and marked is HaveRule on
    // MESA. Enabling applies the rule at once and marks the item; PROCESS applies it without the
    // mark; disabling leaves the order alone.
    struct Case {
        const char* sub;
        const char* value;
        const char* sceneName;
        const char* ruleName;
        bool enabledBefore, enabledAfter, reordered, marked;
    } cases[] = {
        {"STATE", "ENABLED", "CUARTO_PRUEBA", "RULE_MESA", false, true, true, true},
        {"STATE", "ENABLED", "<SALA>", "<REGLA>", false, true, true, true},
        {"STATE", "DISABLED", "CUARTO_PRUEBA", "RULE_MESA", true, false, false, false},
        {"PROCESS", "", "CUARTO_PRUEBA", "RULE_MESA", true, true, true, false},
        {"PROCESS", "", "CUARTO_PRUEBA", "RULE_NADA", true, true, false, false},
    };
    // The second row names its scene and rule through these variables and must end just like the
    // first.
    engine.SetDynamicVar("SALA", "CUARTO_PRUEBA");
    engine.SetDynamicVar("REGLA", "RULE_MESA");
    DepthSortRule* r = scene->AddSortRule("RULE_MESA");
    r->Enabled = false;
    // The first item listed ends up in front: MESA then SILLA puts mcMESA above mcSILLA.
    r->AddItem("MESA");
    r->AddItem("SILLA");
    objItem* mesa = scene->FindItem("MESA");
    for (const Case& c : cases) {
        Task* t = task("SORT_RULE", c.sub, c.value);
        t->SceneName = c.sceneName;
        t->SortRuleName = c.ruleName;
    }
    prepare();
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(std::string(c.sub) + " " + c.value + " " + c.ruleName);
        // The rule, the mark and the order are put back for each row, as the row before may have
        // changed them.
        r->Enabled = c.enabledBefore;
        mesa->HaveRule = false;
        arrange("mcMESA,mcSILLA,mcPJ");
        engine.CheckVisibilityEnterFrame = false;
        EXPECT_TRUE(run(k));
        EXPECT_EQ(r->Enabled, c.enabledAfter);
        EXPECT_EQ(order(), c.reordered ? "mcSILLA,mcMESA,mcPJ" : "mcMESA,mcSILLA,mcPJ");
        EXPECT_EQ(mesa->HaveRule, c.marked);
        // Expected in every row, even for the unknown rule: these tasks leave their own
        // CheckVisibility switch alone, and finishing makes the request.
        EXPECT_TRUE(engine.CheckVisibilityEnterFrame);
    }
    EXPECT_TRUE(logged("SORT_RULE: no se encontró la regla RULE_NADA en la escena CUARTO_PRUEBA"));
}

TEST_F(DepthCommandTest, CharacterPositionPutsTheCharacterInFrontOrBehindOneClip)
{
    // When the character is on the wrong side, it and the clip exchange places: BACK on mcMESA
    // turns mcMESA,mcSILLA,mcPJ into mcPJ,mcSILLA,mcMESA, with mcSILLA still in the middle. A
    // character already on the right side stays, and the order also holds when the clip is missing
    // or unnamed.
    struct Case {
        const char* sub;
        const char* character;  // empty: the scene's active character
        const char* movie;
        const char* before;
        const char* after;
    } cases[] = {
        {"FRONT", "PJ", "mcMESA", "mcPJ,mcMESA,mcSILLA", "mcMESA,mcPJ,mcSILLA"},
        {"FRONT", "PJ", "mcSILLA", "mcMESA,mcPJ,mcSILLA", "mcMESA,mcSILLA,mcPJ"},
        {"FRONT", "PJ", "mcMESA", "mcMESA,mcPJ,mcSILLA", "mcMESA,mcPJ,mcSILLA"},
        {"BACK", "", "mcMESA", "mcMESA,mcSILLA,mcPJ", "mcPJ,mcSILLA,mcMESA"},
        {"BACK", "PJ", "mcSILLA", "mcMESA,mcSILLA,mcPJ", "mcMESA,mcPJ,mcSILLA"},
        {"BACK", "PJ", "mcMESA", "mcPJ,mcMESA,mcSILLA", "mcPJ,mcMESA,mcSILLA"},
        {"FRONT", "PJ", "mcNADA", "mcPJ,mcMESA,mcSILLA", "mcPJ,mcMESA,mcSILLA"},
        {"FRONT", "PJ", "", "mcPJ,mcMESA,mcSILLA", "mcPJ,mcMESA,mcSILLA"},
    };
    for (const Case& c : cases) {
        Task* t = task("CHARACTER_POSITION", c.sub, "");
        t->CharacterName = c.character;
        t->MovieName = c.movie;
    }
    prepare();
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(std::string(c.sub) + " " + c.movie + " from " + c.before);
        arrange(c.before);
        engine.CheckVisibilityEnterFrame = false;
        EXPECT_TRUE(run(k)) << "a missing clip finishes too";
        EXPECT_EQ(order(), c.after);
        EXPECT_TRUE(engine.CheckVisibilityEnterFrame);  // every finish asks, as the task's switch allows
    }
    EXPECT_TRUE(logged("CHARACTER_POSITION: no se encontró el movie: mcNADA"));
}

}  // namespace
