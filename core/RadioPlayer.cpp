/*
 * Creates the engine's radio on the first Play with a non-empty address and forwards to it; before
 * that, and after OnDestroy, stopping and updating do nothing and the queries give false or an
 * empty title.
 */
#include "core/RadioPlayer.h"

#include "engine/services/Radio.h"

RadioPlayer::RadioPlayer() = default;
RadioPlayer::~RadioPlayer() = default;

void RadioPlayer::Play() {
    if (StationUrl.empty()) return;
    if (!radio_) radio_ = std::make_unique<engine::Radio>();
    if (radio_->playing() && radio_->url() == StationUrl) return;
    radio_->SetUrl(StationUrl);
    radio_->Start();
}

void RadioPlayer::Stop() {
    if (radio_) radio_->Stop();
}

bool RadioPlayer::IsPlaying() const { return radio_ && radio_->playing(); }

std::string RadioPlayer::CurrentSongTitle() const { return radio_ ? radio_->Title() : std::string(); }

void RadioPlayer::Update() {
    if (radio_) radio_->Poll();
}

void RadioPlayer::OnDestroy() { radio_.reset(); }
