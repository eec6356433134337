#pragma once

namespace nivoka {

// A rectangle of the screen in pixels: where the window may go (the work area, without the panels and
// task bars) or where it goes.
struct Rectangle {
  int x = 0;
  int y = 0;
  int largeur = 0;
  int hauteur = 0;
};

struct Dimensions {
  int largeur = 0;
  int hauteur = 0;
};

// Where the window opens: its inner size is `initiale`, made smaller where the work area cannot hold it
// with its `decorations` (title bar, borders, menu bar), but never below `minimale`; the whole frame is
// centred in the work area, and a frame still larger than it starts at its top left, so that the title
// bar and the menu stay on screen. Answers the inner size and the frame's position.
struct Placement {
  Dimensions interieur;
  int x = 0;
  int y = 0;
};
Placement placerFenetre(const Rectangle& zoneTravail, Dimensions decorations, Dimensions initiale,
                        Dimensions minimale);

}  // namespace nivoka
