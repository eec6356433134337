import { useState } from 'preact/hooks';
import { Dialogue } from '../core/Dialogue';
import type { ProprietesDialogueStructure } from '../core/ecran';
import { ChampChoix, ChampTexte, Formulaire } from '../core/Formulaire';
import { appeler } from '../core/passerelle';
import { typesStructure } from '../core/structure';
import type { Structure } from '../core/types';

/**
 * Edits the shell's profile in place: the sidebar and header follow the typing.
 * Closing without "Enregistrer" writes nothing; the typed values stay until the next start.
 */
export function FormulaireStructure({ structure, modifierStructure, fermer, afficherToast }: ProprietesDialogueStructure) {
  const [occupe, setOccupe] = useState(false);
  const [refus, setRefus] = useState<string | null>(null);

  const modifier = (champ: keyof Structure) => (valeur: string) => modifierStructure({ ...structure, [champ]: valeur });

  async function enregistrer() {
    setOccupe(true);
    setRefus(null);
    const reponse = await appeler<{ message: string }>('structure.enregistrer', { structure });
    setOccupe(false);
    // A refused write keeps the form open and says that nothing was saved (the core's text).
    if (!reponse.ok) {
      setRefus(reponse.erreur);
      return;
    }
    fermer();
    afficherToast(reponse.message);
  }

  return (
    <Dialogue legende="CONFIGURATION" titre="Votre structure" fermer={fermer}>
      <Formulaire libelleValider="Enregistrer" valider={enregistrer} annuler={fermer} occupe={occupe} message={refus}>
        <ChampTexte libelle="Nom de la structure" valeur={structure.nom} modifier={modifier('nom')} requis />
        <ChampChoix libelle="Type" valeur={structure.type} modifier={modifier('type')} options={typesStructure} />
        <ChampTexte libelle="Région" valeur={structure.region} modifier={modifier('region')} />
        <ChampTexte libelle="Commune" valeur={structure.commune} modifier={modifier('commune')} />
        <ChampTexte
          libelle="Responsable principal"
          valeur={structure.responsable}
          modifier={modifier('responsable')}
          pleineLargeur
        />
      </Formulaire>
    </Dialogue>
  );
}
