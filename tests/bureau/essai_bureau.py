#!/usr/bin/env python3
"""Desktop test of `nivoka`: the real window under a private X server (Xvfb).

Cases (one per ctest test):
  fenetre                on a data folder holding one farmer, the window starts, the page asks
                         platform_name and structure.lire through the bridge and makes the day's
                         automatic backup (in HOME/NIVOKA Sauvegardes/Pisciculture), a screenshot is
                         kept, and the application closes cleanly;
  sans_affichage         without any display the start fails with the start-up line, exits non-zero
                         and writes nothing (neither the data folder nor anything in HOME);
  petit_ecran            on a 1366 × 768 screen, the window (menu bar included) opens inside the
                         screen and fills it, instead of its 1440 × 900 inner size;
  donnees_inaccessibles  the core cannot open its data folder: same failure line, no data folder.

Waits are bounded so that a hang fails the test instead of blocking it; nothing is timed.
"""

import argparse
import os
import queue
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request
from pathlib import Path

LIGNE_ECHEC = "Erreur pendant le démarrage de NIVOKA Pisciculture Pro: "
PLATEFORME = re.compile(r'^commande platform_name -> \{"ok":true,"valeur":"linux / [A-Za-z0-9_]+"\}$')
STRUCTURE = re.compile(r'^commande structure\.lire -> \{"ok":true[,}]')
SAUVEGARDE_AUTO = re.compile(r'^commande sauvegarde\.quotidienne -> \{"ok":true,"valeur":\{"faite":true\}\}$')
ATTENTE_PAGE_S = 60
ATTENTE_FIN_S = 30
# An empty window (background and menu bar) shows about two hundred colours; the drawn page thousands.
COULEURS_PAGE_DESSINEE = 400


class Echec(Exception):
    pass


def verifier(condition, message):
    if not condition:
        raise Echec(message)


class ServeurX:
    """A private Xvfb on a display number it picks itself (-displayfd), so tests may run in parallel."""

    def __init__(self, dossier, ecran="1920x1080"):
        lecture, ecriture = os.pipe()
        self.journal = open(Path(dossier) / "xvfb.log", "wb")
        self.processus = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", ecran + "x24", "-nolisten", "tcp"],
            pass_fds=(ecriture,), stdout=self.journal, stderr=subprocess.STDOUT)
        os.close(ecriture)
        numero = b""
        fin = time.monotonic() + 30
        while not numero.endswith(b"\n"):
            reste = fin - time.monotonic()
            prets, _, _ = select.select([lecture], [], [], max(reste, 0))
            if not prets:
                break
            morceau = os.read(lecture, 16)
            if not morceau:
                break
            numero += morceau
        os.close(lecture)
        if not numero.strip().isdigit():
            self.arreter()
            raise Echec("Xvfb n'a pas démarré (voir xvfb.log)")
        self.affichage = ":" + numero.strip().decode()

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.terminate()
            try:
                self.processus.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()
        self.journal.close()


def environnement(dossier, affichage):
    """A clean environment: temporary HOME and runtime folder, only the display under test."""
    home = Path(dossier) / "home"
    execution = Path(dossier) / "execution"
    home.mkdir()
    execution.mkdir(mode=0o700)
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": str(home),
        "XDG_RUNTIME_DIR": str(execution),
        "LANG": "C.UTF-8",
        # WebKit's sandbox cannot start as root in a container; tests only.
        "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS": "1",
        # No accessibility bus in the test machine: keeps GTK from looking for one.
        "NO_AT_BRIDGE": "1",
    }
    if affichage:
        env["DISPLAY"] = affichage
    return env, home


def lire_lignes(flux, file):
    for ligne in iter(flux.readline, b""):
        file.put(ligne.decode("utf-8", "replace").rstrip("\n"))
    file.put(None)


def attendre_fin(processus, delai):
    try:
        return processus.wait(timeout=delai)
    except subprocess.TimeoutExpired:
        processus.kill()
        processus.wait()
        raise Echec("l'application ne s'est pas terminée")


def contenu(dossier):
    return sorted(str(p.relative_to(dossier)) for p in Path(dossier).rglob("*"))


def capturer(affichage, image):
    resultat = subprocess.run(["import", "-display", affichage, "-window", "root", str(image)],
                              capture_output=True, timeout=60)
    verifier(resultat.returncode == 0 and image.stat().st_size > 0,
             "capture d'écran impossible : %s" % resultat.stderr.decode(errors="replace"))
    mesure = subprocess.run(["identify", "-format", "%# %k", str(image)], capture_output=True, timeout=60)
    verifier(mesure.returncode == 0, "capture illisible : %s" % mesure.stderr.decode(errors="replace"))
    signature, couleurs = mesure.stdout.decode().split()
    return signature, int(couleurs)


