import { describe, expect, it } from 'vitest';
import { annonce, dureeToast, texteToast } from './toast';

describe('durée du toast', () => {
  it.each([
    ['70 caractères', 'a'.repeat(70), 2_600],
    ['71 caractères', 'a'.repeat(71), 4_500],
    ['69 caractères et un emoji', 'a'.repeat(69) + '🐟', 2_600],
  ])('%s', (_nom, message, duree) => {
    expect(dureeToast(message)).toBe(duree);
  });
});

describe('texte du toast', () => {
  it('marque un succès, jamais un refus', () => {
    expect(texteToast('Ferme enregistrée', 'succes')).toBe('✓ Ferme enregistrée');
    expect(texteToast('Suppression refusée : 1 ferme(s) rattachée(s) à ce pisciculteur', 'refus')).toBe(
      'Suppression refusée : 1 ferme(s) rattachée(s) à ce pisciculteur',
    );
  });
  it.each([
    [{ ok: true as const, message: 'Article supprimé' }, ['Article supprimé', 'succes']],
    [{ ok: false as const, erreur: 'Article introuvable' }, ['Article introuvable', 'refus']],
  ])('annonce %j', (reponse, attendu) => {
    expect(annonce(reponse)).toEqual(attendu);
  });
});
