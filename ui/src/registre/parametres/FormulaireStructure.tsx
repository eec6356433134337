import { useState } from 'preact/hooks';
import { ChampListe, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import type { ProprietesDialogueStructure } from '../../core/ecran';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { typesStructure } from '../../core/structure';
import type { Structure } from '../../core/types';

/**
 * Edits the shell's profile in place: the sidebar and header follow the typing. Closing without
 * "Enregistrer" writes nothing and puts the profile back as it was, so that invoices and reports never
 * name what is not stored.
 */
export function FormulaireStructure({ structure, modifierStructure, fermer, afficherToast }: ProprietesDialogueStructure) {
  // A refused write keeps the form open and says that nothing was saved (the core's text).
  const { occupe, refus, envoyer } = useEnvoi((message) => {
    fermer();
    afficherToast(message);
  });
  const enregistrer = () => void envoyer('structure.enregistrer', { structure });
  const [avant] = useState(structure);
  const annuler = () => {
    modifierStructure(avant);
    fermer();
  };

  const modifier = (champ: keyof Structure) => (valeur: string) => modifierStructure({ ...structure, [champ]: valeur });

  return (
    <Dialogue legende="CONFIGURATION" titre="Votre structure" fermer={annuler}>
      <Formulaire libelleValider="Enregistrer" valider={enregistrer} annuler={annuler} occupe={occupe} message={refus}>
        <ChampSaisie libelle="Nom de la structure" valeur={structure.nom} modifier={modifier('nom')} requis />
        <ChampListe libelle="Type" valeur={structure.type} modifier={modifier('type')} choix={typesStructure} />
        <ChampSaisie libelle="Région" valeur={structure.region} modifier={modifier('region')} />
        <ChampSaisie libelle="Commune" valeur={structure.commune} modifier={modifier('commune')} />
        <ChampSaisie
          libelle="Responsable principal"
          valeur={structure.responsable}
          modifier={modifier('responsable')}
          pleineLargeur
        />
      </Formulaire>
    </Dialogue>
  );
}
