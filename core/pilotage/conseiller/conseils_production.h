#pragma once

#include <vector>

#include "pilotage/conseiller/conseil.h"
#include "pilotage/conseiller/resume_production.h"

namespace nivoka {

// The advisor's own production rules, in their order: hatching rate (three spawnings at least), mean
// recent growth (two running batches at least), mean feed conversion, cumulative losses.
std::vector<Conseil> conseilsProduction(const ResumeProduction& resume);

}  // namespace nivoka
