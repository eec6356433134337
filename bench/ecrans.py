#!/usr/bin/env python3
"""Times every screen query and the main saves of the browser-mode server on generated data sets.

    bench/ecrans.py [--echelles 0.01,0.1,1] [--build build] [--cache ~/.cache/nivoka-bench] [--appels 5]

For each scale it generates the data set once (nivoka-generer, a decade ending today, kept in the cache
folder until the day or the generator changes), starts nivoka-serveur on a copy, measures the start-up to
the first answer, each screen query of every module (the national dashboard for all regions and for one)
and each form's choices (the first call, then the median of the next calls), the server's resident memory
after one round of every screen and after twenty (with its peak), the saves of every module (a ration, a
water reading, a payment, a sampling, a health record, a stock movement, a cash-book entry, a purchase, a
client, a product sale, equipment and its maintenance, quality, delivery and processing records, staff,
attendance, training and user records), the sidebar's alert count right after the first three, and the
edits of a health record and of a batch. A screen the server does not know yet shows "—". Prints one
Markdown table.
Speed is machine- and load-dependent: compare medians of runs made on the same machine.
"""

import argparse
import hashlib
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
    ("ventes.lire", {}),
    ("achats.lire", {}),
    ("fiscalite.lire", {}),
    ("geniteurs.lire", {}),
    ("reproduction.lire", {}),
    ("equipements.lister", {}),
    ("qualite.lister", {}),
    ("logistique.lister", {}),
    ("transformation.lister", {}),
    ("personnel.lister", {}),
    ("formations.lister", {}),
    ("utilisateurs.lister", {}),
    ("carte.vue", {}),
    ("rapports.lire", {}),
    ("sauvegarde.etat", {}),
    ("alertes.lire", {}),
    ("conseiller.lire", {}),
    ("meteo.lire", {}),
    ("previsions.lire", {}),
    ("decision.lire", {}),
    ("national.lire", {}),
    ("national.lire", {"region": "Tillabéri"}, "national.lire (Tillabéri)"),
]
# What each form asks for when it opens (its defaults and short lists), then the first page of each of its
# searchable choices, timed like a screen.
FORMULAIRES = [
    ("fermes.choix", {}),
    ("bassins.choix", {}),
    ("lots.choix", {}),
    ("alimentation.choix", {}),
    ("sante.choix", {}),
    ("production.choix", {}),
    ("achats.choix", {}),
    ("fermes.options", {}),
    ("lots.options", {}),
    ("echantillonnages.options", {}),
    ("eau.options", {}),
    ("alimentation.options", {}),
    ("alimentation.options", {"champ": "stockId"}, "alimentation.options (aliments)"),
    ("sante.options", {}),
    ("production.options", {}),
    ("production.options", {"champ": "fermeId"}, "production.options (fermes)"),
    ("achats.options", {"champ": "stockId"}, "achats.options (articles)"),
    ("achats.options", {"champ": "bassinId"}, "achats.options (bassins)"),
    ("geniteurs.options", {}),
    ("reproduction.options", {}),
    ("lots.options", {"recherche": "étang"}, "lots.options (recherche)"),
]
# The decade ends on the server's today, so that what is due, late or unpaid is so for its alerts.
JUSQUAU = time.strftime("%Y-%m-%d")
# Rounds of every screen, to see whether the server's memory keeps growing after the first one.
TOURS = 20


class CommandeInconnue(RuntimeError):
    """A command this server does not have yet (a module still being built)."""


