#!/usr/bin/python3
"""Drives the installed window of NIVOKA Pisciculture Pro as a user does, inside the Debian root of the
release test: it starts the program, finds the page's elements by role and name through the
accessibility bus (AT-SPI, as screen readers do) and clicks buttons.

Run by essai_publication.py as the user, under its own D-Bus session (dbus-run-session), with Debian's
python3-pyatspi. One JSON object per line on the standard output tells what happened; a line
{"evenement": "capture", ...} waits for one line on the standard input, so that the test can take a
screenshot of what is shown before the driver goes on. Exits 0 when every check held.

Cases:
  systeme      an installation the system owns (the Debian package): a newer version is announced
               without any installation offered, by the banner and by the settings' update box;
  utilisateur  an installation the user owns (the update archive unpacked in her folder), started
               from its menu entry: "Installer maintenant" installs the newer version, and the
               application restarts on it.
Waits are bounded so that a hang fails the case; nothing is timed.
"""

import argparse
import json
import os
import queue
import shlex
import signal
import subprocess
import sys
import threading
import time

import pyatspi

ATTENTE_S = 90
TEXTE_GESTION_SYSTEME = "Cette installation est gérée par le système : son gestionnaire de paquets la met à jour."
TEXTE_INSTALLATION_SYSTEME = "Le gestionnaire de paquets du système installera cette version."
TEXTE_VERIFICATION_AUTOMATIQUE = ("Le logiciel vérifie automatiquement les mises à jour au démarrage lorsqu'Internet "
                                  "est disponible.")


class Echec(Exception):
    pass


def dire(evenement, **details):
    print(json.dumps({"evenement": evenement, **details}, ensure_ascii=False), flush=True)


def capture(nom):
    dire("capture", nom=nom)
    sys.stdin.readline()


def attendre(condition, description, delai=ATTENTE_S):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        try:
            resultat = condition()
        except Exception:  # the tree changes under the walk while the page draws
            resultat = None
        if resultat:
            return resultat
        time.sleep(0.5)
    raise Echec("délai dépassé : " + description)


def parcourir(noeud, profondeur=0):
    yield noeud
    if profondeur > 80:
        return
    for i in range(noeud.childCount):
        try:
            enfant = noeud.getChildAtIndex(i)
        except Exception:
            continue
        if enfant is not None:
            yield from parcourir(enfant, profondeur + 1)


def texte(noeud):
    parties = [noeud.name or ""]
    try:
        contenu = noeud.queryText()
        parties.append(contenu.getText(0, contenu.characterCount))
    except Exception:  # no text interface, or a node gone while the page redraws
        pass
    return " ".join(p for p in parties if p)


class Fenetre:
    """The program started with the trace of its commands, and its accessible tree."""

    def __init__(self, commande):
        dire("lance", t=time.monotonic(), commande=commande)
        self.processus = subprocess.Popen(commande + ["--trace"], stdout=subprocess.PIPE,
                                          stderr=subprocess.DEVNULL)
        self.traces = []
        self.nouvelles = queue.Queue()
        threading.Thread(target=self._lire, daemon=True).start()

    def _lire(self):
        for ligne in iter(self.processus.stdout.readline, b""):
            texte_ligne = ligne.decode("utf-8", "replace").rstrip("\n")
            self.traces.append(texte_ligne)
            self.nouvelles.put(texte_ligne)

    def attendre_trace(self, debut, description):
        """The next trace line starting with `debut`."""
        fin = time.monotonic() + ATTENTE_S
        while time.monotonic() < fin:
            try:
                ligne = self.nouvelles.get(timeout=0.5)
            except queue.Empty:
                if self.processus.poll() is not None:
                    raise Echec("l'application s'est arrêtée (code %s)" % self.processus.returncode)
                continue
            if ligne.startswith(debut):
                return ligne
        raise Echec("délai dépassé : " + description)

    def application(self):
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            application = bureau.getChildAtIndex(i)
            if application is not None and application.get_process_id() == self.processus.pid:
                return application
        return None

    def noeuds(self):
        application = self.application()
        return list(parcourir(application)) if application is not None else []

    def trouver(self, role, nom, dans=None):
        for noeud in dans if dans is not None else self.noeuds():
            if noeud.getRoleName() == role and (noeud.name or "").strip() == nom:
                return noeud
        return None

    def boutons(self, dans):
        return [(n.name or "").strip() for n in dans if n.getRoleName() == "push button"]

    def textes(self, dans=None):
        return [texte(n) for n in (dans if dans is not None else self.noeuds())]

    def contient(self, phrase, dans=None):
        return any(phrase in t for t in self.textes(dans))

    def cliquer(self, nom):
        bouton = attendre(lambda: self.trouver("push button", nom), "bouton « %s »" % nom)
        bouton.queryAction().doAction(0)
        dire("clic", bouton=nom)

    def banniere(self):
        """The nodes of the start-up banner, once it is shown."""
        def trouvee():
            for noeud in self.noeuds():
                if (noeud.name or "") == "Mise à jour disponible":
                    return list(parcourir(noeud))
            return None
        return attendre(trouvee, "bannière « Mise à jour disponible »")

    def fermer(self):
        self.processus.send_signal(signal.SIGTERM)
        try:
            code = self.processus.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.processus.kill()
            raise Echec("l'application ne s'est pas fermée")
        if code != 0:
            raise Echec("fermeture avec le code %s" % code)


