// French display formats. The C++ core formats its documents the same way; both
// are checked against tests/cas/formats_fr.json.

const MOIS = [
  'janvier', 'février', 'mars', 'avril', 'mai', 'juin',
  'juillet', 'août', 'septembre', 'octobre', 'novembre', 'décembre',
];

/** Missing or empty counts as 0; fr-FR groups with U+202F and rounds half away from zero. */
export function formatNombre(valeur: unknown, decimales = 2): string {
  const nombre = valeur === null || valeur === undefined || valeur === '' ? 0 : Number(valeur);
  return nombre.toLocaleString('fr-FR', { maximumFractionDigits: decimales });
}

export function formatMontant(valeur: unknown): string {
  return formatNombre(valeur, 0) + ' FCFA';
}

/** YYYY-MM-DD becomes DD/MM/YYYY; any other text is shown as it is. */
export function formatDateFr(date: unknown): string {
  if (date === null || date === undefined || date === '') return '—';
  const texte = String(date);
  const iso = /^(\d{4})-(\d{2})-(\d{2})$/.exec(texte);
  return iso ? `${iso[3]}/${iso[2]}/${iso[1]}` : texte;
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** "4 mars 2025 à 09:15", in local time; built by hand so every web view writes it alike. */
export function formatDateHeureFr(date: Date): string {
  return (
    `${date.getDate()} ${MOIS[date.getMonth()]} ${date.getFullYear()}` +
    ` à ${deuxChiffres(date.getHours())}:${deuxChiffres(date.getMinutes())}`
  );
}
