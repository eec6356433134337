import { useState } from 'preact/hooks';
import { ChampListe, ChampNombre, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { formatNombre } from '../../core/formats';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { ParametresFiscaux, Taxe } from '../../core/types';
import type { ReponseParametres, VueFiscalite } from './reponses';

interface Proprietes {
  fiscalite: VueFiscalite;
  fermer: () => void;
  /** The settings as saved, with the core's message. */
  enregistre: (parametres: ParametresFiscaux, message: string) => void;
  afficherToast: (message: string) => void;
}

// The tax name typed last is offered again at the next opening; "TVA" the first time after start.
let nomTaxeRetenu = 'TVA';

/** Tax settings: country and identifier saved as they change, taxes added and removed one by one. */
export function DialogueFiscalite({ fiscalite, fermer, enregistre, afficherToast }: Proprietes) {
  const [parametres, setParametres] = useState(fiscalite.parametres);
  const [nomTaxe, setNomTaxe] = useState(nomTaxeRetenu);
  const [taux, setTaux] = useState('0');
  const [refus, setRefus] = useState<string | null>(null);

  const changerNomTaxe = (nom: string) => {
    nomTaxeRetenu = nom;
    setNomTaxe(nom);
  };

  async function sauvegarder(commande: string, args: Record<string, unknown>): Promise<boolean> {
    setRefus(null);
    const reponse = await appeler<ReponseParametres>(commande, args);
    if (!reponse.ok) {
      setRefus(reponse.erreur);
      return false;
    }
    setParametres(reponse.parametres);
    enregistre(reponse.parametres, reponse.message);
    afficherToast(reponse.message);
    return true;
  }

  async function ajouterTaxe() {
    if (await sauvegarder('fiscalite.ajouterTaxe', { nom: nomTaxe, taux })) {
      changerNomTaxe('');
      setTaux('0');
    }
  }

  async function enregistrerEtFermer() {
    const { pays, identifiantFiscal } = parametres;
    if (await sauvegarder('fiscalite.enregistrer', { pays, identifiantFiscal })) fermer();
  }

  const colonnes: readonly Colonne<Taxe>[] = [
    { titre: 'Taxe', rendu: (taxe) => taxe.nom + ' — ' + formatNombre(taxe.taux) + ' %' },
    {
      titre: 'Action',
      rendu: (taxe) => (
        <button
          type="button"
          class="bouton-lien"
          onClick={() => void sauvegarder('fiscalite.retirerTaxe', { id: taxe.id })}
        >
          Retirer
        </button>
      ),
    },
  ];

  return (
    <Dialogue legende="FISCALITÉ" titre="Paramètres fiscaux" fermer={fermer} large>
      <div class="grille-formulaire">
        <ChampListe
          libelle="Pays"
          valeur={parametres.pays}
          modifier={(pays) => void sauvegarder('fiscalite.enregistrer', { pays })}
          choix={fiscalite.pays}
        />
        <ChampSaisie
          libelle="Identifiant fiscal de la structure"
          valeur={parametres.identifiantFiscal}
          modifier={(identifiantFiscal) => setParametres((avant) => ({ ...avant, identifiantFiscal }))}
          quitter={() => void sauvegarder('fiscalite.enregistrer', { identifiantFiscal: parametres.identifiantFiscal })}
          placeholder="À renseigner si applicable"
        />
        <ChampSaisie libelle="Nom de taxe" valeur={nomTaxe} modifier={changerNomTaxe} placeholder="TVA, taxe locale…" />
        <ChampNombre libelle="Taux (%)" valeur={taux} modifier={setTaux} />
      </div>
      <p class="commerce-indication">
        Les taux ne sont pas préremplis : vérifiez leur base légale et leur applicabilité avant utilisation. Chaque taxe
        est calculée sur le montant HT, puis arrondie au franc entier.
      </p>
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={() => void ajouterTaxe()}>
          + Ajouter cette taxe
        </button>
      </div>
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {parametres.taxes.length > 0 && (
        <div class="commerce-panneau">
          <Tableau
            libelle="Taxes configurées"
            colonnes={colonnes}
            lignes={parametres.taxes}
            cle={(taxe) => taxe.id}
            vide={null}
          />
        </div>
      )}
      <div class="actions">
        <button type="button" class="bouton-principal" onClick={() => void enregistrerEtFermer()}>
          Enregistrer et fermer
        </button>
      </div>
      <p class="commerce-avertissement">
        NIVOKA Pisciculture n’est pas un système de facturation certifié SECeF/DGI. Aucun taux n’est réputé légal sans
        vérification.
      </p>
    </Dialogue>
  );
}
