/*
 * Caps the glibc allocator at one arena, which all threads then share.
 */
#include "application/memoire.h"

#include <malloc.h>

namespace nivoka {

void unSeulTasMemoire() { mallopt(M_ARENA_MAX, 1); }

}  // namespace nivoka
