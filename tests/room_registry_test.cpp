// The room builders by name: registration, lookup, duplicates, and the name
// rule that turns a scene id into the builder's and the clip's names.
#include "platform/room_registry.h"

#include <gtest/gtest.h>

namespace {

// The engine defines BuildContext; here builders are told apart by identity
// without being called.
using platform::BuildContext;
using platform::RoomRegistry;
using BuilderFunction = void (*)(BuildContext&);

// Two empty functions that serve only as distinct addresses; the tests compare which one a lookup
// returns.
void buildInicio(BuildContext&) {}
void buildPasillo(BuildContext&) {}

// Gets the plain function back out of the stored callable. The result is null both for a missing
// builder and for one that holds another kind of callable, such as a lambda, so a comparison with
// an expected function fails in either case.
BuilderFunction functionOf(const platform::RoomBuilder* builder)
{
    if (!builder) return nullptr;
    const auto* target = builder->target<BuilderFunction>();
    return target ? *target : nullptr;
}

TEST(RoomRegistry, FindsTheBuilderRegisteredUnderAName)
{
    RoomRegistry registry;
    EXPECT_TRUE(registry.add("QV_CuartoInicioTasks", buildInicio));
    EXPECT_TRUE(registry.add("QV_PasilloTasks", buildPasillo));
    EXPECT_EQ(functionOf(registry.find(platform::roomBuilderName("CUARTO_INICIO"))), &buildInicio);
    EXPECT_EQ(functionOf(registry.find("QV_PasilloTasks")), &buildPasillo);
    EXPECT_EQ(registry.find("QV_NoSuchTasks"), nullptr);
    EXPECT_EQ(registry.find("qv_pasillotasks"), nullptr);  // names are exact
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"QV_CuartoInicioTasks", "QV_PasilloTasks"}));
}

// Three refusals with different traces: the repeated name is listed in duplicates(), while the
// empty name and the null builder are turned away without being listed. The size stays 1.
TEST(RoomRegistry, KeepsTheFirstOfTwoBuildersWithOneName)
{
    RoomRegistry registry;
    EXPECT_TRUE(registry.add("QV_ATasks", buildInicio));
    EXPECT_FALSE(registry.add("QV_ATasks", buildPasillo));
    EXPECT_FALSE(registry.add("", buildPasillo));
    EXPECT_FALSE(registry.add("QV_BTasks", nullptr));
    EXPECT_EQ(functionOf(registry.find("QV_ATasks")), &buildInicio);
    EXPECT_EQ(registry.duplicates(), std::vector<std::string>{"QV_ATasks"});
    EXPECT_EQ(registry.size(), 1u);
}

// Constructing the registrar is what registers the builder. The last check is that rooms() returns
// the same registry on repeated calls.
TEST(RoomRegistry, ARegistrarAddsToTheRegistryItNames)
{
    RoomRegistry registry;
    platform::RoomRegistrar registrar("QV_CeldaTasks", buildPasillo, registry);
    EXPECT_EQ(functionOf(registry.find("QV_CeldaTasks")), &buildPasillo);
    EXPECT_EQ(&RoomRegistry::rooms(), &RoomRegistry::rooms());
}

struct NameCase {
    const char* id;
    const char* builder;
    const char* clip;
};

// CUARTO_GALLINA2 splits at the underscore into Cuarto and Gallina2. In A__B_ the empty words add
// nothing, which gives AB, and an empty id leaves only the fixed prefix and suffix.
TEST(RoomNames, EachWordIsCapitalisedAndTheRestLowered)
{
    const NameCase cases[] = {
        {"CUARTO_INICIO", "QV_CuartoInicioTasks", "mcCuartoInicio"},
        {"PASILLO", "QV_PasilloTasks", "mcPasillo"},
        {"CUARTO_HOMBRE_MORADO", "QV_CuartoHombreMoradoTasks", "mcCuartoHombreMorado"},
        {"CUARTO_GALLINA2", "QV_CuartoGallina2Tasks", "mcCuartoGallina2"},
        {"SALA_2", "QV_Sala2Tasks", "mcSala2"},
        {"cuarto_inicio", "QV_CuartoInicioTasks", "mcCuartoInicio"},
        {"A__B_", "QV_ABTasks", "mcAB"},
        {"", "QV_Tasks", "mc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::roomBuilderName(c.id), c.builder) << c.id;
        EXPECT_EQ(platform::sceneClipName(c.id), c.clip) << c.id;
    }
}

}  // namespace
