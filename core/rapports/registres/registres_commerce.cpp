// The stock, sales, purchases and finance reports.
#include "rapports/registres/registre_en_lignes.h"
#include "rapports/registres/registres.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

// telQuel keeps quantity and threshold as numeric cells when they are stored as numbers, where
// texteDuChamp would make them text.
std::unique_ptr<SourceLignes> lignesStocks(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(magasin, "stocks", [](const auto& page, auto& lignes) {
    for (const Json& a : page) {
      lignes.push_back({telQuel(a, "code"), telQuel(a, "produit"), telQuel(a, "categorie"),
                        telQuel(a, "quantite"), telQuel(a, "unite"), telQuel(a, "emplacement"),
                        telQuel(a, "seuilAlerte")});
    }
  });
}

std::unique_ptr<SourceLignes> lignesVentes(const Magasin& magasin) {
  // The store is captured by reference and used each time a page is converted, so it must outlive
  // the returned source.
  return std::make_unique<RegistreEnLignes>(magasin, "ventes", [&magasin](const auto& page, auto& lignes) {
    // What the confirmed payments naming each sale add up to, kept beside the sales by triggers.
    Lecture paye(magasin, "SELECT paye FROM ventes_soldes WHERE id = ?1");
    // One statement is prepared per page, then reset and bound again for each sale; without the
    // reset it would still be on the previous sale's result.
    for (const Json& v : page) {
      paye.reinitialiser().lier(1, champTexte(v, "id"));
      // A sale with no row in ventes_soldes counts as 0 paid.
      const double montant = paye.suivante() ? paye.nombre(0) : 0;
      // Quantity and unit share one text cell, 12 and "kg" giving "12 kg", while the total and the
      // amount paid stay numbers.
      lignes.push_back({texteDuChamp(v, "code"), texteDuChamp(v, "date"), texteDuChamp(v, "client"),
                        texteDuChamp(v, "produit"), joint(v, "quantite", " ", "unite"), nombreLu(v, "total"),
                        montant});
    }
  });
}

// Needs nothing but the record itself, the finance code being stored on the purchase, so the
// function captures nothing.
std::unique_ptr<SourceLignes> lignesAchats(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(magasin, "achats", [](const auto& page, auto& lignes) {
    for (const Json& a : page) {
      lignes.push_back({texteDuChamp(a, "code"), texteDuChamp(a, "date"), texteDuChamp(a, "fournisseur"),
                        texteDuChamp(a, "nature"), texteDuChamp(a, "libelle"), nombreLu(a, "montant"),
                        texteDuChamp(a, "financeCode")});
    }
  });
}

std::unique_ptr<SourceLignes> lignesFinances(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(magasin, "finances", [](const auto& page, auto& lignes) {
    for (const Json& f : page) {
      // The amount is a text cell here because it carries its currency, unlike the numeric amount
      // of a purchase. value() with a null default hands formatNombre a null when the field is
      // absent, where a plain lookup could fail.
      lignes.push_back({texteDuChamp(f, "code"), texteDuChamp(f, "dateOperation"), texteDuChamp(f, "type"),
                        texteDuChamp(f, "libelle"), texteDuChamp(f, "categorie"),
                        formatNombre(f.value("montant", Json())) + " FCFA", texteDuChamp(f, "modePaiement")});
    }
  });
}

}  // namespace nivoka
