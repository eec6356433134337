#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class TableCommandes;

inline constexpr std::array<std::string_view, 11> kPaysFiscaux = {
    "Niger", "Burkina Faso",  "Mali",   "Sénégal", "Côte d’Ivoire", "Bénin",
    "Togo",  "Guinée-Bissau", "Guinée", "Tchad",   "Mauritanie"};

// The tax settings `ParametresFiscaux` {pays, identifiantFiscal, taxes:[{id, nom, taux}]}: the defaults
// ("Niger", "", no tax) when the stored value is absent, unreadable or not an object; otherwise each
// member when it has its type, keeping only the taxes with a text `nom` and a numeric `taux` from 0
// to 100.
Json lireParametresFiscaux(const Magasin& magasin);

// A number rounded to the nearest whole FCFA, halves upward (10.5 → 11, −10.5 → −10).
double arrondiFranc(double montant);

// The breakdown `VentilationFiscale` of an amount with the chosen taxes of the settings, in the
// settings' order: {pays, identifiantFiscal, ht, taxes:[{nom, taux, montant}], ttc}. Each tax is
// computed on the rounded HT amount, then rounded to the whole franc.
Json calculerTaxes(double montant, const Json& parametres, const std::vector<std::string>& taxesChoisies);

// fiscalite.lire → {parametres, pays}
// fiscalite.enregistrer {pays?, identifiantFiscal?} → {parametres, message}
// fiscalite.ajouterTaxe {nom, taux} → {parametres, message}
// fiscalite.retirerTaxe {id} → {parametres, message}
// fiscalite.calculer {montant | quantite and prixUnitaire, taxes:[id]} → {ventilation}
void enregistrerCommandesFiscalite(TableCommandes& table);

}  // namespace nivoka
