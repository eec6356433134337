#!/usr/bin/env python3
"""The release as a user meets it, in a fresh Debian 12 root that this test makes with debootstrap from
the machine's Debian mirror (no downloaded image).

1. scripts/publier.sh refuses a release without its settings or its key, then builds one (Release)
   with a minisign key made here and update endpoints on a loopback HTTPS stand-in (a self-signed
   certificate made here, which the Debian root is then told to trust): package, archive, signature,
   manifest and checksums are checked.
2. In the fresh root: `apt-get install ./nivoka-pisciculture_….deb` brings every library from Debian,
   installs exactly the two programs, the menu entry and the icons; `nivoka --version` prints the
   version; `nivoka-serveur` serves the page and keeps a user's data.
3. The installed window (the system's installation) is told of a newer version but offers no
   installation, in the banner and in the settings' box; nothing is downloaded.
4. `apt-get purge` removes the package and leaves the user's data as they were.
5. The user unpacks an older version's update archive in her own folder and runs its installer.sh
   (menu entry); the same archive unpacked by the administrator in /opt is the system's. Started from
   its menu entry, the older window finds the release on the stand-in, verifies and installs it, and
   restarts on it.

The windows are driven by pilote_fenetre.py inside the root through the accessibility bus, on a private
X server of this machine. Sizes and the cold start of the installed window are measured and written to
<artefacts>/publication.md with the screenshots; nothing is asserted on a time.

Runs as root (debootstrap, chroot, mounts); takes a few minutes. See scripts/tester-publication.sh.
"""

import argparse
import base64
import hashlib
import http.server
import json
import os
import queue
import re
import shutil
import signal
import ssl
import subprocess
import sys
import tarfile
import tempfile
import threading
import time
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "bureau"))
from essai_bureau import COULEURS_PAGE_DESSINEE, Echec, ServeurX, capturer, verifier  # noqa: E402

DEPOT = Path(__file__).resolve().parents[2]
IDENTIFIANT = "ne.nivoka.pisciculture"
PAQUET = "nivoka-pisciculture"
UTILISATRICE = "secretaire"
ANCIENNE = "1.0.3"
NOTES = "Paquet Debian et mises à jour signées, installées par l'application elle-même."
TAILLES_ICONE = [16, 24, 32, 48, 64, 128]
ORGANISATION = "Coopérative piscicole de Niamey"
ATTENTE_S = 120


def etape(texte):
    print("\n== " + texte, flush=True)


def executer(commande, **options):
    """Runs a command, its output shown; fails the test on a non-zero exit."""
    options.setdefault("check", False)
    resultat = subprocess.run(commande, **options)
    verifier(resultat.returncode == 0, "%s a échoué (code %s)" % (" ".join(map(str, commande)), resultat.returncode))
    return resultat


def sha256(chemin):
    with open(chemin, "rb") as fichier:
        return hashlib.sha256(fichier.read()).hexdigest()


