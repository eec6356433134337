import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { EnTeteModule } from '../../core/EnTeteModule';
import { useState } from 'preact/hooks';
import { Badge } from '../../core/Badge';
import { BarreFiltres, ChampFiltre } from '../../core/BarreFiltres';
import { BoutonsLigne, type ActionLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import { useChoixFormulaire } from '../../core/choixFormulaire';
import { Confirmation } from '../../core/Confirmation';
import type { ProprietesEcran } from '../../core/ecran';
import { EtatVide } from '../../core/EtatVide';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useRequete } from '../../core/requete';
import { annonce, type TonToast } from '../../core/toast';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { ChoixSante, CiblesActuelles, FormulaireSante, LigneIntervention, VueSante } from './reponses';
import { SanteFormulaire } from './SanteFormulaire';
import { PanneauCalendrier, PanneauMortalite } from './SantePanneaux';
import './sante.css';

type DialogueSante =
  | { genre: 'nouveau'; depart: FormulaireSante; actuelles?: Partial<CiblesActuelles> }
  | { genre: 'modifier' | 'supprimer'; ligne: LigneIntervention };

const TOUS = 'Tous';
// The core answers the newest rows of the register this many at a time.

const NOTE =
  'Les poissons morts sont déduits de l’effectif du lot. Une mortalité anormale (plus de 2 % en une semaine) doit faire contrôler la qualité de l’eau (oxygène, ammoniac) avant tout traitement. Les délais d’attente bloquent la récolte et la vente du lot concerné.';

function SousLigne({ children }: { children: string }) {
  return <span class="sante-sous-ligne">{children}</span>;
}

