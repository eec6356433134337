import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { ChampFiltre } from '../../core/BarreFiltres';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { classePriorite } from '../../core/priorites';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { CarteConseil } from './CarteConseil';
import type { VueConseiller } from './reponses';
import './conseiller.css';

const TOUTES = 'Toutes';
const PRIORITES = [TOUTES, 'Urgent', 'Attention', 'Information'] as const;
const NOTE =
  'Moteur de règles local, sans IA générative ni appel réseau. Les conseils sont indicatifs et ne remplacent ' +
  'pas un diagnostic vétérinaire, un contrôle qualité ou une décision professionnelle. Le conseiller ne fait ' +
  'que lire vos registres : il ne crée, ne modifie ni ne supprime aucune donnée.';

/** The "Conseiller Intelligent" module: explained advice computed on this computer from the registers. */
export function Conseiller(_: ProprietesEcran) {
  const [priorite, setPriorite] = useState<string>(TOUTES);
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueConseiller>('conseiller.lire', { priorite, limite });
  const affiches = vue?.conseils ?? [];
  return (
    <>
      <EnTeteModule
        surtitre="AIDE À LA DÉCISION EN PISCICULTURE"
        titre="Conseiller Intelligent"
        texte="Recommandations explicables calculées sur cet appareil, à partir de vos données NIVOKA Pisciculture."
        badge="100 % hors ligne · Lecture seule"
        action={{ libelle: '↻ Actualiser les conseils', executer: () => void recharger() }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            {vue.cartes.map((carte) => (
              <CarteChiffre
                key={carte.priorite}
                libelle={carte.priorite}
                valeur={carte.valeur}
                detail={carte.detail}
                classe={classePriorite(carte.priorite)}
              />
            ))}
            <CarteChiffre
              libelle="Enregistrements analysés"
              valeur={vue.analyses.valeur}
              detail={vue.analyses.detail}
            />
          </GrilleChiffres>
          {vue.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
          <SectionRegistre
            titre="Recommandations et priorités"
            texte="Chaque conseil indique le constat et l'action proposée."
          >
            <div class="conseiller-filtre">
              <ChampFiltre libelle="Priorité : " valeur={priorite} modifier={setPriorite} options={PRIORITES} />
            </div>
            {affiches.length === 0 ? (
              <p class="texte-secondaire">Aucun conseil pour ce niveau de priorité.</p>
            ) : (
              <div class="conseiller-liste">
                {affiches.map((conseil) => (
                  <CarteConseil key={conseil.id} conseil={conseil} />
                ))}
              </div>
            )}
            <AfficherPlus executer={suite(affiches.length, vue.nombreLignes)} />
          </SectionRegistre>
          <SectionRegistre titre="Sources consultées">
            <ul class="conseiller-sources">
              {vue.sources.map((source) => (
                <li key={source.titre} class={'badge ' + (source.illisible ? 'badge--rouge' : 'badge--vert')}>
                  {source.texte}
                </li>
              ))}
            </ul>
          </SectionRegistre>
          <p class="texte-secondaire conseiller-note">{NOTE}</p>
        </>
      )}
    </>
  );
}
