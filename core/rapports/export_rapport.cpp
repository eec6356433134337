/*
 * Turns a report's definition into a finished file: it reads the shared figures and the
 * structure's name, prepares the table, then hands it to the PDF or the CSV writer with that
 * format's size limit and refusal message.
 */
#include "rapports/export_rapport.h"

#include "api/table_commandes.h"
#include "rapports/csv/csv.h"
#include "rapports/pdf/rapport_pdf.h"
#include "registre/parametres/structure.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

std::string messageTropVolumineux(const DefinitionRapport& rapport, FormatRapport format) {
  const bool pdf = format == FormatRapport::Pdf;
  std::string nom(rapport.registre);
  // Overwrites the first byte to open the sentence with a capital, so the register's name must not
  // be empty and must begin with "l".
  nom[0] = 'L';
  return nom + " est trop volumineux pour un seul fichier " + (pdf ? "PDF" : "CSV") + " (" +
         formatNombre(static_cast<double>(pdf ? kOctetsMaxPdf : kOctetsMaxCsv), 0) +
         " octets au plus) : rien n'a été enregistré.";
}

Resultat<FichierEcrit> exporterRapport(Contexte& contexte, const DefinitionRapport& rapport,
                                       FormatRapport format, Instant debut, const EcrireOctets& ecrire,
                                       Progression* progression) {
  if (progression) progression->commencer(Progression::Etape::Preparation, 0);
  // The date is read once, so that the figures and the prepared rows rest on the same day.
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const ChiffresRapports chiffres = lireChiffresRapports(contexte.magasin, aujourdhui);
  const std::string structure = champTexte(lireStructure(contexte.magasin), "nom");
  // The writers fetch rows while they run, so this must stay in scope until they return.
  const RapportPret pret =
      preparerRapport(contexte.magasin, rapport, format, chiffres, structure, aujourdhui);
  const std::string trop = messageTropVolumineux(rapport, format);
  if (format == FormatRapport::Pdf)
    return ecrireRapportPdf(pret.tableau, debut, ecrire, progression, kOctetsMaxPdf, trop);
  return ecrireRapportCsv(pret.tableau.colonnes, *pret.lignes, ecrire, progression, kOctetsMaxCsv, trop);
}

}  // namespace nivoka
