#pragma once
// Each program's rating over the ladder's games, one line per listed
// program: where it started (25), how it moved with every game it played,
// and where it stands now, each line in a colour and dash of its own and
// named in the legend. Earlier versions of a changed program are not drawn,
// as the table does not list them.

#include <QChartView>
#include <map>
#include <string>
#include <vector>

#include "ladder_store.h"

namespace zentrik::gui {

class RatingPlot : public QChartView {
    Q_OBJECT
public:
    explicit RatingPlot(QWidget* parent = nullptr);

    // `names`: the table's name of each listed program, by program id.
    void setHistory(const std::vector<store::RatingPoint>& history, const std::map<int, std::string>& names);
    // The lines drawn: one per program that has played, in the names' order.
    int lineCount() const;
};

}  // namespace zentrik::gui
