import { EnTeteModule } from '../../core/EnTeteModule';
import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { FormulaireArticle } from '../../commerce/stocks/FormulaireArticle';
import { FormulaireMouvement } from '../../commerce/stocks/FormulaireMouvement';
import { Badge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { useChoixFormulaire } from '../../core/choixFormulaire';
import type { ProprietesEcran } from '../../core/ecran';
import { EtatVide } from '../../core/EtatVide';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { ArticleStock } from '../../core/types';
import { GrilleCartes } from '../AffichageElevage';
import { FormulaireRation } from './FormulaireRation';
import { PanneauDistributions, PanneauRationsConseillees } from './Panneaux';
import type { TextesArticle } from '../../commerce/stocks/reponses';
import type { ChoixAlimentation, LigneAliment, VueAlimentation } from './reponses';
import './alimentation.css';

type DialogueAlimentation =
  | { genre: 'ration' | 'nouvelAliment' }
  | { genre: 'mouvement'; article: ArticleStock }
  | { genre: 'modifier'; article: ArticleStock; formulaire: TextesArticle };

/** How many more distributions "Afficher plus" asks for. */

const AIDE =
  'Chaque ration crée une sortie de stock traçable (motif « Ration »). Saisissez les aliments en kg pour que l’indice de conversion soit calculé (kg d’aliment distribué ÷ kg de poisson produit ; bon niveau : 1,2 à 1,8 pour le tilapia en granulés). Les achats d’aliments se saisissent dans Ventes & achats.';

/** The "Alimentation" module: feed items from the shared stock, advised and given rations. */
export function Alimentation({ afficherToast }: ProprietesEcran) {
  const { limite, suite } = usePages();
  const pagesAliments = usePages();
  const pagesRations = usePages();
  const [dialogue, setDialogue] = useState<DialogueAlimentation | null>(null);
  const { donnees: vue, erreur, recharger } = useRequete<VueAlimentation>('alimentation.lire', {
    limite,
    limiteAliments: pagesAliments.limite,
    limiteRations: pagesRations.limite,
  });
  const ration = dialogue?.genre === 'ration' ? dialogue : null;
  const { choix, erreur: erreurChoix } = useChoixFormulaire<ChoixAlimentation>('alimentation.choix', ration);
  const refus = erreur ?? erreurChoix;

  const fermer = () => setDialogue(null);
  const termine = (message: string) => {
    setDialogue(null);
    afficherToast(message);
    void recharger();
  };
  const nouvelAliment = () => setDialogue({ genre: 'nouvelAliment' });

  const colonnes: readonly Colonne<LigneAliment>[] = [
    { titre: 'Code', rendu: ({ article }) => <strong>{article.code}</strong> },
    {
      titre: 'Aliment',
      rendu: ({ article, observations }) => (
        <>
          <strong>{article.produit}</strong>
          {observations && <span class="alimentation-sous-ligne">{observations}</span>}
        </>
      ),
    },
    { titre: 'Quantité', nombre: true, rendu: ({ quantite }) => quantite },
    { titre: 'Emplacement', rendu: ({ emplacement }) => emplacement },
    {
      titre: 'Autonomie',
      rendu: ({ autonomie, autonomieCourte }) =>
        autonomie === null ? '—' : <Badge ton={autonomieCourte ? 'ambre' : 'vert'}>{autonomie}</Badge>,
    },
    {
      titre: 'Seuil',
      rendu: ({ auSeuil }) =>
        auSeuil ? <Badge ton="ambre">À réapprovisionner</Badge> : <Badge ton="vert">Disponible</Badge>,
    },
    {
      titre: 'Actions',
      rendu: ({ article, formulaire }) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Entrée / sortie', executer: () => setDialogue({ genre: 'mouvement', article }) },
            { libelle: 'Modifier', executer: () => setDialogue({ genre: 'modifier', article, formulaire }) },
          ]}
        />
      ),
    },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="CONDUITE DES LOTS"
        titre="Alimentation"
        texte="Aliments (granulés flottants, farines, sous-produits locaux), rations distribuées par lot, ration conseillée et indice de conversion : un seul stock partagé avec le module Stocks."
        actions={[
          { libelle: '+ Nouvel aliment', executer: nouvelAliment, desactive: !vue, secondaire: true },
          { libelle: '+ Distribuer une ration', executer: () => setDialogue({ genre: 'ration' }), desactive: !vue },
        ]}
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleCartes
            cartes={[
              ['Aliments', vue.cartes.aliments],
              ['Distribué (30 j)', vue.cartes.distribue],
              ['Ration conseillée', vue.cartes.rationConseillee],
              ['Mouvements', vue.cartes.mouvements],
            ]}
          />
          <Tableau
            libelle="Liste des aliments"
            colonnes={colonnes}
            lignes={vue.aliments}
            cle={({ article }) => article.id}
            vide={
              <EtatVide
                icone="🥣"
                titre="Aucun aliment enregistré"
                texte="Créez votre premier aliment (granulé flottant 2 mm, 4 mm, son de riz, tourteau…). Il apparaîtra également dans Stocks."
                action={{ libelle: 'Créer un aliment', executer: nouvelAliment }}
              />
            }
          />
          <AfficherPlus executer={pagesAliments.suite(vue.aliments.length, vue.nombreAliments)} />
          <PanneauRationsConseillees
            rations={vue.rations}
            afficherPlus={pagesRations.suite(vue.rations.length, vue.nombreRations)}
          />
          <PanneauDistributions
            distributions={vue.distributions}
            nombre={vue.nombreDistributions}
            afficherPlus={
              suite(vue.distributions.length, vue.nombreDistributions)
            }
          />
          <p class="alimentation-aide">{AIDE}</p>
        </>
      )}
      {vue && ration && choix && <FormulaireRation vue={{ ...vue, ...choix }} fermer={fermer} distribue={termine} />}
      {vue && dialogue?.genre === 'nouvelAliment' && (
        <FormulaireArticle
          nouvelArticle={vue.stock.nouvelArticle}
          choix={vue.stock.choix}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {vue && dialogue?.genre === 'modifier' && (
        <FormulaireArticle
          article={dialogue.article}
          formulaire={dialogue.formulaire}
          nouvelArticle={vue.stock.nouvelArticle}
          choix={vue.stock.choix}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {vue && dialogue?.genre === 'mouvement' && (
        <FormulaireMouvement
          article={dialogue.article}
          operations={vue.stock.choix.operations}
          fermer={fermer}
          enregistre={termine}
        />
      )}
    </>
  );
}
