/*
 * Runs the kit's writers one after another on the same root and folds their results into a single
 * success flag, after making sure that the Data folder exists.
 */
#include "tools/datakit/DataKit.h"

#include <filesystem>
#include <system_error>

#include "tools/datakit/BattleKit.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/CursorKit.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/GameEndKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MazeKit.h"
#include "tools/datakit/MenusKit.h"
#include "tools/datakit/MovieWriter.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/PlacesKit.h"
#include "tools/datakit/TitleKit.h"
#include "tools/datakit/MusicKit.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/TrainingKit.h"

namespace datakit {

bool writeDemo(const std::string& root) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(root) / "Data", ec);
  if (ec) return false;
  bool ok = true;
  // Each writer stands left of the && so that it still runs after an earlier failure; with ok
  // first, one failure would skip the rest. Writers that return error text count as successful
  // when the text is empty.
  ok = writeFonts(root) && ok;
  ok = writeDemoSounds(root) && ok;
  ok = writeDemoMusic(root) && ok;
  ok = writeCursor(root).empty() && ok;
  ok = writeMovies(root) && ok;
  ok = writeDemoBoards(root) && ok;
  ok = writeTitlePictures(root).empty() && ok;
  ok = writeBoardKit(root) && ok;
  ok = writeTrainingKit(root) && ok;
  ok = writeMazeKit(root) && ok;
  ok = writeBattleKit(root) && ok;
  ok = writeNoticeKit(root) && ok;
  ok = writePlacesKit(root) && ok;
  ok = writeMenuPictures(root).empty() && ok;
  ok = writeGameEndPictures(root) && ok;
  return ok;
}

}  // namespace datakit
