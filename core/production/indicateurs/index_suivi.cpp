#include "production/indicateurs/index_suivi.h"

#include <array>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/suivi_lots.h"
#include "production/recoltes/recoltes.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// Going through quantiteKg keeps one conversion rule for the table and for the JSON lists.
ValeurDerivee kg(const Json& enregistrement) { return quantiteKg(enregistrement); }

constexpr std::array<ColonneDerivee, 3> kColonnesEchantillonnages = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"date", Sorte::Texte, "date"},
    {"poids", Sorte::Nombre, "poidsMoyen"},
}};
// `objet, id` cover the count of each batch's samplings, which the growth screen takes for every running
// batch without visiting the rows.
constexpr std::array<std::string_view, 1> kRequetesEchantillonnages = {"lot_id, date, objet, id"};

constexpr std::array<ColonneDerivee, 5> kColonnesDistributions = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"date", Sorte::Texte, "date"},
    {"kg", Sorte::Calcul, {}, &kg},
    {"stock_id", Sorte::Texte, "stockId"},
    {"quantite", Sorte::Nombre, "quantite"},
}};
// The date index covers what the alerts sum over the last days' rations (per item, per batch), so that
// they read the index alone, not one row of the register per ration; the last covers each batch's latest
// ration and the item it was taken from (the feed a forecast plans).
constexpr std::array<std::string_view, 4> kRequetesDistributions = {
    "lot_id", "stock_id", "date, stock_id, quantite, lot_id, objet, id", "lot_id, date, stock_id"};

// The harvest's own searched fields that are not empty, joined by spaces and lower-cased.
ValeurDerivee rechercheRecolte(const Json& recolte) {
  std::string joint;
  // The order of this list is the order of the words in the joined text, so a search across two
  // neighbouring fields depends on it.
  for (std::string texte : {texteAffiche(recolte, "code"), champTexte(recolte, "produit"),
                            champTexte(recolte, "dateProduction"), champTexte(recolte, "unite")}) {
    // Skipping empty fields avoids double spaces: the texts "R1", "", "2024-03-10" and "KG" give
    // "r1 2024-03-10 kg".
    if (texte.empty()) continue;
    if (!joint.empty()) joint.push_back(' ');
    joint += texte;
  }
  // Since the stored text is in lower case, a searched term has to be lowered the same way to
  // match.
  return minusculesFr(joint);
}

ValeurDerivee typePeche(const Json& recolte) { return typePecheDe(recolte); }

// The quantity as typed (blanks and a decimal comma allowed), null when it is none: what forecasts and
// consolidated figures add up by product and unit.
ValeurDerivee quantiteLue(const Json& recolte) { return quantiteDerivee(recolte, "quantite"); }

// The batch figures read lot_id, nombre and kg; the harvest screen sums and searches on the rest.
constexpr std::array<ColonneDerivee, 13> kColonnesProduction = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"nombre", Sorte::Nombre, "nombrePoissons"},
    {"kg", Sorte::Calcul, {}, &kg},
    {"date", Sorte::Texte, "dateProduction"},
    {"type_peche", Sorte::Calcul, {}, &typePeche},
    {"produit", Sorte::Texte, "produit"},
    {"unite", Sorte::Texte, "unite"},
    {"quantite", Sorte::Nombre, "quantite"},
    {"prix", Sorte::Nombre, "prixUnitaire"},
    {"pisciculteur_id", Sorte::Texte, "pisciculteurId"},
    {"ferme_id", Sorte::Texte, "fermeId"},
    {"recherche", Sorte::Calcul, {}, &rechercheRecolte},
    {"quantite_lue", Sorte::Calcul, {}, &quantiteLue},
}};
// `date, rang DESC` gives the latest harvests, newest first and in list order among equal dates, without
// sorting the register.
constexpr std::array<std::string_view, 2> kRequetesProduction = {"lot_id", "date, rang DESC"};

// How many harvests (records with a text id) there are, their kg and their value (quantity × unit price),
// kept by triggers as rows come and go, so that the dashboard never adds up the whole register.
std::string sqlProduction() {
  auto recolte = [](const std::string& r) { return r + ".objet = 1 AND " + r + ".id IS NOT NULL"; };
  return sqlSuiviProduction() +
         "CREATE TABLE IF NOT EXISTS production_totaux (une INTEGER PRIMARY KEY CHECK (une = 1),"
         " nombre INTEGER NOT NULL, kg REAL NOT NULL, valeur REAL NOT NULL);"
         "DELETE FROM production_totaux;"
         "INSERT INTO production_totaux VALUES (1, 0, 0, 0);"
         "CREATE TRIGGER index_production_totaux_ajout AFTER INSERT ON index_production WHEN " +
         recolte("NEW") +
         " BEGIN UPDATE production_totaux SET nombre = nombre + 1, kg = kg + NEW.kg,"
         " valeur = valeur + NEW.quantite * NEW.prix; END;"
         "CREATE TRIGGER index_production_totaux_retrait AFTER DELETE ON index_production WHEN " +
         recolte("OLD") +
         " BEGIN UPDATE production_totaux SET nombre = nombre - 1, kg = kg - OLD.kg,"
         " valeur = valeur - OLD.quantite * OLD.prix; END;";
}

}  // namespace

const IndexListe kIndexEchantillonnages{"echantillonnages",
                                        "index_echantillonnages",
                                        kColonnesEchantillonnages,
                                        kRequetesEchantillonnages,
                                        1,
                                        &sqlSuiviEchantillonnages};
const IndexListe kIndexDistributions{
    "distributions",       "index_distributions", kColonnesDistributions, kRequetesDistributions, 2,
    &sqlSuiviDistributions};
const IndexListe kIndexProduction{
    "production", "index_production", kColonnesProduction, kRequetesProduction, 4, &sqlProduction};

}  // namespace nivoka
