// REQUEST_AD and SHOW_AD hand their task to the engine's ad steps (which end
// it at once when ads are off); LINK_YOUTUBE opens an address or a channel
// handle's page and always ends, even when the address is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

// Each flow pairs the task under test, T, with a DUMMY that waits for it. The suffix keeps names
// apart when one test adds several flows.
class ServiceTaskTest : public FlowTest {
protected:
    // A flow of one task "T" + suffix; call prepare() once all are added.
    Flow* add(std::string type, std::string sub, std::string value, const std::string& suffix = {})
    {
        Flow* added = flow("F" + suffix);
        added->AddTask("T" + suffix, std::move(type), std::move(sub), std::move(value), "START");
        added->AddTask("FIN" + suffix, "DUMMY", "", "", "T" + suffix);
        return added;
    }
    // For tests with a single flow. It calls prepare() itself, so a test that needs more flows has
    // to use add() and prepare once at the end.
    void only(std::string type, std::string sub, std::string value)
    {
        f = add(std::move(type), std::move(sub), std::move(value));
        prepare();
    }
    // Counts matching lines instead of just finding one, because the log grows through a whole
    // test: a loop can then check that one round added exactly one line.
    int count(std::string_view fragment)
    {
        const auto& lines = stage.log().lines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }
    // Hides the fixture's function of the same name so that both checks read the log through
    // count().
    bool logged(std::string_view fragment) { return count(fragment) > 0; }
    Flow* f = nullptr;
};

TEST_F(ServiceTaskTest, ARequestAdOutsideAnInstalledAppClearsTheFlagAndEndsAtOnce)
{
    only("REQUEST_AD", "", "");
    // Put there before the task runs: a flag left by an earlier request must not be taken for the
    // answer to this one, so the task has to remove it even though it shows no ad.
    engine.AddAction("ADS_RETURNED");  // from an earlier request
    start(f);
    EXPECT_EQ(finished("T"), 0);
    EXPECT_FALSE(engine.HasAction("ADS_RETURNED"));
    EXPECT_EQ(engine.RequestAdTask, nullptr);
    EXPECT_TRUE(logged("Empieza la tarea: PerformRequestAd"));
    EXPECT_TRUE(logged("Ha pasado menos de 10 minutos o no está en la página de Velto games ni tampoco en el IDE... "
                       "o no se han activado los anuncios NO  mostramos nada"));
}

// ShowAds is switched off before the flow starts. The task must end in pass 0 and leave neither
// the showing flag nor a held task behind.
TEST_F(ServiceTaskTest, AShowAdWithAdsOffEndsAtOnceAndShowsNothing)
{
    main.ShowAds = false;
    only("SHOW_AD", "", "");
    start(f);
    EXPECT_EQ(finished("T"), 0);
    EXPECT_FALSE(engine.ShowingAd);
    EXPECT_EQ(engine.ShowAdTask, nullptr);
    EXPECT_TRUE(logged("Anuncio no mostrado porque no ShowAds=false"));
}

// Here the ad step does begin, as its log line shows, and then fails. The failure has to clear
// both ShowingAd and ShowAdTask, or the engine would go on as if an ad were up.
TEST_F(ServiceTaskTest, AShowAdWithNoAdNetworkResumesPlayAndEnds)
{
    main.ShowAds = true;
    only("SHOW_AD", "", "");
    start(f);
    EXPECT_EQ(finished("T"), 0);
    EXPECT_FALSE(engine.ShowingAd);
    EXPECT_EQ(engine.ShowAdTask, nullptr);
    EXPECT_TRUE(logged("Empieza la tarea: PerformShowAd"));
    EXPECT_TRUE(logged("Anuncio falló"));
}

TEST_F(ServiceTaskTest, LinkYoutubeOpensTheAddressOrTheHandlesChannelPageAndAlwaysEnds)
{
    struct Case {
        const char* sub;
        const char* argument;
        std::string opened;  // empty: refused
    };
    // Read from the settings, so the expected address follows a change of the configured page.
    const std::string channelPage = main.settings().channelPageAddress;
    // With the sub URL the argument is the whole address; with 0 it is a handle appended to the
    // channel page. The last three rows are refused: a file address, one containing a space and an
    // empty one.
    const Case cases[] = {
        {"URL", "https://example.org/watch?v=1", "https://example.org/watch?v=1"},
        {"0", "Zarquel", channelPage + "Zarquel"},
        {"URL", "file:///etc/passwd", ""},
        {"URL", "https://example.org/a b", ""},
        {"URL", "", ""},
    };
    std::vector<Flow*> flows;
    // The suffix is the vector's size before the new flow is added, so it equals the index of the
    // case, and T0 to T4 can be matched to the rows below.
    for (const Case& c : cases) flows.push_back(add("LINK_YOUTUBE", c.sub, c.argument, std::to_string(flows.size())));
    prepare();
    for (size_t k = 0; k < flows.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(std::string(c.sub) + " " + c.argument);
        // Both counters keep growing from case to case, so each round compares against the values
        // taken just before it.
        const int before = links.openCount();
        const int refusals = count("No se pudo abrir el enlace");
        start(flows[k], true);
        // No pass() is called in this test, so a finish in pass 0 means that the task ended inside
        // start(), refused or not.
        EXPECT_EQ(finished("T" + std::to_string(k)), 0);
        // A refusal adds exactly one log line and opens nothing; a success opens exactly one
        // address and adds no such line.
        if (c.opened.empty()) {
            EXPECT_EQ(links.openCount(), before);
            EXPECT_EQ(count("No se pudo abrir el enlace"), refusals + 1);
        } else {
            EXPECT_EQ(links.openCount(), before + 1);
            EXPECT_EQ(links.lastAddress(), c.opened);
            EXPECT_EQ(count("No se pudo abrir el enlace"), refusals);
        }
    }
}

}  // namespace
