#!/usr/bin/env python3
"""Times a backup of a generated data set and its restore into an empty data folder.

    bench/sauvegarde.py [--echelles 0.01,0.1,1] [--build build] [--cache ~/.cache/nivoka-bench]

For each scale (generated once and cached, as bench/ecrans.py does), starts nivoka-serveur on a copy with
a temporary HOME, makes a manual backup (sauvegarde.creer), checks the file (sauvegarde.analyser), then
restores it with a second server on an empty data folder (sauvegarde.restaurer). Reports the file's
size, each step's time and each server's peak resident memory. One run: compare runs made on the same
machine.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from ecrans import Serveur, generer  # noqa: E402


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
        duree, _, _ = source.appeler("sauvegarde.analyser", {"chemin": chemin})
        resultats["contrôle du fichier (s)"] = (f"{duree:.1f}", "")
        resultats["mémoire du serveur, pic (contrôle)"] = (f"{source.memoire('VmHWM'):.0f} Mo", "")
        source.arreter()

        cible = Serveur(binaire, vide, env)
        duree, _, _ = cible.appeler("sauvegarde.restaurer", {"chemin": chemin})
        resultats["restauration dans un dossier vide (s)"] = (f"{duree:.1f}", "")
        duree, _, _ = cible.appeler("lots.lister", {"statut": "Tous"})
        resultats["premier écran après restauration (s)"] = (f"{duree:.1f}", "")
        resultats["mémoire du serveur, pic (restauration)"] = (f"{cible.memoire('VmHWM'):.0f} Mo", "")
        cible.arreter()
        return resultats
    finally:
        shutil.rmtree(racine, ignore_errors=True)


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--echelles", default="0.01,0.1,1")
    options.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    options.add_argument("--cache", default=os.path.expanduser("~/.cache/nivoka-bench"))
    arguments = options.parse_args()
    echelles = arguments.echelles.split(",")
    colonnes = {e: mesurer(arguments.build, generer(arguments.build, arguments.cache, e)) for e in echelles}
    print("| mesure | " + " | ".join(f"échelle {e}" for e in echelles) + " |")
    print("|---|" + "---|" * len(echelles))
    for ligne in colonnes[echelles[0]]:
        print(f"| {ligne} | " + " | ".join(colonnes[e][ligne][0] for e in echelles) + " |")


if __name__ == "__main__":
    main()