def verifier(condition, message):
    if not condition:
        raise Echec(message)


def cas_systeme(arguments):
    fenetre = Fenetre([arguments.programme])
    try:
        attendre(lambda: fenetre.trouver("heading", "Bonjour, Administrateur"), "tableau de bord")
        dire("ecran", quoi="tableau de bord", t=time.monotonic())
        banniere = fenetre.banniere()
        annonce = "Nouvelle version %s disponible" % arguments.version_offerte
        verifier(fenetre.contient(annonce, banniere), "la bannière n'annonce pas « %s »" % annonce)
        verifier(fenetre.contient(TEXTE_INSTALLATION_SYSTEME, banniere),
                 "la bannière ne dit pas que le gestionnaire de paquets installera la version")
        boutons = fenetre.boutons(banniere)
        verifier(boutons == ["Plus tard"], "boutons de la bannière : %r" % boutons)
        dire("verifie", quoi="bannière sans « Installer maintenant »", boutons=boutons)
        capture("systeme-banniere")
        sans_installation_en_reglages(fenetre, arguments)
    finally:
        fenetre_fermee(fenetre)
    verifier(not any(t.startswith("commande update_install") for t in fenetre.traces),
             "la page a demandé une installation")


def sans_installation_en_reglages(fenetre, arguments):
    fenetre.cliquer("Paramètres")
    attendre(lambda: fenetre.contient(TEXTE_GESTION_SYSTEME), "« %s »" % TEXTE_GESTION_SYSTEME)
    dire("verifie", quoi="boîte de mise à jour : gérée par le système")
    if not arguments.version_offerte:
        return
    fenetre.cliquer("🔄 Rechercher les mises à jour")
    phrase = "Nouvelle version %s disponible." % arguments.version_offerte
    attendre(lambda: fenetre.contient(phrase) and fenetre.contient(TEXTE_INSTALLATION_SYSTEME),
             "« %s … %s »" % (phrase, TEXTE_INSTALLATION_SYSTEME))
    boutons = fenetre.boutons(fenetre.noeuds())
    offres = [b for b in boutons if b.startswith("⬆️ Installer") or b == "Installer maintenant"]
    verifier(not offres, "installation proposée : %r" % offres)
    dire("verifie", quoi="recherche manuelle sans installation proposée")
    capture("systeme-parametres")


def fenetre_fermee(fenetre):
    if fenetre.processus.poll() is None:
        fenetre.fermer()


def commande_de_l_entree(entree):
    """The Exec line of a menu entry, as a desktop would run it (no field codes are used)."""
    with open(entree, encoding="utf-8") as fichier:
        for ligne in fichier:
            if ligne.startswith("Exec="):
                return shlex.split(ligne[len("Exec="):].strip())
    raise Echec("pas de ligne Exec dans " + entree)


