#include "sante/ecloserie/ecloserie_index.h"

#include <array>

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// `male_id`, `nb_alevins`: each breeder's spawnings and fry, and the fry of all, for the broodstock screen.
constexpr std::array<ColonneDerivee, 8> kColonnes = {{
    {"code", Sorte::Texte, "code"},
    {"femelle_id", Sorte::Texte, "femelleId"},
    {"male_id", Sorte::Texte, "maleId"},
    {"nb_alevins", Sorte::Nombre, "nbAlevins"},
    {"issue", Sorte::Texte, "issue"},
    {"date_eclosion_prevue", Sorte::Texte, "dateEclosionPrevue"},
    {"nb_oeufs", Sorte::Nombre, "nbOeufs"},
    {"nb_larves", Sorte::Nombre, "nbLarves"},
}};
constexpr std::array<std::string_view, 3> kRequetes = {"issue, date_eclosion_prevue", "femelle_id",
                                                       "male_id"};

}  // namespace

const IndexListe kIndexReproduction{"reproduction", "index_reproduction", kColonnes, kRequetes, 2};

}  // namespace nivoka
