// Starts nivoka-serveur on a fresh data folder and Debian's Chromium against it, as a user opens the
// application in browser mode.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

const serveurParDefaut = new URL('../../build/serveur/nivoka-serveur', import.meta.url).pathname;

// Debian's libfaketime for threaded programs, loaded into the server itself (the faketime command would
// run it as a child that outlives the process the tests stop).
function bibliothequeFaketime() {
  for (const dossier of readdirSync('/usr/lib')) {
    const chemin = join('/usr/lib', dossier, 'faketime', 'libfaketimeMT.so.1');
    if (existsSync(chemin)) return chemin;
  }
  throw new Error('libfaketime introuvable : installez le paquet faketime');
}

// `decalageJours` runs the server on a clock that many days from now, for records that only the passing
// of days makes due, such as a sale left unpaid for a month. `argumentsServeur` are more of its options
// (the weather services' stand-in).
async function demarrerServeur(donnees, { ouvreur, temporaire, accueil, decalageJours, argumentsServeur = [] } = {}) {
  const executable = process.env.NIVOKA_SERVEUR ?? serveurParDefaut;
  const options = [...(ouvreur === undefined ? [] : ['--ouvreur', ouvreur]), ...argumentsServeur];
  const env = { ...process.env };
  if (temporaire !== undefined) env.TMPDIR = temporaire;
  if (accueil !== undefined) env.HOME = accueil;
  if (decalageJours) {
    env.LD_PRELOAD = bibliothequeFaketime();
    env.FAKETIME = `${decalageJours > 0 ? '+' : ''}${decalageJours}d`;
  }
  const processus = spawn(executable, ['--donnees', donnees, '--port', '0', ...options], {
    stdio: ['ignore', 'pipe', 'inherit'],
    env,
  });
  const lignes = createInterface({ input: processus.stdout });
  const adresse = await new Promise((resoudre, rejeter) => {
    const delai = setTimeout(() => rejeter(new Error('nivoka-serveur ne répond pas')), 20000);
    processus.once('exit', (code) => rejeter(new Error(`nivoka-serveur arrêté (${code})`)));
    lignes.once('line', (ligne) => {
      clearTimeout(delai);
      resoudre(ligne.trim());
    });
  });
  return { processus, adresse };
}

/**
 * nivoka-serveur on a fresh data folder: its address (with the token) and how to stop it. `ouvreur` is the
 * program the server opens written documents with; `temporaire` the temporary folder it writes them in;
 * `accueil` the home folder its backups go under (a temporary one, removed at the end, when not given).
 */
export async function demarrerNivoka(options = {}) {
  const donnees = mkdtempSync(join(tmpdir(), 'nivoka-e2e-'));
  // A home folder of its own unless the test gives one: the day's automatic backup of a test's data
  // must never land in the real Documents folder.
  const accueilPropre = options.accueil === undefined ? mkdtempSync(join(tmpdir(), 'nivoka-e2e-accueil-')) : null;
  const { processus, adresse } = await demarrerServeur(donnees, { ...options, accueil: options.accueil ?? accueilPropre });
  let serveur = processus;
  const arreter = (signal = 'SIGTERM') => {
    if (serveur.exitCode === null && serveur.signalCode === null) serveur.kill(signal);
    rmSync(donnees, { recursive: true, force: true });
    if (accueilPropre) rmSync(accueilPropre, { recursive: true, force: true });
  };
  // Stops the server and starts a new one on the same data folder, as a user quits and opens again;
  // `decalageJours` as demarrerServeur takes it.
  const relancer = async ({ decalageJours } = {}) => {
    const fin = new Promise((resoudre) => serveur.once('exit', resoudre));
    serveur.kill('SIGTERM');
    await fin;
    const nouveau = await demarrerServeur(donnees, {
      ...options,
      accueil: options.accueil ?? accueilPropre,
      decalageJours,
    });
    serveur = nouveau.processus;
    return nouveau.adresse;
  };
  return { adresse, donnees, arreter, relancer };
}

export async function ouvrirApplication({ largeur = 1440, hauteur = 900, ouvreur, temporaire, accueil, argumentsServeur } = {}) {
  const { adresse, donnees, arreter, relancer } = await demarrerNivoka({ ouvreur, temporaire, accueil, argumentsServeur });
  const navigateur = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  const page = await navigateur.newPage({ viewport: { width: largeur, height: hauteur }, locale: 'fr-FR' });
  await page.goto(adresse);
  const fermer = async () => {
    await navigateur.close();
    arreter();
  };
  // Kills the server alone, the page staying open: a server that no longer answers at all.
  // The server stopped and started again on the same data, the page opened on its new address.
  const relancerServeur = async (options = {}) => {
    const nouvelle = await relancer(options);
    await page.goto(nouvelle);
    return nouvelle;
  };
  return { page, adresse, donnees, fermer, arreterServeur: () => arreter('SIGKILL'), relancerServeur };
}