def cas_dossier_systeme(arguments):
    fenetre = Fenetre([arguments.programme])
    try:
        attendre(lambda: fenetre.trouver("heading", "Bonjour, Administrateur"), "tableau de bord")
        sans_installation_en_reglages(fenetre, arguments)
    finally:
        fenetre_fermee(fenetre)


def cas_utilisateur(arguments):
    commande = commande_de_l_entree(arguments.entree)
    programme = commande[0]
    avant = os.stat(programme).st_ino
    fenetre = Fenetre(commande)
    try:
        attendre(lambda: fenetre.trouver("heading", "Bonjour, Administrateur"), "tableau de bord")
        fenetre.cliquer("Paramètres")
        gestion = fenetre.attendre_trace("commande update_mode -> ", "qui met à jour cette installation")
        verifier(gestion == 'commande update_mode -> {"ok":true,"valeur":"utilisateur"}',
                 "l'installation de l'utilisatrice n'est pas la sienne : " + gestion)
        attendre(lambda: fenetre.contient(TEXTE_VERIFICATION_AUTOMATIQUE), "boîte de mise à jour")
        verifier(not fenetre.contient(TEXTE_GESTION_SYSTEME), "l'installation de l'utilisatrice est dite du système")
        banniere = fenetre.banniere()
        annonce = "Nouvelle version %s disponible" % arguments.version_offerte
        verifier(fenetre.contient(annonce, banniere), "la bannière n'annonce pas « %s »" % annonce)
        verifier(fenetre.contient(arguments.notes, banniere), "la bannière ne montre pas les notes")
        boutons = fenetre.boutons(banniere)
        verifier(boutons == ["Plus tard", "Installer maintenant"], "boutons de la bannière : %r" % boutons)
        capture("utilisateur-banniere")
        fenetre.cliquer("Installer maintenant")
        fenetre.attendre_trace("commande update_install -> ", "installation")
        installation = fenetre.traces[-1]
        verifier(installation == 'commande update_install -> {"ok":true,"valeur":null}',
                 "installation refusée : " + installation)
        fenetre.attendre_trace("commande app_restart -> ", "demande de redémarrage")
        # The same process is now the program swapped in: its image is the new file at the same path.
        attendre(lambda: os.stat("/proc/%d/exe" % fenetre.processus.pid).st_ino == os.stat(programme).st_ino
                 and os.stat(programme).st_ino != avant, "redémarrage sur le nouveau programme")
        dire("verifie", quoi="redémarré sur le programme installé", pid=fenetre.processus.pid)
        controle = fenetre.attendre_trace("commande update_check -> ", "vérification après le redémarrage")
        verifier(controle == 'commande update_check -> {"ok":true,"valeur":null}',
                 "après le redémarrage : " + controle)
        attendre(lambda: fenetre.trouver("heading", "Bonjour, Administrateur"), "tableau de bord après redémarrage")
        verifier(not any((n.name or "") == "Mise à jour disponible" for n in fenetre.noeuds()),
                 "la bannière est encore là après le redémarrage")
        dire("verifie", quoi="nouvelle version à jour, sans bannière")
        capture("utilisateur-apres")
    finally:
        fenetre_fermee(fenetre)


def principal():
    lecteur = argparse.ArgumentParser()
    lecteur.add_argument("cas", choices=["systeme", "dossier-systeme", "utilisateur"])
    lecteur.add_argument("--programme")
    lecteur.add_argument("--entree")
    lecteur.add_argument("--version-offerte", default="")
    lecteur.add_argument("--notes", default="")
    arguments = lecteur.parse_args()
    cas = {"systeme": cas_systeme, "dossier-systeme": cas_dossier_systeme, "utilisateur": cas_utilisateur}
    try:
        cas[arguments.cas](arguments)
    except Echec as echec:
        dire("echec", raison=str(echec))
        return 1
    dire("fin")
    return 0


if __name__ == "__main__":
    sys.exit(principal())
