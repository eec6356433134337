import { Badge, type TonBadge } from '../../core/Badge';
import { CarteChiffre } from '../../core/CarteChiffre';
import { ChampDate, ChampListe, ChampSaisie, ChampZoneTexte } from '../../core/Champs';
import type { ProprietesEcran } from '../../core/ecran';
import { formatNombre } from '../../core/formats';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { EcranTerrain, type ProprietesCorps } from '../EcranTerrain';
import { RegistreEnPage } from '../RegistreEnPage';

type Champs = Record<'date' | 'produitLot' | 'resultat' | 'observations', string>;
interface LigneControle {
  id: string;
  date: string;
  produitLot: string;
  resultat: string;
  observations: string;
  formulaire: Champs;
}
interface VueQualite {
  controles: LigneControle[];
  cartes: Record<'total' | 'Conforme' | 'Non conforme' | 'À vérifier', number>;
  resultats: string[];
  modele: Champs;
  avertissement: string | null;
}

const TONS: Record<string, TonBadge> = { Conforme: 'vert', 'Non conforme': 'rouge', 'À vérifier': 'ambre' };

/** The "Qualité" module: quality checks and their verdicts. */
export function Qualite(_: ProprietesEcran) {
  return (
    <EcranTerrain<VueQualite>
      commande="qualite.lister"
      surtitre="NIVOKA PISCICULTURE PRO · SUIVI DE LA PRODUCTION"
      titre="Qualité et traçabilité"
      texte="Contrôlez la conformité du poisson frais, fumé ou séché et des produits transformés, et retrouvez l'historique de chaque lot."
      corps={RegistreQualite}
    />
  );
}

/** Drawn once the list has come: the new form starts on the core's today. */
function RegistreQualite({ vue, recharger }: ProprietesCorps<VueQualite>) {
  const formulaire = useFormulaireRegistre(vue.modele, recharger);
  const { champs, modifier } = formulaire;
  return (
    <>
      <GrilleChiffres>
        <CarteChiffre libelle="Total contrôles" valeur={formatNombre(vue.cartes.total)} />
        <CarteChiffre libelle="Conformes" valeur={formatNombre(vue.cartes.Conforme)} ton="succes" />
        <CarteChiffre libelle="Non conformes" valeur={formatNombre(vue.cartes['Non conforme'])} ton="alerte" />
        <CarteChiffre libelle="À vérifier" valeur={formatNombre(vue.cartes['À vérifier'])} ton="alerte" />
      </GrilleChiffres>
      <RegistreEnPage
        formulaire={formulaire}
        enregistrer={{ commande: 'qualite.enregistrer', cle: 'controle' }}
        supprimer="qualite.supprimer"
        titres={['Nouveau contrôle qualité', 'Modifier un contrôle qualité']}
        textes={[
          'Saisissez les informations du produit ou du lot à contrôler.',
          'Les changements seront appliqués au contrôle sélectionné.',
        ]}
        libellesValider={['Enregistrer le contrôle', 'Enregistrer les modifications']}
        messageEdition="Modification en cours : ajustez les champs, puis enregistrez."
        champs={
          <>
            <ChampDate libelle="Date du contrôle" valeur={champs.date} modifier={modifier('date')} />
            <ChampSaisie
              libelle="Produit / Lot"
              valeur={champs.produitLot}
              modifier={modifier('produitLot')}
              placeholder="Ex. : Tilapia frais – LOT-0003"
            />
            <ChampListe
              libelle="Résultat du contrôle"
              valeur={champs.resultat}
              modifier={modifier('resultat')}
              choix={vue.resultats}
            />
            <ChampZoneTexte
              libelle="Observations"
              valeur={champs.observations}
              modifier={modifier('observations')}
              placeholder="Constats, anomalies ou remarques sur le contrôle…"
            />
          </>
        }
        titreListe={'Registre des contrôles qualité (' + vue.controles.length + ')'}
        texteListe="Historique des contrôles enregistrés sur cet appareil."
        colonnes={[
          { titre: 'Date', rendu: (ligne) => ligne.date },
          { titre: 'Produit / Lot', rendu: (ligne) => ligne.produitLot },
          { titre: 'Résultat', rendu: (ligne) => <Badge ton={TONS[ligne.resultat] ?? 'gris'}>{ligne.resultat}</Badge> },
          { titre: 'Observations', rendu: (ligne) => ligne.observations },
        ]}
        lignes={vue.controles}
        aucun="Aucun contrôle qualité enregistré pour le moment."
        question={() => 'Confirmer la suppression ?'}
        libelleConfirmer="Confirmer"
      />
    </>
  );
}
