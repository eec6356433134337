#pragma once

#include "stockage/magasin.h"

namespace nivoka::essais {

// Runs writes as a command does, in a transaction of their own committed at once: the store refuses any
// write outside a transaction. False when a write or the commit was refused.
template <class Ecritures>
bool dansUneTransaction(Magasin& magasin, Ecritures&& ecritures) {
  Transaction transaction(magasin);
  return ecritures() && transaction.valider();
}

}  // namespace nivoka::essais
