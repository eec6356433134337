#!/usr/bin/env python3
"""Times every screen query and the main saves of the browser-mode server on generated data sets.

    bench/ecrans.py [--echelles 0.01,0.1,1] [--build build] [--cache ~/.cache/nivoka-bench] [--appels 5]

For each scale it generates the data set once (nivoka-generer, kept in the cache folder), starts
nivoka-serveur on a copy, measures the start-up to the first answer, each screen query and each form's
choices (the first call, then the median of the next calls), the saves of a ration, a sampling, a health record, a stock
movement and a cash-book entry, the edits of a health record and of a batch, and the server's resident memory after
visiting every screen. Prints one Markdown table.
Speed is machine- and load-dependent: compare medians of runs made on the same machine.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

ECRANS = [
    ("tableauDeBord.lire", {}),
    ("pisciculteurs.lister", {}),
    ("fermes.lister", {}),
    ("bassins.lister", {}),
    ("lots.lister", {"statut": "Tous"}),
    ("echantillonnages.lister", {}),
    ("eau.lister", {}),
    ("alimentation.lire", {}),
    ("sante.lire", {}),
    ("production.lister", {}),
    ("stocks.lire", {}),
    ("finances.lire", {}),
    ("conseiller.lire", {}),
]
# What each form asks for when it opens (its choices), timed like a screen.
FORMULAIRES = [
    ("fermes.choix", {}),
    ("bassins.choix", {}),
    ("lots.choix", {}),
    ("echantillonnages.choix", {}),
    ("eau.choix", {}),
    ("alimentation.choix", {}),
    ("sante.choix", {}),
    ("production.choix", {}),
]
JUSQUAU = "2026-12-15"


class Serveur:
    def __init__(self, binaire, dossier, env=None):
        debut = time.monotonic()
        self.processus = subprocess.Popen(
            [binaire, "--donnees", dossier, "--port", "0"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
        ligne = self.processus.stdout.readline().strip()
        adresse = re.match(r"(http://127\.0\.0\.1:\d+)/\?jeton=(\w+)", ligne)
        if not adresse:
            raise RuntimeError("le serveur n'a pas démarré : " + ligne)
        self.base, self.jeton = adresse.group(1), adresse.group(2)
        self.appeler("structure.lire")
        self.demarrage = time.monotonic() - debut

    def appeler(self, commande, arguments=None):
        requete = urllib.request.Request(
            self.base + "/api/" + commande, data=json.dumps(arguments or {}).encode(),
            headers={"X-Nivoka-Jeton": self.jeton, "Content-Type": "application/json"})
        debut = time.monotonic()
        corps = urllib.request.urlopen(requete, timeout=3600).read()
        duree = time.monotonic() - debut
        reponse = json.loads(corps)
        if not reponse.get("ok"):
            raise RuntimeError(f"{commande} refusée : {reponse.get('erreur')}")
        return duree, reponse, len(corps)

    def memoire(self, champ="VmRSS"):
        """Resident memory in MB now (VmRSS), or its peak so far (VmHWM)."""
        with open(f"/proc/{self.processus.pid}/status") as statut:
            for ligne in statut:
                if ligne.startswith(champ):
                    return int(ligne.split()[1]) / 1024
        return 0

    def arreter(self):
        self.processus.kill()
        self.processus.wait()


def generer(build, cache, echelle):
    dossier = os.path.join(cache, f"echelle-{echelle}")
    if not os.path.exists(os.path.join(dossier, "pret")):
        shutil.rmtree(dossier, ignore_errors=True)
        os.makedirs(dossier)
        debut = time.monotonic()
        subprocess.run([os.path.join(build, "outils/generateur/nivoka-generer"), "--donnees", dossier,
                        "--echelle", str(echelle), "--jusquau", JUSQUAU], check=True,
                       stderr=subprocess.DEVNULL)
        print(f"échelle {echelle} : générée en {time.monotonic() - debut:.0f} s", file=sys.stderr)
        # A first start builds the derived tables, and a first screen the per-batch summaries (the
        # generator marks every batch to summarise): the measured starts then find them ready, as a
        # user's data folder always does after its first screen.
        premier = Serveur(os.path.join(build, "serveur/nivoka-serveur"), dossier)
        premier.appeler("fermes.lister")
        premier.arreter()
        open(os.path.join(dossier, "pret"), "w").close()
    return dossier


def ms(secondes):
    return f"{secondes * 1000:.1f}"


def mesurer(build, dossier, appels):
    copie = tempfile.mkdtemp(prefix="nivoka-bench-")
    try:
        for nom in os.listdir(dossier):
            if nom != "pret":
                shutil.copy(os.path.join(dossier, nom), copie)
        serveur = Serveur(os.path.join(build, "serveur/nivoka-serveur"), copie)
        resultats = {"démarrage → première réponse": (ms(serveur.demarrage), "")}
        reponses = {}
        for commande, arguments in ECRANS + FORMULAIRES:
            premier, reponse, taille = serveur.appeler(commande, arguments)
            durees = [serveur.appeler(commande, arguments)[0] for _ in range(appels)]
            reponses[commande] = reponse
            resultats[commande] = (ms(statistics.median(durees)), f"1er {ms(premier)} · {taille / 1e6:.2f} Mo")
        memoire = serveur.memoire()
        for nom, (commande, fabriquer) in enregistrements(reponses).items():
            durees = [serveur.appeler(commande, fabriquer(i))[0] for i in range(appels)]
            resultats[nom] = (ms(statistics.median(durees)), "")
        resultats["mémoire après tous les écrans"] = (f"{memoire:.0f} Mo", "")
        serveur.arreter()
        return resultats
    finally:
        shutil.rmtree(copie, ignore_errors=True)


def enregistrements(reponses):
    """The saves measured, built from what the screens answered (running batches, a feed item…); the
    i-th call of a save uses the i-th running batch, since a batch takes one sampling a day."""
    alimentation = reponses["alimentation.lire"]
    lots = [ration["id"] for ration in alimentation["rations"]]
    aliment = reponses["alimentation.choix"]["modele"]["stockId"]
    article = reponses["stocks.lire"]["articles"][0]["article"]["id"]
    interventions = reponses["sante.lire"]["interventions"]
    lotsListes = reponses["lots.lister"]["lots"]
    return {
        "enregistrer une ration": ("alimentation.distribuer", lambda i: {
            "lotId": lots[i % len(lots)], "stockId": aliment, "quantite": "0,1", "date": JUSQUAU,
            "observations": ""}),
        "enregistrer un échantillonnage": ("echantillonnages.enregistrer", lambda i: {"echantillonnage": {
            "lotId": lots[i % len(lots)], "date": JUSQUAU, "nbPeses": "20", "poidsTotal": "2000",
            "tailleMoyenne": "", "observations": ""}}),
        "enregistrer une intervention de santé": ("sante.enregistrer", lambda i: {
            "id": "", "comptabiliser": False, "intervention": {
                "type": "Mortalité", "statut": "Réalisé", "date": JUSQUAU, "cible": "Lot",
                "lotId": lots[i % len(lots)], "geniteurId": "", "nbMorts": "1", "motif": "", "produit": "",
                "dose": "", "voie": "Autre", "veterinaire": "", "cout": "0", "delaiAttenteJours": "0",
                "prochainRappel": "", "observations": ""}}),
        "enregistrer un mouvement de stock": ("stocks.mouvementer", lambda i: {
            "stockId": article, "type": "Entrée", "quantite": "1", "motif": "mesure"}),
        "enregistrer une opération financière": ("finances.enregistrer", lambda i: {"id": "", "operation": {
            "type": "Dépense", "dateOperation": JUSQUAU, "libelle": "Mesure", "categorie": "Divers",
            "montant": "1000", "modePaiement": "Espèces", "observations": ""}}),
        # Each call edits another record, sent back as its form shows it: the register is written again.
        "modifier une intervention de santé": ("sante.enregistrer", lambda i: {
            "id": interventions[i]["id"], "comptabiliser": False, "intervention": interventions[i]["formulaire"]}),
        "modifier un lot": ("lots.enregistrer", lambda i: {"id": lotsListes[i]["id"],
                                                           "lot": lotsListes[i]["formulaire"]}),
    }


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--echelles", default="0.01,0.1,1")
    options.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    options.add_argument("--cache", default=os.path.expanduser("~/.cache/nivoka-bench"))
    options.add_argument("--appels", type=int, default=5)
    arguments = options.parse_args()
    echelles = arguments.echelles.split(",")
    colonnes = {}
    for echelle in echelles:
        dossier = generer(arguments.build, arguments.cache, echelle)
        colonnes[echelle] = mesurer(arguments.build, dossier, arguments.appels)
    lignes = list(colonnes[echelles[0]].keys())
    print("| mesure (ms, médiane) | " + " | ".join(f"échelle {e}" for e in echelles) + " |")
    print("|---|" + "---|" * len(echelles))
    for ligne in lignes:
        cellules = []
        for echelle in echelles:
            valeur, detail = colonnes[echelle].get(ligne, ("—", ""))
            cellules.append(valeur + (f" ({detail})" if detail else ""))
        print(f"| {ligne} | " + " | ".join(cellules) + " |")


if __name__ == "__main__":
    main()
