import type { Localite, VueCarte } from './types';

interface Proprietes {
  carte: VueCarte;
  recherche: string;
  modifierRecherche: (recherche: string) => void;
  noms: boolean;
  basculerNoms: (actif: boolean) => void;
  choisir: (localite: Localite) => void;
}

/** Search of the named localities of the visible packs; choosing one focuses the map on it. */
export function RechercheLocalite({ carte, recherche, modifierRecherche, noms, basculerNoms, choisir }: Proprietes) {
  return (
    <div class="carte-sig__recherche">
      <label for="carte-sig-recherche">Rechercher une localité</label>
      <input
        id="carte-sig-recherche"
        type="search"
        placeholder="Nom du village..."
        value={recherche}
        onInput={(e) => modifierRecherche(e.currentTarget.value)}
      />
      <label class="carte-sig__bascule">
        <input type="checkbox" checked={noms} onChange={(e) => basculerNoms(e.currentTarget.checked)} />
        Afficher les noms sur la carte
      </label>
      <p class="texte-secondaire">{carte.localitesNommees}</p>
      {carte.resultats && !carte.localite && (
        <div class="carte-sig__resultats">
          {carte.resultats.length === 0 ? (
            <p class="texte-secondaire">Aucune localité correspondante dans le fond importé.</p>
          ) : (
            carte.resultats.map((resultat, i) => (
              <button key={i} type="button" class="bouton-secondaire" onClick={() => choisir(resultat)}>
                {resultat.libelle}
              </button>
            ))
          )}
        </div>
      )}
    </div>
  );
}
