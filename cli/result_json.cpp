#include "result_json.h"

#include "core/battle.h"
#include "util/json_writer.h"

namespace zentrik::cli {

std::string resultJson(const Battle& b) {
    Json units = Json::array();
    for (const UnitResult& r : b.results) {
        const Unit& u = b.units[static_cast<std::size_t>(r.unit)];
        units.push_back({{"number", r.unit},
                         {"name", jsonFromBytes(u.name)},
                         {"author", jsonFromBytes(u.author)},
                         {"file", jsonFromBytes(u.aiFile)},
                         {"place", r.place},
                         {"score", u.score},
                         {"teamScore", r.teamScore},
                         {"damage", u.damage},
                         {"fuel", u.fuel},
                         {"clicks", b.clickCount}});
    }
    // The top and the list of units have a line per item; each unit stands on one line.
    const JsonLayout layout{"  ", {"units"}, true};
    const Json results = {{"clicks", b.clickCount}, {"units", units}};
    return writeJson(results, layout) + "\n";
}

}  // namespace zentrik::cli
