import { ChampSaisie } from '../core/ChampSaisie';
import { Dialogue } from '../core/Dialogue';
import { ChampChoix, Formulaire } from '../core/Formulaire';
import { useEnvoi } from '../core/envoi';
import type { ArticleStock } from '../core/types';
import type { VueStocks } from '../commerce/reponses';
import { useSaisie } from '../commerce/saisie';

interface Proprietes {
  /** The item being edited; absent for a new one. */
  article?: ArticleStock;
  nouvelArticle: VueStocks['nouvelArticle'];
  choix: VueStocks['choix'];
  fermer: () => void;
  /** Called with the core's message once the item is saved. */
  enregistre: (message: string) => void;
}

const CHAMPS = ['produit', 'categorie', 'quantite', 'unite', 'emplacement', 'seuilAlerte', 'observations'] as const;

/** Item form: creation, or edition of everything but the quantity (which moves through movements). */
export function FormulaireArticle({ article, nouvelArticle, choix, fermer, enregistre }: Proprietes) {
  const { saisie, modifier } = useSaisie(article ?? nouvelArticle, CHAMPS);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () => envoyer('stocks.enregistrer', { ...(article ? { id: article.id } : {}), article: saisie });

  return (
    <Dialogue legende="MODULE STOCKS" titre={article ? 'Modifier le stock' : 'Nouveau stock'} fermer={fermer}>
      <Formulaire
        libelleValider={article ? 'Enregistrer les modifications' : 'Créer le stock'}
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampSaisie
          libelle="Produit"
          valeur={saisie.produit}
          modifier={modifier('produit')}
          placeholder="Ex. poisson fumé, granulé flottant 3 mm, sel"
          requis
        />
        <ChampChoix
          libelle="Catégorie"
          valeur={saisie.categorie}
          modifier={modifier('categorie')}
          options={choix.categories}
        />
        <ChampSaisie
          libelle="Quantité initiale (modifications via « Mouvement »)"
          type="number"
          valeur={saisie.quantite}
          modifier={modifier('quantite')}
          min={0}
          pas={0.01}
          desactive={article !== undefined}
        />
        <ChampChoix libelle="Unité" valeur={saisie.unite} modifier={modifier('unite')} options={choix.unites} />
        <ChampSaisie
          libelle="Emplacement"
          valeur={saisie.emplacement}
          modifier={modifier('emplacement')}
          placeholder="Ex. magasin à aliments, chambre froide, fumoir"
        />
        <ChampSaisie
          libelle="Seuil d’alerte"
          type="number"
          valeur={saisie.seuilAlerte}
          modifier={modifier('seuilAlerte')}
          min={0}
          pas={0.01}
        />
        <ChampSaisie
          libelle="Observations"
          valeur={saisie.observations}
          modifier={modifier('observations')}
          placeholder="Facultatif"
          pleineLargeur
        />
      </Formulaire>
    </Dialogue>
  );
}
