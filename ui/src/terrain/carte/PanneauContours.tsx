import { useState } from 'preact/hooks';
import { ChoixFichier } from './ChoixFichier';
import { base64 } from '../../core/envoiMorceaux';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { Question } from '../../core/Question';
import type { VueCarte } from './types';

interface Proprietes {
  carte: VueCarte;
  afficher: boolean;
  basculer: (actif: boolean) => void;
  importe: (code: string) => void;
  centrer: (code: string) => void;
  retire: () => void;
}

/** "Contours GPS des bassins": one imported polygon per pond, its computed area, and its removal. */
export function PanneauContours({ carte, afficher, basculer, importe, centrer, retire }: Proprietes) {
  const [erreur, setErreur] = useState<string | null>(null);
  const [aRetirer, setARetirer] = useState<string | null>(null);
  const [occupe, setOccupe] = useState(false);

  async function importer(fichier: File | undefined) {
    if (!fichier) return;
    setOccupe(true);
    const reponse = await appeler<{ code: string }>('carte.importerContour', {
      contenu: base64(new Uint8Array(await fichier.arrayBuffer())),
    });
    setOccupe(false);
    if (!reponse.ok) {
      setErreur(reponse.erreur);
      return;
    }
    setErreur(null);
    importe(reponse.code);
  }

  async function retirer(code: string) {
    setOccupe(true);
    const reponse = await appeler('carte.retirerContour', { code });
    setOccupe(false);
    setARetirer(null);
    if (!reponse.ok) {
      setErreur(reponse.erreur);
      return;
    }
    retire();
  }

  return (
    <div class="carte-sig__boite">
      <h3>Contours GPS des bassins</h3>
      <ChoixFichier
        libelle="Importer un contour de bassin (GeoJSON)"
        accept=".geojson,.json,application/geo+json"
        occupe={occupe}
        choisi={(fichier) => void importer(fichier)}
      />
      <label class="carte-sig__bascule">
        <input type="checkbox" checked={afficher} onChange={(e) => basculer(e.currentTarget.checked)} /> Afficher
        les contours
      </label>
      <div class="carte-sig__boutons">
        {carte.lignesContours.map((ligne) => (
          <button key={ligne.code} type="button" class="bouton-secondaire" onClick={() => centrer(ligne.code)}>
            {'Centrer ' + ligne.code}
          </button>
        ))}
      </div>
      {carte.lignesContours.map((ligne) => (
        <p key={ligne.code}>
          {ligne.texte}
          <button type="button" class="bouton-secondaire" onClick={() => setARetirer(ligne.code)}>
            Retirer ce contour
          </button>
        </p>
      ))}
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      <p class="texte-secondaire">
        Un fichier GeoJSON par bassin, avec un seul polygone et la propriété « code » (ex. BAS-0001). Mesure indicative
        non cadastrale ; surface du registre non modifiée.
      </p>
      {aRetirer !== null && (
        <Question
          titre={'Retirer le contour GPS de ' + aRetirer + ' ?'}
          libelleNon="Annuler"
          libelleOui="Retirer ce contour"
          non={() => setARetirer(null)}
          oui={() => void retirer(aRetirer)}
          danger
          occupe={occupe}
        >
          Le registre Bassins ne sera pas modifié.
        </Question>
      )}
    </div>
  );
}
