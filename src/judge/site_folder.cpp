#include "judge/site_folder.h"

#include <atomic>
#include <string>
#include <vector>

#include "judge/parallel_work.h"
#include "judge/site_index.h"
#include "judge/site_station_page.h"

namespace zelk {

namespace {

// Creates the file `name` of `folder` with the bytes of `page` and publishes it.
bool WritePage(OutputFolder& folder, const std::string& name, const std::string& page) {
  OutputFile file(LineEnds::kPlain);
  return file.Create(folder.PathOf(name)) && file.Append(page) &&
         file.Publish() == PublishResult::kPublished;
}

}  // namespace

bool WriteResultsSite(OutputFolder& folder, const JudgedSeason& season, const SeasonIndex& index,
                      const JudgeRules& rules, const Rulings& rulings, int32_t jobs) {
  const std::vector<std::string> names = StationPageNames(season);
  if (!folder.AddFolder(kStationsFolder)) return false;
  StationPageLinks links;
  links.index = true;
  std::atomic<bool> failed{false};
  ForEachItem(season.logs.size(), jobs, [&](size_t log) {
    if (failed) return;
    const std::string page = StationPage(season, index, log, rules, rulings, links);
    if (!WritePage(folder, std::string(kStationsFolder) + "/" + names[log], page)) failed = true;
  });
  if (failed) return false;
  return WritePage(folder, kSiteIndexFile, ResultsIndexPage(season, rules, names));
}

}  // namespace zelk
