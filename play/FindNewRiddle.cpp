/*
 * Restores the stored filters into the controls, keeps the cost range valid while it is edited,
 * and copies the filters into DataHelper when a game is started. Start remembers what the controls
 * show after restoring, and SaveSearchSettings writes back just what differs from that. Online
 * games and duels both refuse to start during a search and both call CopyFilters first, because
 * the code that follows reads DataHelper and not the controls. The online search is then done by
 * ContinueGame on the same object, while a duel goes to the hub's lobby.
 */
#include "play/FindNewRiddle.h"

#include <string>

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "play/ContinueGame.h"

namespace txt = engine::text;
using engine::Prefs::GetInt;
using engine::Prefs::GetString;

namespace {

// Selects the first option with this caption; says whether there was one.
bool SelectByCaption(engine::Dropdown& d, const std::string& caption) {
    for (size_t i = 0; i < d.options.size(); ++i) {
        if (d.options[i].text != caption) continue;
        // Selecting without notification keeps a restored filter from being handled as a player's
        // change; the shown caption is then refreshed explicitly.
        d.SetValueWithoutNotify(static_cast<int>(i));
        d.RefreshShownValue();
        return true;
    }
    return false;
}

std::string CostOrDefault(const std::string& stored, const char* def) {
    // A stored "0" counts as unset, just like an empty string: both give the default, while "25"
    // is kept.
    return stored.empty() || stored == "0" ? std::string(def) : stored;
}

}  // namespace

void FindNewRiddle::Start() {
    ButtonsScript = gameObject()->GetComponent<Buttons>();
    // A flag still set on arrival here would make GetRiddleFromQueue and StartOnlineSession return
    // at once.
    ContinueGame::CoroutineStarted = false;

    if (TopicDropDown) {
        const std::string list = DataHelper::LR("ЛЮБАЯ," + DataHelper::TopicList, "ANY," + DataHelper::TopicListEnglish);
        TopicDropDown->ClearOptions();
        TopicDropDown->AddOptions(txt::Split(list, ","));
        const std::string topic = GetString("TopicDropDownAnswer", "");
        // The topic is stored as a caption, so one saved in the other interface language finds no
        // match and the selection stays as it is.
        if (!topic.empty()) SelectByCaption(*TopicDropDown, topic);
    }
    if (TypeDropDown) {
        const std::string type = GetString("TypeDropDownAnswer", "");
        if (!type.empty()) SelectByCaption(*TypeDropDown, type);
    }
    if (LanguageDropDown) {
        const int language = GetInt("LanguageDropDownAnswerInt", 0);
        // Index 0 is skipped as the default, and the upper bound rejects an index that the list
        // does not have: with three options, 1 and 2 are restored and 3 is ignored.
        if (language > 0 && language < static_cast<int>(LanguageDropDown->options.size())) {
            LanguageDropDown->SetValueWithoutNotify(language);
            LanguageDropDown->RefreshShownValue();
        }
    }
    if (PVPTypeDropDown) {
        const int pvp = GetInt("PVPDropDownAnswer", 0);
        if (pvp > 0 && pvp < static_cast<int>(PVPTypeDropDown->options.size())) {
            PVPTypeDropDown->SetValueWithoutNotify(pvp);
            PVPTypeDropDown->RefreshShownValue();
        }
    }

    // SetText can trigger the bound cost check. Without this flag, filling the minimum would check
    // it against a maximum not yet restored and could cut it down.
    firstUpdate = true;
    if (CostMinInput) CostMinInput->SetText(CostOrDefault(GetString("MinCostAnswer", "1"), "1"));
    if (CostMaxInput) CostMaxInput->SetText(CostOrDefault(GetString("MaxCostAnswer", "100"), "100"));
    firstUpdate = false;

    // What the controls now show is what the hub compares against when it stores the filters.
    SavedTopic = engine::TextOf(TopicDropDown);
    SavedType = engine::TextOf(TypeDropDown);
    SavedLanguage = LanguageDropDown ? LanguageDropDown->value() : 0;
    SavedPVP = PVPTypeDropDown ? PVPTypeDropDown->value() : 0;
    SavedMin = CostMinInput ? CostMinInput->text() : std::string();
    SavedMax = CostMaxInput ? CostMaxInput->text() : std::string();
}

