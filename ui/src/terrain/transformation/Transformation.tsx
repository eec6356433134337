import { CarteChiffre } from '../../core/CarteChiffre';
import { ChampDate, ChampLecture, ChampListe, ChampNombre, ChampSaisie, ChampZoneTexte } from '../../core/Champs';
import type { ProprietesEcran } from '../../core/ecran';
import { formatNombre } from '../../core/formats';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { useApercu } from '../../core/requete';
import { EcranTerrain, type ProprietesCorps } from '../EcranTerrain';
import { RegistreEnPage } from '../RegistreEnPage';

type Champs = Record<
  | 'date'
  | 'reference'
  | 'matiere'
  | 'produitFini'
  | 'quantiteEntree'
  | 'quantiteSortie'
  | 'unite'
  | 'atelier'
  | 'responsable'
  | 'statut'
  | 'observations',
  string
>;
interface LigneLot {
  id: string;
  date: string;
  reference: string;
  matiere: string;
  produitFini: string;
  entreeSortie: string;
  rendement: string;
  statut: string;
  formulaire: Champs;
}
interface VueTransformation {
  lots: LigneLot[];
  cartes: Record<'total' | 'Planifiée' | 'En cours' | 'Terminée', number>;
  statuts: string[];
  unites: string[];
  modele: Champs;
  avertissement: string | null;
}

/** The "Transformation" module: processing batches and their indicative yield. */
export function Transformation(_: ProprietesEcran) {
  return (
    <EcranTerrain<VueTransformation>
      commande="transformation.lister"
      surtitre="NIVOKA PISCICULTURE PRO · VALORISATION DU POISSON"
      titre="Transformation et production"
      texte="Suivez vos lots de transformation, les matières premières et les produits finis."
      corps={RegistreTransformation}
    />
  );
}

/** Drawn once the list has come: the new form starts on the core's today. */
function RegistreTransformation({ vue, recharger }: ProprietesCorps<VueTransformation>) {
  const formulaire = useFormulaireRegistre(vue.modele, recharger);
  const { champs, setMessage } = formulaire;
  // Any change in a field clears the last message.
  const modifier = (champ: keyof Champs) => (valeur: string) => {
    setMessage(null);
    formulaire.modifier(champ)(valeur);
  };
  const rendement = useApercu(
    'transformation.rendement',
    { quantiteEntree: champs.quantiteEntree, quantiteSortie: champs.quantiteSortie },
    'rendement',
  );
  const texte = (champ: keyof Champs, libelle: string, placeholder: string) => (
    <ChampSaisie libelle={libelle} valeur={champs[champ]} modifier={modifier(champ)} placeholder={placeholder} />
  );
  return (
    <>
      <GrilleChiffres>
        <CarteChiffre libelle="Total lots" valeur={formatNombre(vue.cartes.total)} />
        <CarteChiffre libelle="Planifiés" valeur={formatNombre(vue.cartes['Planifiée'])} />
        <CarteChiffre libelle="En cours" valeur={formatNombre(vue.cartes['En cours'])} />
        <CarteChiffre libelle="Terminés" valeur={formatNombre(vue.cartes['Terminée'])} ton="succes" />
      </GrilleChiffres>
      <RegistreEnPage
        formulaire={formulaire}
        enregistrer={{ commande: 'transformation.enregistrer', cle: 'lot' }}
        supprimer="transformation.supprimer"
        titres={['Nouveau lot de transformation', 'Modifier un lot']}
        textes={[
          'La date, la référence, la matière première et le produit fini sont obligatoires.',
          'La date, la référence, la matière première et le produit fini sont obligatoires.',
        ]}
        libellesValider={['Enregistrer le lot', 'Enregistrer les modifications']}
        tonRefus="alerte"
        champs={
          <>
            <ChampDate libelle="Date de production" valeur={champs.date} modifier={modifier('date')} />
            {texte('reference', 'Référence du lot', 'Ex. : TR-2026-001')}
            {texte('matiere', 'Matière première', 'Ex. : Clarias frais')}
            {texte('produitFini', 'Produit fini', 'Ex. : Poisson fumé, poisson séché, filets')}
            <ChampNombre
              libelle="Quantité entrante"
              valeur={champs.quantiteEntree}
              modifier={modifier('quantiteEntree')}
              placeholder="Ex. : 100"
            />
            <ChampNombre
              libelle="Quantité sortante"
              valeur={champs.quantiteSortie}
              modifier={modifier('quantiteSortie')}
              placeholder="Ex. : 25"
            />
            <ChampListe libelle="Unité" valeur={champs.unite} modifier={modifier('unite')} choix={vue.unites} />
            <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={vue.statuts} />
            {texte('atelier', 'Atelier / Site', 'Ex. : fumoir, séchoir solaire, atelier de filetage')}
            {texte('responsable', 'Responsable', "Ex. : Chef d'atelier")}
            <ChampLecture libelle="Rendement indicatif" valeur={rendement} />
            <ChampZoneTexte
              libelle="Observations"
              valeur={champs.observations}
              modifier={modifier('observations')}
              placeholder="Procédé utilisé, conditionnement, contrôles, remarques..."
            />
          </>
        }
        titreListe={'Registre des transformations (' + vue.lots.length + ')'}
        texteListe="Historique enregistré localement sur cet appareil."
        colonnes={[
          { titre: 'Date', rendu: (ligne) => ligne.date },
          { titre: 'Référence', rendu: (ligne) => <strong>{ligne.reference}</strong> },
          { titre: 'Matière première', rendu: (ligne) => ligne.matiere },
          { titre: 'Produit fini', rendu: (ligne) => ligne.produitFini },
          { titre: 'Entrée / Sortie', rendu: (ligne) => ligne.entreeSortie },
          { titre: 'Rendement', rendu: (ligne) => ligne.rendement },
          { titre: 'Statut', rendu: (ligne) => <strong>{ligne.statut}</strong> },
        ]}
        lignes={vue.lots}
        aucun="Aucun lot de transformation enregistré pour le moment."
        question={() => 'Confirmer la suppression ?'}
        libelleConfirmer="Confirmer"
      />
    </>
  );
}
