import { describe, expect, it } from 'vitest';
import { modifieLesRegistres, signalerSiModification, surModification } from './modifications';

describe('modifieLesRegistres', () => {
  it.each([
    ['alimentation.distribuer', true],
    ['eau.enregistrer', true],
    ['encaissements.confirmer', true],
    ['lots.supprimer', true],
    ['alertes.nombre', false],
    ['sante.lire', false],
    ['lots.lister', false],
    ['lots.choix', false],
    ['fermes.options', false],
    ['save_report_pdf', false],
  ])('%s → %s', (commande, attendu) => {
    expect(modifieLesRegistres(commande)).toBe(attendu);
  });

  it('tells its listeners after a write only, until they leave', () => {
    let appels = 0;
    const quitter = surModification(() => appels++);
    signalerSiModification('stocks.mouvementer');
    signalerSiModification('stocks.lire');
    quitter();
    signalerSiModification('stocks.mouvementer');
    expect(appels).toBe(1);
  });
});
