import { useState } from 'preact/hooks';
import { ChampDate, ChampListe, ChampNombre } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import type { LigneVente } from './reponses';

interface Proprietes {
  vente: LigneVente;
  modes: string[];
  aujourdhui: string;
  fermer: () => void;
  enregistre: (message: string) => void;
}

// The mode used last is offered again at the next payment of the session.
const retenu = { mode: 'Espèces' };

/** Confirms a sum really received for one sale; stays open on a refusal. */
export function FormulaireEncaissement({ vente, modes, aujourdhui, fermer, enregistre }: Proprietes) {
  const [montant, setMontant] = useState(String(vente.solde));
  const [date, setDate] = useState(aujourdhui);
  const [mode, setMode] = useState(retenu.mode);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const changerMode = (valeur: string) => {
    retenu.mode = valeur;
    setMode(valeur);
  };
  const valider = () => envoyer('encaissements.confirmer', { venteId: vente.id, montant, date, mode });

  return (
    <Dialogue legende="ENCAISSEMENT" titre="Confirmer un versement" fermer={fermer}>
      <p>
        <strong>{vente.code}</strong>
        {' · ' + vente.client}
      </p>
      <p>
        {'Total facture : '}
        <strong>{vente.total}</strong>
        {' · Déjà encaissé : '}
        <strong>{vente.paye}</strong>
        {' · Reste : '}
        <strong>{vente.reste}</strong>
      </p>
      <Formulaire
        libelleValider="Confirmer l’encaissement réel"
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampNombre entier libelle="Montant réellement reçu (FCFA)" valeur={montant} modifier={setMontant} requis />
        <ChampDate libelle="Date du paiement" valeur={date} modifier={setDate} requis />
        <ChampListe libelle="Mode de paiement" valeur={mode} modifier={changerMode} choix={modes} />
        <div class="champ champ--pleine-largeur">
          <LigneMessage ton="info">
            Confirmer uniquement une somme réellement reçue. Cette action crée une recette protégée dans Finances et un
            reçu numéroté, sans mouvement de stock. Aucun paiement fictif pour les essais.
          </LigneMessage>
        </div>
      </Formulaire>
    </Dialogue>
  );
}
