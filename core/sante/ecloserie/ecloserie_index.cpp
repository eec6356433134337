#include "sante/ecloserie/ecloserie_index.h"

#include <array>

#include "sante/ecloserie/ecloserie.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

ValeurDerivee termine(const Json& ponte) { return estTerminee(ponte) ? 1.0 : 0.0; }
ValeurDerivee eclose(const Json& ponte) { return estEclose(ponte) ? 1.0 : 0.0; }

// `male_id`, `nb_alevins`: each breeder's spawnings and fry, and the fry of all, for the broodstock screen;
// `termine`, `date_ponte`, `eclose`, `lot_id`: what the hatchery screen filters, sorts and adds up.
constexpr std::array<ColonneDerivee, 12> kColonnes = {{
    {"code", Sorte::Texte, "code"},
    {"femelle_id", Sorte::Texte, "femelleId"},
    {"male_id", Sorte::Texte, "maleId"},
    {"nb_alevins", Sorte::Nombre, "nbAlevins"},
    {"issue", Sorte::Texte, "issue"},
    {"date_eclosion_prevue", Sorte::Texte, "dateEclosionPrevue"},
    {"nb_oeufs", Sorte::Nombre, "nbOeufs"},
    {"nb_larves", Sorte::Nombre, "nbLarves"},
    {"termine", Sorte::Calcul, {}, &termine},
    {"date_ponte", Sorte::Texte, "datePonte"},
    {"eclose", Sorte::Calcul, {}, &eclose},
    {"lot_id", Sorte::Texte, "lotId"},
}};
constexpr std::array<std::string_view, 4> kRequetes = {"issue, date_eclosion_prevue", "femelle_id", "male_id",
                                                       "termine, date_ponte"};

}  // namespace

const IndexListe kIndexReproduction{"reproduction", "index_reproduction", kColonnes, kRequetes, 2};

}  // namespace nivoka
