import type { JSX } from 'preact';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import { useChoixFormulaire } from '../../core/choixFormulaire';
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
import { FormulaireFerme } from './FormulaireFerme';
import type { ChoixFermes, LigneFerme, VueFermes } from './reponses';
import '../registre.css';

type DialogueFerme = { genre: 'nouveau' } | { genre: 'modifier' | 'supprimer'; ferme: LigneFerme };

/** The "Fermes piscicoles" module: farms, sites and hatcheries attached to the farmers. */
export function Fermes({ afficherToast, ouvrirModule, intention }: ProprietesEcran) {
  const filtres = useFiltres();
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueFermes>('fermes.lister', {
    recherche: filtres.recherche,
    statut: filtres.statut,
    limite,
  });
  const { dialogue, ouvrir, fermer, termine, occupe, supprimer } = useDialoguesListe<DialogueFerme>(
    'fermes.supprimer',
    afficherToast,
    recharger,
  );
  const nouvelle = () => ouvrir({ genre: 'nouveau' });
  useIntention(intention, vue?.fermes, {
    nouveau: nouvelle,
    modifier: (ferme) => ouvrir({ genre: 'modifier', ferme }),
  });
  const formulaire = dialogue?.genre === 'nouveau' || dialogue?.genre === 'modifier' ? dialogue : null;
  const { choix, erreur: erreurChoix } = useChoixFormulaire<ChoixFermes>('fermes.choix', formulaire);
  const refus = erreur ?? erreurChoix;

  const colonnes: readonly Colonne<LigneFerme>[] = [
    { titre: 'Code', rendu: (ligne) => <strong>{ligne.code}</strong> },
    {
      titre: 'Ferme',
      rendu: (ligne) => (
        <>
          <span aria-hidden="true">🏡 </span>
          <strong>{ligne.nom}</strong>
          <span class="registre-sous-ligne">{ligne.lieu}</span>
        </>
      ),
    },
    { titre: 'Pisciculteur', rendu: (ligne) => ligne.pisciculteur },
    {
      titre: 'Type / système', secondaire: true,
      rendu: (ligne) => (
        <>
          {ligne.type}
          <span class="registre-sous-ligne">{ligne.systemeEau}</span>
        </>
      ),
    },
    { titre: 'Localisation', secondaire: true, rendu: (ligne) => ligne.localisation },
    { titre: 'Surface', nombre: true, rendu: (ligne) => formatNombre(ligne.superficie) + ' ha' },
    { titre: 'Orientation', secondaire: true, rendu: (ligne) => ligne.orientation },
    {
      titre: 'Poissons',
      nombre: true,
      rendu: (ligne) => (
        <>
          {formatNombre(ligne.poissons) + ' poisson(s)'}
          <span class="registre-sous-ligne">{formatNombre(ligne.bassins) + ' bassin(s)'}</span>
        </>
      ),
    },
    {
      titre: 'Statut',
      rendu: (ligne) => <Badge ton={ligne.statut === 'Actif' ? 'vert' : 'ambre'}>{ligne.statut}</Badge>,
    },
    {
      titre: 'Actions',
      rendu: (ferme) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Modifier', executer: () => ouvrir({ genre: 'modifier', ferme }) },
            { libelle: 'Supprimer', executer: () => ouvrir({ genre: 'supprimer', ferme }), danger: true },
          ]}
        />
      ),
    },
  ];

  let vide: JSX.Element;
  if (vue && vue.nombreTotal > 0) {
    vide = <EtatVide icone="🏡" titre="Aucun résultat" texte="Modifiez les critères de recherche." />;
  } else if (vue && vue.nombrePisciculteurs > 0) {
    vide = (
      <EtatVide
        icone="🏡"
        titre="Aucune ferme enregistrée"
        texte="Ajoutez la première ferme et rattachez-la à un pisciculteur."
        action={{ libelle: 'Ajouter une ferme', executer: nouvelle }}
      />
    );
  } else {
    vide = (
      <EtatVide
        icone="🏡"
        titre="Aucune ferme enregistrée"
        texte="Créez d’abord un pisciculteur, puis sa ferme."
        action={{ libelle: 'Ouvrir Pisciculteurs', executer: () => ouvrirModule('pisciculteurs') }}
      />
    );
  }

  return (
    <>
      <EnTeteModule
        surtitre="REGISTRE MÉTIER"
        titre="Fermes piscicoles"
        texte="Rattachez les fermes, sites et écloseries aux pisciculteurs et suivez leur implantation, leur source d’eau, leur surface et leurs poissons."
        action={{ libelle: '+ Ajouter une ferme', executer: nouvelle, desactive: !vue }}
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Total" valeur={formatNombre(vue.cartes.total)} detail="fermes enregistrées" />
            <CarteChiffre libelle="Actifs" valeur={formatNombre(vue.cartes.actifs)} detail="fermes en activité" />
            <CarteChiffre
              libelle="Surface totale"
              valeur={formatNombre(vue.cartes.surfaceTotale) + ' ha'}
              detail="surface totale déclarée"
            />
            <CarteChiffre
              libelle="Rattachés"
              valeur={formatNombre(vue.cartes.rattaches)}
              detail="à un pisciculteur"
            />
          </GrilleChiffres>
          <FiltresStatut
            filtres={filtres}
            placeholder="Rechercher par nom, code, pisciculteur, commune…"
            statuts={vue.filtresStatut}
          />
          <Tableau
            libelle="Liste des fermes"
            colonnes={colonnes}
            lignes={vue.fermes}
            cle={(ligne) => ligne.id}
            vide={vide}
          />
          <AfficherPlus executer={suite(vue.fermes.length, vue.nombreLignes)} />
        </>
      )}
      {vue && formulaire && choix && (
        <FormulaireFerme
          edite={formulaire.genre === 'modifier' ? formulaire.ferme : undefined}
          modele={choix.modele}
          choix={choix.choix}
          aucunPisciculteur={vue.nombrePisciculteurs === 0}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Confirmation
          titre="Supprimer cette ferme ?"
          debut="La ferme "
          libelle={dialogue.ferme.nom}
          feminin
          suite=" Le pisciculteur rattaché restera conservé."
          annuler={fermer}
          confirmer={() => void supprimer(dialogue.ferme.id)}
          occupe={occupe}
        />
      )}
    </>
  );
}
