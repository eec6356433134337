import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge, type TonBadge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import type { ProprietesEcran } from '../../core/ecran';
import { EtatVide } from '../../core/EtatVide';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { GrilleCartes } from '../AffichageElevage';
import { Cellule } from '../Cellules';
import { useEcranElevage } from '../elevage';
import { EnTeteSuivi } from '../EnTeteSuivi';
import '../elevage.css';
import './eau.css';
import { FormulaireReleve } from './FormulaireReleve';
import { HistoriqueEau } from './HistoriqueEau';
import type { EtatEau, LigneEau, VueEau } from './vues';

type DialogueEau = { genre: 'releve'; bassinId?: string } | { genre: 'historique'; ligne: LigneEau };

const TONS: Record<Exclude<EtatEau, 'Aucun relevé'>, TonBadge> = { Bon: 'vert', Urgent: 'rouge', Attention: 'ambre' };

function BadgeEtat({ etat }: { etat: EtatEau }) {
  if (etat === 'Aucun relevé') return <span class="badge badge--orange">{etat}</span>;
  return <Badge ton={TONS[etat]}>{etat}</Badge>;
}

/** The "Qualité de l’eau" module: readings per pond judged against the species' thresholds. */
export function QualiteEau(_: ProprietesEcran) {
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueEau>('eau.lister', { limite });
  const { dialogue, setDialogue, message, setMessage, fermer, reussi, refuse } = useEcranElevage<DialogueEau>(recharger);
  const releve = dialogue?.genre === 'releve' ? dialogue : null;
  // A deletion keeps the history open on its pond.
  const supprime = (texte: string) => {
    setMessage({ texte, ton: 'succes' });
    void recharger();
  };

  const colonnes: readonly Colonne<LigneEau>[] = [
    {
      titre: 'Bassin',
      rendu: (l) => <Cellule principal={l.nom} detail={l.detail} gras />,
    },
    {
      titre: 'Dernier relevé',
      rendu: (l) =>
        l.dernier === null ? (
          <Badge ton="gris">Aucun</Badge>
        ) : (
          <Cellule principal={l.dernier.date} detail={l.dernier.age} />
        ),
    },
    { titre: 'Temp.', nombre: true, rendu: (l) => l.mesures.temperature },
    { titre: 'Oxygène', nombre: true, rendu: (l) => l.mesures.oxygene },
    { titre: 'pH', nombre: true, rendu: (l) => l.mesures.ph },
    { titre: 'Ammoniac', nombre: true, rendu: (l) => l.mesures.ammoniac },
    { titre: 'Nitrites', nombre: true, rendu: (l) => l.mesures.nitrites },
    { titre: 'Transparence', secondaire: true, nombre: true, rendu: (l) => l.mesures.transparence },
    {
      titre: 'État',
      rendu: (l) => <Cellule principal={<BadgeEtat etat={l.etat} />} detail={l.constats || null} />,
    },
    {
      titre: 'Actions',
      rendu: (l) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Relever', executer: () => setDialogue({ genre: 'releve', bassinId: l.id }) },
            {
              libelle: 'Historique',
              executer: () => setDialogue({ genre: 'historique', ligne: l }),
              desactive: !l.aDesReleves,
            },
          ]}
        />
      ),
    },
  ];

  return (
    <>
      <EnTeteSuivi
        surtitre="MILIEU AQUATIQUE"
        titre="Qualité de l’eau"
        texte="Relevés de température, oxygène dissous, pH, ammoniac et nitrites par bassin, comparés aux seuils de l’espèce élevée. Une eau dégradée est la première cause de mortalité."
        action={{ libelle: '+ Nouveau relevé', executer: () => setDialogue({ genre: 'releve' }), desactive: !vue }}
        erreur={erreur}
        avertissement={vue?.avertissement}
        message={message}
        effacerMessage={() => setMessage(null)}
      />
      {vue && (
        <>
          <GrilleCartes
            cartes={[
              ['Relevés', vue.cartes.releves],
              ['Urgences', vue.cartes.urgences],
              ['À surveiller', vue.cartes.aSurveiller],
              ['Relevé manquant', vue.cartes.manquants],
            ]}
          />
          <Tableau
            libelle="État de l’eau des bassins actifs"
            colonnes={colonnes}
            lignes={vue.lignes}
            cle={(l) => l.id}
            vide={<EtatVide icone="💧" titre="Aucun bassin actif" texte="Créez vos bassins dans le module Bassins & cages." />}
          />
          <AfficherPlus executer={suite(vue.lignes.length, vue.nombreLignes)} />
          <p class="texte-secondaire elevage-aide">{vue.aide}</p>
        </>
      )}
      {vue && releve && (
        <FormulaireReleve
          vue={vue}
          bassinId={releve.bassinId}
          fermer={fermer}
          enregistre={reussi}
          refuse={refuse}
        />
      )}
      {dialogue?.genre === 'historique' && (
        <HistoriqueEau
          bassinId={dialogue.ligne.id}
          titre={dialogue.ligne.nom}
          fermer={fermer}
          supprime={supprime}
          refuse={refuse}
        />
      )}
    </>
  );
}
