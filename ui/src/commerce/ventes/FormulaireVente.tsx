import { useState } from 'preact/hooks';
import { ChampListe, ChampNombre, ChampSuggestions } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { CalculTaxes } from '../finances/CalculTaxes';
import type { VueVentes } from './reponses';

export type NatureVente = 'Produit' | 'Poissons vivants';

interface Proprietes {
  nature: NatureVente;
  vue: VueVentes;
  fermer: () => void;
  enregistre: (message: string) => void;
}

// The client and the declared mode are offered again at the next sale of the session; the client is
// emptied once a sale went through.
const retenu = { client: '', paiement: 'Espèces' };

const SANS_TAXE = 'Aucune taxe configurée. Utilisez « Fiscalité » dans Ventes & achats.';
const HORS_FINANCES =
  ' Cette vente ne crée pas automatiquement une recette dans Finances. Encaissez ensuite uniquement les montants réellement reçus.';

/** A sale of a stock product or of live fish from a batch; stays open on a refusal. */
export function FormulaireVente({ nature, vue, fermer, enregistre }: Proprietes) {
  const vivants = nature === 'Poissons vivants';
  const [client, setClient] = useState(retenu.client);
  const [lotId, setLotId] = useState(vue.nouvelleVente.lotId);
  const [stockId, setStockId] = useState(vue.nouvelleVente.stockId);
  const [quantite, setQuantite] = useState(vue.nouvelleVente.quantite);
  const [prixUnitaire, setPrix] = useState(vue.nouvelleVente.prixUnitaire);
  const [paiement, setPaiement] = useState(retenu.paiement);
  const [taxes, setTaxes] = useState<string[]>([]);
  const { occupe, refus, envoyer } = useEnvoi((message) => {
    retenu.client = '';
    enregistre(message);
  });

  const changerClient = (texte: string) => {
    retenu.client = texte;
    setClient(texte);
  };
  const changerPaiement = (mode: string) => {
    retenu.paiement = mode;
    setPaiement(mode);
  };
  const valider = () =>
    envoyer('ventes.vendre', {
      nature,
      client,
      ...(vivants ? { lotId } : { stockId }),
      quantite,
      prixUnitaire,
      paiement,
      taxes,
    });
  const bloque = vivants ? lotId === '' : vue.choix.aucunArticleEnStock || stockId === '';

  return (
    <Dialogue
      legende="VENTES & ACHATS"
      titre={vivants ? 'Vente de poissons vivants' : 'Vente de produit'}
      fermer={fermer}
      large
    >
      <Formulaire
        libelleValider={vivants ? 'Valider la vente et sortir du lot' : 'Valider la vente et sortir du stock'}
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
        bloque={bloque}
      >
        <ChampSuggestions
          libelle="Client"
          valeur={client}
          modifier={changerClient}
          suggestions={vue.choix.clients}
          placeholder="Nom du client ou choisir une fiche"
        />
        {vivants ? (
          <ChampRecherche
            libelle="Lot de poissons"
            commande="ventes.options"
            valeur={lotId}
            modifier={setLotId}
            invite="Choisir un lot"
            indisponible={(option) => option.indisponible === true}
            requis
          />
        ) : (
          <ChampRecherche
            libelle="Article du stock"
            commande="ventes.options"
            arguments={{ champ: 'stockId' }}
            valeur={stockId}
            modifier={setStockId}
            invite="Choisir un article"
            requis
          />
        )}
        <ChampNombre
          libelle={vivants ? 'Nombre de poissons' : 'Quantité'}
          valeur={quantite}
          modifier={setQuantite}
          entier={vivants}
        />
        <ChampNombre
          libelle={vivants ? 'Prix par poisson (FCFA)' : 'Prix unitaire (FCFA)'}
          valeur={prixUnitaire}
          modifier={setPrix}
          entier
          requis
        />
        <ChampListe
          libelle="Mode de paiement prévu (aucun encaissement automatique)"
          valeur={paiement}
          modifier={changerPaiement}
          choix={vue.choix.modesPrevus}
          pleineLargeur
        />
        <div class="champ champ--pleine-largeur">
          <CalculTaxes
            base={{ quantite, prixUnitaire }}
            sansTaxe={SANS_TAXE}
            taxes={vue.choix.taxes}
            choisies={taxes}
            modifierChoisies={setTaxes}
          />
        </div>
        <div class="champ champ--pleine-largeur">
          <LigneMessage ton="info">
            {(vivants
              ? 'La validation déduit immédiatement les poissons vendus de l’effectif du lot.'
              : 'La validation déduit immédiatement la quantité vendue de Stocks.') + HORS_FINANCES}
          </LigneMessage>
        </div>
      </Formulaire>
    </Dialogue>
  );
}
