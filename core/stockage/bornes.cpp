/*
 * Tests a form value against a bound, which itself still passes, and words the refusal.
 */
#include "stockage/bornes.h"

namespace nivoka {

bool depasse(double valeur, const Borne& borne) { return valeur > borne.maximum; }

std::string messageBorne(std::string_view champ, const Borne& borne) {
  return std::string(champ) + " : valeur trop élevée (" + std::string(borne.texte) + " au plus).";
}

}  // namespace nivoka
