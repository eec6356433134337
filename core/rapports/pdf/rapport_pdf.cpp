/*
 * Runs a whole PDF export, from the table to the bytes handed to `ecrire`. One `Polices` object
 * links the steps: pagination notes the characters to embed, `figer` turns them into subsets, and
 * drawing and writing then use their glyph numbers. That order cannot change.
 */
#include "rapports/pdf/rapport_pdf.h"

#include <cstdio>

#include "application/configuration.h"
#include "rapports/pdf/document_pdf.h"
#include "rapports/pdf/mise_en_page.h"
#include "rapports/pdf/polices.h"
#include "stockage/dates.h"

namespace nivoka {

std::string dateHeureCourteFr(Instant instant) {
  const DateHeureLocale l = dateHeureLocale(instant);
  char texte[40];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d %02d:%02d:%02d", l.jour, l.mois, l.annee, l.heure,
                l.minute, l.seconde);
  return texte;
}

Resultat<FichierEcrit> ecrireRapportPdf(const Tableau& tableau, Instant debut, const EcrireOctets& ecrire,
                                        Progression* progression, std::int64_t tailleMax,
                                        const std::string& tropVolumineux) {
  // A table without a row source counts as 0 rows.
  const std::int64_t nombre = tableau.lignes ? tableau.lignes->nombre() : 0;
  Polices polices;
  MiseEnPage miseEnPage(tableau, polices,
                        std::string(configuration::kNomProduit) + " v" + configuration::kVersion +
                            " - Rapport hors connexion - " + dateHeureCourteFr(debut));
  if (progression) progression->commencer(Progression::Etape::MiseEnPage, nombre);
  auto pages = miseEnPage.paginer(progression);
  if (const Refus* refus = refusDe(pages)) return *refus;
  // A reference into `pages`, which must therefore live until the last page is drawn.
  const auto& debuts = std::get<std::vector<DebutPage>>(pages);
  polices.figer();

  if (progression) progression->commencer(Progression::Etape::Ecriture, nombre);
  EcritureBornee bornee(ecrire, tailleMax);
  // Wrapped by reference so that the bytes are counted in `bornee` itself, which is read after the
  // writing.
  const EcrireOctets sortie = [&](std::string_view octets) { return bornee(octets); };
  const InformationsPdf informations{tableau.titre, configuration::kNomProduit,
                                     "Rapport de pisciculture généré hors connexion",
                                     configuration::kNomProduit};
  const std::function<std::string(std::size_t)> contenu = [&](std::size_t page) {
    return miseEnPage.dessiner(debuts, page, progression);
  };
  const bool complet = ecrireDocumentPdf(informations, debuts.size(), contenu, polices, sortie);
  // Tested before `complet` is used, so that passing the limit gives a refusal and not a file
  // marked as interrupted.
  if (bornee.depasse()) return Refus{tropVolumineux};
  FichierEcrit ecrit;
  ecrit.octets = bornee.octets();
  ecrit.lignes = nombre;
  ecrit.pages = debuts.size();
  ecrit.interrompu = !complet;
  return ecrit;
}

}  // namespace nivoka
