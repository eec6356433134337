import { describe, expect, it, vi } from 'vitest';

const reponses: unknown[] = [];
vi.mock('./passerelle', () => ({
  appeler: vi.fn(async (commande: string) => {
    expect(commande).toBe('demarrage.preparation');
    return reponses.shift();
  }),
}));

const { attendrePreparation, textePreparation } = await import('./preparation');

describe('préparation des données', () => {
  it.each([
    [0, 'Préparation des données : 0 %'],
    [45, 'Préparation des données : 45 %'],
    [44.6, 'Préparation des données : 45 %'],
    [100, 'Préparation des données : 100 %'],
    [130, 'Préparation des données : 100 %'],
  ])('%s → %s', (pourcentage, attendu) => {
    expect(textePreparation(pourcentage)).toBe(attendu);
  });

  it('shows each reported percentage until the core is ready, and a refusal ends the wait', async () => {
    reponses.push(
      { ok: true, prete: false, pourcentage: 0 },
      { ok: true, prete: false, pourcentage: 45 },
      { ok: true, prete: true, pourcentage: 100 },
    );
    const montres: number[] = [];
    const attentes: number[] = [];
    await attendrePreparation(
      (pourcentage) => montres.push(pourcentage),
      async (ms) => {
        attentes.push(ms);
      },
    );
    expect(montres).toEqual([0, 45]);
    expect(attentes).toEqual([250, 250]);

    reponses.push({ ok: false, erreur: 'Commande inconnue : demarrage.preparation' });
    await attendrePreparation(() => montres.push(-1), async () => {});
    expect(montres).toEqual([0, 45]);
  });
});
