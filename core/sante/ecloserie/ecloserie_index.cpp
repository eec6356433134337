#include "sante/ecloserie/ecloserie_index.h"

#include <array>

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

constexpr std::array<ColonneDerivee, 6> kColonnes = {{
    {"code", Sorte::Texte, "code"},
    {"femelle_id", Sorte::Texte, "femelleId"},
    {"issue", Sorte::Texte, "issue"},
    {"date_eclosion_prevue", Sorte::Texte, "dateEclosionPrevue"},
    {"nb_oeufs", Sorte::Nombre, "nbOeufs"},
    {"nb_larves", Sorte::Nombre, "nbLarves"},
}};
constexpr std::array<std::string_view, 1> kRequetes = {"issue, date_eclosion_prevue"};

}  // namespace

const IndexListe kIndexReproduction{"reproduction", "index_reproduction", kColonnes, kRequetes};

}  // namespace nivoka
