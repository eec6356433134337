#!/usr/bin/env bash
# Builds a release for this machine's platform (Linux x86_64 here) from the checkout, in Release:
# the Debian package, the update archive with its minisign signature, the manifest for the two update
# endpoints and the checksums of every file, in one folder.
#
#   NIVOKA_MAJ_ADRESSE_SITE=https://…/mises-a-jour/pisciculture.json \
#   NIVOKA_MAJ_ADRESSE_SECOURS=https://…/main/mises-a-jour/pisciculture.json \
#   NIVOKA_MAJ_CLE_PUBLIQUE="$(base64 -w0 nivoka.pub)" \
#   scripts/publier.sh --cle-secrete ~/cles/nivoka.key [--notes TEXTE] [--adresse-archive URL]
#                      [--sortie DOSSIER] [--construction DOSSIER]
#
# The three settings are the build's own (miseajour/README.md); a release without them is refused.
# The secret key stays where it is: it is read by minisign only, never copied, never printed.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd -P)"

refuser() {
  echo "Publication refusée : $1" >&2
  exit 1
}
usage() {
  echo "Usage : scripts/publier.sh --cle-secrete FICHIER [--notes TEXTE] [--adresse-archive URL] [--sortie DOSSIER] [--construction DOSSIER]" >&2
  exit 2
}

cle_secrete=""
notes=""
adresse_archive=""
sortie=""
construction="$racine/build-publication/construction"
while [ $# -gt 0 ]; do
  case "$1" in
    --cle-secrete | --notes | --adresse-archive | --sortie | --construction) [ $# -ge 2 ] || usage ;;&
    --cle-secrete) cle_secrete="$2"; shift 2 ;;
    --notes) notes="$2"; shift 2 ;;
    --adresse-archive) adresse_archive="$2"; shift 2 ;;
    --sortie) sortie="$2"; shift 2 ;;
    --construction) construction="$2"; shift 2 ;;
    *) usage ;;
  esac
done

