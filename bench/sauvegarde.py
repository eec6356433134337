#!/usr/bin/env python3
"""Times a backup of a generated data set and its restore into an empty data folder.

    bench/sauvegarde.py [--echelles 0.01,0.1,1] [--build build] [--cache ~/.cache/nivoka-bench] [--fois 3]
    bench/sauvegarde.py --donnees DOSSIER [--fois 3]   (a data folder measured as it is, never regenerated)

For each scale (generated once and cached, as bench/ecrans.py does), starts nivoka-serveur on a copy with
a temporary HOME, makes a manual backup (sauvegarde.creer), then sends the file as the page does
(sauvegarde.recevoir) to a second server on an empty data folder, which checks it (sauvegarde.analyser)
and restores it (sauvegarde.restaurer), asking sauvegarde.progression meanwhile from
another thread as the page does. Reports the file's size, each step's time, each server's peak resident
memory (VmHWM, what /usr/bin/time -v calls the maximum resident set size) and how long the progress took
to answer at most; with --fois N, the median of N runs. Compare runs made on the same machine.
"""

import argparse
import base64
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from ecrans import Serveur, generer  # noqa: E402


# The page's pieces: 6 MiB of the file per message.
MORCEAU = 6 * 1024 * 1024


def envoyer(serveur, chemin):
    """Sends the file a piece at a time, as the page does; answers the time taken and its identifier."""
    duree, envoi = 0.0, ""
    taille = os.path.getsize(chemin)
    with open(chemin, "rb") as fichier:
        lus = 0
        while True:
            octets = fichier.read(MORCEAU)
            lus += len(octets)
            temps, reponse, _ = serveur.appeler("sauvegarde.recevoir", {
                "envoi": envoi, "morceau": base64.b64encode(octets).decode(), "dernier": lus >= taille})
            duree += temps
            envoi = reponse["valeur"]["envoi"]
            if lus >= taille:
                return duree, envoi


class Suivi(threading.Thread):
    """Asks the restore's progress every 0.4 s, as the page does, while the restore runs."""

    def __init__(self, serveur):
        super().__init__(daemon=True)
        self.serveur, self.fin, self.vus, self.attente = serveur, threading.Event(), [], 0.0

    def run(self):
        while not self.fin.wait(0.4):
            duree, reponse, _ = self.serveur.appeler("sauvegarde.progression")
            self.attente = max(self.attente, duree)
            valeur = reponse["valeur"]
            if valeur["enCours"]:
                self.vus.append((valeur["etape"], valeur["octets"], valeur["total"]))
                print(f"  {time.strftime('%H:%M:%S')} étape {valeur['etape']} : {valeur['octets'] / 1e6:.0f}"
                      f" / {valeur['total'] / 1e6:.0f} Mo", file=sys.stderr, flush=True)
        try:
            self.serveur.appeler("sauvegarde.progression")
        except Exception:  # noqa: BLE001 - the server may be gone once the run is over
            pass


