import { ChampListe, ChampNombre, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { textes, useSaisie } from '../../core/saisie';
import type { ArticleStock } from '../../core/types';
import type { TextesArticle, VueStocks } from './reponses';

interface Proprietes {
  /** The item being edited, and the texts its form starts from as the core answers them; absent for a new one. */
  article?: ArticleStock;
  formulaire?: TextesArticle;
  nouvelArticle: VueStocks['nouvelArticle'];
  choix: VueStocks['choix'];
  fermer: () => void;
  /** Called with the core's message once the item is saved. */
  enregistre: (message: string) => void;
}

const CHAMPS = ['produit', 'categorie', 'quantite', 'unite', 'emplacement', 'seuilAlerte', 'observations'] as const;

/** Item form: creation, or edition of everything but the quantity (which moves through movements). */
export function FormulaireArticle({ article, formulaire, nouvelArticle, choix, fermer, enregistre }: Proprietes) {
  const { champs, modifier } = useSaisie(formulaire ?? textes(nouvelArticle, CHAMPS));
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () => envoyer('stocks.enregistrer', { ...(article ? { id: article.id } : {}), article: champs });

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
          valeur={champs.produit}
          modifier={modifier('produit')}
          placeholder="Ex. poisson fumé, granulé flottant 3 mm, sel"
          requis
        />
        <ChampListe
          libelle="Catégorie"
          valeur={champs.categorie}
          modifier={modifier('categorie')}
          choix={choix.categories}
        />
        <ChampNombre
          libelle="Quantité initiale (modifications via « Mouvement »)"
          valeur={champs.quantite}
          modifier={modifier('quantite')}
          desactive={article !== undefined}
        />
        <ChampListe libelle="Unité" valeur={champs.unite} modifier={modifier('unite')} choix={choix.unites} />
        <ChampSaisie
          libelle="Emplacement"
          valeur={champs.emplacement}
          modifier={modifier('emplacement')}
          placeholder="Ex. magasin à aliments, chambre froide, fumoir"
        />
        <ChampNombre
          libelle="Seuil d’alerte"
          valeur={champs.seuilAlerte}
          modifier={modifier('seuilAlerte')}
        />
        <ChampSaisie
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Facultatif"
          pleineLargeur
        />
      </Formulaire>
    </Dialogue>
  );
}
