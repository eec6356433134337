import { appeler } from './passerelle';
import type { Structure } from './types';

export const typesStructure = [
  'Coopérative',
  'Ferme piscicole',
  'Groupement de pisciculteurs',
  'ONG',
  'Entreprise',
  'Administration',
] as const;

export function structureParDefaut(): Structure {
  return { nom: 'Coopérative de pisciculteurs pilote', type: 'Coopérative', region: '', commune: '', responsable: '' };
}

const texte = (valeur: unknown) => (typeof valeur === 'string' ? valeur : valeur == null ? '' : String(valeur));

/** The stored profile, or the default one when it cannot be read: start-up never stops here. */
export async function lireStructure(): Promise<Structure> {
  const reponse = await appeler<{ structure?: unknown }>('structure.lire');
  const lue = reponse.ok ? reponse.structure : undefined;
  if (typeof lue !== 'object' || lue === null || Array.isArray(lue)) return structureParDefaut();
  const champs = lue as Record<string, unknown>;
  return {
    ...champs,
    nom: texte(champs.nom),
    type: texte(champs.type),
    region: texte(champs.region),
    commune: texte(champs.commune),
    responsable: texte(champs.responsable),
  };
}
