import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import { Confirmation } from '../../core/Confirmation';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVide } from '../../core/EtatVide';
import { FiltresStatut, useFiltres } from '../../core/FiltresStatut';
import { formatNombre } from '../../core/formats';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { useIntention } from '../../core/intention';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { useDialoguesListe } from '../dialogues';
import { FormulairePisciculteur } from './FormulairePisciculteur';
import type { LignePisciculteur, VuePisciculteurs } from './reponses';
import '../registre.css';

type DialoguePisciculteur =
  | { genre: 'nouveau' }
  | { genre: 'modifier' | 'supprimer'; pisciculteur: LignePisciculteur };

/** The "Pisciculteurs" module: the registry of fish farmers. */
export function Pisciculteurs({ afficherToast, intention }: ProprietesEcran) {
  const filtres = useFiltres();
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VuePisciculteurs>('pisciculteurs.lister', {
    recherche: filtres.recherche,
    statut: filtres.statut,
    limite,
  });
  const { dialogue, ouvrir, fermer, termine, occupe, supprimer } = useDialoguesListe<DialoguePisciculteur>(
    'pisciculteurs.supprimer',
    afficherToast,
    recharger,
  );
  const nouveau = () => ouvrir({ genre: 'nouveau' });
  useIntention(intention, vue?.pisciculteurs, {
    nouveau,
    modifier: (pisciculteur) => ouvrir({ genre: 'modifier', pisciculteur }),
  });

  const colonnes: readonly Colonne<LignePisciculteur>[] = [
    { titre: 'Code', rendu: (ligne) => <strong>{ligne.code}</strong> },
    {
      titre: 'Pisciculteur',
      rendu: (ligne) => (
        <div class="registre-personne">
          <span class="registre-avatar" aria-hidden="true">
            {ligne.initiales}
          </span>
          <span>
            <strong>{ligne.nomComplet}</strong>
            <span class="registre-sous-ligne">{ligne.sexe}</span>
          </span>
        </div>
      ),
    },
    { titre: 'Contact', rendu: (ligne) => ligne.contact },
    { titre: 'Localisation', rendu: (ligne) => ligne.localisation },
    { titre: 'Espèce principale', secondaire: true, rendu: (ligne) => ligne.especePrincipale },
    {
      titre: 'Statut',
      rendu: (ligne) => <Badge ton={ligne.statut === 'Actif' ? 'vert' : 'ambre'}>{ligne.statut}</Badge>,
    },
    {
      titre: 'Actions',
      rendu: (pisciculteur) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Modifier', executer: () => ouvrir({ genre: 'modifier', pisciculteur }) },
            { libelle: 'Supprimer', executer: () => ouvrir({ genre: 'supprimer', pisciculteur }), danger: true },
          ]}
        />
      ),
    },
  ];

  const vide =
    vue && vue.nombreTotal > 0 ? (
      <EtatVide icone="🧑🏾" titre="Aucun résultat" texte="Modifiez les critères de recherche." />
    ) : (
      <EtatVide
        icone="🧑🏾"
        titre="Votre registre est vide"
        texte="Enregistrez votre premier pisciculteur pour commencer."
        action={{ libelle: 'Ajouter un pisciculteur', executer: nouveau }}
      />
    );

  return (
    <>
      <EnTeteModule
        surtitre="REGISTRE MÉTIER"
        titre="Pisciculteurs"
        texte="Gérez les pisciculteurs, leurs coordonnées et les principales espèces de poissons qu’ils élèvent."
        action={{ libelle: '+ Ajouter un pisciculteur', executer: nouveau, desactive: !vue }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Total" valeur={formatNombre(vue.cartes.total)} detail="fiches enregistrées" />
            <CarteChiffre libelle="Actifs" valeur={formatNombre(vue.cartes.actifs)} detail="pisciculteurs suivis" />
            <CarteChiffre libelle="Femmes" valeur={formatNombre(vue.cartes.femmes)} detail="dans le registre" />
            <CarteChiffre libelle="Régions" valeur={formatNombre(vue.cartes.regions)} detail="couverture actuelle" />
          </GrilleChiffres>
          <FiltresStatut
            filtres={filtres}
            placeholder="Rechercher par nom, code, téléphone, commune…"
            statuts={vue.filtresStatut}
          />
          <Tableau
            libelle="Liste des pisciculteurs"
            colonnes={colonnes}
            lignes={vue.pisciculteurs}
            cle={(ligne) => ligne.id}
            vide={vide}
          />
          <AfficherPlus executer={suite(vue.pisciculteurs.length, vue.nombreLignes)} />
        </>
      )}
      {vue && (dialogue?.genre === 'nouveau' || dialogue?.genre === 'modifier') && (
        <FormulairePisciculteur
          edite={dialogue.genre === 'modifier' ? dialogue.pisciculteur : undefined}
          modele={vue.modele}
          choix={vue.choix}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Confirmation
          titre="Supprimer ce pisciculteur ?"
          debut="La fiche de "
          libelle={dialogue.pisciculteur.nomComplet}
          feminin
          annuler={fermer}
          confirmer={() => void supprimer(dialogue.pisciculteur.id)}
          occupe={occupe}
        />
      )}
    </>
  );
}
