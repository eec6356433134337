#!/usr/bin/env python3
"""Times the first opening of a data folder written by an older store layout (no derived tables).

    bench/premiere_ouverture.py DOSSIER [--build build] [--fois 3] [--travail /tmp]

DOSSIER is a data folder (a scale of bench/ecrans.py's cache). A copy is made without its derived tables,
as an older version left its folders (the texts, their rows and the lists' names only), then for each run
a fresh copy of it is opened by nivoka-serveur and timed to its address line, to the end of its data
preparation (`demarrage.preparation`) and to its first batch list (`lots.lister`); then a start on the
prepared folder. Prints the medians in seconds.
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

FICHIER = "nivoka-pisciculture.sqlite"
# What an older layout holds: the texts and the lists kept row by row.
GARDEES = {"cles", "elements", "listes", "textes_mis_de_cote"}


def sans_tables_derivees(fichier):
    base = sqlite3.connect(fichier, isolation_level=None)
    base.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    objets = base.execute("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', 'trigger')").fetchall()
    base.execute("BEGIN")
    for sorte, nom, table in objets:
        if sorte == "trigger" and table in GARDEES:
            base.execute(f'DROP TRIGGER "{nom}"')
    for sorte, nom, _ in objets:
        if sorte == "table" and nom not in GARDEES and not nom.startswith("sqlite_"):
            base.execute(f'DROP TABLE "{nom}"')
    base.execute("COMMIT")
    base.execute("VACUUM")
    base.execute("PRAGMA journal_mode=DELETE")
    base.close()


def appeler(base, jeton, commande, arguments=None):
    requete = urllib.request.Request(
        base + "/api/" + commande, data=json.dumps(arguments or {}).encode(),
        headers={"X-Nivoka-Jeton": jeton, "Content-Type": "application/json"})
    return json.loads(urllib.request.urlopen(requete, timeout=3600).read())


def ouvrir(binaire, dossier):
    """Seconds to the address line, to the data ready, to the first batch list."""
    debut = time.monotonic()
    processus = subprocess.Popen([binaire, "--donnees", dossier, "--port", "0"],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        ligne = processus.stdout.readline().strip()
        adresse = re.match(r"(http://127\.0\.0\.1:\d+)/\?jeton=(\w+)", ligne)
        if not adresse:
            raise RuntimeError("le serveur n'a pas démarré : " + ligne)
        base, jeton = adresse.group(1), adresse.group(2)
        lance = time.monotonic() - debut
        while True:
            etat = appeler(base, jeton, "demarrage.preparation")
            if not etat.get("ok") or etat["prete"]:
                break
            time.sleep(0.05)
        prete = time.monotonic() - debut
        reponse = appeler(base, jeton, "lots.lister", {"statut": "Tous"})
        if not reponse.get("ok"):
            raise RuntimeError("lots.lister refusée : " + str(reponse.get("erreur")))
        return lance, prete, time.monotonic() - debut
    finally:
        processus.kill()
        processus.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dossier")
    parser.add_argument("--build", default="build")
    parser.add_argument("--fois", type=int, default=3)
    parser.add_argument("--travail", default=tempfile.gettempdir())
    options = parser.parse_args()
    binaire = os.path.join(options.build, "serveur/nivoka-serveur")
    modele = tempfile.mkdtemp(prefix="nivoka-ancienne-", dir=options.travail)
    try:
        for nom in os.listdir(options.dossier):
            if nom.startswith(FICHIER):
                shutil.copy(os.path.join(options.dossier, nom), modele)
        sans_tables_derivees(os.path.join(modele, FICHIER))
        mesures, pretes = [], []
        for _ in range(options.fois):
            copie = tempfile.mkdtemp(prefix="nivoka-ouverture-", dir=options.travail)
            try:
                shutil.copy(os.path.join(modele, FICHIER), copie)
                mesures.append(ouvrir(binaire, copie))
                pretes.append(ouvrir(binaire, copie))
            finally:
                shutil.rmtree(copie, ignore_errors=True)
    finally:
        shutil.rmtree(modele, ignore_errors=True)
    for titre, lignes in (("sans tables dérivées", mesures), ("dossier prêt", pretes)):
        lance, prete, liste = (statistics.median(colonne) for colonne in zip(*lignes))
        print(f"{titre} : adresse {lance:.3f} s · données prêtes {prete:.3f} s · première liste des lots "
              f"{liste:.3f} s", file=sys.stdout)


if __name__ == "__main__":
    main()