class Serveur:
    def __init__(self, binaire, dossier, env=None, options=()):
        debut = time.monotonic()
        self.processus = subprocess.Popen(
            [binaire, "--donnees", dossier, "--port", "0", *options],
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
            if reponse.get("erreur") == "Commande inconnue : " + commande:
                raise CommandeInconnue(commande)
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


def empreinte(fichier):
    with open(fichier, "rb") as binaire:
        return hashlib.sha256(binaire.read()).hexdigest()[:16]


def generer(build, cache, echelle):
    """The data set of that scale, generated again when its last day or the generator has changed."""
    dossier = os.path.join(cache, f"echelle-{echelle}")
    generateur = os.path.join(build, "outils/generateur/nivoka-generer")
    etat = f"jusquau={JUSQUAU} generateur={empreinte(generateur)}"
    pret = os.path.join(dossier, "pret")
    if not os.path.exists(pret) or open(pret).read() != etat:
        shutil.rmtree(dossier, ignore_errors=True)
        os.makedirs(dossier)
        debut = time.monotonic()
        subprocess.run([generateur, "--donnees", dossier, "--echelle", str(echelle), "--jusquau", JUSQUAU],
                       check=True, stderr=subprocess.DEVNULL)
        print(f"échelle {echelle} : générée en {time.monotonic() - debut:.0f} s", file=sys.stderr)
        # A first start builds the derived tables, and a first screen the per-batch summaries (the
        # generator marks every batch to summarise): the measured starts then find them ready, as a
        # user's data folder always does after its first screen.
        premier = Serveur(os.path.join(build, "serveur/nivoka-serveur"), dossier)
        premier.appeler("fermes.lister")
        premier.arreter()
        with open(pret, "w") as marque:
            marque.write(etat)
    return dossier


def ms(secondes):
    return f"{secondes * 1000:.1f}"


def mesurer(build, dossier, appels, sur_place=False):
    """On a copy of the data set; `sur_place`, on the data set itself, deleted afterwards since the saves
    changed it (a scale-1 set and its copy may not both fit on the disk)."""
    copie = dossier if sur_place else tempfile.mkdtemp(prefix="nivoka-bench-")
    serveur = None
    try:
        for nom in [] if sur_place else os.listdir(dossier):
            if nom != "pret":
                shutil.copy(os.path.join(dossier, nom), copie)
        serveur = Serveur(os.path.join(build, "serveur/nivoka-serveur"), copie)
        resultats = {"démarrage → première réponse": (ms(serveur.demarrage), "")}
        reponses = {}
        connus = []
        for commande, arguments, *libelle in ECRANS + FORMULAIRES:
            nom = libelle[0] if libelle else commande
            try:
                premier, reponse, taille = serveur.appeler(commande, arguments)
            except CommandeInconnue:
                resultats[nom] = ("—", "")
                continue
            durees = [serveur.appeler(commande, arguments)[0] for _ in range(appels)]
            reponses.setdefault(commande, reponse)
            connus.append((commande, arguments))
            resultats[nom] = (ms(statistics.median(durees)), f"1er {ms(premier)} · {taille / 1e6:.2f} Mo")
        # The visit above, with its repeated calls, is the first round.
        resultats["mémoire après 1 tour de tous les écrans"] = (f"{serveur.memoire():.0f} Mo", "")
        for _ in range(TOURS - 1):
            for commande, arguments in connus:
                serveur.appeler(commande, arguments)
        resultats[f"mémoire après {TOURS} tours de tous les écrans"] = (
            f"{serveur.memoire():.0f} Mo", f"pic {serveur.memoire('VmHWM'):.0f} Mo")
        for nom, (commande, fabriquer, apres) in enregistrements(reponses).items():
            durees, comptes = [], []
            for i in range(appels):
                durees.append(serveur.appeler(commande, fabriquer(i))[0])
                if apres and comptes is not None:
                    try:
                        comptes.append(serveur.appeler("alertes.nombre", {})[0])
                    except CommandeInconnue:
                        comptes = None
            resultats[nom] = (ms(statistics.median(durees)), "")
            if apres:
                resultats[f"nombre d'alertes après {apres}"] = (ms(statistics.median(comptes)) if comptes else "—", "")
        serveur.arreter()
        return resultats
    finally:
        # A refused save stops the measure: the server goes with it.
        if serveur:
            serveur.arreter()
        shutil.rmtree(copie, ignore_errors=True)


def enregistrements(reponses):
    """The saves measured, built from what the screens answered (running batches, a feed item…), each
    with what the sidebar's alert count that follows it is named after (or None); the i-th call of a
    save uses the i-th running batch, since a batch takes one sampling a day."""
    alimentation = reponses["alimentation.lire"]
    lots = [ration["id"] for ration in alimentation["rations"]]
    aliment = reponses["alimentation.choix"]["modele"]["stockId"]
    article = reponses["stocks.lire"]["articles"][0]["article"]["id"]
    interventions = reponses["sante.lire"]["interventions"]
    lotsListes = reponses["lots.lister"]["lots"]
    bassins = [lot["formulaire"]["bassinId"] for lot in lotsListes if lot["enCours"]]
    # A product in store for the sales, an equipment for its maintenance, staff for their attendance.
    produit = next(a["article"]["id"] for a in reponses["stocks.lire"]["articles"]
                   if a["article"].get("categorie") != "Aliment" and float(a["article"].get("quantite", 0)) >= 10)
    equipement = reponses["equipements.lister"]["equipements"][0]["code"]
    employes = [e["matricule"] for e in reponses["personnel.lister"]["employes"]]
    # Sales still owing enough for every call's small payment.
    impayees = [vente["id"] for vente in reponses["ventes.lire"]["ventes"] if vente["solde"] >= 1000]
    return {
        "enregistrer une ration": ("alimentation.distribuer", lambda i: {
            "lotId": lots[i % len(lots)], "stockId": aliment, "quantite": "0,1", "date": JUSQUAU,
            "observations": ""}, "une ration"),
        "enregistrer un relevé d'eau": ("eau.enregistrer", lambda i: {"releve": {
            "bassinId": bassins[i % len(bassins)], "date": JUSQUAU, "heure": "07:30", "temperature": "27",
            "oxygene": "5,5", "ph": "7,2", "ammoniac": "0,1", "nitrites": "0,05", "transparence": "30",
            "renouvellement": "10", "observations": ""}}, "un relevé d'eau"),
        "enregistrer un encaissement": ("encaissements.confirmer", lambda i: {
            "venteId": impayees[i % len(impayees)], "montant": "100", "date": JUSQUAU, "mode": "Espèces"},
            "un encaissement"),
        "enregistrer un échantillonnage": ("echantillonnages.enregistrer", lambda i: {"echantillonnage": {
            "lotId": lots[i % len(lots)], "date": JUSQUAU, "nbPeses": "20", "poidsTotal": "2000",
            "tailleMoyenne": "", "observations": ""}}, None),
        "enregistrer une intervention de santé": ("sante.enregistrer", lambda i: {
            "id": "", "comptabiliser": False, "intervention": {
                "type": "Mortalité", "statut": "Réalisé", "date": JUSQUAU, "cible": "Lot",
                "lotId": lots[i % len(lots)], "geniteurId": "", "nbMorts": "1", "motif": "", "produit": "",
                "dose": "", "voie": "Autre", "veterinaire": "", "cout": "0", "delaiAttenteJours": "0",
                "prochainRappel": "", "observations": ""}}, None),
        "enregistrer un mouvement de stock": ("stocks.mouvementer", lambda i: {
            "stockId": article, "type": "Entrée", "quantite": "1", "motif": "mesure"}, None),
        "enregistrer une opération financière": ("finances.enregistrer", lambda i: {"id": "", "operation": {
            "type": "Dépense", "dateOperation": JUSQUAU, "libelle": "Mesure", "categorie": "Divers",
            "montant": "1000", "modePaiement": "Espèces", "observations": ""}}, None),
        # Each call edits another record, sent back as its form shows it: the register is written again.
        "modifier une intervention de santé": ("sante.enregistrer", lambda i: {
            "id": interventions[i]["id"], "comptabiliser": False, "intervention": interventions[i]["formulaire"]},
            None),
        "modifier un lot": ("lots.enregistrer", lambda i: {"id": lotsListes[i]["id"],
                                                           "lot": lotsListes[i]["formulaire"]}, None),
        "enregistrer un achat": ("achats.enregistrer", lambda i: {"achat": {
            "date": JUSQUAU, "fournisseur": "Quincaillerie", "nature": "Matériel", "libelle": f"Seaux {i}",
            "montant": "5000", "modePaiement": "Espèces", "observations": ""}}, None),
        "enregistrer un client": ("clients.enregistrer", lambda i: {"nom": f"Client mesure {i}",
                                                                   "telephone": "", "adresse": ""}, None),
        "enregistrer une vente de produit": ("ventes.vendre", lambda i: {
            "nature": "Produit", "stockId": produit, "quantite": "1", "client": "Client mesure",
            "prixUnitaire": "1500", "paiement": "À crédit", "taxes": []}, None),
        "enregistrer un équipement": ("equipements.enregistrer", lambda i: {"equipement": {
            "nom": f"Seau {i}", "categorie": "pêche", "etat": "Disponible", "affectation": ""}}, None),
        "planifier une maintenance": ("equipements.planifierMaintenance", lambda i: {"maintenance": {
            "equipementCode": equipement, "date": JUSQUAU, "description": "Contrôle", "statut": "Prévue"}}, None),
        "enregistrer un contrôle qualité": ("qualite.enregistrer", lambda i: {"controle": {
            "date": JUSQUAU, "produitLot": f"Tilapia frais {i}", "resultat": "Conforme", "observations": ""}},
            None),
        "enregistrer une livraison": ("logistique.enregistrer", lambda i: {"livraison": {
            "date": JUSQUAU, "reference": f"BL-MESURE-{i}", "produit": "Poisson frais", "quantite": "50 kg",
            "origine": "Ferme", "destination": "Marché", "transporteur": "", "statut": "Planifiée",
            "observations": ""}}, None),
        "enregistrer une transformation": ("transformation.enregistrer", lambda i: {"lot": {
            "date": JUSQUAU, "reference": f"TR-MESURE-{i}", "matiere": "Tilapia frais", "produitFini": "Poisson fumé",
            "quantiteEntree": "100", "quantiteSortie": "", "unite": "kg", "atelier": "Fumoir",
            "responsable": "Chef", "statut": "Planifiée", "observations": ""}}, None),
        "enregistrer un employé": ("personnel.enregistrer", lambda i: {"employe": {
            "matricule": f"MESURE-{i}", "nom": "Issa Garba", "fonction": "Gardien", "affectation": "",
            "telephone": "", "statut": "Actif", "typeContrat": "CDI", "dateDebut": "", "dateFin": ""}}, None),
        "enregistrer une présence": ("personnel.enregistrerPresence", lambda i: {"presence": {
            "matricule": employes[i % len(employes)], "date": "2000-01-01", "statut": "Présent",
            "observation": ""}}, None),
        "enregistrer une formation": ("formations.enregistrer", lambda i: {"session": {
            "theme": "Alimentation", "formateur": "Moussa Hama", "lieu": "Say", "dateDebut": JUSQUAU,
            "dateFin": JUSQUAU, "statut": "Planifiée"}}, None),
        "enregistrer un utilisateur": ("utilisateurs.enregistrer", lambda i: {"utilisateur": {
            "nom": "Sani", "prenom": "Rakia", "identifiant": f"mesure-{i}", "fonction": "", "structure": "",
            "role": "Comptable"}}, None),
    }


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--echelles", default="0.01,0.1,1")
    options.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    options.add_argument("--cache", default=os.path.expanduser("~/.cache/nivoka-bench"))
    options.add_argument("--appels", type=int, default=5)
    options.add_argument("--sur-place", action="store_true",
                         help="mesure sur le jeu généré lui-même, supprimé ensuite (sans copie)")
    arguments = options.parse_args()
    echelles = arguments.echelles.split(",")
    colonnes = {}
    for echelle in echelles:
        dossier = generer(arguments.build, arguments.cache, echelle)
        colonnes[echelle] = mesurer(arguments.build, dossier, arguments.appels, arguments.sur_place)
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
