// Scenes of the game set up on the headless backend, for the screenshot tool
// and the benchmarks. Each leaves the game ready for its next frame.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace scenes {

void Title();     // both title pictures grown, the music question up
void Stage1();    // stage 1 waiting for SHIFT
void Play1();     // stage 1 in play: the rows half open, a dropping, a barrier item, the shield
void Play4();     // stage 4 in full swing: wall, falling blocks, droppings, bullets, shield, blast, cage
void Busiest4();  // Play4 with ten bullets, five droppings and every text stage 4 can show at once
void Quiz();      // a stage-2 question on the screen
void Falling();   // the flier dropping after its third hit
void Clear();     // the stage-clear banner grown
void GameOver();  // the game-over picture uncovered with its SHIFT line

const std::map<std::string, std::function<void()>>& All();

}  // namespace scenes
