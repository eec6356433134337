// Updates of the desktop application: the host checks the maker's manifest, downloads and verifies the
// signed archive, installs it and restarts. The browser-mode server offers none of this.

import { commandeHote, estApplicationBureau } from './passerelle';

/** What the host tells while the archive downloads, through window.__nivokaProgresMiseAJour. */
export type EvenementProgres =
  | { evenement: 'Started'; longueurTotale?: number | null }
  | { evenement: 'Progress'; longueurMorceau: number }
  | { evenement: 'Finished' };

declare global {
  interface Window {
    __nivokaProgresMiseAJour?: (evenement: EvenementProgres) => void;
  }
}

export interface Progression {
  /** The announced length; 0 when the server gave none. */
  total: number;
  recu: number;
  fini: boolean;
}

export const PROGRESSION_INITIALE: Progression = { total: 0, recu: 0, fini: false };

export function avancer(progression: Progression, evenement: EvenementProgres): Progression {
  switch (evenement.evenement) {
    case 'Started':
      return { total: Math.max(0, evenement.longueurTotale ?? 0), recu: 0, fini: false };
    case 'Progress':
      return { ...progression, recu: progression.recu + evenement.longueurMorceau };
    case 'Finished':
      return { ...progression, fini: true };
  }
}

/** 100 only once the download is finished; 99 at most before; 0 while the length is unknown. */
export function pourcentage(progression: Progression): number {
  if (progression.fini) return 100;
  if (progression.total <= 0) return 0;
  return Math.min(99, Math.round((progression.recu * 100) / progression.total));
}

/** The line shown while installing. */
export function texteProgression(pourcent: number): string {
  return pourcent < 100 ? 'Téléchargement… ' + pourcent + ' %' : 'Installation… le logiciel va redémarrer.';
}

/** The backup made before installing failed: nothing was installed. */
export class SauvegardeImpossible extends Error {
  constructor(raison: string) {
    super('Installation impossible : ' + raison);
    this.name = 'SauvegardeImpossible';
  }
}

/**
 * The line saying an installation failed. A failed backup is said as it is; the updater's reasons
 * (network, signature, disk) come after "Installation impossible : ", with `suite` (".", or the banner's
 * advice to check the connection).
 */
export function texteEchecInstallation(erreur: unknown, suite: string): string {
  if (erreur instanceof SauvegardeImpossible) return erreur.message + '.';
  return 'Installation impossible : ' + messageDe(erreur) + suite;
}

/** For a page given no backup: an update is never installed without one. */
export async function sauvegardeIndisponible(): Promise<void> {
  throw new Error("la sauvegarde avant l'installation n'est pas disponible");
}

/**
 * Who updates this installation: the application itself ("utilisateur": the update archive unpacked in
 * the user's own folder) or the system's package manager ("systeme": the Debian package, a folder only
 * the administrator can write), which the application never replaces.
 */
export type GestionInstallation = 'utilisateur' | 'systeme';

/** What the settings' update box says of an installation the system owns. */
export const TEXTE_GESTION_SYSTEME =
  'Cette installation est gérée par le système : son gestionnaire de paquets la met à jour.';

/** What replaces the installation button when the system owns the installation. */
export const TEXTE_INSTALLATION_SYSTEME = 'Le gestionnaire de paquets du système installera cette version.';

/**
 * Outside the desktop application: null at once. A host that cannot tell is taken as the system's, so
 * that nothing is offered that it would refuse.
 */
export async function gestionInstallation(): Promise<GestionInstallation | null> {
  if (!estApplicationBureau()) return null;
  try {
    return (await commandeHote<string>('update_mode')) === 'utilisateur' ? 'utilisateur' : 'systeme';
  } catch {
    return 'systeme';
  }
}

export interface MiseAJourTrouvee {
  version: string;
  notes: string;
  /** The system's package manager installs it: the page offers no installation. */
  parLeSysteme: boolean;
  /**
   * Backs the data up, then downloads, verifies and installs the new version, reporting the download
   * in percent, then asks the host to restart. Rejects with SauvegardeImpossible when the backup fails
   * (nothing is installed), or with the updater's message.
   */
  installer: (progres: (pourcent: number) => void) => Promise<void>;
}

/**
 * Asks the host whether a newer version is published. Outside the desktop application: null at once.
 * Rejects with the updater's message when no update endpoint answered.
 */
export async function verifierMiseAJour(sauvegarder: () => Promise<void>): Promise<MiseAJourTrouvee | null> {
  if (!estApplicationBureau()) return null;
  const trouvee = await commandeHote<{ version: string; body?: string | null } | null>('update_check');
  if (!trouvee) return null;
  return {
    version: trouvee.version,
    notes: trouvee.body ?? '',
    parLeSysteme: (await gestionInstallation()) !== 'utilisateur',
    installer: (progres) => installer(sauvegarder, progres),
  };
}

// One installation for the whole page: the start-up banner and the settings box share it. A second
// call while one runs does not start another (the host would refuse it): it follows the running one,
// and its progress callback is told from then on. Both are cleared when the installation ends.
let installationEnCours: Promise<void> | null = null;
const suiveurs = new Set<(pourcent: number) => void>();

function installer(sauvegarder: () => Promise<void>, progres: (pourcent: number) => void): Promise<void> {
  suiveurs.add(progres);
  if (installationEnCours) return installationEnCours;
  installationEnCours = executerInstallation(sauvegarder).finally(() => {
    installationEnCours = null;
    suiveurs.clear();
  });
  return installationEnCours;
}

function diffuser(pourcent: number): void {
  for (const suiveur of suiveurs) suiveur(pourcent);
}

async function executerInstallation(sauvegarder: () => Promise<void>): Promise<void> {
  try {
    await sauvegarder();
  } catch (erreur) {
    throw new SauvegardeImpossible(messageDe(erreur));
  }
  let progression = PROGRESSION_INITIALE;
  diffuser(0);
  window.__nivokaProgresMiseAJour = (evenement) => {
    progression = avancer(progression, evenement);
    diffuser(pourcentage(progression));
  };
  try {
    await commandeHote<null>('update_install');
  } finally {
    delete window.__nivokaProgresMiseAJour;
  }
  diffuser(100);
  await commandeHote<null>('app_restart');
}

function messageDe(erreur: unknown): string {
  return erreur instanceof Error ? erreur.message : String(erreur);
}
