// What the registers hold may change with any command that is not a reading: those who show a figure
// drawn from every register (the sidebar's alert badge) are told after each such command succeeds.

// The actions of the core's commands that only read.
const LECTURES = new Set([
  'analyser', 'apercu', 'biomasseDepart', 'bon', 'calculer', 'calculs', 'choix', 'courbe', 'destinations',
  'etat', 'facture', 'fiche', 'historique', 'indication', 'lire', 'lister', 'nombre', 'options', 'packs', 'recu',
  'rendement', 'verifierSuppression', 'volume', 'vue',
]);

/** True for a core command ("module.action") that may have changed a register. */
export function modifieLesRegistres(commande: string): boolean {
  const point = commande.indexOf('.');
  // Host commands (files, updates) touch no register.
  if (point < 0) return false;
  return !LECTURES.has(commande.slice(point + 1));
}

type Ecouteur = () => void;
const ecouteurs = new Set<Ecouteur>();

/** Called after every successful command that may have changed a register; answers the unsubscription. */
export function surModification(ecouteur: Ecouteur): () => void {
  ecouteurs.add(ecouteur);
  return () => ecouteurs.delete(ecouteur);
}

export function signalerSiModification(commande: string): void {
  if (!modifieLesRegistres(commande)) return;
  for (const ecouteur of ecouteurs) ecouteur();
}
