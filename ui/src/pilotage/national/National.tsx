import { useId, useState } from 'preact/hooks';
import type { ProprietesEcran } from '../../core/ecran';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Consolidation } from './Consolidation';
import type { VueNational } from './reponses';
import './national.css';

function Choix(props: { libelle: string; tous: string; valeur: string; choix: string[]; modifier: (v: string) => void }) {
  const id = useId();
  return (
    <div class="champ">
      <label for={id}>{props.libelle}</label>
      <select id={id} value={props.valeur} onChange={(e) => props.modifier(e.currentTarget.value)}>
        <option value="">{props.tous}</option>
        {props.choix.map((nom) => (
          <option key={nom} value={nom}>
            {nom}
          </option>
        ))}
      </select>
    </div>
  );
}

const VIDES = { region: '', departement: '', commune: '', espece: '' };

/** The "Tableau national" module: the local registers consolidated by territory of Niger and by sector. */
export function National(_: ProprietesEcran) {
  const [secteur, setSecteur] = useState('toutes');
  const [filtres, setFiltres] = useState(VIDES);
  const idPays = useId();
  const { donnees: vue, erreur, recharger } = useRequete<VueNational>('national.lire', { secteur, ...filtres });
  const changer = (champ: keyof typeof VIDES, valeur: string) => {
    if (champ === 'region') setFiltres({ ...filtres, region: valeur, departement: '', commune: '' });
    else if (champ === 'departement') setFiltres({ ...filtres, departement: valeur, commune: '' });
    else setFiltres({ ...filtres, [champ]: valeur });
  };
  const reinitialiser = () => {
    setFiltres(VIDES);
    void recharger();
  };
  return (
    <>
      <header class="carte national-bandeau">
        <p class="surtitre">NIVOKA PISCICULTURE PRO · OBSERVATOIRE TERRITORIAL</p>
        <h1 class="en-tete-module__titre">🇳🇪 Tableau national du Niger</h1>
        <p>Pilotage piscicole · Territoires · Filières aquacoles · Indicateurs opérationnels</p>
        <p>
          <span class="badge badge--vert">● HORS LIGNE</span> <span class="badge badge--vert">LECTURE SEULE</span>
        </p>
        <p class="texte-secondaire">
          Périmètre : données enregistrées dans cette installation NIVOKA Pisciculture. Aucun chiffre présenté ici ne
          constitue une statistique nationale officielle.
        </p>
      </header>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          <div class="national-secteurs" role="group" aria-label="Filières">
            {vue.secteurs.map((s) => (
              <button
                key={s.id}
                type="button"
                class={s.id === vue.secteur ? 'national-secteur national-secteur--choisi' : 'national-secteur'}
                aria-pressed={s.id === vue.secteur}
                onClick={() => {
                  setSecteur(s.id);
                  setFiltres({ ...filtres, espece: '' });
                }}
              >
                <span aria-hidden="true">{s.icone}</span> <strong>{s.libelle}</strong>
                <span class="texte-secondaire national-secteur__sous-titre">{s.sousTitre}</span>
              </button>
            ))}
          </div>
          <SectionRegistre
            titre="Explorer le territoire"
            texte="Référentiel : 8 régions du Niger · Départements et communes disponibles dans les registres locaux"
            action={{ libelle: '↻ Actualiser / Réinitialiser', executer: reinitialiser }}
          >
            <div class="national-filtres">
              <div class="champ">
                <label for={idPays}>Pays</label>
                <select id={idPays}>
                  <option>🇳🇪 Niger</option>
                </select>
              </div>
              <Choix libelle="Région" tous="Toutes les régions" valeur={filtres.region} choix={vue.choix.regions} modifier={(v) => changer('region', v)} />
              <Choix libelle="Département" tous="Tous les départements" valeur={filtres.departement} choix={vue.choix.departements} modifier={(v) => changer('departement', v)} />
              <Choix libelle="Commune" tous="Toutes les communes" valeur={filtres.commune} choix={vue.choix.communes} modifier={(v) => changer('commune', v)} />
              <Choix libelle="Espèce" tous="Toutes les espèces" valeur={filtres.espece} choix={vue.choix.especes} modifier={(v) => changer('espece', v)} />
            </div>
            <p class="texte-secondaire">
              Les départements et communes ne constituent pas encore un référentiel national exhaustif. Les noms issus
              des registres sont rapprochés sans distinction de casse ou d'accents. Une région sans enregistrement reste
              visible.
            </p>
          </SectionRegistre>
          {vue.transformation !== null ? (
            <SectionRegistre titre="Transformation">
              <p aria-hidden="true">🏭</p>
              <p>
                Espace de pilotage des unités de transformation du poisson (fumoirs, séchoirs, ateliers de filetage) et
                de leurs opérations. Les registres spécialisés et leurs indicateurs devront être développés et vérifiés
                avant toute consolidation nationale.
              </p>
              <p>{vue.transformation}</p>
              <p class="texte-secondaire">
                Architecture prête pour une future extension multi-pays, après intégration de référentiels administratifs
                vérifiés.
              </p>
            </SectionRegistre>
          ) : (
            <Consolidation vue={vue} />
          )}
        </>
      )}
      <p class="texte-secondaire">
        NIVOKA Pisciculture Pro · Données locales exclusivement · Lecture seule · Hors ligne · Unités de production
        conservées séparément · Aucun ajout aux stocks.
      </p>
    </>
  );
}
