#!/usr/bin/env python3
"""Times the report exports of the browser-mode server on generated data sets.

    bench/rapports.py [--echelles 0.1,1] [--build build] [--cache ~/.cache/nivoka-bench] [--appels 3]

For each scale it takes the data set of bench/ecrans.py (generated once by nivoka-generer and kept in the
cache folder), starts nivoka-serveur on a copy with a HOME of its own, then exports the general report
and the batch register in PDF and CSV: the time of the whole call (the registers read, the file written
in the downloads folder; median of the calls after the first), the file's size and the server's peak
resident memory during that export (its peak is reset before each one). Prints one Markdown table.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ecrans import Serveur, generer  # noqa: E402

EXPORTS = [("rapport-general", "pdf"), ("rapport-general", "csv"), ("lots", "pdf"), ("lots", "csv")]


def remettre_pic(serveur):
    # Writing 5 to clear_refs sets the peak resident size back to the current one.
    with open(f"/proc/{serveur.processus.pid}/clear_refs", "w") as refs:
        refs.write("5")


def mesurer(build, dossier, appels):
    copie = tempfile.mkdtemp(prefix="nivoka-bench-rapports-")
    accueil = tempfile.mkdtemp(prefix="nivoka-bench-accueil-")
    telechargements = os.path.join(accueil, "Downloads")
    os.makedirs(telechargements)
    try:
        for nom in os.listdir(dossier):
            if nom != "pret":
                shutil.copy(os.path.join(dossier, nom), copie)
        env = dict(os.environ, HOME=accueil)
        serveur = Serveur(os.path.join(build, "serveur/nivoka-serveur"), copie, env=env, options=("--ouvreur", ""))
        resultats = {}
        for rapport, format in EXPORTS:
            durees, pics = [], []
            for _ in range(appels + 1):
                remettre_pic(serveur)
                duree, reponse, _ = serveur.appeler("rapports.exporter", {"rapport": rapport, "format": format})
                durees.append(duree)
                pics.append(serveur.memoire("VmHWM"))
                valeur = reponse["valeur"]
                os.remove(valeur["path"])
            resultats[(rapport, format)] = {
                "temps": statistics.median(durees[1:]) if appels else durees[0],
                "premier": durees[0],
                "octets": valeur["octets"],
                "lignes": valeur["lignes"],
                "pages": valeur["pages"],
                "pic": max(pics),
            }
        serveur.arreter()
        return resultats
    finally:
        shutil.rmtree(copie, ignore_errors=True)
        shutil.rmtree(accueil, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--echelles", default="0.1,1")
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--cache", default=os.path.expanduser("~/.cache/nivoka-bench"))
    parser.add_argument("--appels", type=int, default=3)
    args = parser.parse_args()
    lignes = ["| échelle | rapport | format | lignes | pages | temps (médiane) | 1er appel | fichier | pic mémoire serveur |",
              "|---|---|---|---:|---:|---:|---:|---:|---:|"]
    for echelle in args.echelles.split(","):
        dossier = generer(args.build, args.cache, echelle)
        for (rapport, format), r in mesurer(args.build, dossier, args.appels).items():
            lignes.append(
                f"| {echelle} | {rapport} | {format.upper()} | {r['lignes']} | {r['pages'] or '—'} | "
                f"{r['temps']:.2f} s | {r['premier']:.2f} s | {r['octets'] / 1e6:.2f} Mo | {r['pic']:.0f} Mo |")
    print("\n".join(lignes))


if __name__ == "__main__":
    main()
