// A chart's points made straight from its values, for the core's table tests:
// point i at x = i on a picture 20 high.
#pragma once

#include <vector>

#include "ui/chart_model.h"

namespace chart_points {

inline ui::ChartPoints ChartOf(const std::vector<int>& values) {
  ui::ChartPoints chart;
  chart.height = 20;
  for (std::size_t i = 0; i < values.size(); ++i)
    chart.at.push_back({static_cast<int>(i), 20 - values[i]});
  return chart;
}

}  // namespace chart_points