def version_du_projet():
    texte = (DEPOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(nivoka VERSION ([0-9.]+)", texte).group(1)


class Remplacant:
    """The update endpoints' stand-in: HTTPS on 127.0.0.1, a status and a body per path, counted."""

    def __init__(self, dossier):
        self.certificat = Path(dossier) / "remplacant.crt"
        cle = Path(dossier) / "remplacant.key"
        executer(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                  "-nodes", "-keyout", str(cle), "-out", str(self.certificat), "-days", "2",
                  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"], capture_output=True)
        self.routes = {}
        self.demandes = {}
        self.verrou = threading.Lock()
        remplacant = self

        class Gestionnaire(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                with remplacant.verrou:
                    remplacant.demandes[self.path] = remplacant.demandes.get(self.path, 0) + 1
                    statut, corps = remplacant.routes.get(self.path, (404, b""))
                self.send_response(statut)
                self.send_header("Content-Length", str(len(corps)))
                self.end_headers()
                if corps:
                    self.wfile.write(corps)

            def log_message(self, *arguments):
                pass

        self.serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
        contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexte.load_cert_chain(self.certificat, cle)
        self.serveur.socket = contexte.wrap_socket(self.serveur.socket, server_side=True)
        self.port = self.serveur.server_address[1]
        threading.Thread(target=self.serveur.serve_forever, daemon=True).start()

    def adresse(self, chemin):
        return "https://127.0.0.1:%d%s" % (self.port, chemin)

    def servir(self, chemin, statut, corps=b""):
        with self.verrou:
            self.routes[chemin] = (statut, corps)

    def nombre(self, chemin):
        with self.verrou:
            return self.demandes.get(chemin, 0)

    def arreter(self):
        self.serveur.shutdown()
        self.serveur.server_close()


class Racine:
    """A Debian 12 root made by debootstrap, with what a desktop session needs mounted, run as root or
    as the user. Every process left inside is ended and every mount undone when it goes."""

    def __init__(self, chemin):
        self.chemin = Path(chemin)
        self.montages = []

    def creer(self, miroir, miroir_securite):
        executer(["debootstrap", "--variant=minbase", "bookworm", str(self.chemin), miroir],
                 stdout=subprocess.DEVNULL)
        # As an installed Debian 12 has them: the point releases and the security updates.
        (self.chemin / "etc/apt/sources.list").write_text(
            "deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s bookworm-security main\n"
            % (miroir, miroir, miroir_securite))
        # No translated descriptions to fetch, and a stalled mirror connection retried rather than waited on.
        (self.chemin / "etc/apt/apt.conf.d/90essai").write_text(
            'Acquire::Languages "none";\nAcquire::http::Timeout "30";\nAcquire::Retries "3";\n')
        shutil.copy("/etc/resolv.conf", self.chemin / "etc/resolv.conf")
        for type_, cible, options in [("proc", "proc", []), ("sysfs", "sys", ["-o", "ro"]),
                                      ("tmpfs", "dev/shm", ["-o", "mode=1777"])]:
            point = self.chemin / cible
            point.mkdir(parents=True, exist_ok=True)
            executer(["mount", "-t", type_, *options, type_, str(point)])
            self.montages.append(point)

    def root(self, *commande, **options):
        env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "LANG": "C.UTF-8", "DEBIAN_FRONTEND": "noninteractive"}
        return executer(["chroot", str(self.chemin), *commande], env=env, **options)

    def environnement_utilisatrice(self, affichage=None):
        uid = int(self.root("id", "-u", UTILISATRICE, capture_output=True, text=True).stdout)
        execution = self.chemin / ("run/user/%d" % uid)
        execution.mkdir(parents=True, exist_ok=True)
        os.chown(execution, uid, uid)
        execution.chmod(0o700)
        env = {"HOME": "/home/" + UTILISATRICE, "USER": UTILISATRICE, "LOGNAME": UTILISATRICE,
               "PATH": "/usr/local/bin:/usr/bin:/bin", "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": "/run/user/%d" % uid,
               # WebKit's own sandbox needs user namespaces, which this test machine does not give.
               "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS": "1"}
        if affichage:
            env["DISPLAY"] = affichage
        return env

    def commande_utilisatrice(self, *commande, affichage=None):
        env = self.environnement_utilisatrice(affichage)
        return (["chroot", "--userspec=%s:%s" % (UTILISATRICE, UTILISATRICE), str(self.chemin), "/usr/bin/env", "-i"]
                + ["%s=%s" % cle_valeur for cle_valeur in env.items()] + list(commande))

    def utilisatrice(self, *commande, **options):
        return executer(self.commande_utilisatrice(*commande), **options)

    def dedans(self, chemin):
        return self.chemin / str(chemin).lstrip("/")

    def fermer(self):
        racine = str(self.chemin.resolve())
        for pid in os.listdir("/proc"):
            if pid.isdigit():
                try:
                    if os.readlink("/proc/%s/root" % pid) == racine:
                        os.kill(int(pid), 9)
                except OSError:
                    pass
        time.sleep(0.5)
        for point in reversed(self.montages):
            subprocess.run(["umount", "-l", str(point)])


def publier(construction, sortie, remplacant, cles, version):
    etape("publier.sh refuse une version sans ses réglages ni sa clé")
    reglages = {"NIVOKA_MAJ_ADRESSE_SITE": remplacant.adresse("/site/mises-a-jour/pisciculture.json"),
                "NIVOKA_MAJ_ADRESSE_SECOURS": remplacant.adresse("/brut/main/mises-a-jour/pisciculture.json"),
                "NIVOKA_MAJ_CLE_PUBLIQUE": base64.b64encode((cles / "nivoka.pub").read_bytes()).decode()}
    script = str(DEPOT / "scripts/publier.sh")
    env_sans = {k: v for k, v in os.environ.items() if not k.startswith("NIVOKA_MAJ_")}
    refus = subprocess.run([script, "--cle-secrete", str(cles / "nivoka.key")], env=env_sans,
                           capture_output=True, text=True)
    verifier(refus.returncode == 1 and refus.stderr.startswith(
        "Publication refusée : réglages de construction manquants : NIVOKA_MAJ_ADRESSE_SITE (absente), "
        "NIVOKA_MAJ_ADRESSE_SECOURS (absente), NIVOKA_MAJ_CLE_PUBLIQUE (absente)."), "refus sans réglages : %r" % refus.stderr)
    refus = subprocess.run([script], env={**env_sans, **reglages}, capture_output=True, text=True)
    verifier(refus.returncode == 1 and refus.stderr.strip() ==
             "Publication refusée : aucune clé secrète : donnez le fichier de la clé minisign avec --cle-secrete FICHIER.",
             "refus sans clé : %r" % refus.stderr)

    etape("publier.sh construit la version %s" % version)
    debut = time.monotonic()
    executer([script, "--cle-secrete", str(cles / "nivoka.key"), "--notes", NOTES, "--construction", str(construction),
              "--sortie", str(sortie)], env={**env_sans, **reglages}, stdin=subprocess.DEVNULL)
    duree = time.monotonic() - debut

    deb = sortie / ("%s_%s_amd64.deb" % (PAQUET, version))
    archive = sortie / ("pisciculture-%s-linux-x86_64.tar.gz" % version)
    signature = Path(str(archive) + ".minisig")
    manifeste_fichier = sortie / "pisciculture.json"
    produits = sorted(p.name for p in sortie.iterdir())
    verifier(produits == sorted([deb.name, archive.name, signature.name, "pisciculture.json", "SHA256SUMS"]),
             "fichiers produits : %r" % produits)
    sommes = {nom: somme for somme, nom in (l.split("  ", 1) for l in (sortie / "SHA256SUMS").read_text().splitlines())}
    verifier(sorted(sommes) == [p for p in produits if p != "SHA256SUMS"],
             "SHA256SUMS ne couvre pas chaque fichier : %r" % sorted(sommes))
    for nom, somme in sommes.items():
        verifier(sha256(sortie / nom) == somme, "somme fausse pour " + nom)
    executer(["minisign", "-V", "-q", "-p", str(cles / "nivoka.pub"), "-m", str(archive), "-x", str(signature)])
    manifeste = json.loads(manifeste_fichier.read_text())
    attendu = {"version": version, "notes": NOTES, "pub_date": manifeste.get("pub_date"),
               "platforms": {"linux-x86_64": {
                   "url": remplacant.adresse("/site/mises-a-jour/" + archive.name),
                   "signature": base64.b64encode(signature.read_bytes()).decode()}}}
    verifier(manifeste == attendu, "manifeste : %r" % manifeste)
    verifier(re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", manifeste["pub_date"] or ""), "pub_date : %r" % manifeste)
    with tarfile.open(archive) as contenu:
        noms = sorted(m.name for m in contenu.getmembers() if m.isfile())
    verifier(noms == sorted(["./nivoka", "./installation-utilisateur.txt", "./installer.sh", "./%s.desktop" % IDENTIFIANT]
                            + ["./icones/%dx%d.png" % (t, t) for t in TAILLES_ICONE]), "archive : %r" % noms)
    secrete = (cles / "nivoka.key").read_text()
    for fichier in sortie.iterdir():
        verifier(secrete.splitlines()[1] not in fichier.read_bytes().decode("latin-1"), "clé secrète dans " + fichier.name)
    print("publié en %.0f s : %r" % (duree, produits))
    return deb, archive, manifeste_fichier, duree


def ancienne_version(construction):
    etape("une version %s plus ancienne, construite de la même façon" % ANCIENNE)
    executer(["cmake", "-S", str(DEPOT), "-B", str(construction), "-DNIVOKA_MAJ_VERSION_ANNONCEE=" + ANCIENNE],
             stdout=subprocess.DEVNULL)
    executer(["cmake", "--build", str(construction), "--target", "nivoka_archive"], stdout=subprocess.DEVNULL)
    return construction / ("pisciculture-%s-linux-x86_64.tar.gz" % ANCIENNE)


def installer_paquet(racine, deb, version):
    etape("apt-get install ./%s dans une Debian 12 neuve" % deb.name)
    racine.root("apt-get", "update", "-q", stdout=subprocess.DEVNULL)
    shutil.copy(deb, racine.dedans("/root"))
    racine.root("apt-get", "install", "-y", "-q", "/root/" + deb.name, stdout=subprocess.DEVNULL)
    fichiers = racine.root("dpkg-query", "-L", PAQUET, capture_output=True, text=True).stdout.split()
    installes = sorted(f for f in fichiers if racine.dedans(f).is_file())
    attendus = sorted(["/usr/bin/nivoka", "/usr/bin/nivoka-serveur", "/usr/share/applications/%s.desktop" % IDENTIFIANT]
                      + ["/usr/share/icons/hicolor/%dx%d/apps/%s.png" % (t, t, IDENTIFIANT) for t in TAILLES_ICONE])
    verifier(installes == attendus, "fichiers installés : %r" % installes)
    entree = racine.dedans("/usr/share/applications/%s.desktop" % IDENTIFIANT).read_text()
    for ligne in ["Name=NIVOKA Pisciculture Pro", "Exec=nivoka", "Icon=" + IDENTIFIANT,
                  "Comment=Gestion de fermes piscicoles hors ligne : lots, eau, santé, stocks et ventes"]:
        verifier(ligne in entree.splitlines(), "entrée de menu sans « %s »" % ligne)
    taille_installee = int(racine.root("dpkg-query", "-W", "-f=${Installed-Size}", PAQUET,
                                       capture_output=True, text=True).stdout)
    octets = sum(racine.dedans(f).stat().st_size for f in installes)
    racine.root("useradd", "--create-home", "--shell", "/bin/bash", UTILISATRICE)
    racine.utilisatrice("mkdir", "/home/%s/Documents" % UTILISATRICE)
    annoncee = racine.utilisatrice("nivoka", "--version", capture_output=True, text=True).stdout
    verifier(annoncee == version + "\n", "nivoka --version : %r" % annoncee)
    print("installé : %d fichiers, %d octets ; nivoka --version : %s" % (len(installes), octets, annoncee.strip()))
    return taille_installee, octets


def servir_la_page(racine):
    etape("nivoka-serveur sert la page et garde les données de l'utilisatrice")
    processus = subprocess.Popen(racine.commande_utilisatrice("nivoka-serveur", "--port", "0", "--ouvreur", ""),
                                 stdout=subprocess.PIPE, text=True)
    try:
        adresse = processus.stdout.readline().strip()
        verifier(re.fullmatch(r"http://127\.0\.0\.1:\d+/\?jeton=\S+", adresse), "adresse : %r" % adresse)
        base, jeton = adresse.split("/?jeton=")
        page = urllib.request.urlopen(base + "/", timeout=30).read().decode()
        verifier("<title>NIVOKA Pisciculture Pro</title>" in page, "la page servie n'est pas l'application")

        def commande(nom, arguments):
            requete = urllib.request.Request(base + "/api/" + nom, data=json.dumps(arguments).encode(),
                                             headers={"X-Nivoka-Jeton": jeton, "Content-Type": "application/json"})
            return json.loads(urllib.request.urlopen(requete, timeout=30).read())

        verifier(commande("structure.enregistrer", {"structure": {"nom": ORGANISATION}})["ok"], "enregistrement refusé")
        verifier(commande("structure.lire", {})["structure"]["nom"] == ORGANISATION, "structure relue")
    finally:
        processus.terminate()
        processus.wait(timeout=30)
    verifier(processus.returncode == 0, "nivoka-serveur s'est arrêté avec le code %s" % processus.returncode)


def outils_du_test(racine, remplacant):
    etape("outils du test dans la racine : bus d'accessibilité, certificat du remplaçant")
    racine.root("apt-get", "install", "-y", "-q", "--no-install-recommends", "python3-pyatspi", "at-spi2-core",
                "dbus-daemon", "ca-certificates", "desktop-file-utils", stdout=subprocess.DEVNULL)
    shutil.copy(remplacant.certificat, racine.dedans("/usr/local/share/ca-certificates/nivoka-essai.crt"))
    racine.root("update-ca-certificates", stdout=subprocess.DEVNULL)
    racine.dedans("/opt/essai").mkdir(parents=True, exist_ok=True)
    shutil.copy(Path(__file__).parent / "pilote_fenetre.py", racine.dedans("/opt/essai/pilote_fenetre.py"))
    racine.root("desktop-file-validate", "/usr/share/applications/%s.desktop" % IDENTIFIANT)


class Pilote:
    """pilote_fenetre.py run as the user in her own D-Bus session, its events read as they come."""

    def __init__(self, racine, affichage, artefacts, *arguments):
        commande = racine.commande_utilisatrice("dbus-run-session", "--", "python3", "/opt/essai/pilote_fenetre.py",
                                                *arguments, affichage=affichage)
        # What the driver, the bus and the window say on their error stream, to read after a failure.
        self.journal = open(artefacts / ("pilote-%s.log" % arguments[0]), "w")
        self.processus = subprocess.Popen(commande, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                          stderr=self.journal, text=True)
        self.evenements = queue.Queue()
        threading.Thread(target=self._lire, daemon=True).start()

    def _lire(self):
        for ligne in self.processus.stdout:
            try:
                self.evenements.put(json.loads(ligne))
            except ValueError:
                pass
        self.evenements.put(None)

    def suivant(self, delai=ATTENTE_S * 2):
        try:
            evenement = self.evenements.get(timeout=delai)
        except queue.Empty:
            self.processus.kill()
            raise Echec("le pilote de la fenêtre ne dit plus rien")
        if evenement is not None:
            print("   pilote :", json.dumps(evenement, ensure_ascii=False))
        return evenement

    def continuer(self):
        self.processus.stdin.write("suite\n")
        self.processus.stdin.flush()

    def jusqua_la_fin(self, affichage, artefacts, premier_dessin=None):
        """Answers the driver's screenshot requests until it ends; fails with its reason."""
        try:
            self._jusqua_la_fin(affichage, artefacts, premier_dessin)
        finally:
            self.journal.close()

    def _jusqua_la_fin(self, affichage, artefacts, premier_dessin):
        while True:
            evenement = self.suivant()
            if evenement is None or evenement["evenement"] == "echec":
                self.processus.wait(timeout=60)
                raise Echec("fenêtre : %s" % (evenement or {}).get("raison", "le pilote s'est arrêté"))
            if evenement["evenement"] == "lance" and premier_dessin is not None:
                premier_dessin.commencer(evenement["t"])
            if evenement["evenement"] == "capture":
                capturer(affichage, artefacts / ("%s.png" % evenement["nom"]))
                self.continuer()
            if evenement["evenement"] == "fin":
                verifier(self.processus.wait(timeout=60) == 0, "le pilote a échoué")
                return


class PremierDessin:
    """Screenshots from the window's start until the page has drawn more than an empty window. The
    first drawing happened after the last picture without it was taken and before the first one with
    it: `duree` is that interval, in seconds from the start."""

    def __init__(self, affichage, image):
        self.affichage, self.image = affichage, image
        self.duree = None

    def commencer(self, depart):
        def regarder():
            precedente = 0.0
            fin = time.monotonic() + ATTENTE_S
            while time.monotonic() < fin:
                prise = time.monotonic() - depart
                _, couleurs = capturer(self.affichage, self.image)
                if couleurs >= COULEURS_PAGE_DESSINEE:
                    self.duree = (precedente, prise)
                    return
                precedente = prise
        self.fil = threading.Thread(target=regarder, daemon=True)
        self.fil.start()


def fenetre_du_systeme(racine, affichage, remplacant, archive, artefacts, vider_caches):
    etape("la fenêtre installée par le paquet apprend qu'une version plus récente existe, sans l'installer")
    # A newer version than the package's, as the maker would announce it: it must never be fetched.
    offerte = "1.0.5"
    chemin_archive = "/site/mises-a-jour/pisciculture-%s-linux-x86_64.tar.gz" % offerte
    signature = base64.b64encode(Path(str(archive) + ".minisig").read_bytes()).decode()
    remplacant.servir("/site/mises-a-jour/pisciculture.json", 200, json.dumps(
        {"version": offerte, "notes": NOTES, "platforms": {"linux-x86_64": {
            "url": remplacant.adresse(chemin_archive), "signature": signature}}}).encode())
    remplacant.servir(chemin_archive, 200, archive.read_bytes())
    avant = sha256(racine.dedans("/usr/bin/nivoka"))
    if vider_caches:
        # A start as after switching the computer on: nothing of the program or its libraries in memory.
        os.sync()
        Path("/proc/sys/vm/drop_caches").write_text("3\n")
    premier = PremierDessin(affichage, artefacts / "premier-dessin.png")
    Pilote(racine, affichage, artefacts, "systeme", "--programme", "/usr/bin/nivoka", "--version-offerte", offerte) \
        .jusqua_la_fin(affichage, artefacts, premier)
    verifier(remplacant.nombre(chemin_archive) == 0, "l'archive a été téléchargée par l'installation du système")
    verifier(sha256(racine.dedans("/usr/bin/nivoka")) == avant, "/usr/bin/nivoka a changé")
    verifier(not list(racine.dedans("/usr").glob(".bin.nouvelle-*")) and not racine.dedans("/usr/bin.precedente").exists(),
             "l'updater a touché /usr")
    premier.fil.join()
    return premier.duree


def donnees_de(racine):
    dossier = racine.dedans("/home/%s/.local/share/%s" % (UTILISATRICE, IDENTIFIANT))
    return {str(p.relative_to(dossier)): sha256(p) for p in sorted(dossier.rglob("*")) if p.is_file()}


def retirer_paquet(racine):
    etape("apt-get purge retire le paquet et laisse les données de l'utilisatrice")
    avant = donnees_de(racine)
    verifier(any(nom.endswith(".sqlite") for nom in avant), "pas de base de données : %r" % avant)
    racine.root("apt-get", "purge", "-y", "-q", PAQUET, stdout=subprocess.DEVNULL)
    for chemin in ["/usr/bin/nivoka", "/usr/bin/nivoka-serveur", "/usr/share/applications/%s.desktop" % IDENTIFIANT]:
        verifier(not racine.dedans(chemin).exists(), chemin + " est resté")
    verifier(donnees_de(racine) == avant, "les données ont changé au retrait du paquet")


def installation_utilisatrice(racine, ancienne):
    etape("l'utilisatrice déplie l'archive %s dans son dossier et l'ajoute au menu" % ANCIENNE)
    shutil.copy(ancienne, racine.dedans("/home/%s/%s" % (UTILISATRICE, ancienne.name)))
    dossier = "/home/%s/.local/opt/nivoka-pisciculture" % UTILISATRICE
    sortie = racine.utilisatrice("/bin/sh", "-c", 'mkdir -p "$1" && tar -xzf "$HOME/$2" -C "$1" && "$1/installer.sh"',
                                 "-", dossier, ancienne.name, capture_output=True, text=True).stdout
    verifier(sortie.strip() == "NIVOKA Pisciculture Pro est dans le menu des applications (programme : %s/nivoka)."
             % dossier, "installer.sh : %r" % sortie)
    entree = "/home/%s/.local/share/applications/%s.desktop" % (UTILISATRICE, IDENTIFIANT)
    lignes = racine.dedans(entree).read_text().splitlines()
    verifier('Exec="%s/nivoka"' % dossier in lignes, "entrée de menu : %r" % lignes)
    for taille in TAILLES_ICONE:
        verifier(racine.dedans("/home/%s/.local/share/icons/hicolor/%dx%d/apps/%s.png"
                               % (UTILISATRICE, taille, taille, IDENTIFIANT)).is_file(), "icône %d absente" % taille)
    annoncee = racine.utilisatrice(dossier + "/nivoka", "--version", capture_output=True, text=True).stdout
    verifier(annoncee == ANCIENNE + "\n", "ancienne version : %r" % annoncee)
    # The same archive unpacked by the administrator: hers to run, not hers to replace.
    racine.root("mkdir", "-p", "/opt/nivoka-pisciculture")
    racine.root("tar", "-xzf", "/home/%s/%s" % (UTILISATRICE, ancienne.name), "-C", "/opt/nivoka-pisciculture")
    return dossier, entree


def dossier_de_l_administrateur(racine, affichage, artefacts):
    etape("l'archive dépliée par l'administrateur dans /opt ne se remplace pas")
    Pilote(racine, affichage, artefacts, "dossier-systeme", "--programme", "/opt/nivoka-pisciculture/nivoka") \
        .jusqua_la_fin(affichage, artefacts)


def mise_a_jour(racine, affichage, remplacant, archive, manifeste, dossier, entree, version, artefacts):
    etape("la version %s trouve la %s, la vérifie, l'installe et redémarre dessus" % (ANCIENNE, version))
    chemin_archive = "/site/mises-a-jour/" + archive.name
    remplacant.servir("/site/mises-a-jour/pisciculture.json", 200, manifeste.read_bytes())
    remplacant.servir(chemin_archive, 200, archive.read_bytes())
    Pilote(racine, affichage, artefacts, "utilisateur", "--entree", entree, "--version-offerte", version, "--notes", NOTES) \
        .jusqua_la_fin(affichage, artefacts)
    verifier(remplacant.nombre(chemin_archive) == 1, "archive demandée %d fois" % remplacant.nombre(chemin_archive))
    annoncee = racine.utilisatrice(dossier + "/nivoka", "--version", capture_output=True, text=True).stdout
    verifier(annoncee == version + "\n", "version installée : %r" % annoncee)
    with tarfile.open(archive) as contenu:
        publie = hashlib.sha256(contenu.extractfile("./nivoka").read()).hexdigest()
    verifier(sha256(racine.dedans(dossier + "/nivoka")) == publie, "le programme installé n'est pas celui de l'archive")
    precedente = racine.utilisatrice(dossier + ".precedente/nivoka", "--version", capture_output=True, text=True).stdout
    verifier(precedente == ANCIENNE + "\n", "version gardée : %r" % precedente)
    voisins = sorted(p.name for p in racine.dedans(dossier).parent.iterdir())
    verifier(voisins == ["nivoka-pisciculture", "nivoka-pisciculture.precedente"], "à côté : %r" % voisins)
    # The automatic daily backups are there too; the one made before installing is the manual one.
    sauvegardes = [p for p in racine.dedans("/home/%s/Documents/NIVOKA Sauvegardes/Pisciculture" % UTILISATRICE)
                   .glob("sauvegarde-*.json") if not p.name.startswith("sauvegarde-auto-")]
    verifier(len(sauvegardes) == 1 and ORGANISATION in sauvegardes[0].read_text(),
             "sauvegarde avant l'installation : %r" % sauvegardes)
    verifier(racine.dedans("/opt/nivoka-pisciculture/nivoka").is_file(), "/opt a été touché")


def ecrire_mesures(artefacts, mesures):
    lignes = ["| Mesure | Valeur |", "|---|---|"] + ["| %s | %s |" % m for m in mesures]
    texte = "\n".join(lignes) + "\n"
    (artefacts / "publication.md").write_text(texte)
    print("\n" + texte)


def principal():
    lecteur = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    lecteur.add_argument("--artefacts", default=str(DEPOT / "build-publication" / "essai"))
    lecteur.add_argument("--travail", help="dossier de travail (par défaut un dossier temporaire de /var/tmp)")
    lecteur.add_argument("--garder", action="store_true", help="garder le dossier de travail et la racine Debian")
    lecteur.add_argument("--vider-caches", action="store_true",
                         help="vider les caches du système avant le démarrage mesuré (touche toute la machine)")
    lecteur.add_argument("--miroir", default=os.environ.get("NIVOKA_MIROIR_DEBIAN", "http://deb.debian.org/debian"))
    lecteur.add_argument("--miroir-securite",
                         default=os.environ.get("NIVOKA_MIROIR_SECURITE", "http://deb.debian.org/debian-security"))
    arguments = lecteur.parse_args()
    # Stopped from outside, the mounts and the processes in the root are still undone.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if os.geteuid() != 0:
        print("ÉCHEC : l'essai de publication se lance en root (debootstrap, chroot, montages).", file=sys.stderr)
        return 1
    travail = Path(arguments.travail or tempfile.mkdtemp(prefix="nivoka-publication-", dir="/var/tmp"))
    travail.mkdir(parents=True, exist_ok=True)
    artefacts = Path(arguments.artefacts)
    artefacts.mkdir(parents=True, exist_ok=True)
    version = version_du_projet()
    debut = time.monotonic()
    remplacant = racine = serveur_x = None
    try:
        remplacant = Remplacant(travail)
        cles = travail / "cles"
        cles.mkdir(exist_ok=True)
        executer(["minisign", "-G", "-W", "-p", str(cles / "nivoka.pub"), "-s", str(cles / "nivoka.key")],
                 stdout=subprocess.DEVNULL)
        deb, archive, manifeste, duree_publication = publier(travail / "construction", travail / "publication",
                                                             remplacant, cles, version)
        ancienne = ancienne_version(travail / "construction")

        etape("debootstrap bookworm depuis %s" % arguments.miroir)
        racine = Racine(travail / "racine")
        racine.creer(arguments.miroir, arguments.miroir_securite)
        taille_installee, octets_installes = installer_paquet(racine, deb, version)
        servir_la_page(racine)
        outils_du_test(racine, remplacant)
        serveur_x = ServeurX(travail)
        demarrage = fenetre_du_systeme(racine, serveur_x.affichage, remplacant, archive, artefacts,
                                       arguments.vider_caches)
        retirer_paquet(racine)
        dossier, entree = installation_utilisatrice(racine, ancienne)
        dossier_de_l_administrateur(racine, serveur_x.affichage, artefacts)
        mise_a_jour(racine, serveur_x.affichage, remplacant, archive, manifeste, dossier, entree, version, artefacts)

        ecrire_mesures(artefacts, [
            ("Paquet Debian (%s)" % deb.name, "%d octets" % deb.stat().st_size),
            ("Archive de mise à jour (%s)" % archive.name, "%d octets" % archive.stat().st_size),
            ("Taille installée (Installed-Size du paquet)", "%d Kio" % taille_installee),
            ("Fichiers installés par le paquet", "%d octets" % octets_installes),
            ("Démarrage à froid de la fenêtre installée jusqu'au premier écran dessiné",
             "entre %.2f et %.2f s" % demarrage if demarrage else "non mesuré"),
            ("publier.sh (construction Release comprise)", "%.0f s" % duree_publication),
            ("Essai complet", "%.0f s" % (time.monotonic() - debut)),
        ])
    except Echec as echec:
        print("ÉCHEC :", echec, file=sys.stderr)
        return 1
    finally:
        if serveur_x:
            serveur_x.arreter()
        if racine:
            racine.fermer()
        if remplacant:
            remplacant.arreter()
        if not arguments.garder:
            shutil.rmtree(travail, ignore_errors=True)
    print("réussi : publication %s" % version)
    return 0


if __name__ == "__main__":
    sys.exit(principal())
