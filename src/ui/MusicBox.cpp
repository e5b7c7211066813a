/*
 * Plays the clips in turn without looping: Update notices that a track has ended and starts the
 * next, while the music switch stops playback or draws a random track.
 */
#include "ui/MusicBox.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "progression/PersistenData.h"

int MusicBox::RandomIndex() const { return engine::Random::Range(0, static_cast<int>(clips.size())); }

void MusicBox::Start() {
  started_ = true;
  musicToken_ = PersistenData::OnMusicChange.Subscribe([this](bool on) { OnMusicChange(on); });
  if (PersistenData::Music() && !clips.empty()) PlayMusic(RandomIndex());
}

// Without Start there is no subscription to drop and no music of this object's to stop.
void MusicBox::OnDestroy() {
  if (started_) PersistenData::OnMusicChange.Unsubscribe(musicToken_);
  if (engine::AudioSystem* audio = engine::AudioSystem::Current(); audio && started_) audio->StopMusic();
}

// An index out of range is ignored and leaves currentIndex as it was.
void MusicBox::PlayMusic(int index) {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio || index < 0 || index >= static_cast<int>(clips.size())) return;
  currentIndex = index;
  audio->SetMusicVolume(kVolume);
  audio->PlayMusic(clips[static_cast<size_t>(index)], false);
}

void MusicBox::Update() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio || clips.empty() || audio->IsMusicPlaying() || !PersistenData::Music()) return;
  // Wraps round at the end: with three clips, 2 is followed by 0. The initial -1 also leads to 0.
  PlayMusic((currentIndex + 1) % static_cast<int>(clips.size()));
}

void MusicBox::OnMusicChange(bool on) {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio || clips.empty()) return;
  if (on) {
    PlayMusic(RandomIndex());
  } else {
    audio->StopMusic();
  }
}
