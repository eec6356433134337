import { useState } from 'preact/hooks';
import { SuitePage, usePages } from '../../core/AfficherPlus';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { Avis } from '../../core/Avis';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVideListe } from '../../core/EtatVideListe';
import { formatNombre } from '../../core/formats';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { DialogueFiscalite } from '../finances/DialogueFiscalite';
import type { VueFiscalite } from '../finances/reponses';
import '../commerce.css';
import { FormulaireAchat } from './FormulaireAchat';
import { FormulaireClient } from './FormulaireClient';
import { FormulaireEncaissement } from './FormulaireEncaissement';
import { FormulaireVente, type NatureVente } from './FormulaireVente';
import { ImpressionDocument } from './ImpressionDocument';
import { imprimer, type DocumentImprime } from './imprimer';
import type { LigneAchat, LigneClient, LigneRecu, LigneVente, VueAchats, VueVentes } from './reponses';

type DialogueVentes =
  | { genre: 'client' | 'fiscalite' | 'achat' }
  | { genre: 'vente'; nature: NatureVente }
  | { genre: 'encaissement'; vente: LigneVente }
  | { genre: 'avis'; titre: string; texte: string }
  | { genre: 'impression'; titre: string; document: DocumentImprime; texteOuvert: string };

// The core answers the newest sales this many at a time.

const IMPRESSION_OUVERTE =
  'Document ouvert pour impression. Sur Mac : Cmd + P, puis PDF > Enregistrer au format PDF. Sur Windows : Ctrl + P, puis Enregistrer en PDF. Sur Linux : Ctrl + P, puis Imprimer dans un fichier (PDF). Aucune vente, aucun lot ni aucun stock n’a été modifié.';

