import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BarreFiltres } from '../../core/BarreFiltres';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { useChoixFormulaire } from '../../core/choixFormulaire';
import { Confirmation } from '../../core/Confirmation';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVideListe } from '../../core/EtatVideListe';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useRequete } from '../../core/requete';
import { annonce, type TonToast } from '../../core/toast';
import { Tableau, type Colonne } from '../../core/Tableau';
import { GrilleCartes } from '../AffichageElevage';
import { RecoltesEntree } from './RecoltesEntree';
import { RecoltesFormulaire } from './RecoltesFormulaire';
import type { ChoixRecoltes, LigneRecolte, VueRecoltes } from './types';
import '../elevage.css';

type DialogueRecolte = { genre: 'nouveau' } | { genre: 'modifier' | 'supprimer' | 'entrer'; recolte: LigneRecolte };

const AIDE =
  'Le poisson d’un lot en délai d’attente sanitaire (traitement récent) est signalé « À écarter » et ne peut pas entrer en stock commercialisable. Les poissons pêchés sont déduits de l’effectif du lot.';

// The core answers the rows this many at a time.

function SousLigne({ children }: { children: string }) {
  return <span class="elevage-sous-ligne">{children}</span>;
}

/** The "Récoltes" module: partial and total harvests, production outside any batch, stock entries. */
export function Recoltes({ afficherToast }: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const [dialogue, setDialogue] = useState<DialogueRecolte | null>(null);
  const [occupe, setOccupe] = useState(false);
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueRecoltes>('production.lister', { recherche, limite });
  const formulaire = dialogue?.genre === 'nouveau' || dialogue?.genre === 'modifier' ? dialogue : null;
  const { choix, erreur: erreurChoix } = useChoixFormulaire<ChoixRecoltes>('production.choix', formulaire);
  const refus = erreur ?? erreurChoix;

  const fermer = () => setDialogue(null);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };
  // A deletion or a stock entry: any answer closes its dialog and is said in the toast.
  async function executer(commande: string, recolte: LigneRecolte) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, { id: recolte.id });
    setOccupe(false);
    termine(...annonce(reponse));
  }
  const nouveau = () => setDialogue({ genre: 'nouveau' });

  const colonnes: readonly Colonne<LigneRecolte>[] = [
    { titre: 'Code', rendu: (recolte) => <strong>{recolte.code}</strong> },
    {
      titre: 'Produit',
      rendu: (recolte) => (
        <>
          <span aria-hidden="true">{recolte.icone} </span>
          <strong>{recolte.produit}</strong>
          <SousLigne>{recolte.detail}</SousLigne>
        </>
      ),
    },
    { titre: 'Pisciculteur', secondaire: true, rendu: (recolte) => recolte.pisciculteur },
    {
      titre: 'Ferme / lot',
      secondaire: true,
      rendu: (recolte) => (
        <>
          {recolte.ferme}
          {recolte.lot !== null && <SousLigne>{recolte.lot}</SousLigne>}
        </>
      ),
    },
    { titre: 'Date', rendu: (recolte) => recolte.date },
    {
      titre: 'Quantité',
      nombre: true,
      rendu: (recolte) => (
        <>
          <strong>{recolte.quantite}</strong>
          {recolte.parPoisson !== null && <SousLigne>{recolte.parPoisson}</SousLigne>}
        </>
      ),
    },
    { titre: 'Prix unitaire', secondaire: true, nombre: true, rendu: (recolte) => recolte.prix },
    {
      titre: 'Entrée stock',
      rendu: (recolte) => {
        if (recolte.entree !== null) return <strong>{recolte.entree}</strong>;
        if (recolte.attente !== null) {
          return (
            <span title={recolte.attente}>
              <Badge ton="ambre">À écarter</Badge>
            </span>
          );
        }
        return (
          <button
            type="button"
            class="bouton-lien"
            title="Créer un article de stock traçable"
            onClick={() => setDialogue({ genre: 'entrer', recolte })}
          >
            + Entrer en stock
          </button>
        );
      },
    },
    {
      titre: 'Actions',
      rendu: (recolte) => (
        <BoutonsLigne
          actions={[
            {
              libelle: 'Modifier',
              executer: () => setDialogue({ genre: 'modifier', recolte }),
              desactive: recolte.entree !== null,
            },
            {
              libelle: 'Supprimer',
              executer: () => setDialogue({ genre: 'supprimer', recolte }),
              desactive: recolte.entree !== null,
              danger: true,
            },
          ]}
        />
      ),
    },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="PRODUCTION"
        titre="Récoltes"
        texte="Enregistrez les pêches partielles ou totales de vos lots (poisson frais, fumé, séché, filets, alevins) et créez des articles de stock traçables. Une pêche totale clôture le lot."
        action={{ libelle: '+ Nouvelle récolte', executer: nouveau, desactive: !vue }}
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleCartes
            cartes={[
              ['Récoltes', vue.cartes.recoltes],
              ['Poisson récolté', vue.cartes.poisson],
              ['Produits', vue.cartes.produits],
              ['Valeur estimée', vue.cartes.valeur],
            ]}
          />
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher par code, produit, pisciculteur, ferme, lot…"
            reinitialiser={() => setRecherche('')}
          />
          <Tableau
            libelle="Liste des récoltes"
            colonnes={colonnes}
            lignes={vue.recoltes}
            cle={(recolte) => recolte.id}
            vide={
              <EtatVideListe
                total={vue.nombreTotal}
                icone="🎣"
                titre="Aucune récolte enregistrée"
                texte="Ajoutez votre première récolte (pêche partielle, vidange de l’étang, transformation…)."
                action={{ libelle: 'Nouvelle récolte', executer: nouveau }}
              />
            }
          />
          <AfficherPlus
            executer={suite(vue.recoltes.length, vue.nombreLignes)}
          />
          <p class="texte-secondaire elevage-aide">{AIDE}</p>
        </>
      )}
      {vue && formulaire && choix && (
        <RecoltesFormulaire
          editee={formulaire.genre === 'modifier' ? formulaire.recolte : undefined}
          vue={{ ...vue, ...choix }}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Confirmation
          titre="Supprimer cette production ?"
          debut="La production "
          code={dialogue.recolte.code}
          libelle={dialogue.recolte.produit}
          feminin
          annuler={fermer}
          confirmer={() => void executer('production.supprimer', dialogue.recolte)}
          occupe={occupe}
        />
      )}
      {dialogue?.genre === 'entrer' && (
        <RecoltesEntree
          question={dialogue.recolte.question}
          annuler={fermer}
          confirmer={() => void executer('production.entrerEnStock', dialogue.recolte)}
          occupe={occupe}
        />
      )}
    </>
  );
}
