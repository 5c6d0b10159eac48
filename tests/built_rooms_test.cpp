// The game's rooms as built. One name for one thing: every display name an
// item is given, at build or by an ITEM NAME task of any room (its pick-up,
// its combinations, the resets after a game over), is one text per language
// for each state of the thing; the items that stand for one thing show its
// names; a game-over screen names the killer as the pointer's caption does.
// And the bedroom's lines share one balloon offset.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "support/new_game.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/screen_texts.h"

namespace {

using Texts = std::array<std::string, 7>;

// A name as the player reads it in each language: a text kept in one
// language only is shown in all of them.
Texts perLanguage(const List1<std::string>& messages)
{
    Texts texts;
    for (int k = 1; k <= 7; ++k) texts[size_t(k - 1)] = messages[k <= messages.count() ? k : 1];
    return texts;
}

std::string shown(const Texts& texts)
{
    std::string line;
    for (const std::string& t : texts) line += (line.empty() ? "\"" : " / \"") + t + "\"";
    return line;
}

struct Naming {
    Texts texts;
    std::string where;  // "CUARTO_INICIO, at build" or "CUARTO_GALLINA, task CAMBIA_INFO_GUANTE_ARANA of ..."
};

// Every non-empty name given to each item id, wherever it is given.
std::map<std::string, std::vector<Naming>> allNamings(Engine& engine)
{
    std::map<std::string, std::vector<Naming>> names;
    for (Escena* scene : engine.Scenes)
        for (objItem* item : scene->Items) {
            if (item->nMessages() > 0 && !item->Messages[1].empty())
                names[item->ID].push_back({perLanguage(item->Messages), scene->Name + ", at build"});
            for (const auto& flow : item->Friends)
                for (const auto& task : flow->Tasks)
                    if (task->TaskType == "ITEM" && task->SubType == "NAME" && !task->Messages[1].empty())
                        names[task->ItemName].push_back({perLanguage(task->Messages),
                                                         scene->Name + ", task " + task->ID + " of " + flow->Name});
        }
    return names;
}

std::set<std::string> spanishNames(const std::vector<Naming>& namings)
{
    std::set<std::string> spanish;
    for (const Naming& n : namings) spanish.insert(n.texts[0]);
    return spanish;
}

// The things whose name changes with their state, and the name of each state.
const std::map<std::string, std::set<std::string>> kStates = {
    {"GUANTE_ARANA", {"El guante araña", "El guante araña cargado"}},
    {"CABLE", {"Un cable eléctrico", "Un cable con un guante"}},
    {"FANTASMAS", {"Un fantasma", "Dos fantasmas", "Tres fantasmas", "Cuatro fantasmas"}},
    {"FOSFORO", {"Un cerillo", "Un fósforo encendido"}},
    {"FRASCO", {"Un frasco resistente", "Un organismo alienígena atrapado en un frasco resistente"}},
    {"MARTILLO", {"Un martillo", "Un martillo y una estaca"}},
    {"TIJERAS", {"Unas tijeras a control remoto", "Unas tijeras con pegamento"}},
};

class BuiltRooms : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        play_ = new NewGame;
        ASSERT_TRUE(play_->inPlay());
        names_ = new std::map<std::string, std::vector<Naming>>(allNamings(play_->engine()));
    }
    static void TearDownTestSuite()
    {
        delete names_;
        delete play_;
        names_ = nullptr;
        play_ = nullptr;
    }
    static const std::vector<Naming>& namesOf(const std::string& id)
    {
        static const std::vector<Naming> none;
        auto it = names_->find(id);
        return it == names_->end() ? none : it->second;
    }

    static NewGame* play_;
    static std::map<std::string, std::vector<Naming>>* names_;
};

NewGame* BuiltRooms::play_ = nullptr;
std::map<std::string, std::vector<Naming>>* BuiltRooms::names_ = nullptr;

TEST_F(BuiltRooms, EachStateOfAThingHasOneTextPerLanguageWhicheverRoomSetsIt)
{
    for (const auto& [id, namings] : *names_) {
        // One Spanish name, one text in each language: set at build, by a pick-up or by a reset.
        std::map<std::string, const Naming*> first;
        for (const Naming& n : namings) {
            auto [at, added] = first.emplace(n.texts[0], &n);
            if (!added && at->second->texts != n.texts)
                ADD_FAILURE() << id << " is named " << shown(at->second->texts) << " (" << at->second->where
                              << ") and " << shown(n.texts) << " (" << n.where << ")";
        }
        auto states = kStates.find(id);
        const std::set<std::string> spanish = spanishNames(namings);
        if (states != kStates.end()) {
            EXPECT_EQ(spanish, states->second) << id;
        } else if (spanish.size() > 1) {
            std::string given;
            for (const Naming& n : namings) given += "\n  " + shown(n.texts) + " (" + n.where + ")";
            ADD_FAILURE() << id << " has " << spanish.size() << " names:" << given;
        }
    }
}

// Proper names given in Spanish only: the same caption in every language,
// Russian included.
const std::set<std::string> kSpanishOnlyNames = {"GANADOR", "GANADOR_ANTENA", "DUSTERIO_CUARTO_VENOM", "DUSTERIO_INV"};

