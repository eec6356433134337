import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  PROGRESSION_INITIALE,
  avancer,
  pourcentage,
  texteEchecInstallation,
  texteProgression,
  SauvegardeImpossible,
  type EvenementProgres,
} from './miseAJour';

function suivre(evenements: EvenementProgres[]): number[] {
  const pourcents: number[] = [];
  let progression = PROGRESSION_INITIALE;
  for (const evenement of evenements) {
    progression = avancer(progression, evenement);
    pourcents.push(pourcentage(progression));
  }
  return pourcents;
}

describe('pourcentage du téléchargement', () => {
  it.each([
    [
      'longueur annoncée',
      [
        { evenement: 'Started', longueurTotale: 1000 },
        { evenement: 'Progress', longueurMorceau: 250 },
        { evenement: 'Progress', longueurMorceau: 254 },
        { evenement: 'Progress', longueurMorceau: 496 },
        { evenement: 'Finished' },
      ],
      [0, 25, 50, 99, 100],
    ],
    [
      'sans longueur : 0 jusqu’à la fin',
      [
        { evenement: 'Started' },
        { evenement: 'Progress', longueurMorceau: 65536 },
        { evenement: 'Progress', longueurMorceau: 10 },
        { evenement: 'Finished' },
      ],
      [0, 0, 0, 100],
    ],
    [
      'longueur nulle du serveur',
      [{ evenement: 'Started', longueurTotale: null }, { evenement: 'Progress', longueurMorceau: 5 }],
      [0, 0],
    ],
    [
      'jamais 100 avant la fin, même au-delà de la longueur annoncée',
      [
        { evenement: 'Started', longueurTotale: 100 },
        { evenement: 'Progress', longueurMorceau: 99.6 },
        { evenement: 'Progress', longueurMorceau: 50 },
        { evenement: 'Finished' },
      ],
      [0, 99, 99, 100],
    ],
  ] as [string, EvenementProgres[], number[]][])('%s', (_nom, evenements, attendus) => {
    expect(suivre(evenements)).toEqual(attendus);
  });

  it.each([
    [0, 'Téléchargement… 0 %'],
    [99, 'Téléchargement… 99 %'],
    [100, 'Installation… le logiciel va redémarrer.'],
  ])('%i → %s', (pourcent, texte) => {
    expect(texteProgression(pourcent)).toBe(texte);
  });

  it('textes d’échec', () => {
    expect(texteEchecInstallation(new Error('serveur injoignable'), '.')).toBe(
      'Installation impossible : serveur injoignable.',
    );
    expect(texteEchecInstallation(new SauvegardeImpossible('disque plein'), '. Vérifiez')).toBe(
      'Installation impossible : disque plein.',
    );
  });
});

// ---- The whole flow against a fake desktop host: what the page asked, in order.

type Hote = Record<string, (fenetre: Record<string, unknown>) => unknown>;

async function miseAJour(hote: Hote | null) {
  const commandes: string[] = [];
  const fenetre: Record<string, unknown> = { location: { href: 'nivoka://app/index.html' } };
  if (hote) {
    fenetre.hote = {
      postMessage: (texte: string) => {
        const message = JSON.parse(texte) as { id: number; commande: string };
        commandes.push(message.commande);
        queueMicrotask(() => {
          const reponse = hote[message.commande]?.(fenetre) ?? { ok: false, erreur: 'Commande inconnue' };
          (fenetre.__nivokaRepondre as (id: number, r: unknown) => void)(message.id, reponse);
        });
      },
    };
  }
  vi.stubGlobal('window', fenetre);
  vi.stubGlobal('sessionStorage', { getItem: () => null, setItem: () => {} });
  vi.resetModules();
  return { module: await import('./miseAJour'), commandes, fenetre };
}

function progres(fenetre: Record<string, unknown>, evenement: EvenementProgres): void {
  (fenetre.__nivokaProgresMiseAJour as ((e: EvenementProgres) => void) | undefined)?.(evenement);
}

const trouvee = { ok: true, valeur: { version: '1.1.0', body: 'Nouveau module.' } };