/** The "Santé & mortalités" module: deaths, treatments, reminders, withdrawal periods and health costs. */
export function Sante({ afficherToast }: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const [type, setType] = useState(TOUS);
  const [dialogue, setDialogue] = useState<DialogueSante | null>(null);
  const [occupe, setOccupe] = useState(false);
  const { limite, suite } = usePages();
  const pagesCalendrier = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueSante>('sante.lire', {
    recherche,
    type,
    limite,
    limiteCalendrier: pagesCalendrier.limite,
  });
  const formulaire = dialogue?.genre === 'nouveau' || dialogue?.genre === 'modifier' ? dialogue : null;
  const { choix, erreur: erreurChoix } = useChoixFormulaire<ChoixSante>('sante.choix', formulaire);
  const refus = erreur ?? erreurChoix;

  const fermer = () => setDialogue(null);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };
  const nouveau = (depart: FormulaireSante, actuelles?: Partial<CiblesActuelles>) =>
    setDialogue({ genre: 'nouveau', depart, actuelles });

  // Any answer is told in the toast; a refusal leaves everything as it was.
  async function executer(commande: string, id: string) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, { id });
    setOccupe(false);
    termine(...annonce(reponse));
  }
  const realiser = (id: string) => void executer('sante.realiser', id);
  // A booked cost is never deleted: the core says so without asking for a confirmation first.
  const supprimer = (ligne: LigneIntervention) =>
    ligne.comptabilise ? void executer('sante.supprimer', ligne.id) : setDialogue({ genre: 'supprimer', ligne });

  const actions = (ligne: LigneIntervention): ActionLigne[] => [
    ...(ligne.planifiee ? [{ libelle: 'Réalisée', executer: () => realiser(ligne.id), desactive: occupe }] : []),
    { libelle: 'Modifier', executer: () => setDialogue({ genre: 'modifier', ligne }) },
    { libelle: 'Supprimer', executer: () => supprimer(ligne), danger: true },
  ];

  const colonnes: readonly Colonne<LigneIntervention>[] = [
    { titre: 'Code', rendu: (l) => <strong>{l.code}</strong> },
    {
      titre: 'Date',
      rendu: (l) => (
        <>
          {l.date}
          {l.planifiee && <SousLigne>planifiée</SousLigne>}
        </>
      ),
    },
    {
      titre: 'Intervention',
      rendu: (l) => (
        <>
          <Badge ton={l.ton}>{l.type}</Badge>
          <SousLigne>{l.motif}</SousLigne>
        </>
      ),
    },
    {
      titre: 'Cible',
      rendu: (l) => (
        <>
          {l.cible}
          {l.poissons !== null && <SousLigne>{l.poissons}</SousLigne>}
        </>
      ),
    },
    { titre: 'Morts', nombre: true, rendu: (l) => (l.morts === '—' ? l.morts : <strong>{l.morts}</strong>) },
    {
      titre: 'Produit / dose', secondaire: true,
      rendu: (l) => (
        <>
          {l.produit}
          {l.detailProduit !== '' && <SousLigne>{l.detailProduit}</SousLigne>}
        </>
      ),
    },
    { titre: 'Intervenant', secondaire: true, rendu: (l) => l.intervenant },
    { titre: 'Attente', rendu: (l) => l.attente },
    { titre: 'Rappel', secondaire: true, rendu: (l) => l.rappel },
    {
      titre: 'Coût',
      nombre: true,
      rendu: (l) => (
        <>
          {l.cout}
          {l.comptabilise && <SousLigne>✓ comptabilisé</SousLigne>}
        </>
      ),
    },
    { titre: 'Actions', rendu: (l) => <BoutonsLigne actions={actions(l)} /> },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="SANTÉ DES POISSONS"
        titre="Santé & mortalités"
        texte="Mortalités constatées, traitements, désinfections et visites : causes, rappels, délais d’attente avant récolte et coûts."
        actions={
          vue
            ? [
                { libelle: '+ Planifier', executer: () => nouveau(vue.modeles.planifier), secondaire: true },
                { libelle: '+ Traitement', executer: () => nouveau(vue.modeles.traitement), secondaire: true },
                { libelle: '+ Déclarer une mortalité', executer: () => nouveau(vue.modeles.mortalite) },
              ]
            : []
        }
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre
              libelle="Mortalités (7 j)"
              valeur={vue.cartes.mortalites.valeur}
              detail={vue.cartes.mortalites.detail}
              ton="alerte"
            />
            <CarteChiffre libelle="Rappels" valeur={vue.cartes.rappels.valeur} detail={vue.cartes.rappels.detail} />
            <CarteChiffre
              libelle="Délai d’attente"
              valeur={vue.cartes.attente.valeur}
              detail={vue.cartes.attente.detail}
            />
            <CarteChiffre libelle="Coût sanitaire" valeur={vue.cartes.cout.valeur} detail={vue.cartes.cout.detail} />
          </GrilleChiffres>
          <PanneauMortalite lignes={vue.mortalitesSemaine} />
          <PanneauCalendrier
            lignes={vue.calendrier}
            nombre={vue.nombreCalendrier}
            afficherPlus={pagesCalendrier.suite(vue.calendrier.length, vue.nombreCalendrier)}
            enregistrerRappel={(ligne) => ligne.formulaire && nouveau(ligne.formulaire, ligne)}
            realiser={realiser}
          />
          {vue.attente !== null && (
            <p class="carte sante-attente">
              {vue.attente}
            </p>
          )}
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher par cause, maladie, produit, intervenant, lot…"
            reinitialiser={() => {
              setRecherche('');
              setType(TOUS);
            }}
          >
            <ChampFiltre libelle="Type" valeur={type} modifier={setType} options={vue.filtresType} />
          </BarreFiltres>
          <Tableau
            libelle="Registre sanitaire"
            colonnes={colonnes}
            lignes={vue.interventions}
            cle={(l) => l.id}
            vide={
              <EtatVide
                icone="💊"
                titre={vue.nombreTotal > 0 ? 'Aucun résultat' : 'Aucune intervention enregistrée'}
                texte="Déclarez une mortalité ou enregistrez un traitement."
                action={{ libelle: 'Déclarer une mortalité', executer: () => nouveau(vue.modeles.mortalite) }}
              />
            }
          />
          <AfficherPlus
            executer={suite(vue.interventions.length, vue.nombreLignes)}
          />
          <p class="texte-secondaire sante-note">{NOTE}</p>
        </>
      )}
      {vue && choix && formulaire?.genre === 'nouveau' && (
        <SanteFormulaire
          depart={formulaire.depart}
          actuelles={formulaire.actuelles}
          vue={{ ...vue, ...choix }}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {vue && choix && formulaire?.genre === 'modifier' && (
        <SanteFormulaire
          depart={formulaire.ligne.formulaire}
          edite={formulaire.ligne}
          actuelles={formulaire.ligne}
          vue={{ ...vue, ...choix }}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Confirmation
          titre={dialogue.ligne.suppression.titre}
          debut="L’intervention "
          libelle={dialogue.ligne.suppression.libelle}
          feminin
          suite={dialogue.ligne.suppression.suite}
          annuler={fermer}
          confirmer={() => void executer('sante.supprimer', dialogue.ligne.id)}
          occupe={occupe}
        />
      )}
    </>
  );
}
