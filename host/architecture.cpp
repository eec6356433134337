#include "plateforme.h"

namespace nivoka::plateforme {

// The one place that reads the compiler's architecture macros; the names are those the page already
// knows from other builds ("x86_64", "aarch64", …).
std::string_view architecture() {
#if defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  return "x86";
#elif defined(__arm__) || defined(_M_ARM)
  return "arm";
#elif defined(__riscv) && __riscv_xlen == 64
  return "riscv64";
#elif defined(__powerpc64__)
  return "powerpc64";
#elif defined(__s390x__)
  return "s390x";
#elif defined(__loongarch64)
  return "loongarch64";
#else
  return "inconnue";
#endif
}

std::string nomPlateforme() {
  std::string nom(nomSysteme());
  nom += " / ";
  nom += architecture();
  return nom;
}

}  // namespace nivoka::plateforme
