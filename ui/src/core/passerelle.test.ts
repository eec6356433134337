import { afterEach, describe, expect, it, vi } from 'vitest';

// passerelle.ts runs in a page: these tests give it a small fake browser (window, document, fetch,
// object addresses) that notes what the page did, then import it afresh.

type ReponseServeur = 'muet' | 'illisible' | object;

interface Onglet {
  location: { href: string };
  close: () => void;
  ferme: boolean;
}

interface Traces {
  appels: { adresse: string; corps: unknown }[];
  telechargements: { nom: string; type: string }[];
  onglets: { adresse: string; type: string }[];
  delais: number[];
  blobs: Map<string, Blob>;
}

function nouvelOnglet(): Onglet {
  const onglet: Onglet = { location: { href: 'about:blank' }, ferme: false, close: () => (onglet.ferme = true) };
  return onglet;
}

async function passerelle(reponse: ReponseServeur, options: { ongletRefuse?: boolean; bureau?: boolean } = {}) {
  const traces: Traces = { appels: [], telechargements: [], onglets: [], delais: [], blobs: new Map() };
  let numero = 0;
  const URLReelle = globalThis.URL;
  vi.stubGlobal(
    'URL',
    class extends URLReelle {
      static createObjectURL(contenu: Blob): string {
        const adresse = 'blob:essai/' + ++numero;
        traces.blobs.set(adresse, contenu);
        return adresse;
      }
      static revokeObjectURL(): void {}
    },
  );
  const fenetre: Record<string, unknown> = {
    location: { href: 'http://127.0.0.1:4000/?jeton=abc' },
    history: { state: null, replaceState: () => {} },
    setTimeout: (_f: () => void, delai: number) => traces.delais.push(delai),
    open: (adresse: string) => {
      if (options.ongletRefuse) return null;
      traces.onglets.push({ adresse, type: traces.blobs.get(adresse)?.type ?? '' });
      return nouvelOnglet();
    },
  };
  if (options.bureau) {
    fenetre.hote = {
      postMessage: (texte: string) => {
        const message = JSON.parse(texte) as { id: number };
        queueMicrotask(() => (fenetre.__nivokaRepondre as (id: number, r: unknown) => void)(message.id, reponse));
      },
    };
  }
  vi.stubGlobal('window', fenetre);
  vi.stubGlobal('sessionStorage', { getItem: () => null, setItem: () => {} });
  vi.stubGlobal('document', {
    body: { appendChild: () => {} },
    createElement: () => {
      const lien = { href: '', download: '', style: {}, remove: () => {} };
      return {
        ...lien,
        click() {
          traces.telechargements.push({ nom: this.download, type: traces.blobs.get(this.href)?.type ?? '' });
        },
      };
    },
  });
  vi.stubGlobal('fetch', async (adresse: string, init: { body: string }) => {
    traces.appels.push({ adresse, corps: JSON.parse(init.body) });
    if (reponse === 'muet') throw new TypeError('Failed to fetch');
    return { text: async () => (reponse === 'illisible' ? '<html>404</html>' : JSON.stringify(reponse)) };
  });
  vi.resetModules();
  return { module: await import('./passerelle'), traces };
}

afterEach(() => {
  vi.unstubAllGlobals();
});

const octets = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0x2d]);

describe('rapports PDF et CSV', () => {
  it.each([
    ['serveur arrêté', 'muet' as const],
    ['réponse illisible', 'illisible' as const],
    ['réponse sans statut', { valeur: 1 }],
  ])('%s : le navigateur télécharge', async (_nom, reponse) => {
    const { module, traces } = await passerelle(reponse);
    expect(await module.enregistrerPdf('lots-pisciculture.pdf', octets, 'JVBERi0=')).toEqual({
      ok: true,
      valeur: { path: 'Téléchargements du navigateur / lots-pisciculture.pdf', opened: false },
    });
    expect(await module.enregistrerCsv('eau-pisciculture.csv', 'a;b')).toEqual({
      ok: true,
      valeur: 'Téléchargements du navigateur / eau-pisciculture.csv',
    });
    expect(traces.telechargements).toEqual([
      { nom: 'lots-pisciculture.pdf', type: 'application/pdf' },
      { nom: 'eau-pisciculture.csv', type: 'text/csv;charset=utf-8' },
    ]);
    expect(traces.delais).toEqual([30_000, 30_000]);
    expect(traces.appels).toEqual([
      { adresse: '/api/save_report_pdf', corps: { filename: 'lots-pisciculture.pdf', contentB64: 'JVBERi0=' } },
      { adresse: '/api/save_report_csv', corps: { filename: 'eau-pisciculture.csv', content: 'a;b' } },
    ]);
  });

  it.each([
    ['refus du serveur', { ok: false, erreur: 'Nom de PDF invalide ou contenu trop volumineux' }],
    ['écrit par le serveur', { ok: true, valeur: { path: '/home/awa/Téléchargements/x.pdf', opened: true } }],
    ['jeton refusé', { ok: false, erreur: "Jeton d'accès absent ou invalide." }],
  ])('%s : la réponse telle quelle, rien téléchargé', async (_nom, reponse) => {
    const { module, traces } = await passerelle(reponse);
    expect(await module.enregistrerPdf('lots-pisciculture.pdf', octets, 'JVBERi0=')).toEqual(reponse);
    expect(await module.enregistrerCsv('lots-pisciculture.csv', 'x')).toEqual(reponse);
    expect(traces.telechargements).toEqual([]);
  });
});