/** The "Ventes & achats" module: sales, their payments and receipts, the client file, the tax settings. */
export function Ventes({ afficherToast }: ProprietesEcran) {
  const { limite, suite } = usePages();
  const pagesRecus = usePages();
  const pagesAchats = usePages();
  const [rechercheClient, setRechercheClient] = useState('');
  const [dialogue, setDialogue] = useState<DialogueVentes | null>(null);
  const [impression, setImpression] = useState<string | null>(null);
  const { donnees: vue, erreur, recharger } = useRequete<VueVentes>('ventes.lire', {
    limite,
    limiteRecus: pagesRecus.limite,
    rechercheClient,
  });
  const { donnees: fiscalite, recharger: rechargerFiscalite } = useRequete<VueFiscalite>('fiscalite.lire');
  const { donnees: achats, recharger: rechargerAchats } = useRequete<VueAchats>('achats.lire', {
    limite: pagesAchats.limite,
  });

  const fermer = () => setDialogue(null);
  const termine = (message: string) => {
    setDialogue(null);
    afficherToast(message);
    void recharger();
    void rechargerAchats();
  };

  /**
   * Prints one document; `texteOuvert` is what is said once it is open (nothing for a receipt), `echec`
   * what comes before the host's reason when it could not be written.
   */
  async function imprimerDocument(commande: string, id: string, titre: string, texteOuvert: string, echec: string) {
    setImpression(id);
    const issue = await imprimer(commande, id);
    setImpression(null);
    if (!issue.ok) {
      if (issue.etape === 'document') return afficherToast(issue.erreur, 'refus');
      return setDialogue({ genre: 'avis', titre: 'Impression impossible', texte: echec + issue.erreur });
    }
    if (issue.ouvert && !texteOuvert) return;
    const { html, chemin, ouvert } = issue;
    setDialogue({ genre: 'impression', titre, document: { html, chemin, ouvert }, texteOuvert });
  }

  const IMPOSSIBLE = 'Impossible d’ouvrir le document imprimable : ';
  const imprimerFacture = (vente: LigneVente) =>
    imprimerDocument('ventes.facture', vente.id, 'Facture ' + vente.code, IMPRESSION_OUVERTE, IMPOSSIBLE);
  const imprimerBon = (achat: LigneAchat) =>
    imprimerDocument('achats.bon', achat.id, 'Bon d’achat ' + achat.code, IMPRESSION_OUVERTE, IMPOSSIBLE);
  const imprimerRecu = (recu: LigneRecu) =>
    imprimerDocument('encaissements.recu', recu.id, 'Reçu ' + recu.code, '', "Impossible d'ouvrir le reçu : ");

  const colonnesVentes: readonly Colonne<LigneVente>[] = [
    { titre: 'Facture', rendu: (vente) => <strong>{vente.code}</strong> },
    { titre: 'Date', rendu: (vente) => vente.date },
    { titre: 'Client', rendu: (vente) => vente.client },
    {
      titre: 'Objet',
      rendu: (vente) => (
        <>
          {vente.produit}
          {vente.lot && <span class="commerce-sous-ligne">{vente.lot}</span>}
        </>
      ),
    },
    { titre: 'Quantité', rendu: (vente) => vente.quantite },
    { titre: 'Montant TTC', nombre: true, rendu: (vente) => <strong>{vente.total}</strong> },
    {
      titre: 'Encaissé / Solde',
      rendu: (vente) => (
        <>
          <strong>{vente.paye}</strong>
          <span class="commerce-sous-ligne">{'Reste : ' + vente.reste}</span>
          <span class="commerce-sous-ligne">{vente.statut}</span>
        </>
      ),
    },
    {
      titre: 'Action',
      rendu: (vente) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Imprimer facture', executer: () => void imprimerFacture(vente), desactive: impression === vente.id },
            {
              libelle: '+ Encaisser',
              executer: () => setDialogue({ genre: 'encaissement', vente }),
              desactive: !vente.encaissable,
            },
          ]}
        />
      ),
    },
  ];

  const colonnesClients: readonly Colonne<LigneClient>[] = [
    { titre: 'Code', rendu: (client) => <strong>{client.code}</strong> },
    { titre: 'Client', rendu: (client) => client.nom },
    { titre: 'Téléphone', rendu: (client) => client.telephone },
    { titre: 'Adresse', rendu: (client) => client.adresse },
    { titre: 'Ventes associées au nom', nombre: true, rendu: (client) => client.ventes },
    { titre: 'Observations', secondaire: true, rendu: (client) => client.observations },
  ];

  const colonnesRecus: readonly Colonne<LigneRecu>[] = [
    { titre: 'Reçu', rendu: (recu) => <strong>{recu.code}</strong> },
    { titre: 'Facture', rendu: (recu) => recu.venteCode },
    { titre: 'Date', rendu: (recu) => recu.date },
    { titre: 'Montant', nombre: true, rendu: (recu) => recu.montant },
    { titre: 'Mode', rendu: (recu) => recu.mode },
    {
      titre: 'Action',
      rendu: (recu) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Imprimer reçu', executer: () => void imprimerRecu(recu), desactive: impression === recu.id },
          ]}
        />
      ),
    },
  ];

  const colonnesAchats: readonly Colonne<LigneAchat>[] = [
    { titre: 'Code', rendu: (achat) => <strong>{achat.code}</strong> },
    { titre: 'Date', rendu: (achat) => achat.date },
    { titre: 'Fournisseur', rendu: (achat) => achat.fournisseur },
    { titre: 'Nature', rendu: (achat) => achat.nature },
    { titre: 'Objet', rendu: (achat) => achat.objet },
    {
      titre: 'Montant',
      nombre: true,
      rendu: (achat) => (
        <>
          <strong>{achat.montant}</strong>
          <span class="commerce-sous-ligne">{achat.modePaiement}</span>
        </>
      ),
    },
    { titre: 'Liens', secondaire: true, rendu: (achat) => <small>{achat.liens}</small> },
    {
      titre: 'Action',
      rendu: (achat) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Imprimer bon', executer: () => void imprimerBon(achat), desactive: impression === achat.id },
          ]}
        />
      ),
    },
  ];

  const vendre = (nature: NatureVente) => setDialogue({ genre: 'vente', nature });

  return (
    <>
      <EnTeteModule
        surtitre="GESTION COMMERCIALE"
        titre="Ventes & achats"
        texte="Ventes de poisson (frais, fumé, séché) et de poissons vivants ou d’alevins, factures, encaissements ; achats d’alevins, d’aliments et de produits de santé."
        actions={[
          { libelle: '⚙ Fiscalité', executer: () => setDialogue({ genre: 'fiscalite' }), desactive: !fiscalite, secondaire: true },
          { libelle: '+ Nouveau client', executer: () => setDialogue({ genre: 'client' }), secondaire: true },
          { libelle: '+ Nouvel achat', executer: () => setDialogue({ genre: 'achat' }), secondaire: true },
          { libelle: '+ Vendre un produit', executer: () => vendre('Produit'), desactive: !vue, secondaire: true },
          { libelle: '+ Vendre des poissons vivants', executer: () => vendre('Poissons vivants'), desactive: !vue },
        ]}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue?.journalEnAttente && (
        <LigneMessage ton="erreur">Reprise en attente : redémarrez avant un autre paiement</LigneMessage>
      )}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Ventes" valeur={vue.cartes.ventes.valeur} detail={vue.cartes.ventes.detail} />
            <CarteChiffre
              libelle="Chiffre d'affaires"
              valeur={vue.cartes.chiffreAffaires.valeur}
              detail={vue.cartes.chiffreAffaires.detail}
            />
            <CarteChiffre
              libelle="Poissons vivants vendus"
              valeur={vue.cartes.vivants.valeur}
              detail={vue.cartes.vivants.detail}
            />
            <CarteChiffre libelle="Achats" valeur={vue.cartes.achats.valeur} detail={vue.cartes.achats.detail} />
          </GrilleChiffres>
          <Tableau
            libelle="Ventes enregistrées"
            colonnes={colonnesVentes}
            lignes={vue.ventes}
            cle={(vente) => vente.id}
            vide={
              <EtatVideListe
                total={vue.nombreVentes}
                icone="🛒"
                titre="Aucune vente enregistrée"
                texte="Vendez un produit présent dans Stocks (poisson frais, fumé…) ou des poissons vivants d’un lot."
                action={{ libelle: 'Vendre un produit', executer: () => vendre('Produit') }}
              />
            }
          />
          <SuitePage
            affichees={vue.ventes.length}
            total={vue.nombreVentes}
            executer={suite(vue.ventes.length, vue.nombreVentes)}
          />

          <section class="carte commerce-panneau" aria-labelledby="titre-clients">
            <h2 id="titre-clients">{'Registre des clients (' + vue.nombreClients + ')'}</h2>
            <input
              type="search"
              class="commerce-recherche"
              aria-label="Rechercher un client"
              placeholder="Rechercher un client par nom, code, téléphone ou adresse…"
              value={rechercheClient}
              onInput={(e) => setRechercheClient(e.currentTarget.value)}
            />
            {vue.nombreClients === 0 ? (
              <p class="texte-secondaire">
                Aucune fiche client. Les clients des ventes restent visibles dans l'historique des ventes.
              </p>
            ) : (
              <Tableau
                libelle="Registre des clients"
                colonnes={colonnesClients}
                lignes={vue.clients}
                cle={(client) => client.code + client.nom}
                vide={<p class="texte-secondaire">Aucun client ne correspond à la recherche.</p>}
              />
            )}
          </section>

          <section class="carte commerce-panneau" aria-labelledby="titre-recus">
            <h2 id="titre-recus">{'Reçus des encaissements confirmés (' + formatNombre(vue.nombreRecus) + ')'}</h2>
            {vue.recus.length === 0 ? (
              <p class="texte-secondaire">
                Aucun paiement confirmé. Le mode de paiement déclaré sur une vente ne constitue pas une preuve
                d’encaissement.
              </p>
            ) : (
              <Tableau
                libelle="Reçus des encaissements"
                colonnes={colonnesRecus}
                lignes={vue.recus}
                cle={(recu) => recu.id}
                vide={null}
              />
            )}
            <SuitePage
              affichees={vue.recus.length}
              total={vue.nombreRecus}
              executer={pagesRecus.suite(vue.recus.length, vue.nombreRecus)}
            />
          </section>

          {achats && (
            <section class="carte commerce-panneau" aria-labelledby="titre-achats">
              <h2 id="titre-achats">{'Achats (' + achats.nombreAchats + ')'}</h2>
              {achats.avertissement && <LigneMessage ton="erreur">{achats.avertissement}</LigneMessage>}
              {achats.nombreAchats === 0 ? (
                <p class="texte-secondaire">
                  Aucun achat enregistré. Un achat crée la dépense correspondante dans Finances et, selon sa nature,
                  une entrée de stock ou un nouveau lot de poissons empoissonné.
                </p>
              ) : (
                <Tableau
                  libelle="Achats"
                  colonnes={colonnesAchats}
                  lignes={achats.achats}
                  cle={(achat) => achat.id}
                  vide={null}
                />
              )}
              <SuitePage
                affichees={achats.achats.length}
                total={achats.nombreAchats}
                executer={pagesAchats.suite(achats.achats.length, achats.nombreAchats)}
              />
            </section>
          )}

          <p class="commerce-indication">
            Une vente de produit déduit le stock une seule fois ; une vente de poissons vivants les déduit de
            l’effectif du lot. Les lots en délai d’attente sanitaire ne peuvent pas être vendus. Un versement confirmé
            crée une recette protégée dans Finances ; un achat crée une dépense protégée.
          </p>
        </>
      )}
      {dialogue?.genre === 'client' && <FormulaireClient fermer={fermer} enregistre={termine} />}
      {dialogue?.genre === 'achat' && <FormulaireAchat fermer={fermer} enregistre={termine} />}
      {vue && dialogue?.genre === 'vente' && (
        <FormulaireVente nature={dialogue.nature} vue={vue} fermer={fermer} enregistre={termine} />
      )}
      {vue && dialogue?.genre === 'encaissement' && (
        <FormulaireEncaissement
          vente={dialogue.vente}
          modes={vue.choix.modesEncaissement}
          aujourdhui={vue.aujourdhui}
          fermer={fermer}
          enregistre={termine}
        />
      )}
      {fiscalite && dialogue?.genre === 'fiscalite' && (
        <DialogueFiscalite
          fiscalite={fiscalite}
          fermer={() => {
            fermer();
            void recharger();
          }}
          enregistre={() => void rechargerFiscalite()}
          afficherToast={afficherToast}
        />
      )}
      {dialogue?.genre === 'avis' && (
        <Avis titre={dialogue.titre} fermer={fermer}>
          {dialogue.texte}
        </Avis>
      )}
      {dialogue?.genre === 'impression' && (
        <ImpressionDocument
          titre={dialogue.titre}
          document={dialogue.document}
          texteOuvert={dialogue.texteOuvert}
          fermer={fermer}
        />
      )}
    </>
  );
}
