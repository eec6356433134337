/*
 * Keeps the tax settings in one stored object and computes the taxes on an amount. The same stored
 * value is seen in two ways: parametresDe gives a filtered view for replies and calculations,
 * while ParametresStockes holds the raw object and list for writing. Each command that changes
 * settings reads the raw form, edits it, and ends in sauvegarder, which writes it and answers with
 * the filtered view. The calculation reads the settings and writes nothing.
 */
#include "commerce/finances/fiscalite.h"

#include <algorithm>
#include <cmath>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kEnregistres = "Paramètres fiscaux enregistrés";
constexpr const char* kEchecSauvegarde = "Échec de sauvegarde des paramètres fiscaux";
constexpr const char* kNomOuTaux = "Nom ou taux invalide";
constexpr const char* kPaysInconnu = "Pays inconnu : choisissez l’un des pays proposés.";
constexpr const char* kMontantHtInvalide = "Montant HT invalide";

// The result of cleDe is dereferenced without a test, so "fiscalite" must remain a key it knows.
std::string_view cleFiscalite() { return *cleDe("fiscalite"); }

// Both ends are accepted: 0 and 100 pass, 100.5 does not. The same test serves stored taxes and
// newly typed ones, so a tax that can be added can also be read back.
bool tauxValide(double taux) { return std::isfinite(taux) && taux >= 0 && taux <= 100; }

// The number test must come before get<double>, which throws on a text; a rate stored as "18" is
// therefore skipped. An `id` is not required here.
bool estTaxeLisible(const Json& taxe) {
  if (!taxe.is_object()) return false;
  auto nom = taxe.find("nom");
  auto taux = taxe.find("taux");
  return nom != taxe.end() && nom->is_string() && taux != taxe.end() && taux->is_number() &&
         tauxValide(taux->get<double>());
}

// The settings a stored value gives (see lireParametresFiscaux); anything but an object gives the
// defaults.
Json parametresDe(const Json& stocke) {
  Json parametres = {{"pays", "Niger"}, {"identifiantFiscal", ""}, {"taxes", Json::array()}};
  if (!stocke.is_object()) return parametres;
  if (auto pays = stocke.find("pays"); pays != stocke.end() && pays->is_string()) {
    // Any stored text is kept, even a country outside kPaysFiscaux; the list is enforced when a
    // country is submitted.
    parametres["pays"] = *pays;
  }
  if (auto id = stocke.find("identifiantFiscal"); id != stocke.end() && id->is_string()) {
    parametres["identifiantFiscal"] = *id;
  }
  if (auto taxes = stocke.find("taxes"); taxes != stocke.end() && taxes->is_array()) {
    // Taxes are judged one by one, so a malformed element drops out without losing its neighbours
    // or changing their order.
    for (const auto& taxe : *taxes) {
      if (estTaxeLisible(taxe)) parametres["taxes"].push_back(taxe);
    }
  }
  return parametres;
}

// The settings as stored (an empty object when absent or unreadable) and their list of taxes with every
// element in its place, those lireParametresFiscaux skips included: a save writes them all back.
struct ParametresStockes {
  Json objet = Json::object();
  Json taxes = Json::array();
};

ParametresStockes lireStockes(const Magasin& magasin) {
  ParametresStockes stockes{lireObjet(magasin, cleFiscalite()).value_or(Json::object())};
  // When `taxes` is missing or is not a list, the working list stays empty and the odd value
  // remains in `objet`, where sauvegarder looks for it.
  if (auto taxes = stockes.objet.find("taxes"); taxes != stockes.objet.end() && taxes->is_array()) {
    stockes.taxes = *taxes;
  }
  return stockes;
}

