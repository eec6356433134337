#pragma once

#include "api/arguments.h"
#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// geniteurs.enregistrer {id, geniteur:{identifiant, nom, espece, souche, sexe, poids, dateNaissance,
//   naissanceEstimee, origine, fermeId, bassinId, dateEntree, signes, observations}} → {message}
// Creates a card (empty `id`) or edits one; an edit keeps the stored status and exit.
Json enregistrerGeniteur(Contexte& contexte, const Json& arguments);
Signature argumentsEnregistrerGeniteur();

// geniteurs.sortie {id, motif, date, precisions} → {message}
Json sortieGeniteur(Contexte& contexte, const Json& arguments);

// geniteurs.reintegrer {id} → {message}
Json reintegrerGeniteur(Contexte& contexte, const Json& arguments);

// geniteurs.supprimer {id, confirme}: without `confirme`, answers the confirmation texts, or the refusal
// naming how many records point to the breeder; with it, counts again and removes the card.
Json supprimerGeniteur(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
