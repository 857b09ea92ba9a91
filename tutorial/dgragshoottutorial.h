#pragma once
// The tutorial's slingshot: the campaign launcher's press, drag and release, plus the
// Touch flag, raised by the first press after the video panel was closed. Touch never
// holds back a shot; it only tells the instruction panel and the hand to go.
#include "campaign/slingshot.h"
#include "tutorial/videodisable.h"

namespace of {

class dgragshoottutorial : public SlingshotLauncher {
 public:
  bool Touch = false;  // never cleared while the scene lives
  Ref<of::videodisable> videodisable;

  BOOST_DESCRIBE_CLASS(dgragshoottutorial, (SlingshotLauncher), (Touch, videodisable), (), ())

 protected:
  // A press made while the video is still shown never counts, even if it is closed before the release.
  void afterPress() override {
    of::videodisable* v = videodisable.get();
    if (v && v->videofechou) Touch = true;
  }
};

}  // namespace of
