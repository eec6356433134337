#pragma once

namespace nivoka {

// One heap for every thread of the process, called first thing in main. With one heap per thread (the
// C library's default) each request thread of the window or the server kept what its screens had freed,
// and a data folder of a decade held a gigabyte after a few visits of each screen.
void unSeulTasMemoire();

}  // namespace nivoka
