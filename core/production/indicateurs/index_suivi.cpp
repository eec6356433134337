#include "production/indicateurs/index_suivi.h"

#include <array>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/suivi_lots.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

ValeurDerivee drapeau(bool vrai) { return vrai ? 1.0 : 0.0; }

ValeurDerivee estRealiseSurLot(const Json& sante) {
  return drapeau(champTexte(sante, "statut") == "Réalisé" && champTexte(sante, "cible") == "Lot");
}

// The last day of the withdrawal period a done treatment starts; null without a period.
ValeurDerivee finAttente(const Json& sante) {
  std::string fin = finAttenteDe(sante);
  if (fin.empty()) return {};
  return fin;
}

ValeurDerivee kg(const Json& enregistrement) { return quantiteKg(enregistrement); }

ValeurDerivee vivants(const Json& vente) {
  return drapeau(champTexte(vente, "nature") == "Poissons vivants");
}

constexpr std::array<ColonneDerivee, 9> kColonnesSante = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"realise_lot", Sorte::Calcul, {}, &estRealiseSurLot},
    {"nb_morts", Sorte::Nombre, "nbMorts"},
    {"fin_attente", Sorte::Calcul, {}, &finAttente},
    {"date", Sorte::Texte, "date"},
    {"type", Sorte::Texte, "type"},
    {"statut", Sorte::Texte, "statut"},
    {"cible", Sorte::Texte, "cible"},
    {"geniteur_id", Sorte::Texte, "geniteurId"},
}};
constexpr std::array<std::string_view, 3> kRequetesSante = {"lot_id, realise_lot", "date", "type, date"};

constexpr std::array<ColonneDerivee, 3> kColonnesEchantillonnages = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"date", Sorte::Texte, "date"},
    {"poids", Sorte::Nombre, "poidsMoyen"},
}};
constexpr std::array<std::string_view, 1> kRequetesEchantillonnages = {"lot_id, date"};

constexpr std::array<ColonneDerivee, 5> kColonnesDistributions = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"date", Sorte::Texte, "date"},
    {"kg", Sorte::Calcul, {}, &kg},
    {"stock_id", Sorte::Texte, "stockId"},
    {"quantite", Sorte::Nombre, "quantite"},
}};
constexpr std::array<std::string_view, 3> kRequetesDistributions = {"lot_id", "stock_id", "date"};

constexpr std::array<ColonneDerivee, 4> kColonnesProduction = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"nombre", Sorte::Nombre, "nombrePoissons"},
    {"kg", Sorte::Calcul, {}, &kg},
    {"date", Sorte::Texte, "dateProduction"},
}};
constexpr std::array<std::string_view, 2> kRequetesProduction = {"lot_id", "date"};

constexpr std::array<ColonneDerivee, 3> kColonnesVentes = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"vivants", Sorte::Calcul, {}, &vivants},
    {"quantite", Sorte::Nombre, "quantite"},
}};
constexpr std::array<std::string_view, 1> kRequetesVentes = {"lot_id"};

}  // namespace

const IndexListe kIndexSante{"sante", "index_sante", kColonnesSante, kRequetesSante, 2, &sqlSuiviSante};
const IndexListe kIndexEchantillonnages{"echantillonnages",
                                        "index_echantillonnages",
                                        kColonnesEchantillonnages,
                                        kRequetesEchantillonnages,
                                        1,
                                        &sqlSuiviEchantillonnages};
const IndexListe kIndexDistributions{
    "distributions",       "index_distributions", kColonnesDistributions, kRequetesDistributions, 1,
    &sqlSuiviDistributions};
const IndexListe kIndexProduction{
    "production", "index_production", kColonnesProduction, kRequetesProduction, 1, &sqlSuiviProduction};
const IndexListe kIndexVentes{"ventes", "index_ventes", kColonnesVentes, kRequetesVentes, 1, &sqlSuiviVentes};

}  // namespace nivoka
