import { useState } from 'preact/hooks';
import { SuitePage, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { BarreFiltres } from '../../core/BarreFiltres';
import { CarteChiffre } from '../../core/CarteChiffre';
import { Confirmation } from '../../core/Confirmation';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVideListe } from '../../core/EtatVideListe';
import { formatNombre } from '../../core/formats';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useRequete } from '../../core/requete';
import { annonce, type TonToast } from '../../core/toast';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { ArticleStock } from '../../core/types';
import '../commerce.css';
import type { ReponseMessage } from '../reponses';
import { FormulaireArticle } from './FormulaireArticle';
import { FormulaireMouvement } from './FormulaireMouvement';
import { HistoriqueMouvements } from './HistoriqueMouvements';
import type { TextesArticle, VueStocks } from './reponses';

type DialogueStock =
  | { genre: 'nouveau' }
  | { genre: 'mouvement' | 'supprimer'; article: ArticleStock }
  | { genre: 'modifier'; article: ArticleStock; formulaire: TextesArticle };

type Ligne = VueStocks['articles'][number];

function legendeQuantiteTotale(autresUnites: VueStocks['cartes']['autresUnites']): string {
  if (autresUnites.length === 0) return 'kg et tonnes convertis en kg';
  return autresUnites.map(({ unite, total }) => formatNombre(total) + ' ' + unite).join(' · ');
}

/** The "Stocks" module: items, their movements and thresholds. */

export function Stocks({ afficherToast }: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const [dialogue, setDialogue] = useState<DialogueStock | null>(null);
  const [occupe, setOccupe] = useState(false);
  const { limite, suite } = usePages();
  const pagesMouvements = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueStocks>('stocks.lire', {
    recherche,
    limite,
    limiteMouvements: pagesMouvements.limite,
  });

  const fermer = () => setDialogue(null);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };

  async function supprimer(article: ArticleStock) {
    setOccupe(true);
    const reponse = await appeler<ReponseMessage>('stocks.supprimer', { id: article.id });
    setOccupe(false);
    // A refused deletion closes the confirmation too; the toast says why.
    termine(...annonce(reponse));
  }

  const colonnes: readonly Colonne<Ligne>[] = [
    { titre: 'Code', rendu: ({ article }) => <strong>{article.code}</strong> },
    {
      titre: 'Produit',
      rendu: ({ article }) => (
        <>
          <span aria-hidden="true">📦 </span>
          <strong>{article.produit}</strong>
          <span class="commerce-sous-ligne">{article.observations || 'Sans observation'}</span>
        </>
      ),
    },
    { titre: 'Catégorie', rendu: ({ article }) => article.categorie },
    {
      titre: 'Quantité',
      nombre: true,
      rendu: ({ article }) => <strong>{formatNombre(article.quantite) + ' ' + article.unite}</strong>,
    },
    { titre: 'Emplacement', rendu: ({ article }) => article.emplacement || '—' },
    {
      titre: 'Alerte',
      rendu: ({ auSeuil }) =>
        auSeuil ? <Badge ton="ambre">À réapprovisionner</Badge> : <Badge ton="vert">Disponible</Badge>,
    },
    {
      titre: 'Actions',
      rendu: ({ article, formulaire }) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Mouvement', executer: () => setDialogue({ genre: 'mouvement', article }) },
            { libelle: 'Modifier', executer: () => setDialogue({ genre: 'modifier', article, formulaire }) },
            { libelle: 'Supprimer', executer: () => setDialogue({ genre: 'supprimer', article }), danger: true },
          ]}
        />
      ),
    },
  ];

  const nouveau = () => setDialogue({ genre: 'nouveau' });
  const vide = (
    <EtatVideListe
      total={vue?.nombreArticles ?? 0}
      icone="📦"
      titre="Aucun stock enregistré"
      texte="Ajoutez votre premier produit en stock."
      action={{ libelle: 'Nouveau stock', executer: nouveau }}
    />
  );

  return (
    <>
      <EnTeteModule
        surtitre="GESTION"
        titre="Stocks"
        texte="Suivez le poisson récolté et transformé, les aliments, les produits de santé et les fournitures : mouvements, emplacements et seuils d’alerte."
        action={{ libelle: '+ Nouveau stock', executer: nouveau, desactive: !vue }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre
              libelle="Lignes de stock"
              valeur={formatNombre(vue.cartes.lignes)}
              detail="enregistrements locaux"
            />
            <CarteChiffre
              libelle="Quantité totale"
              valeur={formatNombre(vue.cartes.quantiteTotaleKg) + ' kg'}
              detail={legendeQuantiteTotale(vue.cartes.autresUnites)}
            />
            <CarteChiffre
              libelle="Produits"
              valeur={formatNombre(vue.cartes.produits)}
              detail="références différentes"
            />
            <CarteChiffre
              libelle="Alertes"
              valeur={formatNombre(vue.cartes.alertes)}
              detail="au seuil minimum"
              ton={vue.cartes.alertes > 0 ? 'alerte' : 'normal'}
            />
          </GrilleChiffres>
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher par produit, code, catégorie ou emplacement…"
            reinitialiser={() => setRecherche('')}
          />
          <Tableau
            libelle="Liste des stocks"
            colonnes={colonnes}
            lignes={vue.articles}
            cle={({ article }) => article.id}
            vide={vide}
          />
          <SuitePage
            affichees={vue.articles.length}
            total={vue.nombreLignes}
            executer={suite(vue.articles.length, vue.nombreLignes)}
          />
          <HistoriqueMouvements
            mouvements={vue.mouvements}
            nombre={vue.nombreMouvements}
            afficherPlus={pagesMouvements.suite(vue.mouvements.length, vue.nombreMouvements)}
          />
        </>
      )}
      {vue && dialogue?.genre === 'nouveau' && (
        <FormulaireArticle nouvelArticle={vue.nouvelArticle} choix={vue.choix} fermer={fermer} enregistre={termine} />
      )}
      {vue && dialogue?.genre === 'modifier' && (
        <FormulaireArticle
          article={dialogue.article}
          formulaire={dialogue.formulaire}
          nouvelArticle={vue.nouvelArticle}
          choix={vue.choix}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {vue && dialogue?.genre === 'mouvement' && (
        <FormulaireMouvement
          article={dialogue.article}
          operations={vue.choix.operations}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Confirmation
          titre="Supprimer ce stock ?"
          debut="Le stock "
          code={dialogue.article.code}
          libelle={dialogue.article.produit}
          annuler={fermer}
          confirmer={() => void supprimer(dialogue.article)}
          occupe={occupe}
        />
      )}
    </>
  );
}
