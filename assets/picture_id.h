// The built-in pictures, in the order the program makes their surfaces at
// start-up; the two clear pictures come last because they are made only when
// a stage is cleared.
#pragma once

enum PictureId : int {
  PicHaikei1,   // 640x480, opaque: the night landscape behind every screen
  PicTitle1,    // 500x150, keyed: "PORON"
  PicTitle2,    // 500x150, keyed: "BREAKER"
  PicPoRight,   // 510x52, keyed: six poses of the flier facing right
  PicPoLeft,    // 510x52, keyed: the same poses facing left
  PicRogo,      // 385x43, opaque: the banner under the title
  PicBlock,     // 62x25, keyed: pulsing row block (red)
  PicBlock2,    // 62x25, keyed: item block (yellow)
  PicBall,      // 20x20, keyed
  PicPad,       // 64x19, keyed
  PicBakuhatu,  // 50x42, keyed: explosion
  PicFun,       // 30x50, keyed: dropping
  PicBaliyer,   // 100x50, keyed: barrier item and shield
  PicGameOver,  // 450x63, keyed
  PicTama,      // 10x10, keyed: bullet
  PicKago,      // 150x109, keyed: cage
  PicBlock3,    // 53x25, keyed: upper wall row (magenta)
  PicBlock4,    // 53x25, keyed: lower wall row (blue)
  PicClear,     // 530x65, keyed: STAGE CLEAR !!
  PicGClear,    // 570x83, keyed: GAME CLEAR !!
  PictureCount
};

struct PictureSize {
  int w, h;
};

// Catalogue sizes; the pictures are drawn to exactly these.
inline constexpr PictureSize PictureSizes[PictureCount] = {
    {640, 480}, {500, 150}, {500, 150}, {510, 52}, {510, 52}, {385, 43}, {62, 25},
    {62, 25},   {20, 20},   {64, 19},   {50, 42},  {30, 50},  {100, 50}, {450, 63},
    {10, 10},   {150, 109}, {53, 25},   {53, 25},  {530, 65}, {570, 83}};

inline constexpr const char* PictureNames[PictureCount] = {
    "PicHaikei1", "PicTitle1", "PicTitle2", "PicPoRight", "PicPoLeft",
    "PicRogo",    "PicBlock",  "PicBlock2", "PicBall",    "PicPad",
    "PicBakuhatu", "PicFun",   "PicBaliyer", "PicGameOver", "PicTama",
    "PicKago",    "PicBlock3", "PicBlock4", "PicClear",   "PicGClear"};
