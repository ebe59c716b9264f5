// What the game's two endings, the game-over picture and the final ranking, share: how long
// they show, or the developer's Right Alt + Q.
#pragma once

// One frame of an ending's input: true once it should leave, either because global timer
// `timer` shows more than showMs (the timer is then reset) or because Q is pressed while Right
// Alt is held. The endings pause the board's frame, so the board's own developer keys do not
// run under them: Right Alt is polled here, and Q only while it is held.
bool endingTimeIsUp(int timer, int showMs);

class SpriteSet;

// Each ending holds its picture file in this slot of its sprites.
constexpr int kEndingPictureSlot = 0;

// An ending's picture: frame `frame` of its picture file, drawn run-length at (0,0) over what
// the page already shows.
void drawEndingPicture(const SpriteSet& sprites, int frame, int pageSurface);

// The board picture an ending starts from: the board's own last composed frame. The endings
// often follow the exam battle, which leaves its arena in the snapshot surface, and the board's
// frame does not run under them to take a new one.
void takeBoardPictureForEnding();

// The board as it stands now, composed once into its frame and the snapshot surface, without a
// turn, a camera step or a click on its buttons: what an ending shows as it leaves. The board's
// last composed frame can be much older (the exam introduction and the exam battle came since).
void composeBoardForEnding();
