import { Badge, type TonBadge } from '../../core/Badge';
import { CarteChiffre } from '../../core/CarteChiffre';
import { ChampDate, ChampListe, ChampSaisie, ChampZoneTexte } from '../../core/Champs';
import type { ProprietesEcran } from '../../core/ecran';
import { formatNombre } from '../../core/formats';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { EcranTerrain, type ProprietesCorps } from '../EcranTerrain';
import { RegistreEnPage } from '../RegistreEnPage';

type Champs = Record<
  'date' | 'reference' | 'produit' | 'quantite' | 'origine' | 'destination' | 'transporteur' | 'statut' | 'observations',
  string
>;
interface LigneLivraison {
  id: string;
  date: string;
  reference: string;
  produitQuantite: string;
  trajet: string;
  transporteur: string;
  statut: string;
  formulaire: Champs;
}
interface VueLogistique {
  livraisons: LigneLivraison[];
  cartes: Record<'total' | 'Planifiée' | 'En cours' | 'Livrée', number>;
  statuts: string[];
  modele: Champs;
  avertissement: string | null;
}

const TONS: Record<string, TonBadge> = { Planifiée: 'ambre', 'En cours': 'bleu', Livrée: 'vert', Annulée: 'rouge' };
const TEXTES: readonly [keyof Champs, string, string][] = [
  ['reference', 'Référence / Bon de livraison', 'Ex. : BL-2026-001'],
  ['produit', 'Poissons ou produits transportés', 'Ex. : 5 000 alevins de tilapia, 300 kg de poisson frais'],
  ['quantite', 'Quantité et unité', 'Ex. : 25 têtes'],
  ['origine', 'Lieu de départ', 'Ex. : Campement de Dakoro'],
  ['destination', 'Destination', 'Ex. : Marché au poisson de Niamey'],
  ['transporteur', 'Transporteur / Chauffeur', 'Ex. : Transporteur local'],
];

/** The "Logistique" module: transports and deliveries. */
export function Logistique(_: ProprietesEcran) {
  return (
    <EcranTerrain<VueLogistique>
      commande="logistique.lister"
      surtitre="NIVOKA PISCICULTURE PRO · TRANSPORT ET CONVOYAGE"
      titre="Logistique et livraisons"
      texte="Planifiez le transport des poissons vivants et des alevins (bacs oxygénés), les livraisons de poisson frais sur glace, fumé ou séché, et les approvisionnements en aliment."
      corps={RegistreLogistique}
    />
  );
}

/** Drawn once the list has come: the new form starts on the core's today. */
function RegistreLogistique({ vue, recharger }: ProprietesCorps<VueLogistique>) {
  const formulaire = useFormulaireRegistre(vue.modele, recharger);
  const { champs, modifier } = formulaire;
  return (
    <>
      <GrilleChiffres>
        <CarteChiffre libelle="Total livraisons" valeur={formatNombre(vue.cartes.total)} />
        <CarteChiffre libelle="Planifiées" valeur={formatNombre(vue.cartes['Planifiée'])} />
        <CarteChiffre libelle="En cours" valeur={formatNombre(vue.cartes['En cours'])} />
        <CarteChiffre libelle="Livrées" valeur={formatNombre(vue.cartes['Livrée'])} ton="succes" />
      </GrilleChiffres>
      <RegistreEnPage
        formulaire={formulaire}
        enregistrer={{ commande: 'logistique.enregistrer', cle: 'livraison' }}
        supprimer="logistique.supprimer"
        titres={['Nouvelle livraison', 'Modifier une livraison']}
        textes={[
          'Les champs date, référence, produit et destination sont obligatoires.',
          'Les champs date, référence, produit et destination sont obligatoires.',
        ]}
        libellesValider={['Enregistrer la livraison', 'Enregistrer les modifications']}
        messageEdition="Modification en cours : enregistrez ou annulez vos changements."
        tonRefus="alerte"
        champs={
          <>
            <ChampDate libelle="Date de livraison" valeur={champs.date} modifier={modifier('date')} />
            {TEXTES.map(([champ, libelle, placeholder]) => (
              <ChampSaisie key={champ} libelle={libelle} valeur={champs[champ]} modifier={modifier(champ)} placeholder={placeholder} />
            ))}
            <ChampListe libelle="Statut de livraison" valeur={champs.statut} modifier={modifier('statut')} choix={vue.statuts} />
            <ChampZoneTexte
              libelle="Observations"
              valeur={champs.observations}
              modifier={modifier('observations')}
              placeholder="Glace, oxygène, densité de transport, mortalités à l’arrivée, véhicule..."
            />
          </>
        }
        titreListe={'Registre des livraisons (' + vue.livraisons.length + ')'}
        texteListe="Historique enregistré localement sur cet appareil."
        colonnes={[
          { titre: 'Date', rendu: (ligne) => ligne.date },
          { titre: 'Référence', rendu: (ligne) => <strong>{ligne.reference}</strong> },
          { titre: 'Produit / Quantité', rendu: (ligne) => ligne.produitQuantite },
          { titre: 'Trajet', rendu: (ligne) => ligne.trajet },
          { titre: 'Transporteur', rendu: (ligne) => ligne.transporteur },
          { titre: 'Statut', rendu: (ligne) => <Badge ton={TONS[ligne.statut] ?? 'gris'}>{ligne.statut}</Badge> },
        ]}
        lignes={vue.livraisons}
        aucun="Aucune livraison enregistrée pour le moment."
        question={() => 'Confirmer la suppression ?'}
        libelleConfirmer="Confirmer"
      />
    </>
  );
}