def capturer_page_dessinee(affichage, image):
    """Screenshots until the page has drawn more than an empty background and stopped changing.

    The page fades its splash screen out after its first answers, so the moment of the picture is
    found by looking, not by waiting a fixed time. Answers False when it never settled; the last
    picture is kept all the same, to show why.
    """
    precedente = None
    fin = time.monotonic() + ATTENTE_PAGE_S
    while time.monotonic() < fin:
        signature, couleurs = capturer(affichage, image)
        if couleurs >= COULEURS_PAGE_DESSINEE and signature == precedente:
            return True
        precedente = signature
        time.sleep(1)
    return False


def semer(serveur, donnees, env):
    """One farmer written through the browser-mode server, so that the store holds a record."""
    processus = subprocess.Popen([serveur, "--donnees", str(donnees), "--port", "0", "--ouvreur", ""],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    try:
        adresse = urllib.parse.urlsplit(processus.stdout.readline().decode().strip())
        jeton = urllib.parse.parse_qs(adresse.query)["jeton"][0]
        requete = urllib.request.Request(
            "http://%s/api/pisciculteurs.enregistrer" % adresse.netloc, method="POST",
            data=b'{"id":"","pisciculteur":{"prenom":"Awa","nom":"Diallo"}}',
            headers={"Content-Type": "application/json", "X-Nivoka-Jeton": jeton})
        with urllib.request.urlopen(requete, timeout=30) as reponse:
            corps = reponse.read().decode()
        verifier(corps.startswith('{"ok":true'), "pisciculteur non enregistré : %s" % corps)
    finally:
        processus.terminate()
        processus.wait(timeout=30)


def geometrie(affichage):
    """The main window's place on the screen, as X has it: (x, y, width, height)."""
    resultat = subprocess.run(["xwininfo", "-display", affichage, "-name", "NIVOKA Pisciculture Pro"],
                              capture_output=True, timeout=60)
    verifier(resultat.returncode == 0, "fenêtre introuvable : %s" % resultat.stderr.decode(errors="replace"))
    valeurs = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(-?\d+)\s*$", resultat.stdout.decode(), re.MULTILINE))
    return tuple(int(valeurs[cle]) for cle in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


class Fenetre:
    """`nivoka` started on a display with --trace; its trace lines are read as they come."""

    def __init__(self, executable, dossier, env):
        self.dossier = Path(dossier)
        self.donnees = self.dossier / "donnees"
        self.erreurs = open(self.dossier / "stderr.txt", "wb")
        self.processus = subprocess.Popen([executable, "--donnees", str(self.donnees), "--trace"],
                                          stdout=subprocess.PIPE, stderr=self.erreurs, env=env)
        self.lignes = queue.Queue()
        self.vues = []
        threading.Thread(target=lire_lignes, args=(self.processus.stdout, self.lignes), daemon=True).start()

    def attendre(self, motifs):
        """Reads trace lines until each pattern has matched one; every line must be a command's."""
        restants = dict(motifs)
        fin = time.monotonic() + ATTENTE_PAGE_S
        while restants:
            try:
                ligne = self.lignes.get(timeout=max(fin - time.monotonic(), 0.01))
            except queue.Empty:
                raise Echec("la page n'a pas appelé %s à temps ; lu : %r" % (", ".join(restants), self.vues))
            if ligne is None:
                raise Echec("l'application s'est arrêtée (code %s) ; lu : %r" % (self.processus.wait(), self.vues))
            self.vues.append(ligne)
            print(ligne)
            verifier(ligne.startswith("commande "), "ligne de trace inattendue : %r" % ligne)
            for nom, motif in list(restants.items()):
                if motif.match(ligne):
                    del restants[nom]

    def fermer(self):
        """The session's request to end: the application closes its window as the quit item does."""
        verifier(self.processus.poll() is None, "l'application s'est arrêtée avant d'être fermée")
        self.processus.send_signal(signal.SIGTERM)
        code = attendre_fin(self.processus, ATTENTE_FIN_S)
        verifier(code == 0, "fermeture avec le code %s" % code)

    def liberer(self):
        """Whatever happened: the process gone, its error stream shown and checked."""
        if self.processus.poll() is None:
            self.processus.kill()
            self.processus.wait()
        self.erreurs.close()
        sortie_erreur = (self.dossier / "stderr.txt").read_text(errors="replace")
        if sortie_erreur:
            print("--- stderr de nivoka ---\n" + sortie_erreur)
        verifier(LIGNE_ECHEC not in sortie_erreur, "ligne d'échec de démarrage alors que la fenêtre s'est ouverte")


def cas_fenetre(executable, serveur_navigateur, artefacts, dossier):
    serveur = ServeurX(dossier)
    try:
        env, home = environnement(dossier, serveur.affichage)
        semer(serveur_navigateur, Path(dossier) / "donnees", env)
        fenetre = Fenetre(executable, dossier, env)
        try:
            fenetre.attendre({"platform_name": PLATEFORME, "structure.lire": STRUCTURE,
                              "sauvegarde.quotidienne": SAUVEGARDE_AUTO})
            automatiques = list((home / "NIVOKA Sauvegardes" / "Pisciculture").glob("sauvegarde-auto-*.json"))
            verifier(len(automatiques) == 1, "sauvegarde automatique absente : %r" % contenu(home))

            artefacts.mkdir(parents=True, exist_ok=True)
            image = artefacts / "bureau.png"
            verifier(capturer_page_dessinee(serveur.affichage, image),
                     "la page ne s'est pas dessinée (dernière capture gardée dans %s)" % image)
            print("capture :", image)
            # A screen larger than the window: its inner size, 1440 px wide, centred.
            x, _, largeur, _ = geometrie(serveur.affichage)
            verifier((x, largeur) == ((1920 - 1440) // 2, 1440), "fenêtre inattendue : %r" % (geometrie(serveur.affichage),))
            fenetre.fermer()
        finally:
            fenetre.liberer()
        verifier(any(p.suffix == ".sqlite" for p in fenetre.donnees.iterdir()),
                 "la base n'est pas dans le dossier --donnees : %r" % contenu(fenetre.donnees))
        verifier(not (home / ".local" / "share" / "ne.nivoka.pisciculture").exists(),
                 "le dossier de données par défaut a été utilisé malgré --donnees")
    finally:
        serveur.arreter()


def cas_petit_ecran(executable, artefacts, dossier):
    serveur = ServeurX(dossier, "1366x768")
    try:
        env, _ = environnement(dossier, serveur.affichage)
        fenetre = Fenetre(executable, dossier, env)
        try:
            fenetre.attendre({"platform_name": PLATEFORME, "structure.lire": STRUCTURE})
            artefacts.mkdir(parents=True, exist_ok=True)
            verifier(capturer_page_dessinee(serveur.affichage, artefacts / "bureau-1366x768.png"),
                     "la page ne s'est pas dessinée")
            place = geometrie(serveur.affichage)
            print("fenêtre :", place)
            verifier(place == (0, 0, 1366, 768), "la fenêtre ne remplit pas l'écran de 1366 × 768 : %r" % (place,))
            fenetre.fermer()
        finally:
            fenetre.liberer()
    finally:
        serveur.arreter()


def verifier_echec_demarrage(executable, env, donnees, attendu=""):
    resultat = subprocess.run([executable, "--donnees", str(donnees), "--trace"], env=env,
                              capture_output=True, timeout=ATTENTE_PAGE_S)
    sortie_erreur = resultat.stderr.decode("utf-8", "replace")
    print("code :", resultat.returncode)
    print("stderr :", sortie_erreur)
    verifier(resultat.returncode != 0, "code de sortie nul malgré l'échec")
    lignes = [l for l in sortie_erreur.splitlines() if l.startswith(LIGNE_ECHEC)]
    verifier(len(lignes) == 1 and len(lignes[0]) > len(LIGNE_ECHEC),
             "pas exactement une ligne d'échec de démarrage avec sa cause")
    verifier(attendu in lignes[0], "cause inattendue : %r" % lignes[0])
    verifier(resultat.stdout == b"", "sortie standard inattendue : %r" % resultat.stdout)
    verifier(not donnees.exists(), "le dossier de données a été créé : %r" % contenu(donnees))


def cas_sans_affichage(executable, dossier):
    env, home = environnement(dossier, None)
    donnees = Path(dossier) / "donnees"
    verifier_echec_demarrage(executable, env, donnees, "DISPLAY")
    verifier(contenu(home) == [], "écrit dans HOME malgré l'échec : %r" % contenu(home))


def cas_donnees_inaccessibles(executable, dossier):
    serveur = ServeurX(dossier)
    try:
        env, _ = environnement(dossier, serveur.affichage)
        fichier = Path(dossier) / "un-fichier"
        fichier.write_text("pas un dossier")
        # The cause is the storage engine's own message; only its presence is checked.
        verifier_echec_demarrage(executable, env, fichier / "donnees")
    finally:
        serveur.arreter()


def main():
    parametres = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parametres.add_argument("--executable", required=True)
    parametres.add_argument("--serveur", required=True, help="nivoka-serveur, qui prépare les données")
    parametres.add_argument("--artefacts", required=True)
    parametres.add_argument("cas", choices=["fenetre", "petit_ecran", "sans_affichage", "donnees_inaccessibles"])
    arguments = parametres.parse_args()

    dossier = tempfile.mkdtemp(prefix="nivoka-bureau-")
    try:
        if arguments.cas == "fenetre":
            cas_fenetre(arguments.executable, arguments.serveur, Path(arguments.artefacts), dossier)
        elif arguments.cas == "petit_ecran":
            cas_petit_ecran(arguments.executable, Path(arguments.artefacts), dossier)
        elif arguments.cas == "sans_affichage":
            cas_sans_affichage(arguments.executable, dossier)
        else:
            cas_donnees_inaccessibles(arguments.executable, dossier)
    except Echec as echec:
        print("ÉCHEC :", echec, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(dossier, ignore_errors=True)
    print("réussi :", arguments.cas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
