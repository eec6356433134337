#pragma once

#include "api/table_commandes.h"

namespace nivoka {

// The handlers of the sales module, each in the file of its own job; registered by ventes.cpp.

// ventes.lire {recherche?, rechercheClient?, limite?} → the whole screen (see ventes_vue.cpp).
Json vueVentes(Contexte& contexte, const Json& arguments);

// ventes.options {champ}: a page of the running batches that still hold fish (those in their withdrawal
// period shown, not chosen), or with champ "stockId" of the items in stock, searched.
Json optionsVentes(Contexte& contexte, const Json& arguments);

// ventes.vendre {nature, client, lotId | stockId, quantite, prixUnitaire, paiement, taxes:[id]}
//   → {vente, message}
Json vendre(Contexte& contexte, const Json& arguments);

// clients.enregistrer {nom, telephone, adresse, observations} → {client, message}
Json enregistrerClient(Contexte& contexte, const Json& arguments);

// encaissements.confirmer {venteId, montant, date, mode} → {encaissement, operation, message}
Json confirmerEncaissement(Contexte& contexte, const Json& arguments);

// ventes.facture {id} and encaissements.recu {id} → {html, reference, kind}: the page to hand to the
// host's open_commercial_document.
Json factureVente(Contexte& contexte, const Json& arguments);
Json recuEncaissement(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
