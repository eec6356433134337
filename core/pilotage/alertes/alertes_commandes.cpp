/*
 * Answers the alert screen and the alert count, both computed for the local day. The screen's
 * command walks the sorted list once, feeding the cards and domains from every alert and the page
 * from those that pass the filters.
 */
#include "pilotage/alertes/alertes_commandes.h"

#include <set>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "pilotage/alertes/alertes.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Each filter has its own word for "no filter", which acts like an empty text; "Tous" sent as a
// priority would match nothing.
constexpr std::string_view kToutes = "Toutes";
constexpr std::string_view kTous = "Tous";

// The screen: its four cards and its domains over the whole list, the alerts that pass both filters a
// page at a time.
Json lireAlertes(Contexte& contexte, const Json& arguments) {
  const std::vector<Alerte> alertes = calculerAlertes(contexte.magasin, dateDuJour(contexte.horloge));
  const std::string priorite = champTexte(arguments, "priorite");
  const std::string domaine = champTexte(arguments, "domaine");
  const bool parPriorite = !priorite.empty() && priorite != kToutes;
  const bool parDomaine = !domaine.empty() && domaine != kTous;
  const size_t limite = limitePage(arguments);
  // Indexed by rangPriorite, which must stay within 0 to 2.
  size_t parRang[3] = {0, 0, 0};
  std::vector<std::string> domaines;
  // Only detects repeats; domaines keeps the order of first appearance, so the domain of the most
  // urgent alert comes first.
  std::set<std::string> vus;
  Json page = Json::array();
  size_t retenues = 0;
  for (const Alerte& alerte : alertes) {
    ++parRang[rangPriorite(alerte.priorite)];
    if (vus.insert(alerte.domaine).second) domaines.push_back(alerte.domaine);
    if ((parPriorite && alerte.priorite != priorite) || (parDomaine && alerte.domaine != domaine)) continue;
    // Counts past the limit too: 30 matches with a limit of 20 give 20 rows and nombreLignes 30.
    if (retenues++ < limite) page.push_back(versJson(alerte));
  }
  auto nombre = [](size_t n) { return formatNombre(static_cast<double>(n), 0); };
  return reponseOk({{"cartes",
                     {{"urgentes", nombre(parRang[0])},
                      {"aSurveiller", nombre(parRang[1])},
                      {"informations", nombre(parRang[2])},
                      {"domaines", nombre(domaines.size())}}},
                    {"domaines", listeJson(domaines)},
                    {"alertes", std::move(page)},
                    {"nombreLignes", retenues},
                    {"nombreTotal", alertes.size()}});
}

Json nombreAlertes(Contexte& contexte, const Json&) {
  return reponseOk({{"nombre", nombreAlertesASuivre(contexte.magasin, dateDuJour(contexte.horloge))}});
}

}  // namespace

void enregistrerCommandesAlertes(TableCommandes& table) {
  table.enregistrer("alertes.lire", {{texte("priorite"), texte("domaine"), nombre("limite")}}, lireAlertes);
  table.enregistrer("alertes.nombre", nombreAlertes);
}

}  // namespace nivoka
