import { useState } from 'preact/hooks';
import { ChampDate, ChampLecture, ChampListe, ChampNombre, ChampZoneTexte } from '../../core/Champs';
import { ChampRecherche, type OptionRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useApercu } from '../../core/requete';
import { useSaisie } from '../../core/saisie';
import type { ChoixRecoltes, FormulaireRecolte, LigneRecolte, VueRecoltes } from './types';

interface Proprietes {
  /** The harvest being edited; absent for a new one. */
  editee?: LigneRecolte;
  vue: VueRecoltes & ChoixRecoltes;
  fermer: () => void;
  /** The result, said in the shell's toast; a refusal stays in the form, which stays open. */
  enregistre: (message: string) => void;
}

/** "Nouvelle récolte" / "Modifier la récolte". */
export function RecoltesFormulaire({ editee, vue, fermer, enregistre }: Proprietes) {
  const { choix } = vue;
  const creation = !editee;
  const { champs, setChamps, modifier } = useSaisie<FormulaireRecolte>(editee?.formulaire ?? vue.modele);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const attente = useApercu(
    'production.apercu',
    {
      typePeche: champs.typePeche,
      lotId: champs.lotId,
      produit: champs.produit,
      dateProduction: champs.dateProduction,
    },
    'attente',
  );
  const horsLot = champs.typePeche === 'Hors lot';

  // The chosen farmer's farms and the chosen farm's running batches are searched; an edited harvest keeps its
  // batch. A farm the form holds that is not the farmer's (a farm given to another farmer since) stays shown
  // by its name, never by its identifier, until another one is chosen.
  const [lotChoisi, setLotChoisi] = useState<OptionRecherche | null>(editee?.lotChoix ? { ...editee.lotChoix } : null);

  // Another farmer brings his first farm.
  const choisirPisciculteur = (pisciculteurId: string) => {
    setChamps((avant) => ({ ...avant, pisciculteurId, fermeId: '', lotId: creation ? '' : avant.lotId }));
    void appeler<{ options: OptionRecherche[] }>('production.options', { champ: 'fermeId', pisciculteurId }).then(
      (lu) => {
        const premiere = lu.ok ? (lu.options[0]?.valeur ?? '') : '';
        setChamps((avant) => (avant.pisciculteurId === pisciculteurId ? { ...avant, fermeId: premiere } : avant));
      },
    );
  };
  const choisirFerme = (fermeId: string) =>
    setChamps((avant) => ({ ...avant, fermeId, lotId: creation ? '' : avant.lotId }));
  const choisirType = (typePeche: string) =>
    setChamps((avant) => ({ ...avant, typePeche, lotId: typePeche === 'Hors lot' ? '' : avant.lotId }));
  const choisirProduit = (produit: string) =>
    setChamps((avant) => ({
      ...avant,
      produit,
      unite: choix.produit.find((option) => option.valeur === produit)?.unite ?? avant.unite,
    }));

  return (
    <Dialogue legende="MODULE RÉCOLTES" titre={editee ? 'Modifier la récolte' : 'Nouvelle récolte'} fermer={fermer} large>
      {vue.aucunRegistre && (
        <LigneMessage ton="erreur">Créez au moins un pisciculteur et une ferme avant d’enregistrer une récolte.</LigneMessage>
      )}
      {attente && <LigneMessage ton="erreur">{attente}</LigneMessage>}
      <Formulaire
        libelleValider={editee ? 'Enregistrer les modifications' : 'Enregistrer la récolte'}
        valider={() => void envoyer('production.enregistrer', { id: editee?.id ?? '', recolte: champs })}
        annuler={fermer}
        occupe={occupe || vue.aucunRegistre}
        message={refus}
      >
        <ChampListe
          libelle="Pisciculteur"
          valeur={champs.pisciculteurId}
          modifier={choisirPisciculteur}
          choix={choix.pisciculteurId}
          requis
        />
        <ChampRecherche
          libelle="Ferme"
          commande="production.options"
          arguments={{ champ: 'fermeId', pisciculteurId: champs.pisciculteurId }}
          valeur={champs.fermeId}
          modifier={choisirFerme}
          invite="Sélectionner une ferme"
          requis
        />
        <ChampListe
          libelle="Type de récolte"
          valeur={champs.typePeche}
          modifier={choisirType}
          choix={choix.typePeche}
          desactive={!creation}
        />
        {!horsLot && (
          editee ? (
            <ChampListe
              libelle="Lot pêché"
              valeur={champs.lotId}
              modifier={modifier('lotId')}
              choix={[editee.lotChoix ?? { valeur: '', libelle: 'Choisir un lot' }]}
              desactive
            />
          ) : (
            <ChampRecherche
              libelle="Lot pêché"
              commande="production.options"
              arguments={{ fermeId: champs.fermeId }}
              valeur={champs.lotId}
              modifier={modifier('lotId')}
              suivre={setLotChoisi}
              invite="Choisir un lot"
            />
          )
        )}
        <ChampListe libelle="Produit" valeur={champs.produit} modifier={choisirProduit} choix={choix.produit} />
        {champs.typePeche === 'Pêche partielle' && (
          <ChampNombre
            entier
            libelle="Nombre de poissons pêchés"
            valeur={champs.nombrePoissons}
            modifier={modifier('nombrePoissons')}
            requis
          />
        )}
        {creation && champs.typePeche === 'Pêche totale' && (
          <ChampLecture libelle="Poissons restants dans le lot" valeur={typeof lotChoisi?.restants === 'string' ? lotChoisi.restants : ''} />
        )}
        <ChampDate
          libelle="Date de récolte"
          valeur={champs.dateProduction}
          modifier={modifier('dateProduction')}
          requis
        />
        <ChampNombre
          libelle="Quantité récoltée"
          valeur={champs.quantite}
          modifier={modifier('quantite')}
          requis
        />
        <ChampListe libelle="Unité" valeur={champs.unite} modifier={modifier('unite')} choix={choix.unite} />
        <ChampNombre
          entier
          libelle="Prix unitaire (FCFA)"
          valeur={champs.prixUnitaire}
          modifier={modifier('prixUnitaire')}
        />
        {!horsLot && typeof lotChoisi?.resume === 'string' && lotChoisi.resume && (
          <p class="texte-secondaire champ--pleine-largeur">{lotChoisi.resume}</p>
        )}
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Ex. vidange de l’étang, tri par taille, poisson vendu au marché de Niamey"
        />
      </Formulaire>
    </Dialogue>
  );
}
