// What the French date field needs to draw itself: a date typed as the user types it, the days of a month
// laid out from Monday, French names. The core reads and checks the date itself.

export const MOIS = [
  'janvier',
  'février',
  'mars',
  'avril',
  'mai',
  'juin',
  'juillet',
  'août',
  'septembre',
  'octobre',
  'novembre',
  'décembre',
] as const;

/** Monday first, as French calendars are. */
export const JOURS = ['lundi', 'mardi', 'mercredi', 'jeudi', 'vendredi', 'samedi', 'dimanche'] as const;
export const JOURS_COURTS = ['lun.', 'mar.', 'mer.', 'jeu.', 'ven.', 'sam.', 'dim.'] as const;

/** A calendar day, months from 1. */
export interface Jour {
  annee: number;
  mois: number;
  jour: number;
}

const deux = (n: number) => String(n).padStart(2, '0');

/** DD/MM/YYYY, as the field shows and sends a day. */
export function jourEnTexte({ annee, mois, jour }: Jour): string {
  return `${deux(jour)}/${deux(mois)}/${String(annee).padStart(4, '0')}`;
}

/** A stored YYYY-MM-DD shown the French way; anything else as it is (what the user typed). */
export function dateAffichee(valeur: string): string {
  const iso = /^(\d{4})-(\d{2})-(\d{2})$/.exec(valeur);
  return iso ? `${iso[3]}/${iso[2]}/${iso[1]}` : valeur;
}

/**
 * What the user typed, grouped as a date while it is made of digits: "31022026" becomes "31/02/2026" as it
 * is typed. Slashes the user placed after a one-digit day or month are kept ("3/1/2027"); any other text
 * stays as typed, for the core to judge.
 */
export function grouperDate(texte: string): string {
  if (!/^[\d/]*$/.test(texte)) return texte;
  const parties = texte.split('/');
  if (parties.length > 3 || parties.slice(0, -1).some((partie) => partie.length !== 2)) return texte;
  const chiffres = parties.join('').slice(0, 8);
  return [chiffres.slice(0, 2), chiffres.slice(2, 4), chiffres.slice(4)].filter((groupe) => groupe !== '').join('/');
}

/** The day a text names, when it names one (DD/MM/YYYY, D/M/YYYY or YYYY-MM-DD); null otherwise. */
export function jourDe(texte: string): Jour | null {
  const francais = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/.exec(texte);
  const iso = /^(\d{4})-(\d{2})-(\d{2})$/.exec(texte);
  const [annee, mois, jour] = francais
    ? [Number(francais[3]), Number(francais[2]), Number(francais[1])]
    : iso
      ? [Number(iso[1]), Number(iso[2]), Number(iso[3])]
      : [0, 0, 0];
  if (mois < 1 || mois > 12 || jour < 1 || jour > joursDuMois(annee, mois)) return null;
  return { annee, mois, jour };
}

export function joursDuMois(annee: number, mois: number): number {
  return new Date(Date.UTC(annee, mois, 0)).getUTCDate();
}

/** Monday 0 … Sunday 6. */
function rangDansLaSemaine({ annee, mois, jour }: Jour): number {
  return (new Date(Date.UTC(annee, mois - 1, jour)).getUTCDay() + 6) % 7;
}

/** The day `n` days after (or before) this one. */
export function decaler({ annee, mois, jour }: Jour, n: number): Jour {
  const date = new Date(Date.UTC(annee, mois - 1, jour + n));
  return { annee: date.getUTCFullYear(), mois: date.getUTCMonth() + 1, jour: date.getUTCDate() };
}

/** The same day `n` months later, or the month's last day when it has fewer. */
export function decalerMois({ annee, mois, jour }: Jour, n: number): Jour {
  const rang = annee * 12 + (mois - 1) + n;
  const nouvelle = { annee: Math.floor(rang / 12), mois: (rang % 12) + 1 };
  return { ...nouvelle, jour: Math.min(jour, joursDuMois(nouvelle.annee, nouvelle.mois)) };
}

/** Monday of the day's week, and Sunday. */
export function debutSemaine(jour: Jour): Jour {
  return decaler(jour, -rangDansLaSemaine(jour));
}
export function finSemaine(jour: Jour): Jour {
  return decaler(jour, 6 - rangDansLaSemaine(jour));
}

/** The weeks of a month, Monday to Sunday; days of the months around it are null. */
export function semainesDuMois(annee: number, mois: number): (Jour | null)[][] {
  const decalage = rangDansLaSemaine({ annee, mois, jour: 1 });
  const cases: (Jour | null)[] = Array.from({ length: decalage }, () => null);
  for (let jour = 1; jour <= joursDuMois(annee, mois); jour += 1) cases.push({ annee, mois, jour });
  while (cases.length % 7 !== 0) cases.push(null);
  const semaines: (Jour | null)[][] = [];
  for (let debut = 0; debut < cases.length; debut += 7) semaines.push(cases.slice(debut, debut + 7));
  return semaines;
}

export function memeJour(a: Jour | null, b: Jour | null): boolean {
  return a !== null && b !== null && a.annee === b.annee && a.mois === b.mois && a.jour === b.jour;
}

/** "mardi 3 mars 2026", the name a day's button gives assistive tools. */
export function jourEnLettres(jour: Jour): string {
  return `${JOURS[rangDansLaSemaine(jour)]} ${jour.jour} ${MOIS[jour.mois - 1]} ${jour.annee}`;
}
