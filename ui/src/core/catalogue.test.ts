import { describe, expect, it } from 'vitest';
import { catalogueModules, moduleOuAccueil } from './catalogue';

describe('catalogue des modules', () => {
  it('liste 31 modules aux identifiants uniques, du tableau de bord aux paramètres', () => {
    const ids = catalogueModules.map((module) => module.id);
    expect(ids).toHaveLength(31);
    expect(new Set(ids).size).toBe(31);
    expect([ids[0], ids[30]]).toEqual(['dashboard', 'parametres']);
  });

  it.each([
    ['eau', 'Qualité de l’eau'],
    ['ventes-achats', 'Ventes & achats'],
    ['inconnu', 'Tableau de bord'],
    ['', 'Tableau de bord'],
  ])('moduleOuAccueil(%j) → %s', (id, libelle) => {
    expect(moduleOuAccueil(id).libelle).toBe(libelle);
  });
});
