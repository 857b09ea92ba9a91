#pragma once
// A line through 0 or more world points (the aiming line uses 0 or 2).
#include <vector>

#include "platform/core/component.h"

namespace of {

class LineRenderer final : public Component {
 public:
  float width = 0.08f;
  Color color{1, 1, 1, 0.85f};
  Color endColor{1, 1, 1, 0.15f};
  int32_t sortingOrder = 50;
  std::vector<Vec3> positions;  // world points

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void setPositions(const std::vector<Vec3>& pts) {
    for (size_t i = 0; i < pts.size() && i < positions.size(); ++i) positions[i] = pts[i];
  }

  BOOST_DESCRIBE_CLASS(LineRenderer, (Component), (width, color, endColor, sortingOrder, positions), (), ())
};

}  // namespace of