void FindNewRiddle::ScoreUpdate() {
    if (firstUpdate || !CostMinInput || !CostMaxInput) return;
    const auto min = txt::ParseInt(CostMinInput->text());
    const auto max = txt::ParseInt(CostMaxInput->text());
    // While a box is empty or half typed the check leaves both boxes alone, and CostMin and
    // CostMax keep their last values.
    if (!min || !max) return;

    // Keeps the SetText calls below from entering this method again through the change binding.
    firstUpdate = true;
    int newMax = *max;
    // The maximum is settled first because the minimum is clamped to it. A maximum of 0 or 250
    // becomes 100; with a maximum of 30, a minimum of 40 becomes 30 and a minimum of -5 becomes 1.
    if (newMax < 1 || newMax > 100) {
        newMax = 100;
        CostMaxInput->SetText("100");
    }
    int newMin = *min;
    if (newMin < 1)
        newMin = 1;
    else if (newMin > newMax)
        newMin = newMax;
    if (newMin != *min) CostMinInput->SetText(std::to_string(newMin));
    firstUpdate = false;
    CostMin = newMin;
    CostMax = newMax;
}

void FindNewRiddle::CopyFilters() {
    // A cost box left empty (or holding no whole number) counts as the filter's default.
    CostMin = CostMinInput ? txt::ParseInt(CostMinInput->text()).value_or(1) : 1;
    CostMax = CostMaxInput ? txt::ParseInt(CostMaxInput->text()).value_or(100) : 100;
    DataHelper::RiddleCostMin = CostMin;
    DataHelper::RiddleCostMax = CostMax;
    DataHelper::RiddleTopic = DataHelper::ReturnRussianTopic(engine::TextOf(TopicDropDown));
    DataHelper::RiddleGameType = DataHelper::ReturnRussianType(engine::TextOf(TypeDropDown));
    DataHelper::RiddleLanguage = DataHelper::ReturnEnglishLanguage(engine::TextOf(LanguageDropDown));
}

void FindNewRiddle::GetRiddleFromQueue() {
    if (ContinueGame::CoroutineStarted) return;
    CopyFilters();
    DataHelper::RiddleType = "ONLINE";
    if (auto* search = gameObject()->GetComponent<ContinueGame>()) search->GetRiddleFromQueue();
}

void FindNewRiddle::StartOnlineSession(int FriendID) {
    if (ContinueGame::CoroutineStarted) return;
    CopyFilters();
    DataHelper::RiddleType = "PVPONLINE";
    DataHelper::FriendID = FriendID;
    // A duel against anyone (0) clears the language, so that of an earlier invitation does not
    // carry over.
    DataHelper::DuelLanguage = FriendID != 0 ? DuelSearch::InvitationLanguage : std::string();
    // Shifted by one because 0 means no duel: options 0, 1 and 2 become any, Domination and
    // Cooperation.
    DuelSearch::GameType = (PVPTypeDropDown ? PVPTypeDropDown->value() : 0) + 1;
    if (Buttons* hub = ButtonsScript ? ButtonsScript.get() : gameObject()->GetComponent<Buttons>()) hub->Lobby();
}

// ---------------------------------------------------------------- the hub

bool FindNewRiddle::StartRiddle(bool offline) {
    if (offline) return false;
    GetRiddleFromQueue();
    return true;
}

void FindNewRiddle::SaveSearchSettings() {
    // Each stored value also becomes the search's loaded one, so that changing a
    // filter back to where it started is stored as well.
    if (TopicDropDown && TopicDropDown->caption != SavedTopic) {
        SavedTopic = TopicDropDown->caption;
        engine::Prefs::SetString("TopicDropDownAnswer", SavedTopic);
    }
    if (TypeDropDown && TypeDropDown->caption != SavedType) {
        SavedType = TypeDropDown->caption;
        engine::Prefs::SetString("TypeDropDownAnswer", SavedType);
    }
    if (LanguageDropDown && LanguageDropDown->value() != SavedLanguage) {
        SavedLanguage = LanguageDropDown->value();
        engine::Prefs::SetInt("LanguageDropDownAnswerInt", SavedLanguage);
    }
    if (PVPTypeDropDown && PVPTypeDropDown->value() != SavedPVP) {
        SavedPVP = PVPTypeDropDown->value();
        engine::Prefs::SetInt("PVPDropDownAnswer", SavedPVP);
    }
    // The text is stored as typed, even when empty; CostOrDefault turns an empty or "0" entry into
    // the default at the next start.
    if (CostMinInput && CostMinInput->text() != SavedMin) {
        SavedMin = CostMinInput->text();
        engine::Prefs::SetString("MinCostAnswer", SavedMin);
    }
    if (CostMaxInput && CostMaxInput->text() != SavedMax) {
        SavedMax = CostMaxInput->text();
        engine::Prefs::SetString("MaxCostAnswer", SavedMax);
    }
}