// Writes the settings over the stored object, so that members this version does not know stay.
Json sauvegarder(Contexte& contexte, ParametresStockes stockes, const Json& parametres) {
  Json& objet = stockes.objet;
  // A member `taxes` that is not a list has no place to keep: the whole text goes aside first.
  if (auto taxes = objet.find("taxes");
      taxes != objet.end() && !taxes->is_array() &&
      !contexte.magasin.mettreDeCote(cleFiscalite(), versTexteJson(objet),
                                     horodatageIso(contexte.horloge.maintenant()))) {
    return refus(kEchecSauvegarde);
  }
  // These two values come from the filtered view, so a stored member of the wrong type is replaced
  // by its default on the next save, whichever command caused it.
  objet["pays"] = parametres["pays"];
  objet["identifiantFiscal"] = parametres["identifiantFiscal"];
  // The raw list is written, not the filtered `parametres["taxes"]`, which would erase the
  // elements the reader skips.
  objet["taxes"] = std::move(stockes.taxes);
  if (!ecrireObjet(contexte.magasin, contexte.horloge, cleFiscalite(), objet)) return refus(kEchecSauvegarde);
  // The view is derived again from the object just written, so the reply includes a tax added by
  // this command.
  return reponseOk({{"parametres", parametresDe(objet)}, {"message", kEnregistres}});
}

// A missing field keeps its stored value, while an empty `identifiantFiscal` that is present
// clears it. That is why `contains` is tested before champTexte, which reads both cases as "".
Json enregistrer(Contexte& contexte, const Json& arguments) {
  ParametresStockes stockes = lireStockes(contexte.magasin);
  Json parametres = parametresDe(stockes.objet);
  if (arguments.contains("pays")) {
    const std::string pays = champTexte(arguments, "pays");
    // The match is exact, accents and typographic apostrophe included.
    if (std::find(kPaysFiscaux.begin(), kPaysFiscaux.end(), pays) == kPaysFiscaux.end()) {
      return refus(kPaysInconnu);
    }
    parametres["pays"] = pays;
  }
  if (arguments.contains("identifiantFiscal")) {
    parametres["identifiantFiscal"] = champTexte(arguments, "identifiantFiscal");
  }
  return sauvegarder(contexte, std::move(stockes), parametres);
}

Json ajouterTaxe(Contexte& contexte, const Json& arguments) {
  const std::string nom = sansBlancs(champTexte(arguments, "nom"));
  const auto taux = nombreSaisiDe(arguments, "taux");
  if (nom.empty() || !taux || !tauxValide(*taux)) return refus(kNomOuTaux);
  ParametresStockes stockes = lireStockes(contexte.magasin);
  // Names may repeat; the new `id` is what tells two taxes apart when one is chosen or removed.
  stockes.taxes.push_back({{"id", nouvelIdentifiant()}, {"nom", nom}, {"taux", *taux}});
  // `parametres` still lacks the new tax here, which does no harm: sauvegarder takes only the
  // country and the fiscal identifier from it, and the taxes from `stockes`.
  const Json parametres = parametresDe(stockes.objet);
  return sauvegarder(contexte, std::move(stockes), parametres);
}

// An `id` that matches nothing leaves the list as it was; the settings are still written and
// returned.
Json retirerTaxe(Contexte& contexte, const Json& arguments) {
  ParametresStockes stockes = lireStockes(contexte.magasin);
  if (const Json* taxe = trouverParId(stockes.taxes, champTexte(arguments, "id"))) {
    // erase needs an iterator, so the element is found again by its address; comparing ids could
    // stop at another element if two shared one.
    stockes.taxes.erase(std::find_if(stockes.taxes.begin(), stockes.taxes.end(),
                                     [&](const Json& element) { return &element == taxe; }));
  }
  const Json parametres = parametresDe(stockes.objet);
  return sauvegarder(contexte, std::move(stockes), parametres);
}

