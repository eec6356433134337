/*
 * Tunes the C library's allocator for the whole process through mallopt and malloc_trim.
 */
#include "application/memoire.h"

#include <malloc.h>

namespace nivoka {

void unSeulTasMemoire() { mallopt(M_ARENA_MAX, 1); }

void rendreMemoireInutilisee() { malloc_trim(0); }

}  // namespace nivoka
