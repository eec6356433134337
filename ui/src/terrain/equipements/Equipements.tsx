import { BarreFiltres, ChampFiltre } from '../../core/BarreFiltres';
import { Badge, type TonBadge } from '../../core/Badge';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { useFiltres } from '../../core/FiltresStatut';
import { formatNombre } from '../../core/formats';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import { FormulaireEquipement } from './FormulaireEquipement';
import { FormulaireMaintenance } from './FormulaireMaintenance';
import type { FormulaireEquipement as Champs, LigneEquipement, LigneMaintenance, VueEquipements } from './reponses';

const VIDE: Champs = { nom: '', categorie: '', etat: 'Disponible', affectation: '' };
const TONS_ETAT: Record<string, TonBadge> = { Disponible: 'vert', 'En service': 'bleu', 'En panne': 'rouge' };
const TONS_MAINTENANCE: Record<string, TonBadge> = { Terminée: 'vert', 'En cours': 'bleu' };

/** The "Équipements" module: the equipment inventory and its maintenance log. */
export function Equipements(_: ProprietesEcran) {
  const filtres = useFiltres('Tous les états');
  const { donnees: vue, erreur, recharger } = useRequete<VueEquipements>('equipements.lister', {
    recherche: filtres.recherche,
    etat: filtres.statut,
  });
  const formulaire = useFormulaireRegistre(VIDE, recharger);

  const colonnes: readonly Colonne<LigneEquipement>[] = [
    { titre: 'Code', rendu: (ligne) => <strong>{ligne.code}</strong> },
    { titre: 'Équipement', rendu: (ligne) => ligne.nom },
    { titre: 'Catégorie', rendu: (ligne) => ligne.categorie },
    { titre: 'État', rendu: (ligne) => <Badge ton={TONS_ETAT[ligne.etat] ?? 'gris'}>{ligne.etat}</Badge> },
    { titre: 'Affectation', rendu: (ligne) => ligne.affectation },
    {
      titre: 'Action',
      rendu: (ligne) => (
        <BoutonsLigne
          actions={[
            {
              libelle: 'Modifier',
              executer: () => {
                formulaire.editer(ligne.code, ligne.formulaire);
                window.scrollTo(0, 0);
              },
            },
          ]}
        />
      ),
    },
  ];
  const colonnesMaintenance: readonly Colonne<LigneMaintenance>[] = [
    { titre: 'Référence', rendu: (ligne) => <strong>{ligne.code}</strong> },
    { titre: 'Équipement', rendu: (ligne) => ligne.equipement },
    { titre: 'Date', rendu: (ligne) => ligne.date },
    { titre: 'Description', rendu: (ligne) => ligne.description },
    {
      titre: 'Statut',
      rendu: (ligne) => <Badge ton={TONS_MAINTENANCE[ligne.statut] ?? 'gris'}>{ligne.statut}</Badge>,
    },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="Gestion du matériel piscicole"
        titre="Équipements & maintenance"
        texte="Inventaire, affectations et suivi des interventions"
        badge="NIVOKA PISCICULTURE PRO"
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Équipements enregistrés" valeur={formatNombre(vue.cartes.total)} />
            <CarteChiffre libelle="Disponibles" valeur={formatNombre(vue.cartes.disponibles)} ton="succes" />
            <CarteChiffre libelle="En service" valeur={formatNombre(vue.cartes.enService)} />
            <CarteChiffre libelle="En panne" valeur={formatNombre(vue.cartes.enPanne)} ton="alerte" />
            <CarteChiffre
              libelle="Maintenances non terminées"
              valeur={formatNombre(vue.cartes.maintenancesOuvertes)}
              ton="alerte"
            />
          </GrilleChiffres>
          <FormulaireEquipement formulaire={formulaire} etats={vue.etats} annuler={formulaire.vider} />
          {formulaire.message && <LigneMessage ton={formulaire.message.ton}>{formulaire.message.texte}</LigneMessage>}
          <SectionRegistre
            titre={'Registre du matériel (' + vue.nombreTotal + ')'}
            texte={vue.equipements.length + ' résultat(s)'}
          >
            <BarreFiltres
              recherche={filtres.recherche}
              modifierRecherche={filtres.modifierRecherche}
              placeholder="Rechercher par nom, code, catégorie ou affectation…"
              reinitialiser={filtres.reinitialiser}
            >
              <ChampFiltre libelle="État" valeur={filtres.statut} modifier={filtres.modifierStatut} options={vue.filtresEtat} />
            </BarreFiltres>
            <Tableau
              libelle="Registre du matériel"
              colonnes={colonnes}
              lignes={vue.equipements}
              cle={(ligne) => ligne.code}
              vide={<p class="texte-secondaire">Aucun équipement ne correspond aux critères.</p>}
            />
          </SectionRegistre>
          <FormulaireMaintenance vue={vue} recharger={recharger} />
          <SectionRegistre titre={'Historique des maintenances (' + vue.maintenances.length + ')'}>
            <Tableau
              libelle="Historique des maintenances"
              colonnes={colonnesMaintenance}
              lignes={vue.maintenances}
              cle={(ligne) => ligne.code + ligne.date + ligne.description}
              vide={<p class="texte-secondaire">Aucune maintenance enregistrée.</p>}
            />
          </SectionRegistre>
        </>
      )}
    </>
  );
}