// The presence of `quantite` decides the mode, even when `montant` is also sent: 3 at 250 gives
// 750. In that mode a missing or unreadable price is a refusal, not a fall back to `montant`.
Json calculer(Contexte& contexte, const Json& arguments) {
  // A sale form gives its quantity and unit price; the amount before tax is their product.
  const bool produit = arguments.contains("quantite");
  const auto quantite = nombreSaisiDe(arguments, "quantite");
  const auto prix = nombreSaisiDe(arguments, "prixUnitaire");
  const auto montant = produit ? (quantite && prix ? std::optional(*quantite * *prix) : std::nullopt)
                               : nombreSaisiDe(arguments, "montant");
  if (!montant) return refus(kMontantHtInvalide);
  // The limit is checked on the product, since two modest factors can still exceed it together.
  if (depasse(*montant, kBorneMontant)) return refus(messageBorne("Montant HT", kBorneMontant));
  std::vector<std::string> choisies;
  for (const auto& id : listeSaisie(arguments, "taxes")) choisies.push_back(texteDe(id));
  return reponseOk(
      {{"ventilation", calculerTaxes(*montant, lireParametresFiscaux(contexte.magasin), choisies)}});
}

}  // namespace

Json lireParametresFiscaux(const Magasin& magasin) {
  return parametresDe(lireObjet(magasin, cleFiscalite()).value_or(Json()));
}

double arrondiFranc(double montant) {
  // floor(x + 0.5) would turn 0.49999999999999994 into 1; the fraction itself is exact.
  const double entier = std::floor(montant);
  // Halves go up for negatives too: −10.5 has floor −11 and a fraction of 0.5, so the result is
  // −10.
  return montant - entier >= 0.5 ? entier + 1 : entier;
}

// Taxes do not compound, and each is rounded alone: on 125, two taxes of 2 % give 2.5 → 3 each and
// a total of 131, where a single 4 % would give 130. The loop runs over the settings, so an
// unknown chosen id adds nothing and a repeated one counts once.
Json calculerTaxes(double montant, const Json& parametres, const std::vector<std::string>& taxesChoisies) {
  const double ht = arrondiFranc(montant);
  double ttc = ht;
  Json taxes = Json::array();
  for (const auto& taxe : parametres.value("taxes", Json::array())) {
    const std::string id = champTexte(taxe, "id");
    if (std::find(taxesChoisies.begin(), taxesChoisies.end(), id) == taxesChoisies.end()) continue;
    const double taux = taxe.value("taux", 0.0);
    const double montantTaxe = arrondiFranc(ht * taux / 100);
    ttc += montantTaxe;
    taxes.push_back({{"nom", champTexte(taxe, "nom")}, {"taux", taux}, {"montant", montantTaxe}});
  }
  return {{"pays", parametres.value("pays", Json(""))},
          {"identifiantFiscal", parametres.value("identifiantFiscal", Json(""))},
          {"ht", ht},
          {"taxes", taxes},
          {"ttc", ttc}};
}

void enregistrerCommandesFiscalite(TableCommandes& table) {
  table.enregistrer("fiscalite.lire", [](Contexte& contexte, const Json&) {
    return reponseOk(
        {{"parametres", lireParametresFiscaux(contexte.magasin)}, {"pays", listeJson(kPaysFiscaux)}});
  });
  // Where a field is declared with a message, it is the constant its handler also refuses with;
  // change both together to keep one wording.
  table.enregistrer("fiscalite.enregistrer", {{texte("pays", kPaysInconnu), texte("identifiantFiscal")}},
                    enregistrer);
  table.enregistrer("fiscalite.ajouterTaxe", {{texte("nom", kNomOuTaux), nombre("taux", kNomOuTaux)}},
                    ajouterTaxe);
  table.enregistrer("fiscalite.retirerTaxe", {{texte("id")}}, retirerTaxe);
  table.enregistrer("fiscalite.calculer",
                    {{nombre("quantite", kMontantHtInvalide), nombre("prixUnitaire", kMontantHtInvalide),
                      nombre("montant", kMontantHtInvalide), textes("taxes")}},
                    calculer);
}

}  // namespace nivoka