# The settings, refused together so that one run tells everything that is missing.
manquants=()
for reglage in NIVOKA_MAJ_ADRESSE_SITE NIVOKA_MAJ_ADRESSE_SECOURS; do
  valeur="${!reglage:-}"
  if [ -z "$valeur" ]; then
    manquants+=("$reglage (absente)")
  elif [[ ! "$valeur" =~ ^https://[^\"\\\ ]+$ ]]; then
    manquants+=("$reglage (pas une adresse https)")
  elif [[ "$valeur" =~ ^https://[^/]*\.example(:[0-9]+)?/ ]]; then
    manquants+=("$reglage (adresse d'exemple, qui ne mène nulle part)")
  fi
done
[ -n "${NIVOKA_MAJ_CLE_PUBLIQUE:-}" ] || manquants+=("NIVOKA_MAJ_CLE_PUBLIQUE (absente)")
if [ ${#manquants[@]} -gt 0 ]; then
  liste=$(printf ', %s' "${manquants[@]}")
  refuser "réglages de construction manquants : ${liste:2}. Une version publiée doit connaître les deux adresses de son manifeste et la clé publique qui vérifie ses mises à jour (voir miseajour/README.md)."
fi
pub_dechiffree=$(printf '%s' "$NIVOKA_MAJ_CLE_PUBLIQUE" | base64 -d 2>/dev/null) ||
  refuser "NIVOKA_MAJ_CLE_PUBLIQUE n'est pas le Base64 d'un fichier de clé publique minisign (base64 -w0 nivoka.pub)."
[[ "$pub_dechiffree" == "untrusted comment:"* ]] ||
  refuser "NIVOKA_MAJ_CLE_PUBLIQUE n'est pas le Base64 d'un fichier de clé publique minisign (base64 -w0 nivoka.pub)."

[ -n "$cle_secrete" ] || refuser "aucune clé secrète : donnez le fichier de la clé minisign avec --cle-secrete FICHIER."
[ -f "$cle_secrete" ] && [ -r "$cle_secrete" ] || refuser "la clé secrète « $cle_secrete » est introuvable ou illisible."
cle_secrete="$(cd "$(dirname "$cle_secrete")" && pwd -P)/$(basename "$cle_secrete")"
case "$cle_secrete" in
  "$racine"/*) refuser "la clé secrète est dans le dépôt ($cle_secrete) : rangez-la hors du dépôt, elle ne doit jamais y entrer." ;;
esac

if [ -d "$racine/.git" ] || [ -f "$racine/.git" ]; then
  if [ -n "$(git -C "$racine" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "Attention : des fichiers suivis sont modifiés ; la version publiée les contient." >&2
  fi
  # The archive's dates are the last commit's, so that the same checkout packs the same archive.
  SOURCE_DATE_EPOCH="$(git -C "$racine" log -1 --format=%ct 2>/dev/null || date +%s)"
else
  SOURCE_DATE_EPOCH="$(date +%s)"
fi
export SOURCE_DATE_EPOCH

"$racine/scripts/dependances.sh"
# Every setting given each time, so that a build folder used before keeps nothing of its last run.
# -O2 rather than CMake's -O3: GCC 12 warns falsely (-Wrestrict) inside std::string at -O3, and every
# other build of the project is -O2. Only what ships is built (no tests, no data generator), and the
# package takes what is built without rebuilding everything.
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DNIVOKA_TESTS=OFF -DNIVOKA_HOTE=ON -DNIVOKA_PAQUET=ON -DNIVOKA_BENCH=OFF \
  -DNIVOKA_MAJ_ADRESSE_SITE="$NIVOKA_MAJ_ADRESSE_SITE" \
  -DNIVOKA_MAJ_ADRESSE_SECOURS="$NIVOKA_MAJ_ADRESSE_SECOURS" \
  -DNIVOKA_MAJ_CLE_PUBLIQUE="$NIVOKA_MAJ_CLE_PUBLIQUE" \
  -DNIVOKA_MAJ_VERSION_ANNONCEE=""
cmake --build "$construction" -j"$(nproc)" --target nivoka nivoka-serveur nivoka_icones nivoka_archive
(cd "$construction" && cpack -G DEB)

# shellcheck source=/dev/null
. "$construction/publication.env"
annoncee=$("$construction/paquet/archive/nivoka" --version)
[ "$annoncee" = "$version" ] ||
  refuser "le programme de l'archive annonce la version « $annoncee » au lieu de $version."
paquet_deb="$construction/nivoka-pisciculture_${version}_$(dpkg --print-architecture).deb"
[ -f "$paquet_deb" ] || refuser "le paquet Debian $paquet_deb n'a pas été produit."

nom_archive=$(basename "$archive")
nom_deb=$(basename "$paquet_deb")
signature="$construction/$nom_archive.minisig"
rm -f "$signature"
# minisign asks for the key's password itself, on the terminal (or reads it from standard input).
minisign -S -s "$cle_secrete" -m "$archive" -x "$signature" -t "pisciculture $version $plateforme" ||
  refuser "la signature de l'archive a échoué (clé secrète ou mot de passe)."
cle_publique=$(mktemp)
trap 'rm -f "$cle_publique"' EXIT
printf '%s\n' "$pub_dechiffree" >"$cle_publique"
if ! minisign -V -q -p "$cle_publique" -m "$archive" -x "$signature" >/dev/null 2>&1; then
  rm -f "$signature"
  refuser "la clé secrète ne correspond pas à la clé publique de cette construction (NIVOKA_MAJ_CLE_PUBLIQUE) : les applications installées refuseraient cette mise à jour."
fi

sortie="${sortie:-$racine/build-publication/$version}"
mkdir -p "$sortie"
for fichier in "$nom_deb" "$nom_archive" "$nom_archive.minisig" pisciculture.json SHA256SUMS; do
  rm -f "$sortie/$fichier"
done
cp "$paquet_deb" "$archive" "$signature" "$sortie/"

# The archive is published beside the manifest of the maker's site unless told otherwise.
adresse_archive="${adresse_archive:-${NIVOKA_MAJ_ADRESSE_SITE%/*}/$nom_archive}"
[[ "$adresse_archive" =~ ^https://[^\"\\\ ]+$ ]] || refuser "l'adresse de l'archive doit être une adresse https."
python3 - "$sortie/pisciculture.json" "$version" "$notes" "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$plateforme" \
  "$adresse_archive" "$(base64 -w0 "$sortie/$nom_archive.minisig")" <<'PYTHON'
import json, sys
chemin, version, notes, date, plateforme, url, signature = sys.argv[1:]
manifeste = {"version": version, "notes": notes, "pub_date": date,
             "platforms": {plateforme: {"url": url, "signature": signature}}}
with open(chemin, "w", encoding="utf-8") as fichier:
    json.dump(manifeste, fichier, ensure_ascii=False, indent=2)
    fichier.write("\n")
PYTHON

(cd "$sortie" && sha256sum "$nom_deb" "$nom_archive" "$nom_archive.minisig" pisciculture.json >SHA256SUMS)

taille() { du -h --apparent-size "$1" | cut -f1; }
cat <<FIN
NIVOKA Pisciculture Pro $version ($plateforme) est prête dans $sortie :
  $nom_deb  ($(taille "$sortie/$nom_deb"))  paquet Debian 12 : sudo apt install ./$nom_deb
  $nom_archive  ($(taille "$sortie/$nom_archive"))  archive de mise à jour, à publier à $adresse_archive
  $nom_archive.minisig  sa signature
  pisciculture.json  le manifeste, à publier à $NIVOKA_MAJ_ADRESSE_SITE et à $NIVOKA_MAJ_ADRESSE_SECOURS
  SHA256SUMS  les sommes de contrôle de ces fichiers
Publiez l'archive avant le manifeste.
FIN
