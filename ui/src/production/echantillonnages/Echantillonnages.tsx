import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BarreFiltres } from '../../core/BarreFiltres';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import type { ProprietesEcran } from '../../core/ecran';
import { EtatVide } from '../../core/EtatVide';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { GrilleCartes } from '../AffichageElevage';
import { Cellule } from '../Cellules';
import { useEcranElevage } from '../elevage';
import { EnTeteSuivi } from '../EnTeteSuivi';
import '../elevage.css';
import { CourbeLot } from './CourbeLot';
import { FormulaireEchantillonnage } from './FormulaireEchantillonnage';
import type { LigneCroissance, VueEchantillonnages } from './vues';

type DialogueCroissance = { genre: 'nouveau'; lotId?: string } | { genre: 'courbe'; ligne: LigneCroissance };


const AIDE =
  'Poids moyen = poids total de l’échantillon ÷ nombre de poissons pesés (au moins 30 poissons pris au hasard, à jeun). Croissance = gain de poids moyen par jour (g/j). La récolte estimée prolonge la croissance récente jusqu’au poids visé.';

function Recolte({ ligne }: { ligne: LigneCroissance }) {
  const { pret, date, dans } = ligne.recolte;
  if (pret) return <Badge ton="vert">Prêt</Badge>;
  if (date === null) return <>—</>;
  return <Cellule principal={date} detail={dans} />;
}

/** The "Échantillonnages & croissance" module: control weighings, growth and estimated harvest. */
export function Echantillonnages(_: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueEchantillonnages>('echantillonnages.lister', {
    recherche,
    limite,
  });
  const { dialogue, setDialogue, message, setMessage, fermer, reussi, refuse } =
    useEcranElevage<DialogueCroissance>(recharger);
  const nouveau = dialogue?.genre === 'nouveau' ? dialogue : null;
  // A deletion keeps the curve open on its batch.
  const supprime = (texte: string) => {
    setMessage({ texte, ton: 'succes' });
    void recharger();
  };

  const colonnes: readonly Colonne<LigneCroissance>[] = [
    {
      titre: 'Lot',
      rendu: (l) => <Cellule principal={l.libelle} detail={l.nombre} gras />,
    },
    {
      titre: 'Espèce / âge du lot', secondaire: true,
      rendu: (l) => <Cellule principal={l.espece} detail={l.age} />,
    },
    { titre: 'Bassin', rendu: (l) => l.bassin },
    {
      titre: 'Dernier échantillonnage',
      rendu: (l) => (l.dernier === null ? <Badge ton="ambre">Jamais mesuré</Badge> : l.dernier),
    },
    {
      titre: 'Poids moyen',
      nombre: true,
      rendu: (l) => <Cellule principal={l.poids} detail={l.vise} gras />,
    },
    {
      titre: 'Croissance récente',
      nombre: true,
      rendu: (l) => <span class={l.croissanceNegative ? 'elevage-alerte' : undefined}>{l.croissance}</span>,
    },
    { titre: 'Depuis l’empoissonnement', secondaire: true, nombre: true, rendu: (l) => l.depuis },
    {
      titre: 'Biomasse', secondaire: true,
      nombre: true,
      rendu: (l) => <Cellule principal={l.biomasse} detail={l.effectif} />,
    },
    { titre: 'Récolte estimée', rendu: (l) => <Recolte ligne={l} /> },
    {
      titre: 'Actions',
      rendu: (l) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Échantillonner', executer: () => setDialogue({ genre: 'nouveau', lotId: l.id }) },
            {
              libelle: 'Courbe',
              executer: () => setDialogue({ genre: 'courbe', ligne: l }),
              desactive: !l.aDesEchantillonnages,
            },
          ]}
        />
      ),
    },
  ];

  return (
    <>
      <EnTeteSuivi
        surtitre="PRODUCTION · CROISSANCE"
        titre="Échantillonnages & croissance"
        texte="Pêches de contrôle : pesez un échantillon de poissons pour connaître le poids moyen du lot, sa vitesse de croissance, sa biomasse et la date probable de récolte."
        action={{ libelle: '+ Nouvel échantillonnage', executer: () => setDialogue({ genre: 'nouveau' }), desactive: !vue }}
        erreur={erreur}
        avertissement={vue?.avertissement}
        message={message}
        effacerMessage={() => setMessage(null)}
      />
      {vue && (
        <>
          <GrilleCartes
            cartes={[
              ['Échantillonnages', vue.cartes.echantillonnages],
              ['Croissance moyenne', vue.cartes.croissance],
              ['Prêts à récolter', vue.cartes.prets],
              ['À échantillonner', vue.cartes.aEchantillonner],
            ]}
          />
          {vue.alerteCroissance !== null && <LigneMessage ton="erreur">{vue.alerteCroissance}</LigneMessage>}
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher un lot, une espèce, un bassin…"
            reinitialiser={() => setRecherche('')}
          />
          <Tableau
            libelle="Croissance des lots en cours"
            colonnes={colonnes}
            lignes={vue.lignes}
            cle={(l) => l.id}
            vide={
              <EtatVide
                icone="⚖️"
                titre="Aucun lot en cours"
                texte="Empoissonnez un bassin dans le module Lots de poissons pour suivre la croissance."
              />
            }
          />
          <AfficherPlus executer={suite(vue.lignes.length, vue.nombreLignes)} />
          <p class="texte-secondaire elevage-aide">{AIDE}</p>
        </>
      )}
      {vue && nouveau && (
        <FormulaireEchantillonnage
          vue={vue}
          lotId={nouveau.lotId}
          fermer={fermer}
          enregistre={reussi}
          refuse={refuse}
        />
      )}
      {dialogue?.genre === 'courbe' && (
        <CourbeLot
          lotId={dialogue.ligne.id}
          titre={dialogue.ligne.libelle}
          fermer={fermer}
          supprime={supprime}
          refuse={refuse}
        />
      )}
    </>
  );
}
