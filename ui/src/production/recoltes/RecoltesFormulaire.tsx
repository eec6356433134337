import { ChampDate, ChampLecture, ChampListe, ChampNombre, ChampZoneTexte } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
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

  // The chosen farmer's farms; the chosen farm's running batches; an edited harvest keeps its batch. A farm
  // the form holds that is not the farmer's (a farm given to another farmer since) stays shown by its name,
  // never by its identifier, until another one is chosen.
  const fermes = choix.fermeId.filter(
    (ferme) =>
      ferme.valeur === '' ||
      !champs.pisciculteurId ||
      ferme.pisciculteurId === champs.pisciculteurId ||
      ferme.valeur === champs.fermeId,
  );
  const lots = editee
    ? [editee.lotChoix ?? { valeur: '', libelle: 'Choisir un lot', fermeId: '' }]
    : choix.lotId.filter((lot) => lot.valeur === '' || !champs.fermeId || lot.fermeId === champs.fermeId);
  const lotChoisi = lots.find((lot) => lot.valeur !== '' && lot.valeur === champs.lotId);

  const choisirPisciculteur = (pisciculteurId: string) =>
    setChamps((avant) => ({
      ...avant,
      pisciculteurId,
      fermeId: choix.fermeId.find((ferme) => ferme.valeur !== '' && ferme.pisciculteurId === pisciculteurId)?.valeur ?? '',
      lotId: creation ? '' : avant.lotId,
    }));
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
        <ChampListe libelle="Ferme" valeur={champs.fermeId} modifier={choisirFerme} choix={fermes} requis />
        <ChampListe
          libelle="Type de récolte"
          valeur={champs.typePeche}
          modifier={choisirType}
          choix={choix.typePeche}
          desactive={!creation}
        />
        {!horsLot && (
          <ChampListe
            libelle="Lot pêché"
            valeur={champs.lotId}
            modifier={modifier('lotId')}
            choix={lots}
            desactive={!creation}
          />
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
          <ChampLecture libelle="Poissons restants dans le lot" valeur={lotChoisi?.restants ?? ''} />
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
        {!horsLot && lotChoisi?.resume && (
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
