#pragma once
// The star displays, one class per galaxy (MWStars, ANDStars, BEStars, BODStars; not the
// star totals of Data that share these names). Every frame each of the ten stars is shown
// exactly when its level's flag is 1, and hidden otherwise.
#include "platform/core/scene_object.h"
#include "progress/progress_records.h"

namespace of {

class StarDisplay : public Component {
 public:
  Ref<SceneObject> Star1, Star2, Star3, Star4, Star5, Star6, Star7, Star8, Star9, Star10;

  void update() override;

  BOOST_DESCRIBE_CLASS(StarDisplay, (Component), (Star1, Star2, Star3, Star4, Star5, Star6, Star7, Star8, Star9, Star10),
                       (), ())

 protected:
  explicit StarDisplay(int galaxy) : galaxy_(galaxy) {}

 private:
  int galaxy_;
};

class MWStars final : public StarDisplay {
 public:
  MWStars() : StarDisplay(0) {}
  BOOST_DESCRIBE_CLASS(MWStars, (StarDisplay), (), (), ())
};

class ANDStars final : public StarDisplay {
 public:
  ANDStars() : StarDisplay(1) {}
  BOOST_DESCRIBE_CLASS(ANDStars, (StarDisplay), (), (), ())
};

class BEStars final : public StarDisplay {
 public:
  BEStars() : StarDisplay(2) {}
  BOOST_DESCRIBE_CLASS(BEStars, (StarDisplay), (), (), ())
};

class BODStars final : public StarDisplay {
 public:
  BODStars() : StarDisplay(3) {}
  BOOST_DESCRIBE_CLASS(BODStars, (StarDisplay), (), (), ())
};

}  // namespace of
