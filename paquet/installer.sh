#!/bin/sh
# Adds NIVOKA Pisciculture Pro to this user's application menu, from the folder the update archive was
# unpacked into (such as ~/.local/opt/nivoka-pisciculture). Writes only in the home folder: the menu
# entry and the icons. The application then updates that folder itself.
set -eu

identifiant=ne.nivoka.pisciculture
dossier=$(cd "$(dirname "$0")" && pwd -P)
partage=${XDG_DATA_HOME:-$HOME/.local/share}

refuser() {
  echo "Installation impossible : $1" >&2
  exit 1
}

[ -x "$dossier/nivoka" ] && [ -f "$dossier/installation-utilisateur.txt" ] ||
  refuser "ce script doit rester dans le dossier où l'archive a été dépliée."
# Each update swaps the whole folder: the data must never sit in it.
[ "$dossier" != "$(cd "$partage" 2>/dev/null && pwd -P)/$identifiant" ] ||
  refuser "ce dossier est celui des données ; dépliez l'archive dans un dossier vide à part, par exemple ~/.local/opt/nivoka-pisciculture."
# What a menu entry's Exec line would read as quoting or as a field code.
case $dossier in
  *[\"\`\$\\%]* | *"
"*) refuser "le chemin « $dossier » contient un caractère que le menu ne sait pas lire (\" \` \$ \\ % ou un saut de ligne)." ;;
esac

manquantes=$(ldd "$dossier/nivoka" 2>/dev/null | awk '/not found/ { printf "%s%s", sep, $1; sep = ", " }')
[ -z "$manquantes" ] ||
  refuser "il manque à cet ordinateur ces bibliothèques : $manquantes. L'administrateur les installe avec le paquet Debian nivoka-pisciculture (sudo apt install ./nivoka-pisciculture_…_amd64.deb)."

mkdir -p "$partage/applications"
chemin=$(printf '%s\n' "$dossier/nivoka" | sed 's/[|&]/\\&/g')
sed -e "s|^Exec=.*|Exec=\"$chemin\"|" -e "s|^TryExec=.*|TryExec=$chemin|" \
  "$dossier/$identifiant.desktop" >"$partage/applications/$identifiant.desktop.part"
mv "$partage/applications/$identifiant.desktop.part" "$partage/applications/$identifiant.desktop"
for icone in "$dossier"/icones/*.png; do
  taille=$(basename "$icone" .png)
  mkdir -p "$partage/icons/hicolor/$taille/apps"
  cp "$icone" "$partage/icons/hicolor/$taille/apps/$identifiant.png"
done
# The menus read these caches where they exist; without them they look at the folders themselves.
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$partage/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f "$partage/icons/hicolor/index.theme" ] &&
  gtk-update-icon-cache -q "$partage/icons/hicolor" || true

echo "NIVOKA Pisciculture Pro est dans le menu des applications (programme : $dossier/nivoka)."
