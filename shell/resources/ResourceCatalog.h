#pragma once

#include "framework/core/Ref.h"

#include <string>
#include <vector>

namespace fw {
class Picture;
class Sound;
} // namespace fw

// The bundle's named resources, each reached through a function named after it.
//
// Pictures load lazily and are kept once loaded; one that failed to load is tried again at its next use.
// Sounds are attempted exactly once, whatever the outcome: a sound file missing from an existing Resources
// folder raises NilObjectException at that first call, and every later call returns Nil quietly.

// clang-format off
#define OSTREL_PICTURE_RESOURCES(X) \
    X(IcPause) X(IcMenu) X(PicButton) X(PicButtonStop) X(PicButtonStart) X(PicIcon) X(IcSpeaker) \
    X(PicHelp) X(PicLogo) X(DockIcon) X(PicScroll) X(IcLock) X(IcUnlock) X(MAS_DE) X(MAS_EN) X(MAS_FR) \
    X(Chronova) X(TitlePro) X(IcInfo) X(PicTimer) X(IcTimer) X(PicMWV) X(IcPro) X(PicMWVInv) \
    X(TitleProInv) X(InfoPro) X(PicAbout)

// Function name and file name; the alarm sounds come first, in the order of their index 0 to 15.
#define OSTREL_SOUND_RESOURCES(X) \
    X(Alarm, "Alarm.mp3") X(Banjo, "Banjo.mp3") X(BellTower, "Bell Tower.mp3") X(Bell, "Bell.mp3") \
    X(Boing, "Boing.mp3") X(Dance80s, "Dance 80s.mp3") X(DanceFloor, "Dance Floor.mp3") \
    X(FogHorn, "Fog Horn.mp3") X(Gliss, "Gliss.mp3") X(HouseDance, "House Dance.mp3") X(News, "News.mp3") \
    X(Phone, "Phone.mp3") X(PulsingLong, "Pulsing Long.mp3") X(Ring, "Ring.mp3") \
    X(Rooster, "Rooster.mp3") X(Siren, "Siren.mp3") X(Click, "Click.mp3")
// clang-format on

#define OSTREL_DECLARE_PICTURE(name) fw::Ref<fw::Picture> name();
#define OSTREL_DECLARE_SOUND(name, file) fw::Ref<fw::Sound> name();
OSTREL_PICTURE_RESOURCES(OSTREL_DECLARE_PICTURE)
OSTREL_SOUND_RESOURCES(OSTREL_DECLARE_SOUND)
#undef OSTREL_DECLARE_PICTURE
#undef OSTREL_DECLARE_SOUND

// Starts decoding the pictures the timer window and its Dock tile draw first, beside the desktop's own start.
void PrefetchFirstPictures();

// Runs the bundle's script "Activate.scpt" anew with the given arguments and returns its result text.
std::string Activate(const std::vector<std::string>& arguments = {});