def mesurer(build, dossier):
    racine = tempfile.mkdtemp(prefix="nivoka-bench-sauvegarde-")
    try:
        copie, vide, accueil = (os.path.join(racine, nom) for nom in ("copie", "vide", "accueil"))
        os.makedirs(copie)
        os.makedirs(vide)
        os.makedirs(os.path.join(accueil, "Documents"))
        for nom in os.listdir(dossier):
            if nom != "pret":
                shutil.copy(os.path.join(dossier, nom), copie)
        env = dict(os.environ, HOME=accueil, TMPDIR=racine)
        binaire = os.path.join(build, "serveur/nivoka-serveur")

        source = Serveur(binaire, copie, env)
        duree, reponse, _ = source.appeler("sauvegarde.creer", {"motif": "manuelle"})
        chemin = reponse["valeur"]["chemin"]
        resultats = {
            "enregistrements": (f"{reponse['valeur']['enregistrements']:,}".replace(",", "\u202f"), ""),
            "taille du fichier": (f"{os.path.getsize(chemin) / 1e6:.0f} Mo", ""),
            "sauvegarde (s)": (f"{duree:.1f}", ""),
            "mémoire du serveur, pic (sauvegarde)": (f"{source.memoire('VmHWM'):.0f} Mo", ""),
        }
        source.arreter()
        # The copy of the data goes before the file comes back: at scale 1 the copy, the backup, the
        # received copy and the restored store would not fit together on a shared disk.
        shutil.rmtree(copie)

        cible = Serveur(binaire, vide, env)
        duree, envoi = envoyer(cible, chemin)
        resultats["envoi du fichier (s)"] = (f"{duree:.1f}", "")
        os.remove(chemin)
        duree, _, _ = cible.appeler("sauvegarde.analyser", {"envoi": envoi})
        resultats["contrôle du fichier (s)"] = (f"{duree:.1f}", "")
        resultats["mémoire du serveur, pic (contrôle)"] = (f"{cible.memoire('VmHWM'):.0f} Mo", "")
        suivi = Suivi(cible)
        suivi.start()
        try:
            duree, _, _ = cible.appeler("sauvegarde.restaurer", {"envoi": envoi})
        finally:
            suivi.fin.set()
            suivi.join()
        resultats["restauration dans un dossier vide (s)"] = (f"{duree:.1f}", "")
        etapes = sorted({etape for etape, _, _ in suivi.vus})
        resultats["progression : réponses en cours, étapes vues"] = (f"{len(suivi.vus)}, {etapes}", "")
        resultats["progression : réponse la plus lente (ms)"] = (f"{suivi.attente * 1000:.0f}", "")
        duree, _, _ = cible.appeler("lots.lister", {"statut": "Tous"})
        resultats["premier écran après restauration (s)"] = (f"{duree:.1f}", "")
        resultats["mémoire du serveur, pic (restauration)"] = (f"{cible.memoire('VmHWM'):.0f} Mo", "")
        cible.arreter()
        return resultats
    finally:
        shutil.rmtree(racine, ignore_errors=True)


def mediane(build, dossier, fois):
    """Each figure's median over `fois` runs (a text figure is the first run's)."""
    runs = [mesurer(build, dossier) for _ in range(fois)]
    resultats = {}
    for ligne, (texte, _) in runs[0].items():
        valeurs = []
        for run in runs:
            try:
                valeurs.append(float(run[ligne][0].replace("\u202f", "").split()[0]))
            except ValueError:
                valeurs = None
                break
        if valeurs and fois > 1:
            unite = texte.replace("\u202f", "").split()[1:]
            texte = " ".join([f"{statistics.median(valeurs):g}", *unite]) + \
                f" (de {min(valeurs):g} à {max(valeurs):g})"
        resultats[ligne] = (texte, "")
    return resultats


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--echelles", default="0.01,0.1,1")
    options.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    options.add_argument("--cache", default=os.path.expanduser("~/.cache/nivoka-bench"))
    options.add_argument("--donnees", help="a data folder measured as it is (copied, never changed)")
    options.add_argument("--fois", type=int, default=1)
    arguments = options.parse_args()
    if arguments.donnees:
        echelles = [os.path.basename(os.path.normpath(arguments.donnees))]
        colonnes = {echelles[0]: mediane(arguments.build, arguments.donnees, arguments.fois)}
    else:
        echelles = arguments.echelles.split(",")
        colonnes = {e: mediane(arguments.build, generer(arguments.build, arguments.cache, e), arguments.fois)
                    for e in echelles}
    print("| mesure | " + " | ".join(f"échelle {e}" for e in echelles) + " |")
    print("|---|" + "---|" * len(echelles))
    for ligne in colonnes[echelles[0]]:
        print(f"| {ligne} | " + " | ".join(colonnes[e][ligne][0] for e in echelles) + " |")


if __name__ == "__main__":
    main()
