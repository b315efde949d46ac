// The radio panel's rows, and the save service's side of the radio: the rows it
// builds from the station list and the playback it drives.
#include "core/RadioInfo.h"

#include <string>

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/RadioPlayer.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Wired.h"

namespace {

// The row template when the save service names none.
constexpr const char* kDefaultRowTemplate = "RadioInfo";

// Looked up by name on each use and null when the object or its component is missing, so the
// callers test it first.
RadioPlayer* FindRadioPlayer() {
    engine::GameObject* obj = engine::Find("RadioPlayer");
    return obj ? obj->GetComponent<RadioPlayer>() : nullptr;
}

// One of the two icons is on at a time: a playing row offers pause, the others play.
void ShowPlaying(RadioInfo& row, bool playing) {
    engine::SwitchOn(row.PlayIcon, !playing);
    engine::SwitchOn(row.PauseIcon, playing);
}

bl_SaveInfo* SaveService() {
    engine::GameObject* obj = engine::Find(bl_SaveInfo::SaveInfoName);
    return obj ? obj->GetComponent<bl_SaveInfo>() : nullptr;
}

// Holds Refs and tests them after the wait, since ShowRadioStations can destroy the rows within
// these 0.4 seconds.
engine::Routine SwitchStation(engine::Ref<bl_SaveInfo> save, engine::Ref<RadioInfo> row) {
    co_await engine::Seconds(0.4);
    if (!save) co_return;
    // The old row is reset before the new one is shown; when both are the same row, the lines
    // below mark it playing again.
    if (RadioInfo* prev = save->PrevPlaying.get()) {
        ShowPlaying(*prev, false);
        prev->songname.clear();
        engine::Caption(prev->Song_txt, "");
    }
    RadioPlayer* player = FindRadioPlayer();
    if (!player || !row) co_return;
    player->StationUrl = row->radiostation_url;
    // ShowRadioStations compares this address with each station's to find the playing row after a
    // rebuild.
    DataHelper::CurrentMusicPlaying = row->radiostation_url;
    engine::Prefs::SetString("RadioStationUrl", row->radiostation_url);
    player->Play();
    row->songname = player->CurrentSongTitle();
    engine::Caption(row->Song_txt, row->songname);
    save->curPlaying = row;
    save->PrevPlaying = row;
    ShowPlaying(*row, true);
}

}  // namespace

// ---------------------------------------------------------------- the rows

void RadioInfo::PlaySong() {
    bl_SaveInfo* save = SaveService();
    if (!save) return;
    save->PlayNewRadioStation(this);
    // A missing key counts as music on, so the hub's Music() runs here only after a stored "no".
    if (engine::Prefs::GetString("Music", "yes") == "no")
        if (engine::GameObject* canvas = engine::Find("Canvas"))
            if (auto* hub = canvas->GetComponent<Buttons>()) hub->Music();
}

void RadioInfo::PauseSong() {
    if (bl_SaveInfo* save = SaveService()) save->PauseRadioStation(this);
}

// ---------------------------------------------------------------- the save service's radio

void bl_SaveInfo::ShowRadioStations() {
    // Without the panel or its content the old rows and RadioList stay as they are.
    if (!engine::Find("RadioPanel")) return;
    engine::GameObject* content = engine::Find("RadioContent");
    if (!content) return;
    RadioList.clear();
    for (engine::GameObject* child : content->children()) engine::Destroy(child);

    const engine::Template rowTemplate = RadioPrefab.empty() ? engine::Template{kDefaultRowTemplate} : RadioPrefab;
    RadioPlayer* player = FindRadioPlayer();
    for (size_t i = 0; i < RadioStationList.size(); ++i) {
        const RadioStation& station = RadioStationList[i];
        engine::GameObject* obj = engine::Instantiate(rowTemplate, content);
        if (!obj) continue;
        // Rows stack from the top of the list, one under the other.
        const float rowHeight = obj->transform.size.y + 6;
        // With a content height of 600 and rows of 44, rowHeight is 50: row 0 goes to y 275, row 1
        // to 225.
        obj->transform.localPosition = {0, content->transform.size.y / 2 - rowHeight / 2 - rowHeight * static_cast<float>(i), 0};
        if (auto* background = obj->GetComponent<engine::Image>()) background->color = i % 2 == 0 ? colorD : colorA;
        RadioInfo* row = obj->GetComponent<RadioInfo>();
        if (!row) row = obj->AddComponent<RadioInfo>();
        row->stationID = station.ID;
        row->radiostation = station.Name;
        row->radiostation_url = station.Url;
        row->genre = station.Genre;
        engine::Caption(row->Station_txt, station.Name);
        // The rows are new objects, so the playing one is found again by its address and
        // PrevPlaying set to it; otherwise SwitchStation could not reset its icons later.
        if (station.Url == DataHelper::CurrentMusicPlaying) {
            ShowPlaying(*row, true);
            curPlaying = row;
            PrevPlaying = row;
            row->songname = player ? player->CurrentSongTitle() : std::string();
            engine::Caption(row->Song_txt, row->songname);
        } else {
            engine::Caption(row->Song_txt, "");
        }
        RadioList.emplace_back(row);
    }
}

void bl_SaveInfo::PlayNewRadioStation(RadioInfo* row) {
    RadioPlayer* player = FindRadioPlayer();
    if (!player) return;
    // The old stream stops at once; the new one starts in SwitchStation 0.4 seconds later.
    player->Stop();
    StartRoutine(SwitchStation(this, row), "PlayNewRadioStation");
}

void bl_SaveInfo::PauseRadioStation(RadioInfo* row) {
    RadioPlayer* player = FindRadioPlayer();
    if (!player || !row) return;
    // curPlaying and PrevPlaying stay as they are, so the next SwitchStation still resets the row
    // they name.
    ShowPlaying(*row, false);
    player->Stop();
}

void bl_SaveInfo::Say() {
    for (const RadioStation& station : RadioStationList) engine::LogError(station.Url);
}
