import { ChampDate, ChampListe, ChampNombre, ChampSaisie, ChampSuggestions, ChampZoneTexte } from '../../core/Champs';
import { ChampRecherche, type OptionRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { useApercu, useRequete } from '../../core/requete';
import { useSaisie } from '../../core/saisie';
import type { ChoixAchat, SaisieAchat } from './reponses';

interface Proprietes {
  fermer: () => void;
  enregistre: (message: string) => void;
}

/**
 * A purchase, already paid: its expense, and a stock entry or a new batch by its nature. Its defaults are
 * asked when it opens and its items and ponds searched, so that its choices are those of now.
 */
export function FormulaireAchat({ fermer, enregistre }: Proprietes) {
  const { donnees: vue } = useRequete<ChoixAchat>('achats.choix');
  if (!vue) return null;
  return <ChampsAchat vue={vue} fermer={fermer} enregistre={enregistre} />;
}

function ChampsAchat({ vue, fermer, enregistre }: Proprietes & { vue: ChoixAchat }) {
  const depart = vue.nouvelAchat;
  const { champs, setChamps, modifier } = useSaisie<SaisieAchat>(depart);
  const remplacer = (changes: Partial<SaisieAchat>) => setChamps((avant) => ({ ...avant, ...changes }));
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const indication = useApercu(
    'achats.indication',
    { nombre: champs.nombre, poidsMoyen: champs.poidsMoyen },
    'texte',
  );
  const valider = () => envoyer('achats.enregistrer', { achat: champs });

  const natureDe = (valeur: string) => vue.choix.natures.find((choix) => choix.valeur === valeur);
  const nature = natureDe(champs.nature);
  const produit = nature?.entree === 'stock';
  const alevins = nature?.entree === 'lot';
  const changerNature = (valeur: string) =>
    remplacer({ nature: valeur, stockId: natureDe(valeur)?.stockId ?? depart.stockId });
  const changerEspece = (espece: string) => remplacer({ espece, souche: '' });
  const changerBassin = (bassinId: string, bassin: OptionRecherche | null) =>
    remplacer(typeof bassin?.fermeId === 'string' && bassin.fermeId ? { bassinId, fermeId: bassin.fermeId } : { bassinId });
  const libelleFacultatif = nature?.libelleFacultatif === false ? '' : '(facultatif)';
  const avertissement = nature?.avertissement ?? '';

  return (
    <Dialogue legende="VENTES & ACHATS" titre="Nouvel achat" fermer={fermer} large>
      <Formulaire
        libelleValider="Enregistrer l’achat"
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe
          libelle="Nature de l’achat"
          valeur={champs.nature}
          modifier={changerNature}
          choix={vue.choix.natures}
        />
        <ChampSaisie
          libelle="Fournisseur"
          valeur={champs.fournisseur}
          modifier={modifier('fournisseur')}
          placeholder="Ex. écloserie de Tillabéri, fabricant d’aliment"
          requis
        />
        <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} requis />
        <ChampNombre
          libelle="Montant total payé (FCFA)"
          valeur={champs.montant}
          modifier={modifier('montant')}
          entier
          requis
        />
        <ChampListe
          libelle="Mode de paiement"
          valeur={champs.modePaiement}
          modifier={modifier('modePaiement')}
          choix={vue.choix.modesPaiement}
        />
        <ChampSaisie
          libelle={'Libellé ' + libelleFacultatif}
          valeur={champs.libelle}
          modifier={modifier('libelle')}
          placeholder="Ex. filet de pêche 20 m, aérateur"
        />
        {produit && (
          <>
            <ChampRecherche
              libelle="Article de stock"
              commande="achats.options"
              arguments={{ champ: 'stockId', categorie: nature?.categorie ?? 'Aliment' }}
              valeur={champs.stockId}
              modifier={modifier('stockId')}
              invite="Rechercher un article"
              aucun="Nouvel article…"
            />
            <ChampNombre libelle="Quantité achetée" valeur={champs.quantite} modifier={modifier('quantite')} />
            {champs.stockId === '' && (
              <>
                <ChampSaisie
                  libelle="Nom du nouvel article"
                  valeur={champs.nouvelArticle}
                  modifier={modifier('nouvelArticle')}
                  placeholder={nature?.exempleArticle}
                />
                <ChampListe
                  libelle="Unité du nouvel article"
                  valeur={champs.uniteArticle}
                  modifier={modifier('uniteArticle')}
                  choix={vue.choix.unites}
                />
              </>
            )}
          </>
        )}
        {alevins && (
          <>
            <ChampNombre libelle="Nombre de poissons" valeur={champs.nombre} modifier={modifier('nombre')} entier />
            <ChampListe libelle="Espèce" valeur={champs.espece} modifier={changerEspece} choix={vue.choix.especes} />
            <ChampSuggestions
              libelle="Souche"
              valeur={champs.souche}
              modifier={modifier('souche')}
              suggestions={vue.choix.souchesParEspece[champs.espece] ?? []}
            />
            <ChampListe libelle="Stade" valeur={champs.stade} modifier={modifier('stade')} choix={vue.choix.stades} />
            <ChampNombre libelle="Poids moyen (g)" valeur={champs.poidsMoyen} modifier={modifier('poidsMoyen')} />
            <ChampSaisie
              libelle="Nom du lot créé"
              valeur={champs.nomLot}
              modifier={modifier('nomLot')}
              placeholder="Facultatif"
            />
            <ChampRecherche
              libelle="Bassin d’empoissonnement"
              commande="achats.options"
              arguments={{ champ: 'bassinId' }}
              valeur={champs.bassinId}
              modifier={changerBassin}
              invite="Choisir un bassin"
              pleineLargeur
            />
            {indication && (
              <div class="champ champ--pleine-largeur">
                <LigneMessage ton="info">{indication}</LigneMessage>
              </div>
            )}
          </>
        )}
        <ChampZoneTexte libelle="Observations" valeur={champs.observations} modifier={modifier('observations')} />
        <div class="champ champ--pleine-largeur">
          <LigneMessage ton="info">{avertissement}</LigneMessage>
        </div>
      </Formulaire>
    </Dialogue>
  );
}
