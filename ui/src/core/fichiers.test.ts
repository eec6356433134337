import { describe, expect, it } from 'vitest';
import { nomFichierSauvegarde } from './fichiers';
import { nomFichierDocumentCommercial } from './telechargement';

describe('noms des fichiers téléchargés par le navigateur', () => {
  it.each([
    ['2025-03-14-090503', 'manuelle', 'sauvegarde-pisciculture-2025-03-14-090503.json'],
    ['2025-03-14-090503', 'automatique', 'sauvegarde-pisciculture-2025-03-14-090503.json'],
    ['2025-03-14-090503', 'avant-restauration', 'avant-restauration-pisciculture-2025-03-14-090503.json'],
  ])('sauvegarde %s (%s) → %s', (horodatage, motif, attendu) => {
    expect(nomFichierSauvegarde(horodatage, motif)).toBe(attendu);
  });

  it('document commercial refusé en onglet : type, tiret, référence', () => {
    expect(nomFichierDocumentCommercial('Facture', 'VTE-0001')).toBe('Facture-VTE-0001.html');
  });
});