const installation: Hote = {
  update_check: () => trouvee,
  update_mode: () => ({ ok: true, valeur: 'utilisateur' }),
  update_install: (fenetre) => {
    progres(fenetre, { evenement: 'Started', longueurTotale: 200 });
    progres(fenetre, { evenement: 'Progress', longueurMorceau: 100 });
    progres(fenetre, { evenement: 'Progress', longueurMorceau: 100 });
    progres(fenetre, { evenement: 'Finished' });
    return { ok: true, valeur: null };
  },
  app_restart: () => ({ ok: true, valeur: null }),
};

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('vérification et installation', () => {
  it('hors de l’application de bureau : rien, sans rien demander', async () => {
    const { module, commandes } = await miseAJour(null);
    expect(await module.verifierMiseAJour(async () => {})).toBeNull();
    expect(await module.gestionInstallation()).toBeNull();
    expect(commandes).toEqual([]);
  });

  it.each([
    ['dossier de l’utilisateur', { ok: true, valeur: 'utilisateur' }, 'utilisateur', false],
    ['paquet du système', { ok: true, valeur: 'systeme' }, 'systeme', true],
    ['hôte qui ne sait pas le dire', { ok: false, erreur: 'Commande inconnue' }, 'systeme', true],
  ])('installation : %s', async (_nom, reponse, gestion, parLeSysteme) => {
    const { module, commandes } = await miseAJour({ update_check: () => trouvee, update_mode: () => reponse });
    expect(await module.gestionInstallation()).toBe(gestion);
    expect((await module.verifierMiseAJour(async () => {}))?.parLeSysteme).toBe(parLeSysteme);
    expect(commandes).toEqual(['update_mode', 'update_check', 'update_mode']);
  });

  it.each([
    ['rien de neuf', { ok: true, valeur: null }, null],
    ['notes absentes', { ok: true, valeur: { version: '1.0.5', body: null } }, { version: '1.0.5', notes: '' }],
    ['trouvée', trouvee, { version: '1.1.0', notes: 'Nouveau module.' }],
  ])('%s', async (_nom, reponse, attendue) => {
    const { module } = await miseAJour({ update_check: () => reponse });
    const resultat = await module.verifierMiseAJour(async () => {});
    expect(resultat && { version: resultat.version, notes: resultat.notes }).toEqual(attendue);
  });

  it('vérification impossible : le message du programme de mise à jour', async () => {
    const { module } = await miseAJour({ update_check: () => ({ ok: false, erreur: 'serveur injoignable' }) });
    await expect(module.verifierMiseAJour(async () => {})).rejects.toThrow('serveur injoignable');
  });

  it('sauvegarde, téléchargement, installation puis redémarrage', async () => {
    const { module, commandes, fenetre } = await miseAJour(installation);
    const etapes: string[] = [];
    const trouvee = await module.verifierMiseAJour(async () => {
      etapes.push('sauvegarde');
    });
    await trouvee!.installer((pourcent) => etapes.push(String(pourcent)));
    expect(etapes).toEqual(['sauvegarde', '0', '0', '50', '99', '100', '100']);
    expect(commandes).toEqual(['update_check', 'update_mode', 'update_install', 'app_restart']);
    expect(fenetre.__nivokaProgresMiseAJour).toBeUndefined();
  });

  it('sauvegarde impossible : rien n’est installé', async () => {
    const { module, commandes } = await miseAJour(installation);
    const trouvee = await module.verifierMiseAJour(async () => {
      throw new Error('dossier de sauvegarde introuvable');
    });
    const echec = trouvee!.installer(() => {});
    await expect(echec).rejects.toBeInstanceOf(module.SauvegardeImpossible);
    await expect(echec).rejects.toThrow('Installation impossible : dossier de sauvegarde introuvable');
    expect(commandes).toEqual(['update_check', 'update_mode']);
  });

  it('installation refusée : pas de redémarrage, et une autre peut suivre', async () => {
    let refus = true;
    const { module, commandes } = await miseAJour({
      ...installation,
      update_install: (fenetre) =>
        refus ? { ok: false, erreur: 'la signature ne correspond pas' } : installation.update_install!(fenetre),
    });
    const trouvee = await module.verifierMiseAJour(async () => {});
    await expect(trouvee!.installer(() => {})).rejects.toThrow('la signature ne correspond pas');
    refus = false;
    await trouvee!.installer(() => {});
    expect(commandes).toEqual(['update_check', 'update_mode', 'update_install', 'update_install', 'app_restart']);
  });

  it('deux demandes à la fois : une seule installation, suivie par les deux', async () => {
    const { module, commandes } = await miseAJour(installation);
    const trouvee = await module.verifierMiseAJour(async () => {});
    const premiers: number[] = [];
    const seconds: number[] = [];
    await Promise.all([trouvee!.installer((p) => premiers.push(p)), trouvee!.installer((p) => seconds.push(p))]);
    expect(commandes).toEqual(['update_check', 'update_mode', 'update_install', 'app_restart']);
    expect(premiers.at(-1)).toBe(100);
    expect(seconds).toEqual(premiers);
  });
});
