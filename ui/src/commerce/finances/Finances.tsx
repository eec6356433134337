import { AfficherPlus } from '../../core/AfficherPlus';
import { useState } from 'preact/hooks';
import { Badge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { BarreFiltres, ChampFiltre } from '../../core/BarreFiltres';
import { CarteChiffre } from '../../core/CarteChiffre';
import { Confirmation } from '../../core/Confirmation';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVideListe } from '../../core/EtatVideListe';
import { formatDateFr, formatMontant, formatNombre } from '../../core/formats';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useRequete } from '../../core/requete';
import { annonce, type TonToast } from '../../core/toast';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { OperationFinanciere } from '../../core/types';
import '../commerce.css';
import type { ReponseMessage } from '../reponses';
import { FormulaireOperation } from './FormulaireOperation';
import { PanneauFiscalite } from './PanneauFiscalite';
import type { TextesOperation, VueFinances } from './reponses';

type DialogueFinances =
  | { genre: 'nouvelle' }
  | { genre: 'supprimer'; operation: OperationFinanciere }
  | { genre: 'modifier'; operation: OperationFinanciere; formulaire: TextesOperation };
type Ligne = VueFinances['operations'][number];

// The core answers the newest operations this many at a time.
const PAGE = 200;

const TOUS_TYPES = 'Toutes';

function SousLigne({ operation }: { operation: OperationFinanciere }) {
  if (operation.origine) return <span class="commerce-sous-ligne">{'🔒 ' + operation.origine}</span>;
  return <span class="commerce-sous-ligne">{operation.observations || 'Sans observation'}</span>;
}

/** The "Finances" module: the cash book, its protected entries, and the tax settings. */
export function Finances({ afficherToast }: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const [type, setType] = useState(TOUS_TYPES);
  const [dialogue, setDialogue] = useState<DialogueFinances | null>(null);
  const [occupe, setOccupe] = useState(false);
  const [limite, setLimite] = useState(PAGE);
  const { donnees: vue, erreur, recharger } = useRequete<VueFinances>('finances.lire', { recherche, type, limite });

  const fermer = () => setDialogue(null);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };

  async function supprimer(operation: OperationFinanciere) {
    setOccupe(true);
    const reponse = await appeler<ReponseMessage>('finances.supprimer', { id: operation.id });
    setOccupe(false);
    termine(...annonce(reponse));
  }

  const colonnes: readonly Colonne<Ligne>[] = [
    { titre: 'Code', rendu: ({ operation }) => <strong>{operation.code}</strong> },
    {
      titre: 'Type',
      rendu: ({ operation }) => <Badge ton={operation.type === 'Recette' ? 'vert' : 'ambre'}>{operation.type}</Badge>,
    },
    { titre: 'Date', rendu: ({ operation }) => formatDateFr(operation.dateOperation) },
    {
      titre: 'Libellé',
      rendu: ({ operation }) => {
        const recette = operation.type === 'Recette';
        return (
          <>
            <span class={recette ? 'commerce-fleche--recette' : 'commerce-fleche--depense'} aria-hidden="true">
              {recette ? '↗ ' : '↘ '}
            </span>
            <strong>{operation.libelle}</strong>
            <SousLigne operation={operation} />
          </>
        );
      },
    },
    { titre: 'Catégorie', rendu: ({ operation }) => operation.categorie },
    { titre: 'Montant', nombre: true, rendu: ({ operation }) => <strong>{formatMontant(operation.montant)}</strong> },
    { titre: 'Paiement', secondaire: true, rendu: ({ operation }) => operation.modePaiement },
    {
      titre: 'Actions',
      rendu: ({ operation, protegee, formulaire }) => (
        <BoutonsLigne
          actions={[
            {
              libelle: 'Modifier',
              executer: () => setDialogue({ genre: 'modifier', operation, formulaire }),
              desactive: protegee,
            },
            {
              libelle: 'Supprimer',
              executer: () => setDialogue({ genre: 'supprimer', operation }),
              desactive: protegee,
              danger: true,
            },
          ]}
        />
      ),
    },
  ];

  const nouvelle = () => setDialogue({ genre: 'nouvelle' });
  const vide = (
    <EtatVideListe
      total={vue?.nombreOperations ?? 0}
      icone="💰"
      titre="Aucune opération enregistrée"
      texte="Ajoutez votre première recette ou dépense."
      action={{ libelle: 'Nouvelle opération', executer: nouvelle }}
    />
  );

  return (
    <>
      <EnTeteModule
        surtitre="GESTION"
        titre="Finances"
        texte="Recettes et dépenses de la pisciculture : ventes de poisson et d’alevins, aliment, santé, achats d’alevins, énergie, main-d’œuvre…"
        action={{ libelle: '+ Nouvelle opération', executer: nouvelle, desactive: !vue }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre
              libelle="Recettes"
              valeur={formatMontant(vue.cartes.recettes)}
              detail="entrées enregistrées"
              ton="succes"
            />
            <CarteChiffre
              libelle="Dépenses"
              valeur={formatMontant(vue.cartes.depenses)}
              detail="sorties enregistrées"
            />
            <CarteChiffre
              libelle="Solde"
              valeur={formatMontant(vue.cartes.solde)}
              detail="recettes − dépenses"
              ton={vue.cartes.solde < 0 ? 'alerte' : 'normal'}
            />
            <CarteChiffre
              libelle="Opérations"
              valeur={formatNombre(vue.cartes.operations)}
              detail={vue.cartes.protegees + ' protégée(s)'}
            />
          </GrilleChiffres>
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher par code, libellé, catégorie ou mode de paiement…"
            reinitialiser={() => {
              setRecherche('');
              setType(TOUS_TYPES);
            }}
          >
            <ChampFiltre libelle="Type" valeur={type} modifier={setType} options={[TOUS_TYPES, ...vue.choix.types]} />
          </BarreFiltres>
          <Tableau
            libelle="Opérations financières"
            colonnes={colonnes}
            lignes={vue.operations}
            cle={({ operation }) => operation.id}
            vide={vide}
          />
          <AfficherPlus
            executer={vue.operations.length < vue.nombreLignes ? () => setLimite(limite + PAGE) : undefined}
          />
          <p class="commerce-indication">
            🔒 Les écritures créées automatiquement (encaissements, traitements, achats) sont protégées : elles se
            corrigent dans leur module d’origine ou par une écriture inverse.
          </p>
          <PanneauFiscalite />
        </>
      )}
      {vue && dialogue?.genre === 'nouvelle' && (
        <FormulaireOperation nouvelle={vue.nouvelle} choix={vue.choix} fermer={fermer} enregistre={termine} />
      )}
      {vue && dialogue?.genre === 'modifier' && (
        <FormulaireOperation
          operation={dialogue.operation}
          formulaire={dialogue.formulaire}
          nouvelle={vue.nouvelle}
          choix={vue.choix}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Confirmation
          titre="Supprimer cette opération ?"
          debut="L’opération "
          code={dialogue.operation.code}
          libelle={dialogue.operation.libelle}
          feminin
          annuler={fermer}
          confirmer={() => void supprimer(dialogue.operation)}
          occupe={occupe}
        />
      )}
    </>
  );
}
