import { useState } from 'preact/hooks';
import { SuitePage, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BarreFiltres, ChampFiltre } from '../../core/BarreFiltres';
import { BoutonsLigne, type ActionLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVide } from '../../core/EtatVide';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { Question } from '../../core/Question';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { annonce, type TonToast } from '../../core/toast';
import { Cellule } from '../../production/Cellules';
import { FicheGeniteur } from './FicheGeniteur';
import { FormulaireGeniteur } from './FormulaireGeniteur';
import type { FormulaireGeniteur as Champs, LigneGeniteur, VueGeniteurs } from './reponses';
import { SortieGeniteur } from './SortieGeniteur';
import './geniteurs.css';

type DialogueGeniteur =
  | { genre: 'formulaire'; depart: Champs; id?: string }
  | { genre: 'fiche' | 'sortie'; ligne: LigneGeniteur }
  | { genre: 'supprimer'; ligne: LigneGeniteur; titre: string; texte: string };

const NOTE =
  'Les poissons de grossissement se suivent par lots (module Lots de poissons) ; seuls les reproducteurs ont une fiche individuelle. Les pontes et éclosions se saisissent dans Écloserie.';

/** The "Géniteurs" module: one card per breeding fish, its exit and return. */
export function Geniteurs({ afficherToast }: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const [espece, setEspece] = useState('Toutes');
  const [statut, setStatut] = useState('Actifs');
  const [dialogue, setDialogue] = useState<DialogueGeniteur | null>(null);
  const [occupe, setOccupe] = useState(false);
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueGeniteurs>('geniteurs.lire', {
    recherche,
    espece,
    statut,
    limite,
  });

  const fermer = () => setDialogue(null);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };
  const nouveau = () => vue && setDialogue({ genre: 'formulaire', depart: vue.modele });
  const modifier = (ligne: LigneGeniteur) => setDialogue({ genre: 'formulaire', depart: ligne.formulaire, id: ligne.id });

  async function executer(commande: string, args: Record<string, unknown>) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, args);
    setOccupe(false);
    termine(...annonce(reponse));
  }
  // The core says first whether the card may go; only then is the user asked.
  async function demanderSuppression(ligne: LigneGeniteur) {
    setOccupe(true);
    const reponse = await appeler<{ confirmation: { titre: string; texte: string } }>('geniteurs.supprimer', {
      id: ligne.id,
    });
    setOccupe(false);
    if (!reponse.ok) {
      afficherToast(reponse.erreur, 'refus');
      return;
    }
    setDialogue({ genre: 'supprimer', ligne, ...reponse.confirmation });
  }

  const actions = (ligne: LigneGeniteur): ActionLigne[] => [
    { libelle: 'Fiche', executer: () => setDialogue({ genre: 'fiche', ligne }) },
    { libelle: 'Modifier', executer: () => modifier(ligne) },
    ligne.actif
      ? { libelle: 'Sortie', executer: () => setDialogue({ genre: 'sortie', ligne }) }
      : {
          libelle: 'Réintégrer',
          executer: () => void executer('geniteurs.reintegrer', { id: ligne.id }),
          desactive: occupe,
        },
    { libelle: 'Supprimer', executer: () => void demanderSuppression(ligne), danger: true, desactive: occupe },
  ];

  const colonnes: readonly Colonne<LigneGeniteur>[] = [
    { titre: 'Code', rendu: (l) => <strong>{l.code}</strong> },
    {
      titre: 'Géniteur',
      rendu: (l) => <Cellule principal={<>{l.symbole} <strong>{l.identifiant}</strong></>} detail={l.sousLigne} />,
    },
    {
      titre: 'Espèce / souche',
      rendu: (l) => <Cellule principal={l.espece} detail={l.souche} />,
    },
    {
      titre: 'Sexe · âge',
      rendu: (l) => <Cellule principal={l.sexe} detail={l.age} />,
    },
    { titre: 'Poids', nombre: true, rendu: (l) => l.poids },
    { titre: 'Bassin', secondaire: true, rendu: (l) => l.bassin },
    {
      titre: 'Reproductions',
      rendu: (l) => <Cellule principal={l.reproductions} detail={l.alevins} />,
    },
    { titre: 'Statut', rendu: (l) => <Badge ton={l.actif ? 'vert' : 'gris'}>{l.statut}</Badge> },
    { titre: 'Actions', rendu: (l) => <BoutonsLigne actions={actions(l)} /> },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="ÉCLOSERIE · IDENTIFICATION"
        titre="Géniteurs"
        texte="Fiche individuelle de chaque reproducteur : identifiant, espèce, souche, sexe, âge, poids, bassin, reproductions et santé."
        actions={vue ? [{ libelle: '+ Nouveau géniteur', executer: nouveau }] : []}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Géniteurs actifs" valeur={vue.cartes.actifs.valeur} detail={vue.cartes.actifs.detail} />
            <CarteChiffre libelle="Femelles" valeur={vue.cartes.femelles.valeur} detail={vue.cartes.femelles.detail} />
            <CarteChiffre libelle="Mâles" valeur={vue.cartes.males.valeur} detail={vue.cartes.males.detail} />
            <CarteChiffre libelle="Alevins obtenus" valeur={vue.cartes.alevins.valeur} detail={vue.cartes.alevins.detail} />
          </GrilleChiffres>
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher par identifiant, nom, souche, bassin…"
            reinitialiser={() => {
              setRecherche('');
              setEspece('Toutes');
              setStatut('Actifs');
            }}
          >
            <ChampFiltre libelle="Espèce" valeur={espece} modifier={setEspece} options={vue.filtresEspece} />
            <ChampFiltre libelle="Statut" valeur={statut} modifier={setStatut} options={vue.filtresStatut} />
          </BarreFiltres>
          <Tableau
            libelle="Liste des géniteurs"
            colonnes={colonnes}
            lignes={vue.geniteurs}
            cle={(l) => l.id}
            vide={
              vue.nombreTotal > 0 ? (
                <EtatVide icone="🏷️" titre="Aucun résultat" texte="Modifiez les filtres." />
              ) : (
                <EtatVide
                  icone="🏷️"
                  titre="Aucun géniteur enregistré"
                  texte="Créez la fiche de votre premier reproducteur."
                  action={{ libelle: 'Nouveau géniteur', executer: nouveau }}
                />
              )
            }
          />
          <SuitePage
            affichees={vue.geniteurs.length}
            total={vue.nombreLignes}
            executer={suite(vue.geniteurs.length, vue.nombreLignes)}
          />
          <p class="texte-secondaire geniteurs-note">{NOTE}</p>
        </>
      )}
      {vue && dialogue?.genre === 'formulaire' && (
        <FormulaireGeniteur depart={dialogue.depart} id={dialogue.id} vue={vue} fermer={fermer} enregistre={termine} />
      )}
      {dialogue?.genre === 'fiche' && (
        <FicheGeniteur id={dialogue.ligne.id} fermer={fermer} modifier={() => modifier(dialogue.ligne)} />
      )}
      {vue && dialogue?.genre === 'sortie' && (
        <SortieGeniteur ligne={dialogue.ligne} vue={vue} fermer={fermer} enregistre={termine} />
      )}
      {dialogue?.genre === 'supprimer' && (
        <Question
          titre={dialogue.titre}
          libelleNon="Annuler"
          libelleOui="Supprimer définitivement"
          non={fermer}
          oui={() => void executer('geniteurs.supprimer', { id: dialogue.ligne.id, confirme: true })}
          danger
          occupe={occupe}
        >
          {dialogue.texte}
        </Question>
      )}
    </>
  );
}
