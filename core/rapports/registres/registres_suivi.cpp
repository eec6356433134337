// The health, hatchery, sampling, water and harvest reports.
#include <cmath>

#include "rapports/registres/noms_lies.h"
#include "rapports/registres/registre_en_lignes.h"
#include "rapports/registres/registres.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// A measure with at most `decimales` decimals; a missing or non-finite one is an empty cell.
Cellule mesure(const Json& releve, std::string_view champ, int decimales) {
  const auto it = releve.find(champ);
  // The order of the tests matters: the iterator is read only once the field is known to exist,
  // and get<double> only once it is a number. A measure stored as text gives an empty cell; it is
  // not converted.
  if (it == releve.end() || !it->is_number() || !std::isfinite(it->get<double>())) return std::string();
  return formatNombre(*it, decimales);
}

// A count that is 0 when the record has none.
Cellule ouZero(const Json& enregistrement, std::string_view champ) {
  Cellule cellule = telQuel(enregistrement, champ);
  // Only the empty cell is replaced; a number or a text that telQuel found passes through
  // unchanged.
  return std::holds_alternative<std::monostate>(cellule) ? Cellule(0.0) : cellule;
}

}  // namespace

std::unique_ptr<SourceLignes> lignesSante(const Magasin& magasin) {
  // Looked up once and shared by all the pages, unlike the batch codes below. The returned source
  // keeps this table alive through the shared_ptr but holds magasin by reference, so the store
  // must outlive the source.
  auto geniteurs = std::make_shared<NomsLies>(NomsLies::identifiantsGeniteurs(magasin));
  return std::make_unique<RegistreEnLignes>(
      magasin, "sante", [&magasin, geniteurs](const auto& page, auto& lignes) {
        // Only the batches named on this page are looked up, so this table is bounded by the page
        // and not by the register.
        const NomsLies lots = NomsLies::codesLots(magasin, NomsLies::ids(page, "lotId"));
        for (const Json& s : page) {
          // The record is tied to a breeder only when cible is exactly "Géniteur"; with any other
          // value the name is sought among the batches, through lotId.
          const std::string cible = champTexte(s, "cible") == "Géniteur"
                                        ? geniteurs->de(champTexte(s, "geniteurId"))
                                        : lots.de(champTexte(s, "lotId"));
          // A row carries no column names: the order of the cells is what ties them to the
          // headings, so the two must change together.
          lignes.push_back({texteDuChamp(s, "code"), texteDuChamp(s, "date"), texteDuChamp(s, "type"), cible,
                            telQuel(s, "nbMorts"), texteDuChamp(s, "motif"), texteDuChamp(s, "produit"),
                            texteDuChamp(s, "veterinaire"), telQuel(s, "cout")});
        }
      });
}

std::unique_ptr<SourceLignes> lignesEcloserie(const Magasin& magasin) {
  auto geniteurs = std::make_shared<NomsLies>(NomsLies::identifiantsGeniteurs(magasin));
  return std::make_unique<RegistreEnLignes>(
      magasin, "reproduction", [&magasin, geniteurs](const auto& page, auto& lignes) {
        const NomsLies lots = NomsLies::codesLots(magasin, NomsLies::ids(page, "lotId"));
        for (const Json& p : page) {
          // Both ids are read ahead because an empty one changes its cell: without a male the cell
          // shows the methode instead, and without a batch it stays empty.
          const std::string male = champTexte(p, "maleId");
          const std::string lot = champTexte(p, "lotId");
          lignes.push_back({texteDuChamp(p, "code"), geniteurs->de(champTexte(p, "femelleId")),
                            male.empty() ? texteAffiche(p, "methode") : geniteurs->de(male),
                            texteDuChamp(p, "datePonte"), telQuel(p, "nbOeufs"), texteDuChamp(p, "issue"),
                            telQuel(p, "nbLarves"), telQuel(p, "nbAlevins"),
                            lot.empty() ? "" : lots.de(lot, "")});
        }
      });
}

std::unique_ptr<SourceLignes> lignesEchantillonnages(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(
      magasin, "echantillonnages", [&magasin](const auto& page, auto& lignes) {
        const NomsLies lots = NomsLies::codesLots(magasin, NomsLies::ids(page, "lotId"));
        for (const Json& e : page) {
          // value() supplies a null when poidsMoyen is absent, so formatNombre decides what an
          // absent weight looks like and no exception is thrown.
          lignes.push_back({texteDuChamp(e, "code"), lots.de(champTexte(e, "lotId")), texteDuChamp(e, "date"),
                            telQuel(e, "nbPeses"), telQuel(e, "poidsTotal"),
                            formatNombre(e.value("poidsMoyen", Json()), 1), telQuel(e, "tailleMoyenne")});
        }
      });
}

std::unique_ptr<SourceLignes> lignesEau(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(magasin, "eau", [&magasin](const auto& page, auto& lignes) {
    const NomsLies bassins = NomsLies::nomsBassins(magasin, NomsLies::ids(page, "bassinId"));
    for (const Json& r : page) {
      // Ammonia and nitrites keep a second decimal because they are read in hundredths: 0.04 held
      // to one decimal would lose its figure.
      lignes.push_back({texteDuChamp(r, "code"), bassins.de(champTexte(r, "bassinId")),
                        joint(r, "date", " ", "heure"), mesure(r, "temperature", 1), mesure(r, "oxygene", 1),
                        mesure(r, "ph", 1), mesure(r, "ammoniac", 2), mesure(r, "nitrites", 2),
                        mesure(r, "transparence", 0)});
    }
  });
}

std::unique_ptr<SourceLignes> lignesRecoltes(const Magasin& magasin) {
  // Farm names serve the whole report and are looked up once; batch codes are looked up page by
  // page.
  auto fermes = std::make_shared<NomsLies>(NomsLies::nomsFermes(magasin));
  return std::make_unique<RegistreEnLignes>(
      magasin, "production", [&magasin, fermes](const auto& page, auto& lignes) {
        const NomsLies lots = NomsLies::codesLots(magasin, NomsLies::ids(page, "lotId"));
        for (const Json& r : page) {
          // The price cell is a text, since its currency is joined to it, while nombrePoissons
          // stays a number whenever the record holds one.
          lignes.push_back(
              {texteDuChamp(r, "code"), texteDuChamp(r, "produit"), texteDuChamp(r, "typePeche"),
               lots.de(champTexte(r, "lotId")), fermes->de(champTexte(r, "fermeId"), "Non rattaché"),
               texteDuChamp(r, "dateProduction"), ouZero(r, "nombrePoissons"),
               joint(r, "quantite", " ", "unite"), formatNombre(r.value("prixUnitaire", Json())) + " FCFA"});
        }
      });
}

}  // namespace nivoka
