import { useState } from 'preact/hooks';
import { ChampSaisie, ChampZoneTexte } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';

interface Proprietes {
  fermer: () => void;
  enregistre: (message: string) => void;
}

/** A new client file; clients are only created. */
export function FormulaireClient({ fermer, enregistre }: Proprietes) {
  const [nom, setNom] = useState('');
  const [telephone, setTelephone] = useState('');
  const [adresse, setAdresse] = useState('');
  const [observations, setObservations] = useState('');
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () => envoyer('clients.enregistrer', { nom, telephone, adresse, observations });

  return (
    <Dialogue legende="VENTES & ACHATS" titre="Nouveau client" fermer={fermer}>
      <Formulaire
        libelleValider="Enregistrer le client"
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampSaisie libelle="Nom / raison sociale" valeur={nom} modifier={setNom} requis />
        <ChampSaisie libelle="Téléphone" valeur={telephone} modifier={setTelephone} />
        <ChampSaisie libelle="Adresse" valeur={adresse} modifier={setAdresse} pleineLargeur />
        <ChampZoneTexte libelle="Observations" valeur={observations} modifier={setObservations} />
      </Formulaire>
    </Dialogue>
  );
}
