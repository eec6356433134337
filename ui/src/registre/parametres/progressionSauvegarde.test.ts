import { describe, expect, it } from 'vitest';
import { texteProgression } from './progressionSauvegarde';

describe('texteProgression', () => {
  it.each([
    [{ enCours: false, etape: 0, octets: 0, total: 0 }, ''],
    [{ enCours: true, etape: 1, octets: 0, total: 0 }, 'Contrôle du fichier…'],
    [
      { enCours: true, etape: 1, octets: 912_345_678, total: 2_104_000_000 },
      'Contrôle du fichier : 43 % (912 Mo sur 2\u202f104 Mo)',
    ],
    [{ enCours: true, etape: 2, octets: 1_234_500_000, total: 0 }, 'Copie de sécurité : 1\u202f235 Mo écrits'],
    [
      { enCours: true, etape: 3, octets: 2_104_000_000, total: 2_104_000_000 },
      'Restauration des données : 100 % (2\u202f104 Mo sur 2\u202f104 Mo)',
    ],
    [{ enCours: true, etape: 4, octets: 0, total: 0 }, 'Préparation des écrans…'],
  ])('%o → %s', (progression, texte) => {
    expect(texteProgression(progression)).toBe(texte);
  });
});