describe('document commercial', () => {
  const html = '<!doctype html><p>Facture</p>';
  const chemin = '/tmp/nivoka-pisci-documents-commerciaux/Facture-VTE-0001-42-1.html';
  const ecrit = (opened: boolean) => ({ ok: true, valeur: { path: chemin, opened } });
  const montre = (ouvert: boolean) => ({ ok: true, valeur: { chemin, ouvert } });

  it('écrit par le serveur sans l’ouvrir, et montré une fois, dans l’onglet ouvert au clic', async () => {
    const { module, traces } = await passerelle(ecrit(false));
    const onglet = module.ouvrirOngletVide() as unknown as Onglet;
    expect(traces.onglets).toEqual([{ adresse: '', type: '' }]);
    expect(await module.ouvrirDocumentCommercial(html, 'VTE-0001', 'Facture', onglet as unknown as Window)).toEqual(
      montre(true),
    );
    expect(traces.blobs.get(onglet.location.href)?.type).toBe('text/html;charset=utf-8');
    expect(await traces.blobs.get(onglet.location.href)?.text()).toBe(html);
    expect(traces.delais).toEqual([60_000]);
    expect(traces.appels).toEqual([
      {
        adresse: '/api/open_commercial_document',
        corps: { html, reference: 'VTE-0001', kind: 'Facture', ouvrir: false },
      },
    ]);
  });

  it.each([
    ['un programme l’a ouvert', true],
    ['aucun programme ne l’a ouvert : la page le montrera', false],
  ])('onglet refusé : le serveur l’ouvre, %s', async (_nom, opened) => {
    const { module, traces } = await passerelle(ecrit(opened), { ongletRefuse: true });
    const onglet = module.ouvrirOngletVide();
    expect(onglet).toBeNull();
    expect(await module.ouvrirDocumentCommercial(html, 'VTE-0001', 'Facture', onglet)).toEqual(montre(opened));
    expect(traces.appels).toEqual([
      {
        adresse: '/api/open_commercial_document',
        corps: { html, reference: 'VTE-0001', kind: 'Facture', ouvrir: true },
      },
    ]);
    expect(traces.telechargements).toEqual([]);
  });

  it('refus du serveur : dit, et l’onglet vide refermé', async () => {
    const refus = { ok: false, erreur: 'Reference de document invalide' };
    const { module, traces } = await passerelle(refus);
    const onglet = nouvelOnglet();
    expect(await module.ouvrirDocumentCommercial(html, 'VTE_1', 'Facture', onglet as unknown as Window)).toEqual(refus);
    expect(onglet.ferme).toBe(true);
    expect(onglet.location.href).toBe('about:blank');
    expect(traces.telechargements).toEqual([]);
  });

  it('sans onglet donné : le serveur seul l’ouvre', async () => {
    const { module, traces } = await passerelle(ecrit(true));
    expect(await module.ouvrirDocumentCommercial(html, 'REC-0001', 'Reçu')).toEqual(montre(true));
    expect(traces.onglets).toEqual([]);
    expect(traces.telechargements).toEqual([]);
  });

  const typeHtml = 'text/html;charset=utf-8';
  it.each([
    ["dans l'onglet donné", true, false, [], []],
    ['dans un nouvel onglet', false, false, [{ type: typeHtml }], []],
    [
      'téléchargé quand l’onglet est refusé',
      false,
      true,
      [],
      [{ nom: "Bon d'achat-ACH-0001.html", type: typeHtml }],
    ],
  ])('serveur arrêté : montré par le navigateur %s', async (_nom, avecOnglet, ongletRefuse, onglets, fichiers) => {
    const { module, traces } = await passerelle('muet', { ongletRefuse });
    const onglet = avecOnglet ? nouvelOnglet() : undefined;
    const reponse = await module.ouvrirDocumentCommercial(html, 'ACH-0001', "Bon d'achat", onglet as unknown as Window);
    expect(reponse).toEqual({ ok: true, valeur: { chemin: '', ouvert: true } });
    if (onglet) expect(traces.blobs.get(onglet.location.href)?.type).toBe('text/html;charset=utf-8');
    expect(traces.onglets.map(({ type }) => ({ type }))).toEqual(onglets);
    expect(traces.telechargements).toEqual(fichiers);
    expect(traces.delais).toEqual([60_000]);
  });

  it('application de bureau : pas d’onglet, l’hôte montre le document', async () => {
    const { module, traces } = await passerelle(ecrit(true), { bureau: true });
    expect(module.ouvrirOngletVide()).toBeNull();
    expect(await module.ouvrirDocumentCommercial(html, 'VTE-0001', 'Facture', null)).toEqual(montre(true));
    expect(traces.onglets).toEqual([]);
    expect(traces.appels).toEqual([]);
  });
});
