/*
 * Answers the quality-check screen with its list, counters and blank form, and checks a typed form
 * before it is saved. kQualite ties these steps together: it names the stored list, the test for
 * readable records and the messages, and the shared id-keyed functions receive it for reading,
 * saving and deleting. A save passes its checks here first, and then enregistrerParId reads the
 * list, changes it and writes it back. The listing relies on estControle having already filtered
 * out unknown results.
 */
#include "terrain/qualite/qualite.h"

#include <array>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "terrain/registre_par_id.h"

namespace nivoka {

namespace {

constexpr std::array<std::string_view, 3> kResultats = {"À vérifier", "Conforme", "Non conforme"};
constexpr std::array<std::string_view, 4> kChamps = {"date", "produitLot", "resultat", "observations"};

// The field test comes first, so the result is converted to a string only once it has passed.
bool estControle(const Json& element) {
  return champsTextes(element, {"id", "date", "produitLot", "observations", "resultat"}) &&
         estParmi(kResultats, element["resultat"].get<std::string>());
}

// `nouveauxEnTete` keeps its default of false, so new checks go to the end of the list. The object
// lives at namespace scope because the delete command keeps a reference to it.
const RegistreParId kQualite{
    .cle = *cleDe("qualite"),
    .lisible = estControle,
    .cree = "Contrôle qualité enregistré avec succès.",
    .modifie = "Contrôle qualité modifié avec succès.",
    .supprime = "Contrôle qualité supprimé avec succès.",
    .echecEcriture = "Enregistrement impossible. Vérifiez l'espace de stockage disponible.",
    .echecSuppression = "Suppression impossible. Les données existantes ont été conservées.",
    .illisible = "La liste enregistrée des contrôles qualité est illisible : elle n'est pas modifiée.",
};

Json lister(Contexte& contexte, const Json&) {
  const ListeTenue liste = lireRegistre(contexte.magasin, kQualite);
  Json controles = Json::array();
  // The counters start at 0 so that the screen gets all four even for an empty list.
  Json cartes = {{"total", 0}, {"Conforme", 0}, {"Non conforme", 0}, {"À vérifier", 0}};
  for (const Json& controle : liste.fiches()) {
    const std::string observations = controle["observations"];
    cartes["total"] = cartes["total"].get<int>() + 1;
    // estControle admits only the three results keyed above, so this lookup finds a number;
    // another value would create a null entry and `get<int>` would throw.
    cartes[controle["resultat"].get<std::string>()] =
        cartes[controle["resultat"].get<std::string>()].get<int>() + 1;
    // `formulaire` is built from the stored record, so the French date and the "—" shown in the
    // list do not end up in the edit form.
    controles.push_back({{"id", controle["id"]},
                         {"date", formatDateFr(controle["date"])},
                         {"produitLot", controle["produitLot"]},
                         {"resultat", controle["resultat"]},
                         {"observations", observations.empty() ? "—" : observations},
                         {"formulaire", champsAffiches(controle, kChamps)}});
  }
  Json modele = {{"date", dateDuJour(contexte.horloge)},
                 {"produitLot", ""},
                 {"resultat", "À vérifier"},
                 {"observations", ""}};
  return reponseOk({{"controles", std::move(controles)},
                    {"cartes", std::move(cartes)},
                    {"resultats", listeJson(kResultats)},
                    {"modele", std::move(modele)},
                    {"avertissement", avertissementRegistre(kQualite, liste)}});
}

constexpr const char* kFicheIllisible = "La fiche du contrôle est illisible.";

Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("controle")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "controle");
  const std::string date = texteAffiche(formulaire, "date");
  // Trimming comes before the emptiness test, so a lot made of spaces is refused like a missing
  // one.
  const std::string produitLot = sansBlancs(texteAffiche(formulaire, "produitLot"));
  if (date.empty() || produitLot.empty()) {
    return refus("Renseignez la date et le produit / lot avant d'enregistrer.");
  }
  if (!estDateValide(date)) return refus("La date du contrôle n'est pas une date valide.");
  // The default applies only when the key is absent. An empty text that was sent matches none of
  // the three results and is refused.
  const std::string resultat =
      formulaire.contains("resultat") ? texteAffiche(formulaire, "resultat") : "À vérifier";
  if (!estParmi(kResultats, resultat))
    return refus("Choisissez le résultat du contrôle parmi les trois proposés.");
  const std::string observations = sansBlancs(texteAffiche(formulaire, "observations"));
  // The builder replaces the whole record, so a stored field not listed here does not survive a
  // modification.
  return enregistrerParId(contexte, kQualite, texteAffiche(arguments, "id"), [&](const std::string& id) {
    return Json{{"id", id},
                {"date", date},
                {"produitLot", produitLot},
                {"resultat", resultat},
                {"observations", observations}};
  });
}

}  // namespace

void enregistrerCommandesQualite(TableCommandes& table) {
  enregistrerCommandesRegistre(table, "qualite", kQualite, lister, {"controle", kChamps, kFicheIllisible},
                               enregistrer);
}

}  // namespace nivoka
