import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { BarreFiltres, ChampFiltre } from '../../core/BarreFiltres';
import { CarteChiffre } from '../../core/CarteChiffre';
import { catalogueModules } from '../../core/catalogue';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVide } from '../../core/EtatVide';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { classePriorite } from '../../core/priorites';
import { useRequete } from '../../core/requete';
import type { Alerte } from '../../core/types';
import type { VueAlertes } from './reponses';
import './alertes.css';

const TOUTES = 'Toutes';
const TOUS = 'Tous';
const PRIORITES = [TOUTES, 'Urgent', 'Attention', 'Information'];

const NOTE =
  'Moteur de règles local, sans réseau. Seuils indicatifs : eau comparée aux seuils de l’espèce (relevés de moins de 7 jours), mortalité de 2 % (attention) ou 5 % (urgent) sur 7 jours, densité supérieure au maximum du bassin, rappels à 15 jours, autonomie en aliment inférieure à 15 jours, factures non soldées après 30 jours.';

const modulesConnus = new Set(catalogueModules.map((module) => module.id));
const collationFr = new Intl.Collator('fr');

function CarteAlerte({ alerte, ouvrirModule }: { alerte: Alerte; ouvrirModule: (id: string) => void }) {
  return (
    <article class={'carte-alerte ' + classePriorite(alerte.priorite)}>
      <p class="carte-alerte__ligne">{(alerte.priorite + ' · ' + alerte.domaine).toLocaleUpperCase('fr')}</p>
      <h3 class="carte-alerte__titre">{alerte.titre}</h3>
      <p class="carte-alerte__detail">{alerte.detail}</p>
      {modulesConnus.has(alerte.module) && (
        <button type="button" class="bouton-secondaire" onClick={() => ouvrirModule(alerte.module)}>
          Ouvrir le module
        </button>
      )}
    </article>
  );
}

/** The "Alertes" module: what the registers call for, by priority, computed by the core's rules. */
export function Alertes({ ouvrirModule }: ProprietesEcran) {
  const [priorite, setPriorite] = useState(TOUTES);
  const [domaine, setDomaine] = useState(TOUS);
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueAlertes>('alertes.lire', { priorite, domaine, limite });
  const domaines = vue ? [TOUS, ...[...vue.domaines].sort(collationFr.compare)] : [TOUS];
  const reinitialiser = () => {
    setPriorite(TOUTES);
    setDomaine(TOUS);
  };

  return (
    <>
      <EnTeteModule
        surtitre="VIGILANCE"
        titre="Alertes"
        texte="Qualité de l’eau, mortalités, densité, croissance, éclosions, traitements, stocks et alimentation : calculés automatiquement à partir de vos registres."
        action={{ libelle: '↻ Actualiser', executer: () => void recharger() }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Urgentes" valeur={vue.cartes.urgentes} detail="à traiter immédiatement" ton="urgent" />
            <CarteChiffre libelle="À surveiller" valeur={vue.cartes.aSurveiller} detail="dans les prochains jours" />
            <CarteChiffre libelle="Informations" valeur={vue.cartes.informations} detail="pour mémoire" />
            <CarteChiffre libelle="Domaines" valeur={vue.cartes.domaines} detail="concernés" />
          </GrilleChiffres>
          <BarreFiltres reinitialiser={reinitialiser}>
            <ChampFiltre libelle="Priorité" valeur={priorite} modifier={setPriorite} options={PRIORITES} />
            <ChampFiltre libelle="Domaine" valeur={domaine} modifier={setDomaine} options={domaines} />
          </BarreFiltres>
          <section class="liste-alertes" aria-label="Alertes">
            {vue.nombreTotal === 0 ? (
              <EtatVide
                icone="✅"
                titre="Aucune alerte"
                texte="Les règles actuelles ne détectent aucun point de vigilance. L’absence d’alerte ne garantit pas l’absence de risque."
              />
            ) : vue.nombreLignes === 0 ? (
              <EtatVide icone="🔎" titre="Aucune alerte dans ce filtre" texte="Modifiez les filtres." />
            ) : (
              vue.alertes.map((alerte) => <CarteAlerte key={alerte.id} alerte={alerte} ouvrirModule={ouvrirModule} />)
            )}
            <AfficherPlus executer={suite(vue.alertes.length, vue.nombreLignes)} />
          </section>
        </>
      )}
      <p class="texte-secondaire note-alertes">{NOTE}</p>
    </>
  );
}
