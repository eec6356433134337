import { useState } from 'preact/hooks';
import { ChampFiltre } from '../../core/BarreFiltres';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import { Barre } from '../Barre';
import type { VueDecision } from './reponses';

const DOMAINES = ['Toutes', 'Production piscicole', 'Opérations', 'Organisation'] as const;

const COLONNES: Colonne<VueDecision['sources'][number]>[] = [
  { titre: 'Module', rendu: (s) => s.titre },
  { titre: 'Domaine', rendu: (s) => s.domaine },
  { titre: 'Enregistrements', rendu: (s) => s.enregistrements, nombre: true },
  { titre: 'État', rendu: (s) => <span class={s.illisible ? 'badge badge--rouge' : 'badge badge--vert'}>{s.etat}</span> },
];

/** The "Business Intelligence" module: how much each register holds, and a few operational counts. */
export function Decision(_: ProprietesEcran) {
  const [domaine, setDomaine] = useState<string>('Toutes');
  const { donnees: vue, erreur, recharger } = useRequete<VueDecision>('decision.lire', { domaine });
  return (
    <>
      <EnTeteModule
        surtitre="PILOTAGE & ANALYSE"
        titre="Business Intelligence"
        texte="Tableau de bord décisionnel · Indicateurs calculés à partir des données locales réellement enregistrées dans NIVOKA Pisciculture."
        action={{ libelle: '↻ Actualiser les indicateurs', executer: () => void recharger() }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            {vue.cartes.map((carte) => (
              <CarteChiffre key={carte.libelle} libelle={carte.libelle} valeur={carte.valeur} detail={carte.detail} />
            ))}
          </GrilleChiffres>
          <SectionRegistre
            titre="Activité par module"
            texte="Nombre d'enregistrements par source, sans addition de quantités incompatibles."
          >
            <ChampFiltre libelle="Domaine" valeur={domaine} modifier={setDomaine} options={DOMAINES} />
            <ul class="barres">
              {vue.activite.map((ligne) => (
                <Barre key={ligne.titre} libelle={ligne.titre} valeur={ligne.enregistrements} part={ligne.part} />
              ))}
            </ul>
          </SectionRegistre>
          <SectionRegistre titre="Indicateurs opérationnels">
            <ul class="indicateurs">
              {vue.indicateurs.map((ligne) => (
                <li key={ligne.libelle}>
                  <span>
                    <strong>{ligne.libelle}</strong>
                    <span class="texte-secondaire indicateurs__source">{ligne.source}</span>
                  </span>
                  <span class="indicateurs__valeur">{ligne.valeur}</span>
                </li>
              ))}
            </ul>
            <div class="carte-chiffre">
              <h3 class="carte-chiffre__libelle">Rendement moyen des transformations renseignées</h3>
              <p class="carte-chiffre__valeur">{vue.rendement.valeur}</p>
              <p class="carte-chiffre__detail">{vue.rendement.detail}</p>
            </div>
          </SectionRegistre>
          <SectionRegistre
            titre="État des sources de données"
            texte="Écran en lecture seule : aucune donnée métier n'est modifiée. Les modules sans enregistrement affichent zéro."
          >
            {vue.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
            <Tableau libelle="État des sources de données" colonnes={COLONNES} lignes={vue.sources} cle={(s) => s.titre} vide={null} />
          </SectionRegistre>
          <p class="texte-secondaire">
            Actualisation manuelle · Données conservées uniquement sur cet appareil · Les résultats dépendent des
            enregistrements présents et des formats de stockage des modules.
          </p>
        </>
      )}
    </>
  );
}
