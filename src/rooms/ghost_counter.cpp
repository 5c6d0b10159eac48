// The ghost counter shared by every room that frees a ghost. The game flags
// alone say which ghost this is (highest first), so ghosts freed in any order
// of rooms give the same names, pictures and advertisements; after the first,
// third and fourth ghost an advertisement is requested and shown when one came.
#include "rooms/cuarto_gallina.h"
#include "rooms/wing_tasks.h"

namespace rooms {
namespace {

// Requests an advertisement after `parent` and shows it only when the ad
// network answered this request (each request drops the earlier answer).
void declareAdvert(Flow* flow, const std::string& suffix, const std::string& parent)
{
    dummy(flow, "DUMMY_ANUNCIO" + suffix, parent);
    flow->AddTask("REQUEST_AD" + suffix, "REQUEST_AD", "", "", "DUMMY_ANUNCIO" + suffix);
    const std::string show = "MUESTRA_ANUNCIO" + suffix;
    decide(flow, "DECIDE_ADS_RETURNED" + suffix, "REQUEST_AD" + suffix,
           {{"HAVE@ADS_RETURNED", show.c_str()}, {"ELSE", "NADA"}});
    flow->AddTask(show, "SHOW_AD", "", "", "");
}

struct LaterGhost {
    int number;
    const char* name;
    Translations names;
    const char* advert;  // the suffix of its advertisement chain, or none
};

}  // namespace

void declareGhostCounter(const Room& room)
{
    Flow* flow = room.delay->AddFriend("DELAY_GANA_FANTASMA");
    flow->AddTask("DUMMY", "LUNCHER", "", "", "START");
    decide(flow, "DECIDE_GANO_FANTASMA1", "DUMMY",
           {{"HAVE@GANO_FANTASMA4", "NADA"},
            {"HAVE@GANO_FANTASMA3", "DUMMY_GANA_FANTASMA4"},
            {"HAVE@GANO_FANTASMA2", "DUMMY_GANA_FANTASMA3"},
            {"HAVE@GANO_FANTASMA1", "DUMMY_GANA_FANTASMA2"},
            {"ELSE", "DUMMY_GANA_FANTASMA1"}});

    // The first ghost brings the item with its own name and picture.
    flow->AddTask("DUMMY_GANA_FANTASMA1", "LUNCHER", "", "", "");
    gain(flow, "FANTASMAS", "DUMMY_GANA_FANTASMA1");
    addFlag(flow, "GANO_FANTASMA1", "DUMMY_GANA_FANTASMA1");
    declareAdvert(flow, "_2", "ADD_GANO_FANTASMA1");

    const LaterGhost later[] = {
        {2, "Dos fantasmas",
         {"Two Ghosts", "Dois fantasmas", "Deux fantômes", "Zwei Geister", "Due fantasmi", "Два призрака"}, nullptr},
        {3, "Tres fantasmas",
         {"Three Ghosts", "Três fantasmas", "Trois fantômes", "Drei Geister", "Tre fantasmi", "Три призрака"}, ""},
        {4, "Cuatro fantasmas",
         {"Four Ghosts", "Quatro fantasmas", "Quatre fantômes", "Vier Geister", "Quattro fantasmi",
          "Четыре призрака"},
         "_3"},
    };
    for (const LaterGhost& ghost : later) {
        const std::string n = std::to_string(ghost.number);
        const std::string head = "DUMMY_GANA_FANTASMA" + n;
        flow->AddTask(head, "LUNCHER", "", "", "");
        rename(flow, "CAMBIA_INFO_FANTASMAS_" + n, "FANTASMAS", ghost.name, ghost.names, head);
        flow->AddTask("FANTASMAS_" + n, "ITEM", "GRAPH", n, head)->ItemName = "FANTASMAS";
        addFlag(flow, "GANO_FANTASMA" + n, head);
        if (ghost.advert) declareAdvert(flow, ghost.advert, "ADD_GANO_FANTASMA" + n);
    }
}

}  // namespace rooms
