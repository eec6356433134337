import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { PanneauActivite, PanneauAlertes, PanneauMouvements } from './Panneaux';
import type { CarteTableau, VueTableauDeBord } from './reponses';
import './tableau_de_bord.css';

interface ProprietesSection {
  surtitre: string;
  titre: string;
  /** The name of the card group for assistive tools. */
  groupe?: string;
  cartes: CarteTableau[];
  /** Three cards a row (the six essential figures in two rows). */
  parTrois?: boolean;
}

function Section(props: ProprietesSection) {
  return (
    <section class={'section-accueil' + (props.parTrois ? ' section-accueil--par-trois' : '')}>
      <p class="surtitre">{props.surtitre}</p>
      <h2 class="section-accueil__titre">{props.titre}</h2>
      <GrilleChiffres libelle={props.groupe}>
        {props.cartes.map((carte) => (
          <CarteChiffre key={carte.libelle} libelle={carte.libelle} valeur={carte.valeur} detail={carte.detail} />
        ))}
      </GrilleChiffres>
    </section>
  );
}

/** The home screen: what the registers say, computed by the core each time the screen opens. */
export function TableauDeBord({ ouvrirModule, ouvrirStructure }: ProprietesEcran) {
  const { donnees: vue, erreur } = useRequete<VueTableauDeBord>('tableauDeBord.lire');
  const nouvelleFerme = () => ouvrirModule('fermes', { genre: 'nouveau' });
  return (
    <>
      <header class="carte accueil">
        <div class="accueil__texte">
          <span class="badge badge--vert">✓ NIVOKA Pisciculture Pro v1.0 · Pilotage</span>
          <h1 class="accueil__titre">Pilotez vos bassins et vos lots de poissons</h1>
          <p class="texte-secondaire">
            Les indicateurs ci-dessous sont calculés automatiquement à partir des données déjà enregistrées dans
            NIVOKA Pisciculture : lots, mortalités, échantillonnages, qualité de l’eau, récoltes et finances.
          </p>
          <div class="accueil__actions">
            <button type="button" class="bouton-principal" onClick={nouvelleFerme}>
              Enregistrer une ferme
            </button>
            <button type="button" class="bouton-secondaire" onClick={() => ouvrirModule('lots')}>
              Ouvrir les lots de poissons
            </button>
            <button type="button" class="bouton-secondaire" onClick={ouvrirStructure}>
              Configurer la structure
            </button>
          </div>
        </div>
        <img class="accueil__logo" src="/logo-nivoka.png" alt="NIVOKA Sahel" />
      </header>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          <Section
            surtitre="IMPACT"
            titre="Indicateurs essentiels"
            groupe="Indicateurs d’impact"
            cartes={vue.indicateurs}
            parTrois
          />
          {vue.especes.length > 0 && <Section surtitre="POISSONS" titre="Effectifs par espèce" cartes={vue.especes} />}
          <Section
            surtitre="GESTION"
            titre="Impact économique"
            groupe="Indicateurs économiques"
            cartes={vue.economie}
          />
          <Section
            surtitre="PRODUCTION"
            titre="Comparaison annuelle"
            groupe="Comparaison annuelle"
            cartes={vue.comparaison}
          />
          <div class="panneaux-accueil">
            <PanneauAlertes panneau={vue.alertes} ouvrirModule={ouvrirModule} />
            <PanneauMouvements mouvements={vue.mouvements} ouvrirModule={ouvrirModule} />
            <PanneauActivite activite={vue.activite} ouvrirModule={ouvrirModule} />
          </div>
        </>
      )}
    </>
  );
}
