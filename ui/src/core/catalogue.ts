// The 31 modules in sidebar order. Navigation uses the id only; the route is kept
// because other parts of the product name modules by it.

export interface ModuleCatalogue {
  id: string;
  libelle: string;
  description: string;
  route: string;
  icone: string;
}

export const catalogueModules: readonly ModuleCatalogue[] = [
  { id: 'dashboard', libelle: 'Tableau de bord', description: 'Vue générale des bassins et des lots', route: '/', icone: '⌂' },
  { id: 'alertes', libelle: 'Alertes', description: 'Eau, mortalités, échéances', route: '/alertes', icone: '🔔' },
  { id: 'pisciculteurs', libelle: 'Pisciculteurs', description: 'Registre des pisciculteurs', route: '/pisciculteurs', icone: '🧑🏾' },
  { id: 'fermes', libelle: 'Fermes piscicoles', description: 'Sites, fermes et écloseries', route: '/fermes', icone: '🏡' },
  { id: 'bassins', libelle: 'Bassins & cages', description: 'Étangs, bacs, cages et enclos', route: '/bassins', icone: '🌊' },
  { id: 'carte', libelle: 'Carte SIG', description: 'Localisation cartographique', route: '/carte', icone: '🗺️' },
  { id: 'lots', libelle: 'Lots de poissons', description: 'Empoissonnement, effectifs, biomasse', route: '/lots', icone: '🐟' },
  { id: 'geniteurs', libelle: 'Géniteurs', description: 'Fiches individuelles des reproducteurs', route: '/geniteurs', icone: '🏷️' },
  { id: 'sante', libelle: 'Santé & mortalités', description: 'Mortalités, traitements, maladies', route: '/sante', icone: '💊' },
  { id: 'reproduction', libelle: 'Écloserie', description: 'Pontes, éclosions et alevins', route: '/reproduction', icone: '🥚' },
  { id: 'echantillonnages', libelle: 'Échantillonnages', description: 'Poids moyen et croissance des lots', route: '/echantillonnages', icone: '⚖️' },
  { id: 'production', libelle: 'Récoltes', description: 'Pêches, poisson frais, fumé, séché', route: '/production', icone: '🎣' },
  { id: 'alimentation', libelle: 'Alimentation', description: 'Aliments, rations, indice de conversion', route: '/alimentation', icone: '🥣' },
  { id: 'eau', libelle: 'Qualité de l’eau', description: 'Température, oxygène, pH, ammoniac', route: '/eau', icone: '💧' },
  { id: 'stocks', libelle: 'Stocks', description: 'Stocks et magasins', route: '/stocks', icone: '📦' },
  { id: 'ventes-achats', libelle: 'Ventes & achats', description: 'Ventes, achats et facturation', route: '/ventes-achats', icone: '🛒' },
  { id: 'finances', libelle: 'Finances', description: 'Trésorerie et dépenses', route: '/finances', icone: '💰' },
  { id: 'rapports', libelle: 'Rapports', description: 'Rapports et exports PDF', route: '/rapports', icone: '📄' },
  { id: 'equipements', libelle: 'Équipements', description: 'Aérateurs, pompes, filets, maintenance', route: '/equipements', icone: '🛠️' },
  { id: 'ressources-humaines', libelle: 'Ressources humaines', description: 'Ouvriers, gardiens et présences', route: '/ressources-humaines', icone: '👥' },
  { id: 'logistique', libelle: 'Logistique', description: 'Transport de poissons et livraisons', route: '/logistique', icone: '🚚' },
  { id: 'formations', libelle: 'Formations', description: 'Formations en pisciculture', route: '/formations', icone: '🎓' },
  { id: 'qualite-tracabilite', libelle: 'Qualité', description: 'Qualité et traçabilité', route: '/qualite-tracabilite', icone: '✓' },
  { id: 'meteo-alertes', libelle: 'Météo', description: 'Météo et risques pour les bassins', route: '/meteo-alertes', icone: '☀️' },
  { id: 'transformation', libelle: 'Transformation', description: 'Fumage, séchage, filetage', route: '/transformation', icone: '🏭' },
  { id: 'decision', libelle: 'Business Intelligence', description: 'Analyse décisionnelle', route: '/decision', icone: '📊' },
  { id: 'conseiller-intelligent', libelle: 'Conseiller Intelligent', description: 'Conseils calculés à partir des données', route: '/conseiller-intelligent', icone: '✨' },
  { id: 'previsions', libelle: 'Prévisions', description: 'Récoltes et scénarios', route: '/previsions', icone: '📈' },
  { id: 'national', libelle: 'Tableau national', description: 'Pilotage consolidé', route: '/national', icone: '🇳🇪' },
  { id: 'utilisateurs', libelle: 'Utilisateurs', description: 'Utilisateurs et permissions', route: '/utilisateurs', icone: '🔐' },
  { id: 'parametres', libelle: 'Paramètres', description: 'Configuration de la plateforme', route: '/parametres', icone: '⚙️' },
];

const accueil = catalogueModules[0]!;

/** The module of that id; an id outside the catalogue falls back to the dashboard. */
export function moduleOuAccueil(id: string): ModuleCatalogue {
  return catalogueModules.find((module) => module.id === id) ?? accueil;
}
