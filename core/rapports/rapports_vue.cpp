/*
 * Answers the reports screen's command with figure cards and the list of reports, both built from
 * a single reading of the registers. enregistrerCommandesRapports binds the handler to its name in
 * the command table, and the handler then runs with the context it is given.
 */
#include "rapports/rapports_vue.h"

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "rapports/catalogue_rapports.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"

namespace nivoka {

namespace {

Json lire(Contexte& contexte, const Json&) {
  // Read once and shared by the cards and the report descriptions, so the two show the same
  // figures; the day comes from the context's clock.
  const ChiffresRapports c = lireChiffresRapports(contexte.magasin, dateDuJour(contexte.horloge));
  // Starts as an array because a default Json is null.
  Json rapports = Json::array();
  for (const DefinitionRapport& rapport : kRapports) {
    rapports.push_back({{"id", rapport.id},
                        {"icone", rapport.icone},
                        {"titre", rapport.carte},
                        {"description", descriptionCarte(rapport, c)},
                        {"fichierPdf", nomFichierRapport(rapport, FormatRapport::Pdf)},
                        {"fichierCsv", nomFichierRapport(rapport, FormatRapport::Csv)}});
  }
  return reponseOk(
      {{"cartes", Json::array({carteChiffre("Poissons", formatNombre(c.poissons), "en bassin"),
                               carteChiffre("Récoltes", std::to_string(c.recoltes), "enregistrées"),
                               carteChiffre("Stocks", std::to_string(c.stocks), "lignes disponibles"),
                               carteChiffre("Solde", formatNombre(c.solde()), "FCFA")})},
       {"rapports", std::move(rapports)}});
}

}  // namespace

void enregistrerCommandesRapports(TableCommandes& table) { table.enregistrer("rapports.lire", &lire); }

}  // namespace nivoka
