/*
 * Loads one perk's limits and prices from the perk table by ConnectedStatsID, which must therefore
 * be set before Awake runs.
 */
#include "play/PerkDescriptions.h"

#include "core/DataHelper.h"
#include "engine/text/Text.h"

void PerkDescriptions::Awake() {
    // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const auto whole = [this](const char* attribute) {
        return engine::text::RoundHalfEven(DataHelper::GetPerkValueByID(ConnectedStatsID, attribute));
    };
    MaxLevel = whole("MaxLevel");
    AmountOfUpgradeFloat = DataHelper::GetPerkValueByID(ConnectedStatsID, "UpgradeAmount");
    CostOfUpgrade = whole("CostAmount");
    CostOfUpgradeBooster = whole("BoostCostAmount");
}
