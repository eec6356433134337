import { ChampDate, ChampListe, ChampZoneTexte } from '../../core/Champs';
import { Formulaire } from '../../core/Formulaire';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { LigneMessage } from '../../core/LigneMessage';
import { SectionRegistre } from '../../core/SectionRegistre';
import type { FormulaireMaintenance as Champs, VueEquipements } from './reponses';

const VIDE: Champs = { equipementCode: '', date: '', statut: 'Prévue', description: '' };

interface Proprietes {
  vue: VueEquipements;
  recharger: () => Promise<void>;
}

/** "Planifier une maintenance": the code is drawn by the core from the stored log. */
export function FormulaireMaintenance({ vue, recharger }: Proprietes) {
  const { champs, modifier, message, occupe, enCours, envoyer } = useFormulaireRegistre(VIDE, recharger);
  // Equipment, date and status stay chosen for the next entry.
  const valider = () => void envoyer('equipements.planifierMaintenance', { maintenance: champs }, (avant) => ({ ...avant, description: '' }));
  return (
    <SectionRegistre
      titre="Planifier une maintenance"
      texte="Consignez les interventions prévues, en cours ou terminées sur votre matériel."
    >
      <Formulaire libelleValider="Enregistrer la maintenance" valider={valider} occupe={occupe} enCours={enCours}>
        <ChampListe
          libelle="Équipement *"
          valeur={champs.equipementCode}
          modifier={modifier('equipementCode')}
          choix={[{ valeur: '', libelle: 'Choisir un équipement' }, ...vue.choixEquipements]}
          requis
        />
        <ChampDate
          libelle="Date de maintenance *"
          valeur={champs.date}
          modifier={modifier('date')}
          requis
        />
        <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={vue.statutsMaintenance} />
        <ChampZoneTexte
          libelle="Description *"
          valeur={champs.description}
          modifier={modifier('description')}
          placeholder="Nature de l'intervention, pièces, observations…"
        />
      </Formulaire>
      {message && <LigneMessage ton={message.ton}>{message.texte}</LigneMessage>}
    </SectionRegistre>
  );
}