TEST_F(BuiltRooms, AProperNameGivenInSpanishOnlyReadsTheSameInEveryLanguage)
{
    for (const std::string& id : kSpanishOnlyNames) {
        ASSERT_FALSE(namesOf(id).empty()) << id;
        for (const Naming& n : namesOf(id)) {
            Texts everywhere;
            everywhere.fill(n.texts[0]);
            EXPECT_EQ(n.texts, everywhere) << id << " is named " << shown(n.texts) << " (" << n.where << ")";
        }
    }
}

// The items that stand for one thing: the first is the thing with all its
// states; each other shows one of its names (one given in Spanish only, its
// Spanish text).
TEST_F(BuiltRooms, TheItemsOfOneThingShowItsNames)
{
    const std::vector<std::vector<std::string>> things = {
        {"GANADOR_INV", "GANADOR", "GANADOR_ANTENA"},
        {"DUSTERIO_CUARTO_VENOM", "DUSTERIO_INV"},
        {"ROBOT", "PEXO_ROBOT_CUARTO_CALZON"},
        {"TIJERAS", "TIJERAS_ARANA"},
        {"PARLANTE", "PARLANTE_CONEJO"},
        {"FANTASMAS", "FANTASMA_CONEJO"},
        {"ANTENA", "ANTENA2"},
        {"LLAVE_JEFF", "LLAVE_WISPEL"},
        {"TELEFONO", "TELEFONO2"},
    };
    for (const auto& thing : things) {
        std::set<Texts> names;
        for (const Naming& n : namesOf(thing.front())) names.insert(n.texts);
        ASSERT_FALSE(names.empty()) << thing.front();
        const std::set<std::string> spanish = spanishNames(namesOf(thing.front()));
        for (size_t k = 1; k < thing.size(); ++k) {
            ASSERT_FALSE(namesOf(thing[k]).empty()) << thing[k];
            const bool spanishOnly = kSpanishOnlyNames.count(thing[k]) > 0;
            for (const Naming& n : namesOf(thing[k]))
                EXPECT_TRUE(spanishOnly ? spanish.count(n.texts[0]) > 0 : names.count(n.texts) > 0)
                    << thing[k] << " is named " << shown(n.texts) << " (" << n.where << "), which is no name of "
                    << thing.front();
        }
    }
}

// The name without a leading article ("La gallina" -> "gallina").
std::string_view withoutArticle(std::string_view name)
{
    for (std::string_view article : {"El ", "La ", "Un ", "Una ", "The ", "A ", "An ", "O ", "Um ", "Uma ", "Le ",
                                     "L'", "Une ", "Der ", "Die ", "Das ", "Ein ", "Eine ", "Il "})
        if (name.substr(0, article.size()) == article) return name.substr(article.size());
    return name;
}

// Equal but for the case of a first Latin letter (a name that begins a sentence).
bool containsName(std::string_view text, std::string_view name)
{
    for (size_t at = 0; at + name.size() <= text.size(); ++at) {
        const std::string_view here = text.substr(at, name.size());
        if (here.substr(1) == name.substr(1) &&
            std::tolower(static_cast<unsigned char>(here[0])) == std::tolower(static_cast<unsigned char>(name[0])))
            return true;
    }
    return false;
}

TEST_F(BuiltRooms, AGameOverScreenNamesTheKillerAsThePointerCaptionDoes)
{
    const struct {
        const char* label;
        const char* killer;
    } deaths[] = {
        {"ChicaAtaca", "GALLINA_CUARTO_GALLINA"}, {"MoradoTelefono", "MORADO_CUARTO_HOMBRE_MORADO"},
        {"Payaso", "PAYASO_CUARTO_PAYASO"},      {"Conejo1", "CONEJO"},
        {"Conejo2", "CONEJO"},                   {"Robot", "ROBOT"},
    };
    for (const auto& death : deaths) {
        const auto* texts = GameOverDeathText(death.label);
        ASSERT_NE(texts, nullptr) << death.label;
        const std::vector<Naming>& names = namesOf(death.killer);
        ASSERT_EQ(names.size(), 1u) << death.killer;
        for (size_t k = 0; k < 7; ++k)
            EXPECT_TRUE(containsName((*texts)[k], withoutArticle(names.front().texts[k])))
                << death.label << " reads \"" << (*texts)[k] << "\" where the pointer shows \""
                << names.front().texts[k] << "\"";
    }
}

// Pexo's lines at his desk, the echoes of the chosen options among them: his
// balloon stands 50 px to the left for every one.
TEST_F(BuiltRooms, EveryLineAtTheDeskSharesItsBalloonOffset)
{
    int lines = 0, echoes = 0;
    for (Block* block : play_->engine().DialogManager->Blocks) {
        if (block->Speaker != "PEXO_ESCRITORIO") continue;
        ++lines;
        if (block->Text.empty()) ++echoes;
        EXPECT_EQ(block->DeltaX, -50) << block->Name;
    }
    EXPECT_EQ(echoes, 4);
    EXPECT_GT(lines, echoes);
}

}  // namespace
