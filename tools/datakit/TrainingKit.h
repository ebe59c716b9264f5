// The training games' pictures and the quiz file for the data kit: the heads-up shared by the
// four games (clock, score panel, digits) and the rules texts in "Data\06-000", whack-a-mole's
// field, moles and rabbits in "Data\06-001", the quiz's classroom, host and verdicts and the
// quiz file in "Data\06-002", the rhythm game's stage with its dancer, lane panel and signs in
// "Data\06-003". (The rules scroll's unrolling picture "Data\06-000\A-001.Zn" is a shared
// picture written with the notices; the maze comes from the maze kit.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/SpriteWriter.h"

namespace datakit {

// Hole centres of whack-a-mole on the screen: the figure of a hole stands on its rim, under the
// middle of the hole's mouse box.
constexpr int kWhackHoleCentreX[3] = {285, 455, 625};
constexpr int kWhackRimY[3] = {107, 227, 348};

// The quiz file: every question of data/QuizQuestions as a record "Lnnn:A", CR LF, then the
// five lines in Big5, each ended by CR LF. Empty, with the reason in *error, when a line would
// not show whole on the screen (more than 60 bytes) or holds a line end.
std::vector<uint8_t> quizFileBytes(std::string* error = nullptr);

// The frames of one of the pictures (for tests that want the real ones).
std::vector<SpriteFrameData> whackFigureFrames(int kind);
std::vector<SpriteFrameData> rulesTextFrames(int game);

// Writes the pictures (an error message per line, or an empty string).
std::string writeTrainingPictures(const std::string& root);
// Writes "Data\06-002\D-001.Zn".
bool writeQuizFile(const std::string& root);
// Both.
bool writeTrainingKit(const std::string& root);

}  // namespace datakit
