#pragma once

namespace nivoka {

// One heap for every thread of the process, called first thing in main. With one heap per thread (the
// C library's default) each request thread of the window or the server kept what its screens had freed,
// and a data folder of a decade held a gigabyte after a few visits of each screen.
void unSeulTasMemoire();

// Gives back to the system the heap's pages that no allocation holds any more. A screen over a decade
// allocates and frees tens of megabytes; the freed pages stayed with the process, scattered among live
// ones where the heap's end cannot shrink, and the server grew a little with every round of screens
// while what it kept alive stayed the same.
void rendreMemoireInutilisee();

// Calls rendreMemoireInutilisee when it goes: declared first in a command's scope, it runs once the
// command's locals are freed and its lock released.
struct MemoireRendueEnFin {
  MemoireRendueEnFin() = default;
  MemoireRendueEnFin(const MemoireRendueEnFin&) = delete;
  MemoireRendueEnFin& operator=(const MemoireRendueEnFin&) = delete;
  ~MemoireRendueEnFin() { rendreMemoireInutilisee(); }
};

}  // namespace nivoka
