import { useState } from 'preact/hooks';
import { ChoixFichier } from './ChoixFichier';
import { envoyerEnMorceaux } from '../../core/envoiMorceaux';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { Question } from '../../core/Question';
import type { EtatCarte, NomCouche, VueCarte } from './types';

const COUCHES: readonly [NomCouche, string][] = [
  ['regions', 'Régions et limites'],
  ['nomsRegions', 'Noms des régions'],
  ['departements', 'Départements (ADM2)'],
  ['nomsDepartements', 'Noms des départements (zoom)'],
  ['routes', 'Routes'],
  ['villages', 'Villages'],
  ['bassins', 'Bassins'],
];

interface ProprietesRegions {
  carte: VueCarte;
  etat: EtatCarte;
  modifier: (changement: Partial<EtatCarte>) => void;
  basculer: (couche: NomCouche, active: boolean) => void;
}

/** "Régions et départements": packs overlaid on the active one and the layer switches. */
export function PanneauRegions({ carte, etat, modifier, basculer }: ProprietesRegions) {
  const [erreur, setErreur] = useState<string | null>(null);

  async function superposer(cle: string, actif: boolean) {
    const reponse = await appeler('carte.superposerPack', { cle, actif });
    if (!reponse.ok) {
      setErreur(reponse.erreur);
      return;
    }
    setErreur(null);
    const autres = etat.superposes.filter((autre) => autre !== cle);
    modifier({ superposes: actif ? [...autres, cle] : autres });
  }

  return (
    <div class="carte-sig__boite">
      <h3>Régions et départements</h3>
      <p class="texte-secondaire">
        Cochez un pack pour le superposer au pack actif, sans supprimer ni remplacer les données enregistrées.
      </p>
      <div class="carte-sig__bascules">
        {carte.packs
          .filter((pack) => pack.id !== etat.actif)
          .map((pack) => (
            <label key={pack.id} class="carte-sig__bascule">
              <input
                type="checkbox"
                checked={etat.superposes.includes(pack.id)}
                onChange={(e) => void superposer(pack.id, e.currentTarget.checked)}
              />{' '}
              {pack.libelle}
            </label>
          ))}
      </div>
      <div class="carte-sig__bascules">
        {COUCHES.map(([couche, libelle]) => (
          <label key={couche} class="carte-sig__bascule">
            <input
              type="checkbox"
              checked={etat.couches[couche]}
              onChange={(e) => basculer(couche, e.currentTarget.checked)}
            />{' '}
            {libelle}
          </label>
        ))}
      </div>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      <p class="texte-secondaire">{carte.ligneNiveaux}</p>
    </div>
  );
}

interface ProprietesPacks {
  carte: VueCarte;
  etat: EtatCarte;
  modifier: (changement: Partial<EtatCarte>) => void;
  recharger: () => void;
}

type Envoi = { envoi?: string; cle?: string };

/** Under the map: adding a pack, the active pack, its removal and its status. */
export function PanneauPacks({ carte, etat, modifier, recharger }: ProprietesPacks) {
  const [erreur, setErreur] = useState<string | null>(null);
  const [occupe, setOccupe] = useState(false);
  const [retrait, setRetrait] = useState(false);

  function echec(message: string) {
    setErreur(message);
    setOccupe(false);
  }

  async function importer(fichier: File | undefined) {
    if (!fichier) return;
    setOccupe(true);
    let envoi = '';
    const reponse = await envoyerEnMorceaux<Envoi>(
      fichier,
      async (morceau, dernier) => {
        const recu = await appeler<Envoi>('carte.envoyerPack', {
          envoi,
          nom: fichier.name,
          taille: fichier.size,
          morceau,
          dernier,
        });
        if (recu.ok && recu.envoi) envoi = recu.envoi;
        return recu;
      },
      (recu) => recu.cle !== undefined,
    );
    if (!reponse.ok) return echec(reponse.erreur);
    setOccupe(false);
    setErreur(null);
    modifier({ actif: reponse.cle ?? null, superposes: etat.superposes.filter((cle) => cle !== reponse.cle) });
    recharger();
  }

  async function choisir(cle: string) {
    const reponse = await appeler('carte.choisirPack', { cle });
    if (!reponse.ok) return echec(reponse.erreur);
    setErreur(null);
    modifier({ actif: cle, superposes: etat.superposes.filter((autre) => autre !== cle) });
  }

  async function retirer() {
    if (etat.actif === null) return;
    setOccupe(true);
    const reponse = await appeler<{ actif: string | null }>('carte.retirerPack', { cle: etat.actif });
    setRetrait(false);
    if (!reponse.ok) return echec(reponse.erreur);
    setOccupe(false);
    setErreur(null);
    const retire = etat.actif;
    modifier({ actif: reponse.actif, superposes: etat.superposes.filter((cle) => cle !== retire) });
    recharger();
  }

  const actifListe = carte.packs.some((pack) => pack.id === etat.actif);
  return (
    <div class="carte-sig__packs">
      <ChoixFichier
        libelle="Ajouter un pack GeoJSON local"
        accept=".geojson,.json,application/geo+json,application/json"
        occupe={occupe}
        choisi={(fichier) => void importer(fichier)}
      />
      <label for="carte-sig-pack">Pack actif</label>
      <select id="carte-sig-pack" value={actifListe ? (etat.actif ?? '') : ''} onChange={(e) => void choisir(e.currentTarget.value)}>
        {!actifListe && <option value="">—</option>}
        {carte.packs.map((pack) => (
          <option key={pack.id} value={pack.id}>
            {pack.libelle}
          </option>
        ))}
      </select>
      {carte.retirable && (
        <button type="button" class="bouton-secondaire" disabled={occupe} onClick={() => setRetrait(true)}>
          Retirer ce pack
        </button>
      )}
      <p role="status">{carte.statutPack}</p>
      <p class="texte-secondaire">
        {'Vue active : ' +
          (carte.vue.vueFond ? 'fond du Niger' : 'bassins') +
          '. Les coordonnées GPS sont affichées selon leur position déclarée ; les points hors cadre ne sont pas déplacés artificiellement.'}
      </p>
      {(erreur ?? carte.erreurFonds) && <LigneMessage ton="erreur">{erreur ?? carte.erreurFonds}</LigneMessage>}
      <p class="texte-secondaire">
        Les données du fond proviennent uniquement du fichier GeoJSON importé. Distances, surfaces et limites foncières
        non certifiées. Un point représente les coordonnées déclarées, pas le périmètre du bassin. Les points d’eau sont
        affichés en bleu.
      </p>
      {retrait && (
        <Question
          titre="Retirer uniquement ce pack cartographique ?"
          libelleNon="Annuler"
          libelleOui="Retirer ce pack"
          non={() => setRetrait(false)}
          oui={() => void retirer()}
          danger
          occupe={occupe}
        >
          Les bassins et leurs contours ne seront pas supprimés.
        </Question>
      )}
    </div>
  );
}
