#!/usr/bin/env python3
"""Times a backup of a generated data set and its restore into an empty data folder.

    bench/sauvegarde.py [--echelles 0.01,0.1,1] [--build build] [--cache ~/.cache/nivoka-bench]

For each scale (generated once and cached, as bench/ecrans.py does), starts nivoka-serveur on a copy with
a temporary HOME, makes a manual backup (sauvegarde.creer), sends the file back as the page does
(sauvegarde.recevoir) and checks it (sauvegarde.analyser), then sends it to a second server on an empty
data folder and restores it there (sauvegarde.restaurer). Reports the file's size, each step's time and
each server's peak resident memory. One run: compare runs made on the same machine.
"""

import argparse
import base64
import os
import shutil
import sys
import tempfile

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
        duree, envoi = envoyer(source, chemin)
        resultats["envoi du fichier (s)"] = (f"{duree:.1f}", "")
        duree, _, _ = source.appeler("sauvegarde.analyser", {"envoi": envoi})
        resultats["contrôle du fichier (s)"] = (f"{duree:.1f}", "")
        resultats["mémoire du serveur, pic (contrôle)"] = (f"{source.memoire('VmHWM'):.0f} Mo", "")
        source.arreter()

        cible = Serveur(binaire, vide, env)
        _, envoi = envoyer(cible, chemin)
        duree, _, _ = cible.appeler("sauvegarde.restaurer", {"envoi": envoi})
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
