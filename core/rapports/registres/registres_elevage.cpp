// The farmers, farms, ponds and batches reports.
#include <unordered_map>

#include "production/bassins/bassins.h"
#include "production/indicateurs/indicateurs.h"
#include "rapports/registres/noms_lies.h"
#include "rapports/registres/registre_en_lignes.h"
#include "rapports/registres/registres.h"
#include "registre/pisciculteurs/pisciculteurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

// First and last name are joined into one cell; the other cells are single fields, an absent one
// showing as empty text.
std::unique_ptr<SourceLignes> lignesPisciculteurs(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(magasin, "pisciculteurs", [](const auto& page, auto& lignes) {
    for (const Json& p : page) {
      lignes.push_back({texteDuChamp(p, "code"), joint(p, "prenom", " ", "nom"), texteDuChamp(p, "telephone"),
                        texteDuChamp(p, "region"), texteDuChamp(p, "commune"), texteDuChamp(p, "village"),
                        texteDuChamp(p, "especePrincipale"), texteDuChamp(p, "statut")});
    }
  });
}

// Farmers and pond counts are read when the source is created, the farms themselves when it is
// walked. The counts therefore do not follow a change made between the two.
std::unique_ptr<SourceLignes> lignesFermes(const Magasin& magasin) {
  // Farmers and farms are small registers; the ponds of each farm are counted in SQL.
  auto pisciculteurs = std::make_shared<Json>(lireCollection(magasin, *cleDe("pisciculteurs")));
  auto bassins = std::make_shared<std::unordered_map<std::string, double>>();
  // When the ponds do not read as a list the map stays empty and each farm shows 0, in line with
  // the ponds report, which then has no rows.
  if (!listeIllisible(magasin, *cleDe("bassins"))) {
    Lecture compte(
        magasin,
        "SELECT ferme_id, count(*) FROM index_bassins WHERE objet = 1 AND id IS NOT NULL GROUP BY ferme_id");
    while (compte.suivante()) (*bassins)[std::string(compte.texte(0))] = compte.nombre(1);
  }
  // Copies the shared pointers, not the data: the function must be copyable to be stored in
  // VersLignes, and it keeps both tables alive after this call returns.
  return std::make_unique<RegistreEnLignes>(magasin, "fermes", [=](const auto& page, auto& lignes) {
    for (const Json& f : page) {
      const std::string commune = texteAffiche(f, "commune");
      const std::string id = champTexte(f, "id");
      const auto nombre = bassins->find(id);
      // The place shown is the commune, or the region when the commune is empty. A farm missing
      // from the grouped counts has no pond, since GROUP BY gives no row for it, and shows 0.
      lignes.push_back({texteDuChamp(f, "code"), texteDuChamp(f, "nom"),
                        nomPisciculteur(trouverParId(*pisciculteurs, champTexte(f, "pisciculteurId"))),
                        joint(f, "type", " · ", "systeme"), texteDuChamp(f, "sourceEau"),
                        commune.empty() ? texteAffiche(f, "region") : commune, telQuel(f, "superficie"),
                        texteDuChamp(f, "orientation"), nombre == bassins->end() ? 0.0 : nombre->second});
    }
  });
}

// Farm names are read once for the whole report, while occupations are read again for each page
// and limited to that page's ponds.
std::unique_ptr<SourceLignes> lignesBassins(const Magasin& magasin, const std::string& aujourdhui) {
  auto fermes = std::make_shared<NomsLies>(NomsLies::nomsFermes(magasin));
  // The day is captured by copy because the function runs after this call, when the caller's
  // string may be gone; the store is held by reference and must outlive the source.
  return std::make_unique<RegistreEnLignes>(
      magasin, "bassins", [&magasin, fermes, aujourdhui](const auto& page, auto& lignes) {
        const std::vector<std::string> ids = NomsLies::ids(page, "id");
        const OccupationsBassins occupations = OccupationsBassins::lire(magasin, &ids);
        for (const Json& b : page) {
          // The state depends on the stored pond, on what occupies it and on the day, so the same
          // register can give another label on another day.
          const EtatBassin etat = etatBassin(b, occupations.de(champTexte(b, "id")), aujourdhui);
          // Surface, depth and maximum density keep their stored type, whereas the volume is
          // computed and becomes text with one decimal.
          lignes.push_back({texteDuChamp(b, "code"), texteDuChamp(b, "nom"), texteDuChamp(b, "type"),
                            fermes->de(champTexte(b, "fermeId"), "Non rattaché"), telQuel(b, "surface"),
                            telQuel(b, "profondeur"), formatNombre(volumeBassin(&b), 1),
                            telQuel(b, "densiteMax"), etat.libelle});
        }
      });
}

// The batches' figures and the pond names are fetched once per page, ahead of the loop, so a page
// of 200 batches does not start 200 separate reads.
std::unique_ptr<SourceLignes> lignesLots(const Magasin& magasin) {
  return std::make_unique<RegistreEnLignes>(magasin, "lots", [&magasin](const auto& page, auto& lignes) {
    const std::vector<std::string> ids = NomsLies::ids(page, "id");
    const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
    // These are the ids of the ponds the batches point to, not of the batches; several batches in
    // one pond ask for it once.
    const NomsLies bassins = NomsLies::nomsBassins(magasin, NomsLies::ids(page, "bassinId"));
    for (const Json& lot : page) {
      const IndicateursLot chiffres = indicateursLot(lot, donnees);
      const std::string souche = champTexte(lot, "souche");
      // The strain is added only when there is one: "Tilapia" with strain "A" gives "Tilapia · A",
      // and "Tilapia" alone has no trailing separator. An unknown pond shows the default dash of
      // de(). Survival is optional and leaves its cell empty when it has no value, so it cannot be
      // mistaken for 0 %. Mean weight and biomass are text because of their units, while the
      // headcount stays a number.
      lignes.push_back({texteDuChamp(lot, "code"), texteDuChamp(lot, "nom"),
                        texteAffiche(lot, "espece") + (souche.empty() ? "" : " · " + souche),
                        bassins.de(champTexte(lot, "bassinId")), texteDuChamp(lot, "dateEmpoissonnement"),
                        telQuel(lot, "nombreInitial"), chiffres.effectif,
                        chiffres.survie ? formatNombre(*chiffres.survie, 1) + " %" : std::string(),
                        formatNombre(chiffres.poidsMoyen, 1) + " g",
                        formatNombre(chiffres.biomasse, 1) + " kg", texteDuChamp(lot, "statut")});
    }
  });
}

}  // namespace nivoka
