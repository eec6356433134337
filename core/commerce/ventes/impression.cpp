// ventes.facture and encaissements.recu: the page the host opens for printing, built from the stored
// records; nothing is written.
#include "commerce/ventes/documents_commerciaux.h"
#include "commerce/ventes/encaissements.h"
#include "commerce/ventes/ventes.h"
#include "commerce/ventes/ventes_commandes.h"
#include "production/enregistrements.h"
#include "registre/parametres/structure.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kRecuIntrouvable = "Reçu introuvable";
constexpr const char* kVenteLieeIntrouvable = "Vente liée introuvable";

// The page text is moved into the answer rather than copied, so callers must not need it
// afterwards. The keys are the ones the host reads: html, reference and kind.
Json document(std::string html, const std::string& reference, std::string_view type) {
  return reponseOk({{"html", std::move(html)}, {"reference", reference}, {"kind", type}});
}

}  // namespace

Json factureVente(Contexte& contexte, const Json& arguments) {
  const Json ventes = lireVentes(contexte.magasin);
  // The pointer found here points into the local list, so that list has to stay alive until the
  // page is built.
  const Json* vente = trouverParId(ventes, champTexte(arguments, "id"));
  if (!vente) return refus(kVenteIntrouvable);
  const std::string lotId = champTexte(*vente, "lotId");
  // A product sale carries no lotId, so no batch is looked up. A batch that can no longer be found
  // ends the same way: a null pointer and an empty label, and the invoice is still made.
  const auto lot = lotId.empty() ? std::nullopt : enregistrementStocke(contexte.magasin, "lots", lotId);
  const std::string page = pageFacture(*vente, "Facture", nomOrganisation(contexte.magasin),
                                       libelleLotVente(lot ? &*lot : nullptr));
  return document(page, champTexte(*vente, "code"), "Facture");
}

Json recuEncaissement(Contexte& contexte, const Json& arguments) {
  const Json encaissements = lireEncaissements(contexte);
  const Json* encaissement = trouverParId(encaissements, champTexte(arguments, "id"));
  if (!encaissement) return refus(kRecuIntrouvable);
  const Json ventes = lireVentes(contexte.magasin);
  const Json* vente = trouverParId(ventes, champTexte(*encaissement, "venteId"));
  // A receipt is built from the payment and its sale together, so a payment whose sale is not
  // found gets a refusal instead of a page.
  if (!vente) return refus(kVenteLieeIntrouvable);
  const std::string page = pageRecu(*encaissement, *vente, nomOrganisation(contexte.magasin), encaissements);
  return document(page, champTexte(*encaissement, "code"), "Reçu");
}

}  // namespace nivoka
